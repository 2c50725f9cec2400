#include "platform/base/Outcome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

base::Outcome<int> Parse(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
    return base::Fail("not a number: \"" + text + "\"");
  return std::stoi(text);
}

TEST(Outcome, HoldsTheValueOrTheErrorNamingTheInput) {
  base::Outcome<int> good = Parse("42");
  ASSERT_TRUE(good);
  EXPECT_EQ(good.value(), 42);
  EXPECT_EQ(good.error(), "");

  base::Outcome<int> bad = Parse("4x");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error(), "not a number: \"4x\"");
  EXPECT_EQ(Parse("").value_or(-1), -1);
}

TEST(Outcome, CarriesMoveOnlyValuesAndVoid) {
  base::Outcome<std::unique_ptr<int>> owned = std::make_unique<int>(7);
  std::unique_ptr<int> taken = std::move(owned).value();
  EXPECT_EQ(*taken, 7);

  base::Done done;
  EXPECT_TRUE(done);
  base::Done failed = base::Fail("cannot write /x: disk full");
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.error(), "cannot write /x: disk full");
}

}  // namespace
