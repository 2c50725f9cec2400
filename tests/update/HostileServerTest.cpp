// The resource update against a version service and content server that misbehave: each hostile
// behaviour of the table and how the road ends (running the game with the folder as it should be,
// or waiting on the network-error panel with the folder untouched and the cause reported); then a
// damaged folder repairing itself at the next start.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "platform/storage/PathUtil.h"
#include "script_host/ILManager.h"
#include "tests/bundles/ZipBuilder.h"
#include "tests/update/UpdateFixture.h"

namespace updatetest {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::WriteFile;

constexpr int kRemote = 4;
constexpr double kShortStall = 1.0;
const std::string kFilePath = "/cdn/res.4/a.bin";

class HostileServerTest : public UpdateFixture {
 public:
  // A good update of "a.bin" that a case then spoils.
  HostileServerTest() {
    SetLocalEntries({{"a.bin", "old tag"}});
    ServeRemote(kRemote, {{"a.bin", std::nullopt}});
    settings.requestStallSeconds = kShortStall;
  }

  void ReplyWith(const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json data = launchertest::GoodReplyData(server.base());
    data["resourceCdnUrl"] = server.base() + "/cdn/res." + std::to_string(kRemote);
    change(data);
    server.SetVersionReplies({{200, launchertest::ReplyText(data)}});
  }
  void ReplyText(std::string text) { server.SetVersionReplies({{200, std::move(text)}}); }

  // A folder outside the data folder that a hostile reply points at.
  std::string Secret(const std::string& name) const { return secret.File(name); }
  void WriteSecretContentFolder() {
    WriteFile(Secret("res.4/version.txt"), ManifestText(kRemote, {{"a.bin", std::nullopt}}));
    WriteFile(Secret("res.4/a.bin"), "a secret from the disk");
  }

  testing_support::TempFolder secret;
};

enum class End { RunsTheGame, WaitsOnThePanel };

struct HostileCase {
  std::string name;
  std::function<void(HostileServerTest&)> behave;
  End end;
  LauncherState panelState = LauncherState::UpdatingResources;
  std::string logged{};  // an error line that names the cause
  std::function<void(HostileServerTest&)> check{};
};

void PrintTo(const HostileCase& c, std::ostream* out) {
  *out << c.name;
}

class HostileServerTableTest : public HostileServerTest,
                               public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileServerTableTest, EndsWellOrWaitsOnThePanelWithTheFolderUntouched) {
  const HostileCase& c = GetParam();
  std::string local_manifest = StoredManifest();
  c.behave(*this);
  StartLauncher();
  ASSERT_TRUE(RunUntil([&] {
    return launcher().state() == LauncherState::Running || NetworkErrorShown();
  })) << "state "
      << LauncherStateName(launcher().state());

  if (c.end == End::RunsTheGame) {
    EXPECT_EQ(launcher().state(), LauncherState::Running);
    EXPECT_FALSE(NetworkErrorShown());
  } else {
    EXPECT_TRUE(NetworkErrorShown());
    EXPECT_EQ(launcher().state(), c.panelState);
    EXPECT_EQ(StoredManifest(), local_manifest);
    EXPECT_FALSE(failures.empty()) << "no cause reported";
  }
  EXPECT_EQ(std::count(states.begin(), states.end(), LauncherState::ForceUpdate), 0);
  if (!c.logged.empty()) {
    EXPECT_TRUE(LoggedError(c.logged)) << c.logged;
  }
  EXPECT_TRUE(TemporaryFiles().empty());
  if (c.check) c.check(*this);
}

// Bytes of `path` that the server sends slowly: `chunks` pieces `gap` seconds apart.
void Trickle(HostileServerTest& test, const std::string& body, int chunks, double gap) {
  test.server.ServeWith(
      kFilePath, [body, chunks, gap](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(
            body.size(), "application/octet-stream",
            [body, chunks, gap](size_t offset, size_t, httplib::DataSink& sink) {
              size_t piece = (body.size() + chunks - 1) / chunks;
              std::this_thread::sleep_for(std::chrono::duration<double>(gap));
              sink.write(body.data() + offset, std::min(piece, body.size() - offset));
              return true;
            });
      });
}

void ServeName(HostileServerTest& test, const std::string& name) {
  test.ServeRemote(kRemote, {{"a.bin", std::nullopt}, {name, std::nullopt}});
}

