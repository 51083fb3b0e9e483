/*
 * Every text change, typed or set by the game, passes through setText(), where store() applies the
 * limit and decides whether listeners are told.
 */
#include "platform/ui/input_field.h"

#include "platform/ui/utf8_prefix.h"

namespace arena {

void InputField::setText(std::string text) {
  if (!store(text)) return;
  const std::string now = text_;  // a listener may change it again
  onChange.invoke(*this, "onChange", now);
}

void InputField::setCharacterLimit(std::size_t limit) {
  limit_ = limit;
  // Storing the current text again applies the new limit, and notifies only if something was cut.
  setText(text_);
}

void InputField::type(std::string_view typed) {
  if (!acceptsInput() || readOnly) return;
  setText(text_ + std::string(typed));
}

void InputField::backspace() {
  if (!acceptsInput() || readOnly) return;
  setText(std::string(utf8::dropLast(text_)));
}

void InputField::submit() {
  if (!acceptsInput()) return;
  // A copy, so a listener that clears the field does not change what later listeners receive.
  const std::string now = text_;
  onSubmit.invoke(*this, "onSubmit", now);
}

bool InputField::store(std::string_view text) {
  const std::string_view kept = limit_ > 0 ? utf8::prefix(text, limit_) : text;
  if (kept == text_) return false;
  text_ = std::string(kept);
  return true;
}

}  // namespace arena
