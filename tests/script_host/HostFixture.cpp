/*
 * Drives the script host for the tests: it writes an assembly into a zip bundle, starts the host's
 * Init and runs frames until the counted callback arrives. Script calls then go by name into
 * whatever domain the host holds at that moment, and logged errors are collected for checking. A
 * reload needs ResetHost before the next LoadScripts. The destructor disposes the remaining domain
 * before it unloads the bundles.
 */
#include "tests/script_host/HostFixture.h"

#include <chrono>

#include "config/App.h"
#include "framework/Loom.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/device/Application.h"
#include "platform/engine/Lookup.h"
#include "platform/script/ScriptDomain.h"
#include "platform/storage/PathUtil.h"
#include "script_host/bindings/RegistrationHelpers.h"
#include "tests/bundles/ZipBuilder.h"

namespace hosttest {

std::string AssemblyBytes(const char* path) {
  return testing_support::ReadFile(path);
}

HostFixture::HostFixture() {
  engine::DeviceSettings device;
  device.persistentDataPath = data.path();
  engine::Application::Configure(device);
  Vexa::Core::Loom::Init();
}

HostFixture::~HostFixture() {
  // Looks for an existing host instead of calling Instance, which would create one during the
  // tear-down of a test that never used it.
  if (engine::Ref<ILManager> live = engine::FindObjectOfType<ILManager>()) {
    if (live->mAppDomain) live->mAppDomain->Dispose();
  }
  bundles::AssetBundle::UnloadAllAssetBundles(true);
}

std::string HostFixture::BundlePath() const {
  return engine::JoinPath(App::Instance().persistentAssetsPath(), ILManager::kBundleName);
}

void HostFixture::WriteBundle(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::filesystem::create_directories(App::Instance().persistentAssetsPath());
  ASSERT_TRUE(testing_support::WriteZip(BundlePath(), entries)) << BundlePath();
}

void HostFixture::WriteScriptBundle(const std::string& assembly) {
  // A failed ASSERT leaves only this function, so the caller carries on.
  ASSERT_FALSE(assembly.empty());
  WriteBundle({{ILManager::kAssemblyAsset, assembly}});
}

ILManager& HostFixture::host() {
  return *ILManager::Instance();
}

void HostFixture::InitCounting() {
  host().Init([this] { ++callbacks; });
}

bool HostFixture::Await(const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine.RunFrame();
  }
  return true;
}

bool HostFixture::LoadScripts(const std::string& assembly) {
  WriteScriptBundle(assembly);
  // The count is relative so that repeated loads work: with one callback already counted, the
  // second load waits for two.
  const int before = callbacks;
  InitCounting();
  return Await([&] { return callbacks > before; });
}

void HostFixture::ResetHost() {
  bundles::AssetBundle::UnloadAllAssetBundles(true);
  host().inited = false;
}

script::InvokeResult HostFixture::Call(std::string_view type, std::string_view method,
                                       const std::vector<script::ScriptValue>& arguments) {
  if (!host().mAppDomain) return {};
  return host().mAppDomain->Invoke(type, method, arguments);
}

std::u16string HostFixture::CallText(std::string_view type, std::string_view method) {
  script::InvokeResult result = Call(type, method);
  // A failed call, a result of another type and an empty script string all come back as empty
  // text.
  auto* text = std::get_if<std::u16string>(&result.value);
  return text ? *text : std::u16string();
}

std::vector<std::string> HostFixture::Problems() const {
  std::vector<std::string> problems;
  for (const engine::LogEntry& entry : log.Entries()) {
    if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception)
      problems.push_back(entry.message);
  }
  return problems;
}

}  // namespace hosttest
