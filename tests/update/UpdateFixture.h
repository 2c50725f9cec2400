#pragma once
// The launcher fixture for resource updates: a local manifest of resource version 3 stored in the
// resource folder together with the script bundle of the update test game (run by the real Mono
// runtime, one per test process), and the loopback server naming the content folder "/cdn/res.N".
// Tests describe the local and remote entries, then start.

#include <optional>
#include <string>
#include <vector>

#include "tests/support/LauncherFixture.h"

namespace updatetest {

using launchertest::kAppVersion;
inline constexpr int kLocalResVersion = 3;

// One entry of a manifest; a tag of none writes the entry without "hashCode".
struct Entry {
  std::string key;
  std::optional<std::string> hashCode;
};

// Bytes the content server holds for a file of resource version `resVersion`, and the bytes of a
// file stored before the update.
std::string RemoteContents(const std::string& name, int resVersion);
std::string LocalContents(const std::string& name);

// The JSON text of a manifest with these entries, in this order, each with the size of its remote
// contents (or, for the local manifest, of its local ones).
std::string ManifestText(int resVersion, const std::vector<Entry>& entries, bool local = false);
std::string Sha256Of(const std::string& bytes);

class UpdateFixture : public launchertest::LauncherFixture {
 public:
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

  std::string StoredManifest() const;
  int Fetches(int resVersion, const std::string& name) const;
  std::vector<std::string> TemporaryFiles() const;
  int ScriptRuns();
};

}  // namespace updatetest
