#pragma once
// Dresses one model set with the equipped cosmetic of one category: of the
// set's direct children, only those named exactly like the stored code show.
// At creation it seeds the category's code and carousel start key when no
// code is stored yet; at every activation it reads the code and applies it.
// The five categories differ only in their ApplierKind row and field names.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace arena {

class GameObject;

struct ApplierKind {
  std::string_view codeKey;      // "HELMET"
  std::string_view defaultCode;  // "B00"
  std::string_view carouselKey;  // "ID3"
  std::int32_t startValue;       // seeded with the default code
};

class AppearanceApplier : public Component {
 protected:
  // `modelSet` and `code` are the named fields of the category's class.
  AppearanceApplier(const ApplierKind& kind, Ref<GameObject>& modelSet, std::string& code)
      : kind_(kind), modelSet_(modelSet), code_(code) {}
  void onCreate() override;
  void onEnable() override;

 private:
  const ApplierKind& kind_;
  Ref<GameObject>& modelSet_;
  std::string& code_;
};

}  // namespace arena
