/*
 * Type erasure by hand: the converting constructor places a callable, or a pointer to a heap copy
 * of it, in a fixed buffer and points ops_ at a static table of functions for that type. Calls,
 * moves and destruction all go through the table. A null ops_ is the one mark of an empty action,
 * so it has to change together with what the buffer holds.
 */
#pragma once
// QueuedAction: a move-only callback without arguments for the main-thread queue. Callables up to
// kInlineSize bytes live inside the action itself, so queuing them allocates nothing; larger ones
// are kept on the heap. An action may be empty: running it raises EmptyActionError.

#include <cstddef>
#include <functional>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Vexa::Core {

class EmptyActionError : public std::runtime_error {
 public:
  EmptyActionError() : std::runtime_error("the queued action is empty (null callback)") {}
};

class QueuedAction;

// A callable that can become a QueuedAction: invocable without arguments.
template <class F>
concept Queueable =
    !std::is_same_v<std::remove_cvref_t<F>, QueuedAction> && std::is_invocable_v<std::decay_t<F>&>;

class QueuedAction {
 public:
  static constexpr std::size_t kInlineSize = 48;

  QueuedAction() noexcept = default;
  QueuedAction(std::nullptr_t) noexcept {}

  template <Queueable F>
  QueuedAction(F&& callable) {
    using Stored = std::decay_t<F>;
    // A null function pointer or an empty std::function leaves ops_ null, so running the action
    // raises EmptyActionError instead of calling through null.
    if (IsNull(callable)) return;
    if constexpr (FitsInline<Stored>()) {
      ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(callable));
      ops_ = &InlineOps<Stored>;
    } else {
      ::new (static_cast<void*>(storage_)) Stored*(new Stored(std::forward<F>(callable)));
      ops_ = &HeapOps<Stored>;
    }
  }

  QueuedAction(QueuedAction&& other) noexcept { TakeFrom(other); }
  QueuedAction& operator=(QueuedAction&& other) noexcept {
    if (this != &other) {
      // relocate constructs into raw storage, so the old callable has to be destroyed first or its
      // resources would leak.
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  QueuedAction(const QueuedAction&) = delete;
  QueuedAction& operator=(const QueuedAction&) = delete;
  ~QueuedAction() { Reset(); }

  explicit operator bool() const noexcept { return ops_ != nullptr; }

  void operator()() {
    if (!ops_) throw EmptyActionError();
    ops_->invoke(storage_);
  }

 private:
  struct Ops {
    void (*invoke)(unsigned char* storage);
    // Move-constructs into `to` and destroys the source.
    void (*relocate)(unsigned char* from, unsigned char* to) noexcept;
    void (*destroy)(unsigned char* storage) noexcept;
  };

  template <class Stored>
  static constexpr bool FitsInline() {
    // A callable whose move may throw goes to the heap even if it is small, because relocate is
    // noexcept and an exception there would end the program. By size alone, a 48-byte callable
    // fits and a 56-byte one leaves only its pointer here.
    return sizeof(Stored) <= kInlineSize && alignof(Stored) <= alignof(std::max_align_t) &&
           std::is_nothrow_move_constructible_v<Stored>;
  }

  template <class C>
  static bool IsNull(const C& callable) {
    if constexpr (std::is_pointer_v<C>) {
      return callable == nullptr;
    } else if constexpr (IsStdFunction<C>::value) {
      return !callable;
    } else {
      return false;
    }
  }
  template <class C>
  struct IsStdFunction : std::false_type {};
  template <class Signature>
  struct IsStdFunction<std::function<Signature>> : std::true_type {};

  template <class Stored>
  static Stored& InlineObject(unsigned char* storage) {
    return *std::launder(reinterpret_cast<Stored*>(storage));
  }
  template <class Stored>
  static constexpr Ops InlineOps{
      [](unsigned char* storage) { std::invoke(InlineObject<Stored>(storage)); },
      [](unsigned char* from, unsigned char* to) noexcept {
        ::new (static_cast<void*>(to)) Stored(std::move(InlineObject<Stored>(from)));
        InlineObject<Stored>(from).~Stored();
      },
      [](unsigned char* storage) noexcept { InlineObject<Stored>(storage).~Stored(); },
  };

  template <class Stored>
  static Stored*& HeapPointer(unsigned char* storage) {
    return *std::launder(reinterpret_cast<Stored**>(storage));
  }
  // Relocating copies just the pointer: the callable stays where it is, so the move cannot throw,
  // and the old pointer needs no destructor.
  template <class Stored>
  static constexpr Ops HeapOps{
      [](unsigned char* storage) { std::invoke(*HeapPointer<Stored>(storage)); },
      [](unsigned char* from, unsigned char* to) noexcept {
        ::new (static_cast<void*>(to)) Stored*(HeapPointer<Stored>(from));
      },
      [](unsigned char* storage) noexcept { delete HeapPointer<Stored>(storage); },
  };

  void TakeFrom(QueuedAction& other) noexcept {
    if (!other.ops_) return;
    other.ops_->relocate(other.storage_, storage_);
    // relocate has already ended the source's object, so the source must become empty or its
    // destructor would destroy that object a second time.
    ops_ = std::exchange(other.ops_, nullptr);
  }
  void Reset() noexcept {
    // ops_ is cleared before the destroy call, so the action already counts as empty while the
    // callable's destructor runs.
    if (ops_) std::exchange(ops_, nullptr)->destroy(storage_);
  }

  // Left uninitialised; the bytes have a meaning only while ops_ is set.
  alignas(std::max_align_t) unsigned char storage_[kInlineSize];
  const Ops* ops_ = nullptr;
};

}  // namespace Vexa::Core
