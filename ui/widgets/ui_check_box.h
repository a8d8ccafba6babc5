#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/ui_widget.h"

namespace ui {

// A box that shows its checked image (state image 7, "CheckedImg") or its unchecked image
// (state image 8, "UncheckedImg"), or its disabled image (9) while inactive, and toggles on any
// release over it, whatever the button. Its owners read the state directly. Kind "checkbox".
// Main thread only.
class UICheckBox : public UIWidget {
 public:
  static constexpr int kImageChecked = 7;
  static constexpr int kImageUnchecked = 8;

  explicit UICheckBox(UIWidget* parent = nullptr, const std::string& name = "");

  bool Load(const luaplus::LuaObject& table) override;
  // "IsChecked", "UncheckedImg" and "CheckedImg" (not the base's "Tip").
  bool SaveExtra(WriteLua& writer) const override;
  bool Update(float dt) override;
  // One image over the widget's rectangle, then the children; no state image, no text.
  bool Render(bool force) override;
  // A release over the box toggles it (with the click sound); "lmb_release" fires unless a child
  // takes the release. Answers whether a child took it.
  bool OnButtonUp(Vec2 position, int button) override;
  bool OnButtonUpN(Vec2 position, int pointer) override;
  std::unique_ptr<UIWidget> Clone() const override;

  bool IsChecked() const { return checked_; }
  // No sound, no event.
  void SetChecked(bool checked) { checked_ = checked; }

 private:
  // The toggle after a release over the box; offerChild gives the release to one child.
  bool ToggleOnRelease(Vec2 position, const std::function<bool(UIWidget*)>& offerChild);

  bool checked_ = false;
};

}  // namespace ui
