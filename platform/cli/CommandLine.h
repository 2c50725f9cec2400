#pragma once
// The house rules for a program's command line, over CLI11: --help prints the options and ends
// with 0; an unknown option, a missing or bad value ends with 2 after one line naming it. A value
// slot never takes the next option as its value ("--data --packed x" is refused, not read as a
// data folder named "--packed").

#include <CLI/CLI.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cli {

inline constexpr int kBadCommandLine = 2;

// The validator every value slot carries first: it refuses an option as the value.
const CLI::Validator& NotAnOption();

// Refuses a number below 0.
const CLI::Validator& NotNegative();

// Reads one of the names of `choices` into an enum; refuses any other text, listing the names.
template <typename Enum>
CLI::Validator Choice(const std::map<std::string, Enum>& choices) {
  std::string names;
  for (const auto& [name, value] : choices)
    names += (names.empty() ? "" : "|") + name;
  return CLI::Validator(
      [choices, names](std::string& text) -> std::string {
        auto found = choices.find(text);
        if (found == choices.end()) return "must be one of " + names + ", not " + text;
        text = std::to_string(static_cast<int>(found->second));
        return {};
      },
      names, "Choice");
}

// An option with a value, guarded by NotAnOption before any check the caller adds.
template <typename T>
CLI::Option* AddValue(CLI::App& app, const std::string& name, T& target,
                      const std::string& description) {
  return app.add_option(name, target, description)->check(NotAnOption());
}

// Parses `arguments` (without the program's name) into the options of `app`. None when the
// program goes on; otherwise the status to end with, the help or the error already printed.
std::optional<int> Parse(CLI::App& app, const std::vector<std::string>& arguments);
std::optional<int> Parse(CLI::App& app, int argc, char** argv);

}  // namespace cli
