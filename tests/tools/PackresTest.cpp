/*
 * Runs the packres program on a small source folder and checks what it writes: the manifest, the
 * bundles and copied files, and the messages and exit codes of refused runs. The fixture fills a
 * fresh source folder for every test, and Pack runs the program on it with fixed package details.
 * Bundles are opened again with the AssetBundle layer, so the writer is checked against the
 * reader.
 */
#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/bundles/AssetBundle.h"
#include "tests/storage/TempFolder.h"
#include "tests/tools/ChildProcess.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempFolder;
using testing_support::WriteFile;

// Two digits per byte keep leading zeros, so a 32-byte digest gives 64 characters. The third char
// of the buffer is for the terminator.
std::string Sha256Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  std::string hex;
  char pair[3];
  for (unsigned int i = 0; i < length; ++i) {
    std::snprintf(pair, sizeof(pair), "%02x", digest[i]);
    hex += pair;
  }
  return hex;
}

// Gives the keys in the order of the file. This needs ordered_json; the plain json type would sort
// them and hide a wrong order.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items())
    keys.push_back(key);
  return keys;
}

// Blocks until the request is done and hands it back, so that a load can be started and waited for
// in one expression.
template <typename Request>
std::shared_ptr<Request> Wait(std::shared_ptr<Request> request) {
  while (!request->IsDone())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return request;
}

class PackresTest : public ::testing::Test {
 protected:
  // The source has both kinds of entry: folders, which become bundles, and single files, which are
  // copied. The last two files must not be packed.
  void SetUp() override {
    WriteFile(source_.File("hotscriptdll/HotScript.dll.bytes"), kAssembly);
    WriteFile(source_.File("mainbundle/main.txt"), "main");
    WriteFile(source_.File("mainbundle/sub/deep.txt"), "deep");
    WriteFile(source_.File("relation.txt"), "abc");
    WriteFile(source_.File("zeta.bin"), std::string(100000, '\x01'));
    WriteFile(source_.File(".hidden"), "skipped");
    WriteFile(source_.File("version.txt"), "skipped: packres writes its own");
  }

  testing_support::ProgramRun Pack(const std::string& output) {
    return RunProgram({PACKRES_PROGRAM, "--source", source_.path(), "--output", output,
                       "--package-name", "com.example.game", "--package-id", "kovintrelHuawei",
                       "--app-version", "2.0.1", "--res-version", "7"});
  }

  // The length of 4 is needed because the text holds a zero byte; without it the string would end
  // after the third byte. This makes the test cover binary content.
  const std::string kAssembly = std::string("MZ\x90\0", 4) + std::string(5000, 'i');
  TempFolder source_;
  TempFolder output_;
};

TEST_F(PackresTest, ManifestListsEveryEntryInOrderWithSizesAndHashes) {
  auto run = Pack(output_.path());
  ASSERT_EQ(run.exit_code, 0) << run.output;
  auto manifest = nlohmann::ordered_json::parse(ReadFile(output_.File("version.txt")));

  EXPECT_EQ(Keys(manifest), (std::vector<std::string>{"packageName", "packageId", "appVersion",
                                                      "resVersion", "abList"}));
  EXPECT_EQ(manifest["packageName"], "com.example.game");
  EXPECT_EQ(manifest["packageId"], "kovintrelHuawei");
  EXPECT_EQ(manifest["appVersion"], "2.0.1");
  EXPECT_EQ(manifest["resVersion"], 7);
  const auto& entries = manifest["abList"];
  // Seven source files give four entries: the two under mainbundle share one bundle, and .hidden
  // and version.txt are left out. The entries are sorted by name.
  ASSERT_EQ(Keys(entries),
            (std::vector<std::string>{"hotscriptdll", "mainbundle", "relation.txt", "zeta.bin"}));
  for (const auto& [key, record] : entries.items()) {
    SCOPED_TRACE(key);
    EXPECT_EQ(Keys(record), (std::vector<std::string>{"url", "name", "size", "hashCode"}));
    EXPECT_EQ(record["name"], key);
    // The key is also the file's name in the output, for a bundle as well as for a copied file, so
    // size and hash are checked against the packed bytes.
    std::string bytes = ReadFile(output_.File(key));
    EXPECT_EQ(record["size"], bytes.size());
    EXPECT_EQ(record["hashCode"], Sha256Hex(bytes));
  }
  // The published SHA-256 of "abc", written out so that this check does not rest on the helper
  // above.
  EXPECT_EQ(entries["relation.txt"]["hashCode"],
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(ReadFile(output_.File("zeta.bin")), std::string(100000, '\x01'));
  EXPECT_FALSE(std::filesystem::exists(output_.File(".hidden")));
}

TEST_F(PackresTest, BundlesAreReadableByTheBundleLayer) {
  ASSERT_EQ(Pack(output_.path()).exit_code, 0);
  const std::tuple<std::string, std::string, std::string> assets[] = {
      {"hotscriptdll", "HotScript.dll.bytes", kAssembly},
      {"mainbundle", "main.txt", "main"},
      {"mainbundle", "sub/deep.txt", "deep"},
  };
  // An asset is asked for by its path inside the bundle's folder, as with sub/deep.txt.
  for (const auto& [bundle_name, asset_name, content] : assets) {
    auto opened = Wait(bundles::AssetBundle::LoadFromFileAsync(output_.File(bundle_name)));
    ASSERT_TRUE(opened->result()) << opened->error();
    auto loaded = Wait(opened->result()->LoadAssetAsync(asset_name));
    ASSERT_TRUE(loaded->result()) << loaded->error();
    EXPECT_EQ(loaded->result()->text(), content);
    // mainbundle is opened in two rounds, so the loaded bundles are dropped after each one.
    bundles::AssetBundle::UnloadAllAssetBundles(true);
  }
}

TEST_F(PackresTest, SameSourceGivesTheSameOutput) {
  TempFolder second;
  ASSERT_EQ(Pack(output_.path()).exit_code, 0);
  ASSERT_EQ(Pack(second.path()).exit_code, 0);
  // The manifest holds the size and hash of each entry, so comparing the two manifests also
  // compares the packed entries.
  EXPECT_EQ(ReadFile(output_.File("version.txt")), ReadFile(second.File("version.txt")));
}

// As the cases show, 2 is the exit code for a faulty command line, 1 for folders that cannot be
// packed.
TEST_F(PackresTest, BadCommandLinesAndSourcesAreRefused) {
  TempFolder empty_bundle;
  std::filesystem::create_directory(empty_bundle.File("nothing"));
  // Among the faulty command lines are an option without its value and a version that is not a
  // number. The last case passes --allow-no-scripts so that the empty folder is the reason for the
  // refusal, not the missing script bundle.
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{PACKRES_PROGRAM}, 2},
      {{PACKRES_PROGRAM, "--source", source_.path()}, 2},
      {{PACKRES_PROGRAM, "--source", source_.path(), "--output"}, 2},
      {{PACKRES_PROGRAM, "--source", source_.path(), "--output", output_.path(), "--bogus", "1"},
       2},
      {{PACKRES_PROGRAM, "--source", source_.path(), "--output", output_.path(), "--res-version",
        "x7"},
       2},
      {{PACKRES_PROGRAM, "--source", source_.File("absent"), "--output", output_.path()}, 1},
      {{PACKRES_PROGRAM, "--source", source_.path(), "--output", source_.path()}, 1},
      {{PACKRES_PROGRAM, "--source", empty_bundle.path(), "--output", output_.path(),
        "--allow-no-scripts"},
       1},
  };
  for (const auto& [command, exit_code] : cases) {
    auto run = RunProgram(command);
    EXPECT_EQ(run.exit_code, exit_code) << run.output;
    EXPECT_NE(run.output.find("packres: "), std::string::npos);
  }
}

}  // namespace

