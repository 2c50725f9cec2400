// The mapper through its script entry points: nested script objects to JSON and back, the dynamic
// tree, and texts or object graphs that do not fit, each failing in that script call.
#include <gtest/gtest.h>

#include "platform/json/JsonLimits.h"
#include "tests/json/ScriptedTest.h"

namespace {

class JsonMapperTest : public jsontest::ScriptedTest {
 protected:
  std::string Read(const char* type, const std::string& text) {
    return Text("JsonTests.Mapping", "Read", {script::TextValue(type), script::TextValue(text)});
  }
};

TEST_F(JsonMapperTest, NestedScriptObjectsRoundTrip) {
  const std::string expected =
      R"({"name":"Zed \"quoted\" é中","count":-3,"big":9007199254740993,"ratio":0.1,)"
      R"("weight":2.5,"active":true,"letter":"q","small":255,"positive":4000000000,)"
      R"("money":"12345678901234567890.123456789","rank":7,"where":{"x":4,"y":-5},)"
      R"("codes":[1,2,3],"items":[{"id":"a","count":1,"price":0.5},null],)"
      R"("scores":{"x":1,"y":2},"main":{"id":"m","count":0,"price":0.0},"anything":42,)"
      R"("extra":{"k":[1,2.5,"s",true,null,{}]},"level":"9","maybe":5,"missing":null,"Title":"t"})";
  EXPECT_EQ(Text("JsonTests.Mapping", "Write"), expected);
  EXPECT_EQ(Text("JsonTests.Mapping", "RoundTrip"), expected);
  EXPECT_EQ(Text("JsonTests.Mapping", "RoundTripTypes"),
            "List`1 Dictionary`2 Int32 9 5 False 12345678901234567890.123456789");
  EXPECT_TRUE(Problems().empty());
}

TEST_F(JsonMapperTest, DynamicTreeWithItsThrowingIndexer) {
  EXPECT_EQ(Text("JsonTests.Mapping", "Tree"),
            "10 x 3000000000 True False 2 a,c | KeyNotFoundException the JSON object has no "
            "member \"nope\" | {\"a\":{\"b\":[10,\"x\",3000000000]},\"c\":false}");
}

TEST_F(JsonMapperTest, TextsThatDoNotFitFailInThatScriptCall) {
  struct Case {
    const char* type;
    std::string text;
    std::string outcome;  // the start of what the script caught
  };
  const std::string malformed = "JsonException: malformed JSON text";
  const std::string deep = "JsonException: the JSON text nests deeper than 100 levels";
  std::string chain;
  for (int i = 0; i < 150; ++i)
    chain += R"({"next":)";
  chain += "null" + std::string(150, '}');
  const Case cases[] = {
      {"Record", "{", malformed},
      {"Record", "", malformed},
      {"Record", R"({"count":})", malformed},
      {"Record", "[1,2", malformed},
      {"Record", R"({"name":"\uD800"})", malformed},
      {"Record", R"({"weight":1e400})", malformed},
      {"Record", R"({"count":"5"})",
       "JsonException: a JSON string cannot be read into System.Int32 (at $.count)"},
      {"Record", R"({"count":1.5})",
       "JsonException: a JSON double cannot be read into System.Int32 (at $.count)"},
      {"Record", R"({"items":{}})",
       "JsonException: a JSON object cannot be read into "
       "System.Collections.Generic.List<JsonTests.Item> (at $.items)"},
      {"Record", R"({"items":[{"id":"a"},{"count":true}]})",
       "JsonException: a JSON boolean cannot be read into System.Int32 (at $.items[1].count)"},
      {"Record", R"({"small":300})",
       "JsonException: 300 is out of the range of System.Byte (at $.small)"},
      {"Record", R"({"count":3000000000})",
       "JsonException: 3000000000 is out of the range of System.Int32"},
      {"Record", R"({"positive":-1})", "JsonException: -1 is out of the range of System.UInt32"},
      {"Record", R"({"big":18446744073709551615})",
       "JsonException: 18446744073709551615 is out of the range of System.Int64"},
      {"Record", R"({"where":null})",
       "JsonException: a JSON null cannot be read into JsonTests.Point (at $.where)"},
      {"Record", R"({"letter":"ab"})",
       "JsonException: a char is read from a string of one character (at $.letter)"},
      {"Record", R"({"level":5})",
       "JsonException: a JSON integer cannot be read into "
       "Vexa.Core.BindableProperty<System.Int32>"},
      {"Record", R"({"level":"x"})", "FormatException: "},
      {"Record", R"({"maybe":"x"})",
       "JsonException: a JSON string cannot be read into System.Int32 (at $.maybe)"},
      {"Record", R"({"scores":{"a":"b"}})",
       "JsonException: a JSON string cannot be read into System.Int32 (at $.scores.a)"},
      {"Node", chain, deep},
      {"tree", Text("JsonTests.Mapping", "Nested", {int32_t{json::kMaxDepth}}), "ok "},
      {"tree", Text("JsonTests.Mapping", "Nested", {int32_t{json::kMaxDepth + 1}}), deep},
      {"tree", Text("JsonTests.Mapping", "Nested", {int32_t{200000}}), deep},
      {"NoDefault", "{}",
       "JsonException: JsonTests.NoDefault cannot be read: the type has no parameterless "
       "constructor"},
      {"ShapeBox", R"({"shape":{}})",
       "JsonException: JsonTests.Shape cannot be read: abstract types and interfaces cannot be "
       "created"},
      {"IntKeys", R"({"byNumber":{}})",
       "JsonException: System.Collections.Generic.Dictionary<System.Int32,System.String> cannot be "
       "read: only dictionaries with string keys have a JSON form"},
      {"int", R"("5")", "JsonException: a JSON string cannot be read into System.Int32 (at $)"},
      {"int", "5", "ok 5"},
      {"Record", "null", "ok null"},
  };
  for (const Case& c : cases) {
    const std::string outcome = Read(c.type, c.text);
    EXPECT_EQ(outcome.substr(0, c.outcome.size()), c.outcome) << c.text.substr(0, 80);
  }
  EXPECT_EQ(Text("JsonTests.Mapping", "FailedReadKeepsTarget"), "untouched");
  EXPECT_TRUE(Problems().empty()) << "failures reach the script, nothing is logged";
}

TEST_F(JsonMapperTest, CycleInAnObjectGraphFailsInsteadOfOverflowingTheStack) {
  std::string path = "$";
  for (int level = 0; level < json::kMaxDepth; ++level)
    path += ".next";
  EXPECT_EQ(Text("JsonTests.Mapping", "WriteCycle"),
            "JsonException: the object nests deeper than 100 levels (a cycle?) (at " + path + ")");
}

}  // namespace
