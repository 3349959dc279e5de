// Fetches the promotion document when its scene starts and copies the panels' keys
// into the preference store, where they are read in this run or a later one. A failed
// fetch, a document that does not parse, or one that lacks a key stores nothing, so
// the panels keep the last good configuration.
#pragma once
#include <string>
#include <vector>

#include "promo/config/ConfigDocument.hpp"

class GetSplashLink : public ConfigDocument {
 public:
  // The document's address, handed over by the ad settings; empty: no fetch at all.
  static std::string mainServerUrl;

  void start() override;
  platform::Routine GetUrl(std::string url);

  // "CanshowCustomPopup", then "Game" n "Url" and "Image" n "Url" for n = 1 to 7.
  static std::vector<std::string> stored_keys();
};
