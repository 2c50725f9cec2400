// gameshell run against tools/devserver the way a developer runs them: the server in one of its
// modes on a free port, resources packed by packres, the shell with a fresh data folder. Each way
// the road stops ends the run with its exit status and names its cause in the report, whatever
// the game's log switch says (it stays off unless the server turns it on).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/net/LoopbackServer.h"
#include "tests/storage/TempFolder.h"
#include "tests/tools/ChildProcess.h"
#include "tests/tools/DevserverProcess.h"
#include "tests/tools/GameshellCommand.h"

namespace {

using testing_support::DevserverProcess;
using testing_support::GameshellCommand;
using testing_support::ProgramRun;
using testing_support::RunProgram;
using testing_support::TempFolder;
using testing_support::WriteFile;

constexpr const char* kDeviceId = "E2E-DEVICE";
// A run that outlives its time limit by this much is killed (and fails).
constexpr int kGraceSeconds = 15;

// The script bundle of a packed folder.
enum class Scripts { SampleGame, None, NotAnAssembly, Hanging, Purchasing };

// Packed resource folders built by packres (resource version 3), one per kind of script bundle.
class Resources {
 public:
  Resources() {
    for (Scripts scripts : {Scripts::SampleGame, Scripts::None, Scripts::NotAnAssembly,
                            Scripts::Hanging, Scripts::Purchasing}) {
      Pack(Name(scripts), scripts);
    }
  }
  std::string packed(Scripts scripts) const { return folder_.File(Name(scripts)); }

 private:
  static std::string Name(Scripts scripts) {
    return "packed-" + std::to_string(static_cast<int>(scripts));
  }

  void Pack(const std::string& name, Scripts scripts) {
    std::string source = folder_.File(name + "-source");
    WriteFile(source + "/mainbundle/main.txt", "packed text");
    WriteFile(source + "/relation.txt", "mainbundle:\n");
    std::string assembly = source + "/hotscriptdll/HotScript.dll.bytes";
    if (scripts == Scripts::SampleGame)
      WriteFile(assembly, testing_support::ReadFile(SAMPLE_GAME_DLL));
    if (scripts == Scripts::Hanging)
      WriteFile(assembly, testing_support::ReadFile(HANGING_GAME_DLL));
    if (scripts == Scripts::Purchasing)
      WriteFile(assembly, testing_support::ReadFile(PURCHASING_GAME_DLL));
    if (scripts == Scripts::NotAnAssembly) WriteFile(assembly, "MZ but no assembly");
    std::vector<std::string> command = {PACKRES_PROGRAM,    "--source",      source, "--output",
                                        folder_.File(name), "--res-version", "3"};
    if (scripts == Scripts::None) command.push_back("--allow-no-scripts");
    ProgramRun run = RunProgram(command);
    EXPECT_EQ(run.exit_code, 0) << run.output;
  }

  TempFolder folder_;
};

// Where the version service is.
enum class Server {
  Devserver,  // tools/devserver in the case's mode
  Refused,    // the port refuses connections
  Silent,     // a socket takes the connection and never answers
  BadUrl,     // not a URL at all
};

enum class Data { Fresh, IsAFile };

struct RoadCase {
  std::string name;
  Server server;
  std::vector<std::string> mode;  // devserver options
  Scripts scripts;
  int status;
  std::vector<std::string> report;  // lines of the report, each found as the start of a line
  double time_limit = 20;
  std::vector<std::string> extra = {};  // further gameshell options
  Data data = Data::Fresh;
  bool packed_missing = false;
};

void PrintTo(const RoadCase& c, std::ostream* out) {
  *out << c.name;
}

bool HasLineStarting(const std::vector<std::string>& lines, const std::string& start) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.starts_with(start); });
}

