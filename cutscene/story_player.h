#pragma once

#include <memory>
#include <string>

#include "core/vec.h"

namespace ui {
class UIWidget;
}

namespace cutscene {

// What a page of a played story shows besides its picture.
struct StoryPage {
  std::string caption;
  // The page shows its text in the story panel's text frame rather than on the caption line.
  bool textFrame = false;
  bool lastPage = false;
};

// A story played page by page over a panel of its own: a video story or a streamed storyboard.
// Its owner starts it by name, updates and draws it every frame, moves between its pages or
// skips it; it is done once its current page index reaches its page count. This much is what
// the story manager of the hidden-object framework uses; the story kinds fill it in.
// Main thread only.
class StoryPlayer {
 public:
  StoryPlayer() = default;
  virtual ~StoryPlayer() = default;
  StoryPlayer(const StoryPlayer&) = delete;
  StoryPlayer& operator=(const StoryPlayer&) = delete;

  virtual void Start(const std::string& name) = 0;
  // Showing also brings the panel to the front of the UI.
  virtual void ShowPanel(bool show) = 0;
  // Sets the skipped flag and jumps past the last page.
  virtual void Skip() = 0;
  virtual void Update(float dt) = 0;
  virtual void PreviousPage() = 0;
  virtual void NextPage() = 0;
  // While paused its videos and timers stand still.
  virtual void SetPaused(bool paused) = 0;
  virtual bool Render(const Vec2& position, float scale) = 0;
  // Draws the elapsed story time.
  virtual void RenderDebug() = 0;

  virtual int GetPageCount() const = 0;
  virtual int GetCurrentPageIndex() const = 0;
  // Null before the first page and past the last.
  virtual const StoryPage* GetCurrentPage() const = 0;
  virtual bool WasSkipped() const = 0;
  // Owned by the UI manager; null without one.
  virtual ui::UIWidget* GetPanel() const = 0;
};

// A story of video clips, one per page.
class VideoStory : public StoryPlayer {};

// A storyboard streamed page by page, with a caption of its own.
class VideoStoryboard : public StoryPlayer {
 public:
  virtual std::string GetCaption() const = 0;
};

// Where the two story kinds are made. The video kinds of the cutscene library install their
// makers at start-up; until then (or with none installed) nothing is made. Main thread only.
class StoryPlayerMakers {
 public:
  using VideoStoryMaker = std::unique_ptr<VideoStory> (*)();
  using VideoStoryboardMaker = std::unique_ptr<VideoStoryboard> (*)();

  static void Install(VideoStoryMaker videoStory, VideoStoryboardMaker videoStoryboard) {
    videoStory_ = videoStory;
    videoStoryboard_ = videoStoryboard;
  }
  static std::unique_ptr<VideoStory> MakeVideoStory() { return videoStory_ ? videoStory_() : nullptr; }
  static std::unique_ptr<VideoStoryboard> MakeVideoStoryboard() {
    return videoStoryboard_ ? videoStoryboard_() : nullptr;
  }

 private:
  inline static VideoStoryMaker videoStory_ = nullptr;
  inline static VideoStoryboardMaker videoStoryboard_ = nullptr;
};

}  // namespace cutscene
