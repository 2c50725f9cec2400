/*
 * Checks the static file helpers against real files: existence, deletion, and reading and writing
 * whole files as bytes. Each test works in a temporary folder of its own, and contents are
 * prepared and read back with the standard library, so a fault in one helper cannot hide a fault
 * in another. A log capture that lives as long as the test shows whether a call stayed silent or
 * logged its failure.
 */
#include "framework/FileMgr.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/Debug.h"

namespace {

namespace fs = std::filesystem;
using Vexa::Core::FileMgr;
using Bytes = std::vector<uint8_t>;

class FileMgrTest : public ::testing::Test {
 protected:
  FileMgrTest() {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string. On failure
    // folder_ stays empty and SetUp stops the test.
    std::string pattern = (fs::temp_directory_path() / "filemgr-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~FileMgrTest() override {
    // The overload with an error code keeps a failed cleanup from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  void SetUp() override { ASSERT_FALSE(folder_.empty()); }

  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  std::string Write(const std::string& name, const std::string& text) const {
    fs::create_directories(fs::path(Path(name)).parent_path());
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the path is returned.
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }
  static std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  engine::LogCapture log;
  std::string folder_;
};

TEST_F(FileMgrTest, HasFileOnlyForFiles) {
  Write("a.txt", "x");
  fs::create_directories(Path("folder"));
  EXPECT_TRUE(FileMgr::HasFile(Path("a.txt")));
  EXPECT_FALSE(FileMgr::HasFile(Path("folder")));
  EXPECT_FALSE(FileMgr::HasFile(Path("missing.txt")));
  EXPECT_FALSE(FileMgr::HasFile(""));
}

TEST_F(FileMgrTest, DeleteRemovesAFileOrAFolderWithItsContents) {
  std::string file = Write("a.txt", "x");
  Write("tree/sub/deep.txt", "y");
  Write("tree/top.txt", "z");
  // False is expected for a removal that worked as well as for a missing path, so only the look at
  // the disk shows what was removed.
  EXPECT_FALSE(FileMgr::Delete(file));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(FileMgr::Delete(Path("tree")));
  EXPECT_FALSE(fs::exists(Path("tree")));
  EXPECT_FALSE(FileMgr::Delete(Path("missing")));
  EXPECT_FALSE(FileMgr::Delete(""));
  EXPECT_TRUE(fs::exists(folder_));
}

TEST_F(FileMgrTest, FileToByteReadsTheWholeFile) {
  // The 17 extra bytes make the last block a partial one, and a pattern repeating every 251 bytes
  // does not line up with power-of-two blocks, so a lost or swapped block changes the result.
  std::string big(3 * 1024 * 1024 + 17, '\0');
  for (size_t i = 0; i < big.size(); ++i)
    big[i] = static_cast<char>(i * 7 % 251);
  auto bytes = FileMgr::FileToByte(Write("big.bin", big));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), big);

  auto empty = FileMgr::FileToByte(Write("empty.bin", ""));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  EXPECT_TRUE(log.Messages().empty());
}

// A pipe hands its data over in pieces, as a slow device would: each read returns only part.
TEST_F(FileMgrTest, FileToByteKeepsReadingUntilTheEndOfShortReads) {
  std::string fifo = Path("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a pipe for reading blocks until a writer opens it, so the writer needs its own thread.
  std::thread writer([&] {
    std::ofstream out(fifo, std::ios::binary);
    for (int piece = 0; piece < 5; ++piece) {
      out << "piece" << piece << ";";
      out.flush();
      std::this_thread::yield();
    }
  });
  auto bytes = FileMgr::FileToByte(fifo);
  writer.join();
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "piece0;piece1;piece2;piece3;piece4;");
}

TEST_F(FileMgrTest, FileToByteLogsAFailureAndReturnsNone) {
  fs::create_directories(Path("folder"));
  for (const std::string& path : {Path("missing.bin"), Path("folder"), std::string()}) {
    log.Clear();
    EXPECT_FALSE(FileMgr::FileToByte(path)) << path;
    ASSERT_EQ(log.Entries().size(), 1u) << path;
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Exception);
    EXPECT_NE(log.Entries()[0].message.find("FileToByte failed for \"" + path + "\""),
              std::string::npos);
  }
}

TEST_F(FileMgrTest, ByteToFileLeavesExactlyTheNewBytes) {
  // Without truncation, 22 of these 25 old bytes would remain behind "new".
  std::string path = Write("target.bin", "a much longer old content");
  Bytes fresh = {'n', 'e', 'w'};
  EXPECT_TRUE(FileMgr::ByteToFile(std::span<const uint8_t>(fresh), path));
  EXPECT_EQ(Read(path), "new");

  // An empty span is valid content and makes an empty file, unlike the nullopt in the next test.
  EXPECT_TRUE(FileMgr::ByteToFile(std::span<const uint8_t>(), Path("created.bin")));
  EXPECT_TRUE(FileMgr::HasFile(Path("created.bin")));
  EXPECT_EQ(fs::file_size(Path("created.bin")), 0u);
  EXPECT_TRUE(log.Messages().empty());
}

TEST_F(FileMgrTest, ByteToFileLogsAFailureAndReturnsFalse) {
  Bytes some = {1, 2, 3};
  EXPECT_FALSE(FileMgr::ByteToFile(std::nullopt, Path("none.bin")));
  EXPECT_FALSE(FileMgr::HasFile(Path("none.bin")));
  EXPECT_FALSE(FileMgr::ByteToFile(std::span<const uint8_t>(some), Path("no/folder/x.bin")));
  EXPECT_EQ(log.Count("ByteToFile failed"), 2u);
  EXPECT_EQ(log.Count("no bytes given"), 1u);
}

}  // namespace
