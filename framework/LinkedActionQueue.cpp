#include "framework/LinkedActionQueue.h"

#include <mutex>

#include "platform/engine/Guard.h"

namespace Vexa::Core {

struct LinkedActionQueue::Node {
  QueuedAction action;
  // The node queued just before; null until its producer links it.
  std::atomic<Node*> previous{nullptr};
  Block* block = nullptr;
};

struct LinkedActionQueue::Block {
  Block() {
    for (Node& node : nodes)
      node.block = this;
  }
  // Nodes neither run nor left unused; the block is spare again at 0.
  std::atomic<size_t> unspent{0};
  Node nodes[kBlockNodes];
};

namespace {

std::atomic<uint64_t> next_queue_id{1};

// Spins of the consumer waiting for a producer between its exchange and its link: microseconds,
// so only a producer that lost its processor right there holds the run back.
constexpr int kLinkSpins = 256;

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

}  // namespace

class LinkedActionQueue::Pool {
 public:
  // A spare block, else a new one; all its nodes unspent.
  Block* Take() {
    Block* block = TakeSpare();
    if (!block) block = Allocate();
    block->unspent.store(kBlockNodes, std::memory_order_relaxed);
    return block;
  }

  void Give(Block* block) {
    std::lock_guard lock(lock_);
    spare_.push_back(block);
  }
  void Give(const std::vector<Block*>& blocks) {
    std::lock_guard lock(lock_);
    spare_.insert(spare_.end(), blocks.begin(), blocks.end());
  }

  size_t Blocks() {
    std::lock_guard lock(lock_);
    return blocks_.size();
  }

 private:
  Block* TakeSpare() {
    std::lock_guard lock(lock_);
    if (spare_.empty()) return nullptr;
    Block* block = spare_.back();
    spare_.pop_back();
    return block;
  }

  Block* Allocate() {
    auto block = std::make_unique<Block>();
    std::lock_guard lock(lock_);
    blocks_.push_back(std::move(block));
    // Room for every block to be spare, so giving back never allocates.
    if (spare_.capacity() < blocks_.size()) spare_.reserve(2 * blocks_.size());
    return blocks_.back().get();
  }

  std::mutex lock_;
  std::vector<Block*> spare_;
  std::vector<std::unique_ptr<Block>> blocks_;
};

// The block a thread fills, of one queue.
struct LinkedActionQueue::ThreadCache {
  uint64_t queue_id = 0;
  std::weak_ptr<Pool> pool;
  Block* block = nullptr;
  size_t used = kBlockNodes;

  ~ThreadCache() { LeaveBlock(); }

  void Serve(uint64_t id, const std::shared_ptr<Pool>& owner) {
    LeaveBlock();
    queue_id = id;
    pool = owner;
  }

  // The nodes left unused count as spent. A block used up is the consumer's alone already.
  void LeaveBlock() {
    if (used < kBlockNodes) {
      if (std::shared_ptr<Pool> owner = pool.lock()) {
        size_t unused = kBlockNodes - used;
        if (block->unspent.fetch_sub(unused, std::memory_order_acq_rel) == unused)
          owner->Give(block);
      }
    }
    block = nullptr;
    used = kBlockNodes;
  }
};

LinkedActionQueue::ThreadCache& LinkedActionQueue::Cache() {
  thread_local ThreadCache cache;
  return cache;
}

LinkedActionQueue::LinkedActionQueue()
    : id_(next_queue_id.fetch_add(1, std::memory_order_relaxed)),
      pool_(std::make_shared<Pool>()),
      stub_(std::make_unique<Node>()) {
  head_ = stub_.get();
  tail_.store(head_, std::memory_order_relaxed);
}

LinkedActionQueue::~LinkedActionQueue() {
  for (Node* node = tail_.load(std::memory_order_acquire); node != head_;
       node = node->previous.load(std::memory_order_acquire))
    node->action = nullptr;
}

LinkedActionQueue::Node* LinkedActionQueue::TakeNode() {
  ThreadCache& cache = Cache();
  if (cache.queue_id != id_) cache.Serve(id_, pool_);
  if (cache.used == kBlockNodes) {
    cache.block = pool_->Take();
    cache.used = 0;
  }
  return &cache.block->nodes[cache.used++];
}

LinkedActionQueue::Place LinkedActionQueue::Claim(QueuedAction&& action) {
  Node* node = TakeNode();
  node->action = std::move(action);
  // Published by the exchange, so the consumer never sees the link of the node's former use.
  node->previous.store(nullptr, std::memory_order_relaxed);
  return {tail_.exchange(node, std::memory_order_acq_rel), node};
}

void LinkedActionQueue::Link(Place place) {
  place.node->previous.store(place.previous, std::memory_order_release);
}

void LinkedActionQueue::RunLinked() {
  if (!CollectNewest()) return;
  for (auto node = passing_.rbegin(); node != passing_.rend(); ++node) {
    Spend(head_);
    // The node run last stays as the head.
    head_ = *node;
    engine::RunGuarded(head_->action);
    head_->action = nullptr;
  }
  passing_.clear();
  FlushSpending();
  if (spent_.empty()) return;
  pool_->Give(spent_);
  spent_.clear();
}

bool LinkedActionQueue::CollectNewest() {
  passing_.clear();
  for (Node* node = tail_.load(std::memory_order_acquire); node != head_;) {
    passing_.push_back(node);
    node = WaitForLink(*node);
    if (!node) return false;
  }
  return true;
}

LinkedActionQueue::Node* LinkedActionQueue::WaitForLink(const Node& node) {
  for (int spin = 0; spin < kLinkSpins; ++spin) {
    if (Node* previous = node.previous.load(std::memory_order_acquire)) return previous;
    Pause();
  }
  return nullptr;
}

void LinkedActionQueue::Spend(Node* node) {
  if (!node->block) return;  // the stub
  if (node->block != spending_) {
    FlushSpending();
    spending_ = node->block;
  }
  ++spending_count_;
}

void LinkedActionQueue::FlushSpending() {
  if (!spending_) return;
  if (spending_->unspent.fetch_sub(spending_count_, std::memory_order_acq_rel) == spending_count_)
    spent_.push_back(spending_);
  spending_ = nullptr;
  spending_count_ = 0;
}

size_t LinkedActionQueue::Blocks() const {
  return pool_->Blocks();
}

}  // namespace Vexa::Core
