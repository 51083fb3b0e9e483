// The desktop channel: one log line and one queued entry per request, and
// the answers it gives with advertising on and off.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/channel/local_channel.h"
#include "platform/device/log.h"

namespace arena {
namespace {

// Puts one fixed series of requests to the desktop channel, once with advertising off and once
// with it on, then compares the log, the replies and the queue with a table. Recorded gathers the
// log lines and, for replies, one letter per answered request, so a short string shows who was
// answered and in what order. Replies here run inside handle() itself, so the results can be
// checked without running any frames. A second test overfills the queue.
struct Recorded {
  std::vector<std::string> lines;
  std::string successes;
  std::string failures;
};

TEST(LocalChannel, LogsAndQueuesEveryRequestAndShowsAdvertsOnlyWithAdvertisingOn) {
  struct Case {
    std::int32_t adType;
    std::vector<std::string> lines;
    std::vector<bool> shown;
    std::string successes;
    std::string failures;
  };
  // With type 0 the four requests that show adverts are logged as off and marked not shown, and
  // the rewarded video reports failure. Hiding an advert, opening pages and the game centre work
  // the same in both cases, so only v changes sides.
  const Case cases[] = {
      {0,
       {"channel: interstitial (advertising off)", "channel: rewarded video (advertising off)",
        "channel: banner (advertising off)", "channel: native ad at 30, 10 size 40 (advertising off)",
        "channel: hide native ad", "channel: more page", "channel: yszc page", "channel: exit",
        "channel: game centre", "channel: toast 恭喜获得奖励"},
       {false, false, false, false, true, true, true, true, true, true},
       "g",
       "v"},
      {1,
       {"channel: interstitial", "channel: rewarded video", "channel: banner", "channel: native ad at 30, 10 size 40",
        "channel: hide native ad", "channel: more page", "channel: yszc page", "channel: exit",
        "channel: game centre", "channel: toast 恭喜获得奖励"},
       {true, true, true, true, true, true, true, true, true, true},
       "vg",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adType);
    Log log;
    Recorded seen;
    log.addSink([&](LogLevel, std::string_view line) { seen.lines.emplace_back(line); });
    LocalChannel channel(log, c.adType);
    EXPECT_EQ(channel.advertisingType(), c.adType);
    const auto replies = [&](char tag) {
      // The tag is captured by value because the parameter is gone by the time the reply runs; the
      // record outlives the channel and can be referred to.
      return ChannelReplies{[&seen, tag] { seen.successes += tag; }, [&seen, tag] { seen.failures += tag; }};
    };
    const auto ask = [](ChannelRequestKind kind) {
      ChannelRequest r;
      r.kind = kind;
      return r;
    };
    ChannelRequest native = ask(ChannelRequestKind::NativeAdShow);
    native.placement = {30, 10, 40};
    ChannelRequest toast = ask(ChannelRequestKind::Toast);
    toast.text = "恭喜获得奖励";
    // The order of these calls is the order of the lines and shown flags in the table. Requests
    // that nobody waits on carry empty replies, which the channel has to accept.
    channel.handle(ask(ChannelRequestKind::Interstitial), {});
    channel.handle(ask(ChannelRequestKind::RewardedVideo), replies('v'));
    channel.handle(ask(ChannelRequestKind::Banner), {});
    channel.handle(native, {});
    channel.handle(ask(ChannelRequestKind::NativeAdHide), {});
    channel.handle(ask(ChannelRequestKind::MorePage), {});
    channel.handle(ask(ChannelRequestKind::YszcPage), {});
    channel.handle(ask(ChannelRequestKind::Exit), {});
    channel.handle(ask(ChannelRequestKind::GameCenter), replies('g'));
    channel.handle(toast, {});

    EXPECT_EQ(seen.lines, c.lines);
    EXPECT_EQ(seen.successes, c.successes);
    EXPECT_EQ(seen.failures, c.failures);
    // Taking the queue hands over its entries and leaves it empty, as the last check of the loop
    // confirms.
    const std::vector<ChannelRequest> queued = channel.takeQueued();
    std::vector<bool> shown;
    for (const ChannelRequest& r : queued) shown.push_back(r.shown);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(queued.back().text, "恭喜获得奖励");
    // Index 3 is the native advert, the fourth request. It keeps its placement in the queue even
    // when advertising is off.
    EXPECT_EQ(queued[3].placement, (NativeAdPlacement{30, 10, 40}));
    EXPECT_TRUE(channel.queued().empty());
  }
}

TEST(LocalChannel, QueueKeepsOnlyTheNewestWhenNobodyEmptiesIt) {
  Log log;
  LocalChannel channel(log, 1);
  // Five more than the limit are sent, numbered from 0, so 0 to 4 are pushed out and 5 becomes the
  // oldest one left.
  for (std::size_t i = 0; i < LocalChannel::kQueueLimit + 5; ++i) {
    ChannelRequest toast;
    toast.kind = ChannelRequestKind::Toast;
    toast.text = std::to_string(i);
    channel.handle(toast, {});
  }
  ASSERT_EQ(channel.queued().size(), LocalChannel::kQueueLimit);
  EXPECT_EQ(channel.queued().front().text, "5");
  EXPECT_EQ(channel.queued().back().text, std::to_string(LocalChannel::kQueueLimit + 4));
}

}  // namespace
}  // namespace arena
