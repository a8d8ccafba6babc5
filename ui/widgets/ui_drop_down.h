#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/widgets/pop_out_list.h"
#include "ui/ui_widget.h"

namespace ui {

// Shows the text of its selected option and, when opened, the list of all options below
// itself, one widget height each; a release on an option selects it, closes the list and fires
// "selected" (event 24). The drop button (state image 5, "DropButton") is a square of the
// widget's height at its right end, or the whole widget without that image; "CoversCompletely"
// makes the whole widget open and close the list and keeps the widget's own text unchanged. While
// open it is the UI manager's pop-out widget, closed by a press outside it. The list background
// is state image 6 ("DropBG"). Kind "dropdown". Main thread only.
class UIDropDown : public UIWidget, public PopOutList {
 public:
  static constexpr int kImageButton = 5;
  static constexpr int kImageList = 6;

  explicit UIDropDown(UIWidget* parent = nullptr, const std::string& name = "");

  bool Load(const luaplus::LuaObject& table) override;
  // "DropButton", "DropBG", "CoversCompletely" and the table "Options" (not the base's "Tip").
  bool SaveExtra(WriteLua& writer) const override;
  bool Update(float dt) override;
  // The base drawing and, when it drew, the drop button and the open list.
  bool Render(bool force) override;
  // Closed: the base hit test; open: the widget and the list below it.
  bool HitTest(const Vec2& point) override;
  // Takes every press over it, so that nothing under the open list receives it.
  bool OnButtonHeld(Vec2 position, int button) override;
  // Selects the option under the point, or opens or closes the list on the drop button.
  bool OnButtonUp(Vec2 position, int button) override;
  // Also true when the list background is loaded.
  bool HasImage() const override;
  // Ignored with "CoversCompletely" (SetText comes here too).
  void SetTextW(const std::wstring& text) override;
  void RefreshText() override;
  void ApplyFont() override;
  std::unique_ptr<UIWidget> Clone() const override;

  // Appends an option (UTF-8); the first option of a drop-down without a selection becomes the
  // selection and its text the widget's (no event).
  void AddOption(const std::string& text);
  // Stores the index; an index of an option shows that option's text; the UI manager forgets
  // this pop-out; with fireEvent "selected" fires.
  void Select(int index, bool fireEvent);
  int GetSelected() const { return selected_; }
  int GetOptionCount() const { return static_cast<int>(options_.size()); }
  // The option's source text, UTF-8; empty outside the options.
  std::string GetOption(int index) const;
  bool GetCoversCompletely() const { return coversCompletely_; }
  void SetCoversCompletely(bool on) { coversCompletely_ = on; }
  // The drop button's rectangle.
  Vec2 GetButtonPos() const;
  Vec2 GetButtonSize() const;

  // PopOutList.
  bool IsListOpen() const override { return open_; }
  void CloseList() override;

 private:
  // Appends the option without touching the selection.
  void AppendOption(const std::string& text);
  // Where option i lies: below the widget, one widget height per option.
  Vec2 OptionPos(int index) const;
  bool OnButton(Vec2 point) const;
  void OpenList();
  // Lays every option's text out again.
  void RefreshOptions();

  std::vector<std::unique_ptr<UITextBox>> options_;
  int selected_ = -1;
  bool open_ = false;
  bool coversCompletely_ = false;
};

}  // namespace ui
