// Fetches the rating document when its scene starts and stores its switch "CanRate".
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Behaviour.hpp"
#include "platform/net/Http.hpp"
#include "platform/time/Routine.hpp"

class Rating : public platform::Behaviour {
 public:
  // Set in the scene; empty: the setting "rating_config_url"; both empty: no fetch.
  std::string serverUrl;

  std::shared_ptr<const platform::HttpResponse> www;
  std::map<std::string, std::string> ratingDictionary;

  void start() override;
  platform::Routine startRatting(std::string url);
};
