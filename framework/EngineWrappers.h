#pragma once
// Engine objects as scripts hold them: the facade's wrappers (Engine.GameObject, a native
// component's wrapper, a script component) and the native objects they stand for. Main thread.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/script/ScriptRef.h"

namespace script {
class DomainState;
}

namespace Vexa::Core {

class ScriptCarrier;

class EngineWrappers {
 public:
  // The domain's wrapper of a scene object or of a native component of a class that scripts know
  // (engine::ComponentTypes); empty for none.
  static script::ScriptRef Wrap(const std::shared_ptr<script::DomainState>& domain,
                                engine::SceneObject* object);
  static script::ScriptRef Wrap(const std::shared_ptr<script::DomainState>& domain,
                                engine::Component* component);

  // Engine.GameObject wrappers.
  static bool IsSceneObject(const script::ScriptRef& wrapper);
  // The live scene object of a scene object's wrapper, or the object of a component's (native or
  // script); none for anything else.
  static engine::Ref<engine::SceneObject> SceneObjectOf(const script::ScriptRef& wrapper);
  // The native component of a native component's wrapper.
  static engine::Ref<engine::Component> NativeComponentOf(const script::ScriptRef& wrapper);
  // The adaptor that carries a script instance.
  static engine::Ref<ScriptCarrier> CarrierOf(const script::ScriptRef& instance);
};

}  // namespace Vexa::Core
