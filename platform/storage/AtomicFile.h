#pragma once
// Durable file writes: the bytes go to a temporary file in the target's folder, which is flushed to
// disk and renamed over the target, and the folder is flushed too. A crash leaves the old file or
// the new one under the real name, never a part of one; at worst a temporary file stays behind,
// which RemoveTemporaryFiles deletes at the next start.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/Outcome.h"

namespace engine {

// On failure the error names the path and the cause.
using WriteResult = base::Outcome<void>;

WriteResult WriteFileAtomically(const std::string& path, std::string_view bytes);
WriteResult WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// Temporary files are named "." + target name + "." + random + ".partial".
bool IsTemporaryFileName(std::string_view file_name);

// Deletes the temporary files that interrupted writes left in `folder` (not in sub-folders).
// Returns how many were deleted; files that cannot be deleted are logged as warnings.
int RemoveTemporaryFiles(const std::string& folder);

}  // namespace engine
