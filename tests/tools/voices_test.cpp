// The spoken lines of the sample game: said by espeak-ng into the voice-over files the audio
// manager lists, and refused with the package's name when the program is missing.
#include "tools/sample_content/voices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(SampleVoicesTest, WithoutEspeakTheLinesAreRefusedNamingThePackage) {
  TempDir empty;
  ScopedEnv path("PATH", empty.Path());
  std::vector<sample::Sound> lines;
  std::string error;
  EXPECT_FALSE(sample::SpeakVoiceLines(&lines, &error));
  EXPECT_NE(error.find("espeak-ng"), std::string::npos) << error;
  EXPECT_TRUE(lines.empty());
}

TEST(SampleVoicesTest, EachLineIsSpokenIntoItsVoiceOverFile) {
  std::vector<sample::Sound> lines;
  std::string error;
  ASSERT_TRUE(sample::SpeakVoiceLines(&lines, &error)) << error;
  const std::vector<std::string> expected = {"vo/steward_hello.ogg", "vo/steward_bell.ogg", "vo/steward_bye.ogg",
                                             "vo/bell_night.ogg"};
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(expected[i]);
    EXPECT_EQ(lines[i].path, expected[i]);
    EXPECT_EQ(lines[i].channels, 1u);
    // Seconds of speech, not silence.
    const float seconds = static_cast<float>(lines[i].samples.size()) / static_cast<float>(lines[i].rate);
    EXPECT_GT(seconds, 1.5f);
    EXPECT_LT(seconds, 10.0f);
    float loudest = 0.0f;
    for (const float sample : lines[i].samples) loudest = std::max(loudest, std::abs(sample));
    EXPECT_GT(loudest, 0.1f);
  }
}

}  // namespace