const HostileCase kCases[] = {
    // Mended.
    {"ContentServerIsAFileUrl",
     [](HostileServerTest& t) {
       t.WriteSecretContentFolder();
       t.ReplyWith(
           [&](nlohmann::json& data) { data["resourceCdnUrl"] = "file://" + t.Secret("res.4"); });
     },
     End::RunsTheGame,
     {},
     "is not an http(s) URL",
     [](HostileServerTest& t) {
       EXPECT_EQ(ReadFile(t.ResourceFile("a.bin")), LocalContents("a.bin"));
     }},
    {"ContentServerIsAPath",
     [](HostileServerTest& t) {
       t.WriteSecretContentFolder();
       t.ReplyWith([&](nlohmann::json& data) { data["resourceCdnUrl"] = t.Secret("res.4"); });
     },
     End::RunsTheGame,
     {},
     "is not an http(s) URL",
     [](HostileServerTest& t) {
       EXPECT_EQ(ReadFile(t.ResourceFile("a.bin")), LocalContents("a.bin"));
     }},
    {"PercentEscapesInAName",
     [](HostileServerTest& t) { ServeName(t, "%2e%2e%2fsecret"); },
     End::RunsTheGame,
     {},
     {},
     [](HostileServerTest& t) {
       EXPECT_EQ(ReadFile(t.ResourceFile("%2e%2e%2fsecret")),
                 RemoteContents("%2e%2e%2fsecret", kRemote));
       EXPECT_FALSE(fs::exists(t.data.File("secret")));
     }},
    {"VersionServiceNeverAnswers", [](HostileServerTest& t) { t.server.HoldVersionReplies(); },
     End::WaitsOnThePanel, LauncherState::CheckingVersion, "nothing received for 1 s"},
    {"ContentServerNeverAnswers", [](HostileServerTest& t) { t.server.Hold(kFilePath); },
     End::WaitsOnThePanel, LauncherState::UpdatingResources, "nothing received for 1 s"},
    {"SlowButMovingBody",
     [](HostileServerTest& t) { Trickle(t, RemoteContents("a.bin", kRemote), 12, 0.2); },
     End::RunsTheGame,
     {},
     {},
     [](HostileServerTest& t) {
       EXPECT_EQ(ReadFile(t.ResourceFile("a.bin")), RemoteContents("a.bin", kRemote));
     }},
    {"BodyLongerThanItsEntry",
     [](HostileServerTest& t) {
       t.server.ServeGet(kFilePath, {200, std::string(8 << 20, 'x')});
     },
     End::WaitsOnThePanel, LauncherState::UpdatingResources, "body longer than"},
    {"ReplyIsAPage", [](HostileServerTest& t) { t.ReplyText("<html><body>502</body></html>"); },
     End::WaitsOnThePanel, LauncherState::CheckingVersion, "version reply is not JSON"},
    {"ReplyIsDeeplyNested",
     [](HostileServerTest& t) { t.ReplyText(std::string(100000, '[') + std::string(100000, ']')); },
     End::WaitsOnThePanel, LauncherState::CheckingVersion, "version reply is not a JSON object"},
    {"ReplyVersionIsANumber",
     [](HostileServerTest& t) { t.ReplyWith([](nlohmann::json& data) { data["version"] = 140; }); },
     End::WaitsOnThePanel, LauncherState::CheckingVersion, R"("version" is not a string)"},
    {"NameWithALineFeed", [](HostileServerTest& t) { ServeName(t, "line\nfeed"); },
     End::WaitsOnThePanel, LauncherState::UpdatingResources, "is not a plain file name"},
    {"NameWithACarriageReturn", [](HostileServerTest& t) { ServeName(t, "carriage\rreturn"); },
     End::WaitsOnThePanel, LauncherState::UpdatingResources, "is not a plain file name"},
    // Held before, kept.
    {"NameWithASeparator", [](HostileServerTest& t) { ServeName(t, "sub/evil"); },
     End::WaitsOnThePanel, LauncherState::UpdatingResources, "is not a plain file name"},
    {"NameThatClimbs", [](HostileServerTest& t) { ServeName(t, ".."); }, End::WaitsOnThePanel,
     LauncherState::UpdatingResources, "is not a plain file name"},
    {"AbsoluteName", [](HostileServerTest& t) { ServeName(t, "/tmp/gameshell-hostile"); },
     End::WaitsOnThePanel, LauncherState::UpdatingResources, "is not a plain file name"},
    {"WrongSha256",
     [](HostileServerTest& t) {
       t.server.ServeGet(kFilePath,
                         {200, std::string(RemoteContents("a.bin", kRemote).size(), 'x')});
     },
     End::WaitsOnThePanel, LauncherState::UpdatingResources,
     "does not match its manifest's SHA-256"},
    {"TruncatedBody",
     [](HostileServerTest& t) {
       t.server.ServeWith(kFilePath, [](const httplib::Request&, httplib::Response& response) {
         response.set_content_provider(1000, "application/octet-stream",
                                       [](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset > 0)
                                           return false;  // the connection drops halfway
                                         sink.write(std::string(500, 'x').data(), 500);
                                         return true;
                                       });
       });
     },
     End::WaitsOnThePanel, LauncherState::UpdatingResources, "download failed"},
    {"RedirectToALocalFile",
     [](HostileServerTest& t) {
       t.server.ServeWith(kFilePath, [](const httplib::Request&, httplib::Response& response) {
         response.set_redirect("file:///etc/passwd");
       });
     },
     End::WaitsOnThePanel, LauncherState::UpdatingResources, "download failed"},
    {"FileNotFound", [](HostileServerTest& t) { t.ServeRemoteFile(kRemote, "a.bin", 404); },
     End::WaitsOnThePanel, LauncherState::UpdatingResources, "HTTP status 404"},
    {"ServerError", [](HostileServerTest& t) { t.ServeRemoteFile(kRemote, "a.bin", 500); },
     End::WaitsOnThePanel, LauncherState::UpdatingResources, "HTTP status 500"},
    {"ManifestNotFound",
     [](HostileServerTest& t) {
       t.server.ServeGet("/cdn/res.4/version.txt", {404, "gone"});
     },
     End::WaitsOnThePanel, LauncherState::UpdatingResources, "HTTP status 404"},
};

