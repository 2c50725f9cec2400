#pragma once
// The purchase family's result record and the scripts' result callback. Text fields are null
// (empty optional) unless set.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Script::Platform::Pay {

struct PayedData {
  int code = 0;  // 0 Android purchase, 1 other platforms' purchase, negative failure
  std::optional<std::string> error;
  std::optional<std::string> buyerId;
  std::optional<std::string> transactionId;
  std::optional<std::string> productId;
  std::optional<std::string> receipt;
  std::optional<std::string> purchaseToken;
  std::optional<std::string> signature;
};

using PayCallback = std::function<void(const PayedData&)>;

// Consumable, non-consumable and subscription ids, in this order; the array and each list may be
// absent, and the array may be shorter.
using ProductIdList = std::optional<std::vector<std::string>>;
using ProductIdLists = std::optional<std::vector<ProductIdList>>;

class PayerBase {
 public:
  virtual ~PayerBase() = default;
  virtual void Init(const ProductIdLists& allProductIds) = 0;
  virtual void Pay(const std::string& productId, const PayCallback& callback) = 0;
};

}  // namespace Script::Platform::Pay
