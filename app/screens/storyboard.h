#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/base_audio.h"
#include "core/math_counter.h"
#include "core/vec.h"
#include "script/state_holder.h"
#include "ui/widget_ref.h"
#include "vfx/background/bg_scene.h"

class Image;

namespace gameflow {

// A fade between storyboard pages: a counter of its own, drawn by the kinds that draw.
class StoryboardTransition {
 public:
  StoryboardTransition(float seconds, bool reverse) : counter_(seconds), reverse_(reverse) {}
  virtual ~StoryboardTransition() = default;

  virtual void Render() {}
  virtual bool IsDone() const { return counter_.remaining < 0.0f; }
  virtual void OnDone() {}
  // Runs the counter; OnDone once it ran out. Whether it is done.
  virtual bool Update(float dt);

  const math::Counter& GetCounter() const { return counter_; }
  // Set for a fade in, clear for a fade out.
  bool IsReverse() const { return reverse_; }

 private:
  math::Counter counter_;
  bool reverse_;
};

// A black full-screen quad whose alpha follows the counter: rising for a fade out, falling for a
// fade in.
class StoryboardTransitionFade : public StoryboardTransition {
 public:
  static constexpr float kSeconds = 0.4f;

  explicit StoryboardTransitionFade(bool reverse) : StoryboardTransition(kSeconds, reverse) {}
  void Render() override;
  // The quad's alpha, 0 to 255.
  int GetAlpha() const;
};

// An illustrated slide show: pages shown on a background scene whose camera pans and zooms, with
// a text box sized to its text, a title, navigation controls, fades between pages and a voice-
// over, sound and music per page. Its owner makes it, loads a file, goes to the first page,
// then updates and draws it every frame and asks for the next or previous page or the end; the
// panel ("story" among the loaded panels, else "ui/story.ui") is drawn by the UI manager.
// Main thread only.
class Storyboard : public script::StateHolder {
 public:
  struct Page {
    std::string name;
    std::string title;
    std::string sceneName;
    std::string text;
    Vec2 from;
    Vec2 to;
    float panDuration = 1.0f;
    std::string enterEffect = "none";
    std::string exitEffect = "none";
    std::string next;
    std::string prev;
    float scaleDuration = 0.5f;
    float scaleFrom = 1.2f;
    float scaleTo = 1.2f;
    int autoAdvance = 0;
    bool showUI = true;
    std::string voiceover;
    std::string sound;
    std::string music;

    // Whether "Next" names a page to turn on to: not empty, not "END" (in any case).
    bool LeadsOn() const;
  };

  static constexpr const char* kPanelName = "story";
  static constexpr const char* kPanelFile = "ui/story.ui";

  Storyboard();
  // Hides the panel unless movers are queued on it; the panel stays with the UI manager.
  ~Storyboard() override;

  // Reads the "Storyboard" table's pages; the Lua state is closed afterwards.
  virtual void Load(const std::string& file);
  virtual void Start();
  virtual bool Update(float dt);
  virtual bool Render();
  // A blank background, the camera at the origin, no text.
  virtual void Reset();
  // Ignored (true) while a transition runs; false for a name no page has.
  virtual bool GoToPage(const std::string& name);
  // Past a page whose next is "END" (any case), or without a page, the storyboard finishes.
  virtual bool NextPage();
  virtual bool PrevPage();
  virtual void Finish();
  virtual void ShowPage(bool loadScene);
  // Draws the image over the frame widget (or a full screen at the position).
  virtual void DrawFrameImage(Image* image, Vec2 position, bool additive);
  virtual void SetPageText(const std::string& textKey, const std::string& title);
  virtual void SetCameraPos(float x, float y) { scene_.SetCameraPos(Vec2(x, y)); }
  virtual void OnTransitionDone(StoryboardTransition* /*transition*/) {}
  // Lower case: the file system takes data names in lower case only and logs an error for any
  // other spelling, even when it finds the file.
  virtual std::string GetBlankImage() const { return "ui_img/blank_storyboard.jpg"; }

  // Null for "none" and unknown names.
  static std::unique_ptr<StoryboardTransition> MakeTransition(const std::string& effect);

  bool IsFinished() const { return finished_; }
  bool IsBusy() const { return enter_ || exit_ || pending_; }
  const Page* GetCurrentPage() const { return current_; }
  const std::vector<std::unique_ptr<Page>>& GetPages() const { return pages_; }
  background::BGScene& GetScene() { return scene_; }
  ui::UIWidget* GetPanel() const { return panel_; }
  float GetBackZoom() const { return backZoom_; }
  float GetFrontZoom() const { return frontZoom_; }
  void SetPixelExactImages(bool on) { pixelExact_ = on; }
  bool IsPixelExactImages() const { return pixelExact_; }
  StoryboardTransition* GetEnterTransition() const { return enter_.get(); }
  StoryboardTransition* GetExitTransition() const { return exit_.get(); }

 private:
  static void LogLoadError(int line, const std::string& text);
  void ReadPage(const script::LuaObject& record);
  void SetControlsActive(bool on);
  void StopChannels();
  void ApplyPendingPage();
  void FitTextContainer();
  void UpdatePanelForEditor();

  std::vector<std::unique_ptr<Page>> pages_;
  // The UI manager owns the panel and may delete it at any time.
  ui::WidgetRef panel_;
  ui::WidgetRef textContainer_;
  ui::WidgetRef text_;
  ui::WidgetRef title_;
  ui::WidgetRef controls_;
  ui::WidgetRef frame_;
  ui::WidgetRef buttonLeft_;
  ui::WidgetRef buttonRight_;
  std::unique_ptr<StoryboardTransition> enter_;
  std::unique_ptr<StoryboardTransition> exit_;
  const Page* current_ = nullptr;
  const Page* pending_ = nullptr;
  background::BGScene scene_;
  float pageTime_ = 0.0f;
  float backZoom_ = 1.2f;
  float frontZoom_ = 1.2f;
  bool finished_ = false;
  bool pixelExact_ = false;
  audio::Channel voiceChannel_ = 0;
  audio::Channel soundChannel_ = 0;
};

}  // namespace gameflow
