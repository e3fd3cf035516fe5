/*
 * Checks the SDL mixer backend by playing generated WAV files through it and asking which voices
 * still sound. The fixture writes two long clips before each test body builds its own mixer on
 * that folder. Play hands back a voice id that IsPlaying, SetVolume and Stop then take. One clip
 * can stream as music while others are decoded in the background, so FinishLoading must come
 * before a test looks at channels or at a decoding failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>

#include "RenderFixture.h"
#include "engine/backend/sdl/MixerAudio.h"

using namespace engine;
using namespace rendertest;

namespace {

// A mono 16-bit PCM WAV of a soft tone.
void WriteWav(const TempDir& dir, const std::string& name, float seconds) {
  const int rate = 22050;
  const auto n = static_cast<uint32_t>(seconds * rate);
  std::ofstream f(dir.file("sounds/" + name + ".wav"), std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of format chunk, 8 of data header,
  // then 2 per sample. For 30 seconds n is 661500, giving 1323036.
  u32(36 + n * 2);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(n * 2);
  // The cast goes through int16_t first because converting a negative floating value straight to
  // an unsigned type is undefined.
  for (uint32_t i = 0; i < n; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(3000 * std::sin(i * 0.05))));
}

// The mixer with SDL's dummy audio driver: real mixing, no sound card.
class AudioTest : public testing::Test {
 protected:
  void SetUp() override {
    // Must be set before a MixerAudio opens the device, or SDL picks its usual driver.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    WriteWav(dir, "tone", 30);
    WriteWav(dir, "blip", 20);
  }
  // Belongs to the fixture so that it outlives the mixer local to each test, which may still be
  // reading from it.
  TempDir dir;
};

TEST_F(AudioTest, ClipsPlayStopAndLoopOnTheirOwnChannels) {
  sdl::MixerAudio audio(dir.str(), true);
  if (!audio.IsOpen()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  const int music = audio.Play("tone", 0.5f, true);
  const int other = audio.Play("blip", 1, true);
  audio.FinishLoading();
  ASSERT_GT(music, 0);
  ASSERT_GT(other, 0);
  EXPECT_NE(music, other);
  EXPECT_TRUE(audio.IsPlaying(music));
  EXPECT_TRUE(audio.IsPlaying(other)) << "two loops sound together";
  audio.SetVolume(music, 0.1f);
  audio.Stop(music);
  EXPECT_FALSE(audio.IsPlaying(music));
  EXPECT_TRUE(audio.IsPlaying(other));
  EXPECT_FALSE(audio.IsPlaying(12345)) << "an unknown voice is not playing";
}

TEST_F(AudioTest, StoppingAnOldVoiceLeavesTheNewSoundOnItsChannel) {
  sdl::MixerAudio audio(dir.str(), true);
  if (!audio.IsOpen()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  const int first = audio.Play("blip", 1, false);
  audio.FinishLoading();
  audio.Stop(first);
  audio.Advance(0.016f);
  const int second = audio.Play("blip", 1, false);  // takes the freed channel
  // The id is stale by now; if it named only a channel, this call would silence the second sound.
  audio.Stop(first);
  EXPECT_TRUE(audio.IsPlaying(second));
  EXPECT_FALSE(audio.IsPlaying(first));
}

TEST_F(AudioTest, MoreVoicesThanChannelsStillPlay) {
  sdl::MixerAudio audio(dir.str(), true);
  if (!audio.IsOpen()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  std::vector<int> voices;
  // Forty is well above SDL_mixer's default of 8 channels, and looping keeps any voice from ending
  // by itself before the check.
  for (int i = 0; i < 40; ++i) voices.push_back(audio.Play("blip", 0.2f, true));
  audio.FinishLoading();
  for (int v : voices) EXPECT_TRUE(audio.IsPlaying(v));
}

TEST_F(AudioTest, AMissingClipIsLoggedOnceAndPlaysOnceItIsThere) {
  LogCapture log;
  sdl::MixerAudio audio(dir.str(), true);
  // Asked before the IsOpen check, since an empty name is refused with or without a device.
  EXPECT_EQ(audio.Play("", 1, false), -1);
  if (audio.IsOpen()) {
    EXPECT_EQ(audio.Play("nothing_here", 1, false), -1);
    EXPECT_EQ(audio.Play("nothing_here", 1, true), -1);
    EXPECT_EQ(log.CountContaining(dir.file("sounds/nothing_here.wav")), 1);
    EXPECT_EQ(audio.Play("../tone", 1, false), -1) << "names stay inside the sounds folder";
    // The browser writes some sounds in after the first frame.
    WriteWav(dir, "nothing_here", 0.5f);
    // A missing file is looked for again on each Play, unlike an unreadable one, which stays
    // refused.
    const int v = audio.Play("nothing_here", 1, true);
    EXPECT_GT(v, 0);
    EXPECT_TRUE(audio.IsPlaying(v));
    EXPECT_EQ(log.CountContaining(dir.file("sounds/nothing_here.wav")), 1);
  }
}

// The music is read from its file as it plays: it sounds at once, with no
// decoding first. A second long clip meanwhile is decoded beside the game
// and starts once it is in, unless it was stopped before.
TEST_F(AudioTest, ALongClipStreamsAndASecondOneStartsOnceDecoded) {
  sdl::MixerAudio audio(dir.str(), true);
  if (!audio.IsOpen()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  const int music = audio.Play("tone", 0.5f, true);
  ASSERT_GT(music, 0);
  EXPECT_TRUE(audio.IsPlaying(music));
  EXPECT_EQ(Mix_PlayingMusic(), 1) << "streamed, not decoded onto a channel";
  audio.SetVolume(music, 0.25f);
  // Passing -1 only queries the volume; 0.25 of 128 is 32.
  EXPECT_EQ(Mix_VolumeMusic(-1), std::lround(0.25f * MIX_MAX_VOLUME));

  // The tone holds the only music stream, so both of these wait for the same clip to be decoded.
  const int kept = audio.Play("blip", 0.5f, true);
  const int dropped = audio.Play("blip", 0.5f, true);
  ASSERT_GT(kept, 0);
  ASSERT_NE(kept, dropped);
  EXPECT_TRUE(audio.IsPlaying(kept)) << "waiting for its clip counts as playing";
  audio.Stop(dropped);
  EXPECT_FALSE(audio.IsPlaying(dropped));
  audio.SetVolume(kept, 0.2f);
  audio.FinishLoading();
  EXPECT_TRUE(audio.IsPlaying(kept));
  EXPECT_FALSE(audio.IsPlaying(dropped)) << "a voice stopped while waiting never starts";
  int sounding = 0;
  for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) {
    if (!Mix_Playing(ch)) continue;
    ++sounding;
    // 0.2 of 128 is 25.6, which rounds to 26; the 0.5 given to Play would show as 64.
    EXPECT_EQ(Mix_Volume(ch, -1), std::lround(0.2f * MIX_MAX_VOLUME)) << "the volume set while it waited";
  }
  EXPECT_EQ(sounding, 1);

  audio.Stop(music);
  EXPECT_FALSE(audio.IsPlaying(music));
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_TRUE(audio.IsPlaying(kept));
  const int again = audio.Play("tone", 1, false);
  EXPECT_TRUE(audio.IsPlaying(again));
  EXPECT_EQ(Mix_PlayingMusic(), 1) << "the stream is free again";
}

TEST_F(AudioTest, ALongClipThatCannotBeReadIsLoggedOnceAndEndsItsVoice) {
  LogCapture log;
  sdl::MixerAudio audio(dir.str(), true);
  if (!audio.IsOpen()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  std::ofstream(dir.file("sounds/broken.wav"), std::ios::binary) << std::string(400 * 1024, 'x');
  const int v = audio.Play("broken", 1, true);
  audio.FinishLoading();
  EXPECT_FALSE(audio.IsPlaying(v));
  EXPECT_EQ(audio.Play("broken", 1, true), -1) << "known as unreadable";
  EXPECT_EQ(log.CountContaining(dir.file("sounds/broken.wav")), 1);
  // An empty reason would leave nothing between the colon and the semicolon.
  EXPECT_EQ(log.CountContaining("cannot read sound " + dir.file("sounds/broken.wav") + ": ;"), 0)
      << "the line says why";
}

TEST_F(AudioTest, WithoutADeviceTheGameKeepsTimeSilently) {
  sdl::MixerAudio audio(dir.str(), false);
  EXPECT_FALSE(audio.IsOpen());
  const int v = audio.Play("tone", 1, false);
  const int loop = audio.Play("tone", 1, true);
  EXPECT_TRUE(audio.IsPlaying(v));
  // The tone file lasts 30 seconds, yet its voice is over after 5, so silent timing does not
  // follow the file's length.
  audio.Advance(5);
  EXPECT_FALSE(audio.IsPlaying(v)) << "a clip ends as on the silent device";
  EXPECT_TRUE(audio.IsPlaying(loop));
  audio.Stop(loop);
  EXPECT_FALSE(audio.IsPlaying(loop));
}

}  // namespace
