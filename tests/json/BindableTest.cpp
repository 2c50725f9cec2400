// Vexa.Core.BindableProperty<T> as the scripts' data models use it.
#include <gtest/gtest.h>

#include "tests/json/ScriptedTest.h"

namespace {

class BindableTest : public jsontest::ScriptedTest {};

TEST_F(BindableTest, ChangesAndTheirCallbacks) {
  struct Case {
    const char* name;
    const char* seen;
  };
  const Case cases[] = {
      {"same twice", "change 5; old 0 new 5"},
      {"float nan and zero", " | held +0"},
      {"decimal scale", " | held 1.0 text 1.0"},
      {"object", "change ab; old none new ab"},
      {"clear", "change 3; old 0 new 3"},
      {"text", "null True"},
      {"only old", "old 1 new 2"},
      {"only change", "change 2"},
      {"nested change", "change 1; change 2; old 1 new 2; old 0 new 2"},
      {"implicit", "7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text("JsonTests.Bindables", "Run", {script::TextValue(c.name)}), c.seen) << c.name;
  }
  EXPECT_TRUE(Problems().empty());
}

}  // namespace
