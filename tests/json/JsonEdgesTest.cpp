// The JSON forms of floats and bindable values under the invariant culture, a decimal-comma culture
// (fr-FR: comma, blank thousands) and a point-thousands culture (de-DE: comma, point thousands),
// each set by the script on its own thread before it calls the mapper.
#include <gtest/gtest.h>

#include "tests/json/ScriptedTest.h"

namespace {

struct Edge {
  const char* name;
  const char* invariant;
  const char* decimalComma;    // fr-FR
  const char* pointThousands;  // de-DE
};

// One expectation for all three cultures.
constexpr const char* kSame = nullptr;

const Edge kEdges[] = {
    {"int write", R"({"p":"-12"})", kSame, kSame},
    {"int read", "-12", kSame, kSame},
    {"int read padded", "7", kSame, kSame},
    {"bool write", R"({"p":"True"})", kSame, kSame},
    {"bool read lower", "True", kSame, kSame},
    {"bool read upper padded", "True", kSame, kSame},
    {"bool read 1", "FormatException", kSame, kSame},
    {"char write", R"({"p":"A"})", kSame, kSame},
    {"char read two", "FormatException", kSame, kSame},
    {"char read empty", "FormatException", kSame, kSame},
    {"object none write", R"({"p":"null"})", kSame, kSame},
    {"object none read", "string null", kSame, kSame},
    {"object 5 write", R"({"p":"5"})", kSame, kSame},
    {"object 5 read", "string 5", kSame, kSame},
    {"byte read 256", "OverflowException", kSame, kSame},
    {"byte read -0", "0", kSame, kSame},
    {"float write", R"({"p":"1.234568"})", R"({"p":"1,234568"})", R"({"p":"1,234568"})"},
    {"float read", "1.234568", "FormatException", "1234568"},
    {"double write", R"({"p":"1.23456789012346"})", R"({"p":"1,23456789012346"})",
     R"({"p":"1,23456789012346"})"},
    {"number for bindable", "JsonException", kSame, kSame},
    {"float 1.5 write", R"({"p":"1.5"})", R"({"p":"1,5"})", R"({"p":"1,5"})"},
    {"float read 1,5", "15", "1.5", "1.5"},
    {"float read 1.5", "1.5", "FormatException", "15"},
    {"decimal write", R"({"p":"1.50"})", R"({"p":"1,50"})", R"({"p":"1,50"})"},
    {"decimal read 1.50", "1.50", "FormatException", "150"},
    {"float exporter", R"({"value":0.1} {"value":1.0} {"value":100000.0})", kSame, kSame},
    {"float exporter 7 digits", R"({"value":1.234568})", kSame, kSame},
    {"float import 3.0E+38", "3E+38", kSame, kSame},
    {"float import 1E+39", "Infinity", kSame, kSame},
    {"float import string 3.5", "3.5", "FormatException", "35"},
    {"float exporter NaN", "JsonException", kSame, kSame},
    {"double field", "[0.1,1.0,1E+20,1.5E-05,-2.5,1.23456789012346E+17]", kSame, kSame},
};

class JsonEdgesTest : public jsontest::ScriptedTest {
 protected:
  void RunTable(const char* culture, const char* Edge::*column) {
    for (const Edge& edge : kEdges) {
      const char* expected = edge.*column ? edge.*column : edge.invariant;
      EXPECT_EQ(Text("JsonTests.Edges", "Run",
                     {script::TextValue(edge.name), script::TextValue(culture)}),
                expected)
          << edge.name << " under \"" << culture << "\"";
    }
  }
};

TEST_F(JsonEdgesTest, InvariantCulture) {
  RunTable("", &Edge::invariant);
}

TEST_F(JsonEdgesTest, DecimalCommaCulture) {
  RunTable("fr-FR", &Edge::decimalComma);
}

TEST_F(JsonEdgesTest, PointThousandsCulture) {
  RunTable("de-DE", &Edge::pointThousands);
}

TEST_F(JsonEdgesTest, ScriptThreadUsesItsOwnCulture) {
  const auto onThread = [&](const char* name, const char* culture) {
    return Text("JsonTests.Edges", "RunOnThread",
                {script::TextValue(name), script::TextValue(culture)});
  };
  EXPECT_EQ(onThread("float 1.5 write", "de-DE"), R"({"p":"1,5"})");
  EXPECT_EQ(onThread("float read 1.5", "de-DE"), "15");
  EXPECT_EQ(onThread("float exporter", "fr-FR"),
            R"({"value":0.1} {"value":1.0} {"value":100000.0})");
  EXPECT_EQ(
      Text("JsonTests.Edges", "Run", {script::TextValue("float 1.5 write"), script::TextValue("")}),
      R"({"p":"1.5"})")
      << "the main thread kept its culture";
}

}  // namespace
