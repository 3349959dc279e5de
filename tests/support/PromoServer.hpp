// The local promotion server (tools/promo_server.py) for a test: started on a free
// port of the loopback address, stopped when the fixture goes.
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace test_support {

// Runs the server script as a child process and learns its port from the first line it prints
// through a pipe. The constructor blocks until that line arrives, so url() is usable once
// construction succeeds.
class PromoServer {
 public:
  PromoServer() {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      std::string script = std::string(METRO_ASSET_DIR) + "/../tools/promo_server.py";
      execlp("python3", "python3", script.c_str(), "--port", "0", static_cast<char*>(nullptr));
      _exit(127);
    }
    // Without this the parent would hold the pipe open itself, and fgets would wait forever if the
    // child died silently.
    close(out[1]);
    FILE* f = fdopen(out[0], "r");
    char line[128] = {};
    if (!f || !fgets(line, sizeof line, f) || sscanf(line, "serving on %d", &port_) != 1) {
      if (f) fclose(f);
      // A throwing constructor skips the destructor, so the child is ended and reaped here.
      stop();
      throw std::runtime_error("the promotion server did not start");
    }
    fclose(f);
  }
  ~PromoServer() { stop(); }
  PromoServer(const PromoServer&) = delete;
  PromoServer& operator=(const PromoServer&) = delete;

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace test_support
