// gameshell from a fresh data folder against devserver, along the two roads that end in the sample
// game: everything up to date, and a resource update. Each road is run twice on the same folder:
// the second start finds everything in place and goes straight to the scripts.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/e2e_road/RoadSupport.h"
#include "tests/storage/TempFolder.h"

namespace roadtest {
namespace {

using testing_support::ProgramRun;
using testing_support::ReadFile;
using testing_support::TempFolder;

// Passed to gameshell as its own limit, while RunGameshell lets the process live twice as long, so
// a run gets 30 s for itself and is killed only after 60 s.
constexpr int kTimeLimitSeconds = 30;

const SourceFiles kPackedFiles = {{"mainbundle/scenes.txt", "Launcher\nMainMenu\n"},
                                  {"relation.txt", "mainbundle:\n"},
                                  {"config.json", "{\"levels\": 3}"},
                                  {"welcome.txt", "Welcome."}};
// Against the packed set, scenes.txt and config.json change, level02.txt is added, and
// relation.txt and welcome.txt keep their bytes, so an update meets changed, new and unchanged
// entries.
const SourceFiles kNewerFiles = {{"mainbundle/scenes.txt", "Launcher\nMainMenu\nLevel02\n"},
                                 {"relation.txt", "mainbundle:\n"},
                                 {"config.json", "{\"levels\": 4}"},
                                 {"welcome.txt", "Welcome."},
                                 {"level02.txt", "the harbour"}};

struct Road {
  std::string name;
  bool newerOnServer;
  // States expected of the first start, on a data folder nothing has run on yet. The second start
  // has one list for both roads.
  std::vector<std::string> firstStates;
};

// Neither CopyingPacked nor UpdatingResources may appear here: the first run must have left
// everything in place.
const std::vector<std::string> kStraightToScripts = {
    "Waking", "Reloading", "ReadingManifest", "CheckingVersion", "LoadingScripts", "Running"};

// googletest finds this by argument-dependent lookup, so it has to stay in Road's namespace.
// Failure messages then show the road's name.
void PrintTo(const Road& road, std::ostream* out) {
  *out << road.name;
}

// The packed folders are built once and shared by both roads, while `data` belongs to the fixture
// object. googletest makes a new object for each test, so each road starts on its own data folder,
// and the two runs inside one test share it.
class RoadTest : public ::testing::TestWithParam<Road> {
 protected:
  static void SetUpTestSuite() {
    folder = new TempFolder();
    std::string message;
    ASSERT_TRUE(PackResources(folder->File("packed-source"), kPackedFiles, Packed(), 3, message))
        << message;
    ASSERT_TRUE(PackResources(folder->File("newer-source"), kNewerFiles, Newer(), 4, message))
        << message;
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }
  static std::string Packed() { return folder->File("packed"); }
  static std::string Newer() { return folder->File("newer"); }

  ProgramRun RunGameshell(const std::string& url) {
    testing_support::GameshellOptions shell =
        RoadGameshell(data.File("data"), Packed(), url, kTimeLimitSeconds);
    // The outer limit must stay above the shell's own, or a slow run would be killed before it
    // could end by itself and print its states.
    shell.kill_after_seconds = kTimeLimitSeconds * 2;
    return testing_support::RunProgram(testing_support::GameshellCommand(shell));
  }

  // Every entry of the manifest under `folder` is stored in the resource folder with its tag.
  void ExpectResourcesOf(const std::string& served) {
    std::string resources = data.File("data/1.4.0");
    // Keys are paths relative to the resource folder. The served manifest lists the unchanged
    // files too, so those are checked after an update as well.
    for (const auto& [key, tag] : ManifestTags(ReadFile(served + "/version.txt")))
      EXPECT_EQ(Sha256OfFile(resources + "/" + key), tag) << key;
  }

  static TempFolder* folder;
  TempFolder data;
};

TempFolder* RoadTest::folder = nullptr;

// Finds the text anywhere and says nothing of order. A trailing newline in `text` pins the end of
// the line: "scale 0.90\n" does not match "scale 0.905".
bool Printed(const std::string& output, const std::string& text) {
  return output.find(text) != std::string::npos;
}

TEST_P(RoadTest, EndsInTheRunningGameAndIsUpToDateOnTheNextStart) {
  const Road& road = GetParam();
  Devserver server(Packed(), road.newerOnServer ? Newer() : "");
  ASSERT_FALSE(server.url().empty()) << "devserver did not start";

  ProgramRun first = RunGameshell(server.url());
  {
    // The inner block ends this trace, so the first run's output is not attached to failures of
    // the second.
    SCOPED_TRACE(first.output);
    EXPECT_EQ(first.exit_code, 0);
    // Whole lists are compared, so a missing, extra or reordered state fails.
    EXPECT_EQ(testing_support::PrintedStates(first.output), road.firstStates);
    EXPECT_TRUE(Printed(first.output, "HotScript: RunGame"));
    EXPECT_TRUE(Printed(first.output, "HotScript: quitting")) << "the game ran to its end";
    // The sample's button, tapped once: pressed, its click sound asked of the scripts, the tip up.
    EXPECT_TRUE(Printed(first.output, "button: scale 0.90\n"));
    EXPECT_TRUE(Printed(first.output, "HotScript: PlaySound btn_click"));
    EXPECT_TRUE(Printed(first.output, "reward tip: shown\n"));
  }
  std::string served = road.newerOnServer ? Newer() : Packed();
  ExpectResourcesOf(served);
  if (road.newerOnServer) {
    EXPECT_EQ(ReadFile(data.File("data/1.4.0/version.txt")), ReadFile(Newer() + "/version.txt"));
  } else {
    EXPECT_FALSE(std::filesystem::exists(data.File("data/1.4.0/version.txt")))
        << "only an update stores a manifest";
  }

  // The server still offers the same version. After an update the shell must therefore recognise
  // its stored manifest as current, or UpdatingResources would show again.
  ProgramRun second = RunGameshell(server.url());
  SCOPED_TRACE(second.output);
  EXPECT_EQ(second.exit_code, 0);
  EXPECT_EQ(testing_support::PrintedStates(second.output), kStraightToScripts);
  EXPECT_TRUE(Printed(second.output, "HotScript: RunGame"));
}

// The lambda's result becomes the end of the test name, so road names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Roads, RoadTest,
    ::testing::Values(Road{"UpToDate",
                           false,
                           {"Waking", "Reloading", "ReadingManifest", "CopyingPacked",
                            "CheckingVersion", "LoadingScripts", "Running"}},
                      Road{"ResourceUpdate",
                           true,
                           {"Waking", "Reloading", "ReadingManifest", "CopyingPacked",
                            "CheckingVersion", "UpdatingResources", "LoadingScripts", "Running"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace roadtest
