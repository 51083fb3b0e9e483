/*
 * Reads the local date and the network state from the operating system; a new Device takes its
 * date from the system clock, while its stored reachability changes only through setReachability.
 */
#include "platform/device/device.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <ctime>

namespace arena {

Device::Device() : today_(&Device::systemToday) {}

LocalDate Device::systemToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

Reachability Device::systemReachability() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return Reachability::NotReachable;
  Reachability result = Reachability::NotReachable;
  for (const ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
    const bool up = (it->ifa_flags & IFF_UP) != 0U && (it->ifa_flags & IFF_LOOPBACK) == 0U;
    if (up && it->ifa_addr != nullptr) result = Reachability::LocalArea;
  }
  freeifaddrs(list);
  return result;
}

}  // namespace arena
