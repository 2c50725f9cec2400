#pragma once
// The sharing family's request and result records, callback and base.

#include <functional>
#include <optional>
#include <string>

#include "platform/base/Outcome.h"

namespace Script::Platform::Share {

enum class SharerType { none = 0, facebook = 1, twitter = 2 };

struct ShareData {
  std::optional<std::string> url;
};

struct SharedData {
  int code = 0;  // 0 shared, -1 cancelled or failed
};

using ShareCallback = std::function<void(const SharedData&)>;

class SharerBase {
 public:
  virtual ~SharerBase() = default;
  // A failure is a link that is not an absolute address (the callback is stored already).
  virtual base::Outcome<void> Share(const ShareData& data, ShareCallback callback) = 0;

  ShareCallback callback;
};

}  // namespace Script::Platform::Share
