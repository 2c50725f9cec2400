#include "platform/net/WebRequest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/net/LoopbackServer.h"
#include "tests/net/SelfSignedCertificate.h"
#include "tests/storage/TempFolder.h"

namespace {

using net::Result;
using net::WebRequest;
using testing_support::Gate;
using testing_support::LoopbackServer;
using testing_support::TempFolder;

// Polls the way the frame loop does, once per "frame", until the request is done.
void WaitUntilDone(const WebRequest& request) {
  // The limit turns a hang into a failure. ASSERT_TRUE leaves only this helper, so the calling
  // test still runs on after it fails.
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!request.IsDone() && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(request.IsDone()) << "request never finished: " << request.url();
}

// Hands back the finished request itself, since its text, bytes and error are read from it.
std::unique_ptr<WebRequest> Fetch(const std::string& url) {
  auto request = WebRequest::Get(url);
  request->Send();
  WaitUntilDone(*request);
  return request;
}

// What a handler saw of its request, handed to the test's thread under a lock: the answer that
// travels back over the socket orders nothing for the memory model.
class SeenRequest {
 public:
  struct Fields {
    std::string method, body, type;
  };
  void Record(const httplib::Request& request) {
    std::lock_guard lock(mutex_);
    fields_ = {request.method, request.body, request.get_header_value("Content-Type")};
  }
  Fields Get() const {
    std::lock_guard lock(mutex_);
    return fields_;
  }

 private:
  mutable std::mutex mutex_;
  Fields fields_;
};

// Copies by range, so zero bytes and invalid UTF-8 come through unchanged.
std::string BytesAsText(const std::vector<uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

// Each test starts server_ itself once its routes are in place. A test that never does so is fine
// too, because Stop() returns at once when there is no thread.
class WebRequestTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The order matters: a handler still waiting on the gate would keep the server from finishing
    // its stop.
    gate_->Open();
    server_.Stop();
  }

  void Serve(const std::string& path, int status, const std::string& body) {
    // Captures by value, because the handler runs after this call has returned and the arguments
    // may be gone.
    server_.routes().Get(path, [=](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.set_content(body, "text/plain");
    });
  }

  // A route that answers only once the gate opens.
  void ServeAfterGate(const std::string& path) {
    server_.routes().Get(path,
                         [gate = gate_](const httplib::Request&, httplib::Response& response) {
                           gate->Wait();
                           response.set_content("late", "text/plain");
                         });
  }

  LoopbackServer server_;
  std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
};

struct GetCase {
  std::string path;
  Result result;
  long code;
  std::string body;
};

TEST_F(WebRequestTest, GetReportsOutcomeCodeAndBody) {
  Serve("/text", 200, "hello");
  Serve("/empty", 200, "");
  Serve("/missing", 404, "not here");
  Serve("/broken", 500, "server failed");
  Serve("/two words.bin", 200, "spaced");
  server_.routes().Get("/moved", [](const httplib::Request&, httplib::Response& response) {
    response.set_redirect("/text");
  });
  server_.Start();

  // The redirect must be followed, so /moved ends with code 200 and the body of /text. A 404 or
  // 500 counts as a ProtocolError but still delivers its code and body.
  const GetCase cases[] = {
      {"/text", Result::Success, 200, "hello"},
      {"/empty", Result::Success, 200, ""},
      {"/moved", Result::Success, 200, "hello"},
      {"/two words.bin", Result::Success, 200, "spaced"},  // sent as %20, as the engine does
      {"/missing", Result::ProtocolError, 404, "not here"},
      {"/broken", Result::ProtocolError, 500, "server failed"},
  };
  for (const GetCase& c : cases) {
    SCOPED_TRACE(c.path);
    auto request = Fetch(server_.Url(c.path));
    EXPECT_EQ(request->result(), c.result);
    EXPECT_EQ(request->ResponseCode(), c.code);
    EXPECT_EQ(request->Text(), c.body);
    EXPECT_EQ(BytesAsText(request->Data()), c.body);
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
    if (c.result == Result::Success) {
      EXPECT_EQ(request->Error(), "");
    } else {
      // The wording of the error is left free; it only has to contain the status number, such as
      // 404.
      EXPECT_NE(request->Error().find(std::to_string(c.code)), std::string::npos)
          << request->Error();
    }
  }
}

