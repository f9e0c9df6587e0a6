#pragma once
// A subscriber list of delegates. Subscribers are called in subscription
// order; the same delegate may subscribe twice and is then called twice; one
// unsubscription removes one entry (the latest). Invoking never allocates:
// the list is walked by index over the entries present when the call began,
// subscribers added during a call wait for the next one, and entries removed
// during a call are skipped and compacted afterwards.
//
// Owned callables (lambdas with captures, for content wiring and tests) are
// kept by the list itself, so they allocate once when added, never when called.
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Delegate.h"

namespace platform::core {

template <typename Signature>
class CallbackList;

template <typename R, typename... Args>
class CallbackList<R(Args...)> {
 public:
  using DelegateType = Delegate<R(Args...)>;

  CallbackList() { entries_.reserve(4); }
  // A copy shares the owned callables, so its entries stay valid.
  CallbackList(const CallbackList& other) : entries_(other.entries_), owned_(other.owned_) {}
  CallbackList& operator=(const CallbackList& other) {
    entries_ = other.entries_;
    owned_ = other.owned_;
    return *this;
  }

  void Add(DelegateType d) { entries_.push_back(d); }
  template <auto Method, typename T>
  void Add(T* target) { Add(DelegateType::template Bind<Method>(target)); }

  // Removes the latest entry equal to `d`; true when one was found.
  bool Remove(DelegateType d) {
    for (size_t i = entries_.size(); i-- > 0;) {
      if (entries_[i] == d) {
        if (invoking_ > 0) {
          entries_[i] = DelegateType();
          hasHoles_ = true;
        } else {
          entries_.erase(entries_.begin() + long(i));
        }
        return true;
      }
    }
    return false;
  }
  template <auto Method, typename T>
  bool Remove(T* target) { return Remove(DelegateType::template Bind<Method>(target)); }

  // Stores `callable` in the list and subscribes it; returns the delegate that unsubscribes it.
  template <typename F>
  DelegateType AddOwned(F callable) {
    using Holder = std::decay_t<F>;
    auto holder = std::make_shared<Holder>(std::move(callable));
    DelegateType d = DelegateType::FromCallable(holder.get());
    owned_.push_back(std::move(holder));
    Add(d);
    return d;
  }

  void Clear() {
    if (invoking_ > 0) {
      for (auto& e : entries_) e = DelegateType();
      hasHoles_ = true;
    } else {
      entries_.clear();
    }
  }

  size_t Count() const {
    size_t n = 0;
    for (const auto& e : entries_) n += bool(e);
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
        if (entries_[i]) entries_[i](args...);
    } else {
      R result{};
      for (size_t i = 0; i < n && i < entries_.size(); ++i)
        if (entries_[i]) result = entries_[i](args...);
      return result;
    }
  }
  R operator()(Args... args) { return Invoke(args...); }

 private:
  void EndInvoke() {
    if (--invoking_ == 0 && hasHoles_) {
      std::erase_if(entries_, [](const DelegateType& d) { return !d; });
      hasHoles_ = false;
    }
  }

  std::vector<DelegateType> entries_;
  std::vector<std::shared_ptr<void>> owned_;
  int invoking_ = 0;
  bool hasHoles_ = false;
};

}  // namespace platform::core
