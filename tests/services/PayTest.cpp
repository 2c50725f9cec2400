// Purchases: the channel's payer, the store's set-up and every purchase outcome as a record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/Application.h"
#include "services/pay/PayerIAP.h"
#include "tests/services/ServicesFixture.h"

namespace {

using namespace Script::Platform::Pay;

class PayTest : public servicestest::ServicesFixture {
 protected:
  PayerBase* StorePayer() {
    auto payer = PayerFactory::GetPayer([this](const PayedData& data) { records.push_back(data); });
    EXPECT_TRUE(payer.ok());
    return payer.ok() ? payer.value() : nullptr;
  }

  // The store payer, initialised with these products.
  PayerBase* ReadyPayer(const ProductIdLists& lists) {
    PayerBase* payer = StorePayer();
    payer->Init(lists);
    RunFrames();
    EXPECT_TRUE(static_cast<PayerIAP*>(payer)->IsInitialized());
    return payer;
  }

  static std::vector<std::string> Registered(const std::vector<sdk::ProductDefinition>& products,
                                             sdk::ProductType type) {
    std::vector<std::string> ids;
    for (const auto& product : products) {
      if (product.type == type) ids.push_back(product.id);
    }
    return ids;
  }

  std::vector<PayedData> records;
};

TEST_F(PayTest, TheFactoryServesTheChannelsAndNamesThePackageIdOfAnyOther) {
  App::Instance().packageId = PackageId::Google;
  PayerBase* google = PayerFactory::GetPayer().value();
  App::Instance().packageId = PackageId::IOS;
  EXPECT_EQ(PayerFactory::GetPayer().value(), google);
  EXPECT_NE(dynamic_cast<PayerIAP*>(google), nullptr);

  App::Instance().packageId = PackageId::Huawei;
  EXPECT_NE(PayerFactory::GetPayer().value(), google);

  for (const char* id : {"kovintrelhuawei", "KOVINTRELGOOGLE", "kovintrelAndroid", ""}) {
    App::Instance().packageId = id;
    auto refused = PayerFactory::GetPayer([this](const PayedData& d) { records.push_back(d); });
    ASSERT_FALSE(refused.ok()) << id;
    EXPECT_NE(refused.error().find("Parameter name: packageId"), std::string::npos);
    EXPECT_NE(refused.error().find(std::string("actual value: ") + id), std::string::npos);
  }
  EXPECT_FALSE(PayerIAP::callback()) << "an unserved key stores nothing";
}

TEST_F(PayTest, GetPayerWithoutACallbackKeepsTheStoredOne) {
  PayerBase* payer = StorePayer();
  EXPECT_EQ(PayerFactory::GetPayer().value(), payer);
  payer->Pay("gem_1", nullptr);
  EXPECT_EQ(records.size(), 1u);
}

TEST_F(PayTest, APurchaseBeforeTheStoreIsReadyFailsAtOnceAndStartsASetUp) {
  PayerBase* payer = StorePayer();
  std::vector<PayedData> ignored;
  payer->Pay("gem_1", [&](const PayedData& d) { ignored.push_back(d); });
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].code, -1);
  EXPECT_EQ(records[0].error, "==========IAP pay failed error = not init==========");
  EXPECT_FALSE(records[0].productId);
  EXPECT_TRUE(ignored.empty()) << "the pay callback is not used";

  RunFrames();
  const sdk::StoreRecord store = sdk::Store::Record();
  EXPECT_EQ(store.coreEnvironments, std::vector<std::string>{"production"});
  ASSERT_EQ(store.initializations.size(), 1u);
  EXPECT_TRUE(store.initializations[0].empty()) << "no products registered";
  EXPECT_TRUE(log.Contains("==========IAP pay init success=========="));
  EXPECT_EQ(records.size(), 1u);
}

