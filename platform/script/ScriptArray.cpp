#include "platform/script/ScriptArray.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include "platform/script/DomainScope.h"
#include "platform/script/DomainState.h"

namespace script {

ScriptRef NewObjectArray(const std::shared_ptr<DomainState>& domain,
                         const std::vector<ScriptRef>& items) {
  if (!domain) return {};
  DomainScope scope(domain);
  if (!scope) return {};
  MonoArray* array = mono_array_new(domain->domain, mono_get_object_class(), items.size());
  // An object never crosses into another domain: items of other domains stay null.
  for (size_t i = 0; i < items.size(); ++i)
    mono_array_setref(array, i, items[i].Owner() == domain ? items[i].Get() : nullptr);
  return ScriptRef::Hold(domain, reinterpret_cast<MonoObject*>(array));
}

}  // namespace script
