#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/flow/ui_state.h"
#include "core/math_counter.h"
#include "core/vec.h"
#include "ui/widget_ref.h"

// The credits screen: the numbered text widgets "Credits0", "Credits1", … of "ui/credits.ui"
// move up the screen one after another, each taking the next line of "scripts/credits.lua" in
// the font and colour of its kind (big header "#", small header "*", ordinary) as it starts
// again at the bottom. The credits loop until the player uses the return widget, whose action
// belongs to the game. A sting and music play on entry. Main thread only.
class CreditState : public gameflow::UIState {
 public:
  static constexpr const char* kPanelFile = "ui/credits.ui";
  static constexpr const char* kCreditsFile = "scripts/credits.lua";

  enum LineKind { kLineDefault = 0, kLineSmallHeader = 1, kLineBigHeader = 2 };

  struct Slot {
    // Null once the widget died.
    ui::WidgetRef widget;
    math::Counter counter;
  };
  struct Style {
    std::string font;
    Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  };
  struct Line {
    std::string text;
    int kind = kLineDefault;
  };

  explicit CreditState(camera::AbstractCamera* camera);
  ~CreditState() override;

  bool OnEnter() override;
  bool OnExit() override;
  bool Update(float dt) override;

  virtual void StyleSlot(Slot* slot, int kind);
  virtual void OnReturnClicked() {}
  virtual std::string GetReturnWidgetName() const { return "ReturnWidget"; }
  virtual std::string GetTimePlayedWidgetName() const { return "TimePlayed"; }
  virtual std::string GetTimePlayedText() const { return "00:00"; }
  // Seconds a slot takes from the bottom of the screen to above its top.
  virtual float GetLineDuration() const { return 7.0f; }
  virtual bool ReloadsOnEnter() const { return true; }
  virtual void SetupWidgets();
  // False, with an ERROR line, when the file does not run.
  virtual bool LoadCredits();
  virtual void Start();
  virtual void OnLastLineShown() {}
  virtual void OnCreditsFinished() {}

  const std::vector<std::unique_ptr<Slot>>& GetSlots() const { return slots_; }
  const std::vector<Line>& GetLines() const { return lines_; }
  const Style& GetStyle(int kind) const { return styles_[kind]; }
  float GetScrollEnd() const { return scrollEnd_; }
  const std::string& GetSting() const { return sting_; }
  const std::string& GetMusic() const { return music_; }

 private:
  void ShowLine(size_t index);
  void ReadLines(const luaplus::LuaObject& credits);

  std::vector<std::unique_ptr<Slot>> slots_;
  // The UI manager owns the panel and may delete it at any time.
  ui::WidgetRef returnWidget_;
  ui::WidgetRef timePlayedWidget_;
  float scrollEnd_ = 0.0f;
  float scrollStart_ = 1.0f;
  Style styles_[3];
  std::vector<Line> lines_;
  bool firstEntry_ = true;
  size_t nextLine_ = 0;
  Slot* lastLineSlot_ = nullptr;
  std::string sting_;
  std::string music_;
};
