#pragma once
// The channel's build settings: what the channel's manifest writer puts into
// the application manifest and project settings. The values here are
// placeholders; a published build sets its own in the build-settings file
// (see BuildSettings), under the same names as the fields. The statistics
// keys are for that writer only: nothing logs or shows them.

#include <string>
#include <string_view>

namespace arena {

class BuildSettings;

class AndroidMainfestConfig {
 public:
  static constexpr std::string_view kPlaceholder = "aaaaaaaaaaa";
  // A reserved domain, so the placeholder can never name a real package.
  static constexpr std::string_view kChinesePackagePlaceholder = "com.example.aaaaaaaaaaa";

  bool islandscape = true;
  std::string companeName{kPlaceholder};
  std::string productName{kPlaceholder};
  std::string packageName{kPlaceholder};
  std::string umentKey{kPlaceholder};
  std::string chinese_productName{kPlaceholder};
  std::string chinese_packageName{kChinesePackagePlaceholder};
  std::string chinese_umentKey{kPlaceholder};

  // The build's settings, read from the build-settings file when first asked for.
  static const AndroidMainfestConfig& current();
  // The settings the file gives; each one it lacks keeps its placeholder.
  static AndroidMainfestConfig from(const BuildSettings& settings);
};

}  // namespace arena
