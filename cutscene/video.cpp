/*
 * Looks up a video's layers by name and converts positions from the native frame to the screen.
 */
#include "cutscene/video.h"

#include "core/screen_metrics.h"

namespace cutscene {

VideoObject* Video::FindObject(const std::string& name) const {
  for (const std::unique_ptr<VideoObject>& object : objects) {
    if (object->name == name) return object.get();
  }
  return nullptr;
}

Vec2 Video::MapFromNative(const Vec2& position) const {
  const math::ScreenMetrics& screen = math::GetScreenMetrics();
  // Content without a native size was authored for the screen it plays on.
  if (absoluteRes || screen.width == 0 || screen.height == 0 || nativeWidth <= 0 || nativeHeight <= 0) {
    return position;
  }
  const float ex = static_cast<float>(nativeWidth) / static_cast<float>(screen.width);
  const float ey = static_cast<float>(nativeHeight) / static_cast<float>(screen.height);
  // With a native width of 1024 on a 2048 screen, ex is 0.5, so x = 0 maps to 0.25 and x = 1 to
  // 0.75.
  return Vec2(ex * position.x + (1.0f - ex) * 0.5f, ey * position.y + (1.0f - ey) * 0.5f);
}

}  // namespace cutscene
