// A virtual X display of our own for tests that need a real window and OpenGL: Xvfb
// is started on a free display number, DISPLAY names it and SDL is told to use X11
// for the life of this object. Mesa draws GL there in software (llvmpipe).
// Under the leak checker, what is allocated meanwhile is not reported: the GL driver
// and D-Bus keep blocks past their libraries' unloading, which the checker cannot name
// to suppress. (The same code runs leak-checked on SDL's dummy driver elsewhere.)
#pragma once
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define METRO_LSAN_DISABLE() __lsan_disable()
#define METRO_LSAN_ENABLE() __lsan_enable()
#else
#define METRO_LSAN_DISABLE()
#define METRO_LSAN_ENABLE()
#endif
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace test_support {

class XvfbDisplay {
 public:
  explicit XvfbDisplay(const char* screen = "1920x1080x24") {
    METRO_LSAN_DISABLE();
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      int quiet = open("/dev/null", O_WRONLY);
      if (quiet >= 0) dup2(quiet, 2);
      std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp", "-noreset",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    // Xvfb writes the display number and a newline once it accepts clients.
    while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return;
    display_ = ":" + number;
    if (const char* d = std::getenv("DISPLAY")) old_display_ = d;
    if (const char* v = std::getenv("SDL_VIDEODRIVER")) old_driver_ = v;
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
  }
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;
  ~XvfbDisplay() {
    restore("DISPLAY", old_display_);
    restore("SDL_VIDEODRIVER", old_driver_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    METRO_LSAN_ENABLE();
  }
  bool ok() const { return !display_.empty(); }
  const std::string& name() const { return display_; }

 private:
  static void restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  pid_t pid_ = -1;
  std::string display_;
  std::optional<std::string> old_display_, old_driver_;
};

}  // namespace test_support
