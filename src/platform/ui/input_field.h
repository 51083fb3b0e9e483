#pragma once
// A one-line text entry. The character limit counts characters, not bytes,
// and holds for every way text gets in, so a stored name never outgrows it.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ui/control.h"
#include "platform/ui/event.h"

namespace arena {

class InputField : public Control {
 public:
  Event<const std::string&> onChange;
  Event<const std::string&> onSubmit;

  std::string placeholder;  // shown by the front end while the text is empty
  bool readOnly = false;    // refuses typing; the game can still set the text

  const std::string& text() const { return text_; }
  // Cut to the limit; the listeners hear of it when the text changed.
  void setText(std::string text);

  std::size_t characterLimit() const { return limit_; }
  // 0 means no limit. A lower limit cuts the current text.
  void setCharacterLimit(std::size_t limit);

  // The player's path: typing appends (what passes the limit is dropped),
  // backspace removes the last character, submit ends the edit. Nothing
  // happens unless acceptsInput(), and typing also needs !readOnly.
  void type(std::string_view typed);
  void backspace();
  void submit();

 private:
  bool store(std::string_view text);

  std::string text_;
  std::size_t limit_ = 0;
};

}  // namespace arena
