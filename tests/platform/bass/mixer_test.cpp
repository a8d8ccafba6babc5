/*
 * Drives the mixer without an audio device: each test builds samples in memory, plays them and
 * pulls output with Render, then checks the floats, byte positions, activity states and error
 * codes. The helpers form one path, from float samples through a WAV image and a sample handle to
 * a playing channel, whose sound Render returns as interleaved stereo. Frames rendered stand in
 * for time, so a test moves playback on by rendering more. The error code is read through a free
 * function rather than from a mixer, so it has to be read straight after the call under test.
 */
#include "platform/bass/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/support/audio_fixtures.h"

namespace {

// Sources made at this rate advance one source frame per output frame, which lets most
// expectations be worked out by counting frames.
constexpr uint32_t kMixRate = 44100;

std::vector<float> Render(bass::Mixer& mixer, size_t frames) {
  // Two floats per frame, left then right, while the mixer is given the count in frames.
  std::vector<float> out(frames * 2);
  mixer.Render(out.data(), frames);
  return out;
}

std::vector<float> Left(const std::vector<float>& stereo) {
  std::vector<float> left;
  for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
  return left;
}

float Peak(const std::vector<float>& values) {
  float peak = 0.0f;
  for (float v : values) peak = std::max(peak, std::fabs(v));
  return peak;
}

// A click is a jump between neighbouring samples, so the largest one measures it. Fewer than two
// values give 0.
float LargestStep(const std::vector<float>& values) {
  float step = 0.0f;
  for (size_t i = 1; i < values.size(); ++i) step = std::max(step, std::fabs(values[i] - values[i - 1]));
  return step;
}

// Counts sign changes, with zero taken as positive. A sine crosses twice per period, so the count
// is about twice frequency times seconds.
int ZeroCrossings(const std::vector<float>& values) {
  int count = 0;
  for (size_t i = 1; i < values.size(); ++i) count += (values[i - 1] < 0.0f) != (values[i] < 0.0f);
  return count;
}

// The default of ten plays is what the channel limit test below counts on.
bass::Handle LoadSample(bass::Mixer& mixer, const std::vector<float>& samples, uint32_t rate, uint16_t channels,
                        uint32_t maxPlays = 10, uint32_t flags = 0) {
  const std::vector<uint8_t> wav = audiofx::Wav(samples, rate, channels, 32);
  return mixer.SampleLoad(wav.data(), static_cast<uint32_t>(wav.size()), maxPlays, flags);
}

// Volume is set before playback starts because a change on a playing channel is ramped, and the
// half-volume comparison allows no ramp in its first frames. The results of these calls are not
// checked here; the handle is returned for the caller to check, and is 0 when no channel was to be
// had.
bass::Handle PlaySample(bass::Mixer& mixer, bass::Handle sample, float volume = 1.0f) {
  const bass::Handle channel = mixer.SampleGetChannel(sample, false);
  mixer.ChannelSetAttribute(channel, bass::kAttribVol, volume);
  mixer.ChannelPlay(channel, true);
  return channel;
}

TEST(Mixer, VolumeScalesAndChannelsSum) {
  const auto sine = audiofx::Sine(1000, kMixRate, kMixRate / 2, 0.6f);
  const auto other = audiofx::Sine(300, kMixRate, kMixRate / 2, 0.3f);

  bass::Mixer full(kMixRate);
  PlaySample(full, LoadSample(full, sine, kMixRate, 1));
  const auto reference = Render(full, 4410);

  bass::Mixer half(kMixRate);
  PlaySample(half, LoadSample(half, sine, kMixRate, 1), 0.5f);
  const auto halved = Render(half, 4410);
  ASSERT_NEAR(Peak(reference), 0.6f, 0.01f);
  for (size_t i = 0; i < reference.size(); ++i) ASSERT_NEAR(halved[i], reference[i] * 0.5f, 1e-6f) << i;

  bass::Mixer alone(kMixRate);
  PlaySample(alone, LoadSample(alone, other, kMixRate, 1));
  const auto otherOnly = Render(alone, 4410);

  // The peaks add up to at most 0.6 + 0.3 = 0.9, below the clipping limit, so the mix must equal
  // the plain sum.
  bass::Mixer both(kMixRate);
  PlaySample(both, LoadSample(both, sine, kMixRate, 1));
  PlaySample(both, LoadSample(both, other, kMixRate, 1));
  const auto sum = Render(both, 4410);
  for (size_t i = 0; i < sum.size(); ++i) ASSERT_NEAR(sum[i], reference[i] + otherOnly[i], 1e-5f) << i;
}

TEST(Mixer, LoopingSampleWrapsWithoutAClick) {
  // Ten whole periods, so the loop point continues the wave.
  const auto period = audiofx::Sine(1000, kMixRate, 441, 1.0f);
  bass::Mixer mixer(kMixRate);
  const bass::Handle sample = LoadSample(mixer, period, kMixRate, 1, 10, bass::kSampleLoop);
  const bass::Handle channel = PlaySample(mixer, sample);
  // 11025 frames are 25 passes over the 441-frame sample, so the seam is crossed many times.
  const auto out = Left(Render(mixer, kMixRate / 4));

  // Appending the first sample puts the seam's own step into the reference. The peak check after
  // it keeps silence from passing as smooth.
  std::vector<float> wrapped = period;
  wrapped.push_back(period[0]);
  EXPECT_LE(LargestStep(out), LargestStep(wrapped) + 1e-4f);
  EXPECT_GT(Peak(out), 0.99f);
  EXPECT_EQ(mixer.ChannelIsActive(channel), bass::kActivePlaying);
  // The position wraps with the loop instead of adding up: 441 mono frames of 2 bytes bound it at
  // 882.
  EXPECT_LT(mixer.ChannelGetPosition(channel), 441u * 2);
}

TEST(Mixer, FrequencyAttributeChangesThePitch) {
  const auto sine = audiofx::Sine(1000, kMixRate, kMixRate, 0.5f);
  bass::Mixer normal(kMixRate);
  PlaySample(normal, LoadSample(normal, sine, kMixRate, 1));
  const int base = ZeroCrossings(Left(Render(normal, kMixRate / 10)));

  bass::Mixer doubled(kMixRate);
  const bass::Handle channel = PlaySample(doubled, LoadSample(doubled, sine, kMixRate, 1));
  // The attribute is a rate in Hz, not a ratio. A tenth of a second at 1000 Hz has 100 periods and
  // 200 crossings; at twice the rate it has 400.
  ASSERT_TRUE(doubled.ChannelSetAttribute(channel, bass::kAttribFreq, 2.0f * kMixRate));
  const int high = ZeroCrossings(Left(Render(doubled, kMixRate / 10)));
  EXPECT_NEAR(base, 200, 2);
  EXPECT_NEAR(high, 400, 2);
  float rate = 0.0f;
  ASSERT_TRUE(doubled.ChannelGetAttribute(channel, bass::kAttribFreq, &rate));
  EXPECT_EQ(rate, 2.0f * kMixRate);
  // A second of sound at double speed is over in half a second.
  Render(doubled, kMixRate / 2);
  EXPECT_EQ(doubled.ChannelIsActive(channel), bass::kActiveStopped);
}

TEST(Mixer, SampleGivesAtMostItsPlaysAndReusesStoppedChannels) {
  bass::Mixer mixer(kMixRate);
  const bass::Handle sample = LoadSample(mixer, audiofx::Sine(440, kMixRate, kMixRate, 0.5f), kMixRate, 1);
  std::vector<bass::Handle> channels;
  for (int i = 0; i < 10; ++i) {
    channels.push_back(PlaySample(mixer, sample));
    ASSERT_NE(channels.back(), 0u);
  }
  // Nothing has been rendered, so all ten one-second plays are still active and an eleventh is
  // refused rather than taking over an older one.
  EXPECT_EQ(mixer.SampleGetChannel(sample, false), 0u);
  EXPECT_EQ(bass::ErrorGetCode(), bass::kErrorNoChannel);
  bass::Handle active[10];
  EXPECT_EQ(mixer.SampleGetChannels(sample, active), 10);

  mixer.ChannelStop(channels[3]);
  EXPECT_EQ(mixer.SampleGetChannels(sample, active), 9);
  // With false, a stopped channel is handed out again under the same handle. With true, the next
  // call refuses to reuse it, and the limit leaves no room for a new one.
  EXPECT_EQ(mixer.SampleGetChannel(sample, false), channels[3]);
  EXPECT_EQ(mixer.SampleGetChannel(sample, true), 0u);

  bass::SampleInfo info{};
  ASSERT_TRUE(mixer.SampleGetInfo(sample, &info));
  // Lengths count 2 bytes per sample value, although the WAV was built with 32: one mono second is
  // 88200 bytes.
  EXPECT_EQ(info.length, kMixRate * 2);
  EXPECT_EQ(info.max, 10u);
  ASSERT_TRUE(mixer.SampleFree(sample));
  // Freeing the sample takes its channels with it. A finished channel also reads as stopped, so
  // only the error code tells a dead handle from an ended one.
  EXPECT_EQ(mixer.ChannelIsActive(channels[0]), bass::kActiveStopped);
  EXPECT_EQ(bass::ErrorGetCode(), bass::kErrorHandle);
}

TEST(Mixer, FinishedChannelStaysValidAtItsEnd) {
  bass::Mixer mixer(kMixRate);
  // The 1000 values are loaded as two channels, giving 500 frames of 4 bytes, so 2000 rendered
  // frames run well past the end.
  const bass::Handle channel = PlaySample(mixer, LoadSample(mixer, audiofx::Sine(440, kMixRate, 1000, 0.5f), kMixRate, 2));
  Render(mixer, 2000);
  EXPECT_EQ(mixer.ChannelIsActive(channel), bass::kActiveStopped);
  EXPECT_EQ(bass::ErrorGetCode(), bass::kOk);
  EXPECT_EQ(mixer.ChannelGetPosition(channel), 500u * 4);
  EXPECT_EQ(mixer.ChannelGetLevel(channel), 0u);
  // Playing an ended channel again starts it from the beginning.
  ASSERT_TRUE(mixer.ChannelPlay(channel, false));
  Render(mixer, 100);
  EXPECT_EQ(mixer.ChannelGetPosition(channel), 100u * 4);
}

TEST(Mixer, BytePositionsRoundTripThroughSeconds) {
  struct Case {
    uint32_t rate;
    uint16_t channels;
    double seconds;
    uint64_t bytes;
  };
  // Bytes are rate × channels × 2 × seconds, for example 22050 × 2 × 2 × 1.5 = 132300.
  const Case cases[] = {{44100, 1, 1.0, 88200}, {22050, 2, 1.5, 132300}, {48000, 2, 0.25, 48000}, {8000, 1, 0.0, 0}};
  bass::Mixer mixer(kMixRate);
  for (const Case& c : cases) {
    // Two seconds of sound keep every position in the table inside the sample. Nothing is
    // rendered, so a position reads back exactly as it was set.
    const auto samples = audiofx::Sine(440, c.rate, c.rate * 2, 0.5f, c.channels);
    const bass::Handle channel = PlaySample(mixer, LoadSample(mixer, samples, c.rate, c.channels));
    EXPECT_EQ(mixer.ChannelSeconds2Bytes(channel, c.seconds), c.bytes) << c.rate;
    EXPECT_DOUBLE_EQ(mixer.ChannelBytes2Seconds(channel, c.bytes), c.seconds) << c.rate;
    EXPECT_EQ(mixer.ChannelGetLength(channel), uint64_t{c.rate} * 2 * c.channels * 2);
    ASSERT_TRUE(mixer.ChannelSetPosition(channel, c.bytes));
    EXPECT_EQ(mixer.ChannelGetPosition(channel), c.bytes);
  }
  const bass::Handle channel = PlaySample(mixer, LoadSample(mixer, audiofx::Sine(440, kMixRate, 100, 0.5f), kMixRate, 1));
  // 100 mono frames end at byte 200, so 202 is one frame beyond the end.
  EXPECT_FALSE(mixer.ChannelSetPosition(channel, 202));
  EXPECT_EQ(bass::ErrorGetCode(), bass::kErrorPosition);
}

TEST(Mixer, PositionFollowsPlaybackAtTheSourceRate) {
  bass::Mixer mixer(kMixRate);
  const auto samples = audiofx::Sine(440, 22050, 22050, 0.5f, 2);
  const bass::Handle channel = PlaySample(mixer, LoadSample(mixer, samples, 22050, 2));
  Render(mixer, 4410);  // a tenth of a second
  // 4410 output frames use up 2205 source frames at 22050 Hz: 8820 of 88200 bytes per second, or
  // 0.1 s.
  EXPECT_NEAR(mixer.ChannelBytes2Seconds(channel, mixer.ChannelGetPosition(channel)), 0.1, 0.001);
}

TEST(Mixer, LevelMeterReadsThePeakOfTheLastBlock) {
  bass::Mixer mixer(kMixRate);
  const bass::Handle loud = PlaySample(mixer, LoadSample(mixer, audiofx::Sine(1000, kMixRate, kMixRate, 1.0f), kMixRate, 1));
  const bass::Handle quiet = PlaySample(mixer, LoadSample(mixer, audiofx::Sine(1000, kMixRate, kMixRate, 0.25f), kMixRate, 1));
  // The level is of the channel's own sound, whatever its volume.
  mixer.ChannelSetAttribute(loud, bass::kAttribVol, 0.1f);
  Render(mixer, 1024);
  const uint32_t level = mixer.ChannelGetLevel(loud);
  // The low 16 bits hold one side's peak, with full scale at 32768, so an amplitude of 0.25 reads
  // about 8192. The 1024 frames cover some 23 periods, enough to meet the crest.
  EXPECT_GE(level & 0xFFFF, 32000u);
  EXPECT_LE(level & 0xFFFF, 32768u);
  EXPECT_NEAR(static_cast<double>(mixer.ChannelGetLevel(quiet) & 0xFFFF), 8192.0, 50.0);
  mixer.ChannelStop(loud);
  EXPECT_EQ(mixer.ChannelGetLevel(loud), 0u);
}

TEST(Mixer, VolumeChangeWhilePlayingIsRamped) {
  bass::Mixer mixer(kMixRate);
  std::vector<float> constant(kMixRate, 1.0f);
  const bass::Handle channel = PlaySample(mixer, LoadSample(mixer, constant, kMixRate, 1));
  Render(mixer, 100);
  mixer.ChannelSetAttribute(channel, bass::kAttribVol, 0.0f);
  const auto out = Left(Render(mixer, 1000));
  // Falling from 1 to 0 in steps below 0.005 takes over 200 frames, and the ramp must be finished
  // within the 1000 rendered.
  EXPECT_LT(LargestStep(out), 0.005f);
  EXPECT_EQ(out.back(), 0.0f);
  float volume = 1.0f;
  mixer.ChannelGetAttribute(channel, bass::kAttribVol, &volume);
  EXPECT_EQ(volume, 0.0f);
}

TEST(Mixer, OutputIsClipped) {
  bass::Mixer mixer(kMixRate);
  std::vector<float> constant(1000, 0.9f);
  PlaySample(mixer, LoadSample(mixer, constant, kMixRate, 1));
  PlaySample(mixer, LoadSample(mixer, constant, kMixRate, 1));
  // 0.9 + 0.9 would be 1.8; the output is held at exactly 1.
  EXPECT_EQ(Render(mixer, 10)[5], 1.0f);
}

TEST(Mixer, PushStreamPlaysWhatArrivesAndStallsBetween) {
  bass::Mixer mixer(kMixRate);
  const bass::Handle stream = mixer.StreamCreatePush(kMixRate, 2, bass::kSampleFloat);
  ASSERT_NE(stream, 0u);
  ASSERT_TRUE(mixer.ChannelPlay(stream, false));
  Render(mixer, 64);
  // A playing stream with no data is stalled, not stopped, so it carries on by itself when data
  // arrives.
  EXPECT_EQ(mixer.ChannelIsActive(stream), bass::kActiveStalled);

  const auto data = audiofx::Sine(500, kMixRate, 1000, 0.5f, 2);
  // 1000 stereo float frames of 8 bytes make 8000 bytes. The first render takes half of them; the
  // second asks for more than is left and stalls the stream again.
  EXPECT_EQ(mixer.StreamPutData(stream, data.data(), 4000 * 2), 1000u * 8);
  const auto out = Render(mixer, 500);
  for (size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], data[i], 1e-6f) << i;
  EXPECT_EQ(mixer.ChannelIsActive(stream), bass::kActivePlaying);
  Render(mixer, 1000);
  EXPECT_EQ(mixer.ChannelIsActive(stream), bass::kActiveStalled);

