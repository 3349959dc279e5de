#include "promo/panels/RatingPopup.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Settings.hpp"
#include "platform/net/LinkGate.hpp"
#include "platform/store/PreferenceStore.hpp"

void CheckRating::start() {
  std::string value = engine().preferences().get_string("CanshowCustomPopup");
  engine().log().info("Value : " + value);
  if (value == "YES") incentiveRating->set_active(true);
}

void CheckRating::Close() { incentiveRating->set_active(false); }

void IncentiveRate::Clicked() {
  platform::ComponentRef<IncentiveRate> self = *this;
  // Rated only once the page really opened: a closed gate or a refused address
  // changes nothing, so taps cannot pile up coins.
  engine().system<platform::LinkGate>().open_link(engine().settings().get_string("store_url"), [self] {
    IncentiveRate* me = self.try_get();
    if (!me) return;
    platform::PreferenceStore& store = me->engine().preferences();
    store.set_int("AlreadyRated", 1);
    store.set_int("coincollected", store.get_int("coincollected") + 1000);
    me->object().set_active(false);
  });
}
