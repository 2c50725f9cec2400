#include "platform/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/device/Debug.h"
#include "tests/storage/TempFolder.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// Sorted because directory_iterator gives no fixed order. Dot files and subfolders are listed too,
// but not what the subfolders hold.
std::vector<std::string> FileNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WriteFileAtomically, CreatesAndReplacesLeavingOnlyTheTarget) {
  TempFolder folder;
  const std::string path = folder.File("version.txt");
  // The length 6 is passed because a plain literal would end at its leading zero byte: 00, 01, FF,
  // then z, i, p.
  const std::string binary("\0\x01\xFFzip", 6);

  ASSERT_TRUE(engine::WriteFileAtomically(path, std::string_view("first")));
  EXPECT_EQ(ReadFile(path), "first");
  std::vector<uint8_t> bytes(binary.begin(), binary.end());
  ASSERT_TRUE(engine::WriteFileAtomically(path, std::span<const uint8_t>(bytes)));
  EXPECT_EQ(ReadFile(path), binary);
  ASSERT_TRUE(engine::WriteFileAtomically(path, std::string_view()));
  EXPECT_EQ(ReadFile(path), "");

  EXPECT_EQ(FileNames(folder.path()), std::vector<std::string>{"version.txt"});
}

TEST(WriteFileAtomically, RelativePathIsWrittenInTheWorkingFolder) {
  TempFolder folder;
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  engine::WriteResult written = engine::WriteFileAtomically("plain.txt", std::string_view("x"));
  std::filesystem::current_path(previous);
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(ReadFile(folder.File("plain.txt")), "x");
}

TEST(WriteFileAtomically, FailuresNameThePathAndLeaveNothingBehind) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("taken"));
  WriteFile(folder.File("taken/inside"), "keep");
  const std::string cases[] = {
      folder.File("no-such-folder/file"),
      folder.File("taken"),  // a non-empty folder cannot be replaced by a file
      folder.path() + "/",
  };
  for (const std::string& path : cases) {
    engine::WriteResult written = engine::WriteFileAtomically(path, std::string_view("data"));
    EXPECT_FALSE(written) << path;
    EXPECT_NE(written.error().find(path), std::string::npos) << written.error();
  }
  EXPECT_EQ(FileNames(folder.path()), std::vector<std::string>{"taken"});
  EXPECT_EQ(ReadFile(folder.File("taken/inside")), "keep");
}

TEST(IsTemporaryFileName, MatchesOnlyTheWritersPattern) {
  for (std::string name : {".version.txt.0a1b2c3d.partial", ".x.ffffffff.partial"}) {
    EXPECT_TRUE(engine::IsTemporaryFileName(name)) << name;
  }
  // Near misses of dot, name, dot, eight hex digits, .partial: one lacks the leading dot, one has
  // no name between the dots, one has seven digits, one has a g among them and one a shortened
  // ending.
  for (std::string name :
       {"version.txt", "x.0a1b2c3d.partial", "..0a1b2c3d.partial", ".x.0a1b2c3.partial",
        ".x.0a1b2c3g.partial", ".x.0a1b2c3d.part", "mainbundle.partial"}) {
    EXPECT_FALSE(engine::IsTemporaryFileName(name)) << name;
  }
}

TEST(RemoveTemporaryFiles, DeletesLeftoversOnly) {
  TempFolder folder;
  WriteFile(folder.File(".mainbundle.0a1b2c3d.partial"), "half");
  WriteFile(folder.File(".version.txt.12345678.partial"), "half");
  WriteFile(folder.File("mainbundle"), "whole");
  WriteFile(folder.File("notes.partial"), "user file");
  WriteFile(folder.File("sub/.x.12345678.partial"), "not at the top");

  // Two of the five files go: notes.partial lacks the leading dot and the digits, and the
  // subfolder is not searched.
  EXPECT_EQ(engine::RemoveTemporaryFiles(folder.path()), 2);
  EXPECT_EQ(FileNames(folder.path()),
            (std::vector<std::string>{"mainbundle", "notes.partial", "sub"}));
  EXPECT_TRUE(std::filesystem::exists(folder.File("sub/.x.12345678.partial")));
}

TEST(RemoveTemporaryFiles, MissingFolderIsNothingToDo) {
  TempFolder folder;
  engine::LogCapture log;
  EXPECT_EQ(engine::RemoveTemporaryFiles(folder.File("first-run")), 0);
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
