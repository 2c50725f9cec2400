/*
 * Runs the real devserver as a child process and checks it from outside: its HTTP answers, its log
 * lines and its exit codes. The fixture writes two resource folders, and a test starts a Devserver
 * with the options under test and then talks to it through httplib, the launcher's own WebRequest
 * or a raw socket. Log lines are written after the answer is sent, so tests wait for them or stop
 * the server before reading its output.
 */
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/net/WebRequest.h"
#include "tests/storage/TempFolder.h"
#include "tests/tools/ChildProcess.h"
#include "tests/tools/DevserverProcess.h"

namespace {

using nlohmann::json;
using testing_support::RunProgram;
using testing_support::TempFolder;
using testing_support::WriteFile;

constexpr const char* kVersionPath = "/player/account/checkVersion";
const std::string kVersionRequest =
    R"({"packageId":"kovintrelGoogle","version":"1.4.0","deviceId":"device-1"})";

// Only the resource version differs between manifests; it is the number that the server puts into
// the resource URL, as in /cdn/res.3.
std::string Manifest(int res_version) {
  return json{{"packageName", "com.zor.sa"},
              {"packageId", "kovintrelGoogle"},
              {"appVersion", "1.4.0"},
              {"resVersion", res_version},
              {"abList", json::object()}}
      .dump();
}

// One devserver child process, with a client for it.
class Devserver : public testing_support::DevserverProcess {
 public:
  // The base class is constructed first, so the port is already known when the client is created.
  // It is 0 when the server did not start.
  explicit Devserver(std::vector<std::string> arguments)
      : DevserverProcess(DEVSERVER_PROGRAM, std::move(arguments)), client_("127.0.0.1", port()) {}

  httplib::Client& client() { return client_; }

  // A body that is not JSON gives a discarded value instead of an exception, and a missing reply
  // gives null.
  json CheckVersion() {
    auto reply = client_.Post(kVersionPath, kVersionRequest, "application/json");
    EXPECT_TRUE(reply && reply->status == 200);
    return reply ? json::parse(reply->body, nullptr, false) : json();
  }
  // Returns -1 when there was no HTTP answer at all, so a broken connection cannot be taken for a
  // status.
  int Status(const std::string& path) {
    auto reply = client_.Get(path.c_str());
    return reply ? reply->status : -1;
  }

 private:
  httplib::Client client_;
};

// The packed folder has version 3 and the newer one version 5. Their bundles differ in content and
// length, so a body shows which folder it came from.
class DevserverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(packed_.File("version.txt"), Manifest(3));
    WriteFile(packed_.File("mainbundle"), "packed main");
    WriteFile(newer_.File("version.txt"), Manifest(5));
    WriteFile(newer_.File("mainbundle"), std::string(200000, 'n'));
  }

  // Puts the packed folder in front of the options under test, since a start without --resources
  // is refused.
  std::vector<std::string> With(std::vector<std::string> mode) {
    mode.insert(mode.begin(), {"--resources", packed_.path()});
    return mode;
  }

  TempFolder packed_;
  TempFolder newer_;
};

// One start of the server and the reply expected from it. The json fields hold null where the mode
// gives no value.
struct ModeCase {
  std::string name;
  std::vector<std::string> arguments;
  std::string version;
  json app_update_url;
  int cdn_version;
  bool enable_log;
  bool is_ban;
  json ban_device_id;
};

