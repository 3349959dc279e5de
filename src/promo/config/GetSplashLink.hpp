// Fetches the promotion document when its scene starts and copies the panels' keys
// into the preference store, where they are read in this run or a later one. A failed
// fetch, a document that does not parse, or one that lacks a key stores nothing, so
// the panels keep the last good configuration.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Behaviour.hpp"
#include "platform/net/Http.hpp"
#include "platform/time/Routine.hpp"

class GetSplashLink : public platform::Behaviour {
 public:
  // The document's address, handed over by the ad settings; empty: no fetch at all.
  static std::string mainServerUrl;

  std::shared_ptr<const platform::HttpResponse> www;
  std::map<std::string, std::string> ratingDictionary;

  void start() override;
  platform::Routine GetUrl(std::string url);

  // "CanshowCustomPopup", then "Game" n "Url" and "Image" n "Url" for n = 1 to 7.
  static std::vector<std::string> stored_keys();
};

// Stores every key of the map that is named, or none when one is missing; false then.
bool store_all_or_none(platform::Engine& engine, const std::map<std::string, std::string>& map,
                       const std::vector<std::string>& keys);
