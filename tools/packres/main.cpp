// packres: builds a resource folder (bundles, copied files and "version.txt") from a source folder.

#include <cstdio>
#include <string>

#include "platform/cli/CommandLine.h"
#include "tools/packres/ResourcePacker.h"

namespace {

// Each option writes straight into `o`, so the struct must outlive parsing. capture_default_str
// records the value a field holds at this moment for the help text, so `o` must still have its
// PackOptions defaults here.
void AddOptions(CLI::App& app, packres::PackOptions& o) {
  cli::AddValue(app, "--source", o.source, "the folder to pack")->required();
  cli::AddValue(app, "--output", o.output,
                "the resource folder to write: new, empty, or an earlier output of packres")
      ->required();
  cli::AddValue(app, "--package-name", o.package_name, "the manifest's packageName")
      ->capture_default_str();
  cli::AddValue(app, "--package-id", o.package_id,
                "the manifest's packageId (distribution channel)")
      ->capture_default_str();
  cli::AddValue(app, "--app-version", o.app_version, "the manifest's appVersion")
      ->capture_default_str();
  cli::AddValue(app, "--res-version", o.res_version, "the manifest's resVersion")
      ->check(cli::NotNegative())
      ->capture_default_str();
  app.add_flag("--allow-no-scripts", o.allow_no_scripts,
               "pack a source without the script bundle hotscriptdll/HotScript.dll.bytes");
}

}  // namespace

int main(int argc, char** argv) {
  packres::PackOptions options;
  CLI::App app(
      "packres: builds a resource folder from a source folder. Each sub-folder becomes a bundle "
      "(a zip archive named after it), each file is copied, and version.txt lists them with "
      "size and SHA-256. The game's scripts go in the sub-folder hotscriptdll as the file "
      "HotScript.dll.bytes.",
      "packres");
  AddOptions(app, options);
  // A value means the run ends here with that exit code; otherwise `options` is filled.
  if (std::optional<int> end = cli::Parse(app, argc, argv)) return *end;

  packres::PackResult result = packres::PackResources(options);
  // Warnings go to stderr and do not change the exit code: a folder packed with --allow-no-scripts
  // still ends in 0 if nothing else fails.
  for (const std::string& warning : result.warnings)
    std::fprintf(stderr, "packres: warning: %s\n", warning.c_str());
  if (!result.ok) {
    std::fprintf(stderr, "packres: %s\n", result.error.c_str());
    return 1;
  }
  // The line is printed in parts, so that the stale count shows only when something was removed:
  // "packres: 12 entries, resVersion 3, written to out; 2 stale entries removed".
  std::printf("packres: %d entries, resVersion %d, written to %s", result.entries,
              options.res_version, options.output.c_str());
  if (result.removed > 0) std::printf("; %d stale entries removed", result.removed);
  std::printf("\n");
  return 0;
}