namespace {

// The second run packs into the folder of the first. The removed zeta.bin and mainbundle are the 2
// stale entries; version.txt is rewritten and not counted.
TEST_F(PackresTest, RepackingAnOutputFolderRemovesWhatTheSourceNoLongerHas) {
  ASSERT_EQ(Pack(output_.path()).exit_code, 0);
  std::filesystem::remove(source_.File("zeta.bin"));
  std::filesystem::remove_all(source_.File("mainbundle"));
  auto run = Pack(output_.path());
  ASSERT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find("2 stale entries removed"), std::string::npos) << run.output;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(output_.path()))
    names.push_back(entry.path().filename().string());
  // A directory iterator gives entries in no fixed order, so they are sorted before the
  // comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"hotscriptdll", "relation.txt", "version.txt"}));
}

TEST_F(PackresTest, OutputFoldersThatWouldLoseOrPackTheirOwnFilesAreRefused) {
  TempFolder foreign;
  WriteFile(foreign.File("notes.txt"), "a folder of someone's own");
  struct Refusal {
    std::string output;
    std::string source;
    std::string says;
  };
  // The overlap is tried in both directions, at two depths, and with a path that leads back to the
  // source through "..", which a plain comparison of the strings would not notice. A folder with
  // files but no version.txt is not taken for an earlier output, so it is not cleared.
  const Refusal cases[] = {
      {source_.File("packed"), source_.path(), "must not lie one inside the other"},
      {source_.File("mainbundle/packed"), source_.path(), "must not lie one inside the other"},
      {source_.path() + "/../" + std::filesystem::path(source_.path()).filename().string(),
       source_.path(), "must not lie one inside the other"},
      {output_.path(), output_.File("source"), "must not lie one inside the other"},
      {foreign.path(), source_.path(), "holds files but no version.txt"},
      {source_.File("relation.txt"), source_.path(), "must not lie one inside the other"},
  };
  // The source inside the output folder has to exist, or the run could be refused for that
  // instead. It is empty, so the overlap is reported ahead of the missing script bundle.
  std::filesystem::create_directories(output_.File("source"));
  for (const Refusal& c : cases) {
    auto run = RunProgram({PACKRES_PROGRAM, "--source", c.source, "--output", c.output});
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
  // A refusal must come before anything is written or deleted.
  EXPECT_FALSE(std::filesystem::exists(source_.File("packed")));
  EXPECT_EQ(ReadFile(foreign.File("notes.txt")), "a folder of someone's own");
}

TEST_F(PackresTest, ASourceWithoutTheScriptBundleIsRefusedUnlessAllowed) {
  std::filesystem::remove_all(source_.File("hotscriptdll"));
  auto refused = RunProgram(
      {PACKRES_PROGRAM, "--source", source_.path(), "--output", output_.File("refused")});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.output.find("no script bundle hotscriptdll/HotScript.dll.bytes"),
            std::string::npos)
      << refused.output;
  // Not even the output folder may be created by the refused run.
  EXPECT_FALSE(std::filesystem::exists(output_.File("refused")));

  // The flag turns the error into a warning: the same source is packed and the exit code is 0.
  auto allowed = RunProgram({PACKRES_PROGRAM, "--source", source_.path(), "--output",
                             output_.File("allowed"), "--allow-no-scripts"});
  EXPECT_EQ(allowed.exit_code, 0) << allowed.output;
  EXPECT_NE(allowed.output.find("packres: warning: the source has no script bundle"),
            std::string::npos)
      << allowed.output;
}

}  // namespace
