// Fetches the rating document when its scene starts and stores its switch "CanRate".
#pragma once
#include <string>

#include "promo/config/ConfigDocument.hpp"

class Rating : public ConfigDocument {
 public:
  // Set in the scene; empty: the setting "rating_config_url"; both empty: no fetch.
  std::string serverUrl;

  void start() override;
  platform::Routine startRatting(std::string url);
};
