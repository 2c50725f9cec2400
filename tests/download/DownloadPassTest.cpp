// Download passes against a loopback content server: progress display, completion, retry passes,
// the network-error panel, and many writes finishing at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/net/WebRequest.h"
#include "tests/download/DownloadFixture.h"
#include "tests/storage/TempFolder.h"

namespace downloadtest {
namespace {

using testing_support::ReadFile;

class DownloadPassTest : public DownloadFixture {
 protected:
  void SetUp() override { StartForPasses(); }

  void Download(std::vector<ABData> entries) {
    DownloadFixture::Download(std::move(entries), [this] { ++completions; });
  }

  // Must equal the launcher's log text to the character, the three spaces included, because some
  // tests look for it among whole messages.
  std::string CompleteLine(int n, int of) {
    return "completeCount = " + std::to_string(n) + "   downloadList.Count = " + std::to_string(of);
  }

  void ExpectStored(const std::vector<ABData>& entries) {
    for (const ABData& entry : entries)
      EXPECT_EQ(ReadFile(ResourceFile(entry.name)), Contents(entry.name, entry.size)) << entry.name;
  }

  int completions = 0;
};

// `stored` must stay below `entries`: the test reads entries[stored] as the one still held.
struct ProgressCase {
  int entries;
  int stored;       // entries stored before the next one is held
  int percent;      // what the status line shows then
  const char* aim;  // the logged fraction of the last stored entry
};

// GoogleTest finds this overload through the type's namespace and prints a failing case as "53 of
// 100 stored" instead of raw bytes.
void PrintTo(const ProgressCase& c, std::ostream* out) {
  *out << c.stored << " of " << c.entries << " stored";
}

class DownloadProgressTest : public DownloadPassTest,
                             public ::testing::WithParamInterface<ProgressCase> {};

// Entries are released one at a time, each after the previous one is stored, so the display is
// read while the next request waits.
TEST_P(DownloadProgressTest, ShowsTheRoundedDown32BitPercentageOfStoredEntries) {
  const ProgressCase& c = GetParam();
  std::vector<ABData> entries = ServedEntries(c.entries, 512);
  for (const ABData& entry : entries)
    server.Hold(Path(entry.name));
  Download(entries);

  for (int n = 1; n <= c.stored; ++n) {
    server.Release(Path(entries[n - 1].name));
    ASSERT_TRUE(AwaitLog(CompleteLine(n, c.entries)));
  }
  EXPECT_TRUE(AwaitLog(std::string("percent ") + c.aim));
  RunFor(0.6);  // the tweens of the last stored entry have ended
  EXPECT_EQ(StatusLine(), ProgressText(c.percent, 0, entries[c.stored].size));
  EXPECT_FLOAT_EQ(Bar(), static_cast<float>(c.stored) / static_cast<float>(c.entries));
  EXPECT_EQ(completions, 0);

  server.ReleaseAll();
  ASSERT_TRUE(AwaitLog("所有资源copy完成3"));
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(AwaitLog("percent 1"));
  ExpectStored(entries);
}

// The third case shows the 32-bit rounding: 53/100 as a float is about 0.52999997, so a hundred
// times that rounds down to 52, not 53, although the log prints 0.53. The others give 33.3 and
// 66.7, cut to 33 and 66.
INSTANTIATE_TEST_SUITE_P(Passes, DownloadProgressTest,
                         ::testing::Values(ProgressCase{3, 1, 33, "0.33333334"},
                                           ProgressCase{3, 2, 66, "0.6666667"},
                                           ProgressCase{100, 53, 52, "0.53"}));

TEST_F(DownloadPassTest, ThreeStoredEntriesEndWithTheCompletionLinesAndTheCallback) {
  std::vector<ABData> entries = ServedEntries(3, 2048);
  Download(entries);
  EXPECT_TRUE(view().mSlider->gameObject()->activeSelf());
  EXPECT_EQ(Bar(), 0);
  EXPECT_EQ(StatusLine(), ProgressText(0, 0, 0));

  ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
  std::vector<std::string> lines = log.Messages();
  auto at = [&](const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) - lines.begin();
  };
  EXPECT_LT(at("所有资源copy完成1"), at("所有资源copy完成2"));
  EXPECT_LT(at("所有资源copy完成2"), at("所有资源copy完成3"));
  EXPECT_LT(at("所有资源copy完成3"), static_cast<long>(lines.size()));
  EXPECT_LT(at(CompleteLine(3, 3)), at("所有资源copy完成1"));
  for (const ABData& entry : entries) {
    std::string url = BaseUrl() + "/" + entry.name;
    EXPECT_EQ(log.Count("ToDownloadAsset GET url = " + url), 1u);
  }
  EXPECT_EQ(log.Count("ToDownloadAsset maxFileSize= 2048"), 3u);
  EXPECT_EQ(log.Count("ToDownloadAsset  curFileSizeCallback is Null = False"), 3u);
  EXPECT_EQ(log.Count("ToDownloadAsset  complete is Null = False"), 3u);
  EXPECT_EQ(log.Count("重新下载失败的包"), 0u);
  ExpectStored(entries);

