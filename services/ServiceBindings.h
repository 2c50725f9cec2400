#pragma once
// The service members that scripts call. A factory answers with the provider's kind: 1 a provider,
// 0 none, -1 a key it does not serve (the facade raises the argument-out-of-range error naming its
// parameter). Results reach the script callback as records that the facade builds ("Deliver" of
// the record's class); a callback whose domain was disposed is dropped.

#include <cstdint>
#include <string>

#include "platform/script/ScriptCallback.h"

namespace services {

class PayBindings {
 public:
  static int32_t ChoosePayer();
  static int32_t ChoosePayerStoring(script::ScriptCallback callback);
  // `productIdsJson`: the id lists as a JSON array of arrays (or nulls); empty for none.
  static void Init(const std::string& productIdsJson);
  static void Pay(const std::string& productId);
};

class LoginBindings {
 public:
  static int32_t AuthorOf(int32_t loginType);
  // False when the provider's plug-in refused the call.
  static bool Authorize(int32_t loginType, script::ScriptCallback callback);
  static void Cancel(int32_t loginType);
};

class ShareBindings {
 public:
  static int32_t SharerOf(int32_t sharerType);
  // False when the link is not an absolute address.
  static bool Share(int32_t sharerType, const std::string& url, bool hasUrl,
                    script::ScriptCallback callback);
};

class AnalyticBindings {
 public:
  static int32_t AnalyzerOf(int32_t analyzerType);
  static void SendNormal(int32_t analyzerType, const std::string& key);
  // 0 sent, 1 not implemented, 2 the price is not a number.
  static int32_t SendPay(int32_t analyzerType, const std::string& currency,
                         const std::string& price);
  static int32_t SendAdjustPay(const std::string& key, const std::string& currency,
                               const std::string& price);
};

}  // namespace services
