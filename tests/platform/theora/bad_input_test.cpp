/*
 * Feeds the Theora player damaged, foreign and impossible input and checks that it refuses with a
 * reason or plays what is there. Most cases start from the shared fixture clips: their bytes are
 * cut or edited, written back to the clip folder and opened through a VideoManager. Refusals are
 * checked by the null clip together with the log or the manager's open error. The last two tests
 * cover the clock-to-position conversion and the encoder's own refusals.
 */
#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/theora/clip_decoder.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/temp_dir.h"
#include "tests/platform/theora/theora_fixtures.h"

namespace {

using namespace theora_test;

std::string WriteFile(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned. Returning the path lets calls stand directly in a list of cases.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// An Ogg file whose only stream is not Theora.
std::string WriteOggWithoutTheora(const std::string& path) {
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1234);
  unsigned char text[] = "\x01notavideo header of another codec";
  ogg_packet packet{};
  packet.packet = text;
  packet.bytes = sizeof(text);
  // The first packet must be marked as the beginning of the stream and the second as its end, so
  // the file is well-formed Ogg and only the codec is foreign.
  packet.b_o_s = 1;
  ogg_stream_packetin(&stream, &packet);
  packet.b_o_s = 0;
  packet.e_o_s = 1;
  packet.packetno = 1;
  ogg_stream_packetin(&stream, &packet);
  std::string bytes;
  ogg_page page;
  // Flush forces out pages even when they are barely filled; ogg_stream_pageout would hold back
  // packets this small. The page points into the stream's own memory, so its bytes are copied
  // before the next round.
  while (ogg_stream_flush(&stream, &page)) {
    bytes.append(reinterpret_cast<char*>(page.header), page.header_len);
    bytes.append(reinterpret_cast<char*>(page.body), page.body_len);
  }
  ogg_stream_clear(&stream);
  return WriteFile(path, bytes);
}

TEST(TheoraBadInput, UnplayableFilesGiveNoClipAndALogLine) {
  const Clips& clips = GetClips();
  const std::string video = ReadFileBytes(clips.silent);
  const std::string cases[] = {
      WriteFile(clips.dir + "/text.ogv", "This is not a video file at all.\n"),
      WriteFile(clips.dir + "/empty.ogv", ""),
      WriteFile(clips.dir + "/headers-cut.ogv", video.substr(0, 200)),
      WriteOggWithoutTheora(clips.dir + "/other-codec.ogv"),
      clips.dir + "/missing.ogv",
  };
  FakeFactory factory;
  theora::VideoManager manager(2);
  manager.SetLogFunction(&LogRecorder::Record);
  manager.SetAudioInterfaceFactory(&factory);
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    // Discards earlier lines, so the count below covers this file alone.
    LogRecorder::Take();
    EXPECT_EQ(manager.CreateVideoClip(path), nullptr);
    std::vector<std::string> lines = LogRecorder::Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Unable to open video clip " + path), std::string::npos) << lines[0];
  }
  // No sound output may be requested for a clip that never opened.
  EXPECT_TRUE(factory.calls.empty());
}

TEST(TheoraBadInput, AFileCutInItsDataPlaysWhatItHas) {
  const Clips& clips = GetClips();
  const std::string video = ReadFileBytes(clips.stereo);
  const std::string path =
      WriteFile(clips.dir + "/data-cut.ogv", video.substr(0, video.size() / 2));
  // Declared before the manager so that it outlives it: the manager uses the factory, and the
  // sinks are still read after the clip is destroyed.
  FakeFactory factory;
  theora::VideoManager manager(1);
  manager.SetAudioInterfaceFactory(&factory);
  theora::VideoClip* clip = manager.CreateVideoClip(path);
  ASSERT_NE(clip, nullptr);
  // The whole clip is 20 frames at 10 fps, or 2 seconds. Duration and frame count must both
  // reflect what is left in the file.
  EXPECT_LT(clip->GetDuration(), 2.0f);
  std::vector<int64_t> shown = PlayToEnd(clip);
  ASSERT_FALSE(shown.empty());
  EXPECT_LT(shown.size(), 20u);
  // The frames must run from 0 without gaps or repeats, so the cut may only shorten the clip.
  EXPECT_EQ(shown, Range(0, static_cast<int64_t>(shown.size())));
  EXPECT_TRUE(clip->IsDone());
  manager.DestroyVideoClip(clip);
  EXPECT_EQ(factory.sinks.at(0)->destroyCalls, 1);
}