TEST_F(WebRequestTest, UnreachableOrUnsupportedTargetsAreConnectionErrors) {
  testing_support::RefusingPort refusing;
  const std::string targets[] = {
      refusing.base() + "/version.txt",
      "ftp://127.0.0.1/version.txt",
      "gopher://127.0.0.1/",
  };
  for (const std::string& url : targets) {
    SCOPED_TRACE(url);
    auto request = Fetch(url);
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_NE(request->Error().find(url), std::string::npos) << request->Error();
  }
}

TEST_F(WebRequestTest, TlsCertificatesAreVerified) {
  TempFolder folder;
  ASSERT_TRUE(
      testing_support::WriteSelfSignedCertificate(folder.File("cert.pem"), folder.File("key.pem")));
  // A second server is needed because this one speaks TLS. It is declared after folder, so it is
  // stopped and destroyed first, while the certificate files still exist.
  LoopbackServer tls_server(std::make_unique<httplib::SSLServer>(folder.File("cert.pem").c_str(),
                                                                 folder.File("key.pem").c_str()));
  tls_server.routes().Get("/", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("secret", "text/plain");
  });
  tls_server.Start();

  // The certificate names this host and is in date, but no trusted authority signed it. The
  // request must fail before any HTTP exchange, so the body never reaches Text().
  auto request = Fetch("https://127.0.0.1:" + std::to_string(tls_server.port()) + "/");
  EXPECT_EQ(request->result(), Result::ConnectionError);
  EXPECT_EQ(request->Text(), "");
}

TEST_F(WebRequestTest, PostSendsBodyHeaderAndAcceptsLongTimeOut) {
  SeenRequest seen;
  server_.routes().Post("/player/account/checkVersion",
                        [&](const httplib::Request& request, httplib::Response& response) {
                          seen.Record(request);
                          response.set_content(R"({"data":null})", "application/json");
                        });
  server_.Start();

  const std::string body =
      R"({"packageId":"kovintrelGoogle","version":"1.4.0","deviceId":"é\u0000"})";
  auto request = WebRequest::Post(server_.Url("/player/account/checkVersion"), body);
  ASSERT_TRUE(request->SetRequestHeader("Content-Type", "application/json"));
  request->SetTimeout(8000);
  request->Send();
  WaitUntilDone(*request);

  EXPECT_EQ(request->result(), Result::Success) << request->Error();
  EXPECT_EQ(request->Text(), R"({"data":null})");
  EXPECT_EQ(seen.Get().method, "POST");
  EXPECT_EQ(seen.Get().body, body);
  EXPECT_EQ(seen.Get().type, "application/json");
}

TEST_F(WebRequestTest, LaterHeaderOfTheSameNameReplacesTheEarlierOne) {
  SeenRequest seen;
  server_.routes().Post(
      "/echo", [&](const httplib::Request& request, httplib::Response&) { seen.Record(request); });
  server_.Start();

  auto request = WebRequest::Post(server_.Url("/echo"), "{}");
  ASSERT_TRUE(request->SetRequestHeader("Content-Type", "text/plain"));
  ASSERT_TRUE(request->SetRequestHeader("content-type", "application/json"));
  request->Send();
  WaitUntilDone(*request);
  EXPECT_EQ(seen.Get().type, "application/json");
}

TEST(WebRequestHeaders, UnsafeHeadersAreRefused) {
  // Covers an empty name, a line break in a value or a name, a colon in a name and a zero byte.
  // The CR LF would end its header line and start a new one, "Injected: 1". The explicit length 3
  // keeps the zero byte, where the literal alone would give just "a".
  const std::pair<std::string, std::string> refused[] = {
      {"", "x"},      {"Content-Type", "a\r\nInjected: 1"}, {"Bad\nName", "x"},
      {"Name:", "x"}, {"Name", std::string("a\0b", 3)},
  };
  auto request = WebRequest::Get("http://127.0.0.1:1/");
  for (const auto& [name, value] : refused) {
    EXPECT_FALSE(request->SetRequestHeader(name, value)) << name;
  }
  // Sending closes the set of headers: even the well-formed one below is refused. How this request
  // ends does not matter here.
  request->Send();
  EXPECT_FALSE(request->SetRequestHeader("Late", "x"));
}

