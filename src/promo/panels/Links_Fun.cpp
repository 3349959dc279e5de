/*
 * Looks up three addresses by account number at start, and hands one to the link gate on each Open
 * call.
 */
#include "promo/panels/Links_Fun.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Settings.hpp"
#include "platform/net/LinkGate.hpp"

void Links_Fun::start() { account_links(); }

void Links_Fun::account_links() {
  // A changed currentAccount takes effect only when account_links runs again: 5 reads
  // "publisher_5_more", while 0 or 6 returns here.
  if (currentAccount < 1 || currentAccount > 5) return;
  const platform::Settings& s = engine().settings();
  std::string prefix = "publisher_" + std::to_string(currentAccount) + "_";
  more = s.get_string(prefix + "more");
  privacy = s.get_string(prefix + "privacy");
  facebook = s.get_string(prefix + "facebook");
}

void Links_Fun::Open_more() { engine().system<platform::LinkGate>().open_link(more); }
void Links_Fun::Open_privacy() { engine().system<platform::LinkGate>().open_link(privacy); }
void Links_Fun::Open_facebook() {
  engine().log().info(facebook);
  engine().system<platform::LinkGate>().open_link(facebook);
}
