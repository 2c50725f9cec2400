/*
 * Appends the URL, status, file and error that are set to `what`, so a failure with none of them
 * yields `what` alone.
 */
#include "launcher/LauncherFailure.h"

std::string LauncherFailure::Describe() const {
  std::string line = what;
  auto add = [&line, first = true](const std::string& part) mutable {
    line += first ? ": " : ", ";
    line += part;
    first = false;
  };
  if (!url.empty()) add("url " + url);
  if (httpStatus != 0) add("HTTP status " + std::to_string(httpStatus));
  if (!file.empty()) add("file " + file);
  if (!systemError.empty()) add("error " + systemError);
  return line;
}
