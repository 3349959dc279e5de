// A few helper threads that share one task's numbered parts with the caller. Idle
// helpers wait blocked; they start when first needed and are joined on destruction.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class BandWorkers {
 public:
  // `threads` in all, the caller's own included; 1 or less: the caller alone.
  explicit BandWorkers(int threads);
  BandWorkers(const BandWorkers&) = delete;
  BandWorkers& operator=(const BandWorkers&) = delete;
  ~BandWorkers();

  // The hardware's threads, at most `cap`; 1 where there are no threads.
  static int suggested(int cap);

  int threads() const { return threads_; }
  // task(i) for every i in [0, parts), each exactly once, on any thread; returns when
  // all are done. Not reentrant.
  void run(int parts, const std::function<void(int)>& task);

 private:
  void work();
  void take_parts();

  int threads_;
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  const std::function<void(int)>* task_ = nullptr;
  int parts_ = 0, next_ = 0, busy_ = 0;
  uint64_t round_ = 0;
  bool stop_ = false;
  std::vector<std::thread> helpers_;
};

}  // namespace platform
