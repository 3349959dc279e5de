// A notification without arguments, as the drag components offer them; fired only
// when something listens.
#pragma once
#include <functional>
#include <utility>
#include <vector>

class DragNotification {
 public:
  using Listener = std::function<void()>;
  int subscribe(Listener listener);
  void unsubscribe(int token);
  void fire() const;

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int next_token_ = 1;
};
