/*
 * Drives the packres, devserver and gameshell programs for the road tests and reads back what they
 * leave on disk. PackResources fills a source folder and runs the packer on it; the packed folder
 * then goes to both Devserver and RoadGameshell, and the latter also needs the url of the running
 * server. ManifestTags and Sha256OfFile give the two sides of a check: the hash a manifest lists
 * and the hash of the stored bytes.
 */
#include "tests/e2e_road/RoadSupport.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/storage/Sha256.h"
#include "tests/storage/TempFolder.h"

namespace roadtest {
namespace {

// An empty `newer` drops the option altogether, leaving --resources, the folder and --enable-log.
std::vector<std::string> ServerArguments(const std::string& packed, const std::string& newer) {
  std::vector<std::string> arguments = {"--resources", packed};
  if (!newer.empty()) arguments.insert(arguments.end(), {"--newer", newer});
  arguments.push_back("--enable-log");
  return arguments;
}

}  // namespace

bool PackResources(const std::string& source, const SourceFiles& files, const std::string& output,
                   int resVersion, std::string& message) {
  for (const auto& [name, bytes] : files)
    testing_support::WriteFile(source + "/" + name, bytes);
  // Written after the loop, so the sample game replaces an entry of the same name in `files`.
  testing_support::WriteFile(source + "/hotscriptdll/HotScript.dll.bytes",
                             testing_support::ReadFile(SAMPLE_GAME_DLL));
  testing_support::ProgramRun run =
      testing_support::RunProgram({PACKRES_PROGRAM, "--source", source, "--output", output,
                                   "--res-version", std::to_string(resVersion)});
  message = run.output;
  return run.exit_code == 0;
}

Devserver::Devserver(const std::string& packed, const std::string& newer)
    : DevserverProcess(DEVSERVER_PROGRAM, ServerArguments(packed, newer)) {}

testing_support::GameshellOptions RoadGameshell(const std::string& data, const std::string& packed,
                                                const std::string& url, int timeLimitSeconds) {
  return {.program = GAMESHELL_PROGRAM,
          .data = data,
          .packed = packed,
          .server = url,
          .device_id = "road-test-device",
          .time_limit_seconds = static_cast<double>(timeLimitSeconds)};
}

std::map<std::string, std::string> ManifestTags(const std::string& manifestText) {
  std::map<std::string, std::string> tags;
  // The last argument turns a parse error into a discarded value instead of an exception; that
  // value is no object, so broken text gives an empty map.
  nlohmann::json manifest = nlohmann::json::parse(manifestText, nullptr, false);
  if (!manifest.is_object() || !manifest["abList"].is_object()) return tags;
  for (const auto& [key, entry] : manifest["abList"].items())
    tags[key] = entry.value("hashCode", "");
  return tags;
}

std::string Sha256OfFile(const std::string& path) {
  std::string bytes = testing_support::ReadFile(path);
  return engine::Sha256Hex({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

}  // namespace roadtest
