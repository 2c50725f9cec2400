/*
 * Plays the purchasing service: it builds a catalogue from the registered products, gives
 * purchases a transaction id and receipt, and reports outcomes to one listener. Initialize must
 * come first, since it sets the listener that purchases answer to and, on success, fills the
 * catalogue. Scripted requests are recorded under the mutex, and their answers go through Deliver
 * to the main thread or wait for ReleaseHeld. Listener calls are made with the mutex free, as a
 * listener may call back into the store.
 */
#include "platform/sdk/Store.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/device/Application.h"

#include "platform/base/ShellContext.h"

namespace sdk {
namespace {

struct StoreState {
  std::mutex mutex;
  StoreScript script;
  StoreRecord record;
  StoreController controller;
  ExtensionProvider extensions;
  // Not owned; initialisation and purchase answers that find it null are dropped.
  StoreListener* listener = nullptr;
  std::vector<Task> held;
  int transactions = 0;
};

StoreState& State() {
  return base::ShellContext::Current().Get<StoreState>();
}

// Runs `answer` on the main thread now, or keeps it for ReleaseHeld when the script holds.
void Deliver(Answer mode, Task answer) {
  if (mode == Answer::Hold) {
    std::lock_guard lock(State().mutex);
    State().held.push_back(std::move(answer));
    return;
  }
  PostToMainThread(std::move(answer), WaitOf(mode));
}

std::string ReceiptFor(const Product& product, const StoreScript& script) {
  // A scripted receipt is passed on as it is, even an empty or malformed one.
  if (script.receipt) return *script.receipt;
  const bool android = engine::Application::platform() == engine::RuntimePlatform::Android;
  nlohmann::json receipt = {{"Store", android ? "GooglePlay" : "AppleAppStore"},
                            {"TransactionID", product.transactionID}};
  if (android) {
    nlohmann::json data = {{"orderId", product.transactionID},
                           {"productId", product.definition.id},
                           {"purchaseToken", script.purchaseToken}};
    // Payload is a string holding JSON, and its "json" field is again such a string, so a reader
    // parses three times to reach orderId.
    receipt["Payload"] =
        nlohmann::json{{"json", data.dump()}, {"signature", script.signature}}.dump();
  } else {
    // Transactions are numbered alike on both platforms, so the first one here reads
    // MIIT-apple-receipt-GPA.1.
    receipt["Payload"] = "MIIT-apple-receipt-" + product.transactionID;
  }
  return receipt.dump();
}

}  // namespace

std::string FailureReasonName(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
      return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
      return "AppNotKnown";
  }
  return "Unknown";
}

void ConfigurationBuilder::AddProduct(std::string id, ProductType type,
                                      std::map<std::string, std::string> ids) {
  products.push_back({std::move(id), type, std::move(ids)});
}

Product* StoreController::WithID(const std::string& id) {
  // The pointer goes into products_ and holds only until a later initialisation replaces the
  // catalogue; of two products with the same id the first is found.
  auto it = std::find_if(products_.begin(), products_.end(),
                         [&](const Product& product) { return product.definition.id == id; });
  return it == products_.end() ? nullptr : &*it;
}

void StoreController::InitiatePurchase(const Product& product) {
  Store::Purchase(product);
}

void StoreController::ConfirmPendingPurchase(const Product& product) {
  std::lock_guard lock(State().mutex);
  // The id is only noted; an entry in record.pending stays there.
  State().record.confirmations.push_back(product.definition.id);
}

std::string AppleExtensions::GetTransactionReceiptForProduct(const Product& product) const {
  // Purchase fills the receipt in its own copy, the one the listener is given; the catalogue's
  // entry is left without it.
  return product.receipt;
}

void AppleExtensions::RestoreTransactions(std::function<void(bool)> completion) {
  {
    std::lock_guard lock(State().mutex);
    ++State().record.restores;
  }
  // Restoring follows no script: it reports success even when other answers are set to fail or
  // hold.
  PostToMainThread([completion = std::move(completion)] { completion(true); });
}

