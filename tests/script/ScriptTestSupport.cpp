/*
 * Supplies the script tests with assembly images and with domains built from them. Each image is
 * read from disk on first use and then shared by the whole process, while LoadedDomain makes a new
 * domain per call, loads the fixture and the calls assembly and then runs the binding tables. The
 * test fixture wraps that in SetUp and TearDown and filters its captured log for problems.
 */
#include "tests/script/ScriptTestSupport.h"

#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/script/BindingTable.h"

namespace script_test {
namespace {

// The raw bytes stay beside the image built from them and so live as long as it does.
struct StoredImage {
  std::vector<std::byte> bytes;
  std::vector<std::byte> symbols;
  script::AssemblyImage image;
};

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::byte> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(chars.size());
  std::memcpy(bytes.data(), chars.data(), chars.size());
  return bytes;
}

// `shellSurface`: the image holds the fixture's bound natives (generated internal calls).
std::unique_ptr<StoredImage> Store(const std::string& path, const std::string& name,
                                   bool shellSurface = false) {
  auto stored = std::make_unique<StoredImage>();
  stored->bytes = ReadBytes(path);
  // The suffix is added to the full file name, so X.dll has its symbols in X.dll.mdb.
  stored->symbols = ReadBytes(path + ".mdb");
  stored->image = {name, stored->bytes, stored->symbols, shellSurface};
  return stored;
}

}  // namespace

const script::AssemblyImage& FixtureImage() {
  static auto stored = Store(SCRIPT_TEST_FIXTURE_DLL, "HotScript.Fixture.dll");
  return stored->image;
}

const script::AssemblyImage& ReloadedImage() {
  static auto stored = Store(SCRIPT_TEST_RELOADED_DLL, "HotScript.FixtureReloaded.dll");
  return stored->image;
}

const script::AssemblyImage& CallsImage() {
  static auto stored = Store(SCRIPT_TEST_CALLS_DLL, "ScriptTests.dll", true);
  return stored->image;
}

const script::AssemblyImage& HeavyImage() {
  static auto stored = Store(SCRIPT_TEST_HEAVY_DLL, "HotScript.dll");
  return stored->image;
}

std::shared_ptr<script::ScriptDomain> LoadedDomain(bool runBindings) {
  auto domain = script::ScriptDomain::Create();
  // Null means that no domain could be created; a failed load or binding run is recorded as a test
  // failure, but the domain is still returned.
  if (!domain) return nullptr;
  EXPECT_TRUE(domain->LoadAssembly(FixtureImage()));
  EXPECT_TRUE(domain->LoadAssembly(CallsImage()));
  if (runBindings) {
    EXPECT_TRUE(script::BindingTables::Run("ScriptBindings", *domain));
    EXPECT_TRUE(script::BindingTables::Run("FixtureBindings", *domain));
  }
  return domain;
}

void ScriptDomainTest::SetUp() {
  domain_ = LoadedDomain();
  ASSERT_TRUE(domain_);
}

void ScriptDomainTest::TearDown() {
  // TearDown also runs after a failed SetUp, when there may be no domain.
  if (domain_) domain_->Dispose();
}

std::vector<std::string> ScriptDomainTest::Problems() const {
  std::vector<std::string> problems;
  for (const engine::LogEntry& entry : log_.Entries()) {
    if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception) {
      problems.push_back(entry.message);
    }
  }
  return problems;
}

size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0;
  size_t resident = 0;
  statm >> pages >> resident;
  // The second field of statm counts resident pages: 1000 pages of 4096 bytes give 4,096,000. If
  // the file cannot be read, the result is 0.
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace script_test
