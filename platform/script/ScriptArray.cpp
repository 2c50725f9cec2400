#include "platform/script/ScriptArray.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include "platform/script/DomainScope.h"
#include "platform/script/DomainState.h"

namespace script {

namespace {

ScriptRef FilledArray(const std::shared_ptr<DomainState>& domain, MonoClass* element,
                      const std::vector<ScriptRef>& items) {
  if (!domain || !element) return {};
  DomainScope scope(domain);
  if (!scope) return {};
  MonoArray* array = mono_array_new(domain->domain, element, items.size());
  // An object never crosses into another domain: items of other domains stay null.
  for (size_t i = 0; i < items.size(); ++i) {
    MonoObject* item = items[i].Owner() == domain ? items[i].Get() : nullptr;
    if (item && mono_object_isinst(item, element)) mono_array_setref(array, i, item);
  }
  return ScriptRef::Hold(domain, reinterpret_cast<MonoObject*>(array));
}

}  // namespace

ScriptRef NewObjectArray(const std::shared_ptr<DomainState>& domain,
                         const std::vector<ScriptRef>& items) {
  return FilledArray(domain, mono_get_object_class(), items);
}

ScriptRef NewArray(const ScriptType& elementType, const std::vector<ScriptRef>& items) {
  if (elementType.IsValueType()) return {};
  return FilledArray(elementType.Owner(), elementType.Class(), items);
}

}  // namespace script
