#include "match/number_format.h"

#include <charconv>
#include <clocale>
#include <cmath>

namespace arena {

std::string formatGeneral(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[32];
  const auto [end, error] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
  if (error != std::errc()) return "0";
  std::string text(buf, end);
  const char* point = std::localeconv()->decimal_point;
  if (point != nullptr && std::string_view(point) != ".") {
    if (const auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, point);
  }
  return text;
}

}  // namespace arena
