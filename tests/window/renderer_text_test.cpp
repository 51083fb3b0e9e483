// Text drawing: what reaches SDL_ttf, the bounded line cache, a missing font.

#include <stdexcept>
#include <string>

#include "app/window/draw_text.h"
#include "window/window_fixture.h"

namespace arena {
namespace {

TEST(RendererText, DisplayableKeepsValidTextAndReplacesEverythingElse) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    std::string in;
    std::string want;
  };
  const Case cases[] = {
      {"Plain 123", "Plain 123"},
      {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},    // accents and the euro sign stay
      {"a\nb\tc", "a\nb c"},                                          // lines break, tabs are spaces
      {"\xFF\x01z", fffd + fffd + "z"},                               // stray bytes and controls
      {"\xC3", fffd},                                                  // cut sequence at the end
      {"\xED\xA0\x80", fffd + fffd + fffd},                           // a surrogate is no character
      {std::string("x\0y", 3), "x" + fffd + "y"},
  };
  for (const Case& c : cases) EXPECT_EQ(window::displayable(c.in), c.want) << ::testing::PrintToString(c.in);
  EXPECT_LE(window::displayable(std::string(100000, 'a')).size(), window::kMaxShownBytes);
}

TEST(RendererText, CacheStaysBoundedAndKeepsTheLinesInUse) {
  testing::SoftwareScreen screen(64, 64);
  window::TextCache cache(screen.sdl(), window::Renderer::defaultFontPath());
  const SDL_Texture* kept = cache.line("kept", 20).texture;
  ASSERT_NE(kept, nullptr);
  for (std::size_t i = 0; i < window::TextCache::kCapacity + 50; ++i) {
    cache.line("line " + std::to_string(i), 12);
    EXPECT_EQ(cache.line("kept", 20).texture, kept);  // used every frame, never evicted
  }
  EXPECT_EQ(cache.size(), window::TextCache::kCapacity);
  EXPECT_EQ(cache.line("", 20).texture, nullptr);
}

TEST(RendererText, MissingFontNamesThePathAndThePackage) {
  testing::SoftwareScreen screen(64, 64);
  try {
    window::Renderer renderer(screen.sdl(), "/nonexistent/NoSuchFont.ttf");
    FAIL() << "a renderer without its font";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/NoSuchFont.ttf"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("fonts-dejavu-core"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace arena