  RunFor(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(log.Count("所有资源copy完成1"), 1u);
}

TEST_F(DownloadPassTest, AFailedEntryIsFetchedAgainAloneInAFreshPassOneAndAHalfSecondsLater) {
  std::vector<ABData> entries = ServedEntries(5, 1024);
  server.Plan(Path("file3.bin"), {{503, "busy"}});
  Download(entries);

  ASSERT_TRUE(AwaitLog("所有资源copy完成1"));
  double ended = engine.time();
  EXPECT_EQ(log.Count("所有资源copy完成2"), 0u);
  EXPECT_EQ(completions, 0);
  ASSERT_TRUE(AwaitLog("重新下载失败的包"));
  EXPECT_GE(engine.time() - ended, 1.5 - 1e-6);
  EXPECT_LT(engine.time() - ended, 1.5 + 2.0 / 60);
  // The retry pass starts with a fresh display.
  EXPECT_EQ(Bar(), 0);
  EXPECT_EQ(StatusLine(), ProgressText(0, 0, 0));

  ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
  EXPECT_TRUE(log.Contains(CompleteLine(1, 1)));
  EXPECT_EQ(RequestsOf("file3.bin"), 2);
  for (const char* once : {"file1.bin", "file2.bin", "file4.bin", "file5.bin"})
    EXPECT_EQ(RequestsOf(once), 1) << once;
  ExpectStored(entries);
}

TEST_F(DownloadPassTest, AnEntryThatAlwaysFailsGetsFourPassesThenThePanelWhoseClickStartsAnew) {
  std::vector<ABData> entries = ServedEntries(2, 256);
  server.FailAlways(Path("file2.bin"));
  Download(entries);

  ASSERT_TRUE(RunUntil([&] { return NetworkErrorShown(); }));
  EXPECT_EQ(log.Count("所有资源copy完成1"), 4u);
  EXPECT_EQ(log.Count("重新下载失败的包"), 3u);
  EXPECT_EQ(RequestsOf("file2.bin"), 4);
  EXPECT_EQ(RequestsOf("file1.bin"), 1);
  RunFor(5);  // the panel waits
  EXPECT_EQ(log.Count("所有资源copy完成1"), 4u);

  ClickRetry();
  EXPECT_FALSE(NetworkErrorShown());
  EXPECT_EQ(Bar(), 0);
  EXPECT_EQ(StatusLine(), ProgressText(0, 0, 0));
  // Counting starts again at 0: four more passes before the panel is back.
  ASSERT_TRUE(RunUntil([&] { return NetworkErrorShown(); }));
  EXPECT_EQ(log.Count("所有资源copy完成1"), 8u);
  EXPECT_EQ(log.Count("重新下载失败的包"), 6u);
  EXPECT_EQ(RequestsOf("file2.bin"), 8);

  server.Heal(Path("file2.bin"));
  ClickRetry();
  ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
  EXPECT_EQ(log.Count("所有资源copy完成1"), 9u);
  EXPECT_FALSE(NetworkErrorShown());
  ExpectStored(entries);
}

TEST_F(DownloadPassTest, ManyWritesFinishingTogetherEndThePassExactlyOnce) {
  constexpr int kEntries = 200;
  std::vector<ABData> entries = ServedEntries(kEntries, 16 * 1024);
  Download(entries);

  ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
  // A write that finished before the last one may log after it.
  auto all_logged = [&] {
    for (int n = 1; n <= kEntries; ++n)
      if (!log.Contains(CompleteLine(n, kEntries))) return false;
    return true;
  };
  ASSERT_TRUE(RunUntil(all_logged));
  RunFor(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(log.Count("所有资源copy完成1"), 1u);
  for (int n = 1; n <= kEntries; ++n)
    EXPECT_EQ(log.Count(CompleteLine(n, kEntries)), 1u) << n;
  ExpectStored(entries);
}

TEST_F(DownloadPassTest, APassWithoutCallbackEndsAfterTheSecondCompletionLine) {
  std::vector<ABData> entries = ServedEntries(2, 128);
  DownloadFixture::Download(entries, nullptr);

  ASSERT_TRUE(AwaitLog("所有资源copy完成2"));
  RunFor(2);
  EXPECT_EQ(log.Count("所有资源copy完成1"), 1u);
  EXPECT_EQ(log.Count("所有资源copy完成3"), 0u);
  EXPECT_EQ(log.Count("重新下载失败的包"), 0u);
  ExpectStored(entries);
}

TEST_F(DownloadPassTest, AnEmptyListEndsAtOnce) {
  Download({});
  // With nothing to fetch, the call and one frame are enough to reach the callback, and the
  // display stays at zero.
  engine.RunFrame();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(log.Count("所有资源copy完成3"), 1u);
  EXPECT_EQ(StatusLine(), ProgressText(0, 0, 0));
}

TEST_F(DownloadPassTest, TheSingleFileFormHandsOverTheResponseOnlyWhenTheFileCame) {
  ABData file = Served("single.bin", 3000);
  server.Plan(Path("single.bin"), {{404, "gone"}});
  struct Outcome {
    bool done = false;
    std::string body;
  };
  for (bool expect_body : {false, true}) {
    Outcome outcome;
    launcher().StartRoutine(DownloadPass::ToDownloadAsset(
        file.url + "/" + file.name, file.size,
        [&](DownloadPro& record) { EXPECT_EQ(record.maxFileSize, 3000); },
        [&](net::WebRequest* response) {
          outcome.done = true;
          if (response)
            outcome.body = std::string(response->Data().begin(), response->Data().end());
        }));
    ASSERT_TRUE(RunUntil([&] { return outcome.done; }));
    EXPECT_EQ(outcome.body, expect_body ? Contents("single.bin", 3000) : "");
  }
  EXPECT_FALSE(std::filesystem::exists(ResourceFile("single.bin")));
}

TEST_F(DownloadPassTest, ProgressOperationsShowTheRoundedDownProduct) {
  launcher().StopRoutine(CheckUpdate::kChangePiont);  // the version check's dots
  view().UpdateProgress2({0.53f, 0.53f, 7, 9});
  EXPECT_EQ(StatusLine(), ProgressText(52, 7, 9));

  view().UpdateProgress({0.5f, 0.53f, 0, 100});
  RunFor(0.6);
  EXPECT_EQ(StatusLine(), ProgressText(52, 0, 100));
  EXPECT_FLOAT_EQ(Bar(), 0.53f);

  // Killed halfway, the bar and the line stay where they stand.
  view().UpdateProgress({0, 1, 0, 100});
  RunFor(0.25);
  view().KillUpdateProgressTween();
  float bar = Bar();
  std::u16string line = StatusLine();
  RunFor(0.5);
  EXPECT_GT(bar, 0.53f);
  EXPECT_LT(bar, 1);
  EXPECT_EQ(Bar(), bar);
  EXPECT_EQ(StatusLine(), line);
}

}  // namespace
}  // namespace downloadtest
