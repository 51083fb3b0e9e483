#include "equipment/appearance_applier.h"

#include "platform/core/engine.h"

namespace arena {

void AppearanceApplier::onCreate() {
  prefs::Store& store = engine().prefs();
  // Only a missing code is seeded; a stored one stands whatever it holds.
  if (!store.hasKey(kind_.codeKey)) {
    store.setString(kind_.codeKey, kind_.defaultCode);
    store.setInt(kind_.carouselKey, kind_.startValue);
  }
  code_ = store.getString(kind_.codeKey);
}

void AppearanceApplier::onEnable() {
  code_ = engine().prefs().getString(kind_.codeKey);
  GameObject& set = modelSet_.require();
  for (std::size_t i = 0; i < set.childCount(); ++i) {
    GameObject& model = set.child(i);
    model.setActive(model.name() == code_);
  }
}

}  // namespace arena
