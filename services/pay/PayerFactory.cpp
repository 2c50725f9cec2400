#include "services/pay/PayerFactory.h"

#include <memory>

#include "config/App.h"
#include "platform/base/ShellContext.h"
#include "services/ProviderKey.h"
#include "services/pay/PayerHuawei.h"
#include "services/pay/PayerIAP.h"

namespace Script::Platform::Pay {
namespace {

struct Payers {
  std::unique_ptr<PayerBase> _iapPayer;
  std::unique_ptr<PayerBase> _huaweiPayer;
};

Payers& Cache() {
  return base::ShellContext::Current().Get<Payers>();
}

bool IsStoreChannel(const std::string& id) {
  return id == PackageId::Google || id == PackageId::IOS;
}

}  // namespace

base::Outcome<PayerBase*> PayerFactory::GetPayer() {
  const std::string& id = App::Instance().packageId;
  if (id == PackageId::Huawei) return services::Cached<PayerHuawei>(Cache()._huaweiPayer);
  if (IsStoreChannel(id)) return services::Cached<PayerIAP>(Cache()._iapPayer);
  return services::ArgumentOutOfRange("packageId", id);
}

base::Outcome<PayerBase*> PayerFactory::GetPayer(PayCallback callback) {
  const std::string& id = App::Instance().packageId;
  if (id == PackageId::Huawei) {
    PayerHuawei::callback() = std::move(callback);
    return services::Cached<PayerHuawei>(Cache()._huaweiPayer);
  }
  if (!IsStoreChannel(id)) return services::ArgumentOutOfRange("packageId", id);
  PayerIAP::callback() = std::move(callback);
  return services::Cached<PayerIAP>(Cache()._iapPayer);
}

}  // namespace Script::Platform::Pay
