#pragma once
// The Twitter sharer: Share returns at once; nothing is stored, shown or called back.

#include "services/share/SharedData.h"

namespace Script::Platform::Share {

class SharerTwitter : public SharerBase {
 public:
  base::Outcome<void> Share(const ShareData&, ShareCallback) override { return {}; }
};

}  // namespace Script::Platform::Share
