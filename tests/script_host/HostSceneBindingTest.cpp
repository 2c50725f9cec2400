// The host's step 11: the scene bindings of the loaded scene are bound once the scheduler runs,
// their scripts get their frames, and a reload does not bind again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/ClassBind.h"
#include "framework/ClassBindMgr.h"
#include "platform/engine/SceneObject.h"
#include "tests/script_host/HostFixture.h"

namespace {

using Vexa::Core::ClassBind;
using Vexa::Core::ClassData;
using Vexa::Core::FieldType;

class HostSceneBindingTest : public hosttest::HostFixture {
 protected:
  engine::Ref<ClassBind> Bind(const std::string& object, const std::string& className,
                              const std::string& text) {
    auto cb = engine::SceneObject::Create(object)->AddComponent<ClassBind>();
    auto data = std::make_shared<ClassData>();
    data->className = className;
    data->fields = {{FieldType::String, "text", text, nullptr}};
    cb->scriptsToBind = {data};
    return cb;
  }
  std::u16string Trace() { return CallText("HotScript.Trace", "Take"); }
};

TEST_F(HostSceneBindingTest, TheBoundSceneGetsAwakeStartUpdateAndLateUpdateInTheirFrames) {
  Bind("broken", "Missing", "");
  auto cb = Bind("hero", "Bound", "hero");
  ASSERT_TRUE(LoadScripts(hosttest::AssemblyBytes(HOST_TEST_COMPONENTS_DLL)));
  EXPECT_EQ(callbacks, 1);  // the failed binding did not stop the start
  EXPECT_TRUE(Vexa::Core::ClassBindMgr::inited());
  EXPECT_EQ(Trace(), u"Awake bound hero");
  engine.RunFrame();
  EXPECT_EQ(Trace(), u"");
  EXPECT_FALSE(cb);
  engine.RunFrame();
  EXPECT_EQ(Trace(), u"Start bound|Late bound");
  engine.RunFrame();
  EXPECT_EQ(Trace(), u"Update bound|Late bound");
}

TEST_F(HostSceneBindingTest, AReloadDoesNotBindAgain) {
  ASSERT_TRUE(LoadScripts(hosttest::AssemblyBytes(HOST_TEST_COMPONENTS_DLL)));
  auto cb = Bind("later", "Bound", "later");
  ResetHost();
  ASSERT_TRUE(LoadScripts(hosttest::AssemblyBytes(HOST_TEST_COMPONENTS_DLL)));
  EXPECT_EQ(Trace(), u"");
  EXPECT_TRUE(cb);
}

}  // namespace
