/*
 * Runs HTTP requests through the browser, with the work done in callbacks. start() files a
 * Transfer under its id and passes its raw pointer as userData; the callbacks find it there, fill
 * the shared HttpResponse and have the owner erase it. A non-null fetch in the Transfer means
 * cancel() has to close it.
 */
#include "platform/net/web/FetchHttp.hpp"

#include <emscripten/fetch.h>

#include <cstring>

namespace platform {

struct FetchHttp::Transfer {
  FetchHttp* owner = nullptr;
  uint64_t id = 0;
  emscripten_fetch_t* fetch = nullptr;
  std::shared_ptr<HttpResponse> response;
  size_t max_body = 0;
};

namespace {

void finish(emscripten_fetch_t* fetch, bool ok) {
  auto* t = static_cast<FetchHttp::Transfer*>(fetch->userData);
  HttpResponse& r = *t->response;
  r.status = fetch->status;
  if (!ok) {
    // Status 0 means no HTTP answer arrived at all, so there is no number to report.
    r.error = fetch->status ? "HTTP status " + std::to_string(fetch->status) : std::string("the request failed");
  } else if (fetch->numBytes > t->max_body) {
    r.error = "the answer is larger than " + std::to_string(t->max_body) + " bytes";
  } else if (fetch->status >= 400) {
    r.error = "HTTP status " + std::to_string(fetch->status);
  } else {
    // Copied before the close below, which frees the fetch's data.
    r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
  }
  r.done = true;
  // Cleared so that cancel() does not close the fetch a second time. cancel() also destroys the
  // Transfer, so t must not be used after it.
  t->fetch = nullptr;
  emscripten_fetch_close(fetch);
  t->owner->cancel(t->id);
}

void on_success(emscripten_fetch_t* fetch) { finish(fetch, true); }
void on_error(emscripten_fetch_t* fetch) { finish(fetch, false); }

// Compares both the bytes received so far and the announced total with the cap; the total is 0
// when the server gives no length, and then only the first test counts.
void on_progress(emscripten_fetch_t* fetch) {
  auto* t = static_cast<FetchHttp::Transfer*>(fetch->userData);
  // Past the cap: stop reading now rather than after the whole body.
  if (fetch->dataOffset + fetch->numBytes > t->max_body || fetch->totalBytes > t->max_body) {
    t->response->error = "the answer is larger than " + std::to_string(t->max_body) + " bytes";
    t->response->done = true;
    t->fetch = nullptr;
    emscripten_fetch_close(fetch);
    t->owner->cancel(t->id);
  }
}

}  // namespace

FetchHttp::~FetchHttp() {
  for (auto& [id, t] : transfers_)
    if (t->fetch) emscripten_fetch_close(t->fetch);
}

void FetchHttp::start(uint64_t id, const std::string& url, const HttpLimits& limits,
                      std::shared_ptr<HttpResponse> response) {
  auto t = std::make_unique<Transfer>();
  t->owner = this;
  t->id = id;
  t->response = std::move(response);
  t->max_body = limits.max_body;
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // Seconds to milliseconds: 15 becomes 15000. The connect and redirect limits are not used here.
  attr.timeoutMSecs = static_cast<unsigned long>(limits.total_seconds * 1000);
  attr.onsuccess = on_success;
  attr.onerror = on_error;
  attr.onprogress = on_progress;
  attr.userData = t.get();
  Transfer* raw = t.get();
  // Filed before the fetch starts, so a callback's cancel() finds the entry; raw is needed because
  // t is empty after the move.
  transfers_[id] = std::move(t);
  raw->fetch = emscripten_fetch(&attr, url.c_str());
}

void FetchHttp::cancel(uint64_t id) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  if (it->second->fetch) emscripten_fetch_close(it->second->fetch);
  transfers_.erase(it);
}

std::unique_ptr<HttpBackend> make_default_http_backend() { return std::make_unique<FetchHttp>(); }

}  // namespace platform
