/*
 * Turns strings into textures with SDL_ttf and copies them to the output. draw() asks line() for a
 * cached texture, and on a miss line() evicts the least recently used entry if the cache is full,
 * then calls render(), which cleans the text and picks a font. The list owns the text and
 * textures, while the index only points into it, so the two must change together.
 */
#include "app/window/draw_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "app/window/draw_primitives.h"
#include "platform/device/log.h"

namespace arena::window {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 160;

}  // namespace

std::string displayable(std::string_view text) {
  std::string out;
  // The loop stops once 400 bytes are reached but never splits a sequence, so a four-byte one
  // added at 399 ends at 403.
  out.reserve(std::min(text.size(), kMaxShownBytes) + 3);
  for (std::size_t i = 0; i < text.size() && out.size() < kMaxShownBytes;) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c >= 0x20 && c < 0x7F) || c == '\n') {
      out += static_cast<char>(c), ++i;
    } else if (c == '\t') {
      out += ' ', ++i;
    } else if (const std::size_t len = c >= 0x80 ? printableSequenceLength(text, i) : 0; len > 0) {
      out.append(text.substr(i, len)), i += len;
    } else {
      // Skipping a single byte lets the next valid sequence still be recognised.
      out += kReplacement, ++i;
    }
  }
  return out;
}

TextCache::TextCache(SDL_Renderer* sdl, std::filesystem::path fontPath) : sdl_(sdl), fontPath_(std::move(fontPath)) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  // Opening one size up front turns a missing font into an error now, not a blank window later.
  if (font(24) == nullptr) {
    // The message is copied before SDL_ttf shuts down. TTF_Quit is called here because a throwing
    // constructor never runs the destructor.
    const std::string why = TTF_GetError();
    TTF_Quit();
    throw std::runtime_error("cannot open the font " + fontPath_.string() + " (" + why +
                             "); install the package fonts-dejavu-core or pass another font");
  }
}

// Fonts must close before TTF_Quit, and the renderer must still exist while its textures are
// destroyed.
TextCache::~TextCache() {
  for (Entry& e : lines_) SDL_DestroyTexture(e.line.texture);
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  TTF_Quit();
}

// Sizes beyond the limits share the font at the limit. A failed open is not stored, so a later
// call tries again.
TTF_Font* TextCache::font(int pixelSize) {
  const int size = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  if (auto it = fonts_.find(size); it != fonts_.end()) return it->second;
  TTF_Font* opened = TTF_OpenFont(fontPath_.c_str(), size);
  if (opened != nullptr) fonts_.emplace(size, opened);
  return opened;
}

TextCache::Line TextCache::render(std::string_view text, int pixelSize) {
  TTF_Font* f = font(pixelSize);
  const std::string shown = displayable(text);
  if (f == nullptr || shown.empty()) return {};
  // White, so one texture serves every colour and every fade of the same text.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, shown.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (surface == nullptr) return {};
  Line made{SDL_CreateTextureFromSurface(sdl_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (made.texture != nullptr) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
  return made;
}

const TextCache::Line& TextCache::line(std::string_view text, int pixelSize) {
  if (text.empty()) return empty_;
  if (auto it = index_.find(Key{text, pixelSize}); it != index_.end()) {
    // Splicing moves the node without invalidating its iterator, so the index needs no update.
    lines_.splice(lines_.begin(), lines_, it->second);
    return it->second->line;
  }
  if (lines_.size() >= kCapacity) {
    Entry& oldest = lines_.back();
    // The key views the entry's own text, so it has to leave the index before the entry is
    // destroyed.
    index_.erase(Key{oldest.text, oldest.size});
    SDL_DestroyTexture(oldest.line.texture);
    lines_.pop_back();
  }
  lines_.push_front(Entry{std::string(text), pixelSize, render(text, pixelSize)});
  // The key is built from the stored copy, since the caller's text may not outlive this call. The
  // returned reference lasts only until its entry is evicted.
  index_.emplace(Key{lines_.front().text, pixelSize}, lines_.begin());
  return lines_.front().line;
}

SDL_FRect TextCache::draw(std::string_view text, const SDL_FRect& box, float pixelSize, TextAlign alignment,
                          Color color) {
  const Line& l = line(text, static_cast<int>(std::lround(pixelSize)));
  if (l.texture == nullptr || color.a <= 0) return {box.x, box.y, 0, 0};
  auto w = static_cast<float>(l.width);
  auto h = static_cast<float>(l.height);
  SDL_Rect source{0, 0, l.width, l.height};
  if (w > box.w && box.w > 0) {
    // A label a little too long shrinks to fit; a far longer one shrinks to
    // half size and shows its start, so it stays readable and in its box.
    const float factor = std::max(box.w / w, 0.5F);
    // In a box 200 wide, a 300-wide line shrinks by 2/3 and shows whole. A 1000-wide one stops at
    // 0.5 and keeps its first 400 source pixels.
    if (w * factor > box.w) source.w = static_cast<int>(box.w / factor);
    w = static_cast<float>(source.w) * factor;
    h *= factor;
  }
  // The alignment values must run row by row, three to a row: 4 gives column 1 and row 1, which
  // puts half the spare room on each side.
  const int column = static_cast<int>(alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(alignment) / 3;     // top, middle, bottom
  const float x = box.x + (box.w - w) * static_cast<float>(column) / 2;
  const float y = box.y + (box.h - h) * static_cast<float>(row) / 2;
  const Rgba c = toRgba(color);
  // The tint is stored on the shared texture, so it is set again before each copy.
  SDL_SetTextureColorMod(l.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(l.texture, c.a);
  const SDL_FRect at{x, y, w, h};
  SDL_RenderCopyF(sdl_, l.texture, &source, &at);
  return at;
}

}  // namespace arena::window
