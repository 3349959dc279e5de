// HTTP GET for the game, polled once a frame so no frame waits on the network. A
// request belongs to the component that made it and ends (cancelled) with it, so a
// scene change drops the requests of the scene it leaves. Every request has limits;
// a failure is an error text, never an empty success.
//
//   www = http.get(*this, url, HttpLimits::document());
//   co_await until_done(www);
//   if (!www->error.empty()) co_return;
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/core/ObjectId.hpp"
#include "platform/engine/System.hpp"
#include "platform/time/Routine.hpp"

namespace platform {

class Component;
class Engine;

struct HttpLimits {
  long connect_seconds = 5;
  long total_seconds = 15;
  long max_redirects = 3;
  size_t max_body = 256 * 1024;
  static HttpLimits document() { return {}; }
  static HttpLimits image() {
    HttpLimits l;
    l.max_body = 2 * 1024 * 1024;
    return l;
  }
};

struct HttpResponse {
  bool done = false;
  std::string error;  // empty on success; an HTTP status of 400 or above is an error
  long status = 0;
  std::string body;
};

// What carries requests: libcurl natively, the browser's fetch on the web, nothing in
// a build without a network.
class HttpBackend {
 public:
  virtual ~HttpBackend() = default;
  // Starts a request that fills response (done set last); only http and https.
  virtual void start(uint64_t id, const std::string& url, const HttpLimits& limits,
                     std::shared_ptr<HttpResponse> response) = 0;
  // Moves every request on without blocking.
  virtual void poll() = 0;
  virtual void cancel(uint64_t id) = 0;
};

// libcurl natively, the browser's fetch in the web build.
std::unique_ptr<HttpBackend> make_default_http_backend();

// Fails every request at once: a build or test without a network.
class NoNetworkBackend : public HttpBackend {
 public:
  void start(uint64_t, const std::string&, const HttpLimits&, std::shared_ptr<HttpResponse> response) override {
    response->error = "no network";
    response->done = true;
  }
  void poll() override {}
  void cancel(uint64_t) override {}
};

class Http : public System {
 public:
  Http(Engine& engine, std::unique_ptr<HttpBackend> backend);
  ~Http() override;

  // A GET owned by owner; the response is done when it succeeds, fails or is cancelled
  // (error "cancelled"). An address that is not http or https fails at once.
  std::shared_ptr<const HttpResponse> get(const Component& owner, const std::string& url,
                                          const HttpLimits& limits = HttpLimits::document());
  size_t running() const { return running_.size(); }

  void step(Phase phase) override;
  void on_component_removed(Component& component) override;
  void on_object_removed(GameObject& object) override;

 private:
  struct Running {
    ComponentId owner;
    std::shared_ptr<HttpResponse> response;
  };
  void cancel_where(const std::function<bool(const Running&)>& which);

  Engine& engine_;
  std::unique_ptr<HttpBackend> backend_;
  std::map<uint64_t, Running> running_;
  uint64_t next_id_ = 1;
};

// The awaitable for a routine: resumes once the response is done.
WaitUntil until_done(std::shared_ptr<const HttpResponse> response);

}  // namespace platform
