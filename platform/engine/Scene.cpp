/*
 * Turns scene calls into calls on the running engine, which keeps the scene state; a Scene itself
 * carries only a handle number. Root objects are not stored per scene but picked from the engine's
 * full object list on each call.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace engine {

std::string Scene::name() const {
  return Engine::Current().SceneName(handle_);
}
bool Scene::isLoaded() const {
  return Engine::Current().IsSceneLoaded(handle_);
}

std::vector<Ref<SceneObject>> Scene::GetRootGameObjects() const {
  std::vector<Ref<SceneObject>> roots;
  if (!isLoaded()) return roots;
  for (const auto& object : Engine::Current().objects()) {
    // parent() gives none for a destroyed parent too, so its child counts as a root here.
    if (object->IsAlive() && object->scene().handle() == handle_ &&
        !object->transformRef().parent()) {
      roots.emplace_back(object);
    }
  }
  return roots;
}

void SceneManager::Register(std::string name, Builder builder) {
  Engine::Current().RegisterScene(std::move(name), std::move(builder));
}

void SceneManager::LoadScene(std::string_view name) {
  Engine::Current().QueueSceneLoad(name);
}
Scene SceneManager::GetActiveScene() {
  return Scene(Engine::Current().activeSceneHandle());
}
Scene SceneManager::SurvivingScene() {
  return Scene(Engine::kSurvivingSceneHandle);
}

int SceneManager::AddSceneLoaded(SceneCallback callback) {
  // The flag selects the event, true for loaded and false for unloaded; the returned id goes to
  // RemoveCallback.
  return Engine::Current().AddSceneCallback(true, std::move(callback));
}

int SceneManager::AddSceneUnloaded(SceneCallback callback) {
  return Engine::Current().AddSceneCallback(false, std::move(callback));
}

void SceneManager::RemoveCallback(int id) {
  Engine::Current().RemoveSceneCallback(id);
}

void DontDestroyOnLoad(const Ref<SceneObject>& object) {
  // A missing or destroyed object is ignored.
  if (SceneObject* target = object.get()) target->SurviveSceneLoads();
}

}  // namespace engine
