#pragma once
// Builds a resource folder from a source folder: every sub-folder becomes a bundle (a zip archive
// named after it), every plain file is copied as it is, and "version.txt" lists them all with
// their sizes and SHA-256 hashes. Names starting with '.' and a source "version.txt" are skipped.
// The source must hold the script bundle the shell loads the game from ("hotscriptdll/" with
// "HotScript.dll.bytes") unless allow_no_scripts is set. An existing output folder must be an
// earlier output (it holds a "version.txt") or empty; whatever the new manifest does not list is
// removed from it. The output folder may not lie inside the source, nor the source inside it.

#include <string>
#include <vector>

namespace packres {

struct PackOptions {
  std::string source;
  std::string output;
  std::string package_name = "com.zor.sa";
  std::string package_id = "kovintrelGoogle";
  std::string app_version = "1.4.0";
  int res_version = 1;
  bool allow_no_scripts = false;
};

struct PackResult {
  bool ok = false;
  std::string error;
  int entries = 0;
  int removed = 0;                    // stale entries removed from the output folder
  std::vector<std::string> warnings;  // things the shell will miss
};

PackResult PackResources(const PackOptions& options);

}  // namespace packres
