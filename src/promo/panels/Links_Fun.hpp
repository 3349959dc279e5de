// The publisher's three pages (store listing, privacy policy, social page) for one of
// the maker's five accounts, from the settings "publisher_N_more", "_privacy" and
// "_facebook" (N = 1..5); any other account leaves the pages as they are.
#pragma once
#include <string>

#include "platform/engine/Behaviour.hpp"

class Links_Fun : public platform::Behaviour {
 public:
  std::string more, privacy, facebook;
  int currentAccount = 1;

  void start() override;
  void account_links();
  // Through the parental gate; the social page is logged before it opens.
  void Open_more();
  void Open_privacy();
  void Open_facebook();
};
