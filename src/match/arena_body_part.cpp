/*
 * Turns a hit's raw amount into damage dealt and a number shown.
 */
#include "match/arena_body_part.h"

#include "match/floating_text.h"
#include "match/number_format.h"
#include "platform/core/game_object.h"

namespace arena {

void ArenaBodyPart::onHit(Damage& damage) {
  const float d1 = damage.amount * damageScale;
  const float d2 = damageScale * d1;
  std::string text;
  // With a scale of 2, 100 shows and deals 400; 200 reaches 800, so it shows 500 but deals 400.
  if (d2 <= kShownCap) {
    text = formatGeneral(d2);
    damage.amount = d2;
  } else {
    text = "500";
    damage.amount = d1;
  }
  FloatingTextControler::CreateFloatingText(text, transform());
}

}  // namespace arena
