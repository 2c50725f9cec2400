#pragma once
// The Huawei channel's payer: every operation returns at once and no record is ever delivered.

#include "services/pay/PayedData.h"

namespace Script::Platform::Pay {

class PayerHuawei : public PayerBase {
 public:
  static inline PayCallback callback;  // stored by the factory, read by nothing

  void Init(const ProductIdLists&) override {}
  void Pay(const std::string&, const PayCallback&) override {}
};

}  // namespace Script::Platform::Pay