// The clip's bytes with a change made by `edit`, page checksums stamped again.
std::string Edited(const std::string& path, void (*edit)(std::vector<uint8_t>&)) {
  const std::string text = ReadFileBytes(path);
  std::vector<uint8_t> bytes(text.begin(), text.end());
  edit(bytes);
  // Without new checksums libogg would reject the changed pages as corrupt, and the edited values
  // would never be looked at.
  audiofx::RestampOggPages(&bytes);
  return std::string(bytes.begin(), bytes.end());
}

// Where the first packet beginning with the header bytes starts.
uint8_t* HeaderPacket(std::vector<uint8_t>& bytes, const std::string& start) {
  const std::vector<uint8_t> pattern(start.begin(), start.end());
  const auto found = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
  // The first byte of the pattern is not printable, so the message leaves it out.
  EXPECT_NE(found, bytes.end()) << start.substr(1);
  return found == bytes.end() ? nullptr : &*found;
}

void PutBigEndian(uint8_t* at, uint64_t value, int bytes) {
  // Writes the highest byte first, as Theora headers store numbers: 513 in 2 bytes becomes 2, 1.
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(value >> (8 * (bytes - 1 - i)));
}

void LastPageGranule(std::vector<uint8_t>& bytes, int64_t granule) {
  // Keeps the last match, as the final page's granule position tells where the stream ends. The
  // field is 8 bytes long and starts at byte 6 of the page header, after "OggS", the version and
  // the flags.
  size_t last = 0;
  for (size_t at = 0; at + 4 <= bytes.size(); ++at) {
    if (std::memcmp(&bytes[at], "OggS", 4) == 0) last = at;
  }
  std::memcpy(&bytes[last + 6], &granule, 8);
}

// Theora identification header: frame size in 16-pixel blocks, picture size, frame rate.
uint8_t* TheoraInfo(std::vector<uint8_t>& bytes) { return HeaderPacket(bytes, "\x80theora"); }
// Vorbis identification header: the sample rate is the 32-bit little-endian value at 12.
uint8_t* VorbisInfo(std::vector<uint8_t>& bytes) { return HeaderPacket(bytes, "\x01vorbis"); }

// Clips whose headers hold values the player cannot compute with are refused when they open,
// with the value in the reason; nothing the size of a declared frame is allocated before.
TEST(TheoraBadInput, ClipsWithImpossibleHeaderValuesAreRefusedNamingThem) {
  const Clips& clips = GetClips();
  // The edits are plain function pointers, so the lambdas below cannot capture anything. The
  // reason must turn up in both the open error and the log line.
  struct Case {
    const char* name;
    std::string path;
    void (*edit)(std::vector<uint8_t>&);
    const char* reason;
  };
  const Case cases[] = {
      {"last granule at the end of the range", clips.silent,
       [](std::vector<uint8_t>& b) { LastPageGranule(b, INT64_MAX); }, "last frame number"},
      {"last frame beyond the file", clips.silent,
       [](std::vector<uint8_t>& b) { LastPageGranule(b, int64_t{1} << 40); },
       "last frame number"},
      {"frame wider than any texture", clips.silent,
       [](std::vector<uint8_t>& b) {
         uint8_t* info = TheoraInfo(b);
         // 513 blocks of 16 pixels make 8208. The picture is set to 8200 x 16 at offset 0, so it
         // still lies inside the frame and the header stays consistent; the size alone is the
         // reason to refuse.
         PutBigEndian(info + 10, 513, 2);   // 8208 pixels wide
         PutBigEndian(info + 12, 1, 2);     // 16 high
         PutBigEndian(info + 14, 8200, 3);  // the picture inside it
         PutBigEndian(info + 17, 16, 3);
         info[20] = info[21] = 0;
       },
       "frame size 8208 x 16"},
      {"frame rate above the int range", clips.silent,
       [](std::vector<uint8_t>& b) { PutBigEndian(TheoraInfo(b) + 22, 3000000000u, 4); },
       "frame rate 3000000000/"},
      {"sound rate above the int range", clips.stereo,
       [](std::vector<uint8_t>& b) {
         // Fits the header's unsigned 32-bit field but not an int, whose maximum is 2147483647;
         // converted carelessly it would turn negative.
         const uint32_t rate = 3000000000u;
         std::memcpy(VorbisInfo(b) + 12, &rate, 4);
       },
       "sound rate 3000000000 Hz"},
      {"sound rate above what is played", clips.stereo,
       [](std::vector<uint8_t>& b) {
         // Fits an int easily, so this case reaches the player's own upper limit and not the range
         // check.
         const uint32_t rate = 400000;
         std::memcpy(VorbisInfo(b) + 12, &rate, 4);
       },
       "sound rate 400000 Hz"},
  };
  // One manager serves all cases, so each failed open must replace the reason left by the one
  // before.
  theora::VideoManager manager(1);
  manager.SetLogFunction(&LogRecorder::Record);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteFile(clips.dir + "/edited.ogv", Edited(c.path, c.edit));
    LogRecorder::Take();
    theora::VideoClip* clip = manager.CreateVideoClip(path);
    EXPECT_EQ(clip, nullptr);
    // Should a clip open against expectation, it is released so that the next case can overwrite
    // the same file.
    if (clip) manager.DestroyVideoClip(clip);
    EXPECT_NE(manager.GetOpenError().find(c.reason), std::string::npos) << manager.GetOpenError();
    const std::vector<std::string> lines = LogRecorder::Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
  }
}

