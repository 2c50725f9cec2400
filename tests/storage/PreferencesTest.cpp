/*
 * Checks the stored key and text pairs through their file as well as through the object. The tests
 * change values with one Preferences object, then open a second one on the same path or read the
 * raw file, which separates what was saved from what is only in memory. A LogCapture made before
 * the object under test counts the messages that loading and saving give.
 */
#include "platform/storage/Preferences.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "platform/device/Debug.h"
#include "tests/storage/TempFolder.h"

namespace {

using engine::Preferences;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

TEST(Preferences, ValuesSurviveAReopen) {
  TempFolder folder;
  const std::string path = folder.File("prefs.json");
  {
    // This scope ends the first object before the file is opened again, so the later values can
    // come only from the file.
    Preferences prefs(path);
    EXPECT_FALSE(prefs.HasKey("VEXA_qlz_appVersion"));
    EXPECT_EQ(prefs.GetString("VEXA_qlz_appVersion"), "");
    EXPECT_EQ(prefs.GetString("VEXA_qlz_appVersion", "none"), "none");
    EXPECT_TRUE(prefs.SetString("VEXA_qlz_appVersion", "1.4.0"));
    EXPECT_TRUE(prefs.SetString("VEXA_qlz_LoginType", "google"));
    EXPECT_TRUE(prefs.SetString("arabic", "جار تحميل اللعبة"));
    EXPECT_TRUE(prefs.SetString("empty", ""));
    EXPECT_TRUE(prefs.DeleteKey("VEXA_qlz_LoginType"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(prefs.DeleteKey("never set"));
  }
  Preferences reopened(path);
  EXPECT_EQ(reopened.GetString("VEXA_qlz_appVersion"), "1.4.0");
  EXPECT_FALSE(reopened.HasKey("VEXA_qlz_LoginType"));
  EXPECT_EQ(reopened.GetString("arabic"), "جار تحميل اللعبة");
  EXPECT_TRUE(reopened.HasKey("empty"));
  // A stored empty text is a value of its own: the key exists, and the default is not used.
  EXPECT_EQ(reopened.GetString("empty", "default"), "");

  EXPECT_TRUE(reopened.DeleteAll());
  EXPECT_FALSE(Preferences(path).HasKey("VEXA_qlz_appVersion"));
}

TEST(Preferences, FileIsAJsonObjectOfTexts) {
  TempFolder folder;
  Preferences prefs(folder.File("prefs.json"));
  prefs.SetString("b", "2");
  prefs.SetString("a", "1");
  // The parsed values are compared, so spacing and key order in the file do not matter.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(folder.File("prefs.json"))),
            nlohmann::json({{"a", "1"}, {"b", "2"}}));
}

TEST(Preferences, BrokenFileIsLoggedTakenAsEmptyAndKeptUntilTheNextChange) {
  // The contents are a text cut off in the middle, valid JSON that is not an object (an array and
  // null), an empty file and bytes that are not JSON.
  const std::string broken[] = {"{\"VEXA_qlz_appVersion\": \"1.4", "[\"a\"]", "null", "",
                                std::string("\xFF\xFE{", 3)};
  for (const std::string& content : broken) {
    SCOPED_TRACE(content);
    TempFolder folder;
    const std::string path = folder.File("prefs.json");
    WriteFile(path, content);

    engine::LogCapture log;
    Preferences prefs(path);
    EXPECT_EQ(log.Count("broken"), 1u);
    EXPECT_FALSE(prefs.HasKey("VEXA_qlz_appVersion"));
    EXPECT_EQ(prefs.GetString("VEXA_qlz_appVersion", "default"), "default");
    // Loading must not write: the damaged content stays on disk until SetString below replaces it
    // with a readable file.
    EXPECT_EQ(ReadFile(path), content);

    EXPECT_TRUE(prefs.SetString("VEXA_qlz_LoginType", "apple"));
    EXPECT_EQ(Preferences(path).GetString("VEXA_qlz_LoginType"), "apple");
  }
}

TEST(Preferences, ValuesThatAreNotTextsAreIgnored) {
  TempFolder folder;
  WriteFile(folder.File("prefs.json"), R"({"kept": "yes", "number": 3, "list": []})");
  engine::LogCapture log;
  Preferences prefs(folder.File("prefs.json"));
  EXPECT_EQ(prefs.GetString("kept"), "yes");
  EXPECT_FALSE(prefs.HasKey("number"));
  EXPECT_FALSE(prefs.HasKey("list"));
  // One message for each skipped entry, the number and the list, while the text beside them is
  // still loaded.
  EXPECT_EQ(log.Count("ignoring"), 2u);
}

TEST(Preferences, FailedWriteIsReportedAndTheValueKeptInMemory) {
  TempFolder folder;
  engine::LogCapture log;
  // The parent folder does not exist, so saving fails. The single message counted below covers
  // construction and SetString together.
  Preferences prefs(folder.File("missing-folder/prefs.json"));
  EXPECT_FALSE(prefs.SetString("key", "value"));
  EXPECT_EQ(prefs.GetString("key"), "value");
  EXPECT_EQ(log.Count("missing-folder/prefs.json"), 1u);
}

TEST(Preferences, ChangesFromSeveralThreadsAreAllStored) {
  TempFolder folder;
  const std::string path = folder.File("prefs.json");
  Preferences prefs(path);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // t is captured by value because the loop changes it while earlier threads run; prefs is
    // shared by reference on purpose.
    threads.emplace_back([&prefs, t] {
      for (int i = 0; i < 25; ++i) {
        // Each thread has its own keys, 4 times 25 making 100 in all, so a missing one means that
        // one thread's save overwrote another's. The read below mixes lookups into the changes.
        prefs.SetString("key " + std::to_string(t) + "." + std::to_string(i), std::to_string(i));
        prefs.GetString("key 0.0");
      }
    });
  }
  for (auto& thread : threads)
    thread.join();

  Preferences reopened(path);
  for (int t = 0; t < 4; ++t) {
    for (int i = 0; i < 25; ++i) {
      EXPECT_EQ(reopened.GetString("key " + std::to_string(t) + "." + std::to_string(i)),
                std::to_string(i));
    }
  }
}

}  // namespace
