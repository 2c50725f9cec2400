#include "tests/json/ScriptedTest.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/device/TextEncoding.h"
#include "platform/script/BindingTable.h"
#include "script_host/ILManager.h"
#include "tests/json/JsonTestNatives.h"

namespace jsontest {
namespace {

const script::AssemblyImage& TestImage() {
  static const std::vector<std::byte> bytes = [] {
    std::ifstream in(JSON_TEST_DLL, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> out(chars.size());
    std::memcpy(out.data(), chars.data(), chars.size());
    return out;
  }();
  // Holds the test natives (generated internal calls), as the shell's own surface does.
  static const script::AssemblyImage image{"JsonTests.dll", bytes, {}, true};
  return image;
}

}  // namespace

void ScriptedTest::SetUp() {
  domain_ = StartScripts();
  ASSERT_TRUE(domain_);
}

void ScriptedTest::TearDown() {
  ClearKept();
  if (domain_) domain_->Dispose();
}

std::shared_ptr<script::ScriptDomain> ScriptedTest::StartScripts() {
  auto domain = script::ScriptDomain::Create();
  if (!domain || !domain->LoadAssembly(TestImage())) return nullptr;
  ILManager::Instance()->InitializeInterpreter(domain);
  script::BindingTables::Run("JsonTestBindings", *domain);
  return domain;
}

std::string ScriptedTest::Text(std::string_view type, std::string_view method,
                               const std::vector<script::ScriptValue>& arguments) {
  script::InvokeResult result = domain_->Invoke(type, method, arguments);
  if (const auto* text = std::get_if<std::u16string>(&result.value)) {
    return engine::Utf16ToUtf8(*text);
  }
  return "<status " + std::to_string(static_cast<int>(result.status)) + ">";
}

std::vector<std::string> ScriptedTest::Problems() const {
  std::vector<std::string> problems;
  for (const engine::LogEntry& entry : log.Entries()) {
    if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception) {
      problems.push_back(entry.message);
    }
  }
  return problems;
}

}  // namespace jsontest