  EXPECT_EQ(mixer.StreamPutData(stream, data.data(), 6), bass::kDwordError);  // not whole frames
  EXPECT_EQ(mixer.StreamCreatePush(kMixRate, 2, 0), 0u);                         // 16-bit data is not taken
  EXPECT_TRUE(mixer.StreamFree(stream));
  EXPECT_FALSE(mixer.StreamFree(stream));
}

TEST(Mixer, ChannelFlagsSwitchLoopingOnAfterStart) {
  bass::Mixer mixer(kMixRate);
  const bass::Handle channel = PlaySample(mixer, LoadSample(mixer, audiofx::Sine(1000, kMixRate, 441, 0.5f), kMixRate, 1));
  // The second argument holds the new values and the third the mask of flags to change; the flags
  // after the change come back.
  EXPECT_EQ(mixer.ChannelFlags(channel, bass::kSampleLoop, bass::kSampleLoop), bass::kSampleLoop);
  Render(mixer, 2000);
  EXPECT_EQ(mixer.ChannelIsActive(channel), bass::kActivePlaying);
  EXPECT_EQ(mixer.ChannelFlags(channel, 0, bass::kSampleLoop), 0u);
  // After 2000 frames the loop stands at frame 236 of 441, so 1000 more pass the end once looping
  // is off.
  Render(mixer, 1000);
  EXPECT_EQ(mixer.ChannelIsActive(channel), bass::kActiveStopped);
}

TEST(Mixer, UnknownHandlesFailWithTheHandleError) {
  bass::Mixer mixer(kMixRate);
  float value = 0.0f;
  EXPECT_FALSE(mixer.ChannelPlay(1234, true));
  EXPECT_EQ(bass::ErrorGetCode(), bass::kErrorHandle);
  EXPECT_FALSE(mixer.ChannelGetAttribute(0, bass::kAttribVol, &value));
  // Each kind of result has its own failure value: false, a zero handle, a position constant or
  // negative seconds.
  EXPECT_EQ(mixer.ChannelGetPosition(77), bass::kPositionError);
  EXPECT_LT(mixer.ChannelBytes2Seconds(77, 100), 0.0);
  EXPECT_EQ(mixer.SampleGetChannel(5, false), 0u);
  EXPECT_FALSE(mixer.MusicFree(5));
}

}  // namespace
