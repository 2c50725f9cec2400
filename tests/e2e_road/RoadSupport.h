#pragma once
// Real processes for the road tests: resource folders packed by packres with the sample game in
// their script bundle, devserver on a free port, gameshell runs, and what their output says.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/tools/ChildProcess.h"

namespace roadtest {

// Files of a resource source folder (name -> bytes; "dir/name" puts a file into bundle "dir").
using SourceFiles = std::map<std::string, std::string>;

// Writes `files` and the script bundle with the sample game under `source`, then packs it into
// `output`; false (with the tool's output in `message`) when packres fails.
bool PackResources(const std::string& source, const SourceFiles& files, const std::string& output,
                   int resVersion, std::string& message);

class Devserver {
 public:
  // Serves `packed` and, when not empty, `newer`.
  Devserver(const std::string& packed, const std::string& newer);
  // "http://127.0.0.1:PORT", empty when the server did not start.
  const std::string& url() const { return url_; }

 private:
  testing_support::ChildProcess process_;
  std::string url_;
};

// The gameshell command line for a device run on `data` with logging switched on by the server.
std::vector<std::string> GameshellCommand(const std::string& data, const std::string& packed,
                                          const std::string& url, int timeLimitSeconds);

// Key -> hashCode of a manifest's entries.
std::map<std::string, std::string> ManifestTags(const std::string& manifestText);
std::string Sha256OfFile(const std::string& path);

}  // namespace roadtest
