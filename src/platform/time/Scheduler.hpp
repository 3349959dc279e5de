// Runs routines and delayed calls at their time. Everything scheduled belongs to an
// owner (a component handle); an owner that is gone ends its routines and calls
// without running them.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ObjectId.hpp"
#include "platform/time/Clock.hpp"
#include "platform/time/Routine.hpp"

namespace platform {

class Scheduler {
 public:
  // Runs one step of work for an owner inside the caller's fault boundary.
  using Guard = std::function<void(ComponentId owner, const std::string& label, const std::function<void()>& work)>;
  using Alive = std::function<bool(ComponentId owner)>;

  explicit Scheduler(const Clock& clock) : clock_(clock) {}

  // Binds the routine and runs it now up to its first suspension.
  void start(ComponentId owner, std::string label, Routine routine, const Guard& guard);
  void call_after(ComponentId owner, double seconds, std::function<void()> fn, std::string label);
  // Resumes due routines and runs due calls, in the order they were scheduled.
  void tick(const Alive& alive, const Guard& guard);
  void stop_owner(ComponentId owner);
  void stop_object(ObjectId object);
  void stop_all();
  void remove_dead(const Alive& alive);

  size_t routine_count() const { return routines_.size(); }
  double now() const { return clock_.time(); }
  uint64_t frame() const { return clock_.frame(); }

 private:
  struct Entry {
    ComponentId owner;
    std::string label;
    Routine routine;
    uint64_t seq;
  };
  struct Call {
    ComponentId owner;
    double due;
    uint64_t frame;
    std::function<void()> fn;
    std::string label;
    uint64_t seq;
  };
  bool due(const Routine::promise_type& p) const;
  // True when a stop asked for after seq was scheduled covers this owner.
  bool stopped(ComponentId owner, uint64_t seq) const;
  void resume(Entry& entry, const Guard& guard);

  const Clock& clock_;
  std::vector<Entry> routines_;
  std::vector<Call> calls_;
  // Stops asked for while a routine runs: that routine is not in routines_ then.
  // Each entry carries the sequence number it was scheduled under; a stop covers the
  // entries scheduled before it, not the ones started right after it.
  std::vector<std::pair<ComponentId, uint64_t>> stopped_owners_;
  std::vector<std::pair<ObjectId, uint64_t>> stopped_objects_;
  uint64_t stopped_all_before_ = 0;
  uint64_t next_seq_ = 1;
};

}  // namespace platform
