/*
 * Turns strings into textured quads: text is decoded to code points, each glyph is rasterised into
 * a CPU copy of the atlas, and draw emits the quads and then sends a changed atlas to the GPU.
 * Glyphs are packed in shelves, left to right and then downward, and a full atlas is emptied and
 * refilled on demand. width and draw share scratch_, so each call overwrites the code points of
 * the one before. The constructor, upload and destructor issue GL calls and need the context
 * current.
 */
#include "app/render/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wuseless-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace arena::render {

// Kept out of the header so that stb's types stay in this file; the destructor is defined below,
// where unique_ptr can see the complete type.
struct Font::Info {
  stbtt_fontinfo font;
};

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr int kPad = 1;  // texels between glyphs, so filtering never bleeds

// How many bytes a UTF-8 sequence starting with `lead` has; 0 for a byte that cannot start one.
int sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 upward would pass U+10FFFF, so none of
  // them counts as a start.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

void decodeUtf8(std::string_view text, std::vector<char32_t>& out) {
  out.clear();
  // The cut may fall inside a character; its leftover bytes then come out as one U+FFFD each.
  text = text.substr(0, std::min(text.size(), kMaxShownBytes));
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int n = sequenceLength(lead);
    if (n == 0 || i + static_cast<std::size_t>(n) > text.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // Strips the length bits from the lead: E4 B8 AD gives 4, then 0x38 and 0x2D join six bits at
    // a time, ending at U+4E2D.
    char32_t c = n == 1 ? lead : static_cast<char32_t>(lead & (0x7FU >> static_cast<unsigned>(n)));
    bool ok = true;
    for (int k = 1; k < n; ++k) {
      const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((b & 0xC0U) != 0x80U) ok = false;
      c = (c << 6U) | (b & 0x3FU);
    }
    // Overlong forms, surrogates and beyond U+10FFFF are broken too.
    if (!ok || (n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(kReplacement);
      // Only the bad lead is skipped, so a valid character right after it is still read.
      ++i;
      continue;
    }
    if (c < 0x20 && c != '\n') c = kReplacement;
    if (c == 0x7F) c = kReplacement;
    out.push_back(c);
    i += static_cast<std::size_t>(n);
  }
}

std::filesystem::path Font::defaultPath() { return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"; }

Font::Font(const std::filesystem::path& file) : info_(std::make_unique<Info>()) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot open the font " + file.string() + " (Debian package fonts-wqy-microhei)");
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  // A failed tellg gives -1 and so an empty buffer, which the check below rejects. stb_truetype
  // reads glyphs straight from these bytes for as long as the font is used, so file_ must not be
  // resized or freed before then.
  file_.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  in.read(reinterpret_cast<char*>(file_.data()), static_cast<std::streamsize>(file_.size()));
  if (!in || file_.empty()) {
    throw std::runtime_error("cannot read the font " + file.string());
  }
  const int offset = stbtt_GetFontOffsetForIndex(file_.data(), 0);
  if (offset < 0 || stbtt_InitFont(&info_->font, file_.data(), offset) == 0) {
    throw std::runtime_error("the font " + file.string() + " does not load");
  }
  pixels_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
  pixels_[0] = 255;  // the white texel solid shapes sample
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
  dirty_ = false;
  scratch_.reserve(kMaxShownBytes);
}

Font::~Font() {
  glDeleteTextures(1, &texture_);
}

bool Font::covers(char32_t c) const { return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(c)) != 0; }

std::size_t Font::inkedTexels() const {
  return static_cast<std::size_t>(std::count_if(pixels_.begin() + 1, pixels_.end(), [](unsigned char p) { return p > 0; }));
}

// Returns the cached glyph or rasterises it first. The reference dies when a later call empties
// the full atlas, so use it before asking for another glyph.
const Font::Glyph& Font::glyph(char32_t c, int pixelSize) {
  // Size in the high half, code point in the low, so the same letter at 16 and at 20 pixels gets
  // two entries.
  const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32U) | c;
  if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
  const float scale = stbtt_ScaleForMappingEmToPixels(&info_->font, static_cast<float>(pixelSize));
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&info_->font, static_cast<int>(c), &advance, &bearing);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBox(&info_->font, static_cast<int>(c), scale, scale, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  // No room left on this shelf: at shelfX_ 1010 a glyph 20 wide would need 1031 of 1024 texels, so
  // a new shelf opens below the tallest glyph of this one.
  if (shelfX_ + w + kPad > kAtlasSize) {
    shelfX_ = 1;
    shelfY_ += shelfH_ + kPad;
    shelfH_ = 0;
  }
  if (shelfY_ + h + kPad > kAtlasSize) {
    // Full: start the atlas again; the glyphs still needed come back on use.
    glyphs_.clear();
    std::fill(pixels_.begin() + 1, pixels_.end(), 0);
    shelfX_ = 1;
    shelfY_ = 1;
    shelfH_ = 0;
  }
  Glyph g;
  g.advance = static_cast<float>(advance) * scale;
  // Blank glyphs such as the space take no texels but are still cached for their advance.
  if (w > 0 && h > 0) {
    stbtt_MakeCodepointBitmap(&info_->font, pixels_.data() + shelfY_ * kAtlasSize + shelfX_, w, h, kAtlasSize, scale,
                              scale, static_cast<int>(c));
    const auto size = static_cast<float>(kAtlasSize);
    g = {static_cast<float>(shelfX_) / size, static_cast<float>(shelfY_) / size,
         static_cast<float>(shelfX_ + w) / size, static_cast<float>(shelfY_ + h) / size,
         static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w), static_cast<float>(h), g.advance};
    shelfX_ += w + kPad;
    shelfH_ = std::max(shelfH_, h);
    dirty_ = true;
  }
  return glyphs_.emplace(key, g).first->second;
}

