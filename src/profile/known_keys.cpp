/*
 * Answers questions about a key from one table, built at the first lookup and constant afterwards.
 * findKnownKey scans it by name, and the other two public functions start from that lookup and let
 * unknown names pass. whyNeverStored tests the value with fits and words a refusal with described,
 * so a form's rule in one must agree with its wording in the other.
 */
#include "profile/known_keys.h"

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

#include "profile/item_category.h"
#include "profile/keys.h"
#include "profile/ownership.h"

namespace arena::keys {
namespace {

using prefs::Type;
// Doubles as a marker: described() words a range ending here as "at least" its low end.
constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();

KnownKey number(std::string_view name, std::int32_t low, std::int32_t high) {
  return {name, Type::Int, Form::Number, low, high};
}

// The fixed keys, then three per item category, from the category table.
std::vector<KnownKey> buildTable() {
  std::vector<KnownKey> table{
      number(kCoins, 0, kNoLimit),
      number(kXp, 0, kNoLimit),
      number(kLevel, 1, kMaxLevel),
      {kUsername, Type::String, Form::Text},
      number(kSaveNoNet, 0, 1),
      // The lobby stores only indices of its room table; the match plays room 0 for any other.
      number(kRoom, 0, kNoLimit),
      number(kAutand, 0, 1),
      {kSensitivity, Type::Float},
      {kAimSensitivity, Type::Float},
      number(kGameCenterDay, 1, 31),
      number(kRewardCounter, 0, kNoLimit),
  };
  for (const CategoryInfo& c : kCategories) {
    // The highest item index: the five knives give 4, so their equipped and carousel keys take 0
    // to 4.
    const auto last = static_cast<std::int32_t>(c.count()) - 1;
    table.push_back({c.ownershipKey, Type::String, Form::Ownership, 0, 0, c.count()});
    if (c.cosmetic) {
      // The code letter is taken from the default code, which must not be empty: accessories have
      // "D00" and three items, so D00 to D02 fit.
      table.push_back({c.equippedKey, Type::String, Form::Code, 0, 0, c.count(), c.defaultEquipped.front()});
    } else {
      table.push_back(number(c.equippedKey, 0, last));
    }
    table.push_back(number(c.carouselKey, 0, last));
  }
  return table;
}

const std::vector<KnownKey>& table() {
  // Built once and never changed, so the pointers findKnownKey hands out stay valid.
  static const std::vector<KnownKey> kTable = buildTable();
  return kTable;
}

const char* typeName(Type type) {
  switch (type) {
    case Type::Int: return "int";
    case Type::Float: return "float";
    case Type::String: return "string";
  }
  return "?";
}

bool isCode(const KnownKey& k, std::string_view s) {
  // The size is tested first, which makes the three index reads valid.
  if (s.size() != 3 || s[0] != k.letter || s[1] < '0' || s[1] > '9' || s[2] < '0' || s[2] > '9') return false;
  return static_cast<std::size_t>((s[1] - '0') * 10 + (s[2] - '0')) < k.length;
}

// What the game keeps under `k`, to finish "NAME keeps ...".
std::string described(const KnownKey& k) {
  switch (k.form) {
    case Form::Text: return "a string";
    case Form::Ownership: return "a string of " + std::to_string(k.length) + " '0' or '1'";
    case Form::Code:
      return std::string("a string: '") + k.letter + "' and two digits below " + std::to_string(k.length);
    case Form::Number:
      // Must come before the kNoLimit test: a float key keeps the default high, which equals
      // kNoLimit, and would be described as an int.
      if (k.type == Type::Float) return "a finite float";
      if (k.high == kNoLimit) return "an int of at least " + std::to_string(k.low);
      return "an int from " + std::to_string(k.low) + " to " + std::to_string(k.high);
  }
  return typeName(k.type);
}

bool fits(const KnownKey& k, const prefs::Value& value) {
  // With the type settled here and int and float answered below, the std::get can only meet a
  // string.
  if (prefs::typeOf(value) != k.type) return false;
  if (const auto* i = std::get_if<std::int32_t>(&value)) return *i >= k.low && *i <= k.high;
  if (const auto* f = std::get_if<float>(&value)) return std::isfinite(*f);
  const std::string& s = std::get<std::string>(value);
  switch (k.form) {
    case Form::Ownership: return s.size() == k.length && s.find_first_not_of("01") == std::string::npos;
    case Form::Code: return isCode(k, s);
    default: return true;
  }
}

}  // namespace

const KnownKey* findKnownKey(std::string_view name) {
  const auto& t = table();
  const auto it = std::find_if(t.begin(), t.end(), [name](const KnownKey& k) { return k.name == name; });
  return it == t.end() ? nullptr : &*it;
}

std::string whyNeverStored(std::string_view name, const prefs::Value& value) {
  const KnownKey* k = findKnownKey(name);
  if (k == nullptr || fits(*k, value)) return {};
  return std::string(name) + " keeps " + described(*k);
}

std::int32_t clampToRange(std::string_view name, std::int32_t value) {
  const KnownKey* k = findKnownKey(name);
  if (k == nullptr || k->type != Type::Int) return value;
  // std::clamp needs low <= high, which holds for each int row because no category is empty. A
  // level of 0 becomes 1.
  return std::clamp(value, k->low, k->high);
}

}  // namespace arena::keys
