/*
 * Carries script calls to the payment, login, share and analytics providers and brings their
 * results back. Each call asks the factory for the provider again and keeps no pointer between
 * calls. Where a result is due, the script callback is wrapped in a RecordDelivery, captured in a
 * native callback and handed to the provider; when that fires, the result's fields go to the
 * facade as a flat list.
 */
#include "services/ServiceBindings.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "script_host/ILManager.h"
#include "services/analytic/AnalyzerFactory.h"
#include "services/analytic/Analyzers.h"
#include "services/authorize/AuthorFactory.h"
#include "services/pay/PayerFactory.h"
#include "services/share/SharerFactory.h"

namespace services {
namespace {

using script::ScriptValue;

// An absent text crosses as a default ScriptValue and not as an empty string, so the facade can
// tell the two apart.
ScriptValue Text(const std::optional<std::string>& text) {
  return text ? script::TextValue(*text) : ScriptValue{};
}

// Hands `fields` to the facade's "Deliver" of `recordType`, which builds the record and calls the
// callback. Any thread; nothing happens once the callback's domain is gone. Only callbacks of the
// host's domain are served: records are built there.
class RecordDelivery {
 public:
  // The type name is kept as a view, so it must outlive the delivery; the callers pass string
  // literals. For a callback owned by another domain, domain_ stays empty and each later delivery
  // ends at the lock.
  RecordDelivery(script::ScriptCallback callback, const char* recordType)
      : callback_(std::move(callback)), record_type_(recordType) {
    const std::shared_ptr<script::ScriptDomain>& host = ILManager::Instance()->mAppDomain;
    if (host && host->State() == callback_.Target().Owner()) domain_ = host;
  }

  // Tests only the callback, not the domain: a live callback of a foreign domain is still stored
  // by the callers and dropped at delivery.
  explicit operator bool() const { return callback_.IsAlive(); }

  void operator()(std::vector<ScriptValue> fields) const {
    // The lock keeps the domain object in existence for the whole call; IsAlive is asked as well
    // because a disposed domain may still be held by others.
    const std::shared_ptr<script::ScriptDomain> domain = domain_.lock();
    if (!callback_ || !domain || !domain->IsAlive()) return;
    // "Deliver" takes the callback first and the record's fields after it, in the order the caller
    // listed them.
    fields.insert(fields.begin(), ScriptValue(callback_.Target()));
    (void)domain->Invoke(record_type_, "Deliver", fields);
  }