TEST_F(DevserverTest, VersionReplyFollowsTheMode) {
  const std::string store = "https://play.google.com/store/apps/details?id=com.zor.sa";
  // A forced update without --store-version is answered with the version asked about plus ".1",
  // here 1.4.0.1. A given store version is passed on as it is, even the lower 1.3.
  const ModeCase cases[] = {
      {"up to date", {}, "1.4.0", nullptr, 3, false, false, nullptr},
      {"newer resources", {"--newer", newer_.path()}, "1.4.0", nullptr, 5, false, false, nullptr},
      {"ban", {"--ban", "DEV-42"}, "1.4.0", nullptr, 3, false, true, "DEV-42"},
      {"forced update", {"--force-update", store}, "1.4.0.1", store, 3, false, false, nullptr},
      {"forced update to a version",
       {"--force-update", store, "--store-version", "1.3"},
       "1.3",
       store,
       3,
       false,
       false,
       nullptr},
      {"enable log", {"--enable-log"}, "1.4.0", nullptr, 3, true, false, nullptr},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Devserver server(With(c.arguments));
    ASSERT_GT(server.port(), 0) << server.process().first_line();
    json data = server.CheckVersion()["data"];
    EXPECT_EQ(data["version"], c.version);
    // A null expectation matches an absent key too, because operator[] on a non-const json adds a
    // missing key as null.
    EXPECT_EQ(data["appUpdateUrl"], c.app_update_url);
    EXPECT_EQ(data["redirectUrl"], server.url());
    std::string cdn = data["resourceCdnUrl"];
    EXPECT_EQ(cdn, server.url() + "/cdn/res." + std::to_string(c.cdn_version));
    // The host has dots as well, so the number is taken after the last one: ".../cdn/res.5" gives
    // 5.
    EXPECT_EQ(std::stoi(cdn.substr(cdn.rfind('.') + 1)), c.cdn_version);
    EXPECT_EQ(data["enableCollectLog"], c.enable_log);
    EXPECT_EQ(data["extendedData"]["isBan"], c.is_ban);
    EXPECT_EQ(data["extendedData"]["banDeviceId"], c.ban_device_id);

    // The client wants a path, so the base URL is cut off the front. Following the URL from the
    // reply shows that it leads to a manifest with the version it names.
    auto manifest = server.client().Get((cdn + "/version.txt").substr(server.url().size()).c_str());
    ASSERT_TRUE(manifest);
    EXPECT_EQ(json::parse(manifest->body)["resVersion"], c.cdn_version);
  }
}

TEST_F(DevserverTest, ContentServerServesEachFolderUnderItsVersion) {
  Devserver server(With({"--newer", newer_.path()}));
  auto packed = server.client().Get("/cdn/res.3/mainbundle");
  auto newer = server.client().Get("/cdn/res.5/mainbundle");
  ASSERT_TRUE(packed && newer);
  EXPECT_EQ(packed->body, "packed main");
  EXPECT_EQ(newer->body, std::string(200000, 'n'));

  // In order: a version that neither folder has, a file that does not exist, an encoded slash that
  // decodes to a path leading out of the folder, a number too big for 32 bits, and a path outside
  // the content server.
  for (std::string path :
       {"/cdn/res.4/mainbundle", "/cdn/res.3/absent", "/cdn/res.3/..%2Fversion.txt",
        "/cdn/res.99999999999999/mainbundle", "/other"}) {
    EXPECT_EQ(server.Status(path), 404) << path;
  }
  // The server logs a request after its answer is sent: wait for the line.
  EXPECT_TRUE(server.process().WaitForOutput("GET /cdn/res.5/mainbundle -> 200"))
      << server.process().Output();
}

// Two different faults: an error status, and a status of 200 whose body is not JSON. A client that
// looks at the status alone would miss the second.
TEST_F(DevserverTest, VersionServiceFaults) {
  Devserver failing(With({"--error-status"}));
  auto error = failing.client().Post(kVersionPath, kVersionRequest, "application/json");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->status, 500);

  Devserver malformed(With({"--malformed"}));
  auto reply = malformed.client().Post(kVersionPath, kVersionRequest, "application/json");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_TRUE(json::parse(reply->body, nullptr, false).is_discarded());
}

// The count belongs to the named file. Fetching version.txt first neither fails nor uses up one of
// the two failures.
TEST_F(DevserverTest, NamedFileFailsTheGivenNumberOfTimes) {
  Devserver server(With({"--fail", "mainbundle", "--fail-times", "2"}));
  EXPECT_EQ(server.Status("/cdn/res.3/version.txt"), 200);
  EXPECT_EQ(server.Status("/cdn/res.3/mainbundle"), 500);
  EXPECT_EQ(server.Status("/cdn/res.3/mainbundle"), 500);
  EXPECT_EQ(server.Status("/cdn/res.3/mainbundle"), 200);
  EXPECT_EQ(server.Status("/cdn/res.3/mainbundle"), 200);
}

TEST_F(DevserverTest, DroppedConnectionIsAConnectionErrorForTheLauncher) {
  // Without --fail-times the file fails once, which is why the second fetch gets through.
  Devserver server(With({"--newer", newer_.path(), "--fail", "mainbundle", "--drop"}));
  auto fetch = [&] {
    auto request = net::WebRequest::Get(server.url() + "/cdn/res.5/mainbundle");
    request->Send();
    // The request runs in the background, so its result is read only after IsDone.
    while (!request->IsDone())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return request;
  };
  auto dropped = fetch();
  EXPECT_EQ(dropped->result(), net::Result::ConnectionError) << dropped->ResponseCode();
  auto retried = fetch();
  EXPECT_EQ(retried->result(), net::Result::Success) << retried->Error();
  EXPECT_EQ(retried->Data().size(), 200000u);
}

