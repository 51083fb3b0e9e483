// Input fields: the character limit counts characters and holds for every
// way in; submit ends the edit.

#include <string>
#include <vector>

#include "platform/ui/input_field.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

using ui_input_field = testing::EngineTest;

TEST_F(ui_input_field, TypingStopsAtTheCharacterLimit) {
  struct Case {
    std::size_t limit;
    std::vector<std::string> typed;
    std::string expected;
  };
  const Case cases[] = {
      {0, {"abc", "def"}, "abcdef"},
      {5, {"abc", "defg"}, "abcde"},
      {5, {"abcde", "x"}, "abcde"},
      {3, {"h\u00e9llo"}, "h\u00e9l"},                // a limit counts characters, not bytes
      {2, {"\u65e5\u672c\u8a9e"}, "\u65e5\u672c"},    // three-byte characters are never split
      {1, {"\U0001F600x"}, "\U0001F600"},             // nor four-byte ones
  };
  for (const Case& c : cases) {
    InputField& field = add<InputField>("Name");
    field.setCharacterLimit(c.limit);
    for (const std::string& piece : c.typed) field.type(piece);
    EXPECT_EQ(field.text(), c.expected) << c.limit << " " << c.expected;
  }
}

TEST_F(ui_input_field, ListenersHearEachChangeAndSubmitHearsTheFinalText) {
  InputField& field = add<InputField>("Name");
  field.setCharacterLimit(4);
  std::vector<std::string> changes;
  std::vector<std::string> ends;
  field.onChange.add([&](const std::string& t) { changes.push_back(t); });
  field.onSubmit.add([&](const std::string& t) { ends.push_back(t); });

  field.type("Ana");
  field.type("\u00efs!");  // only the first character fits
  field.type("x");         // full: nothing changes, nobody is told
  field.backspace();       // removes the whole two-byte character
  field.submit();
  EXPECT_EQ(changes, (std::vector<std::string>{"Ana", "Ana\u00ef", "Ana"}));
  EXPECT_EQ(ends, std::vector<std::string>{"Ana"});

  changes.clear();
  field.setText("Beatriz");   // the game's text is cut too
  field.setCharacterLimit(2);  // a lower limit cuts what is there
  field.setCharacterLimit(0);  // and lifting it brings nothing back
  EXPECT_EQ(changes, (std::vector<std::string>{"Beat", "Be"}));
  EXPECT_EQ(field.text(), "Be");
}

TEST_F(ui_input_field, ReadOnlyFieldRefusesTypingButStillSubmits) {
  InputField& field = add<InputField>("Code");
  field.setText("A1B2");
  field.readOnly = true;
  std::vector<std::string> ends;
  field.onSubmit.add([&](const std::string& t) { ends.push_back(t); });
  field.type("x");
  field.backspace();
  field.submit();
  EXPECT_EQ(field.text(), "A1B2");
  EXPECT_EQ(ends, std::vector<std::string>{"A1B2"});
}

}  // namespace
}  // namespace arena
