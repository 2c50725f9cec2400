// The version reply read into its settings, without a server: each member in and outside the
// contract, and the resource version at the end of a content-server URL.

#include "launcher/VersionReply.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct ReplyCase {
  std::string name;
  std::string text;
  VersionReply expected;
  bool readable = true;
  std::string problem{};  // a problem the reading must name; empty: none
};

void PrintTo(const ReplyCase& c, std::ostream* out) {
  *out << c.name;
}

const std::string kGood =
    R"("version":"1.4.0","appUpdateUrl":"https://store.test","redirectUrl":"http://game.test",)"
    R"("resourceCdnUrl":"http://cdn.test/res.3","enableCollectLog":true)";

std::string Data(const std::string& members, const std::string& extended = "null") {
  return R"({"data":{)" + members + R"(,"extendedData":)" + extended + "}}";
}

// kGood with one member's value replaced.
std::string With(const std::string& member, const std::string& value) {
  std::string members = kGood;
  size_t at = members.find("\"" + member + "\":");
  size_t end = members.find(",\"", at + 1);
  members.replace(at, (end == std::string::npos ? members.size() : end) - at,
                  "\"" + member + "\":" + value);
  return Data(members);
}

VersionReply Good() {
  return {.version = "1.4.0",
          .appUpdateUrl = "https://store.test",
          .redirectUrl = "http://game.test",
          .resourceCdnUrl = "http://cdn.test/res.3",
          .enableCollectLog = true};
}

template <class Change>
VersionReply GoodWith(Change change) {
  VersionReply reply = Good();
  change(reply);
  return reply;
}

class VersionReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(VersionReplyTest, ReadsTheSettings) {
  const ReplyCase& c = GetParam();
  VersionReplyReading reading = ReadVersionReply(c.text);
  EXPECT_EQ(reading.readable, c.readable);
  const VersionReply& got = reading.reply;
  EXPECT_EQ(got.version, c.expected.version);
  EXPECT_EQ(got.appUpdateUrl, c.expected.appUpdateUrl);
  EXPECT_EQ(got.redirectUrl, c.expected.redirectUrl);
  EXPECT_EQ(got.resourceCdnUrl, c.expected.resourceCdnUrl);
  EXPECT_EQ(got.enableCollectLog, c.expected.enableCollectLog);
  EXPECT_EQ(got.isBan, c.expected.isBan);
  EXPECT_EQ(got.banDeviceId, c.expected.banDeviceId);
  if (c.problem.empty()) {
    EXPECT_TRUE(reading.problems.empty()) << reading.problems.front();
  } else {
    ASSERT_EQ(reading.problems.size(), 1u);
    EXPECT_NE(reading.problems[0].find(c.problem), std::string::npos) << reading.problems[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, VersionReplyTest,
    ::testing::Values(
        ReplyCase{"Good", Data(kGood), Good()},
        ReplyCase{"NullsAreAbsent",
                  Data(R"("version":null,"appUpdateUrl":null,"redirectUrl":null,)"
                       R"("resourceCdnUrl":null,"enableCollectLog":null)"),
                  {}},
        ReplyCase{"DataNull", R"({"data":null})", {}}, ReplyCase{"JsonNull", "null", {}},
        ReplyCase{"EmptyCdn", With("resourceCdnUrl", R"("")"),
                  GoodWith([](VersionReply& r) { r.resourceCdnUrl = ""; })},
        ReplyCase{"Banned", Data(kGood, R"({"isBan":true,"banDeviceId":"B-1"})"),
                  GoodWith([](VersionReply& r) {
                    r.isBan = true;
                    r.banDeviceId = "B-1";
                  })},
        ReplyCase{"NotBanned", Data(kGood, R"({"isBan":false,"banDeviceId":null})"), Good()},
        ReplyCase{"NotJson", "<html>bad gateway", {}, false, "version reply is not JSON"},
        ReplyCase{"NotAnObject", "[1,2]", {}, false, "version reply is not a JSON object"},
        ReplyCase{"NoData", R"({"code":0})", {}, true, R"("data" is missing)"},
        // No setting can be taken from these: the request failed.
        ReplyCase{"DataNotAnObject", R"({"data":"ok"})", {}, false, R"("data" is not an object)"},
        ReplyCase{
            "VersionNotAString", With("version", "140"), {}, false, R"("version" is not a string)"},
        ReplyCase{"DeeplyNested",
                  std::string(100000, '[') + std::string(100000, ']'),
                  {},
                  false,
                  "version reply is not a JSON object"},
        ReplyCase{"RedirectNotAString", With("redirectUrl", "5"),
                  GoodWith([](VersionReply& r) { r.redirectUrl.reset(); }), true,
                  R"("redirectUrl" is not a string)"},
        ReplyCase{"LogSwitchNotABoolean", With("enableCollectLog", R"("yes")"),
                  GoodWith([](VersionReply& r) { r.enableCollectLog.reset(); }), true,
                  R"("enableCollectLog" is not a boolean)"},
        ReplyCase{"MemberMissing",
                  Data(R"("version":"1.4.0","redirectUrl":"http://game.test",)"
                       R"("resourceCdnUrl":"http://cdn.test/res.3","enableCollectLog":true)"),
                  GoodWith([](VersionReply& r) { r.appUpdateUrl.reset(); }), true,
                  R"("appUpdateUrl" is missing)"},
        ReplyCase{"CdnSuffixNotAnInteger", With("resourceCdnUrl", R"("http://cdn.test/res.x7")"),
                  GoodWith([](VersionReply& r) { r.resourceCdnUrl.reset(); }), true,
                  "does not end in a resource version"},
        ReplyCase{"CdnFileUrl", With("resourceCdnUrl", R"("file:///etc/res.3")"),
                  GoodWith([](VersionReply& r) { r.resourceCdnUrl.reset(); }), true,
                  "is not an http(s) URL"},
        ReplyCase{"CdnPlainPath", With("resourceCdnUrl", R"("/var/data/res.3")"),
                  GoodWith([](VersionReply& r) { r.resourceCdnUrl.reset(); }), true,
                  "is not an http(s) URL"},
        ReplyCase{"CdnHttpsInCapitals", With("resourceCdnUrl", R"("HTTPS://cdn.test/res.3")"),
                  GoodWith([](VersionReply& r) { r.resourceCdnUrl = "HTTPS://cdn.test/res.3"; })},
        ReplyCase{"CdnNotAString", With("resourceCdnUrl", "7"),
                  GoodWith([](VersionReply& r) { r.resourceCdnUrl.reset(); }), true,
                  R"("resourceCdnUrl" is not a string)"},
        ReplyCase{"ExtendedNotAnObject", Data(kGood, "[]"), Good(), true,
                  R"("extendedData" is not an object)"},
        ReplyCase{"IsBanMissing", Data(kGood, "{}"), Good(), true, R"("isBan" is missing)"},
        ReplyCase{"IsBanNotABoolean", Data(kGood, R"({"isBan":"yes"})"), Good(), true,
                  R"("isBan" is not a boolean)"},
        ReplyCase{"BanWithANumberAsDeviceId", Data(kGood, R"({"isBan":true,"banDeviceId":42})"),
                  GoodWith([](VersionReply& r) { r.isBan = true; }), true,
                  R"(a ban without a "banDeviceId" string)"}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) {
      std::string name = info.param.name;
      return name;
    });

struct CdnCase {
  std::string url;
  std::optional<int32_t> version;
};

TEST(ResourceVersionOfTest, IsTheDecimalIntegerAfterTheLastDot) {
  const CdnCase cases[] = {{"http://cdn.test/res.7", 7},
                           {"http://cdn.test/a.b/res.12", 12},
                           {"http://cdn.test/res.", std::nullopt},
                           {"http://cdn.test/res.7a", std::nullopt},
                           {"http://cdn.test/res.99999999999", std::nullopt},
                           {"7", 7},
                           {"http://cdn.test/res.-2", -2}};
  for (const CdnCase& c : cases)
    EXPECT_EQ(ResourceVersionOf(c.url), c.version) << c.url;
}

}  // namespace
