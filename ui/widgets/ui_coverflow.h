#pragma once

#include <memory>
#include <string>

#include "graphics/vfx_scroll_data.h"
#include "ui/widgets/ui_touch_scroll.h"

namespace ui {

// A touch scroll ("coverflow") showing a horizontal strip of images in perspective, one of them
// the centre one. Game code adds the entries (GetScrollData().AddImageEntry). The touch-scroll
// position runs over [0, 1] across the entries (fraction 0 shows the last entry in the centre,
// 1 the first): while the left button is held after a press on the widget, the position follows
// the pointer one whole entry at a time (1.5 times the drag across the widget's width); a tap
// (press and release no further apart than 4 pixels, measured in fractions of the widget's size)
// on a side entry brings it to the centre, a tap on the centre entry reports it through the
// item-activated callback. The strip glides to the entry the position selects; the
// centre-changed callback hears when the centre entry changes. There is no coasting.
//
// Main thread only.
class UICoverflow : public UITouchScroll {
 public:
  // Called with the coverflow, an entry index and the user data given with the callback.
  using Callback = void (*)(UICoverflow* coverflow, int index, void* userData);

  explicit UICoverflow(UIWidget* parent = nullptr, const std::string& name = "");
  UICoverflow(UIWidget* parent, const std::string& name, const FrameTimer& timer);

  // The touch-scroll keys, then "HasPartialMovement", "ReflectionOffset", "Sample" and
  // "StepSize" (above 0 it replaces the strip's spacing).
  bool Load(const luaplus::LuaObject& table) override;
  // The base update, the press tracking, the Sample's size (once), then the strip follows the
  // position and glides on.
  bool Update(float dt) override;
  // The scroll bars, then (when visible) the strip.
  bool Render(bool force) override;
  // A left press on the widget also starts the press tracking.
  bool OnButtonDown(Vec2 position, int button) override;
  // The tap test in place of the touch scroll's release (only a release ending a press on the
  // widget can tap); true for a tap on an entry.
  bool OnButtonUp(Vec2 position, int button) override;
  // The touch-scroll copy and the keys and callbacks; the strip keeps its construction settings
  // and no entries, and StepSize is not copied.
  std::unique_ptr<UIWidget> Clone() const override;
  // The touch-scroll key, then "HasPartialMovement", "ReflectionOffset", "Sample", "StepSize".
  bool SaveExtra(WriteLua& writer) const override;
  // (1, 0) with two entries or more; the minimum otherwise (no range).
  Vec2 GetMaxScroll() override;

  vfx::VFXScrollData& GetScrollData() { return strip_; }
  const vfx::VFXScrollData& GetScrollData() const { return strip_; }
  // Either callback may be null (none).
  void SetItemActivatedCallback(Callback callback, void* userData);
  void SetCentreChangedCallback(Callback callback, void* userData);

  bool GetHasPartialMovement() const { return partialMovement_; }
  float GetStepSize() const { return stepSize_; }
  Vec2 GetReflectionOffset() const { return reflectionOffset_; }
  const std::string& GetSample() const { return sample_; }
  // Screen units: 4 pixels of the screen width when the widget was built.
  float GetTapThreshold() const { return tapThreshold_; }
  bool IsPressed() const { return pressed_; }

 private:
  // The pointer (screen units) relative to the widget: 0 to 1 across its size.
  Vec2 Relative(Vec2 point) const;
  void TrackPress();
  void ApplySample();
  // The strip's target follows the position.
  void SyncStrip();
  void OnTap(int index);

  vfx::VFXScrollData strip_;
  bool partialMovement_ = true;
  float stepSize_ = 0.0f;
  Vec2 reflectionOffset_;
  std::string sample_;
  bool samplePending_ = false;
  bool pressed_ = false;
  Vec2 pressPoint_;
  // The position when the press began; the drag is measured from it.
  Vec2 pressBase_;
  float tapThreshold_;
  Callback activated_ = nullptr;
  void* activatedData_ = nullptr;
  Callback centreChanged_ = nullptr;
  void* centreChangedData_ = nullptr;
};

}  // namespace ui
