#include "services/pay/PayerIAP.h"

#include <nlohmann/json.hpp>

#include "platform/base/ShellContext.h"
#include "platform/device/Application.h"
#include "platform/device/Debug.h"

namespace Script::Platform::Pay {
namespace {

using engine::Debug;

struct FailureText {
  int code;
  const char* text;
};

// Indexed by the store's failure reason number; the last row serves every other number.
constexpr FailureText kFailureTexts[] = {
    {-105, "支付不可用"},   {-102, "上一笔交易还未完成"}, {-104, "商品不可用"}, {-107, "签名无效"},
    {-101, "用户取消交易"}, {-103, "拒绝付款"},           {-106, "重复交易"},   {-1, "未知错误"},
};

FailureText FailureFor(sdk::PurchaseFailureReason reason) {
  const int number = static_cast<int>(reason);
  return number >= 0 && number <= 6 ? kFailureTexts[number] : kFailureTexts[7];
}

PayedData Failed(int code, const std::string& text) {
  PayedData data;
  data.code = code;
  data.error = "==========IAP pay failed error = " + text + "==========";
  return data;
}

bool IsAndroid() {
  return engine::Application::platform() == engine::RuntimePlatform::Android;
}

// A JSON value as text: strings as they are, anything else in its JSON form.
std::string AsText(const nlohmann::json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string PlatformName(engine::RuntimePlatform platform) {
  switch (platform) {
    case engine::RuntimePlatform::OSXEditor:
      return "OSXEditor";
    case engine::RuntimePlatform::WindowsEditor:
      return "WindowsEditor";
    case engine::RuntimePlatform::IPhonePlayer:
      return "IPhonePlayer";
    case engine::RuntimePlatform::Android:
      return "Android";
    case engine::RuntimePlatform::OtherDevice:
      break;
  }
  return "OtherDevice";
}

void Register(sdk::ConfigurationBuilder& builder, const ProductIdList& ids, sdk::ProductType type,
              const std::string& store) {
  if (!ids) return;
  for (const std::string& id : *ids)
    builder.AddProduct(id, type, {{store, id}});
}

}  // namespace

PayCallback& PayerIAP::callback() {
  struct Stored {
    PayCallback callback;
  };
  return base::ShellContext::Current().Get<Stored>().callback;
}

PayerIAP::PayerIAP() : environment("production") {}

PayerIAP::~PayerIAP() {
  *alive_ = false;
  sdk::Store::Forget(this);
}

void PayerIAP::Init(const ProductIdLists& allProductIds) {
  if (IsInitialized()) return;
  std::weak_ptr<bool> alive = alive_;
  sdk::Store::InitializeCore(environment, [this, alive, allProductIds](const std::string& error) {
    if (alive.expired()) return;
    if (!error.empty()) {
      Debug::LogError("[PayerIAP]Init 服务初始化失败，无法加载内购: " + error);
      return;
    }
    ResumeInit(allProductIds);
  });
}

void PayerIAP::ResumeInit(const ProductIdLists& allProductIds) {
  if (allProductIds) {
    const auto& lists = *allProductIds;
    if (lists.size() >= 1) _consumableProductList = lists[0];
    if (lists.size() >= 2) _nonConsumableProductList = lists[1];
    if (lists.size() >= 3) _subscriptionProductList = lists[2];
  }
  const std::string store = IsAndroid() ? "GooglePlay" : "MacAppStore";
  sdk::ConfigurationBuilder builder;
  Register(builder, _consumableProductList, sdk::ProductType::Consumable, store);
  Register(builder, _nonConsumableProductList, sdk::ProductType::NonConsumable, store);
  Register(builder, _subscriptionProductList, sdk::ProductType::Subscription, store);
  sdk::Store::Initialize(this, builder);
}

void PayerIAP::Pay(const std::string& productId, const PayCallback&) {
  if (!IsInitialized()) {
    Deliver(Failed(-1, "not init"));
    Init(std::nullopt);
    return;
  }
  sdk::Product* product = _storeController->WithID(productId);
  if (!product) {
    Debug::LogError("fail+++produdt is null +++" + productId);
    return;
  }
  if (!product->availableToPurchase) {
    Debug::LogError("fail +++ id is +++" + productId);
    return;
  }
  purchasingProductId = productId;
  _storeController->InitiatePurchase(*product);
  Debug::Log("==========Purchasing product asychronously: '" + product->definition.id +
             "'==========");
}

void PayerIAP::OnInitialized(sdk::StoreController* controller, sdk::ExtensionProvider* extensions) {
  _storeController = controller;
  _extensionProvider = extensions;
  _appleExtensions = &extensions->GetAppleExtensions();
  Debug::Log("==========IAP pay init success==========");
}

void PayerIAP::OnInitializeFailed(sdk::InitializationFailureReason reason) {
  Debug::Log("==========IAP pay init fail error = " + sdk::FailureReasonName(reason) +
             "==========");
}

sdk::ProcessingResult PayerIAP::ProcessPurchase(const sdk::Product& product) {
  purchasingProductId.clear();
  PayedData data;
  data.transactionId = product.transactionID;
  data.productId = product.definition.id;
  if (IsAndroid()) {
    ReadAndroidReceipt(product.receipt, data);
  } else {
    data.code = 1;
    data.receipt = _appleExtensions ? _appleExtensions->GetTransactionReceiptForProduct(product)
                                    : product.receipt;
  }
  Deliver(data);
  if (data.code < 0) {
    // The store keeps the purchase and offers it again; nothing of the receipt is logged.
    Debug::LogError("[PayerIAP]ProcessPurchase: unreadable receipt for productId = " +
                    product.definition.id);
    return sdk::ProcessingResult::Pending;
  }
  Debug::Log("==========IAP pay success productId = " + product.definition.id + "==========");
  return sdk::ProcessingResult::Complete;
}

void PayerIAP::ReadAndroidReceipt(const std::string& receipt, PayedData& data) const {
  const auto outer = nlohmann::json::parse(receipt, nullptr, false);
  const auto payload =
      outer.is_object() && outer.contains("Payload") && outer["Payload"].is_string()
          ? nlohmann::json::parse(outer["Payload"].get<std::string>(), nullptr, false)
          : nlohmann::json();
  if (!payload.is_object()) {
    data.code = -1;
    data.error = "==========IAP pay failed error = receipt without payload==========";
    return;
  }
  data.code = 0;
  if (payload.contains("signature")) data.signature = AsText(payload["signature"]);
  if (payload.contains("json")) data.purchaseToken = AsText(payload["json"]);
}

void PayerIAP::OnPurchaseFailed(const sdk::Product&, sdk::PurchaseFailureReason reason) {
  purchasingProductId.clear();
  const FailureText failure = FailureFor(reason);
  Deliver(Failed(failure.code, failure.text));
}

void PayerIAP::RestorePurchases() {
  if (!IsInitialized()) {
    Debug::Log("RestorePurchases FAIL. Not initialized.");
    return;
  }
  const auto platform = engine::Application::platform();
  if (platform != engine::RuntimePlatform::IPhonePlayer &&
      platform != engine::RuntimePlatform::OSXEditor) {
    Debug::Log("RestorePurchases FAIL. Not supported on this platform. Current = " +
               PlatformName(platform));
    return;
  }
  Debug::Log("RestorePurchases started ...");
  _extensionProvider->GetAppleExtensions().RestoreTransactions([](bool result) {
    Debug::Log(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
               ". If no further messages, no purchases available to restore.");
  });
}

void PayerIAP::CancelPurchase() {
  if (purchasingProductId.empty() || !_storeController) return;
  sdk::Product* product = _storeController->WithID(purchasingProductId);
  if (!product || !product->availableToPurchase) return;
  _storeController->ConfirmPendingPurchase(*product);
  purchasingProductId.clear();
}

void PayerIAP::Deliver(const PayedData& data) const {
  if (const PayCallback& stored = callback()) stored(data);
}

}  // namespace Script::Platform::Pay
