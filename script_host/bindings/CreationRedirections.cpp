#include "script_host/bindings/CreationRedirections.h"

#include <string>
#include <vector>

#include "framework/ClassBind.h"
#include "framework/ClassBindMgr.h"
#include "framework/ClassBindNonComponentAdapter.h"
#include "framework/ComponentAdapter.h"
#include "framework/EngineMethodBindings.h"
#include "framework/EngineWrappers.h"
#include "framework/ScriptCarrier.h"
#include "platform/device/Debug.h"
#include "platform/script/CallFrame.h"
#include "platform/script/DomainState.h"
#include "platform/script/ScriptDomain.h"
#include "script_host/ILManager.h"

namespace Vexa::Helper {
namespace {

using Vexa::Core::ClonePlacement;
using Vexa::Core::EngineMethodBindings;
using Vexa::Core::EngineWrappers;
using Vexa::Core::ScriptCarrier;

constexpr const char* kQBehaviour = "Vexa.Core.QBehaviour";
constexpr const char* kCopyWarning =
    "复制了带热更脚本的组件，引擎随后会警告用new创建了组件，可忽略: a component was created with "
    "the 'new' keyword";

std::shared_ptr<script::ScriptDomain> HostDomain() {
  engine::Ref<ILManager> host = ILManager::Instance();
  return host ? host->mAppDomain : nullptr;
}

script::ScriptRef DoAddComponent(script::CallFrame& frame, const script::ScriptType& wanted,
                                 engine::SceneObject& object,
                                 const std::shared_ptr<script::ScriptDomain>& domain) {
  if (!wanted.IsScriptType()) {
    return EngineMethodBindings::AddNative(
        wanted, EngineWrappers::Wrap(frame.State()->shared_from_this(), &object));
  }
  std::shared_ptr<script::ScriptDomain> host = HostDomain();
  script::ScriptType type = host ? host->GetType(wanted.FullName()) : script::ScriptType();
  if (!type) {
    frame.Raise(script::ScriptError::KeyNotFound, wanted.FullName() + " is not loaded");
    return {};
  }
  // Carried as the scene binding carries it.
  if (ComponentAdapter::NeedsGeneratedAdapter(*host, type)) {
    engine::Debug::LogError(type.FullName() + ", need to generate adapter");
    return {};
  }
  script::ScriptRef instance = type.New(/*runConstructor=*/false);
  if (!instance) return {};
  auto adaptor = object.AddComponent<ComponentAdapter::Adaptor>();
  adaptor->SetILInstance(instance);
  adaptor->SetAppDomain(domain);
  // The constructor runs after the wiring, before the wake-up.
  if (script::ScriptMethod constructor = type.Method(".ctor", 0)) constructor.Invoke(instance);
  adaptor->Awake();
  return instance;
}

engine::Ref<engine::SceneObject> LiveSceneObject(script::CallFrame& frame, int index) {
  script::ScriptRef receiver = frame.GetObject(index);
  engine::Ref<engine::SceneObject> object =
      EngineWrappers::IsSceneObject(receiver) ? EngineWrappers::SceneObjectOf(receiver) : nullptr;
  if (!object && !frame.Failed())
    frame.Raise(script::ScriptError::NullReference, "AddComponent on a missing scene object");
  return object;
}

// --- cloning -----------------------------------------------------------------------------------

struct Source {
  engine::Ref<engine::SceneObject> object;
  script::ScriptType scriptType;             // set for a script instance
  engine::Ref<engine::Component> component;  // set for a native component
};

Source SetGOForInstantiate(const script::ScriptRef& original) {
  Source source;
  if (EngineWrappers::IsSceneObject(original)) {
    source.object = EngineWrappers::SceneObjectOf(original);
  } else if (engine::Ref<engine::Component> native = EngineWrappers::NativeComponentOf(original)) {
    source.object = native->gameObject();
    source.component = native;
  } else if (EngineWrappers::CarrierOf(original)) {
    source.object = EngineWrappers::SceneObjectOf(original);
    source.scriptType = original.Type();
  }
  return source;
}

template <class T>
std::vector<engine::Ref<T>> InSubtree(const engine::SceneObject& root) {
  return root.GetComponentsInChildren<T>(/*include_inactive=*/true);
}

void ResetQBehaviour(const script::ScriptDomain& domain, const script::ScriptRef& copy,
                     const engine::Ref<engine::SceneObject>& object) {
  script::ScriptType qBehaviour = domain.GetType(kQBehaviour);
  if (!qBehaviour || !copy.Type().IsSubclassOf(qBehaviour, false)) return;
  if (script::ScriptMethod reset = qBehaviour.Method("ResetQBehaviour", 1))
    reset.Invoke(copy, {EngineWrappers::Wrap(domain.State(), object.get())});
}

// Wires the clone's adaptor with a copy of the source adaptor's instance and wakes it; the copy.
script::ScriptRef WireCopy(script::CallFrame& frame, ScriptCarrier& source, ScriptCarrier& clone,
                           const std::shared_ptr<script::ScriptDomain>& domain) {
  engine::Debug::LogWarning(kCopyWarning);
  script::ScriptRef copy = source.ILInstance().Clone();
  if (dynamic_cast<ComponentAdapter::Adaptor*>(&source)) {
    auto* adaptor = dynamic_cast<ComponentAdapter::Adaptor*>(&clone);
    if (!adaptor) {
      frame.Raise(script::ScriptError::InvalidCast, "the cloned adaptors do not pair");
      return {};
    }
    adaptor->Reset();
    if (domain) ResetQBehaviour(*domain, copy, clone.gameObject());
  }
  clone.SetILInstance(copy);
  clone.SetAppDomain(domain);
  clone.Awake();
  return copy;
}

script::ScriptRef DoInstantiate(script::CallFrame& frame, const engine::SceneObject& source,
                                const engine::Ref<engine::SceneObject>& clone,
                                const std::shared_ptr<script::ScriptDomain>& domain,
                                const script::ScriptType& scriptType) {
  const std::shared_ptr<script::DomainState> state = frame.State()->shared_from_this();
  std::vector<engine::Ref<ScriptCarrier>> cloned = InSubtree<ScriptCarrier>(*clone);
  if (cloned.empty()) {
    std::vector<engine::Ref<Vexa::Core::ClassBind>> bindings =
        InSubtree<Vexa::Core::ClassBind>(*clone);
    if (!bindings.empty()) Vexa::Core::ClassBindMgr::DoBind(bindings);
    return EngineWrappers::Wrap(state, clone.get());
  }
  for (const auto& binding : InSubtree<Vexa::Core::ClassBind>(*clone)) {
    if (binding->gameObject()->GetComponent<ScriptCarrier>())
      engine::DestroyImmediate(engine::Ref<engine::EngineObject>(binding));
  }
  std::vector<engine::Ref<ScriptCarrier>> sources = InSubtree<ScriptCarrier>(source);
  script::ScriptRef chosen;
  for (size_t i = 0; i < cloned.size() && i < sources.size(); ++i) {
    if (!sources[i]->ILInstance() || !cloned[i]) continue;
    script::ScriptRef copy = WireCopy(frame, *sources[i], *cloned[i], domain);
    if (frame.Failed()) return {};
    if (scriptType && !chosen && copy.Type() == scriptType) chosen = copy;
  }
  return scriptType ? chosen : EngineWrappers::Wrap(state, clone.get());
}

void CloneByShape(script::CallFrame& frame, const ClonePlacement& placement) {
  script::ScriptRef original = frame.GetObject(0);
  if (frame.Failed()) return;
  Source source = SetGOForInstantiate(original);
  if (!source.object) {
    frame.Raise(script::ScriptError::Argument, "The Object you want to instantiate is null.");
    return;
  }
  engine::Ref<engine::SceneObject> clone = placement.Clone(*source.object);
  script::ScriptRef result =
      DoInstantiate(frame, *source.object, clone, HostDomain(), source.scriptType);
  if (frame.Failed()) return;
  if (source.component) {
    result =
        EngineWrappers::Wrap(frame.State()->shared_from_this(),
                             EngineMethodBindings::Counterpart(*source.component, *clone).get());
  }
  frame.Return(result);
}

}  // namespace

void AddComponentRows(RedirectionRows& rows) {
  rows.emplace_back("Engine.SceneObjects::AddComponent<T>(object)", [](script::CallFrame& frame) {
    engine::Ref<engine::SceneObject> object = LiveSceneObject(frame, 1);
    if (!object) return;
    frame.Return(DoAddComponent(frame, frame.GetTypeArgument(), *object, HostDomain()));
  });
  rows.emplace_back(
      "Engine.SceneObjects::AddComponent(object,object)", [](script::CallFrame& frame) {
        engine::Ref<engine::SceneObject> object = LiveSceneObject(frame, 0);
        if (!object) return;
        script::ScriptType argument = EngineMethodBindings::TypeOf(frame.GetObject(1));
        if (!argument) {
          frame.Raise(script::ScriptError::NullReference, "AddComponent without a type");
          return;
        }
        script::ScriptType type = frame.Domain()->GetType(argument.FullName());
        if (!type) {
          frame.Raise(script::ScriptError::KeyNotFound, argument.FullName() + " is not loaded");
          return;
        }
        frame.Return(DoAddComponent(frame, type, *object, HostDomain()));
      });
}

void AddInstantiateRows(RedirectionRows& rows) {
  rows.emplace_back("Engine.Objects::Instantiate(object)",
                    [](script::CallFrame& frame) { CloneByShape(frame, {}); });
  rows.emplace_back("Engine.Objects::Instantiate(object,object)", [](script::CallFrame& frame) {
    CloneByShape(frame,
                 ClonePlacement::Under(EngineMethodBindings::TransformOf(frame.GetObject(1))));
  });
  rows.emplace_back(
      "Engine.Objects::Instantiate(object,object,bool)", [](script::CallFrame& frame) {
        CloneByShape(frame,
                     ClonePlacement::Under(EngineMethodBindings::TransformOf(frame.GetObject(1)),
                                           frame.GetBool(2)));
      });
  rows.emplace_back("Engine.Objects::Instantiate(object,float,float,float,float,float,float,float)",
                    [](script::CallFrame& frame) {
                      CloneByShape(frame,
                                   EngineMethodBindings::Posed(frame.GetFloat(1), frame.GetFloat(2),
                                                               frame.GetFloat(3), frame.GetFloat(4),
                                                               frame.GetFloat(5), frame.GetFloat(6),
                                                               frame.GetFloat(7), {}));
                    });
  rows.emplace_back(
      "Engine.Objects::Instantiate(object,float,float,float,float,float,float,float,object)",
      [](script::CallFrame& frame) {
        CloneByShape(frame, EngineMethodBindings::Posed(frame.GetFloat(1), frame.GetFloat(2),
                                                        frame.GetFloat(3), frame.GetFloat(4),
                                                        frame.GetFloat(5), frame.GetFloat(6),
                                                        frame.GetFloat(7), frame.GetObject(8)));
      });
}

}  // namespace Vexa::Helper