 private:
  script::ScriptCallback callback_;
  std::weak_ptr<script::ScriptDomain> domain_;
  std::string_view record_type_;
};

// Keeps a refused key apart from a key served with null: AnalyzerOf(0) gives 0 for `none`,
// AnalyzerOf(9) gives -1.
template <class T>
int32_t KindOf(const base::Outcome<T*>& provider) {
  if (!provider) return -1;
  return provider.value() ? 1 : 0;
}

// The provider of a kind the facade was told exists; null otherwise.
template <class T>
T* Provider(base::Outcome<T*>&& provider) {
  // Folds a refused key and a null provider into null, so callers that must tell them apart use
  // KindOf.
  return provider ? provider.value() : nullptr;
}

// Malformed JSON does not throw here: the parser returns a discarded value, which is no array and
// so gives no lists. An entry that is not an array keeps its place as an empty optional, while ids
// that are not strings are left out: [["a","b"],null,[1,"c"]] becomes {a,b}, none, {c}.
Script::Platform::Pay::ProductIdLists ParseProductIds(const std::string& json) {
  const auto tree = nlohmann::json::parse(json, nullptr, false);
  if (!tree.is_array()) return std::nullopt;
  std::vector<Script::Platform::Pay::ProductIdList> lists;
  for (const auto& list : tree) {
    if (!list.is_array()) {
      lists.emplace_back(std::nullopt);
      continue;
    }
    std::vector<std::string> ids;
    for (const auto& id : list) {
      if (id.is_string()) ids.push_back(id.get<std::string>());
    }
    lists.emplace_back(std::move(ids));
  }
  return lists;
}

}  // namespace

namespace pay = Script::Platform::Pay;
namespace login = Script::Platform::Authorize;
namespace share = Script::Platform::Share;
namespace analytic = Script::Platform::Analytic;

int32_t PayBindings::ChoosePayer() {
  return KindOf(pay::PayerFactory::GetPayer());
}

int32_t PayBindings::ChoosePayerStoring(script::ScriptCallback callback) {
  pay::PayCallback stored;
  // Without a live callback the factory is still asked, with an empty function.
  if (RecordDelivery deliver{std::move(callback), "Script.Platform.Pay.PayedData"}) {
    stored = [deliver](const pay::PayedData& data) {
      // The order is a contract with the facade's "Deliver" for this record; a field moved here
      // must move there too.
      deliver({data.code, Text(data.error), Text(data.transactionId), Text(data.productId),
               Text(data.receipt), Text(data.purchaseToken), Text(data.signature)});
    };
  }
  return KindOf(pay::PayerFactory::GetPayer(std::move(stored)));
}

void PayBindings::Init(const std::string& productIdsJson) {
  if (pay::PayerBase* payer = Provider(pay::PayerFactory::GetPayer())) {
    payer->Init(ParseProductIds(productIdsJson));
  }
}

void PayBindings::Pay(const std::string& productId) {
  if (pay::PayerBase* payer = Provider(pay::PayerFactory::GetPayer())) payer->Pay(productId, {});
}

int32_t LoginBindings::AuthorOf(int32_t loginType) {
  return KindOf(login::AuthorFactory::GetAuthor(static_cast<login::LoginType>(loginType)));
}

bool LoginBindings::Authorize(int32_t loginType, script::ScriptCallback callback) {
  login::AuthorBase* author =
      Provider(login::AuthorFactory::GetAuthor(static_cast<login::LoginType>(loginType)));
  // False is kept for a call that the provider refused, so a missing provider answers true and the
  // callback is never called.
  if (!author) return true;
  login::LoginCallback stored;
  if (RecordDelivery deliver{std::move(callback), "Script.Platform.Authorize.AuthorizedData"}) {
    // The login type travels as the first field, ahead of the record's own.
    stored = [deliver](login::LoginType type, const login::AuthorizedData& data) {
      deliver({static_cast<int32_t>(type), data.code, Text(data.error), Text(data.userId),
               Text(data.token)});
    };
  }
  return author->Authorize(std::move(stored)).ok();
}

void LoginBindings::Cancel(int32_t loginType) {
  if (login::AuthorBase* author =
          Provider(login::AuthorFactory::GetAuthor(static_cast<login::LoginType>(loginType)))) {
    author->CancelAuthorize();
  }
}

int32_t ShareBindings::SharerOf(int32_t sharerType) {
  return KindOf(share::SharerFactory::GetSharer(static_cast<share::SharerType>(sharerType)));
}

bool ShareBindings::Share(int32_t sharerType, const std::string& url, bool hasUrl,
                          script::ScriptCallback callback) {
  share::SharerBase* sharer =
      Provider(share::SharerFactory::GetSharer(static_cast<share::SharerType>(sharerType)));
  if (!sharer) return true;
  share::ShareCallback stored;
  if (RecordDelivery deliver{std::move(callback), "Script.Platform.Share.SharedData"}) {
    stored = [deliver](const share::SharedData& data) { deliver({data.code}); };
  }
  share::ShareData data;
  // The flag separates no link from an empty one; without it the record's url keeps its default.
  if (hasUrl) data.url = url;
  return sharer->Share(data, std::move(stored)).ok();
}

int32_t AnalyticBindings::AnalyzerOf(int32_t analyzerType) {
  return KindOf(
      analytic::AnalyzerFactory::GetSharer(static_cast<analytic::AnalyzerType>(analyzerType)));
}

void AnalyticBindings::SendNormal(int32_t analyzerType, const std::string& key) {
  if (analytic::AnalyzerBase* analyzer = Provider(analytic::AnalyzerFactory::GetSharer(
          static_cast<analytic::AnalyzerType>(analyzerType)))) {
    analyzer->SendNormalEvent(key);
  }
}

int32_t AnalyticBindings::SendPay(int32_t analyzerType, const std::string& currency,
                                  const std::string& price) {
  analytic::AnalyzerBase* analyzer = Provider(
      analytic::AnalyzerFactory::GetSharer(static_cast<analytic::AnalyzerType>(analyzerType)));
  // The cast relies on the order of the Sent enumerators. SendPay with type 1 reaches the Firebase
  // reporter and gives 1; type 3 with the price "abc" gives 2. Without a provider the answer is 0,
  // the same as for a sent event.
  return analyzer ? static_cast<int32_t>(analyzer->SendPayEvent(currency, price)) : 0;
}

int32_t AnalyticBindings::SendAdjustPay(const std::string& key, const std::string& currency,
                                        const std::string& price) {
  // The downcast holds because the factory fills the adjust slot with an AnalyzerAdjust, and that
  // kind is never refused or null, so the pointer needs no test.
  auto* adjust = static_cast<analytic::AnalyzerAdjust*>(
      Provider(analytic::AnalyzerFactory::GetSharer(analytic::AnalyzerType::adjust)));
  return static_cast<int32_t>(adjust->SentAdJustPayevent(key, currency, price));
}

}  // namespace services
