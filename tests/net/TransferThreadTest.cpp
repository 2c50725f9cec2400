// The I/O thread's libcurl, opened at run time: a library that cannot be opened is named in the
// outcome of every http(s) transfer, and local files are read all the same.
#include "platform/net/TransferThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/net/CurlLibrary.h"
#include "tests/storage/TempFolder.h"

namespace {

using net::CurlLibrary;
using net::Result;
using net::TransferState;
using testing_support::TempFolder;

constexpr const char* kMissingLibrary = "libcurl-absent.so.4";

void WaitUntilDone(const TransferState& state) {
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!state.IsDone() && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(state.IsDone()) << state.options().url;
}

TEST(CurlLibrary, OpensTheSystemLibraryAndNamesAMissingOne) {
  EXPECT_TRUE(CurlLibrary::Get().ok()) << CurlLibrary::Get().error();
  base::Outcome<net::CurlApi> missing = CurlLibrary::Open(kMissingLibrary);
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find(kMissingLibrary), std::string::npos) << missing.error();
}

TEST(TransferThreadWithoutCurl, HttpFailsNamingTheLibraryWhileLocalFilesAreRead) {
  TempFolder folder;
  testing_support::WriteFile(folder.File("version.txt"), "{\"resVersion\":3}");
  net::TransferThread thread([] { return CurlLibrary::Open(kMissingLibrary); });
  const std::string http_url = "http://127.0.0.1:1/version.txt";
  auto http =
      std::make_shared<TransferState>(net::RequestOptions{.method = "POST", .url = http_url});
  auto local = std::make_shared<TransferState>(
      net::RequestOptions{.method = "GET", .url = folder.File("version.txt")});
  thread.Start(http);
  thread.Start(local);
  WaitUntilDone(*http);
  WaitUntilDone(*local);

  EXPECT_EQ(http->response().result, Result::ConnectionError);
  EXPECT_NE(http->response().error.find(kMissingLibrary), std::string::npos)
      << http->response().error;
  EXPECT_NE(http->response().error.find(http_url), std::string::npos);
  EXPECT_EQ(local->response().result, Result::Success) << local->response().error;
  EXPECT_EQ(std::string(local->response().body.begin(), local->response().body.end()),
            "{\"resVersion\":3}");
}

}  // namespace