TEST(TheoraBadInput, FramesLargerThanTheRendererTakesAreRefused) {
  theora::VideoManager manager(1);
  // The picture is 100 x 60, so its width alone exceeds 64. Coded in 16-pixel blocks the frame is
  // 112 x 64, which fits the 128 set below.
  manager.SetMaxFrameSize(64);
  EXPECT_EQ(manager.CreateVideoClip(GetClips().silent), nullptr);
  EXPECT_NE(manager.GetOpenError().find("larger than the renderer takes (64 x 64)"),
            std::string::npos)
      << manager.GetOpenError();
  manager.SetMaxFrameSize(128);
  theora::VideoClip* clip = manager.CreateVideoClip(GetClips().silent);
  ASSERT_NE(clip, nullptr);
  // A successful open clears the reason left by the refusal above.
  EXPECT_EQ(manager.GetOpenError(), "");
  manager.DestroyVideoClip(clip);
}

TEST(TheoraPosition, ClockTimesOutsideTheRangeClamp) {
  struct Case {
    double seconds;
    double rate;
    int64_t position;
  };
  // In doubles 1.4 * 11025 lands just below 15435, so plain truncation would give 15434. Casting a
  // NaN or an out-of-range double to an integer is undefined in C++, so NaN must become 0 and
  // large values INT64_MAX; 9.3e18 is just past that limit of about 9.22e18.
  const Case cases[] = {
      {1.4, 11025, 15435},     {0.0, 48000, 0},
      {-3.0, 10, 0},           {1e300, 48000, INT64_MAX},
      {9.3e18, 1, INT64_MAX},  {std::nan(""), 10, 0},
      {HUGE_VAL, 10, INT64_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(theora::PositionAt(c.seconds, c.rate), c.position) << c.seconds << " s at " << c.rate;
  }
}

TEST(TheoraEncoder, RefusesBadSettingsAndUnwritablePaths) {
  std::string error;
  theora::TheoraEncodeSettings settings = SmallClip();
  settings.width = 0;
  EXPECT_FALSE(theora::EncodeTheoraClip(GetClips().dir + "/bad.ogv", settings, &error));
  EXPECT_FALSE(error.empty());
  // Starts again from valid settings, so the keyframe interval is the only thing wrong this time.
  settings = SmallClip();
  settings.keyframeInterval = 65;
  EXPECT_FALSE(theora::EncodeTheoraClip(GetClips().dir + "/bad.ogv", settings, &error));
  // Cleared so that the text checked below can only come from this call. The settings are valid
  // here and only the folder is missing.
  error.clear();
  EXPECT_FALSE(
      theora::EncodeTheoraClip(GetClips().dir + "/no/such/dir/x.ogv", SmallClip(), &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos);
}

}  // namespace
