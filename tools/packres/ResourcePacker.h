#pragma once
// Builds a resource folder from a source folder: every sub-folder becomes a bundle (a zip archive
// named after it), every plain file is copied as it is, and "version.txt" lists them all with
// their sizes and SHA-256 hashes. Names starting with '.' and a source "version.txt" are skipped.

#include <string>

namespace packres {

struct PackOptions {
  std::string source;
  std::string output;
  std::string package_name = "com.zor.sa";
  std::string package_id = "kovintrelGoogle";
  std::string app_version = "1.4.0";
  int res_version = 1;
};

struct PackResult {
  bool ok = false;
  std::string error;
  int entries = 0;
};

PackResult PackResources(const PackOptions& options);

}  // namespace packres
