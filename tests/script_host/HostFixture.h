#pragma once
// The script host on the virtual clock: each test gets a fresh engine with the main-thread queue,
// a fresh App and a temporary persistent data folder whose resource folder receives the
// "hotscriptdll" bundles the test writes.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/script/ScriptValue.h"
#include "script_host/ILManager.h"
#include "tests/storage/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace hosttest {

// The bytes of a built assembly.
std::string AssemblyBytes(const char* path);
inline std::string FixtureBytes() {
  return AssemblyBytes(HOST_TEST_FIXTURE_DLL);
}
inline std::string ReloadedBytes() {
  return AssemblyBytes(HOST_TEST_RELOADED_DLL);
}
inline std::string ProbeBytes() {
  return AssemblyBytes(HOST_TEST_PROBE_DLL);
}
inline std::string SampleBytes() {
  return AssemblyBytes(HOST_TEST_SAMPLE_DLL);
}
inline std::string HostileBytes() {
  return AssemblyBytes(HOST_TEST_HOSTILE_DLL);
}

class HostFixture : public testsupport::EngineFixture {
 protected:
  HostFixture();
  ~HostFixture() override;

  // App.persistentAssetsPath joined with "hotscriptdll".
  std::string BundlePath() const;
  // Writes the bundle with these entries (name, content); any earlier bundle file is replaced.
  void WriteBundle(const std::vector<std::pair<std::string, std::string>>& entries);
  // Writes the bundle holding `assembly` as "HotScript.dll.bytes".
  void WriteScriptBundle(const std::string& assembly);

  ILManager& host();
  // Init with a callback that counts its runs in `callbacks`.
  void InitCounting();
  // Runs frames until `done` holds; bundles open on a worker thread in real time, so this gives up
  // after ten seconds of real time.
  bool Await(const std::function<bool()>& done);
  // Writes `assembly` into the bundle, calls Init and waits for its callback.
  bool LoadScripts(const std::string& assembly);
  // What the launcher's reload does for the host: bundles released, `inited` cleared.
  void ResetHost();

  script::InvokeResult Call(std::string_view type, std::string_view method,
                            const std::vector<script::ScriptValue>& arguments = {});
  std::u16string CallText(std::string_view type, std::string_view method);
  // Errors and exceptions logged since the test began.
  std::vector<std::string> Problems() const;

  testing_support::TempFolder data;
  int callbacks = 0;
};

}  // namespace hosttest
