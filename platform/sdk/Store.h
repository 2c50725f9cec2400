#pragma once
// In-process stand-in of the store purchasing service and its services core. Initialisation and
// purchases answer later on the main thread (see Delivery.h), as the store does; tests set the
// answers and read what the store was given.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/Delivery.h"

namespace sdk {

enum class ProductType { Consumable, NonConsumable, Subscription };

// The store's numbering: 0 to 6 as listed, then its catch-all.
enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
std::string FailureReasonName(InitializationFailureReason reason);

enum class ProcessingResult { Complete, Pending };

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
  std::map<std::string, std::string> storeSpecificIds;  // store name -> id in that store
};

struct Product {
  ProductDefinition definition;
  bool availableToPurchase = true;
  std::string transactionID;
  std::string receipt;
};

struct ConfigurationBuilder {
  std::vector<ProductDefinition> products;
  void AddProduct(std::string id, ProductType type, std::map<std::string, std::string> ids);
};

class StoreController {
 public:
  // Null when the catalogue has no such product.
  Product* WithID(const std::string& id);
  void InitiatePurchase(const Product& product);
  void ConfirmPendingPurchase(const Product& product);

 private:
  friend class Store;
  std::vector<Product> products_;
};

class AppleExtensions {
 public:
  std::string GetTransactionReceiptForProduct(const Product& product) const;
  void RestoreTransactions(std::function<void(bool)> completion);
};

class ExtensionProvider {
 public:
  AppleExtensions& GetAppleExtensions() { return apple_; }

 private:
  AppleExtensions apple_;
};

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual ProcessingResult ProcessPurchase(const Product& product) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
  virtual void OnInitialized(StoreController* controller, ExtensionProvider* extensions) = 0;
};

// How the stand-in answers; read when a request is made.
struct StoreScript {
  Answer core = Answer::Succeed;  // services-core initialisation
  Answer initialize = Answer::Succeed;
  InitializationFailureReason initializeFailure = InitializationFailureReason::AppNotKnown;
  Answer purchase = Answer::Succeed;
  PurchaseFailureReason purchaseFailure = PurchaseFailureReason::PaymentDeclined;
  std::vector<std::string> unavailableProducts;  // registered but not for sale
  // The receipt of the next purchase; empty: the store's usual form for the platform.
  std::optional<std::string> receipt;
  std::string purchaseToken = "purchase-token-0";
  std::string signature = "signature-0";
};

// What the stand-in was given.
struct StoreRecord {
  std::vector<std::string> coreEnvironments;
  std::vector<std::vector<ProductDefinition>> initializations;
  std::vector<std::string> purchases;
  std::vector<std::string> confirmations;
  std::vector<std::string> pending;  // purchases the listener left unfinished
  int restores = 0;
};

class Store {
 public:
  // Services core: `done(error)` on the main thread, error empty on success.
  static void InitializeCore(const std::string& environment,
                             std::function<void(std::string error)> done);
  // The listener must outlive the store's answers; purchases report to the latest one.
  static void Initialize(StoreListener* listener, const ConfigurationBuilder& builder);

  // A listener that goes away; answers still under way then reach no one.
  static void Forget(const StoreListener* listener);

  static StoreScript& Script();
  static StoreRecord Record();
  // Delivers the held answers; a held request answers as a success.
  static void ReleaseHeld();

 private:
  friend class StoreController;
  static void Purchase(const Product& product);
};

}  // namespace sdk