TEST_F(PayTest, InitRegistersTheListsByTypeAndKeepsThoseNotSuppliedAgain) {
  sdk::Store::Script().initialize = sdk::Answer::Fail;
  PayerBase* payer = StorePayer();
  payer->Init(
      ProductIdLists{{std::vector<std::string>{"gem_1", "gem_2"},
                      std::vector<std::string>{"no_ads"}, std::vector<std::string>{"vip_month"}}});
  RunFrames();
  EXPECT_TRUE(log.Contains("==========IAP pay init fail error = AppNotKnown=========="));

  sdk::Store::Script().initialize = sdk::Answer::Succeed;
  payer->Init(ProductIdLists{{std::vector<std::string>{"gem_3"}, std::vector<std::string>{}}});
  RunFrames();
  const auto store = sdk::Store::Record();
  ASSERT_EQ(store.initializations.size(), 2u);
  const auto& second = store.initializations[1];
  EXPECT_EQ(Registered(second, sdk::ProductType::Consumable), std::vector<std::string>{"gem_3"});
  EXPECT_TRUE(Registered(second, sdk::ProductType::NonConsumable).empty());
  EXPECT_EQ(Registered(second, sdk::ProductType::Subscription),
            std::vector<std::string>{"vip_month"});
  EXPECT_EQ(second[0].storeSpecificIds,
            (std::map<std::string, std::string>{{"GooglePlay", "gem_3"}}));

  payer->Init(ProductIdLists{{std::vector<std::string>{"other"}}});
  RunFrames();
  EXPECT_EQ(sdk::Store::Record().initializations.size(), 2u) << "initialised: no effect";
}

TEST_F(PayTest, AFailedServicesCoreIsLoggedAndLeavesThePayerUninitialised) {
  sdk::Store::Script().core = sdk::Answer::Fail;
  PayerBase* payer = StorePayer();
  payer->Init(std::nullopt);
  RunFrames();
  EXPECT_TRUE(log.Contains("[PayerIAP]Init "));
  EXPECT_TRUE(sdk::Store::Record().initializations.empty());
  EXPECT_TRUE(records.empty());
}

TEST_F(PayTest, AnAndroidPurchaseCarriesTheSignatureAndPurchaseDataOfItsPayload) {
  PayerBase* payer = ReadyPayer(ProductIdLists{{std::vector<std::string>{"gem_1"}}});
  payer->Pay("gem_1", nullptr);
  EXPECT_TRUE(log.Contains("==========Purchasing product asychronously: 'gem_1'=========="));
  RunFrames();
  ASSERT_EQ(records.size(), 1u);
  const PayedData& data = records[0];
  EXPECT_EQ(data.code, 0);
  EXPECT_EQ(data.productId, "gem_1");
  EXPECT_EQ(data.transactionId, "GPA.1");
  EXPECT_EQ(data.signature, "signature-0");
  ASSERT_TRUE(data.purchaseToken);
  EXPECT_NE(data.purchaseToken->find("\"purchaseToken\":\"purchase-token-0\""), std::string::npos);
  EXPECT_FALSE(data.receipt);
  EXPECT_FALSE(data.buyerId);
  EXPECT_TRUE(log.Contains("==========IAP pay success productId = gem_1=========="));
  EXPECT_TRUE(sdk::Store::Record().pending.empty());
}

TEST_F(PayTest, AnIosPurchaseCarriesTheReceipt) {
  engine::DeviceSettings ios;
  ios.platform = engine::RuntimePlatform::IPhonePlayer;
  engine::Application::Configure(ios);
  PayerBase* payer = ReadyPayer(ProductIdLists{{std::vector<std::string>{"gem_1"}}});
  EXPECT_EQ(sdk::Store::Record().initializations[0][0].storeSpecificIds.count("MacAppStore"), 1u);
  payer->Pay("gem_1", nullptr);
  RunFrames();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].code, 1);
  ASSERT_TRUE(records[0].receipt);
  EXPECT_NE(records[0].receipt->find("MIIT-apple-receipt"), std::string::npos);
  EXPECT_FALSE(records[0].signature);
  EXPECT_FALSE(records[0].purchaseToken);
}

