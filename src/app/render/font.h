#pragma once
// Text through stb_truetype (header-only, so the browser build uses it
// too): glyphs are rasterised on first use at the pixel size asked for and
// kept in one atlas texture; drawing a label is quads from that atlas.
// The font (WenQuanYi Micro Hei) covers Latin and Chinese, every script
// the game's texts use.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/render/gl.h"
#include "app/render/ui_batch.h"
#include "platform/ui/text.h"

namespace arena::render {

// Valid UTF-8 as code points: line breaks kept, every other control byte
// and every broken sequence as U+FFFD, at most kMaxShownBytes of input, so
// no stored string can break or stall the screen.
inline constexpr std::size_t kMaxShownBytes = 400;
void decodeUtf8(std::string_view text, std::vector<char32_t>& out);

class Font {
 public:
  static constexpr int kAtlasSize = 1024;

  // Throws std::runtime_error naming the file (and its package) when it will not load.
  explicit Font(const std::filesystem::path& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  static std::filesystem::path defaultPath();

  // The width of `text` at `pixelSize`, in pixels.
  float width(std::string_view text, float pixelSize);
  // Draws `text` in the box, aligned, shrunk to fit its width (to half size
  // at most, then only its start shows). Returns the rectangle it took.
  PixelRect draw(UiBatch& ui, std::string_view text, const PixelRect& box, float pixelSize, TextAlign alignment,
                 Color color);
  // Whether the font has a glyph of its own (not the missing-glyph box) for the character.
  bool covers(char32_t c) const;

  GLuint atlas() const { return texture_; }
  // Pixels of the atlas set so far (for tests: rendered glyphs are not empty).
  std::size_t inkedTexels() const;

 private:
  struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float xoff = 0, yoff = 0, w = 0, h = 0;  // the bitmap's placement from the pen, pixels
    float advance = 0;
  };
  const Glyph& glyph(char32_t c, int pixelSize);
  void upload();

  std::vector<unsigned char> file_;
  struct Info;
  std::unique_ptr<Info> info_;
  GLuint texture_ = 0;
  std::vector<unsigned char> pixels_;  // the atlas on the CPU, sent up when it changes
  bool dirty_ = true;
  int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::vector<char32_t> scratch_;
};

}  // namespace arena::render
