// A member that belongs to one component instance rather than to what the component
// shows: its place in a service's list, a voice, a running clip's time. A copy of the
// component starts it afresh, so components copy with `= default` and a field added
// later is copied without anyone listing it.
#pragma once
#include <type_traits>
#include <utility>

namespace platform {

template <class T>
class Unshared {
 public:
  Unshared() = default;
  Unshared(T value) : value_(std::move(value)) {}  // NOLINT: implicit on purpose
  Unshared(const Unshared&) {}
  Unshared& operator=(const Unshared&) {
    value_ = T();
    return *this;
  }
  Unshared& operator=(T value) {
    value_ = std::move(value);
    return *this;
  }

  operator T&() { return value_; }  // NOLINT: reads and writes as the value
  operator const T&() const { return value_; }
  // Members of the value (or, for a pointer, of what it points to).
  auto operator->() {
    if constexpr (std::is_pointer_v<T>) return value_;
    else return &value_;
  }
  auto operator->() const {
    if constexpr (std::is_pointer_v<T>) return value_;
    else return &value_;
  }
  T& get() { return value_; }
  const T& get() const { return value_; }

 private:
  T value_{};
};

}  // namespace platform
