/*
 * Keeps listeners in the order they subscribed, each under a token counted up from 1, and calls
 * them in that order when fired.
 */
#include "helpers/DragNotification.hpp"

#include <algorithm>

int DragNotification::subscribe(Listener listener) {
  listeners_.emplace_back(next_token_, std::move(listener));
  return next_token_++;
}

void DragNotification::unsubscribe(int token) {
  listeners_.erase(
      std::remove_if(listeners_.begin(), listeners_.end(), [token](const auto& l) { return l.first == token; }),
      listeners_.end());
}

void DragNotification::fire() const {
  // A copy: a listener may unsubscribe itself.
  auto listeners = listeners_;
  // A listener that an earlier one removes during this round is still called, since the copy holds
  // it.
  for (auto& l : listeners) l.second();
}