TEST_F(WebRequestTest, TimeOutEndsAStalledRequest) {
  // The gate stays shut until TearDown(), so only the request's own limit can end it.
  ServeAfterGate("/stalled");
  server_.Start();

  auto request = WebRequest::Get(server_.Url("/stalled"));
  request->SetTimeout(1);
  request->Send();
  WaitUntilDone(*request);
  EXPECT_EQ(request->result(), Result::ConnectionError);
  // Leaves out the first letter, so that "Timed out" and "timed out" both match.
  EXPECT_NE(request->Error().find("imed out"), std::string::npos) << request->Error();
}

TEST_F(WebRequestTest, ProgressRisesWithKnownSizeAndEndsAtOne) {
  const std::string body(256 * 1024, 'x');
  auto half_sent = std::make_shared<std::atomic<bool>>(false);
  server_.routes().Get(
      "/big", [=, gate = gate_](const httplib::Request&, httplib::Response& response) {
        // Giving the size up front lets the client work out a fraction. The provider is called
        // again with the next offset until all is sent: the first call writes 131072 of the 262144
        // bytes, the second waits at the gate and writes the rest from offset 131072.
        response.set_content_provider(body.size(), "application/octet-stream",
                                      [=](size_t offset, size_t, httplib::DataSink& sink) {
                                        if (offset == 0) {
                                          sink.write(body.data(), body.size() / 2);
                                          half_sent->store(true);
                                          return true;
                                        }
                                        gate->Wait();
                                        sink.write(body.data() + offset, body.size() - offset);
                                        return true;
                                      });
      });
  server_.Start();

  auto request = WebRequest::Get(server_.Url("/big"));
  EXPECT_EQ(request->DownloadProgress(), 0.0f);
  request->Send();
  // Leaves the loop as soon as some of the body has arrived.
  while (request->DownloadProgress() == 0.0f)
    std::this_thread::yield();
  // With the gate shut at most half the body can have come in, so the request cannot be done,
  // however slowly this thread runs.
  float partway = request->DownloadProgress();
  EXPECT_GT(partway, 0.0f);
  EXPECT_LT(partway, 1.0f);
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(request->Data().size(), 0u) << "no bytes are visible before the request is done";

  gate_->Open();
  WaitUntilDone(*request);
  EXPECT_EQ(request->result(), Result::Success) << request->Error();
  EXPECT_EQ(request->DownloadProgress(), 1.0f);
  EXPECT_EQ(request->Data().size(), body.size());
}

TEST_F(WebRequestTest, DestroyingOrAbortingARunningRequestCancelsIt) {
  ServeAfterGate("/stalled");
  Serve("/text", 200, "hello");
  server_.Start();

  {
    auto destroyed = WebRequest::Get(server_.Url("/stalled"));
    // The block ends with the answer still held back, so the request is destroyed while it runs.
    destroyed->Send();
  }
  auto aborted = WebRequest::Get(server_.Url("/stalled"));
  aborted->Send();
  aborted->Abort();
  // There is no wait before this check: Abort() must settle the outcome before it returns.
  EXPECT_TRUE(aborted->IsDone());
  EXPECT_EQ(aborted->result(), Result::ConnectionError);
  EXPECT_NE(aborted->Error().find("aborted"), std::string::npos);

  // The I/O thread goes on serving other requests while the cancelled ones are dropped.
  auto next = Fetch(server_.Url("/text"));
  EXPECT_EQ(next->result(), Result::Success);
  // Lets the held answers go out. One that arrives late must not turn the aborted request into a
  // success.
  gate_->Open();
  EXPECT_EQ(aborted->result(), Result::ConnectionError) << "an aborted outcome never changes";
}