// A raw TCP client of the devserver: sends `bytes`, reads up to `read_limit` bytes of the answer,
// then closes the connection.
std::string Exchange(int port, const std::string& bytes, size_t read_limit) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  // MSG_NOSIGNAL turns a send on a closed connection into an error; a SIGPIPE would end the test
  // program.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size())) {
    char buffer[4096];
    ssize_t n;
    // The limit is checked between reads, so the answer can be up to 4095 bytes longer. With
    // SIZE_MAX the loop runs until the server closes the connection or a read fails.
    while (answer.size() < read_limit && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
      answer.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return answer;
}

TEST_F(DevserverTest, AnswersCutShortAndRequestsThatAreNotHttpAreLoggedAsSuch) {
  // 64 << 20 is 67108864 bytes, and the drop at half of it gives the 33554432 in the log line
  // below. The size also leaves the server with much still to send when a client goes away after
  // about 100000 bytes.
  WriteFile(newer_.File("mainbundle"), std::string(64 << 20, 'n'));
  Devserver server(With({"--newer", newer_.path(), "--fail", "mainbundle", "--drop"}));
  const std::string get = "GET /cdn/res.5/mainbundle HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  Exchange(server.port(), get, SIZE_MAX);  // the server drops it half-way
  // The request before used up the one failure, so this time it is the client that cuts the answer
  // short.
  Exchange(server.port(), get, 100000);    // the client goes away early
  EXPECT_NE(Exchange(server.port(), "NOT HTTP AT ALL\r\n\r\n", SIZE_MAX).find("400"),
            std::string::npos);
  ASSERT_TRUE(server.process().WaitForOutput("cannot be read as HTTP"));
  ASSERT_TRUE(server.process().WaitForOutput("the client closed the connection"));
  std::string log = server.process().Output();
  EXPECT_NE(log.find("GET /cdn/res.5/mainbundle -> cut short: connection dropped on purpose "
                     "after 33554432 of 67108864 bytes"),
            std::string::npos)
      << log;
  // How much was sent before the server noticed varies from run to run, so the byte count is left
  // out.
  EXPECT_NE(log.find("GET /cdn/res.5/mainbundle -> cut short: the client closed the "
                     "connection after "),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("devserver: a request that cannot be read as HTTP (it starts \"NOT\") -> 400"),
            std::string::npos)
      << log;
  // Neither of the two cut answers may be logged as a finished one.
  EXPECT_EQ(log.find("mainbundle -> 200\n"), std::string::npos) << log;
}

TEST_F(DevserverTest, StopsCleanlyOnSigtermAndSigint) {
  for (int signal_number : {SIGTERM, SIGINT}) {
    Devserver server(With({}));
    ASSERT_GT(server.port(), 0);
    server.CheckVersion();
    // A process killed by the signal itself would give -1, so 0 shows that the server handled it
    // and exited. Stop also joins the output reader, which makes the search below see the whole
    // log.
    EXPECT_EQ(server.process().Stop(signal_number), 0);
    EXPECT_NE(server.process().Output().find("POST /player/account/checkVersion -> 200"),
              std::string::npos);
  }
}

// Exit code 2 stands for a command line that cannot be understood, 1 for a valid one whose folder
// or port cannot be used.
TEST_F(DevserverTest, BadStartsAreRefused) {
  TempFolder no_manifest;
  // Has to live until the end of the loop: the last case needs its port to be taken.
  Devserver running(With({}));
  // 70000 is above the highest port, 65535. In the --ban case the next option must not be
  // swallowed as the device id. Giving the packed folder as the newer one compares version 3 with
  // 3, which is not newer.
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{}, 2},
      {{"--resources"}, 2},
      {With({"--port", "70000"}), 2},
      {With({"--fail-times", "many"}), 2},
      {With({"--bogus"}), 2},
      {With({"--ban", "--enable-log"}), 2},
      {{"--resources", no_manifest.path()}, 1},
      {With({"--newer", packed_.path()}), 1},  // not newer
      {With({"--port", std::to_string(running.port())}), 1},
  };
  for (const auto& [arguments, exit_code] : cases) {
    std::vector<std::string> command = arguments;
    command.insert(command.begin(), DEVSERVER_PROGRAM);
    // RunProgram returns when the child ends, so a start that is accepted by mistake hangs here
    // instead of failing a check.
    auto run = RunProgram(command);
    EXPECT_EQ(run.exit_code, exit_code) << run.output;
    EXPECT_NE(run.output.find("devserver: "), std::string::npos) << run.output;
  }
}

}  // namespace