INSTANTIATE_TEST_SUITE_P(Behaviours, HostileServerTableTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// The stored manifest names the script bundle by its SHA-256 and size, as an update leaves it.
class DamagedFolderTest : public UpdateFixture {
 protected:
  DamagedFolderTest() {
    bundle = ReadFile(ResourceFile(ILManager::kBundleName));
    nlohmann::ordered_json manifest = nlohmann::ordered_json::parse(
        ManifestText(kLocalResVersion, {{"a.bin", Sha256Of(LocalContents("a.bin"))}}, true));
    manifest["abList"][ILManager::kBundleName] = {{"url", ""},
                                                  {"name", ILManager::kBundleName},
                                                  {"size", bundle.size()},
                                                  {"hashCode", Sha256Of(bundle)}};
    WriteFile(ResourceFile("version.txt"), manifest.dump());
    WriteFile(ResourceFile("a.bin"), LocalContents("a.bin"));
    // The content server holds the same version.
    server.ServeGet("/cdn/res.3/version.txt", {200, manifest.dump()});
    server.ServeGet("/cdn/res.3/a.bin", {200, LocalContents("a.bin")});
    server.ServeGet("/cdn/res.3/" + std::string(ILManager::kBundleName), {200, bundle});
    nlohmann::json reply = launchertest::GoodReplyData(server.base());
    server.SetVersionReplies({{200, launchertest::ReplyText(reply)}});
  }

  std::string bundle;
};

TEST_F(DamagedFolderTest, AnIntactFolderIsNotFetchedAgain) {
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::Running));
  EXPECT_EQ(server.Count("GET", "/cdn/res.3/version.txt"), 0);
  EXPECT_EQ(ScriptRuns(), 1);
}

TEST_F(DamagedFolderTest, ADeletedFileIsFetchedAgainAtTheNextStart) {
  fs::remove(ResourceFile("a.bin"));
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::Running));
  EXPECT_TRUE(LoggedError("a.bin is missing; it is fetched again"));
  EXPECT_EQ(ReadFile(ResourceFile("a.bin")), LocalContents("a.bin"));
  EXPECT_EQ(server.Count("GET", "/cdn/res.3/a.bin"), 1);
  EXPECT_EQ(ScriptRuns(), 1);
}

TEST_F(DamagedFolderTest, ATruncatedScriptBundleIsFetchedAgainBeforeItIsLoaded) {
  WriteFile(ResourceFile(ILManager::kBundleName), bundle.substr(0, bundle.size() / 2));
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::Running));
  EXPECT_EQ(ReadFile(ResourceFile(ILManager::kBundleName)), bundle);
  EXPECT_EQ(ScriptRuns(), 1);
}

TEST_F(DamagedFolderTest, AScriptBundleOfOtherBytesIsNeverLoaded) {
  std::string other = bundle;
  other[other.size() / 2] ^= 0x5a;  // same size, other bytes
  WriteFile(ResourceFile(ILManager::kBundleName), other);
  nlohmann::json reply = launchertest::GoodReplyData(server.base());
  reply["resourceCdnUrl"] = "";  // no content server to repair it from
  server.SetVersionReplies({{200, launchertest::ReplyText(reply)}});
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::LoadingScripts));
  RunFor(2);
  EXPECT_EQ(launcher().state(), LauncherState::LoadingScripts);
  EXPECT_TRUE(LoggedError("bytes other than its SHA-256 tag says"));
  ASSERT_FALSE(failures.empty());
  EXPECT_EQ(failures.back().file, ResourceFile(ILManager::kBundleName));
  EXPECT_FALSE(ILManager::Instance()->inited);
}

}  // namespace
}  // namespace updatetest
