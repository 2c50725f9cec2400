#pragma once
// The Huawei channel's payer: every operation returns at once and no record is ever delivered.

#include "platform/base/ShellContext.h"
#include "services/pay/PayedData.h"

namespace Script::Platform::Pay {

class PayerHuawei : public PayerBase {
 public:
  // Stored by the factory, read by nothing.
  static PayCallback& callback() {
    struct Stored {
      PayCallback callback;
    };
    return base::ShellContext::Current().Get<Stored>().callback;
  }

  void Init(const ProductIdLists&) override {}
  void Pay(const std::string&, const PayCallback&) override {}
};

}  // namespace Script::Platform::Pay