// A loopback socket that accepts connections into its backlog and never answers.
class SilentServer {
 public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(fd_, 8);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { ::close(fd_); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

class GameshellRunTest : public ::testing::TestWithParam<RoadCase> {
 protected:
  static void SetUpTestSuite() { resources = new Resources(); }
  static void TearDownTestSuite() {
    delete resources;
    resources = nullptr;
  }

  // The version service's base URL for the case; empty when the devserver did not start.
  std::string StartServer(const RoadCase& c) {
    switch (c.server) {
      case Server::Devserver: {
        std::vector<std::string> arguments = {"--resources", resources->packed(c.scripts)};
        arguments.insert(arguments.end(), c.mode.begin(), c.mode.end());
        devserver = std::make_unique<DevserverProcess>(DEVSERVER_PROGRAM, arguments);
        return devserver->url();
      }
      case Server::Refused:
        refused = std::make_unique<testing_support::RefusingPort>();
        return refused->base();
      case Server::Silent:
        silent = std::make_unique<SilentServer>();
        return silent->url();
      case Server::BadUrl:
        return "http//no-scheme";
    }
    return {};
  }

  ProgramRun RunGameshell(const RoadCase& c, const std::string& base) {
    std::string data_folder = data.File("data");
    if (c.data == Data::IsAFile) WriteFile(data_folder, "a file, not a folder");
    std::vector<std::string> command = GameshellCommand(
        {.program = GAMESHELL_PROGRAM,
         .data = data_folder,
         .packed = c.packed_missing ? data.File("no-such-folder") : resources->packed(c.scripts),
         .server = base,
         .device_id = kDeviceId,
         .time_limit_seconds = c.time_limit,
         .kill_after_seconds = static_cast<int>(c.time_limit) + kGraceSeconds});
    command.insert(command.end(), c.extra.begin(), c.extra.end());
    return RunProgram(command);
  }

  static Resources* resources;
  TempFolder data;
  std::unique_ptr<DevserverProcess> devserver;
  std::unique_ptr<SilentServer> silent;
  std::unique_ptr<testing_support::RefusingPort> refused;
};

Resources* GameshellRunTest::resources = nullptr;

TEST_P(GameshellRunTest, EndsWithTheStatusAndCauseOfWhereTheRoadStops) {
  const RoadCase& c = GetParam();
  std::string base = StartServer(c);
  ASSERT_FALSE(base.empty()) << "devserver did not start";
  auto start = std::chrono::steady_clock::now();
  ProgramRun run = RunGameshell(c, base);
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.exit_code, c.status);
  EXPECT_LT(took.count(), c.time_limit + 3);
  std::vector<std::string> lines = testing_support::OutputLines(run.output);
  for (std::string line : c.report) {
    if (size_t at = line.find("$URL"); at != std::string::npos) line.replace(at, 4, base);
    if (size_t at = line.find("$DATA"); at != std::string::npos) line.replace(at, 5, data.path());
    EXPECT_TRUE(HasLineStarting(lines, line)) << "missing: " << line;
  }
}

const std::string kStore = "https://play.google.com/store/apps/details?id=com.zor.sa";
const std::string kVersionUrl = "$URL/player/account/checkVersion";

INSTANTIATE_TEST_SUITE_P(
    Roads, GameshellRunTest,
    ::testing::Values(
        RoadCase{"GameStarts",
                 Server::Devserver,
                 {},
                 Scripts::SampleGame,
                 0,
                 {"state: Running", "exit: 0 (the game started)"}},
        RoadCase{"Ban",
                 Server::Devserver,
                 {"--ban", "E2E-BANNED"},
                 Scripts::SampleGame,
                 3,
                 {"device id: DeviceID: E2E-BANNED", "exit: 3 (banned)",
                  "cause: the version service banned the device (banDeviceId E2E-BANNED)"}},
        RoadCase{"ForcedUpdate",
                 Server::Devserver,
                 {"--force-update", kStore},
                 Scripts::SampleGame,
                 4,
                 {"forced-update panel: shown", "exit: 4 (app update required)",
                  "cause: the version service names app version 1.4.0.1, this is 1.4.0; store "
                  "page \"" +
                      kStore + "\""}},
        // Not JSON: a reply that cannot be read is a failed request.
        RoadCase{"MalformedReply",
                 Server::Devserver,
                 {"--malformed"},
                 Scripts::SampleGame,
                 5,
                 {"network-error panel: shown", "exit: 5 (no network after the retries)",
                  "cause: unreadable version reply: url " + kVersionUrl}},
        RoadCase{"ConnectionRefused",
                 Server::Refused,
                 {},
                 Scripts::SampleGame,
                 5,
                 {"network-error panel: shown", "exit: 5 (no network after the retries)",
                  "cause: connection error: url " + kVersionUrl + ", error Failed to connect"}},
        RoadCase{"ErrorStatusWithTwoPresses",
                 Server::Devserver,
                 {"--error-status"},
                 Scripts::SampleGame,
                 5,
                 {"pressed: network-error panel's retry button (1 of 2)",
                  "pressed: network-error panel's retry button (2 of 2)",
                  "exit: 5 (no network after the retries)",
                  "cause: HTTP status: url " + kVersionUrl + ", HTTP status 500"},
                 20,
                 {"--press-retry", "2"}},
        RoadCase{"BadUrl",
                 Server::BadUrl,
                 {},
                 Scripts::SampleGame,
                 5,
                 {"exit: 5 (no network after the retries)",
                  "cause: connection error: url http//no-scheme/player/account/checkVersion"}},
        RoadCase{"PackedFolderMissing",
                 Server::Devserver,
                 {},
                 Scripts::SampleGame,
                 5,
                 {"exit: 5 (no network after the retries)", "cause: connection error: url ",
                  "state: ReadingManifest"},
                 20,
                 {},
                 Data::Fresh,
                 true},
        RoadCase{"DataFolderIsAFile",
                 Server::Devserver,
                 {},
                 Scripts::SampleGame,
                 5,
                 {"exit: 5 (no network after the retries)",
                  "cause: file not stored: file $DATA/data/1.4.0/", "network-error panel: shown"},
                 20,
                 {},
                 Data::IsAFile},
        RoadCase{
            "NoScriptBundle",
            Server::Devserver,
            {},
            Scripts::None,
            6,
            {"state: LoadingScripts", "exit: 6 (scripts not loadable)", "cause: script bundle "}},
        RoadCase{"ScriptsNotAnAssembly",
                 Server::Devserver,
                 {},
                 Scripts::NotAnAssembly,
                 6,
                 {"exit: 6 (scripts not loadable)",
                  "cause: the game cannot start: HotScript.Program.RunGame is not in the loaded "
                  "scripts"}},
        RoadCase{"TimeLimitBeforeTheGame",
                 Server::Silent,
                 {},
                 Scripts::SampleGame,
                 7,
                 {"exit: 7 (time limit before the game)",
                  "cause: the time limit of 2 s passed in state CheckingVersion"},
                 2},
        // The script never returns: only the watchdog can end the run.
        RoadCase{"WatchdogEndsAHungGame",
                 Server::Devserver,
                 {},
                 Scripts::Hanging,
                 0,
                 {"state: Running", "exit: 0 (the game started)"},
                 3},
        // The game buys a product; the command line scripts the store's answer.
        RoadCase{"PurchaseAsTheStoreAnswers",
                 Server::Devserver,
                 {"--enable-log"},
                 Scripts::Purchasing,
                 0,
                 {"[Log] HotScript: purchase 0 ", "exit: 0 (the game started)"}},
        RoadCase{"PurchaseCancelled",
                 Server::Devserver,
                 {"--enable-log"},
                 Scripts::Purchasing,
                 0,
                 {"[Log] HotScript: purchase -101 ==========IAP pay failed error = 用户取消交易"},
                 20,
                 {"--sdk-answer", "store.purchase=cancel"}},
        RoadCase{"PurchaseFailed",
                 Server::Devserver,
                 {"--enable-log"},
                 Scripts::Purchasing,
                 0,
                 {"[Log] HotScript: purchase -103 ==========IAP pay failed error = 拒绝付款"},
                 20,
                 {"--sdk-answer", "store.purchase=fail"}},
        RoadCase{"PurchaseAnsweredLate",
                 Server::Devserver,
                 {"--enable-log"},
                 Scripts::Purchasing,
                 0,
                 {"[Log] HotScript: purchase 0 "},
                 20,
                 {"--sdk-answer", "store.purchase=delay", "--sdk-delay", "0.5"}},
        RoadCase{"PurchaseBeforeTheStoreIsReady",
                 Server::Devserver,
                 {"--enable-log"},
                 Scripts::Purchasing,
                 0,
                 {"[Log] HotScript: purchase -1 ==========IAP pay failed error = not init"},
                 20,
                 {"--sdk-answer", "store.core=hold"}}),
    [](const ::testing::TestParamInfo<RoadCase>& info) { return info.param.name; });

}  // namespace
