#include "tests/update/UpdateFixture.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/bundles/AssetBundle.h"
#include "platform/engine/Lookup.h"
#include "platform/sdk/Adjust.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Sha256.h"
#include "script_host/ILManager.h"
#include "tests/bundles/ZipBuilder.h"

namespace updatetest {
namespace {

// Must agree with the resourceCdnUrl that ServeRemote puts in the version reply; both the served
// paths and the fetch counts are built here.
std::string ContentPath(int resVersion, const std::string& name) {
  return "/cdn/res." + std::to_string(resVersion) + "/" + name;
}

}  // namespace

std::string ManifestText(int resVersion, const std::vector<Entry>& entries, bool local) {
  nlohmann::ordered_json list = nlohmann::ordered_json::object();
  for (const Entry& entry : entries) {
    size_t size = (local ? LocalContents(entry.key) : RemoteContents(entry.key, resVersion)).size();
    nlohmann::ordered_json record = {{"url", ""}, {"name", entry.key}, {"size", size}};
    if (entry.hashCode) record["hashCode"] = *entry.hashCode;
    list[entry.key] = record;
  }
  return nlohmann::ordered_json{{"packageName", "com.test.update"},
                                {"packageId", "kovintrelGoogle"},
                                {"appVersion", kAppVersion},
                                {"resVersion", resVersion},
                                {"abList", list}}
      .dump(2);
}

std::string RemoteContents(const std::string& name, int resVersion) {
  return "contents of " + name + " in resource version " + std::to_string(resVersion);
}

std::string LocalContents(const std::string& name) {
  return "old " + name;
}

std::string Sha256Of(const std::string& bytes) {
  return engine::Sha256Hex({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

UpdateFixture::UpdateFixture() {
  testing_support::WriteFile(packed.File("version.txt"), ManifestText(kLocalResVersion, {}));
  std::filesystem::create_directories(ResourceFile(""));
  testing_support::WriteZip(
      ResourceFile(ILManager::kBundleName),
      {{ILManager::kAssemblyAsset, testing_support::ReadFile(UPDATE_GAME_DLL)}});
}

UpdateFixture::~UpdateFixture() {
  if (engine::Ref<ILManager> host = engine::FindObjectOfType<ILManager>()) {
    if (host->mAppDomain) host->mAppDomain->Dispose();
  }
  bundles::AssetBundle::UnloadAllAssetBundles(true);
}

void UpdateFixture::SetLocalEntries(const std::vector<Entry>& entries) {
  testing_support::WriteFile(ResourceFile("version.txt"),
                             ManifestText(kLocalResVersion, entries, true));
  for (const Entry& entry : entries)
    testing_support::WriteFile(ResourceFile(entry.key), LocalContents(entry.key));
}

void UpdateFixture::ServeRemote(int resVersion, const std::vector<Entry>& entries,
                                std::optional<std::string> manifestText) {
  std::vector<Entry> tagged;
  for (const Entry& entry : entries) {
    std::string bytes = RemoteContents(entry.key, resVersion);
    server.ServeGet(ContentPath(resVersion, entry.key), {200, bytes});
    tagged.push_back({entry.key, entry.hashCode ? entry.hashCode : Sha256Of(bytes)});
  }
  server.ServeGet(ContentPath(resVersion, "version.txt"),
                  {200, manifestText.value_or(ManifestText(resVersion, tagged))});
  nlohmann::json reply = launchertest::GoodReplyData(server.base());
  reply["redirectUrl"] = server.base();
  reply["resourceCdnUrl"] = server.base() + "/cdn/res." + std::to_string(resVersion);
  server.SetVersionReplies({{200, launchertest::ReplyText(reply)}});
}

void UpdateFixture::ServeRemoteFile(int resVersion, const std::string& name, int status) {
  server.ServeGet(ContentPath(resVersion, name), {status, RemoteContents(name, resVersion)});
}

std::string UpdateFixture::StoredManifest() const {
  return testing_support::ReadFile(ResourceFile("version.txt"));
}

int UpdateFixture::Fetches(int resVersion, const std::string& name) const {
  return server.Count("GET", ContentPath(resVersion, name));
}

std::vector<std::string> UpdateFixture::TemporaryFiles() const {
  std::vector<std::string> found;
  // Looks only at the top level of the version folder.
  for (const auto& entry : std::filesystem::directory_iterator(ResourceFile(""))) {
    std::string name = entry.path().filename().string();
    if (engine::IsTemporaryFileName(name)) found.push_back(name);
  }
  return found;
}

// Returns -1 when the call fails or the result is not a 32-bit integer, which keeps a failure
// apart from a true count of zero.
int UpdateFixture::ScriptRuns() {
  script::InvokeResult runs = ILManager::Instance()->InvokeStatic("HotScript.Program", "Runs");
  const int32_t* value = std::get_if<int32_t>(&runs.value);
  return runs.Ok() && value ? *value : -1;
}

}  // namespace updatetest
