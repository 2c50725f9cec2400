/*
 * Keeps a domain's adaptors and picks one for a script type by walking its base classes, then its
 * interfaces. Registration refuses ambiguous entries, so lookup can take the first match. The
 * mutex guards only the list: lookups copy the pointers under it and run the `accepts` and
 * `create` callbacks after releasing it.
 */
#include "platform/script/AdaptorRegistry.h"

#include <algorithm>

#include "platform/device/Debug.h"
#include "platform/script/ScriptType.h"

namespace script {
namespace {

bool Serves(const CrossBindingAdaptor& adaptor, const std::string& typeName) {
  return adaptor.baseType == typeName ||
         std::find(adaptor.alsoServes.begin(), adaptor.alsoServes.end(), typeName) !=
             adaptor.alsoServes.end();
}

// Two adaptors that both have `accepts` may share a name, because For() tells them apart by the
// closed form. If only one has it, the other would serve the same forms, so a shared name counts
// as a clash, be it a `baseType` or an `alsoServes` entry.
bool Overlaps(const CrossBindingAdaptor& known, const CrossBindingAdaptor& added) {
  if (known.accepts && added.accepts) return false;
  if (Serves(known, added.baseType)) return true;
  return std::any_of(added.alsoServes.begin(), added.alsoServes.end(),
                     [&](const std::string& name) { return Serves(known, name); });
}

// A closed generic type also answers to its definition's name ("GenericExample`1").
std::string DefinitionName(const ScriptType& type) {
  const std::string name = type.Name();
  // Empty for a non-generic type, which makes For() compare the full name alone.
  if (name.find('`') == std::string::npos) return {};
  const std::string space = type.Namespace();
  return space.empty() ? name : space + "." + name;
}

}  // namespace

bool AdaptorRegistry::Register(CrossBindingAdaptor adaptor) {
  std::lock_guard lock(mutex_);
  for (const auto& known : adaptors_) {
    if (Overlaps(*known, adaptor)) {
      engine::Debug::LogError("cross-binding adaptor for " + adaptor.baseType +
                              " is already registered; " + adaptor.adaptorType + " is refused");
      return false;
    }
  }
  // Each adaptor has its own allocation, so growth of the vector does not move it and pointers
  // given out by For() stay valid.
  adaptors_.push_back(std::make_unique<CrossBindingAdaptor>(std::move(adaptor)));
  return true;
}

const CrossBindingAdaptor* AdaptorRegistry::For(const ScriptType& type) const {
  std::vector<ScriptType> bases;
  // Starts at the parent: an adaptor registered for `type` itself is not considered.
  for (ScriptType k = type.BaseType(); k; k = k.BaseType())
    bases.push_back(k);
  for (const ScriptType& iface : type.Interfaces())
    bases.push_back(iface);
  // Adaptors are never removed: the snapshot stays valid while the tests below call into the
  // domain without the lock.
  std::vector<const CrossBindingAdaptor*> known;
  {
    std::lock_guard lock(mutex_);
    for (const auto& adaptor : adaptors_)
      known.push_back(adaptor.get());
  }
  // Bases form the outer loop, so nearness beats registration order: for C : B : A, an adaptor for
  // B wins over one for A registered earlier.
  for (const ScriptType& base : bases) {
    const std::string fullName = base.FullName();
    const std::string definition = DefinitionName(base);
    for (const CrossBindingAdaptor* adaptor : known) {
      const bool named =
          Serves(*adaptor, fullName) || (!definition.empty() && Serves(*adaptor, definition));
      if (named && (!adaptor->accepts || adaptor->accepts(base))) return adaptor;
    }
  }
  return nullptr;
}

std::shared_ptr<void> AdaptorRegistry::CreateFor(const ScriptRef& instance) const {
  const CrossBindingAdaptor* adaptor = For(instance.Type());
  // An adaptor without a `create` function also gives null.
  return adaptor && adaptor->create ? adaptor->create(instance) : nullptr;
}

size_t AdaptorRegistry::Count() const {
  std::lock_guard lock(mutex_);
  return adaptors_.size();
}

std::vector<std::string> AdaptorRegistry::AdaptorTypes() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> types;
  for (const auto& adaptor : adaptors_)
    types.push_back(adaptor->adaptorType);
  return types;
}

}  // namespace script