TEST_F(PayTest, AnAndroidReceiptWithoutItsPayloadIsAFailureRecordAndStaysWithTheStore) {
  PayerBase* payer = ReadyPayer(ProductIdLists{{std::vector<std::string>{"gem_1"}}});
  for (const char* receipt :
       {R"({"Store":"GooglePlay"})", R"({"Payload":"not json"})", "[1,2", R"({"Payload":42})"}) {
    SCOPED_TRACE(receipt);
    records.clear();
    sdk::Store::Script().receipt = receipt;
    payer->Pay("gem_1", nullptr);
    RunFrames();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].code, -1);
    EXPECT_EQ(records[0].productId, "gem_1");
    EXPECT_FALSE(records[0].purchaseToken);
  }
  EXPECT_EQ(sdk::Store::Record().pending.size(), 4u);
  EXPECT_EQ(log.Count("unreadable receipt for productId = gem_1"), 4u);
}

TEST_F(PayTest, StoreFailuresMapToTheirCodesAndTexts) {
  PayerBase* payer = ReadyPayer(ProductIdLists{{std::vector<std::string>{"gem_1"}}});
  const struct {
    int reason;
    int code;
    std::string text;
  } cases[] = {{0, -105, "支付不可用"},   {1, -102, "上一笔交易还未完成"},
               {2, -104, "商品不可用"},   {3, -107, "签名无效"},
               {4, -101, "用户取消交易"}, {5, -103, "拒绝付款"},
               {6, -106, "重复交易"},     {7, -1, "未知错误"},
               {42, -1, "未知错误"},      {-3, -1, "未知错误"}};
  sdk::Store::Script().purchase = sdk::Answer::Fail;
  for (const auto& c : cases) {
    records.clear();
    sdk::Store::Script().purchaseFailure = static_cast<sdk::PurchaseFailureReason>(c.reason);
    payer->Pay("gem_1", nullptr);
    RunFrames();
    ASSERT_EQ(records.size(), 1u) << c.reason;
    EXPECT_EQ(records[0].code, c.code) << c.reason;
    EXPECT_EQ(records[0].error, "==========IAP pay failed error = " + c.text + "==========");
  }
  sdk::Store::Script().purchase = sdk::Answer::Cancel;
  records.clear();
  payer->Pay("gem_1", nullptr);
  RunFrames();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].code, -101);
}

TEST_F(PayTest, UnknownAndUnavailableProductsAreRefusedWithAnErrorLogOnly) {
  sdk::Store::Script().unavailableProducts = {"old_pack"};
  PayerBase* payer = ReadyPayer(ProductIdLists{{std::vector<std::string>{"gem_1", "old_pack"}}});
  payer->Pay("missing", nullptr);
  payer->Pay("old_pack", nullptr);
  RunFrames();
  EXPECT_TRUE(records.empty());
  EXPECT_TRUE(log.Contains("fail+++produdt is null +++missing"));
  EXPECT_TRUE(log.Contains("fail +++ id is +++old_pack"));
  EXPECT_TRUE(sdk::Store::Record().purchases.empty());
}

TEST_F(PayTest, CancelPurchaseConfirmsTheHeldPurchaseItStarted) {
  auto* payer =
      static_cast<PayerIAP*>(ReadyPayer(ProductIdLists{{std::vector<std::string>{"gem_1"}}}));
  sdk::Store::Script().purchase = sdk::Answer::Hold;
  payer->Pay("gem_1", nullptr);
  EXPECT_EQ(payer->purchasingProductId, "gem_1");
  payer->CancelPurchase();
  EXPECT_EQ(sdk::Store::Record().confirmations, std::vector<std::string>{"gem_1"});
  EXPECT_TRUE(payer->purchasingProductId.empty());
}

TEST_F(PayTest, TheHuaweiPayerDeliversNothing) {
  App::Instance().packageId = PackageId::Huawei;
  PayerBase* payer =
      PayerFactory::GetPayer([this](const PayedData& d) { records.push_back(d); }).value();
  payer->Init(std::nullopt);
  payer->Pay("gem_1", [this](const PayedData& d) { records.push_back(d); });
  RunFrames();
  EXPECT_TRUE(records.empty());
  EXPECT_TRUE(sdk::Store::Record().coreEnvironments.empty());
}

}  // namespace
