// HTTP in the browser, through emscripten's fetch: the browser runs each request and
// calls back between frames, so nothing waits. The browser follows redirects itself;
// the address must be http or https, and the body cap and the whole-request timeout
// hold as on the desktop.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/net/Http.hpp"

namespace platform {

class FetchHttp : public HttpBackend {
 public:
  ~FetchHttp() override;
  void start(uint64_t id, const std::string& url, const HttpLimits& limits,
             std::shared_ptr<HttpResponse> response) override;
  void poll() override {}
  void cancel(uint64_t id) override;

  struct Transfer;

 private:
  std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace platform
