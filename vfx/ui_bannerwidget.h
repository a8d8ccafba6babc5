#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "ui/ui_sprite.h"
#include "ui/ui_widget.h"

namespace vfx {
class Fade;
}

namespace ui {

// A slide show over the widget's rectangle (kind "banner"): the images of "Images" one after
// another, a new one every 5 seconds, each blended in over the last with the fade its entry names (or one of a random kind)
// for 1 second, drawn in place of the widget's images and text, or in the overlay pass above
// every panel ("ForceOnTop", only while the UI manager holds a camera). Its keys are not saved.
// No input, no events. Main thread only.
class UIBannerWidget : public UIWidget {
 public:
  static constexpr const char* kRandomFade = "Random";

  // One slide of the list.
  struct BannerEntry {
    std::string image;
    // A fade kind, or kRandomFade (any letter case) for one picked at random.
    std::string fade = kRandomFade;
  };

  // A slide being drawn: its image, the progress of its fade and the fade.
  struct Slide {
    Slide();
    ~Slide();
    UISprite image;
    math::Counter progress;
    std::unique_ptr<vfx::Fade> fade;
  };

  static constexpr int kColumns = 8;
  static constexpr int kRows = 6;
  static constexpr float kTransitionSeconds = 1.0f;
  static constexpr float kIntervalSeconds = 5.0f;

  explicit UIBannerWidget(UIWidget* parent = nullptr, const std::string& name = "");
  ~UIBannerWidget() override;

  // The base keys, then "ForceOnTop" and "Images" (an array of image names; a non-string element
  // is a slide without an image); a table of images starts the show.
  bool Load(const luaplus::LuaObject& table) override;
  // Runs the fades and switches to the next slide every interval, also while hidden. True.
  bool Update(float dt) override;
  // While visible and active: the slides (unless ForceOnTop), then the children.
  bool Render(bool force) override;
  // With ForceOnTop, while visible and active: the slides (while the UI manager holds a camera),
  // then the children's overlays.
  void RenderOverlay() override;
  // A banner widget with the base's fields and no slides.
  std::unique_ptr<UIWidget> Clone() const override;
  // Writes nothing, not even the base's tip. True.
  bool SaveExtra(WriteLua& writer) const override;

  // Replaces the list: the first image shows at once, the second starts fading in over it.
  void SetImages(const std::vector<BannerEntry>& entries);
  // Starts showing the entry (wrapped into the list) as a new slide, complete at once when
  // instant, and restarts the interval; nothing for the entry shown already. The index shown,
  // or −1 without entries.
  int ShowSlide(int index, bool instant);

  const std::vector<BannerEntry>& GetEntries() const { return entries_; }
  int GetCurrentIndex() const { return current_; }
  const std::deque<std::unique_ptr<Slide>>& GetSlides() const { return slides_; }
  const math::Counter& GetInterval() const { return interval_; }
  bool IsForceOnTop() const { return forceOnTop_; }
  void SetForceOnTop(bool on) { forceOnTop_ = on; }

 private:
  // Every slide, oldest first, through its fade over the widget's rectangle.
  void DrawSlides();
  // The fade of that name on the widget's grid; a random kind for "Random" or an unknown name.
  std::unique_ptr<vfx::Fade> MakeFade(const std::string& name) const;

  bool forceOnTop_ = false;
  std::vector<BannerEntry> entries_;
  int current_ = -1;
  std::deque<std::unique_ptr<Slide>> slides_;
  int columns_ = kColumns;
  int rows_ = kRows;
  float transitionTime_ = kTransitionSeconds;
  math::Counter interval_{kIntervalSeconds};
};

}  // namespace ui
