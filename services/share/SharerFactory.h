#pragma once
// The sharers by kind, each made on its first request and kept; none gives null, any other kind
// is refused. Main thread.

#include "services/share/SharedData.h"

namespace Script::Platform::Share {

class SharerFactory {
 public:
  // An unserved kind: the argument-out-of-range failure of "sharerType".
  static base::Outcome<SharerBase*> GetSharer(SharerType sharerType);
};

}  // namespace Script::Platform::Share
