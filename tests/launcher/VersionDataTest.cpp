#include <gtest/gtest.h>

#include "config/VersionData.h"

namespace {

TEST(VersionDataTest, ReadsEntriesInFileOrder) {
  auto reading = ReadVersionData(
      R"({"packageName":"com.zor.sa","packageId":"kovintrelGoogle","appVersion":"1.4.0",
    "resVersion":7,"abList":{"zeta":{"url":"","name":"zeta","size":10,"hashCode":"z1"},
    "alpha":{"url":"x","name":"alpha","size":5},"mainbundle":{"name":"mainbundle","size":1,"hashCode":null}}})");
  ASSERT_TRUE(reading.data) << reading.error;
  const VersionData& data = *reading.data;
  EXPECT_EQ(data.resVersion, 7);
  EXPECT_EQ(data.packageId, "kovintrelGoogle");
  // A sorting container would give alpha, mainbundle, zeta and fail here.
  std::vector<std::string> keys;
  for (const auto& [key, entry] : data.abList)
    keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mainbundle"}));
  EXPECT_EQ(data.abList.at("zeta").hashCode, "z1");
  // One entry leaves hashCode out and the other has null; both must read as no value.
  EXPECT_FALSE(data.abList.at("alpha").hashCode);
  EXPECT_FALSE(data.abList.at("mainbundle").hashCode);

  auto again = ReadVersionData(WriteVersionData(data));
  ASSERT_TRUE(again.data);
  EXPECT_EQ(again.data->abList.at("zeta").size, 10);
}

TEST(VersionDataTest, UnreadableTextsNameTheProblem) {
  struct Case {
    const char* text;
    const char* error;
  };
  // 4294967296 is 2^32, which cut to 32 bits would pass as 0; 18446744073709551615 is 2^64 - 1,
  // which as a signed 64-bit number would pass as -1.
  for (const Case& c :
       {Case{"not json", "not JSON"}, Case{"[1,2]", "not a JSON object"},
        Case{R"({"resVersion":"7"})", "\"resVersion\" is not a 32-bit integer"},
        Case{R"({"resVersion":4294967296})", "\"resVersion\" is not a 32-bit integer"},
        Case{R"({"resVersion":18446744073709551615})", "\"resVersion\" is not a 32-bit integer"},
        Case{R"({"abList":{"a":{"size":18446744073709551615}}})",
             "\"size\" is not a 64-bit integer"},
        Case{R"({"abList":[]})", "\"abList\" is not an object"},
        Case{R"({"abList":{"a":{"size":"big"}}})", "\"size\" is not a 64-bit integer"},
        Case{R"({"abList":{"a":3}})", "entry \"a\" is not an object"}}) {
    auto reading = ReadVersionData(c.text);
    EXPECT_FALSE(reading.data) << c.text;
    EXPECT_EQ(reading.error, c.error) << c.text;
  }
}

}  // namespace
