#include "match/number_format.h"

#include <langinfo.h>

#include <charconv>
#include <cmath>

namespace arena {

std::string formatGeneral(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[32];
  const auto [end, error] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
  if (error != std::errc()) return "0";
  std::string text(buf, end);
  // nl_langinfo reads the locale; localeconv would rewrite one static struct
  // that every thread shares, on every number.
  const char* point = nl_langinfo(RADIXCHAR);
  if (point != nullptr && std::string_view(point) != ".") {
    if (const auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, point);
  }
  return text;
}

}  // namespace arena
