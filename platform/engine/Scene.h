#pragma once
// Scenes: built in code by registered builders, loaded one at a time (the previous scene's objects
// are destroyed, except those that survive scene loads), with load and unload events.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

class SceneObject;

// A value handle of a scene; stays valid (and reports !isLoaded) after the scene is unloaded.
class Scene {
 public:
  Scene() = default;
  explicit Scene(int handle) : handle_(handle) {}

  int handle() const { return handle_; }
  std::string name() const;
  bool isLoaded() const;
  bool IsValid() const { return handle_ > 0; }
  // Root objects in creation order.
  std::vector<Ref<SceneObject>> GetRootGameObjects() const;

  friend bool operator==(const Scene&, const Scene&) = default;

 private:
  int handle_ = 0;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  using SceneCallback = std::function<void(Scene)>;

  // Registers the code that builds a scene: it runs with the new scene active, so every object it
  // creates belongs to that scene.
  static void Register(std::string name, Builder builder);
  // Loads a registered scene at the end of this frame. An unknown name is logged and ignored.
  static void LoadScene(std::string_view name);
  static Scene GetActiveScene();
  // The scene that holds the objects marked to survive scene loads.
  static Scene SurvivingScene();

  static int AddSceneLoaded(SceneCallback callback);
  static int AddSceneUnloaded(SceneCallback callback);
  static void RemoveCallback(int id);
};

// Marks a scene object (its root, with all its children) to survive scene loads.
void DontDestroyOnLoad(const Ref<SceneObject>& object);

}  // namespace engine
