// Audio sources over frames, and the generated click.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "platform/ui/audio_source.h"
#include "platform/ui/click_sound.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

using ui_audio = testing::EngineTest;

// A clip of exactly `seconds` at 1000 samples a second.
AudioClip silence(double seconds) {
  // The cast drops any fraction of a sample: 0.1 s gives 100 samples and 0.05 s gives 50. Use
  // lengths that are whole milliseconds, or the clip comes out shorter than asked.
  return {"silence", 1000, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.0F)};
}

TEST_F(ui_audio, SourcePlaysRestartsAndStopsAtTheClipsEnd) {
  AudioSource& source = add<AudioSource>("Speaker");
  source.clip = silence(0.1);
  source.play();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.playCount(), 1);
  frames(3);  // 0.05 s
  EXPECT_NEAR(source.elapsed(), 0.05, 1e-4);

  source.play();  // from the beginning again
  EXPECT_EQ(source.elapsed(), 0);
  EXPECT_EQ(source.playCount(), 2);
  // Counted from the second play(). Had the sound not gone back to its start, these five frames
  // would bring it to 0.133 s, past the 0.1 s end, and the next check would fail.
  frames(5);  // 0.083 s
  EXPECT_TRUE(source.isPlaying());
  frames(1);  // 0.1 s
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.playCount(), 2);
}

TEST_F(ui_audio, PausedGameStillFinishesAClick) {
  AudioSource& source = add<AudioSource>("Click");
  source.clip = silence(0.05);
  frames(1);
  // Four frames are 0.067 s of real time but no game time, so the 0.05 s clip ends only if the
  // source is not timed by the scaled clock. Animator clips do the opposite and hold.
  engine.time().setTimeScale(0);
  source.play();
  frames(4);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(ui_audio, SourceThatCannotRunDoesNotPlay) {
  AudioSource& empty = add<AudioSource>("NoClip");
  empty.play();
  AudioSource& hidden = add<AudioSource>("Hidden");
  hidden.clip = silence(1);
  hidden.gameObject().setActive(false);
  hidden.play();
  AudioSource& cut = add<AudioSource>("Cut");
  cut.clip = silence(1);
  cut.play();
  cut.setEnabled(false);  // stopping the component stops the sound
  for (const AudioSource* s : {&empty, &hidden, &cut}) EXPECT_FALSE(s->isPlaying()) << s->gameObject().name();
  // The cut source is left out of the sum because its play() did start a sound before the
  // component was disabled.
  EXPECT_EQ(empty.playCount() + hidden.playCount(), 0);
}

TEST_F(ui_audio, VolumeStaysInsideZeroToOne) {
  AudioSource& source = add<AudioSource>("Speaker");
  source.setVolume(0.5F);
  // NaN passes through an ordinary clamp, so it is refused and the earlier 0.5 stays. Finite
  // values outside the range are moved to the nearer end instead.
  source.setVolume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(source.volume(), 0.5F);
  source.setVolume(3);
  EXPECT_EQ(source.volume(), 1);
  source.setVolume(-1);
  EXPECT_EQ(source.volume(), 0);
}

TEST(ui_click_sound, IsAShortDecayingBurstInsideFullScale) {
  const AudioClip click = makeClickSound(48000, 0.03, 2000);
  // 48000 samples a second for 0.03 s is 1440. The windows below are the first and last tenth, 144
  // samples each.
  EXPECT_EQ(click.samples.size(), 1440U);
  EXPECT_NEAR(click.lengthSeconds(), 0.03, 1e-9);
  const auto peak = [&](std::size_t from, std::size_t to) {
    float p = 0;
    // The absolute value makes negative swings count as loudness too.
    for (std::size_t i = from; i < to; ++i) p = std::max(p, std::fabs(click.samples[i]));
    return p;
  };
  EXPECT_LE(peak(0, 1440), 1.0F);
  EXPECT_GT(peak(0, 144), 0.5F);       // loud at the start
  EXPECT_LT(peak(1296, 1440), 0.03F);  // nearly silent by the end
  EXPECT_THROW(makeClickSound(0), std::invalid_argument);
  EXPECT_THROW(makeClickSound(44100, -1), std::invalid_argument);
}

}  // namespace
}  // namespace arena
