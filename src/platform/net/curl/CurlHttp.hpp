// HTTP through libcurl's multi interface: every request moves on in poll(), which
// never blocks; no thread of ours. Redirects stay on http and https.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/net/Http.hpp"

namespace platform {

class CurlHttp : public HttpBackend {
 public:
  CurlHttp();
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  void start(uint64_t id, const std::string& url, const HttpLimits& limits,
             std::shared_ptr<HttpResponse> response) override;
  void poll() override;
  void cancel(uint64_t id) override;

  // One request in flight (public for libcurl's C callbacks).
  struct Transfer;

 private:
  void finish(Transfer& t, int code);

  void* multi_ = nullptr;
  std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace platform
