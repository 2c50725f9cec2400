#pragma once
// Local files addressed by a plain path or a file:// URL, read the way a web request reads them.

#include <string>
#include <string_view>

#include "platform/net/TransferState.h"

namespace net {

// True for anything that is not a "scheme://" URL, and for file:// URLs.
bool IsLocalFile(std::string_view url);

// The file system path of a plain path or a file:// URL (percent-escapes decoded); empty when the
// URL names a host other than "localhost".
std::string LocalPath(std::string_view url);

// Reads the whole file. A file that cannot be read is a connection error: that is what the
// engine's request reports for an unreadable local file.
Response ReadLocalFile(std::string_view url);

}  // namespace net
