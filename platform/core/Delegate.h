#pragma once
// A callback that is an object pointer plus a function pointer. Member
// functions go through a small trampoline, so two delegates bound to the same
// object and method compare equal and one can be unsubscribed by the other.
// Copying a delegate never allocates.
#include <utility>

namespace platform::core {

template <typename Signature>
class Delegate;

template <typename R, typename... Args>
class Delegate<R(Args...)> {
 public:
  using Stub = R (*)(void* target, Args... args);

  Delegate() = default;

  // Binds a member function: Delegate<void()>::Bind<&Pool::Tick>(pool).
  template <auto Method, typename T>
  static Delegate Bind(T* target) {
    Delegate d;
    d.target_ = const_cast<void*>(static_cast<const void*>(target));
    d.stub_ = &MemberStub<T, Method>;
    return d;
  }

  // Binds a free or static function.
  template <R (*Function)(Args...)>
  static Delegate Bind() {
    Delegate d;
    d.stub_ = &FunctionStub<Function>;
    return d;
  }

  // Binds a callable object that the caller keeps alive (a lambda stored in a
  // member, say). Compared by the callable's address.
  template <typename F>
  static Delegate FromCallable(F* callable) {
    Delegate d;
    d.target_ = static_cast<void*>(callable);
    d.stub_ = &CallableStub<F>;
    return d;
  }

  R operator()(Args... args) const { return stub_(target_, std::forward<Args>(args)...); }
  explicit operator bool() const { return stub_ != nullptr; }
  bool operator==(const Delegate& other) const { return target_ == other.target_ && stub_ == other.stub_; }
  void* Target() const { return target_; }

 private:
  template <typename T, auto Method>
  static R MemberStub(void* target, Args... args) {
    return (static_cast<T*>(target)->*Method)(std::forward<Args>(args)...);
  }
  template <R (*Function)(Args...)>
  static R FunctionStub(void*, Args... args) {
    return Function(std::forward<Args>(args)...);
  }
  template <typename F>
  static R CallableStub(void* target, Args... args) {
    return (*static_cast<F*>(target))(std::forward<Args>(args)...);
  }

  void* target_ = nullptr;
  Stub stub_ = nullptr;
};

}  // namespace platform::core
