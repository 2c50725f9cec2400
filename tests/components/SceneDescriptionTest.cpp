// Scene description files: objects, children and bindings put into the scene and bound, and
// malformed files refused with the file and the place, leaving the scene untouched.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "framework/ClassBind.h"
#include "framework/ClassBindMgr.h"
#include "framework/SceneDescription.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "tests/components/ComponentsFixture.h"

namespace componentstest {
namespace {

using Vexa::Core::ClassBind;
using Vexa::Core::FieldType;
using Vexa::Core::SceneDescription;

class SceneDescriptionTest : public ComponentsFixture {
 protected:
  size_t Roots() const {
    return engine::SceneManager::GetActiveScene().GetRootGameObjects().size();
  }
};

constexpr const char* kScene = R"({
  "objects": [
    {"name": "world", "children": [{"name": "hidden", "active": false}]},
    {"name": "hero", "bindings": [
      {"class": "Bound", "fields": [
        {"type": "String", "name": "text", "value": "from file"},
        {"type": "Number", "name": "f64", "value": "0.75"},
        {"type": "SceneObject", "name": "leaf", "object": "world/hidden"}]},
      {"namespace": "", "class": "HotScript.PlainBound", "activeAfter": false}]}
  ]
})";

TEST_F(SceneDescriptionTest, AFilePutsItsObjectsAndBindingsIntoTheScene) {
  const std::string path = ::testing::TempDir() + "scene-description.json";
  std::ofstream(path) << kScene;
  auto loaded = SceneDescription::Load(path);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  ASSERT_EQ(loaded->size(), 2u);
  auto world = loaded.value()[0];
  auto hidden = world->transform()->Find("hidden");
  ASSERT_TRUE(hidden);
  EXPECT_FALSE(hidden->gameObject()->activeSelf());
  auto cb = loaded.value()[1]->GetComponent<ClassBind>();
  ASSERT_TRUE(cb);
  ASSERT_EQ(cb->scriptsToBind.size(), 2u);
  const auto& bound = *cb->scriptsToBind[0];
  EXPECT_EQ(bound.FullName(), "HotScript.Bound");
  EXPECT_TRUE(bound.fields[2].sceneObject == hidden->gameObject());
  EXPECT_EQ(bound.fields[1].fieldType, FieldType::Number);
  EXPECT_EQ(cb->scriptsToBind[1]->FullName(), "HotScript.PlainBound");
  EXPECT_FALSE(cb->scriptsToBind[1]->activeAfter);

  auto data = cb->scriptsToBind[0];
  Vexa::Core::ClassBindMgr::Initialize(domain);
  EXPECT_EQ(Trace(), "new plain|Awake bound from file");
  const std::string described = CallText("HotScript.Bound", "Describe",
                                         {script::ScriptValue(data->ClrInstance->ILInstance())});
  EXPECT_NE(described.find("|0.75|none|hidden|"), std::string::npos) << described;
  std::remove(path.c_str());
}

TEST_F(SceneDescriptionTest, AMalformedFileIsRefusedWholeNamingThePlace) {
  struct Case {
    const char* text;
    const char* error;
  };
  const std::vector<Case> cases = {
      {R"({"objects": [{"name": "a"}, )", "the scene file s.json is malformed at byte "},
      {R"([])", "the scene file s.json is malformed at /: is not an object"},
      {R"({"things": []})", "the scene file s.json is malformed at /: \"objects\" is missing"},
      {R"({"objects": [{"name": "a"}, {"name": 5}]})",
       "the scene file s.json is malformed at /objects/1/name: has the wrong kind of value"},
      {R"({"objects": [{"name": "a", "bindings": [{"class": "Bound", "fields": [
           {"type": "Text", "name": "x"}]}]}]})",
       "the scene file s.json is malformed at /objects/0/bindings/0/fields/0/type: \"Text\" is no "
       "field type"},
      {R"({"objects": [{"name": "a", "bindings": [{"fields": []}]}]})",
       "the scene file s.json is malformed at /objects/0/bindings/0: \"class\" is missing"},
      {R"({"objects": [{"name": "a", "children": [{"name": "b", "bindings": [{"class": "Bound",
           "fields": [{"type": "SceneObject", "name": "self", "object": "a/c"}]}]}]}]})",
       "the scene file s.json is malformed at "
       "/objects/0/children/0/bindings/0/fields/0/object: \"a/c\" names no single object of this "
       "file"},
      {R"({"objects": [{"name": "a/b"}]})",
       "the scene file s.json is malformed at /objects/0/name: is empty or holds \"/\""},
  };
  const size_t before = Roots();
  for (const Case& c : cases) {
    auto loaded = SceneDescription::Parse(c.text, "s.json");
    ASSERT_FALSE(loaded.ok()) << c.text;
    EXPECT_EQ(loaded.error().rfind(c.error, 0), 0u) << loaded.error();
    EXPECT_EQ(Roots(), before) << c.text;
  }
  EXPECT_EQ(SceneDescription::Load("/nonexistent/scene.json").error(),
            "the scene file /nonexistent/scene.json cannot be read");
}

}  // namespace
}  // namespace componentstest
