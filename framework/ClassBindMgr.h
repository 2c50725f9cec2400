#pragma once
// Vexa.Core.ClassBindMgr: when the scene bindings run. The first start binds the loaded scene and
// hooks the scene notifications (every later load binds again); a later start (a reload) only
// moves the binding to the new script domain. Static members only; the state lives in the shell
// context.

#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"

namespace script {
class ScriptDomain;
}

namespace Vexa::Core {

class ClassBind;

class ClassBindMgr {
 public:
  static void Initialize(const std::shared_ptr<script::ScriptDomain>& domain);
  static bool inited();
  // The scenes searched, in the order they were (last) loaded.
  static const std::vector<engine::Scene>& LoadedScenes();
  // The domain the bindings create their instances in.
  static std::shared_ptr<script::ScriptDomain> Domain();

  // Full pass over every ClassBind of the loaded scenes.
  static void DoBind();
  // The given components, the last first; within one, its last binding first.
  static void DoBind(const std::vector<engine::Ref<ClassBind>>& cbs);
  // One component, unless the last full pass found it.
  static void DoBind(const engine::Ref<ClassBind>& cb);
};

}  // namespace Vexa::Core
