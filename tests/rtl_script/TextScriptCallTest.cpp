/*
 * Runs the real script assembly against the text components, so the calls from ArTextAutoTypeSet
 * into the scripts and back are tested end to end. The constructor loads the assembly into a new
 * domain and hands it to the ILManager; a frame then lets the component call the scripts, and Call
 * reads or writes through the component wrapper that the script kept. The destructor disposes the
 * domain, so each test starts with its own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Lookup.h"
#include "platform/script/AssemblyImage.h"
#include "platform/script/ScriptDomain.h"
#include "script_host/ILManager.h"
#include "tests/rtl_text/TextLayoutFixture.h"
#include "ui/rtl_text/ArTextAutoTypeSet.h"
#include "ui/rtl_text/ArabicFixer.h"

namespace {

const std::u16string kWord = {0x0628, 0x0627, 0x0628};

class TextScriptCallTest : public rtl_text_test::TextLayoutFixture {
 protected:
  TextScriptCallTest() {
    std::ifstream file(TEXT_SCRIPT_DLL, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    auto domain = script::ScriptDomain::Create();
    script::AssemblyImage image;
    image.name = "HotScript.dll";
    image.bytes = std::as_bytes(std::span(bytes.data(), bytes.size()));
    // The interpreter is initialised only when both the domain and the load succeed; domain()
    // dereferences mAppDomain and so relies on that success.
    if (domain && domain->LoadAssembly(image)) ILManager::Instance()->InitializeInterpreter(domain);
  }
  // The derived destructor runs before that of the fixture base, so the scene can still be
  // searched for the host.
  ~TextScriptCallTest() override {
    if (auto host = engine::FindObjectOfType<ILManager>(); host && host->mAppDomain)
      host->mAppDomain->Dispose();
  }

  script::ScriptDomain& domain() { return *ILManager::Instance()->mAppDomain; }

  std::u16string Call(std::string_view method,
                      const std::vector<script::ScriptValue>& arguments = {}) {
    const script::InvokeResult result = domain().Invoke("HotScript.Utils", method, arguments);
    EXPECT_TRUE(result.Ok()) << method;
    // get_if gives null when the script returned no string, as may a call made only for its
    // effect; the result is then empty text.
    const auto* text = std::get_if<std::u16string>(&result.value);
    return text ? *text : u"";
  }
};

TEST_F(TextScriptCallTest, WhilePlayingTheScriptsLayOutTheComponent) {
  ASSERT_TRUE(ILManager::Instance()->mAppDomain);
  auto label = MakeText(4, kWord);
  label->gameObject()->AddComponent<ArTextAutoTypeSet>()->transfromNumber = true;
  engine.RunFrames(1);
  // Three shaped units and the six of the suffix make the nine units counted below.
  EXPECT_EQ(label->text(), Zumrin::ArabicFixer::Fix(kWord) + u"|10|40");
  // Nine code units wrapped at four: three lines of 10, plus one.
  EXPECT_FLOAT_EQ(label->transform()->sizeDelta.y, 31);

  // The wrapper the script kept reads and writes the live component.
  EXPECT_EQ(Call("KeptText"), label->text() + u"|10|40");
  Call("WriteKept", {std::u16string(u"from script")});
  EXPECT_EQ(label->text(), u"from script");
  EXPECT_FLOAT_EQ(label->transform()->sizeDelta.y, 99);
}

TEST_F(TextScriptCallTest, AWrapperOfADestroyedComponentReadsEmptyAndChangesNothing) {
  auto label = MakeText(4, kWord);
  label->gameObject()->AddComponent<ArTextAutoTypeSet>();
  engine.RunFrames(1);
  engine::Destroy(engine::Ref<engine::EngineObject>(label->gameObject().get()));
  engine.RunFrames(1);
  EXPECT_EQ(Call("KeptText"), u"|0|0");
  Call("WriteKept", {std::u16string(u"late")});  // nothing to write into
}

// The script's exception must end in the log: it neither reaches the test nor leaves half-written
// text.
TEST_F(TextScriptCallTest, AThrowingLayoutRoutineIsLoggedAndLeavesTheText) {
  auto label = MakeText(4, u"throw");
  label->gameObject()->AddComponent<ArTextAutoTypeSet>();
  engine.RunFrames(1);
  EXPECT_EQ(label->text(), u"throw");
  EXPECT_TRUE(log.Contains("layout refused"));
}

}  // namespace
