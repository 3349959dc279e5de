// Work handed off the game thread (a downloaded picture's checks), polled each frame
// until it is done. A build without threads (the web page) does it at once instead.
// The work must not touch the scene; its destructor waits for it to end.
#pragma once
#include <functional>
#include <future>
#include <optional>
#include <thread>
#include <utility>

namespace platform {

template <class R>
class Background {
 public:
  explicit Background(std::function<R()> work) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    result_ = work();
#else
    future_ = std::async(std::launch::async, std::move(work));
#endif
  }
  bool ready() {
    if (!result_ && future_.valid() && future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
      result_ = future_.get();
    return result_.has_value();
  }
  // Once ready().
  R& result() { return *result_; }

 private:
  std::future<R> future_;
  std::optional<R> result_;
};

// Work nobody waits for (a cache file written): it must own all it touches, and leave
// nothing half done if the program ends meanwhile.
inline void run_detached(std::function<void()> work) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  work();
#else
  std::thread(std::move(work)).detach();
#endif
}

}  // namespace platform
