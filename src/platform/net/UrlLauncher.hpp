// Hands an address to the system browser or store. The window build's launcher is in
// sdl/; headless, the recording one keeps the addresses it was given.
#pragma once
#include <string>
#include <vector>

namespace platform {

class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  // The address goes to the system as one argument, never through a shell. False: the
  // system could not open it.
  virtual bool launch(const std::string& url) = 0;
};

class RecordingUrlLauncher : public UrlLauncher {
 public:
  bool launch(const std::string& url) override {
    launched.push_back(url);
    return true;
  }
  std::vector<std::string> launched;
};

}  // namespace platform