TEST_F(WebRequestTest, ManyRequestsRunAtOnce) {
  // The number in the path comes back in the body, so an answer handed to the wrong request would
  // show.
  server_.routes().Get(R"(/item/(\d+))",
                       [](const httplib::Request& request, httplib::Response& response) {
                         response.set_content("item " + request.matches[1].str(), "text/plain");
                       });
  server_.Start();

  constexpr int kRequests = 12;
  std::vector<std::unique_ptr<WebRequest>> requests;
  // All are sent before the first is waited for, so that they can overlap.
  for (int i = 0; i < kRequests; ++i) {
    requests.push_back(WebRequest::Get(server_.Url("/item/" + std::to_string(i))));
    requests.back()->Send();
  }
  for (int i = 0; i < kRequests; ++i) {
    WaitUntilDone(*requests[i]);
    EXPECT_EQ(requests[i]->Text(), "item " + std::to_string(i));
  }
}

TEST(WebRequestLocalFile, PathsAndFileUrlsReadTheSameWay) {
  TempFolder folder;
  testing_support::WriteFile(folder.File("version.txt"), "{\"resVersion\":3}");
  testing_support::WriteFile(folder.File("with space.txt"), "spaced");
  testing_support::WriteFile(folder.File("empty.txt"), "");

  // The scheme is matched without regard to case, and the host localhost means the same as no
  // host. A %20 in a file URL is decoded, while a plain path may hold the space itself. An empty
  // file is still a success, with progress 1.
  const std::pair<std::string, std::string> cases[] = {
      {folder.File("version.txt"), "{\"resVersion\":3}"},
      {"file://" + folder.File("version.txt"), "{\"resVersion\":3}"},
      {"FILE://localhost" + folder.File("version.txt"), "{\"resVersion\":3}"},
      {"file://" + folder.File("with%20space.txt"), "spaced"},
      {folder.File("with space.txt"), "spaced"},
      {folder.File("empty.txt"), ""},
  };
  for (const auto& [url, content] : cases) {
    SCOPED_TRACE(url);
    auto request = Fetch(url);
    EXPECT_EQ(request->result(), Result::Success) << request->Error();
    EXPECT_EQ(request->Text(), content);
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
  }
}

TEST(WebRequestLocalFile, UnreadableFilesAreConnectionErrors) {
  TempFolder folder;
  // A failed local read is reported like an unreachable server, with an error text and no bytes,
  // so callers need no separate check for files.
  const std::string cases[] = {
      folder.File("absent.txt"), "file://" + folder.File("absent.txt"),
      folder.path(),                          // a folder, not a file
      "file://otherhost" + folder.File("x"),  // only local files
  };
  for (const std::string& url : cases) {
    SCOPED_TRACE(url);
    auto request = Fetch(url);
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_FALSE(request->Error().empty());
    EXPECT_TRUE(request->Data().empty());
  }
}

TEST(WebRequestText, BodyIsDecodedAsUtf8WithReplacement) {
  // The UTF-8 bytes of U+FFFD. Each byte that cannot be decoded gives one of them: the cut
  // sequence of two bytes gives two, the surrogate of three bytes gives three.
  const std::string kReplacement = "\xEF\xBF\xBD";
  // The literal is split after \xFF because the b would otherwise be read as another hex digit.
  const std::pair<std::string, std::string> cases[] = {
      {"جار تحميل اللعبة", "جار تحميل اللعبة"},
      {"a\xFF"
       "b",
       "a" + kReplacement + "b"},
      {"cut \xE2\x82", "cut " + kReplacement + kReplacement},
      {"\xC0\xAF", kReplacement + kReplacement},                     // overlong '/'
      {"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},  // surrogate
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},                      // outside the BMP
  };
  TempFolder folder;
  for (const auto& [bytes, text] : cases) {
    // One file serves all cases; Fetch() waits for the read to end before the next case overwrites
    // it.
    testing_support::WriteFile(folder.File("body"), bytes);
    auto request = Fetch(folder.File("body"));
    EXPECT_EQ(request->Text(), text);
    EXPECT_EQ(BytesAsText(request->Data()), bytes) << "bytes stay as received";
  }
}

TEST(WebRequestState, NothingIsReportedBeforeSend) {
  // Nothing is sent, so no server is needed. InProgress therefore also stands for a request that
  // has not started, and callers cannot tell the two apart by result() alone.
  auto request = WebRequest::Get("http://127.0.0.1:1/");
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(request->result(), Result::InProgress);
  EXPECT_EQ(request->DownloadProgress(), 0.0f);
  EXPECT_EQ(request->method(), "GET");
}

}  // namespace
