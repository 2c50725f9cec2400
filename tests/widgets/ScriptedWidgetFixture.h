#pragma once
// Widgets on the virtual clock beside a real script domain that the script host holds: the test
// scripts (HotScript.Program's sound recorder and WidgetProbe.Calls) with the shell's bindings.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script/BindingTable.h"
#include "platform/script/ScriptDomain.h"
#include "script_host/ILManager.h"
#include "tests/storage/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace widgettest {

class ScriptedWidgetFixture : public testsupport::EngineFixture {
 protected:
  ~ScriptedWidgetFixture() override {
    if (domain) domain->Dispose();
  }

  // Loads the test scripts built with "PlaySound" (`with_sound`) or without it.
  void LoadScripts(bool with_sound = true) {
    domain = script::ScriptDomain::Create();
    ASSERT_TRUE(domain);
    bytes = testing_support::ReadFile(with_sound ? WIDGET_SOUNDS_DLL : WIDGET_SILENT_DLL);
    ASSERT_TRUE(domain->LoadAssembly({"HotScript.dll", std::as_bytes(std::span(bytes)), {}}));
    script::BindingTables::Run("ScriptBindings", *domain);
    ILManager::Instance()->mAppDomain = domain;
  }

  // The sounds the scripts were asked for, comma-separated.
  std::u16string Played() {
    auto result = domain->Invoke("HotScript.Program", "Played");
    return result.Ok() ? std::get<std::u16string>(result.value) : u"<none>";
  }

  script::InvokeResult Call(std::string_view method,
                            const std::vector<script::ScriptValue>& arguments = {}) {
    return domain->Invoke("WidgetProbe.Calls", method, arguments);
  }
  std::u16string CallText(std::string_view method,
                          const std::vector<script::ScriptValue>& arguments = {}) {
    auto result = Call(method, arguments);
    return result.Ok() ? std::get<std::u16string>(result.value) : u"<failed>";
  }

  std::shared_ptr<script::ScriptDomain> domain;
  std::string bytes;
};

}  // namespace widgettest
