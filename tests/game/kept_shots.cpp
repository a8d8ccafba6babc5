/*
 * Turns chosen frames of a run into numbered PNG files, but only while the environment variable is
 * exactly "1". Keep with an app takes the screenshot and passes it to the other Keep, which checks
 * its size, makes the folder, counts the shot and writes the encoded bytes. Each Keep tests the
 * variable itself, since a test may call either one.
 */
#include "tests/game/kept_shots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "graphics/graphics.h"
#include "tests/support/game_player.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

bool ShotsAskedFor() {
  const char* value = std::getenv("RVL_KEEP_SHOTS");
  return value && std::strcmp(value, "1") == 0;
}

// The shot as a PNG file's bytes, every pixel opaque (the back buffer's alpha is not the picture's).
std::string EncodeShot(const ScreenshotRequest& shot) {
  const auto* pixels = reinterpret_cast<const uint32_t*>(shot.pixels.get());
  std::vector<uint32_t> argb(pixels, pixels + shot.pixelBytes / 4);
  for (uint32_t& pixel : argb) pixel |= 0xFF000000u;
  return EncodeImage("png", static_cast<uint32_t>(shot.width), static_cast<uint32_t>(shot.height), argb);
}

}  // namespace

KeptShots::KeptShots(std::string run, std::string size) : prefix_(std::move(run) + "_" + std::move(size)) {}

void KeptShots::Keep(GameApp& app, const char* frame) {
  // Asked before the screenshot is taken, so a run that keeps nothing takes none.
  if (!ShotsAskedFor()) return;
  const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(app);
  ASSERT_NE(shot, nullptr) << "no shot of " << frame;
  Keep(*shot, frame);
}

void KeptShots::Keep(const ScreenshotRequest& shot, const char* frame) {
  if (!ShotsAskedFor()) return;
  ASSERT_EQ(shot.pixelBytes, static_cast<uint32_t>(shot.width * shot.height * 4));
  const std::filesystem::path folder = std::filesystem::path(TestTempRoot()) / "shots";
  std::filesystem::create_directories(folder);
  // Counted only after the size check, so a rejected shot uses up no number. The ninth shot is
  // "09" and the tenth "10", which keeps the files in order when sorted by name.
  ++kept_;
  const std::string number = (kept_ < 10 ? "0" : "") + std::to_string(kept_);
  const std::filesystem::path file = folder / (prefix_ + "_" + number + "_" + frame + ".png");
  const std::string bytes = EncodeShot(shot);
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << file.string();
}
