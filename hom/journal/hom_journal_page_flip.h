#pragma once

#include <string>

#include "core/meta_factory.h"
#include "core/vec.h"

namespace ui {
class UIWidget;
}

namespace hom {

class HOMJournalStoryTabFlipUI;

// The animation that turns a page of the journal's story tab: it takes pictures of the tab's
// flip area as its earlier page (A) and its later page (B) and plays the turn between them over
// its screen area. The factory holds the kinds ("default", "book", "swipe", "sweep", "fade": see
// HOMJournalBookFlip) from its first use, each made with the story tab that owns it. Main thread
// only.
class HOMJournalPageFlip {
 public:
  // Which way a turn goes: forward from page A to page B, backward from B to A.
  enum class Direction { kForward, kBackward };
  using Factory = num::MetaFactory1<HOMJournalPageFlip, HOMJournalStoryTabFlipUI*>;

  // The process's kinds by name, ignoring case; an unknown name makes nothing.
  static Factory& GetFactory();

  virtual ~HOMJournalPageFlip() = default;

  // Makes what draws the turn; called once, right after the flip is made.
  virtual void CreateBook() = 0;
  virtual void Update(float dt) = 0;
  virtual void Render(const Vec2& origin, float scale) = 0;
  // A picture of the panel's widget of that name as page A (B); false when none was taken.
  virtual bool CaptureA(ui::UIWidget* panel, const std::string& widget) = 0;
  virtual bool CaptureB(ui::UIWidget* panel, const std::string& widget) = 0;
  // Starts a turn lasting that many seconds; false when it cannot.
  virtual bool Start(Direction direction, float duration) = 0;
  virtual bool IsRunning() const = 0;
  // A click during a running turn: it speeds up.
  virtual void Hurry() = 0;
  // The screen area the turn is drawn over, in normalised screen units.
  virtual void SetRect(const Vec2& position, const Vec2& size) = 0;
};

}  // namespace hom
