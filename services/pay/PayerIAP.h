#pragma once
// The store channels' payer (Google Play and iOS): drives the store purchasing service and its
// services core, and is the store's listener. Every result goes to the static `callback`, the one
// the factory stored; the callback handed to Pay is not used. Main thread.

#include <memory>
#include <string>

#include "platform/sdk/Store.h"
#include "services/pay/PayedData.h"

namespace Script::Platform::Pay {

class PayerIAP : public PayerBase, public sdk::StoreListener {
 public:
  // The scripts' result callback, stored by the factory.
  static PayCallback& callback();

  PayerIAP();
  ~PayerIAP() override;

  // Starts the asynchronous set-up (services core, then the store) unless initialised.
  void Init(const ProductIdLists& allProductIds) override;
  void Pay(const std::string& productId, const PayCallback& unused) override;

  void OnInitializeFailed(sdk::InitializationFailureReason reason) override;
  sdk::ProcessingResult ProcessPurchase(const sdk::Product& product) override;
  void OnPurchaseFailed(const sdk::Product& product, sdk::PurchaseFailureReason reason) override;
  void OnInitialized(sdk::StoreController* controller, sdk::ExtensionProvider* extensions) override;

  void RestorePurchases();
  void CancelPurchase();

  bool IsInitialized() const { return _storeController && _extensionProvider; }

  std::string purchasingProductId;
  const std::string environment;

 private:
  void ResumeInit(const ProductIdLists& allProductIds);
  // The Android receipt's signature and purchase data; a failure record when they are unreadable.
  void ReadAndroidReceipt(const std::string& receipt, PayedData& data) const;
  void Deliver(const PayedData& data) const;

  sdk::StoreController* _storeController = nullptr;
  sdk::ExtensionProvider* _extensionProvider = nullptr;
  sdk::AppleExtensions* _appleExtensions = nullptr;
  ProductIdList _consumableProductList;
  ProductIdList _nonConsumableProductList;
  ProductIdList _subscriptionProductList;
  // Cleared by the destructor, so that a set-up resuming after it does nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Script::Platform::Pay
