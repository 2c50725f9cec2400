/*
 * Packs in a fixed order: the folders are checked before anything is written, each source entry is
 * written and then measured in the output, the manifest follows once the entries are there, and
 * stale entries go last. The JSON manifest ties the steps together: PackEntry fills one record at
 * a time, and RemoveStale keeps the names found in it. Filesystem exceptions during packing are
 * turned into the same failed PackResult as other errors.
 */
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
constexpr const char* kScriptBundle = "hotscriptdll";
constexpr const char* kScriptAsset = "HotScript.dll.bytes";

// Starts from a fresh PackResult, so ok stays false and warnings collected so far are not carried
// over.
PackResult Failure(std::string error) {
  PackResult result;
  result.error = std::move(error);
  return result;
}

bool CopyPlainFile(const fs::path& from, const std::string& to, std::string& error) {
  std::ifstream file(from, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(file), {});
  // A file that did not open reads as an empty string, just like a file of zero bytes; testing the
  // stream tells the two apart.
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
    // A source version.txt would land on the same output path as the manifest.
    if (name.starts_with('.') || name == kManifestName) continue;
    if (entry.is_directory() || entry.is_regular_file()) entries.push_back(entry.path());
  }
  // directory_iterator gives no fixed order and the ordered JSON keeps insertion order, so sorting
  // is what gives abList a stable order.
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
  // Hash and size are taken from the written file, not the source: for a sub-folder they describe
  // the zip archive.
  std::optional<std::string> hash = engine::Sha256OfFile(target);
  if (!hash) {
    error = "cannot hash " + target;
    return false;
  }
  record = {{"url", ""}, {"name", name}, {"size", fs::file_size(target)}, {"hashCode", *hash}};
  return true;
}

// Whether `inner` is `outer` or lies inside it, after resolving links and "..".
bool Within(const std::string& inner, const std::string& outer) {
  fs::path in = fs::weakly_canonical(fs::absolute(inner));
  fs::path out = fs::weakly_canonical(fs::absolute(outer));
  // Compares whole path components: /a/b/c is inside /a/b because the mismatch stops at out.end(),
  // while /a/bc is not. A trailing slash can leave an empty last component in `out`, which the
  // second test accepts.
  auto [end, rest] = std::mismatch(out.begin(), out.end(), in.begin(), in.end());
  return end == out.end() || (std::next(end) == out.end() && end->empty());
}

// Why the output folder may not be used; empty when it may.
std::string RefusedOutput(const PackOptions& options) {
  // Both directions matter: an output inside the source could be packed as one of its own entries,
  // and with source /game/raw and output /game, RemoveStale could delete raw as unlisted.
  if (Within(options.output, options.source) || Within(options.source, options.output)) {
    return "the output folder " + options.output + " and the source folder " + options.source +
           " must not lie one inside the other";
  }
  std::error_code error;
  if (!fs::exists(options.output, error)) return {};
  if (!fs::is_directory(options.output, error)) return options.output + " is not a folder";
  // RemoveStale deletes whatever the manifest does not name, so a folder of unrelated files must
  // be turned away here.
  if (fs::is_empty(options.output, error) ||
      fs::is_regular_file(engine::JoinPath(options.output, kManifestName), error)) {
    return {};
  }
  return "the output folder " + options.output +
         " holds files but no version.txt, so it is no earlier output of packres; name an empty "
         "or new folder";
}

bool HasScriptBundle(const std::string& source) {
  std::error_code error;
  return fs::is_regular_file(fs::path(source) / kScriptBundle / kScriptAsset, error);
}

// Removes what the manifest does not list from an output folder; returns how many went.
int RemoveStale(const std::string& output, const nlohmann::ordered_json& entries) {
  int removed = 0;
  for (const auto& entry : fs::directory_iterator(output)) {
    std::string name = entry.path().filename().string();
    // Names starting with '.' never get into the manifest, so such entries in the output folder
    // are removed too.
    if (name == kManifestName || entries.contains(name)) continue;
    fs::remove_all(entry.path());
    ++removed;
  }
  return removed;
}

}  // namespace

PackResult PackResources(const PackOptions& options) {
  std::error_code error;
  if (!fs::is_directory(options.source, error))
    return Failure("no source folder " + options.source);
  if (std::string refused = RefusedOutput(options); !refused.empty()) return Failure(refused);
  PackResult result;
  if (!HasScriptBundle(options.source)) {
    std::string missing = "the source has no script bundle " + std::string(kScriptBundle) + "/" +
                          kScriptAsset + ": the shell loads the game from it";
    if (!options.allow_no_scripts)
      return Failure(missing + " (--allow-no-scripts packs such a folder anyway)");
    result.warnings.push_back(missing);
  }
  // The return value is false for a folder that already exists, so the error code is tested
  // instead.
  fs::create_directories(options.output, error);
  if (error) return Failure("cannot create " + options.output + ": " + error.message());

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
    std::string manifest_path = engine::JoinPath(options.output, kManifestName);
    // Written before anything is removed, so a failed write leaves the stale entries in place.
    engine::WriteResult written =
        engine::WriteFileAtomically(manifest_path, manifest.dump(2) + "\n");
    if (!written) return Failure(written.error());
    result.removed = RemoveStale(options.output, manifest["abList"]);
  } catch (const fs::filesystem_error& failure) {
    return Failure(failure.what());
  }
  result.ok = true;
  result.entries = static_cast<int>(manifest["abList"].size());
  return result;
}

}  // namespace packres
