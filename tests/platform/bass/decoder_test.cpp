/*
 * Checks that encoded sound comes out of the mixer with the right samples, lengths and errors, for
 * WAV, Ogg Vorbis, MP3 and tracker modules, loaded from memory or streamed from a temporary file.
 * A typical test builds its bytes with the audio fixtures, loads them into its own mixer, plays a
 * channel and calls Render, which moves the sound on by the frames asked for, so no device or
 * waiting is involved. Sample and stream lengths count bytes of 16-bit sound (frames × channels ×
 * 2) whatever the encoding, while Render writes interleaved stereo floats. A failed load gives
 * handle 0 and leaves its reason in ErrorGetCode.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bass/bass.h"
#include "platform/bass/decoder.h"
#include "platform/bass/mixer.h"
#include "platform/bass/pcm_source.h"
#include "tests/platform/bass/bass_log_capture.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

// The mixers' output rate. Sounds made at this same rate need no resampling, so their output can
// be compared with the source frame by frame.
constexpr uint32_t kRate = 44100;

bass::Handle Load(bass::Mixer& mixer, const std::vector<uint8_t>& bytes, uint32_t flags = 0) {
  return mixer.SampleLoad(bytes.data(), static_cast<uint32_t>(bytes.size()), 10, flags);
}

// Plays a sample from the start at the output rate and returns its first frames (left).
std::vector<float> Decoded(bass::Mixer& mixer, bass::Handle sample, size_t frames) {
  const bass::Handle channel = mixer.SampleGetChannel(sample, false);
  mixer.ChannelPlay(channel, true);
  // Render writes two floats a frame even for a mono sample, so the buffer is twice the frame
  // count and the left value of frame i sits at i * 2.
  std::vector<float> out(frames * 2);
  mixer.Render(out.data(), frames);
  std::vector<float> left;
  for (size_t i = 0; i < frames; ++i) left.push_back(out[i * 2]);
  return left;
}

TEST(Decoders, WavEncodingsDecodeToTheSameWave) {
  const auto sine = audiofx::Sine(441, kRate, 4410, 0.5f);
  struct Case {
    int bits;
    float tolerance;
  };
  // The tolerances follow the step of each encoding: one 8-bit step is 1/128, about 0.008, and one
  // 16-bit step is 1/32768, about 0.00003. The 32-bit case has to match almost exactly.
  for (const Case& c : {Case{8, 0.01f}, Case{16, 1e-4f}, Case{32, 1e-6f}}) {
    bass::Mixer mixer(kRate);
    const bass::Handle sample = Load(mixer, audiofx::Wav(sine, kRate, 1, c.bits));
    ASSERT_NE(sample, 0u) << c.bits;
    bass::SampleInfo info{};
    mixer.SampleGetInfo(sample, &info);
    // The length does not depend on the bits in the file: 4410 mono frames are 8820 bytes in all
    // three cases.
    EXPECT_EQ(info.length, 4410u * 2) << c.bits;
    EXPECT_EQ(info.freq, kRate);
    const auto out = Decoded(mixer, sample, 4410);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], sine[i], c.tolerance) << c.bits << " at " << i;
  }
}

TEST(Decoders, OggVorbisSampleAndStream) {
  const auto sine = audiofx::Sine(1000, kRate, kRate, 0.5f, 2);
  const auto ogg = audiofx::OggVorbis(sine, kRate, 2);
  bass::Mixer mixer(kRate);
  const bass::Handle sample = Load(mixer, ogg);
  ASSERT_NE(sample, 0u);
  bass::SampleInfo info{};
  mixer.SampleGetInfo(sample, &info);
  EXPECT_EQ(info.chans, 2u);
  // One second of stereo: 44100 frames × 2 channels × 2 bytes.
  EXPECT_EQ(info.length, kRate * 4);
  const auto out = Decoded(mixer, sample, 4410);
  double error = 0.0;
  // Vorbis is lossy, so the wave is only compared loosely and the first 1000 frames are left out.
  // The source is interleaved stereo too, hence the i * 2.
  for (size_t i = 1000; i < out.size(); ++i) error = std::max(error, std::fabs(double(out[i]) - sine[i * 2]));
  EXPECT_LT(error, 0.05);

  TempDir dir;
  const std::string path = dir.Write("stream.ogg", audiofx::Text(ogg));
  const bass::Handle stream = mixer.StreamCreateFile(path, 0, 0, 0x400);
  ASSERT_NE(stream, 0u);
  EXPECT_EQ(mixer.ChannelGetLength(stream), kRate * 4);
  bass::ChannelInfo channelInfo{};
  mixer.ChannelGetInfo(stream, &channelInfo);
  EXPECT_EQ(channelInfo.freq, kRate);
  // Half a second is 22050 frames, or 88200 bytes. Reading the position back before playing shows
  // that the seek lands on the frame asked for.
  ASSERT_TRUE(mixer.ChannelSetPosition(stream, mixer.ChannelSeconds2Bytes(stream, 0.5)));
  EXPECT_NEAR(mixer.ChannelBytes2Seconds(stream, mixer.ChannelGetPosition(stream)), 0.5, 1e-6);
  mixer.ChannelPlay(stream, false);
  std::vector<float> rendered(kRate * 2);
  // Only half a second is left after the seek, so rendering a whole second runs past the end and
  // the stream must stop by itself.
  mixer.Render(rendered.data(), kRate);
  EXPECT_EQ(mixer.ChannelIsActive(stream), bass::kActiveStopped);
  EXPECT_EQ(mixer.StreamCreateFile(dir.File("missing.ogg"), 0, 0, 0), 0u);
  EXPECT_EQ(bass::ErrorGetCode(), bass::kErrorFileOpen);
}

TEST(Decoders, LoopingFileStreamKeepsPlaying) {
  TempDir dir;
  // 2205 frames at 22050 Hz last 0.1 s. The rate is half the mixer's, so the loop is resampled as
  // well.
  const std::string path =
      dir.Write("loop.wav", audiofx::Text(audiofx::Wav(audiofx::Sine(1000, 22050, 2205, 0.5f), 22050, 1, 16)));
  bass::Mixer mixer(kRate);
  const bass::Handle stream = mixer.StreamCreateFile(path, 0, 0, 0x400 | bass::kSampleLoop);
  ASSERT_NE(stream, 0u);
  mixer.ChannelPlay(stream, false);
  std::vector<float> out(kRate * 2);
  mixer.Render(out.data(), kRate / 4);  // 2.5 loops of the 0.1 s file
  EXPECT_EQ(mixer.ChannelIsActive(stream), bass::kActivePlaying);
  // The position is the place within the file and not the total played: 0.25 s is two full rounds
  // and 0.05 s of the third.
  EXPECT_NEAR(mixer.ChannelBytes2Seconds(stream, mixer.ChannelGetPosition(stream)), 0.05, 0.001);
}

TEST(Decoders, Mp3FramesDecode) {
  bass::Mixer mixer(kRate);
  const bass::Handle sample = Load(mixer, audiofx::SilentMp3(20));
  ASSERT_NE(sample, 0u);
  bass::SampleInfo info{};
  mixer.SampleGetInfo(sample, &info);
  EXPECT_EQ(info.freq, kRate);
  EXPECT_EQ(info.chans, 2u);
  // 20 frames of 1152 samples, less at most the decoder's start-up delay.
  EXPECT_LE(info.length, 20u * 1152 * 4);
  // The lower bound lets the decoder drop up to two whole frames of 1152 samples.
  EXPECT_GE(info.length, 18u * 1152 * 4);
  for (float v : Decoded(mixer, sample, 2000)) ASSERT_EQ(v, 0.0f);

  TempDir dir;
  const std::string path = dir.Write("silent.mp3", audiofx::Text(audiofx::SilentMp3(40)));
  const bass::Handle stream = mixer.StreamCreateFile(path, 0, 0, 0x400);
  ASSERT_NE(stream, 0u);
  // 40 frames last about 1.045 s, and the margin of 0.06 s is a little over two frames.
  EXPECT_NEAR(mixer.ChannelBytes2Seconds(stream, mixer.ChannelGetLength(stream)), 40 * 1152.0 / kRate, 0.06);
}

TEST(Decoders, TrackerModulePlaysAndLoops) {
  const auto module = audiofx::TinyModule();
  bass::Mixer mixer(kRate);
  const bass::Handle music = mixer.MusicLoad(module.data(), static_cast<uint32_t>(module.size()), 0x20400, 0);
  ASSERT_NE(music, 0u) << bass::ErrorGetCode();
  const double seconds = mixer.ChannelBytes2Seconds(music, mixer.ChannelGetLength(music));
  // A tick at 125 beats a minute lasts 2.5 / 125 = 0.02 s, so 16 rows of 6 ticks take 1.92 s.
  EXPECT_NEAR(seconds, 16 * 6 * 0.02, 0.05);  // 16 rows at speed 6, 125 beats a minute
  ASSERT_TRUE(mixer.ChannelPlay(music, true));
  std::vector<float> out(kRate / 2 * 2);
  mixer.Render(out.data(), kRate / 2);
  float peak = 0.0f;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  EXPECT_GT(peak, 0.05f);

  // Played through once it stops; with the loop flag it goes round again.
  std::vector<float> rest(kRate * 2 * 2);
  // With the half second already rendered this makes 2.5 s, well past the 1.92 s of the module.
  mixer.Render(rest.data(), kRate * 2);
  EXPECT_EQ(mixer.ChannelIsActive(music), bass::kActiveStopped);
  // The third argument is the mask of flags to change, so only the loop flag is touched.
  mixer.ChannelFlags(music, bass::kSampleLoop, bass::kSampleLoop);
  mixer.ChannelPlay(music, true);
  // Played from the start again, 2 s still outlast the module, so it can only be active here
  // because it looped.
  mixer.Render(rest.data(), kRate * 2);
  EXPECT_EQ(mixer.ChannelIsActive(music), bass::kActivePlaying);
  EXPECT_TRUE(mixer.MusicFree(music));
}

// Where the last Ogg page starts.
size_t LastPageAt(const std::vector<uint8_t>& bytes) {
  size_t last = 0;
  // The bound keeps the four-byte compare inside the data, and input shorter than that skips the
  // loop. Each match replaces the one before it; with no match the result is 0.
  for (size_t at = 0; at + 4 <= bytes.size(); ++at) {
    if (std::memcmp(&bytes[at], "OggS", 4) == 0) last = at;
  }
  return last;
}

// The file's last page claims a granule position, and so a length, of 2^50 samples; the sound
// spans several pages, so that the decoder takes that length as the file's.
TEST(Decoders, ASampleIsNotSizedByTheLengthItsFileStates) {
  constexpr uint32_t kFrames = 120000;
  auto ogg = audiofx::OggVorbis(audiofx::Sine(440, 8000, kFrames, 0.5f), 8000, 1);
  const uint64_t granule = uint64_t{1} << 50;
  // The granule position is the 8-byte little-endian field at offset 6 of an Ogg page header.
  std::memcpy(&ogg[LastPageAt(ogg) + 6], &granule, 8);
  // The page checksum covers the header too, so it has to be renewed after the edit, or the page
  // would be rejected as corrupt and its false length never seen.
  audiofx::RestampOggPages(&ogg);
  bass::Mixer mixer(kRate);
  const bass::Handle sample = Load(mixer, ogg);
  ASSERT_NE(sample, 0u);
  bass::SampleInfo info{};
  ASSERT_TRUE(mixer.SampleGetInfo(sample, &info));
  // The length must come from what was really decoded: at least the 240000 bytes of sound, and at
  // most 4096 frames more, since the false end position no longer trims the padding of the last
  // block.
  EXPECT_GE(info.length, kFrames * 2);
  EXPECT_LE(info.length, (kFrames + 4096) * 2);
}

// Endless silence, for the limit of a whole decode.
class EndlessSource : public bass::PcmSource {
 public:
  EndlessSource() : PcmSource(48000, 2) {}
  // States a short length although Read never runs dry, so a decoder that trusts the length and
  // one that counts what it reads behave differently.
  uint64_t Length() const override { return 1000; }
  size_t Read(float* out, size_t frames) override {
    std::fill(out, out + frames * Channels(), 0.0f);
    return frames;
  }
  bool Seek(uint64_t) override { return true; }
};

TEST(Decoders, DecodingWholeStopsAtTheLimitWithAnError) {
  EndlessSource source;
  bass::PcmData data;
  bass::DecodeError error;
  EXPECT_FALSE(bass::DecodeAll(source, 100000, &data, &error));
  EXPECT_EQ(error.code, bass::kErrorMemory);
  EXPECT_EQ(error.level, bass::kLogError);
  EXPECT_NE(error.text.find("longer than a sample may be"), std::string::npos) << error.text;
  // The part decoded before the limit is not handed out.
  EXPECT_TRUE(data.frames.empty());
}

// An Ogg Vorbis file whose third codebook has a damaged value table (one byte changed, as a
// fuzzer found it), so that libvorbis fails to set its decoder up when the sound is first read.
std::vector<uint8_t> OggWithDamagedCodebook() {
  auto ogg = audiofx::OggVorbis(audiofx::Sine(440, 8000, 800, 0.5f), 8000, 1);
  // The packet type 5 and "vorbis" open the setup header, which holds the codebooks; each codebook
  // starts with the sync bytes "BCV".
  const uint8_t setup[] = {5, 'v', 'o', 'r', 'b', 'i', 's'};
  const uint8_t sync[] = {'B', 'C', 'V'};
  auto book = std::search(ogg.begin(), ogg.end(), std::begin(setup), std::end(setup));
  // Starting one byte past the last match keeps the search from finding it again, so three rounds
  // end on the third codebook.
  for (int n = 0; n < 3 && book != ogg.end(); ++n) {
    book = std::search(book + 1, ogg.end(), std::begin(sync), std::end(sync));
  }
  constexpr size_t kChanged = 64;
  // The order matters: the end and the distance are checked before the byte is read. A mismatch
  // fails the test but still returns the unchanged file.
  if (book == ogg.end() || ogg.end() - book <= static_cast<std::ptrdiff_t>(kChanged) ||
      book[kChanged] != 57) {
    ADD_FAILURE() << "libvorbisenc wrote another setup header than this fixture was made for";
    return ogg;
  }
  book[kChanged] = 48;
  // With valid checksums the damaged page gets through the Ogg layer and the damage reaches
  // libvorbis.
  audiofx::RestampOggPages(&ogg);
  return ogg;
}

TEST(Decoders, ADamagedVorbisStreamStopsAndSurvivesSeeksAndRestarts) {
  const std::vector<uint8_t> ogg = OggWithDamagedCodebook();
  TempDir dir;
  const std::string path = dir.Write("damaged.ogg", audiofx::Text(ogg));
  bass::Mixer mixer(kRate);
  // Loading a sample decodes it whole and so meets the damage at once, while opening the stream
  // below still succeeds.
  EXPECT_EQ(Load(mixer, ogg), 0u);
  const bass::Handle stream = mixer.StreamCreateFile(path, 0, 0, 0);
  ASSERT_NE(stream, 0u);
  std::vector<float> out(4096 * 2);
  ASSERT_TRUE(mixer.ChannelPlay(stream, false));
  for (int round = 0; round < 2; ++round) {
    mixer.Render(out.data(), 4096);
    EXPECT_EQ(mixer.ChannelIsActive(stream), bass::kActiveStopped) << round;
    // Frame 400 lies inside the 800 frames of the sound, so the refusal is due to the broken
    // decoder and not to the range.
    EXPECT_FALSE(mixer.ChannelSetPosition(stream, 400 * 2)) << round;
    EXPECT_EQ(bass::ErrorGetCode(), bass::kErrorPosition);
    // A restart opens the decoder afresh, which fails the same way when read.
    EXPECT_TRUE(mixer.ChannelPlay(stream, true)) << round;
  }
}

TEST(Decoders, BadDataFailsWithALogLine) {
  const auto sine = audiofx::Sine(440, kRate, 1000, 0.5f);
  const auto wav = audiofx::Wav(sine, kRate, 1, 16);
  const auto ogg = audiofx::OggVorbis(audiofx::Sine(440, kRate, 8000, 0.5f), kRate, 1);
  // Works on a copy of the good WAV, so each case differs from it in one little-endian field: the
  // channel count at offset 22 or the bits per sample at 34.
  auto withField16 = [&](size_t offset, uint16_t value) {
    auto bytes = wav;
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
    return bytes;
  };
  auto claimingMore = wav;
  // 1000 frames of 16 bits are 2000 bytes, 0x07D0; setting both low bytes to 0xFF claims 65535.
  claimingMore[40] = 0xFF;  // data size low byte: far more than follows
  claimingMore[41] = 0xFF;
  auto zeroRate = wav;
  std::memset(&zeroRate[24], 0, 4);
  const std::vector<uint8_t> module = audiofx::TinyModule();
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"truncated WAV header", std::vector<uint8_t>(wav.begin(), wav.begin() + 30)},
      {"WAV data claims more than present", claimingMore},
      {"WAV with zero channels", withField16(22, 0)},
      {"WAV with zero rate", zeroRate},
      {"WAV with 24-bit data", withField16(34, 24)},
      {"truncated Ogg", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 60)},
      {"truncated MP3", std::vector<uint8_t>{0xFF, 0xFB, 0x90}},
      {"MP3 tag without frames", std::vector<uint8_t>{'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0}},
      {"a module is no sample", module},
      {"noise", std::vector<uint8_t>(200, 0x42)},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case lets the count below demand exactly one line: the failure is
    // neither silent nor logged once for every format tried.
    BassLogCapture log;
    bass::Mixer mixer(kRate);
    EXPECT_EQ(Load(mixer, c.bytes), 0u) << c.name;
    EXPECT_NE(bass::ErrorGetCode(), bass::kOk) << c.name;
    EXPECT_EQ(log.lines.size(), 1u) << c.name;
  }
  BassLogCapture log;
  bass::Mixer mixer(kRate);
  const std::vector<uint8_t> truncatedModule(module.begin(), module.begin() + 600);
  EXPECT_EQ(mixer.MusicLoad(truncatedModule.data(), 600, 0, 0), 0u);
  // The WAV is sound in itself but no module, so the music loader must refuse it, just as the
  // sample loader refused the module above.
  EXPECT_EQ(mixer.MusicLoad(wav.data(), static_cast<uint32_t>(wav.size()), 0, 0), 0u);
  EXPECT_EQ(log.lines.size(), 2u);
  // A length of zero is refused as a bad argument even though the pointer is valid.
  EXPECT_EQ(mixer.SampleLoad(wav.data(), 0, 10, 0), 0u);
  EXPECT_EQ(bass::ErrorGetCode(), bass::kErrorIllegalParam);
}

}  // namespace
