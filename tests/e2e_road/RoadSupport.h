#pragma once
// Real processes for the road tests: resource folders packed by packres with the sample game in
// their script bundle, devserver on a free port, gameshell runs, and what their output says.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/tools/ChildProcess.h"
#include "tests/tools/DevserverProcess.h"
#include "tests/tools/GameshellCommand.h"

namespace roadtest {

// Files of a resource source folder (name -> bytes; "dir/name" puts a file into bundle "dir").
using SourceFiles = std::map<std::string, std::string>;

// Writes `files` and the script bundle with the sample game under `source`, then packs it into
// `output`; false (with the tool's output in `message`) when packres fails.
bool PackResources(const std::string& source, const SourceFiles& files, const std::string& output,
                   int resVersion, std::string& message);

// devserver with logging switched on for the shell.
class Devserver : public testing_support::DevserverProcess {
 public:
  // Serves `packed` and, when not empty, `newer`.
  Devserver(const std::string& packed, const std::string& newer);
};

// A gameshell device run on `data` against the devserver at `url`.
testing_support::GameshellOptions RoadGameshell(const std::string& data, const std::string& packed,
                                                const std::string& url, int timeLimitSeconds);

// Key -> hashCode of a manifest's entries.
std::map<std::string, std::string> ManifestTags(const std::string& manifestText);
std::string Sha256OfFile(const std::string& path);

}  // namespace roadtest
