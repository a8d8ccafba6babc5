#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "tests/support/temp_dir.h"
#include "tests/platform/theora/theora_fixtures.h"

namespace {

using namespace theora_test;

std::string WriteFile(const std::string& path, const std::string& bytes) {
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
  packet.b_o_s = 1;
  ogg_stream_packetin(&stream, &packet);
  packet.b_o_s = 0;
  packet.e_o_s = 1;
  packet.packetno = 1;
  ogg_stream_packetin(&stream, &packet);
  std::string bytes;
  ogg_page page;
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
    LogRecorder::Take();
    EXPECT_EQ(manager.CreateVideoClip(path), nullptr);
    std::vector<std::string> lines = LogRecorder::Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Unable to open video clip " + path), std::string::npos) << lines[0];
  }
  EXPECT_TRUE(factory.calls.empty());
}

TEST(TheoraBadInput, AFileCutInItsDataPlaysWhatItHas) {
  const Clips& clips = GetClips();
  const std::string video = ReadFileBytes(clips.stereo);
  const std::string path =
      WriteFile(clips.dir + "/data-cut.ogv", video.substr(0, video.size() / 2));
  FakeFactory factory;
  theora::VideoManager manager(1);
  manager.SetAudioInterfaceFactory(&factory);
  theora::VideoClip* clip = manager.CreateVideoClip(path);
  ASSERT_NE(clip, nullptr);
  EXPECT_LT(clip->GetDuration(), 2.0f);
  std::vector<int64_t> shown = PlayToEnd(clip);
  ASSERT_FALSE(shown.empty());
  EXPECT_LT(shown.size(), 20u);
  EXPECT_EQ(shown, Range(0, static_cast<int64_t>(shown.size())));
  EXPECT_TRUE(clip->IsDone());
  manager.DestroyVideoClip(clip);
  EXPECT_EQ(factory.sinks.at(0)->destroyCalls, 1);
}

TEST(TheoraEncoder, RefusesBadSettingsAndUnwritablePaths) {
  std::string error;
  theora::TheoraEncodeSettings settings = SmallClip();
  settings.width = 0;
  EXPECT_FALSE(theora::EncodeTheoraClip(GetClips().dir + "/bad.ogv", settings, &error));
  EXPECT_FALSE(error.empty());
  settings = SmallClip();
  settings.keyframeInterval = 65;
  EXPECT_FALSE(theora::EncodeTheoraClip(GetClips().dir + "/bad.ogv", settings, &error));
  error.clear();
  EXPECT_FALSE(
      theora::EncodeTheoraClip(GetClips().dir + "/no/such/dir/x.ogv", SmallClip(), &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos);
}

}  // namespace
