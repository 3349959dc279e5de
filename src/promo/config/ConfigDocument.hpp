// What both configuration fetches share (GetSplashLink, Rating): one property list
// fetched, split, and the keys it must hold stored all or none. A value with a control
// character (raw or written as a reference, "&#10;", "&#27;") or longer than a link
// needs refuses the document.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.hpp"
#include "platform/net/Http.hpp"
#include "platform/time/Routine.hpp"

class ConfigDocument : public platform::Behaviour {
 public:
  // The longest value kept: an address with its query, with room to spare.
  static constexpr size_t kMaxValue = 2048;

  std::shared_ptr<const platform::HttpResponse> www;
  std::map<std::string, std::string> ratingDictionary;

 protected:
  // `what` names the document in log lines ("configuration").
  platform::Routine fetch_and_store(std::string url, std::string what, std::vector<std::string> keys);
};

// Stores every key of the map that is named, or none when one is missing or its value
// is refused; false then.
bool store_all_or_none(platform::Engine& engine, const std::map<std::string, std::string>& map,
                       const std::vector<std::string>& keys);
