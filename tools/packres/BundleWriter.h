#pragma once

#include <string>

namespace packres {

// Writes every file under `folder` (sub-folders included, names relative to it with '/') into a
// zip archive at `archive_path`, in name order and with fixed times and permissions, so that the
// same folder always gives the same bytes. False, with `error` set, on failure.
bool WriteBundle(const std::string& folder, const std::string& archive_path, std::string& error);

}  // namespace packres
