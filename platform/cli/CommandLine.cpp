/*
 * Checks option values and turns a CLI11 parse into either no value, meaning go on, or a status to
 * end with. The argc overload drops the program name and forwards to the vector overload, which
 * sends help to stdout and errors to stderr.
 */
#include "platform/cli/CommandLine.h"

#include <cctype>
#include <cstdio>

namespace cli {
// CLI11 fills a value slot with the next argument whatever it is; an option there means the
// value was left out.
const CLI::Validator& NotAnOption() {
  static const CLI::Validator validator(
      [](const std::string& value) -> std::string {
        // A single dash counts only with exactly one letter after it: -x and --data are refused,
        // while -5 and a lone - pass as values.
        if (value.starts_with("--") || (value.size() == 2 && value[0] == '-' &&
                                        std::isalpha(static_cast<unsigned char>(value[1]))))
          return "needs a value; " + value + " is an option";
        return {};
      },
      "", "NotAnOption");
  return validator;
}

const CLI::Validator& NotNegative() {
  static const CLI::Validator validator(
      [](const std::string& value) -> std::string {
        // Looks at the text alone, so -0 is refused too.
        return value.starts_with('-') ? "must not be negative, not " + value : "";
      },
      "", "NotNegative");
  return validator;
}

namespace {

int Refuse(const CLI::App& app, const std::string& error) {
  std::fprintf(stderr, "%s: %s\nRun with --help for the options.\n", app.get_name().c_str(),
               error.c_str());
  return kBadCommandLine;
}

}  // namespace

std::optional<int> Parse(CLI::App& app, const std::vector<std::string>& arguments) {
  // CLI11 takes arguments from the back of the vector, so --data x is handed over as x, --data.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  // CallForHelp and ExtrasError derive from ParseError, so their handlers must come before the
  // general one.
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::ExtrasError&) {
    std::string extra = app.remaining().empty() ? "" : app.remaining().front();
    return Refuse(app,
                  (extra.starts_with('-') ? "unknown option " : "unexpected argument ") + extra);
  } catch (const CLI::ParseError& error) {
    return Refuse(app, error.what());
  }
  return std::nullopt;
}

std::optional<int> Parse(CLI::App& app, int argc, char** argv) {
  // With argc 0 there is no program name to skip and the list is empty.
  return Parse(app, std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}

}  // namespace cli