void Store::InitializeCore(const std::string& environment,
                           std::function<void(std::string error)> done) {
  Answer mode;
  {
    std::lock_guard lock(State().mutex);
    State().record.coreEnvironments.push_back(environment);
    mode = State().script.core;
  }
  const bool ok = Succeeds(mode);
  Deliver(mode, [done = std::move(done), ok] {
    done(ok ? std::string() : "services core initialisation failed");
  });
}

void Store::Initialize(StoreListener* listener, const ConfigurationBuilder& builder) {
  Answer mode;
  InitializationFailureReason failure;
  {
    std::lock_guard lock(State().mutex);
    State().record.initializations.push_back(builder.products);
    State().listener = listener;
    mode = State().script.initialize;
    failure = State().script.initializeFailure;
  }
  // Copied now, because the builder may be gone when the answer runs.
  std::vector<Product> catalogue;
  for (const ProductDefinition& definition : builder.products) {
    Product product;
    product.definition = definition;
    catalogue.push_back(std::move(product));
  }
  Deliver(mode, [mode, failure, catalogue = std::move(catalogue)]() mutable {
    StoreListener* listener;
    {
      std::lock_guard lock(State().mutex);
      // Read at delivery, so a Forget or a later Initialize in between takes effect.
      listener = State().listener;
    }
    if (!listener) return;
    if (!Succeeds(mode)) {
      listener->OnInitializeFailed(failure);
      return;
    }
    {
      std::lock_guard lock(State().mutex);
      for (Product& product : catalogue) {
        const auto& unavailable = State().script.unavailableProducts;
        // Products scripted as unavailable stay in the catalogue with the flag off, so WithID
        // still finds them.
        product.availableToPurchase = std::find(unavailable.begin(), unavailable.end(),
                                                product.definition.id) == unavailable.end();
      }
      State().controller.products_ = std::move(catalogue);
    }
    listener->OnInitialized(&State().controller, &State().extensions);
  });
}

void Store::Forget(const StoreListener* listener) {
  std::lock_guard lock(State().mutex);
  // Only the current listener is cleared: if A was replaced by B, Forget(A) leaves B in place.
  if (State().listener == listener) State().listener = nullptr;
}

void Store::Purchase(const Product& chosen) {
  Product product = chosen;
  StoreScript script;
  {
    std::lock_guard lock(State().mutex);
    State().record.purchases.push_back(product.definition.id);
    // A request takes a number whatever its answer: a cancelled GPA.1 is followed by GPA.2.
    product.transactionID = "GPA." + std::to_string(++State().transactions);
    // The whole script is copied, so changes made while the answer waits do not affect this
    // purchase.
    script = State().script;
  }
  product.receipt = ReceiptFor(product, script);
  Deliver(script.purchase, [product, script] {
    StoreListener* listener;
    {
      std::lock_guard lock(State().mutex);
      listener = State().listener;
    }
    if (!listener) return;
    if (script.purchase == Answer::Fail) {
      listener->OnPurchaseFailed(product, script.purchaseFailure);
    } else if (script.purchase == Answer::Cancel) {
      listener->OnPurchaseFailed(product, PurchaseFailureReason::UserCancelled);
    } else if (listener->ProcessPurchase(product) == ProcessingResult::Pending) {
      // Locked only after ProcessPurchase has returned, since a listener that confirms inside it
      // takes the same mutex.
      std::lock_guard lock(State().mutex);
      State().record.pending.push_back(product.definition.id);
    }
  });
}

StoreScript& Store::Script() {
  return State().script;
}

StoreRecord Store::Record() {
  std::lock_guard lock(State().mutex);
  return State().record;
}

void Store::ReleaseHeld() {
  std::vector<Task> held;
  {
    std::lock_guard lock(State().mutex);
    // Taken out under the lock and posted without it, in the order of the requests.
    held.swap(State().held);
  }
  for (Task& task : held)
    PostToMainThread(std::move(task));
}

}  // namespace sdk
