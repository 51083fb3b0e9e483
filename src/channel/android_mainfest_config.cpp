/*
 * Lays the build file's values over the field defaults; current() does so once and hands out that
 * same object afterwards.
 */
#include "channel/android_mainfest_config.h"

#include "platform/channel/build_settings.h"

namespace arena {

const AndroidMainfestConfig& AndroidMainfestConfig::current() {
  // Later edits to the file go unseen until the process restarts.
  static const AndroidMainfestConfig config = from(BuildSettings::read(BuildSettings::defaultPath()));
  return config;
}

AndroidMainfestConfig AndroidMainfestConfig::from(const BuildSettings& settings) {
  AndroidMainfestConfig c;
  c.islandscape = settings.flag("islandscape", c.islandscape);
  // The field's present value is passed as the fallback. A new text setting needs its pair here
  // too, or the file's value is never read.
  for (auto [name, field] : {std::pair{"companeName", &c.companeName}, std::pair{"productName", &c.productName},
                             std::pair{"packageName", &c.packageName}, std::pair{"umentKey", &c.umentKey},
                             std::pair{"chinese_productName", &c.chinese_productName},
                             std::pair{"chinese_packageName", &c.chinese_packageName},
                             std::pair{"chinese_umentKey", &c.chinese_umentKey}}) {
    *field = settings.text(name, *field);
  }
  return c;
}

}  // namespace arena
