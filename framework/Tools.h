#pragma once
// Vexa.Core.Tools, native half: lookups between scene objects and the script instances that
// adaptors carry on them. The reflection, conversion and format members live in the facade
// (facade/Tools.cs), where the scripts call them.

#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/script/ScriptRef.h"
#include "platform/script/ScriptType.h"

namespace script {
class ScriptDomain;
}

namespace Vexa::Core {

class ScriptCarrier;

class Tools {
 public:
  // The scene object of a script instance: for a script component (a class deriving from the
  // behaviour base) the object of the adaptor that carries it, else none.
  static engine::Ref<engine::SceneObject> FindGOForHotClass(const script::ScriptRef& instance);
  static engine::Ref<engine::SceneObject> GetSceneObject(const script::ScriptRef& instance) {
    return FindGOForHotClass(instance);
  }
  static engine::Ref<engine::SceneObject> GetSceneObject(
      const engine::Ref<engine::EngineObject>& ins);

  // Every adaptor on active objects, in the engine's search order.
  static std::vector<engine::Ref<ScriptCarrier>> GetAllMonoAdapters();
  // The instances carried by these adaptors whose type can be assigned to `type`, in order.
  static std::vector<script::ScriptRef> GetHotComponent(
      const std::vector<engine::Ref<ScriptCarrier>>& adaptors, const script::ScriptType& type);
  static std::vector<script::ScriptRef> GetHotComponent(const engine::SceneObject& object,
                                                        const script::ScriptType& type);
  static std::vector<script::ScriptRef> GetHotComponent(const engine::SceneObject& object,
                                                        const script::ScriptDomain& domain,
                                                        std::string_view typeName);
  // The same over the object and all its descendants, inactive ones included.
  static std::vector<script::ScriptRef> GetHotComponentInChildren(
      const engine::SceneObject& object, const script::ScriptDomain& domain,
      std::string_view typeName);
  // Destroys (at the end of the frame) every adaptor on the object that carries `hotObject` or an
  // instance equal to it by the instance's own equality test.
  static void DestroyHotComponent(const engine::SceneObject& object,
                                  const script::ScriptRef& hotObject);

  // Every component of type T in the searched scenes (the scene binding's loaded scenes while
  // playing; outside play there are none): each scene's roots in order, each root depth first,
  // inactive objects and components included.
  template <class T>
  static std::vector<engine::Ref<T>> FindObjectsOfTypeAll() {
    std::vector<engine::Ref<T>> found;
    for (const engine::Scene& scene : SearchedScenes()) {
      for (const auto& root : scene.GetRootGameObjects()) {
        for (auto& component : root->template GetComponentsInChildren<T>(/*include_inactive=*/true))
          found.push_back(std::move(component));
      }
    }
    return found;
  }
  static std::vector<engine::Scene> SearchedScenes();

  // The script type of that name is "Vexa.Core.QBehaviour" or derives from it.
  static bool IsQBehaviourType(const script::ScriptDomain& domain, std::string_view typeName);

  // Whether `type` is the wanted type, one of its base types or one of its interfaces.
  static bool CanAssign(const script::ScriptType& type, const script::ScriptType& wanted);
  // The instances the adaptors on the object carry, in component order.
  static std::vector<script::ScriptRef> Carried(const engine::SceneObject& object, bool inChildren);
};

}  // namespace Vexa::Core
