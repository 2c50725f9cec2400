#include "framework/ClassBindMgr.h"

#include <algorithm>

#include "framework/ClassBind.h"
#include "framework/Tools.h"
#include "platform/base/ShellContext.h"
#include "platform/engine/SceneObject.h"
#include "platform/script/ScriptDomain.h"

namespace Vexa::Core {
namespace {

struct BindState {
  bool inited = false;
  std::vector<engine::Scene> LoadedScenes;
  std::vector<engine::Ref<ClassBind>> _cbs;
  std::weak_ptr<script::ScriptDomain> domain;
};

BindState& State() {
  return base::ShellContext::Current().Get<BindState>();
}

void Forget(std::vector<engine::Scene>& scenes, engine::Scene scene) {
  scenes.erase(std::remove(scenes.begin(), scenes.end(), scene), scenes.end());
}

}  // namespace

void ClassBindMgr::Initialize(const std::shared_ptr<script::ScriptDomain>& domain) {
  BindState& state = State();
  state.domain = domain;
  if (state.inited) return;
  state.inited = true;
  state.LoadedScenes = {engine::SceneManager::GetActiveScene()};
  state._cbs.clear();
  engine::SceneManager::AddSceneLoaded([](engine::Scene scene) {
    Forget(State().LoadedScenes, scene);
    State().LoadedScenes.push_back(scene);
    DoBind();
  });
  engine::SceneManager::AddSceneUnloaded(
      [](engine::Scene scene) { Forget(State().LoadedScenes, scene); });
  DoBind();
}

bool ClassBindMgr::inited() {
  return State().inited;
}

const std::vector<engine::Scene>& ClassBindMgr::LoadedScenes() {
  return State().LoadedScenes;
}

std::shared_ptr<script::ScriptDomain> ClassBindMgr::Domain() {
  return State().domain.lock();
}

void ClassBindMgr::DoBind() {
  State()._cbs = Tools::FindObjectsOfTypeAll<ClassBind>();
  DoBind(std::vector<engine::Ref<ClassBind>>(State()._cbs));
}

void ClassBindMgr::DoBind(const std::vector<engine::Ref<ClassBind>>& cbs) {
  for (auto cb = cbs.rbegin(); cb != cbs.rend(); ++cb) {
    if (!*cb || !(*cb)->IsAlive()) continue;
    // A copy: the steps may not change the list under the walk.
    std::vector<std::shared_ptr<ClassData>> bindings = (*cb)->scriptsToBind;
    for (auto data = bindings.rbegin(); data != bindings.rend(); ++data) {
      if (!*data) continue;
      ClassData& classData = **data;
      if (!classData.Added) {
        (*cb)->AddClass(classData);
        if (!classData.Added) continue;
      }
      if (!classData.BoundData) (*cb)->SetVal(classData);
      if (!classData.Activated) (*cb)->Active(classData);
    }
  }
}

void ClassBindMgr::DoBind(const engine::Ref<ClassBind>& cb) {
  const auto& last = State()._cbs;
  if (std::find(last.begin(), last.end(), cb) != last.end()) return;
  DoBind(std::vector<engine::Ref<ClassBind>>{cb});
}

}  // namespace Vexa::Core
