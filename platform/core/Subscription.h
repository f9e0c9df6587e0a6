#pragma once
// A handle to one subscription in a callback list. It is move-only and
// unsubscribes when it goes out of scope or is reset, so a subscriber that
// keeps its handles as members can never be called after it is destroyed.
// The list and the handle know each other: a list that goes first
// disconnects its handles (they then do nothing), and a handle that moves
// tells its list where it now is. Neither ever allocates.
namespace platform::core {

class Subscription;

// What a Subscription points back to: the list that holds its entry.
class SubscriptionHost {
 protected:
  ~SubscriptionHost() = default;
  // A connected handle for an entry the list is about to add.
  Subscription Connect();
  // The handle forgets its list (the entry is gone, or the list is).
  static void Disconnect(Subscription& handle);
  // The handle's entry now lives in `host` (the list moved).
  static void Rehost(Subscription& handle, SubscriptionHost& host);

 private:
  friend class Subscription;
  // Removes the entry of `handle`, which is already disconnected.
  virtual void Drop(const Subscription& handle) = 0;
  // The entry of `from` is now governed by `to`.
  virtual void Moved(const Subscription& from, Subscription& to) = 0;
};

class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept { Take(other); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      Take(other);
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  // Unsubscribes now; nothing when already unsubscribed or the list is gone.
  void Reset() {
    if (!host_) return;
    SubscriptionHost* host = host_;
    host_ = nullptr;
    host->Drop(*this);
  }
  bool Active() const { return host_ != nullptr; }

 private:
  friend class SubscriptionHost;
  explicit Subscription(SubscriptionHost& host) : host_(&host) {}
  void Take(Subscription& other) {
    host_ = other.host_;
    other.host_ = nullptr;
    if (host_) host_->Moved(other, *this);
  }

  SubscriptionHost* host_ = nullptr;
};

inline Subscription SubscriptionHost::Connect() { return Subscription(*this); }
inline void SubscriptionHost::Disconnect(Subscription& handle) { handle.host_ = nullptr; }
inline void SubscriptionHost::Rehost(Subscription& handle, SubscriptionHost& host) { handle.host_ = &host; }

}  // namespace platform::core
