/*
 * Turns the words after "simulate" into options, throwing UsageError at the first one it can't
 * accept. Each flag is read in turn, with --kit handed to parseKit, and the rules that involve
 * several flags are checked once all are read, so flags may come in any order.
 */
#include "app/simulate_args.h"

#include <limits>
#include <sstream>

#include "app/options.h"

namespace arena::app {
namespace {

Hand parseHand(const std::string& text) {
  if (text == "pistol") return Hand::Pistol;
  if (text == "rifle") return Hand::Rifle;
  if (text == "knife") return Hand::Knife;
  throw UsageError("--kit hand= takes pistol, rifle or knife, not '" + text + "'");
}

}  // namespace

KitSpec parseKit(const std::string& text) {
  KitSpec kit;
  if (text == "starter") {
    kit.kind = KitSpec::Kind::Starter;
    return kit;
  }
  if (text == "best") {
    kit.kind = KitSpec::Kind::Best;
    return kit;
  }
  // Entry is the default kind of a KitSpec, so nothing needs setting.
  if (text == "entry") return kit;
  kit.kind = KitSpec::Kind::Fixed;
  std::istringstream parts(text);
  std::string part;
  // Parts may come in any order, a repeated key takes its last value, and a key left out keeps its
  // default: "pistol=2,hand=knife" leaves rifle and knife at 0.
  while (std::getline(parts, part, ',')) {
    const std::size_t eq = part.find('=');
    const std::string key = part.substr(0, eq);
    // A part without "=" is all key with an empty value.
    const std::string value = eq == std::string::npos ? "" : part.substr(eq + 1);
    // Indices are checked against the lists when the kit is put together.
    if (key == "pistol") {
      kit.pistol = static_cast<int>(wholeNumber("--kit pistol=", value, 0, 999));
    } else if (key == "rifle") {
      kit.rifle = static_cast<int>(wholeNumber("--kit rifle=", value, 0, 999));
    } else if (key == "knife") {
      kit.knife = static_cast<int>(wholeNumber("--kit knife=", value, 0, 999));
    } else if (key == "hand") {
      kit.hand = parseHand(value);
    } else {
      throw UsageError("--kit takes starter, best, entry or pistol=I,rifle=J,knife=K, not '" + text + "'");
    }
  }
  return kit;
}

SimulateOptions parseSimulate(const std::vector<std::string>& args) {
  SimulateOptions o;
  bool roomGiven = false;
  bool kitGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Reading a value also steps i past it, so a branch must call this just once. The flag
    // reference was bound before the step and still names the flag in messages.
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(flag + " needs a value");
      return args[++i];
    };
    if (flag == "--career") {
      o.career = true;
    } else if (flag == "--room") {
      const std::string& room = value();
      // An empty room means every room, which is also the default, so roomGiven is what tells
      // "--room all" from no --room.
      o.room = room == "all" ? std::nullopt : std::optional<int>(static_cast<int>(wholeNumber(flag, room, 0, 999)));
      roomGiven = true;
    } else if (flag == "--matches") {
      o.matches = static_cast<int>(wholeNumber(flag, value(), 1, 1'000'000));
    } else if (flag == "--seed") {
      o.seed = static_cast<std::uint64_t>(wholeNumber(flag, value(), 0, std::numeric_limits<long long>::max() / 2));
    } else if (flag == "--kit") {
      o.kit = parseKit(value());
      kitGiven = true;
    } else if (flag == "--jobs") {
      o.jobs = static_cast<int>(wholeNumber(flag, value(), 1, 1024));
    } else if (flag == "--csv") {
      o.csv = value();
      if (o.csv->empty()) throw UsageError("--csv needs a file name");
    } else if (flag == "--plot") {
      o.plot = value();
      if (o.plot->empty()) throw UsageError("--plot needs a file name");
    } else {
      throw UsageError("unknown option '" + flag + "'");
    }
  }
  // The accepted range starts at 1, so 0 means that --matches was not given.
  if (o.matches == 0) throw UsageError("simulate needs --matches N");
  // The kit has a default too, hence the separate kitGiven to tell whether the user chose one.
  if (o.career && (roomGiven || kitGiven)) throw UsageError("--career picks its own rooms and weapons");
  if (!o.career && !roomGiven) throw UsageError("simulate needs --room R|all or --career");
  return o;
}

}  // namespace arena::app
