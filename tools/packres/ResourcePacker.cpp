#include "tools/packres/ResourcePacker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/PathUtil.h"
#include "platform/storage/Sha256.h"
#include "tools/packres/BundleWriter.h"

namespace packres {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kManifestName = "version.txt";

PackResult Failure(std::string error) {
  return {false, std::move(error), 0};
}

bool CopyPlainFile(const fs::path& from, const std::string& to, std::string& error) {
  std::ifstream file(from, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(file), {});
  if (!file.is_open() || file.bad()) {
    error = "cannot read " + from.string();
    return false;
  }
  engine::WriteResult written = engine::WriteFileAtomically(to, bytes);
  error = written.error();
  return written.ok();
}

std::vector<fs::path> SourceEntries(const fs::path& source) {
  std::vector<fs::path> entries;
  for (const auto& entry : fs::directory_iterator(source)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with('.') || name == kManifestName) continue;
    if (entry.is_directory() || entry.is_regular_file()) entries.push_back(entry.path());
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Writes the entry into the output folder and returns its manifest record.
bool PackEntry(const fs::path& entry, const std::string& output, nlohmann::ordered_json& record,
               std::string& error) {
  std::string name = entry.filename().string();
  std::string target = engine::JoinPath(output, name);
  bool written = fs::is_directory(entry) ? WriteBundle(entry.string(), target, error)
                                         : CopyPlainFile(entry, target, error);
  if (!written) return false;
  std::optional<std::string> hash = engine::Sha256OfFile(target);
  if (!hash) {
    error = "cannot hash " + target;
    return false;
  }
  record = {{"url", ""}, {"name", name}, {"size", fs::file_size(target)}, {"hashCode", *hash}};
  return true;
}

bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

}  // namespace

PackResult PackResources(const PackOptions& options) {
  std::error_code error;
  if (!fs::is_directory(options.source, error))
    return Failure("no source folder " + options.source);
  fs::create_directories(options.output, error);
  if (error) return Failure("cannot create " + options.output + ": " + error.message());
  if (SameFolder(options.source, options.output)) {
    return Failure("the output folder must differ from the source folder");
  }

  nlohmann::ordered_json manifest = {{"packageName", options.package_name},
                                     {"packageId", options.package_id},
                                     {"appVersion", options.app_version},
                                     {"resVersion", options.res_version},
                                     {"abList", nlohmann::ordered_json::object()}};
  try {
    for (const fs::path& entry : SourceEntries(options.source)) {
      std::string failure;
      nlohmann::ordered_json record;
      if (!PackEntry(entry, options.output, record, failure)) return Failure(failure);
      manifest["abList"][entry.filename().string()] = std::move(record);
    }
  } catch (const fs::filesystem_error& failure) {
    return Failure(failure.what());
  }

  std::string manifest_path = engine::JoinPath(options.output, kManifestName);
  engine::WriteResult written = engine::WriteFileAtomically(manifest_path, manifest.dump(2) + "\n");
  if (!written) return Failure(written.error());
  return {true, {}, static_cast<int>(manifest["abList"].size())};
}

}  // namespace packres
