/*
 * Exercises the object pool and the list pool by taking elements out, giving them back and
 * comparing identities, counts and log messages. The element returned last is expected to come out
 * first, and a new one is made only when none rests. Releasing an element already at rest must be
 * logged and otherwise ignored, since a second entry would hand one object to two users. List
 * pools are reached through static functions and keep their lists between calls, so the list tests
 * give back what they take.
 */
#include "framework/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "framework/ListPool.h"
#include "platform/device/Debug.h"

namespace {

constexpr const char* kDoubleRelease =
    "Internal error. Trying to destroy object that is already released to pool.";

struct Widget {
  int uses = 0;
};

TEST(ObjectPoolTest, GetCreatesOnlyWhenNothingRestsAndRunsTheActions) {
  int got = 0;
  int released = 0;
  ObjectPool<Widget> pool([&](Widget& w) { ++w.uses, ++got; }, [&](Widget&) { ++released; });
  auto widget = pool.Get();
  EXPECT_EQ(pool.countAll(), 1);
  EXPECT_EQ(pool.countActive(), 1);
  EXPECT_EQ(pool.countInactive(), 0);

  pool.Release(widget);
  EXPECT_EQ(pool.countActive(), 0);
  EXPECT_EQ(pool.countInactive(), 1);
  EXPECT_EQ(pool.Get(), widget);
  EXPECT_EQ(pool.countAll(), 1);
  // The get action runs for a newly made element and again for a reused one, hence 2, while the
  // single release gives 1.
  EXPECT_EQ(widget->uses, 2);
  EXPECT_EQ(got, 2);
  EXPECT_EQ(released, 1);
}

TEST(ObjectPoolTest, PoolWithoutActions) {
  ObjectPool<Widget> pool;
  auto a = pool.Get();
  auto b = pool.Get();
  EXPECT_NE(a, b);
  pool.Release(b);
  pool.Release(a);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(pool.countAll(), 2);
}

// Release orders in which the last release gives back an element already at rest.
struct DoubleReleaseCase {
  const char* name;
  std::vector<int> releases;  // indexes of the elements handed out
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const DoubleReleaseCase& release_case, std::ostream* out) {
  *out << release_case.name;
}

class ObjectPoolDoubleReleaseTest : public ::testing::TestWithParam<DoubleReleaseCase> {};

TEST_P(ObjectPoolDoubleReleaseTest, IsLoggedAndNeverHandsOneElementOutTwice) {
  engine::LogCapture log;
  int released = 0;
  ObjectPool<Widget> pool({}, [&](Widget&) { ++released; });
  std::vector<std::shared_ptr<Widget>> out = {pool.Get(), pool.Get(), pool.Get()};
  for (int index : GetParam().releases)
    pool.Release(out[index]);

  EXPECT_EQ(log.Count(kDoubleRelease), 1u);
  // The set drops the repeated index: releases {0, 1, 0} give 2 distinct elements, so two release
  // actions and two elements at rest.
  size_t distinct = std::set<int>(GetParam().releases.begin(), GetParam().releases.end()).size();
  EXPECT_EQ(released, static_cast<int>(distinct));
  EXPECT_EQ(pool.countInactive(), static_cast<int>(distinct));

  std::set<Widget*> handed_out;
  // Takes one more than the number at rest, which forces a creation. For {0, 1, 0} three calls
  // must give three different elements; one stored twice would come out twice and shrink the set.
  for (size_t i = 0; i < distinct + 1; ++i)
    handed_out.insert(pool.Get().get());
  EXPECT_EQ(handed_out.size(), distinct + 1);
}

// A check that looked only at the element on top would pass the first order and miss the other
// two.
INSTANTIATE_TEST_SUITE_P(Orders, ObjectPoolDoubleReleaseTest,
                         ::testing::Values(DoubleReleaseCase{"OnTopOfTheStack", {0, 0}},
                                           DoubleReleaseCase{"UnderAnotherElement", {0, 1, 0}},
                                           DoubleReleaseCase{"AtTheBottom", {2, 0, 1, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectPoolTest, ReleasingNoneIsLoggedAndIgnored) {
  engine::LogCapture log;
  ObjectPool<Widget> pool;
  pool.Release(nullptr);
  EXPECT_EQ(log.Count("release none"), 1u);
  EXPECT_EQ(pool.countInactive(), 0);
  EXPECT_NE(pool.Get(), nullptr);
}

TEST(ListPoolTest, ReleasedListComesBackEmpty) {
  auto list = ListPool<int>::Get();
  list->assign({1, 2, 3});
  ListPool<int>::Release(list);
  auto again = ListPool<int>::Get();
  // The same list must come back, so it is emptied rather than replaced.
  EXPECT_EQ(again, list);
  EXPECT_TRUE(again->empty());
  ListPool<int>::Release(again);
}

TEST(ListPoolTest, DoubleReleaseDoesNotHandTheListOutTwice) {
  engine::LogCapture log;
  auto list = ListPool<std::string>::Get();
  ListPool<std::string>::Release(list);
  ListPool<std::string>::Release(list);
  EXPECT_EQ(log.Count(kDoubleRelease), 1u);
  auto first = ListPool<std::string>::Get();
  auto second = ListPool<std::string>::Get();
  EXPECT_NE(first, second);
  ListPool<std::string>::Release(first);
  ListPool<std::string>::Release(second);
}

}  // namespace
