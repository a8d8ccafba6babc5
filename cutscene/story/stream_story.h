#pragma once

#include <memory>
#include <string>

#include "core/vec.h"
#include "cutscene/story/story_player.h"

class TheoraStream;

namespace cutscene {

struct StreamPageInfo;

// "stream": pages of "infos/stream_storyboard.lua" whose media are Theora video files, drawn as
// one screen quad that fades in and out by its alpha. A stream smaller than the screen is
// enlarged to cover it (cropped on one axis); one already larger on an axis keeps its pixel size,
// centred. A page moves on once its stream has finished and its voice-over has ended. Main
// thread only.
class StreamStory : public StoryPlayer {
 public:
  static constexpr const char* kTypeName = "stream";

  StreamStory();
  ~StreamStory() override;

  void Render(const Vec2& origin, float scale) override;

  TheoraStream* GetStream() const { return stream_.get(); }
  // The quad in normalised screen units.
  const Vec2& GetPosition() const { return position_; }
  const Vec2& GetSize() const { return size_; }
  // The stream's alpha for the page's fades at the stream's time; 1 without a page.
  float GetFadeAlpha() const;

 protected:
  std::string GetTypeName() const override { return kTypeName; }
  float GetTime() const override { return time_; }
  const void* GetMedia() const override { return stream_.get(); }
  const StoryPageInfo* FindPage(const std::string& name) const override;
  bool LoadMedia(const std::string& name) override;
  bool Update(float dt) override;

 private:
  const StreamPageInfo* GetStreamPage() const;
  void PlaceQuad(const TheoraStream& stream, bool fitToScreen);

  std::unique_ptr<TheoraStream> stream_;
  Vec2 position_{0.0f, 0.0f};
  Vec2 size_{1.0f, 1.0f};
  // The far texture corner of the stream's frame.
  Vec2 textureExtent_{1.0f, 1.0f};
  float time_ = 0.0f;
  float length_ = 0.0f;
};

}  // namespace cutscene
