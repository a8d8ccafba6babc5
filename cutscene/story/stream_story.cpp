/*
 * Plays a storyboard page's Theora stream as one screen quad. LoadMedia opens the stream, places
 * the quad and leaves the stream paused; each Update then advances it, copies its clock into time_
 * and either moves to the next page or drives the subtitles. Render takes the fade from that same
 * time_, so picture and texts follow the stream's clock rather than the frame's dt.
 */
#include "cutscene/story/stream_story.h"

#include <algorithm>

#include "cutscene/story/storyboard_data.h"
#include "graphics/graphics.h"
#include "graphics/theora_stream.h"
#include "ui/widgets/ui_moviewidget.h"

namespace cutscene {

StreamStory::StreamStory() = default;

// Defined here because the header only forward-declares TheoraStream, which unique_ptr needs
// complete to delete.
StreamStory::~StreamStory() = default;

const StreamPageInfo* StreamStory::GetStreamPage() const {
  // The cast holds because FindPage takes pages from the stream table only.
  return static_cast<const StreamPageInfo*>(GetCurrentPage());
}

const StoryPageInfo* StreamStory::FindPage(const std::string& name) const {
  return StreamStoryboardData::Instance().Find(name);
}

bool StreamStory::LoadMedia(const std::string& name) {
  stream_.reset();
  time_ = 0.0f;
  std::unique_ptr<TheoraStream> stream = CreateTheoraStream(name);
  // A file that cannot be played leaves the story without a stream.
  if (!stream || !stream->HasClip()) return false;
  stream_ = std::move(stream);
  textureExtent_ = stream_->GetScale();
  length_ = stream_->GetDuration();
  const StreamPageInfo* page = GetStreamPage();
  PlaceQuad(*stream_, page && page->fitToScreen);
  stream_->SetLooping(false);
  stream_->Update();
  // The first Update resumes it.
  stream_->Pause(true);
  return true;
}

void StreamStory::PlaceQuad(const TheoraStream& stream, bool fitToScreen) {
  if (fitToScreen) {
    position_ = Vec2(0.0f, 0.0f);
    size_ = Vec2(1.0f, 1.0f);
    return;
  }
  const Graphics* graphics = Graphics::Instance();
  const float screenWidth = graphics ? static_cast<float>(std::max(graphics->GetScreenWidth(), 1)) : 1.0f;
  const float screenHeight = graphics ? static_cast<float>(std::max(graphics->GetScreenHeight(), 1)) : 1.0f;
  size_ = Vec2(static_cast<float>(stream.GetWidth()) / screenWidth, static_cast<float>(stream.GetHeight()) / screenHeight);
  // A smaller stream grows by the larger of its two factors: 640x480 on 1280x720 gives size (0.5,
  // 0.667) and factors 2 and 1.5, so the size becomes (1, 1.333) and the position (0, -0.167).
  if (size_.x < 1.0f && size_.y < 1.0f) {
    const float fx = size_.x > 0.0f ? 1.0f / size_.x : 1.0f;
    const float fy = size_.y > 0.0f ? 1.0f / size_.y : 1.0f;
    if (fx > 1.0f && fx >= fy) {
      size_ = size_ * fx;
    } else if (fy > 1.0f && fx <= fy) {
      size_ = size_ * fy;
    }
  }
  position_ = (Vec2(1.0f, 1.0f) - size_) * 0.5f;
}

bool StreamStory::Update(float /*dt*/) {
  if (!stream_) return false;
  stream_->Update();
  stream_->Pause(IsPaused());
  time_ = stream_->GetTime();
  // A paused story stays on its page.
  if (stream_->IsFinished() && !IsPaused() && !IsVoiceOverPlaying()) {
    Next();
  } else {
    UpdateSubtitles(time_);
  }
  return true;
}

// With both fades on, fadeTime 2 and length 10, alpha is 0.25 at 0.5 s and 0.5 at 9 s; where the
// fades overlap, the fade-out decides.
float StreamStory::GetFadeAlpha() const {
  const StreamPageInfo* page = GetStreamPage();
  if (!page || page->fadeTime <= 0.0f) return 1.0f;
  float alpha = 1.0f;
  if (page->fadeIn && time_ < page->fadeTime) alpha = time_ / page->fadeTime;
  if (page->fadeOut && length_ > 0.0f && time_ > length_ - page->fadeTime) {
    alpha = std::clamp((length_ - time_) / page->fadeTime, 0.0f, 1.0f);
  }
  return alpha;
}

void StreamStory::Render(const Vec2& origin, float scale) {
  if (!GetCurrentPage() || !stream_) return;
  const uint32_t colour = MakeColorARGB(1.0f, 1.0f, 1.0f, GetFadeAlpha());
  ui::DrawStreamFrame(*stream_, (position_ - origin) * scale, size_ * scale, Vec2(0.0f, 0.0f), textureExtent_, colour);
}

}  // namespace cutscene
