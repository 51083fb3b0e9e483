#pragma once
// What the game asks of the device: network reachability and the local date.
// Both are settable so tests and the desktop build decide what they report.

#include <functional>

namespace arena {

enum class Reachability { NotReachable, CarrierData, LocalArea };

struct LocalDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  bool operator==(const LocalDate&) const = default;
};

class Device {
 public:
  Device();

  Reachability reachability() const { return reachability_; }
  void setReachability(Reachability r) { reachability_ = r; }
  bool networkReachable() const { return reachability_ != Reachability::NotReachable; }

  LocalDate today() const { return today_(); }
  void setDateSource(std::function<LocalDate()> source) { today_ = std::move(source); }

  // The date from the system clock in the local time zone.
  static LocalDate systemToday();
  // LocalArea when any network interface other than loopback is up.
  static Reachability systemReachability();

 private:
  Reachability reachability_ = Reachability::NotReachable;
  std::function<LocalDate()> today_;
};

}  // namespace arena
