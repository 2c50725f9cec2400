#pragma once
// Shares a link through the social-network SDK's dialogue; the latest callback receives every
// result. An empty link, or an SDK that is not initialised, only shows the Arabic toast
// "فشل المشاركة". Main thread.

#include "platform/sdk/Social.h"
#include "services/share/SharedData.h"

namespace Script::Platform::Share {

class SharerFacebook : public SharerBase {
 public:
  base::Outcome<void> Share(const ShareData& data, ShareCallback latest) override;

 private:
  void ShareCallBack(const sdk::ShareResult& result);
};

}  // namespace Script::Platform::Share
