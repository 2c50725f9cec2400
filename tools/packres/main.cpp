// packres: builds a resource folder (bundles, copied files and "version.txt") from a source folder.

#include <charconv>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include "tools/packres/ResourcePacker.h"

namespace {

constexpr const char* kUsage =
    "usage: packres --source DIR --output DIR [--package-name NAME] [--package-id ID]\n"
    "               [--app-version VERSION] [--res-version N]\n"
    "Each sub-folder of DIR becomes a bundle named after it, each file is copied, and\n"
    "version.txt lists them with size and SHA-256.\n";

// Takes digits up to the largest int. "3x" fails because `end` stops before the x, "-1" fails the
// sign check, and an empty text or 2147483648 fails in from_chars.
bool ParseResVersion(std::string_view text, int& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

// Fills the options from "--name value" pairs; false with a message on anything else.
bool ParseArguments(int argc, char** argv, packres::PackOptions& options, std::string& message) {
  // Points at the fields of `options`, so storing through an entry changes the caller's struct. A
  // new text option needs only a new line here.
  std::map<std::string_view, std::string*> text_options = {
      {"--source", &options.source},
      {"--output", &options.output},
      {"--package-name", &options.package_name},
      {"--package-id", &options.package_id},
      {"--app-version", &options.app_version},
  };
  // Names and values alternate, so each step moves by two and `i + 1` is the value. A name at the
  // end has none and is reported before it is looked up.
  for (int i = 1; i < argc; i += 2) {
    std::string_view name = argv[i];
    if (i + 1 >= argc) {
      message = "missing value for " + std::string(name);
      return false;
    }
    std::string_view value = argv[i + 1];
    if (name == "--res-version") {
      if (!ParseResVersion(value, options.res_version)) {
        message = "--res-version needs a whole number >= 0, not " + std::string(value);
        return false;
      }
    } else if (auto it = text_options.find(name); it != text_options.end()) {
      *it->second = value;
    } else {
      message = "unknown option " + std::string(name);
      return false;
    }
  }
  // Defaults exist for the other options only. An option given with an empty value counts as left
  // out here.
  if (options.source.empty() || options.output.empty())
    message = "--source and --output are needed";
  return message.empty();
}

}  // namespace

// Exits with 2 for a bad command line, together with the usage text, with 1 when packing fails and
// with 0 on success.
int main(int argc, char** argv) {
  packres::PackOptions options;
  std::string message;
  if (!ParseArguments(argc, argv, options, message)) {
    std::fprintf(stderr, "packres: %s\n%s", message.c_str(), kUsage);
    return 2;
  }
  packres::PackResult result = packres::PackResources(options);
  if (!result.ok) {
    std::fprintf(stderr, "packres: %s\n", result.error.c_str());
    return 1;
  }
  std::printf("packres: %d entries, resVersion %d, written to %s\n", result.entries,
              options.res_version, options.output.c_str());
  return 0;
}
