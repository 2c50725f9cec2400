#pragma once
// Chooses the payer of the app's distribution channel (App::Instance().packageId, compared
// exactly): the Huawei channel's PayerHuawei, the store channels' shared PayerIAP. Each is made on
// its first request and kept for the life of the app. Main thread.

#include "platform/base/Outcome.h"
#include "services/pay/PayedData.h"

namespace Script::Platform::Pay {

class PayerFactory {
 public:
  // An unserved package id: the argument-out-of-range failure of "packageId".
  static base::Outcome<PayerBase*> GetPayer();
  // The same choice; also stores `callback` as the chosen payer's result callback.
  static base::Outcome<PayerBase*> GetPayer(PayCallback callback);
};

}  // namespace Script::Platform::Pay
