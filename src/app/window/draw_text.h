#pragma once
// Text through SDL_ttf: one font per pixel size, and a bounded cache of
// rendered lines so an unchanged label costs a texture copy per frame.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/math.h"
#include "platform/ui/text.h"

namespace arena::window {

// What SDL_ttf may safely be given: valid UTF-8 kept, line breaks kept, every
// other control byte and every broken sequence shown as U+FFFD, and at most
// kMaxShownBytes of it, so no stored string can break or stall the window.
std::string displayable(std::string_view text);
inline constexpr std::size_t kMaxShownBytes = 400;

class TextCache {
 public:
  static constexpr std::size_t kCapacity = 384;  // distinct (text, size) pairs kept

  TextCache(SDL_Renderer* sdl, std::filesystem::path fontPath);  // throws when the font will not open
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Line {
    SDL_Texture* texture = nullptr;  // white; tinted when drawn
    int width = 0;
    int height = 0;
  };
  // The rendered text at a pixel size; an empty line (no texture) for empty text.
  const Line& line(std::string_view text, int pixelSize);

  // Draws `text` in the output rectangle, aligned, shrunk to fit its width.
  // Returns the output rectangle the text took.
  SDL_FRect draw(std::string_view text, const SDL_FRect& box, float pixelSize, TextAlign alignment, Color color);

  std::size_t size() const { return lines_.size(); }

 private:
  struct Entry {
    std::string text;
    int size = 0;
    Line line;
  };
  // Keys view the text held by the entry itself, so lookups copy nothing.
  struct Key {
    std::string_view text;
    int size;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<std::string_view>{}(k.text) ^ (std::hash<int>{}(k.size) << 1U);
    }
  };

  TTF_Font* font(int pixelSize);
  Line render(std::string_view text, int pixelSize);

  SDL_Renderer* sdl_;
  std::filesystem::path fontPath_;
  std::map<int, TTF_Font*> fonts_;
  std::list<Entry> lines_;  // most recently used first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
  Line empty_;
};

}  // namespace arena::window
