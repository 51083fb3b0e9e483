// Log lines for channel requests.

#include <string>

#include "platform/channel/channel.h"

namespace arena {

// Hiding a native ad is not an advert, so LocalChannel leaves it marked as shown even with
// advertising off. A new kind falls to the default and must be listed here if it shows an advert.
bool isAdvert(ChannelRequestKind kind) {
  switch (kind) {
    case ChannelRequestKind::Interstitial:
    case ChannelRequestKind::RewardedVideo:
    case ChannelRequestKind::Banner:
    case ChannelRequestKind::NativeAdShow:
      return true;
    default:
      return false;
  }
}

std::string describe(const ChannelRequest& request) {
  std::string line = "channel: ";
  switch (request.kind) {
    case ChannelRequestKind::Interstitial:
      line += "interstitial";
      break;
    case ChannelRequestKind::RewardedVideo:
      line += "rewarded video";
      break;
    case ChannelRequestKind::Banner:
      line += "banner";
      break;
    case ChannelRequestKind::NativeAdShow:
      // A placement of x 10, y 20 and size 300 reads "channel: native ad at 10, 20 size 300".
      line += "native ad at " + std::to_string(request.placement.x) + ", " + std::to_string(request.placement.y) +
              " size " + std::to_string(request.placement.size);
      break;
    case ChannelRequestKind::NativeAdHide:
      line += "hide native ad";
      break;
    case ChannelRequestKind::MorePage:
      line += "more page";
      break;
    case ChannelRequestKind::YszcPage:
      line += "yszc page";
      break;
    case ChannelRequestKind::Exit:
      line += "exit";
      break;
    case ChannelRequestKind::GameCenter:
      line += "game centre";
      break;
    case ChannelRequestKind::Toast:
      line += "toast " + request.text;
      break;
  }
  // shown starts out true, so the suffix appears only if the channel cleared it first, as in
  // "channel: banner (advertising off)".
  if (!request.shown) line += " (advertising off)";
  return line;
}

}  // namespace arena
