#pragma once
// Native component classes that scripts can name, by the full name of the class that stands for
// them in scripts ("Engine.Transform"): a test for a component of the class and, for a class that
// scripts may add, a maker. A process-wide table, like the classes themselves; registering a name
// again keeps the first entry.

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {

class ComponentTypes {
 public:
  struct Entry {
    std::string name;
    std::function<bool(const Component&)> matches;
    std::function<Ref<Component>(SceneObject&)> add;  // empty: scripts cannot add one
  };

  template <class T>
  static bool Register(std::string name, bool addable = true) {
    Entry entry{std::move(name),
                [](const Component& component) { return dynamic_cast<const T*>(&component); },
                nullptr};
    if (addable)
      entry.add = [](SceneObject& object) { return Ref<Component>(object.AddComponent<T>()); };
    return Add(std::move(entry));
  }

  static const Entry* Find(std::string_view fullName);
  // The entry of the component's class (the first registered that matches), or null.
  static const Entry* Of(const Component& component);
  // The first live component of the object whose registered name is `name`, or whose name ends
  // with "." + `name`; none when no class has that name.
  static Ref<Component> GetByName(const SceneObject& object, std::string_view name);

 private:
  static bool Add(Entry entry);
};

}  // namespace engine
