#pragma once
// Turns fuzzer bytes into a stored key set, biased towards the keys the
// profile reads so that most inputs exercise its start-up rather than
// unknown keys. A record is
//
//   <key byte> [<length byte> <key bytes> when it picks "any key"]
//   <kind byte> <payload>
//
// kind % 6: 0 int (4 bytes, little-endian), 1 a boundary int (1 byte picks
// it), 2 float (4 bytes of bits), 3 string (length byte, bytes), 4 a long
// string (length 2^(byte % 21) + byte, at most 1 MiB, then a pattern length
// byte and the pattern, repeated),
// 5 delete the key. Bytes missing at the end read as 0.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/prefs/store.h"
#include "profile/item_category.h"
#include "profile/keys.h"

namespace arena::fuzz {

inline constexpr std::array<std::string_view, 27> kKnownKeys{
    keys::kCoins, keys::kXp, keys::kLevel, keys::kUsername, keys::kSaveNoNet, keys::kRoom, keys::kAutand,
    keys::kSensitivity, keys::kAimSensitivity, keys::kGameCenterDay, keys::kRewardCounter,
    "SKINSDATA", "HAIRDATA", "BEARDDATA", "HELMETDATA", "ACESSDATA", "PISTOLDATA", "RIFLEDATA", "KNIFEDATA",
    "SKIN", "HAIR", "BEARD", "HELMET", "ACESS", "PISTOLATIVA", "RIFLEATIVA", "KNIFEATIVA"};

inline constexpr std::size_t kMaxLongString = std::size_t{1} << 20;

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
  bool done() const { return pos_ >= bytes_.size(); }
  std::uint8_t byte() { return done() ? 0 : static_cast<std::uint8_t>(bytes_[pos_++]); }
  std::uint32_t le(int count) {
    std::uint32_t v = 0;
    for (int i = 0; i < count; ++i) v |= static_cast<std::uint32_t>(byte()) << (8 * i);
    return v;
  }
  std::string text(std::size_t n) {
    const std::string_view s = bytes_.substr(std::min(pos_, bytes_.size()), n);
    pos_ += s.size();
    return std::string(s);
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

inline void applyKeySet(std::string_view bytes, prefs::Store& store) {
  static constexpr std::array<std::int32_t, 10> kBoundaries{
      0, 1, -1, 2, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
      (std::numeric_limits<std::int32_t>::max() - 500) / 500, (std::numeric_limits<std::int32_t>::max() - 500) / 500 + 1,
      -500, 1000000};
  ByteReader in(bytes);
  while (!in.done()) {
    const std::uint8_t pick = in.byte();
    std::string key;
    if (pick % (kKnownKeys.size() + 1) == kKnownKeys.size()) {
      key = in.text(in.byte());
    } else {
      key = std::string(kKnownKeys[pick % (kKnownKeys.size() + 1)]);
    }
    switch (in.byte() % 6) {
      case 0: store.setInt(key, static_cast<std::int32_t>(in.le(4))); break;
      case 1: store.setInt(key, kBoundaries[in.byte() % kBoundaries.size()]); break;
      case 2: store.setFloat(key, std::bit_cast<float>(in.le(4))); break;
      case 3: store.setString(key, in.text(in.byte())); break;
      case 4: {
        // Lengths spread evenly over the powers of two, so most long strings
        // stay cheap and a few reach the full megabyte.
        const unsigned shift = in.byte() % 21U;
        const std::size_t length = std::min((std::size_t{1} << shift) + in.byte(), kMaxLongString);
        std::string value = in.text(std::max<std::size_t>(1, in.byte() % 17));
        if (value.empty()) value = "0";
        while (value.size() < length) value.append(value, 0, std::min(value.size(), length - value.size()));
        value.resize(length);
        store.setString(key, value);
        break;
      }
      default: store.deleteKey(key); break;
    }
  }
}

}  // namespace arena::fuzz
