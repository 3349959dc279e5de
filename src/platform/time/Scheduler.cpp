/*
 * Keeps suspended routines and delayed calls, and on each tick runs the due ones through the
 * caller's guard. Entries are moved out of the member lists while they run, since running code may
 * start or stop others. A stop therefore both erases from the lists and records the next sequence
 * number, which stopped() compares with the entries held elsewhere. The clock must advance between
 * ticks, as nothing scheduled in the current frame is due.
 */
#include "platform/time/Scheduler.hpp"

#include <algorithm>

namespace platform {

namespace {
// Float sums of frame steps land a hair short of the intended time; a wait of
// exactly 2.0 must resume on the frame whose clock reads 2.0.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

double scheduler_now(const Scheduler& scheduler) { return scheduler.now(); }
uint64_t scheduler_frame(const Scheduler& scheduler) { return scheduler.frame(); }

void Scheduler::start(ComponentId owner, std::string label, Routine routine, const Guard& guard) {
  if (routine.done()) return;
  // Set before the first resume, because the waits read the time through it when they suspend.
  routine.handle().promise().scheduler = this;
  routines_.push_back({owner, std::move(label), std::move(routine), next_seq_++});
  // The vector may grow while the routine runs (it can start others): work on a moved-out entry.
  Entry entry = std::move(routines_.back());
  routines_.pop_back();
  resume(entry, guard);
  if (!entry.routine.done() && !stopped(entry.owner, entry.seq)) routines_.push_back(std::move(entry));
}

void Scheduler::call_after(ComponentId owner, double seconds, std::function<void()> fn, std::string label) {
  // The frame is stored too, so even a delay of 0 seconds runs in a later frame.
  calls_.push_back({owner, clock_.time() + seconds, clock_.frame(), std::move(fn), std::move(label), next_seq_++});
}

bool Scheduler::due(const Routine::promise_type& p) const {
  if (p.suspended_frame >= clock_.frame()) return false;
  switch (p.wake.kind) {
    case WakeCondition::Kind::Frame: return true;
    case WakeCondition::Kind::Time: return clock_.time() + kTimeEpsilon >= p.wake.until_time;
    case WakeCondition::Kind::Until: return p.wake.ready && p.wake.ready();
  }
  return false;
}

void Scheduler::resume(Entry& entry, const Guard& guard) {
  auto handle = entry.routine.handle();
  guard(entry.owner, entry.label, [&] {
    handle.resume();
    // The promise catches what the routine throws; rethrowing here hands it to the guard.
    if (auto error = std::exchange(handle.promise().error, nullptr)) std::rethrow_exception(error);
  });
}

// With next_seq_ at 8, a stop covers entries 1 to 7; one started right after it gets 8 and stays,
// as 8 < 8 is false.
bool Scheduler::stopped(ComponentId owner, uint64_t seq) const {
  if (seq < stopped_all_before_) return true;
  for (auto& [o, before] : stopped_owners_)
    if (o == owner && seq < before) return true;
  for (auto& [o, before] : stopped_objects_)
    if (o == owner.object && seq < before) return true;
  return false;
}

void Scheduler::tick(const Alive& alive, const Guard& guard) {
  stopped_owners_.clear();
  stopped_objects_.clear();
  // Routines started during this tick wait for the next one.
  std::vector<Entry> current = std::move(routines_);
  routines_.clear();
  for (size_t i = 0; i < current.size(); ++i) {
    Entry& entry = current[i];
    if (entry.routine.done() || !alive(entry.owner) || stopped(entry.owner, entry.seq)) continue;
    if (due(entry.routine.handle().promise())) resume(entry, guard);
  }
  // Taken out so the older routines go back first and the order of scheduling holds.
  std::vector<Entry> started = std::move(routines_);
  routines_.clear();
  // Owners are checked again, since a routine that ran later may have ended one.
  for (auto& e : current)
    if (!e.routine.done() && alive(e.owner) && !stopped(e.owner, e.seq)) routines_.push_back(std::move(e));
  for (auto& e : started)
    if (!stopped(e.owner, e.seq)) routines_.push_back(std::move(e));

  // Due calls in the order scheduled; calls scheduled meanwhile wait for a later frame.
  std::vector<Call> pending = std::move(calls_);
  calls_.clear();
  std::vector<Call> keep;
  for (auto& call : pending) {
    if (!alive(call.owner) || stopped(call.owner, call.seq)) continue;
    if (call.frame < clock_.frame() && clock_.time() + kTimeEpsilon >= call.due) {
      guard(call.owner, call.label, call.fn);
    } else {
      keep.push_back(std::move(call));
    }
  }
  for (auto& c : calls_) keep.push_back(std::move(c));
  // A call may stop the owner of one already moved to keep, where the stop's own erase cannot
  // reach.
  std::erase_if(keep, [&](const Call& c) { return stopped(c.owner, c.seq); });
  calls_ = std::move(keep);
}

void Scheduler::stop_owner(ComponentId owner) {
  std::erase_if(routines_, [&](const Entry& e) { return e.owner == owner; });
  std::erase_if(calls_, [&](const Call& c) { return c.owner == owner; });
  stopped_owners_.push_back({owner, next_seq_});
}

void Scheduler::stop_object(ObjectId object) {
  std::erase_if(routines_, [&](const Entry& e) { return e.owner.object == object; });
  std::erase_if(calls_, [&](const Call& c) { return c.owner.object == object; });
  stopped_objects_.push_back({object, next_seq_});
}

void Scheduler::stop_all() {
  routines_.clear();
  calls_.clear();
  // Stays set across ticks without harm: later entries get this number or a higher one.
  stopped_all_before_ = next_seq_;
}

void Scheduler::remove_dead(const Alive& alive) {
  std::erase_if(routines_, [&](const Entry& e) { return !alive(e.owner); });
  std::erase_if(calls_, [&](const Call& c) { return !alive(c.owner); });
}

}  // namespace platform
