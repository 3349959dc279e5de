// Parts are handed out under the mutex: they are few (a frame's bands) and large.
#include "platform/render/sdl/BandWorkers.hpp"

#include <algorithm>

namespace platform {

BandWorkers::BandWorkers(int threads) : threads_(std::max(threads, 1)) {}

BandWorkers::~BandWorkers() {
  {
    // Set under the mutex, so a helper between testing its condition and blocking cannot miss the
    // wake-up.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : helpers_) t.join();
}

int BandWorkers::suggested(int cap) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  (void)cap;
  return 1;
#else
  auto n = static_cast<int>(std::thread::hardware_concurrency());
  // The hardware count may be 0 when unknown, which the clamp raises to 1.
  return std::clamp(n, 1, std::max(cap, 1));
#endif
}

void BandWorkers::run(int parts, const std::function<void(int)>& task) {
  if (parts <= 0) return;
  if (threads_ == 1 || parts == 1) {
    for (int i = 0; i < parts; ++i) task(i);
    return;
  }
  if (helpers_.empty())
    for (int i = 1; i < threads_; ++i) helpers_.emplace_back([this] { work(); });
  {
    std::lock_guard lock(mutex_);
    task_ = &task;
    parts_ = parts;
    next_ = 0;
    // Counts helpers, not parts: run returns only once each helper has finished this round, even
    // one that got no part, so none can still reach the caller's task afterwards.
    busy_ = static_cast<int>(helpers_.size());
    ++round_;
  }
  wake_.notify_all();
  take_parts();
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return busy_ == 0; });
  task_ = nullptr;
}

void BandWorkers::take_parts() {
  for (;;) {
    int i = 0;
    {
      std::lock_guard lock(mutex_);
      if (next_ >= parts_) return;
      i = next_++;
    }
    (*task_)(i);
  }
}

void BandWorkers::work() {
  // Rounds start at 1, so a helper whose thread starts late still joins the round that created it.
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      // Comparing rounds ignores spurious wake-ups and keeps a helper from joining the same round
      // twice.
      wake_.wait(lock, [&] { return stop_ || round_ != seen; });
      if (stop_) return;
      seen = round_;
    }
    take_parts();
    std::lock_guard lock(mutex_);
    if (--busy_ == 0) finished_.notify_one();
  }
}

}  // namespace platform
