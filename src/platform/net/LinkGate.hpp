// The one door out of the game. Only a gate opens a link: UrlOpener::open is reachable
// from here alone, and only a gate that a grown-up passed calls it, so a new caller
// cannot send a child to a page by mistake. The game installs its parental gate as
// this service (system<LinkGate>()); without one, no link opens.
#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/engine/System.hpp"

namespace platform {

class Engine;

class LinkGate : public System {
 public:
  // Asks a grown-up; once passed, opens url. on_opened runs (inside the fault
  // boundary) only when the system took the address.
  virtual void open_link(const std::string& url, std::function<void()> on_opened = {}) = 0;
  // Asks a grown-up; once passed, runs on_pass: for the game's own grown-up pages.
  virtual void ask(std::function<void()> on_pass) = 0;
  virtual bool showing() const = 0;
  // The address of the setting with that key ("privacy_url"), through open_link.
  void open_link_setting(const std::string& key, std::function<void()> on_opened = {});

 protected:
  explicit LinkGate(Engine& engine) : engine_(engine) {}
  // For the gate, once a grown-up passed it: opens url, then on_opened. False when the
  // address was refused or the system could not open it.
  bool open_passed(const std::string& url, const std::function<void()>& on_opened);

  Engine& engine_;
};

// A link for scene files: "Open" asks the gate, then opens the address of the setting
// named by `setting` (or the literal `url` when no setting is named).
class OutsideLink : public Component {
 public:
  std::string setting;
  std::string url;
  void Open();
};

}  // namespace platform
