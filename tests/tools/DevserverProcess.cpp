/*
 * Starts the server and takes its URL and port from the first line it prints. Constructing
 * process_ blocks until that line or the end of the output arrives, so both values are settled
 * when the constructor returns.
 */
#include "tests/tools/DevserverProcess.h"

#include <charconv>
#include <string_view>

namespace testing_support {
namespace {

constexpr std::string_view kListening = "devserver listening on ";
constexpr std::string_view kLoopback = "http://127.0.0.1:";

std::vector<std::string> Command(const std::string& program, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), program);
  return arguments;
}

}  // namespace

DevserverProcess::DevserverProcess(const std::string& program, std::vector<std::string> arguments)
    : process_(Command(program, std::move(arguments))) {
  std::string_view line = process_.first_line();
  if (!line.starts_with(kListening)) return;
  std::string_view url = line.substr(kListening.size());
  if (!url.starts_with(kLoopback)) return;
  std::string_view port = url.substr(kLoopback.size());
  int number = 0;
  auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
  // The port must fill the rest of the line: 8080 is taken, while 8080x or 0 leaves url_ empty and
  // port_ at 0.
  if (error != std::errc() || end != port.data() + port.size() || number <= 0) return;
  port_ = number;
  url_ = std::string(url);
}

}  // namespace testing_support
