#pragma once
// The launcher scene on the virtual clock for resource updates. Each test gets fresh data and
// packed folders, a preferences file that marks the packed resources as copied, a local manifest of
// resource version 3 stored in the resource folder together with the script bundle of the update
// test game, and a loopback server that is both the version service (naming the content folder
// "/cdn/res.N") and the content server. Tests describe the local and remote entries, then start.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "launcher/CheckUpdate.h"
#include "platform/device/Application.h"
#include "tests/launcher/VersionService.h"
#include "tests/storage/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace updatetest {

inline constexpr const char* kAppVersion = "1.4.0";
inline constexpr int kLocalResVersion = 3;

// One entry of a manifest; a tag of none writes the entry without "hashCode".
struct Entry {
  std::string key;
  std::optional<std::string> hashCode;
};

// The JSON text of a manifest with these entries, in this order.
std::string ManifestText(int resVersion, const std::vector<Entry>& entries);

// Bytes the content server holds for a file of resource version `resVersion`.
std::string RemoteContents(const std::string& name, int resVersion);
std::string Sha256Of(const std::string& bytes);

class UpdateFixture : public testsupport::EngineFixture {
 protected:
  UpdateFixture();
  ~UpdateFixture() override;

  // Stores the local manifest and an old copy of each of its files in the resource folder.
  void SetLocalEntries(const std::vector<Entry>& entries);
  // The version service names content folder `resVersion`; its manifest lists `entries` (each
  // served with RemoteContents and tagged with its SHA-256 unless a tag is given) and is served as
  // `manifestText` when that is set.
  void ServeRemote(int resVersion, const std::vector<Entry>& entries,
                   std::optional<std::string> manifestText = std::nullopt);
  void ServeRemoteFile(int resVersion, const std::string& name, int status);

  void StartLauncher();
  // A fresh app start in the same process: new App, the launcher scene loaded again.
  void RestartLauncher();
  CheckUpdate& launcher();

  // Runs frames until `done` holds; requests, writes and bundle loads run in real time, so this
  // gives up after twenty seconds of real time rather than counting engine time.
  bool Await(const std::function<bool()>& done);
  bool AwaitState(LauncherState state);

  std::string ResourceFile(const std::string& name) const;
  std::string StoredManifest() const;
  int Fetches(int resVersion, const std::string& name) const;
  bool LoggedError(const std::string& text) const;
  std::vector<std::string> TemporaryFiles() const;
  int ScriptRuns();

  bool isLog = true;
  launchertest::VersionService service;
  testing_support::TempFolder data;
  testing_support::TempFolder packed;
  engine::DeviceSettings device;
  std::vector<LauncherState> states;
};

}  // namespace updatetest
