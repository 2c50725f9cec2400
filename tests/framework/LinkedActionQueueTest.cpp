#include "framework/LinkedActionQueue.h"

#include <gtest/gtest.h>

#include <array>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/framework/Eventually.h"

namespace {

using frameworktest::Eventually;
using Vexa::Core::LinkedActionQueue;
using Vexa::Core::QueuedAction;

// The queue with its two push steps and its pool size in reach.
class OpenQueue : public LinkedActionQueue {
 public:
  using LinkedActionQueue::Blocks;
  using LinkedActionQueue::Claim;
  using LinkedActionQueue::Link;
};

// One long-lived thread doing the jobs handed to it, one at a time.
class Worker {
 public:
  Worker() : thread_([this] { Serve(); }) {}
  ~Worker() {
    Do(nullptr);
    thread_.join();
  }

  // Returns once `job` is done; a null job stops the thread.
  void Do(std::function<void()> job) {
    std::unique_lock lock(mutex_);
    job_ = std::move(job);
    pending_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !pending_; });
  }

 private:
  void Serve() {
    std::unique_lock lock(mutex_);
    while (true) {
      changed_.wait(lock, [this] { return pending_; });
      bool stop = !job_;
      if (job_) job_();
      pending_ = false;
      changed_.notify_all();
      if (stop) return;
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;
  bool pending_ = false;
  std::thread thread_;
};

TEST(LinkedActionQueueTest, APausedProducerHoldsTheRunBackUntilItLinksThenAllRunInOrder) {
  OpenQueue queue;
  std::vector<std::string> journal;
  auto note = [&journal](std::string text) {
    return QueuedAction([&journal, text] { journal.push_back(text); });
  };
  queue.Push(note("first"));
  auto paused = queue.Claim(note("second"));
  std::thread([&] { queue.Push(note("third")); }).join();
  queue.RunLinked();
  EXPECT_TRUE(journal.empty());

  OpenQueue::Link(paused);
  queue.Push(note("fourth"));
  queue.RunLinked();
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "third", "fourth"}));
}

TEST(LinkedActionQueueTest, ProducersMovingBetweenQueuesRunEveryItemOnceInEachProducersOrder) {
  constexpr int kProducers = 6;
  constexpr int kItems = 5000;
  // Each producer changes queue after this many pushes, leaving a block partly used each time.
  constexpr int kStretch = 97;
  auto queue_of = [](int producer, int item) { return (item / kStretch + producer) % 2; };
  std::array<OpenQueue, 2> queues;
  std::vector<std::vector<int>> seen[2] = {std::vector<std::vector<int>>(kProducers),
                                           std::vector<std::vector<int>>(kProducers)};
  int ran = 0;

  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([&, p] {
      for (int i = 0; i < kItems; ++i) {
        int q = queue_of(p, i);
        queues[q].Push([&, q, p, i] {
          seen[q][p].push_back(i);
          ++ran;
        });
      }
    });
  }
  EXPECT_TRUE(Eventually([&] {
    queues[0].RunLinked();
    queues[1].RunLinked();
    return ran == kProducers * kItems;
  }));
  for (auto& producer : producers)
    producer.join();

  for (int q = 0; q < 2; ++q) {
    for (int p = 0; p < kProducers; ++p) {
      std::vector<int> expected;
      for (int i = 0; i < kItems; ++i)
        if (queue_of(p, i) == q) expected.push_back(i);
      EXPECT_EQ(seen[q][p], expected) << "queue " << q << ", producer " << p;
    }
  }
}

TEST(LinkedActionQueueTest, ActionsNeverRunAreDestroyedWithTheQueue) {
  auto token = std::make_shared<int>(0);
  {
    OpenQueue queue;
    queue.Push([token] { ++*token; });
    queue.RunLinked();
    // More than a block, from two threads.
    for (int i = 0; i < 300; ++i)
      queue.Push([token] { ++*token; });
    std::thread([&] { queue.Push([token] { ++*token; }); }).join();
    EXPECT_EQ(token.use_count(), 302);
  }
  EXPECT_EQ(*token, 1);
  EXPECT_EQ(token.use_count(), 1);
}

TEST(LinkedActionQueueTest, ThePoolKeepsTheSizeOfTheMostNodesInUseWhileThreadsStayOrComeAndGo) {
  OpenQueue queue;
  int ran = 0;
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < 1000; ++i)
      queue.Push([&ran] { ++ran; });
    queue.RunLinked();
  }
  // 1000 nodes at once span at most five blocks.
  size_t warm = queue.Blocks();
  EXPECT_LE(warm, 5u);

  // Each thread ends with most of its block unused.
  for (int thread = 0; thread < 50; ++thread) {
    std::thread([&] {
      for (int i = 0; i < 10; ++i)
        queue.Push([&ran] { ++ran; });
    }).join();
    queue.RunLinked();
  }
  EXPECT_EQ(queue.Blocks(), warm);
  EXPECT_EQ(ran, 20 * 1000 + 50 * 10);
}

TEST(LinkedActionQueueTest, AThreadTakesNoNodesOfAQueueThatIsGoneOrOfAnotherQueue) {
  Worker worker;
  int ran = 0;
  auto count = [&ran] { return QueuedAction([&ran] { ++ran; }); };
  {
    auto gone = std::make_unique<OpenQueue>();
    worker.Do([&] { gone->Push(count()); });
    gone->RunLinked();
  }
  auto first = std::make_unique<OpenQueue>();
  auto second = std::make_unique<OpenQueue>();
  worker.Do([&] {
    first->Push(count());
    second->Push(count());
  });
  first->RunLinked();
  second->RunLinked();
  EXPECT_EQ(ran, 3);
  EXPECT_EQ(first->Blocks(), 1u);
  EXPECT_EQ(second->Blocks(), 1u);
}

}  // namespace
