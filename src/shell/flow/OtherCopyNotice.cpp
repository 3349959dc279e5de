#include "shell/flow/OtherCopyNotice.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/store/PreferenceStore.hpp"

// The application makes the store's folder first, so the store knows at load whether
// another copy holds it.
void OtherCopyNotice::start() {
  const platform::PreferenceStore* store = engine().try_preferences();
  if (auto* b = banner.try_get()) b->set_active(store && !store->owner());
}
