/*
 * Keeps requests in running_ under a growing id that the backend also gets, and shares each
 * response with the caller. get() registers and starts a request; step() polls in the Input phase
 * and drops entries that are done. Removal of a component or object and the destructor all go
 * through cancel_where().
 */
#include "platform/net/Http.hpp"

#include <cctype>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"

namespace platform {

namespace {

// Schemes are case-insensitive ("HTTP://" is http), as the link opener reads them.
bool http_address(const std::string& url) {
  // Only the address is lowered, so p must be given in lower case.
  auto starts = [&](std::string_view p) {
    if (url.size() < p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

}  // namespace

Http::Http(Engine& engine, std::unique_ptr<HttpBackend> backend)
    : engine_(engine), backend_(backend ? std::move(backend) : std::make_unique<NoNetworkBackend>()) {}

Http::~Http() {
  cancel_where([](const Running&) { return true; });
}

std::shared_ptr<const HttpResponse> Http::get(const Component& owner, const std::string& url,
                                              const HttpLimits& limits) {
  auto response = std::make_shared<HttpResponse>();
  if (!http_address(url)) {
    response->error = "not an http or https address";
    response->done = true;
    return response;
  }
  uint64_t id = next_id_++;
  // A backend may finish inside start(), as NoNetworkBackend does; the entry then stays until a
  // later Input step sweeps it.
  running_[id] = Running{owner.id(), response};
  backend_->start(id, url, limits, response);
  return response;
}

void Http::step(Phase phase) {
  if (phase != Phase::Input || running_.empty()) return;
  backend_->poll();
  std::erase_if(running_, [](const auto& entry) { return entry.second.response->done; });
}

void Http::cancel_where(const std::function<bool(const Running&)>& which) {
  // Ids are collected first, since erasing the current entry would break the loop over the map.
  std::vector<uint64_t> gone;
  for (auto& [id, r] : running_)
    if (which(r)) gone.push_back(id);
  for (uint64_t id : gone) {
    backend_->cancel(id);
    auto& response = *running_.at(id).response;
    // A response that finished but was not yet swept keeps its result.
    if (!response.done) {
      response.error = "cancelled";
      response.done = true;
    }
    running_.erase(id);
  }
}

void Http::on_component_removed(Component& component) {
  ComponentId c = component.id();
  cancel_where([c](const Running& r) { return r.owner == c; });
}

void Http::on_object_removed(GameObject& object) {
  ObjectId o = object.id();
  cancel_where([o](const Running& r) { return r.owner.object == o; });
}

WaitUntil until_done(std::shared_ptr<const HttpResponse> response) {
  // The captured copy keeps the response alive after its entry leaves running_.
  return until([response] { return response->done; });
}

}  // namespace platform
