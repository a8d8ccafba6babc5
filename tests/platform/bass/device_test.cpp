/*
 * Takes the audio device through opening, use and freeing, for the default output, the silent
 * device 0 and a driver that cannot be opened. The device is shared by the whole process and a
 * second Init is refused while it is open, so a test that opens it has to free it for the next
 * one. Index -1 opens the default output, which pulls its sound by itself; device 0 only moves on
 * when the caller renders.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/bass/bass.h"
#include "tests/platform/bass/bass_log_capture.h"
#include "tests/support/audio_fixtures.h"

namespace {

TEST(Device, EverythingFailsBeforeInit) {
  // The WAV is a good one, so the load can only fail for want of an open device.
  const auto wav = audiofx::Wav(audiofx::Sine(440, 44100, 100, 0.5f), 44100, 1, 16);
  EXPECT_EQ(bass::SampleLoad(wav.data(), 0, static_cast<uint32_t>(wav.size()), 10, 0), 0u);
  EXPECT_EQ(bass::ErrorGetCode(), bass::kErrorInit);
  bass::Info info{};
  EXPECT_FALSE(bass::GetInfo(&info));
  EXPECT_FALSE(bass::Pause());
  EXPECT_FALSE(bass::Free());
  EXPECT_EQ(bass::ChannelIsActive(1), bass::kActiveStopped);
  bass::DeviceInfo device{};
  // Listing devices works without Init, and entry 0 has no driver behind it.
  ASSERT_TRUE(bass::GetDeviceInfo(0, &device));
  EXPECT_STREQ(device.name, "No sound");
  EXPECT_EQ(device.driver, nullptr);
}

TEST(Device, DefaultOutputPlaysThroughTheDummyDriver) {
  ASSERT_TRUE(bass::Init(-1, 44100, 0)) << bass::ErrorGetCode();
  EXPECT_FALSE(bass::Init(-1, 44100, 0));
  EXPECT_EQ(bass::ErrorGetCode(), bass::kErrorAlready);

  bass::DeviceInfo device{};
  ASSERT_TRUE(bass::GetDeviceInfo(1, &device));
  EXPECT_STREQ(device.name, "Default");
  ASSERT_NE(device.driver, nullptr);
  // The test does not choose the driver itself, so SDL must already be set to its dummy one when
  // it runs.
  EXPECT_STREQ(device.driver, "dummy");
  EXPECT_EQ(device.flags, bass::kDeviceEnabled | bass::kDeviceDefault | bass::kDeviceInit);
  // Counts up until an index past the last device fails, which also leaves the error code checked
  // below.
  uint32_t count = 0;
  while (bass::GetDeviceInfo(count, &device)) ++count;
  EXPECT_GE(count, 2u);
  EXPECT_EQ(bass::ErrorGetCode(), bass::kErrorDevice);

  bass::Info info{};
  ASSERT_TRUE(bass::GetInfo(&info));
  EXPECT_EQ(info.minRate, bass::kMinRate);
  EXPECT_EQ(info.maxRate, bass::kMaxRate);

  const auto wav = audiofx::Wav(audiofx::Sine(440, 44100, 44100, 0.5f), 44100, 1, 16);
  // The loop flag keeps the one-second sound from running out, so a stopped channel can only come
  // from Free.
  const bass::Handle sample = bass::SampleLoad(wav.data(), 0, static_cast<uint32_t>(wav.size()), 10, bass::kSampleLoop);
  ASSERT_NE(sample, 0u);
  const bass::Handle channel = bass::SampleGetChannel(sample, false);
  ASSERT_TRUE(bass::ChannelPlay(channel, true));
  EXPECT_TRUE(bass::Pause());
  EXPECT_NE(bass::ChannelIsActive(channel), bass::kActiveStopped);  // paused output counts as playing
  float out[64];
  EXPECT_FALSE(bass::MixerRender(out, 32));  // the device pulls by itself
  EXPECT_TRUE(bass::Start());
  EXPECT_TRUE(bass::Free());
  EXPECT_EQ(bass::ChannelIsActive(channel), bass::kActiveStopped);
  EXPECT_EQ(bass::ErrorGetCode(), bass::kErrorInit);
}

TEST(Device, NoSoundDeviceIsRenderedByTheCaller) {
  ASSERT_TRUE(bass::Init(0, 22050, 0));
  bass::DeviceInfo device{};
  ASSERT_TRUE(bass::GetDeviceInfo(0, &device));
  EXPECT_EQ(device.flags, bass::kDeviceEnabled | bass::kDeviceInit);
  // A constant wave at the mixer's own rate comes out as exactly 0.5 in whichever frame is looked
  // at.
  const auto wav = audiofx::Wav(std::vector<float>(1000, 0.5f), 22050, 1, 32);
  const bass::Handle sample = bass::SampleLoad(wav.data(), 0, static_cast<uint32_t>(wav.size()), 1, 0);
  const bass::Handle channel = bass::SampleGetChannel(sample, false);
  bass::ChannelPlay(channel, true);
  std::vector<float> out(200);
  ASSERT_TRUE(bass::MixerRender(out.data(), 100));
  EXPECT_EQ(out[10], 0.5f);
  // The 100 frames rendered are 200 bytes of the mono sample; nothing else has moved the channel.
  EXPECT_EQ(bass::ChannelGetPosition(channel), 100u * 2);
  EXPECT_TRUE(bass::Free());
}

TEST(Device, DriverFailureIsReported) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the pointer from getenv. After that, the pointer only
  // tells whether the variable was set at all.
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  BassLogCapture log;
  EXPECT_FALSE(bass::Init(-1, 44100, 0));
  EXPECT_EQ(bass::ErrorGetCode(), bass::kErrorDriver);
  EXPECT_EQ(log.lines.size(), 1u);
  if (before) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  // A failed Init leaves nothing open to free.
  EXPECT_FALSE(bass::Free());
}

}  // namespace
