#pragma once
// The launcher fixture for download passes: entries served under "/res/" with contents of their
// own, passes started on the launcher's component and view as the launcher starts its own, and
// the progress display read off the view.

#include <string>
#include <string_view>
#include <vector>

#include "launcher/DownloadPass.h"
#include "platform/device/TextEncoding.h"
#include "platform/storage/PathUtil.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Sha256.h"
#include "tests/support/LauncherFixture.h"
#include "ui/rtl_text/ArabicFixer.h"

namespace downloadtest {

using launchertest::kAppVersion;

// Deterministic file contents, different per name.
inline std::string Contents(const std::string& name, size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<char>(
        (i * 31 + name.size() * 7 + (name.empty() ? 0 : name[i % name.size()])) & 0xff);
  return bytes;
}

inline std::string Sha256Of(std::string_view bytes) {
  return engine::Sha256Hex({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

class DownloadFixture : public launchertest::LauncherFixture {
 protected:
  // An editor run whose version POST gets no answer, past the version check's three-second slider
  // tween: the road waits in CheckingVersion and leaves the progress display to the test.
  void StartForPasses() {
    server.HoldVersionReplies();
    device.platform = engine::RuntimePlatform::OSXEditor;
    StartLauncher();
    RunFor(3.5);
  }

  void Download(std::vector<ABData> entries, DownloadPass::Callback callback) {
    DownloadPass::DownloadAssets({.host = engine::Ref<engine::Behaviour>(&launcher()),
                                  .view = &view(),
                                  .folder = ResourceFolder(),
                                  .report = [this](LauncherFailure f) { failures.push_back(f); }},
                                 std::move(entries), std::move(callback), 0);
  }

  // Entries named "file1.bin".."fileN.bin" of `size` bytes each, served by the content server.
  std::vector<ABData> ServedEntries(int count, size_t size) {
    std::vector<ABData> entries;
    for (int i = 1; i <= count; ++i)
      entries.push_back(Served("file" + std::to_string(i) + ".bin", size));
    return entries;
  }
  ABData Served(const std::string& name, size_t size) {
    std::string bytes = Contents(name, size);
    server.ServeGet(Path(name), {200, bytes});
    return {BaseUrl(), name, static_cast<int64_t>(size), Sha256Of(bytes)};
  }
  std::string BaseUrl() const { return server.base() + "/res"; }
  static std::string Path(const std::string& name) { return "/res/" + name; }
  int RequestsOf(const std::string& name) const { return server.Count("GET", Path(name)); }
  // The paths of every GET the server received, in order.
  std::vector<std::string> Fetched() const {
    std::vector<std::string> paths;
    for (const launchertest::ReceivedRequest& request : server.Requests())
      if (request.method == "GET") paths.push_back(request.path);
    return paths;
  }

  // The status line of a download: "{percent}% " + the shaped text + "[{received}/{size}]".
  static std::u16string ProgressText(int percent, int64_t received, int64_t size) {
    return engine::Utf8ToUtf16(std::to_string(percent) + "% ") +
           Zumrin::ArabicFixer::Fix(engine::Utf8ToUtf16("جار تحميل اللعبة")) +
           engine::Utf8ToUtf16("[" + std::to_string(received) + "/" + std::to_string(size) + "]");
  }
  float Bar() { return view().mSlider->value(); }

  std::string DataFolder() const { return data.path(); }
  std::string PackedFolder() const { return packed.path(); }
  std::string ResourceFolder() const { return engine::JoinPath(DataFolder(), kAppVersion); }
  std::string PrefsPath() const { return data.File("prefs"); }
};

}  // namespace downloadtest
