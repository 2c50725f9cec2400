/*
 * Fills a DevServerOptions from the command line, argument by argument. Plain flags are matched
 * first; for any other name the next argument is taken as its value before the name is compared.
 * Numbers go through ParseNumber and texts are stored as given. The first problem sets `error` and
 * ends the parse, and what was stored before it stays.
 */
#include "tools/devserver/DevServerOptions.h"

#include <charconv>
#include <string_view>

namespace devserver {

const char* const kUsage =
    "usage: devserver --resources DIR [options]\n"
    "  --port N               port on 127.0.0.1 (0, the default: a free one)\n"
    "  --newer DIR            newer resources: a folder with a higher resVersion\n"
    "  --ban DEVICE_ID        the version service bans the device, naming DEVICE_ID\n"
    "  --force-update URL     the version service names another app version and this store URL\n"
    "  --store-version V      the app version of a forced update (default: the caller's + \".1\")\n"
    "  --enable-log           the version service switches logging on\n"
    "  --error-status         the version service answers 500\n"
    "  --malformed            the version service answers text that is not JSON\n"
    "  --fail NAME            the content server fails file NAME ...\n"
    "  --fail-times N         ... N times (default 1) ...\n"
    "  --drop                 ... by dropping the connection instead of answering 500\n"
    "Stops on SIGINT or SIGTERM.\n";

namespace {

// The whole text must be the number: "80x" and "" fail because `end` or the error code tells.
// 70000 against a high of 65535 fails too, but by then `value` has been overwritten.
bool ParseNumber(std::string_view text, int low, int high, int& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

}  // namespace

// `error` must be empty on entry, since the checks below read any text in it as a failure.
bool ParseOptions(int argc, char** argv, DevServerOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view name = argv[i];
    // Moves `i` on to the value so that the loop does not read it as an option; null when the name
    // is the last argument.
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (name == "--enable-log") {
      options.enable_log = true;
    } else if (name == "--error-status") {
      options.error_status = true;
    } else if (name == "--malformed") {
      options.malformed = true;
    } else if (name == "--drop") {
      options.drop = true;
    } else if (const char* value = next(); !value) {
      error = "unknown option or missing value: " + std::string(name);
      return false;
    } else if (name == "--port") {
      if (!ParseNumber(value, 0, 65535, options.port)) error = "bad port " + std::string(value);
    } else if (name == "--fail-times") {
      if (!ParseNumber(value, 0, 1000000, options.fail_times))
        error = "bad count " + std::string(value);
    } else if (name == "--resources") {
      options.resources = value;
    } else if (name == "--newer") {
      options.newer = value;
    } else if (name == "--ban") {
      options.ban_device_id = value;
    } else if (name == "--force-update") {
      options.store_url = value;
    } else if (name == "--store-version") {
      options.store_version = value;
    } else if (name == "--fail") {
      options.fail_name = value;
    } else {
      error = "unknown option " + std::string(name);
    }
    if (!error.empty()) return false;
  }
  if (options.resources.empty()) error = "--resources is needed";
  return error.empty();
}

}  // namespace devserver
