#pragma once
// LinkedActionQueue: the immediate actions of the main-thread queue, in one order across threads.
// A multi-producer single-consumer list of nodes, one QueuedAction each: a producer takes its
// place with one exchange on the tail, then stores in its own node the node it displaced; the
// consumer walks these links back from the tail to the node it ran last and runs what it passed,
// oldest first. Pushes ordered one after the other (same thread, or ordered by synchronization)
// exchange the tail in that order, so they run in that order. A producer paused between its
// exchange and its link leaves a gap: the consumer waits a few microseconds for it, then leaves
// the whole run to a later call, so nothing overtakes.
//
// Nodes come from the queue's pool in blocks of kBlockNodes in a row. A thread fills one block of
// one queue at a time (keyed by the queue's unique id, so nodes of another queue or of a destroyed
// one are never taken); a block is spare again once each of its nodes ran or was left unused by a
// thread that moved on to another queue or ended. Blocks are allocated only when none is spare,
// so the pool keeps the size of the most actions queued at once. Warmed up, a push allocates
// nothing; the pool's lock is taken once a block (a thread changing queue takes a new block).
//
// Measured with bench_loom (8 producers, 1,000,000 actions drained once a frame, Release), ms:
//   the mutex and vector this replaces                                    230
//   links stored in the node before (the classic form), nodes reused in
//     the order they ran: each push writes a line another producer owns   70-88
//   links in the own node, nodes reused in the order they ran: the
//     consumer chases pointers through scattered lines                   130-155
//   links in the own node, a block per thread                             30-37
//   the same, the action moved once on its way in (this queue)            23-27
//   moodycamel's ConcurrentQueue (a sub-queue per producer, no order
//     across producers)                                                   30-35
//   the floor: 8 threads doing one exchange per item on one shared word   8-10
// What is left is the tail's cache line moving to another core for nearly every push; the floor's
// threads, doing nothing between exchanges, keep it for runs of them (20 ns of other work per
// push already triples the floor), so every step cut from a push shows.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/QueuedAction.h"

namespace Vexa::Core {

class LinkedActionQueue {
 public:
  static constexpr size_t kBlockNodes = 256;

  LinkedActionQueue();
  // Destroys the actions never run.
  ~LinkedActionQueue();
  LinkedActionQueue(const LinkedActionQueue&) = delete;
  LinkedActionQueue& operator=(const LinkedActionQueue&) = delete;

  // Any thread.
  void Push(QueuedAction&& action) { Link(Claim(std::move(action))); }

  // The consumer thread only: runs, each in its own guard and then destroyed, the actions pushed
  // before the call, in order, unless a gap holds them back. Actions pushed meanwhile wait for the
  // next run.
  void RunLinked();

 protected:
  struct Node;
  // The two steps of Push: the place in the order, then the link that lets the consumer pass it.
  struct Place {
    Node* previous;
    Node* node;
  };
  Place Claim(QueuedAction&& action);
  static void Link(Place place);

  // Blocks allocated so far.
  size_t Blocks() const;

 private:
  struct Block;
  class Pool;
  struct ThreadCache;

  static ThreadCache& Cache();
  Node* TakeNode();
  // Collects in passing_ the nodes from the tail back to head_; false at a gap.
  bool CollectNewest();
  static Node* WaitForLink(const Node& node);
  // Counts `node` as run, a row of one block at a time; a block all spent goes to spent_.
  void Spend(Node* node);
  void FlushSpending();

  const uint64_t id_;
  const std::shared_ptr<Pool> pool_;
  // Producers meet on the tail; the rest is the consumer's, on lines of its own.
  alignas(64) std::atomic<Node*> tail_;
  // The node run last; at first a stub of no block.
  alignas(64) Node* head_;
  std::unique_ptr<Node> stub_;
  std::vector<Node*> passing_;
  Block* spending_ = nullptr;
  size_t spending_count_ = 0;
  std::vector<Block*> spent_;
};

}  // namespace Vexa::Core
