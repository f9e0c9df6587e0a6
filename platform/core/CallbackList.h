#pragma once
// A subscriber list of delegates. Subscribers are called in subscription
// order; the same delegate may subscribe twice and is then called twice, and
// each subscription ends only its own entry. Invoking never allocates:
// the list is walked by index over the entries present when the call began,
// subscribers added during a call wait for the next one, and entries removed
// during a call are skipped and compacted afterwards.
//
// Owned callables (lambdas with captures, for content wiring and tests) are
// kept by the list itself, so they allocate once when added, never when called.
//
// Subscribe returns a Subscription that removes its entry when it goes: the
// way a component subscribes, so that it is never called once destroyed.
// Add keeps an entry as long as the list, for wiring whose ends live and die
// together (a scene's buttons and the screens they drive).
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Delegate.h"
#include "platform/core/Subscription.h"

namespace platform::core {

template <typename Signature>
class CallbackList;

template <typename R, typename... Args>
class CallbackList<R(Args...)> : public SubscriptionHost {
 public:
  using DelegateType = Delegate<R(Args...)>;

  CallbackList() { entries_.reserve(4); }
  // A copy shares the owned callables, so its entries stay valid. Entries
  // governed by a Subscription stay with the original: the handle ends only
  // its own entry, so a copy of it could outlive the subscriber.
  CallbackList(const CallbackList& other) : owned_(other.owned_) { CopyUngoverned(other); }
  CallbackList& operator=(const CallbackList& other) {
    if (this == &other) return *this;
    DisconnectAll();
    entries_.clear();
    CopyUngoverned(other);
    owned_ = other.owned_;
    return *this;
  }
  // A moved list takes every entry along, and its handles follow it.
  CallbackList(CallbackList&& other) noexcept : entries_(std::move(other.entries_)), owned_(std::move(other.owned_)) {
    RehostAll();
  }
  CallbackList& operator=(CallbackList&& other) noexcept {
    if (this == &other) return *this;
    DisconnectAll();
    entries_ = std::move(other.entries_);
    owned_ = std::move(other.owned_);
    RehostAll();
    return *this;
  }
  ~CallbackList() { DisconnectAll(); }

  void Add(DelegateType d) { entries_.push_back({d, nullptr}); }
  template <auto Method, typename T>
  void Add(T* target) {
    Add(DelegateType::template Bind<Method>(target));
  }

  // Subscribes `d` until the returned handle is reset or destroyed.
  Subscription Subscribe(DelegateType d) {
    Subscription handle = Connect();
    entries_.push_back({d, &handle});
    return handle;  // a move, if not elided, tells the list where the handle went
  }
  template <auto Method, typename T>
  Subscription Subscribe(T* target) {
    return Subscribe(DelegateType::template Bind<Method>(target));
  }

  // Stores `callable` in the list and adds it for as long as the list.
  template <typename F>
  void AddOwned(F callable) {
    using Holder = std::decay_t<F>;
    auto holder = std::make_shared<Holder>(std::move(callable));
    DelegateType d = DelegateType::FromCallable(holder.get());
    owned_.push_back(std::move(holder));
    Add(d);
  }

  void Clear() {
    DisconnectAll();
    if (invoking_ > 0) {
      for (auto& e : entries_) e.delegate = DelegateType();
      hasHoles_ = true;
    } else {
      entries_.clear();
    }
  }

  size_t Count() const {
    size_t n = 0;
    for (const auto& e : entries_) n += bool(e.delegate);
    return n;
  }
  bool Empty() const { return Count() == 0; }
  void Reserve(size_t n) { entries_.reserve(n); }

  // Calls every subscriber; returns the last subscriber's result (R() if none).
  R Invoke(Args... args) {
    const size_t n = entries_.size();
    ++invoking_;
    struct Guard {
      CallbackList* list;
      ~Guard() { list->EndInvoke(); }
    } guard{this};
    if constexpr (std::is_void_v<R>) {
      for (size_t i = 0; i < n && i < entries_.size(); ++i)
        if (entries_[i].delegate) entries_[i].delegate(args...);
    } else {
      R result{};
      for (size_t i = 0; i < n && i < entries_.size(); ++i)
        if (entries_[i].delegate) result = entries_[i].delegate(args...);
      return result;
    }
  }
  R operator()(Args... args) { return Invoke(args...); }

 private:
  struct Entry {
    DelegateType delegate;
    Subscription* handle;  // the handle that governs the entry; none for Add
  };

  // During a call the entry is only emptied, so the walk by index stays on
  // the entries it began with; it is compacted when the outermost call ends.
  void Drop(const Subscription& handle) final {
    for (size_t i = entries_.size(); i-- > 0;) {
      if (entries_[i].handle != &handle) continue;
      if (invoking_ > 0) {
        entries_[i] = Entry{DelegateType(), nullptr};
        hasHoles_ = true;
      } else {
        entries_.erase(entries_.begin() + long(i));
      }
      return;
    }
  }
  void Moved(const Subscription& from, Subscription& to) final {
    for (auto& e : entries_)
      if (e.handle == &from) e.handle = &to;
  }
  void DisconnectAll() {
    for (auto& e : entries_) {
      if (e.handle) Disconnect(*e.handle);
      e.handle = nullptr;
    }
  }
  void RehostAll() {
    for (auto& e : entries_)
      if (e.handle) Rehost(*e.handle, *this);
  }
  void CopyUngoverned(const CallbackList& other) {
    entries_.reserve(other.entries_.size());
    for (const auto& e : other.entries_)
      if (!e.handle) entries_.push_back(e);
  }
  void EndInvoke() {
    if (--invoking_ == 0 && hasHoles_) {
      std::erase_if(entries_, [](const Entry& e) { return !e.delegate; });
      hasHoles_ = false;
    }
  }

  std::vector<Entry> entries_;
  std::vector<std::shared_ptr<void>> owned_;
  int invoking_ = 0;
  bool hasHoles_ = false;
};

}  // namespace platform::core
