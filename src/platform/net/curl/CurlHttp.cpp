/*
 * Runs HTTP requests side by side on one libcurl multi handle. start() ties an easy handle to a
 * Transfer and adds it; poll() moves them all on, during which libcurl calls on_body with the
 * data, then settles the ended ones through finish() and frees them through cancel(). The caller
 * shares the HttpResponse and learns the outcome there once done is set.
 */
#include "platform/net/curl/CurlHttp.hpp"

#include <curl/curl.h>

#include <vector>

namespace platform {

// libcurl keeps raw pointers to this struct and its error buffer, so it must stay at one address
// and outlive the easy handle; the map therefore holds it by unique_ptr.
struct CurlHttp::Transfer {
  uint64_t id = 0;
  CURL* easy = nullptr;
  std::shared_ptr<HttpResponse> response;
  size_t max_body = 0;
  bool too_big = false;
  char error[CURL_ERROR_SIZE] = {};
};

namespace {

size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<CurlHttp::Transfer*>(user);
  size_t n = size * count;
  // Checked before appending: with a cap of 1000 and 900 bytes held, a chunk of 200 is refused
  // whole.
  if (t->response->body.size() + n > t->max_body) {
    t->too_big = true;
    return 0;  // ends the transfer with a write error
  }
  t->response->body.append(data, n);
  return n;
}

}  // namespace

CurlHttp::CurlHttp() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
}

CurlHttp::~CurlHttp() {
  // Each easy handle leaves the multi handle before either is cleaned up. Requests still running
  // end without done being set.
  for (auto& [id, t] : transfers_) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    curl_easy_cleanup(t->easy);
  }
  transfers_.clear();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
  curl_global_cleanup();
}

void CurlHttp::start(uint64_t id, const std::string& url, const HttpLimits& limits,
                     std::shared_ptr<HttpResponse> response) {
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->response = std::move(response);
  t->max_body = limits.max_body;
  t->easy = curl_easy_init();
  if (!t->easy) {
    t->response->error = "cannot start a request";
    t->response->done = true;
    return;
  }
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits.max_redirects);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, limits.connect_seconds);
  curl_easy_setopt(e, CURLOPT_TIMEOUT, limits.total_seconds);
  // Lets libcurl give up early when the server announces a longer body; on_body counts the bytes
  // even when no length is announced.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_body));
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "little-metro");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
  transfers_[id] = std::move(t);
}

void CurlHttp::finish(Transfer& t, int code) {
  HttpResponse& r = *t.response;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
  auto result = static_cast<CURLcode>(code);
  // Tested first, because stopping in on_body also yields a write error whose text would hide the
  // real reason.
  if (t.too_big || result == CURLE_FILESIZE_EXCEEDED) {
    r.error = "the answer is larger than " + std::to_string(t.max_body) + " bytes";
  } else if (result != CURLE_OK) {
    r.error = t.error[0] ? std::string(t.error) : std::string(curl_easy_strerror(result));
  } else if (r.status >= 400) {
    // libcurl reports a 404 as CURLE_OK here, so the status needs its own test.
    r.error = "HTTP status " + std::to_string(r.status);
  }
  if (!r.error.empty()) r.body.clear();
  r.done = true;
}

void CurlHttp::poll() {
  if (transfers_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  int left = 0;
  // Freed only after the loop: removing an easy handle invalidates the message m points to.
  std::vector<uint64_t> ended;
  while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
    if (m->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
    if (!t) continue;
    finish(*t, m->data.result);
    ended.push_back(t->id);
  }
  for (uint64_t id : ended) cancel(id);
}

void CurlHttp::cancel(uint64_t id) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
  curl_easy_cleanup(it->second->easy);
  transfers_.erase(it);
}

std::unique_ptr<HttpBackend> make_default_http_backend() { return std::make_unique<CurlHttp>(); }

}  // namespace platform