float Font::width(std::string_view text, float pixelSize) {
  decodeUtf8(text, scratch_);
  const int size = std::max(1, static_cast<int>(std::lround(pixelSize)));
  float line = 0, widest = 0;
  for (const char32_t c : scratch_) {
    if (c == '\n') {
      widest = std::max(widest, line);
      line = 0;
      continue;
    }
    line += glyph(c, size).advance;
  }
  return std::max(widest, line);
}

void Font::upload() {
  if (!dirty_) return;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kAtlasSize, kAtlasSize, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
  dirty_ = false;
}

PixelRect Font::draw(UiBatch& ui, std::string_view text, const PixelRect& box, float pixelSize, TextAlign alignment,
                     Color color) {
  if (text.empty() || pixelSize < 1 || color.a <= 0) return {box.x, box.y, 0, 0};
  // At 20 pixels in a box 100 wide, text measuring 125 shrinks to 16, while text measuring 400
  // stops at 10 and is cut.
  float size = pixelSize;
  const float full = width(text, size);
  // A label a little too long shrinks to fit; a far longer one shrinks to half and shows its start.
  if (full > box.w && full > 0) size = std::max(size * box.w / full, pixelSize * 0.5F);
  const int px = std::max(1, static_cast<int>(std::lround(size)));
  decodeUtf8(text, scratch_);
  const std::size_t lines = 1 + static_cast<std::size_t>(std::count(scratch_.begin(), scratch_.end(), U'\n'));
  const float lineHeight = static_cast<float>(px) * 1.2F;
  const float blockH = lineHeight * static_cast<float>(lines);
  // The alignment counts row by row in threes: 5 gives column 2 and row 1, so right and middle.
  const int column = static_cast<int>(alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(alignment) / 3;     // top, middle, bottom
  float top = box.y + (row == 0 ? 0 : row == 1 ? (box.h - blockH) / 2 : box.h - blockH);
  PixelRect took{box.x + box.w, top, 0, blockH};
  float ascent = 0;
  {
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&info_->font, &a, &d, &g);
    const float scale = stbtt_ScaleForMappingEmToPixels(&info_->font, static_cast<float>(px));
    // Centre the glyphs' body in the line: the ascent less half the gap the descent leaves.
    ascent = (static_cast<float>(a) * scale + (lineHeight - static_cast<float>(a - d) * scale) / 2);
  }
  std::size_t start = 0;
  // The <= gives a trailing line break its empty last line, matching the count in lines.
  while (start <= scratch_.size()) {
    std::size_t end = start;
    float w = 0;
    while (end < scratch_.size() && scratch_[end] != '\n') w += glyph(scratch_[end++], px).advance;
    float pen = box.x + (column == 0 ? 0 : column == 1 ? (box.w - w) / 2 : box.w - w);
    // A line that is too long starts at the left whatever its alignment, so its beginning is what
    // shows.
    if (w > box.w) pen = box.x;
    took.x = std::min(took.x, pen);
    took.w = std::max(took.w, std::min(w, box.w));
    const float baseline = std::round(top + ascent);
    for (std::size_t i = start; i < end; ++i) {
      const Glyph& g = glyph(scratch_[i], px);
      // A label still too long shows its start: glyphs past the box's right edge are left out.
      if (pen + g.advance > box.x + box.w + 1) break;
      // pen keeps its fraction while each quad is rounded to whole pixels, so rounding errors do
      // not add up along the line.
      if (g.w > 0) ui.glyph({std::round(pen) + g.xoff, baseline + g.yoff, g.w, g.h}, g.u0, g.v0, g.u1, g.v1, color);
      pen += g.advance;
    }
    top += lineHeight;
    start = end + 1;
  }
  upload();
  return took;
}

}  // namespace arena::render
