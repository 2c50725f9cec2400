/*
 * Checks how scenes are registered, loaded and replaced. A scene is a name with a builder
 * function; Start builds the first one, while LoadScene waits for the end of the frame, so tests
 * run a frame before looking at the result. The fixture's builders keep their root objects in
 * handles, which turn null when a scene is unloaded, and its listeners log the events in order.
 */
#include <gtest/gtest.h>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Ref;
using engine::Scene;
using engine::SceneManager;
using engine::SceneObject;

class SceneTest : public testsupport::EngineFixture {
 protected:
  // The builders must be registered before a test calls Start with their names.
  void SetUp() override {
    SceneManager::Register("first", [this] { first_root = SceneObject::Create("first root"); });
    SceneManager::Register("second", [this] { second_root = SceneObject::Create("second root"); });
    SceneManager::AddSceneLoaded(
        [this](Scene scene) { events.push_back("loaded " + scene.name()); });
    SceneManager::AddSceneUnloaded(
        [this](Scene scene) { events.push_back("unloaded " + scene.name()); });
  }
  Ref<SceneObject> first_root, second_root;
  std::vector<std::string> events;
};

TEST_F(SceneTest, LoadReplacesSceneAndKeepsSurvivors) {
  engine.Start("first");
  auto survivor = SceneObject::Create("survivor");
  engine::DontDestroyOnLoad(survivor);
  auto hidden = SceneObject::Create("hidden");
  hidden->SetHideFlags(engine::HideFlags::HideAndDontSave);
  auto ordinary = SceneObject::Create("ordinary");
  Scene first = SceneManager::GetActiveScene();
  // The survivor and the hidden object are not counted among the roots of the active scene.
  EXPECT_EQ(first.GetRootGameObjects().size(), 2u);  // first root, ordinary

  SceneManager::LoadScene("second");
  EXPECT_NE(first_root, nullptr);  // the load happens at the end of the frame
  engine.RunFrame();

  EXPECT_EQ(first_root, nullptr);
  EXPECT_EQ(ordinary, nullptr);
  EXPECT_NE(survivor, nullptr);
  EXPECT_NE(hidden, nullptr);
  EXPECT_NE(second_root, nullptr);
  EXPECT_FALSE(first.isLoaded());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "second");
  EXPECT_EQ(second_root->scene(), SceneManager::GetActiveScene());
  EXPECT_TRUE(survivor->survivesSceneLoad());
  // The first entry has an empty name: a nameless scene was active before "first" and is unloaded
  // like any other.
  EXPECT_EQ(events, (std::vector<std::string>{"unloaded ", "loaded first", "unloaded first",
                                              "loaded second"}));
}

TEST_F(SceneTest, BeforeFirstSceneHooksRunOnceBeforeTheBuilder) {
  std::vector<std::string> order;
  engine.AddBeforeFirstSceneLoad([&] { order.push_back("hook"); });
  SceneManager::Register("third", [&] { order.push_back("build"); });
  engine.Start("third");
  // The second Start builds the scene again but doesn't repeat the hook.
  engine.Start("third");
  EXPECT_EQ(order, (std::vector<std::string>{"hook", "build", "build"}));
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndNothingChanges) {
  engine.Start("first");
  // An unknown name must leave the current scene loaded, so its root is still there after the
  // frame.
  SceneManager::LoadScene("nowhere");
  engine.RunFrame();
  EXPECT_TRUE(log.Contains("scene \"nowhere\" cannot be loaded"));
  EXPECT_NE(first_root, nullptr);
}

}  // namespace
