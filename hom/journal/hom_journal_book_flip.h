#pragma once

#include <memory>
#include <string>

#include "hom/journal/hom_journal_page_flip.h"

namespace vfx {
class VFXBook;
}

namespace hom {

// A journal page flip played by a page-turn effect (vfx::VFXBook) of one kind: "default" and
// "book" curl the page, "swipe" slides it (eased, its direction the other way round), "sweep"
// wipes it and "fade" fades it. Every operation before CreateBook does nothing, answering false.
// Main thread only.
class HOMJournalBookFlip : public HOMJournalPageFlip {
 public:
  // Whether Start hands the effect the direction it was given or the other one.
  enum class StartTurn { kAsGiven, kInverted };

  // The owner is the story tab that made the flip; the flip keeps it but never uses it.
  HOMJournalBookFlip(HOMJournalStoryTabFlipUI* owner, std::string bookKind, StartTurn startTurn);
  ~HOMJournalBookFlip() override;

  // Puts the five kinds into the factory.
  static void RegisterKinds(Factory& factory);

  void CreateBook() override;
  void Update(float dt) override;
  // The book drawn without linear filtering; the renderer's flag is restored afterwards.
  void Render(const Vec2& origin, float scale) override;
  // The panel of the panel widget's name, limited to its widget of that name, as page A (B);
  // false without a book or a panel widget.
  bool CaptureA(ui::UIWidget* panel, const std::string& widget) override;
  bool CaptureB(ui::UIWidget* panel, const std::string& widget) override;
  bool Start(Direction direction, float duration) override;
  bool IsRunning() const override;
  void Hurry() override;
  // Stores the area and sets the book up over it.
  void SetRect(const Vec2& position, const Vec2& size) override;

  HOMJournalStoryTabFlipUI* GetOwner() const { return owner_; }
  vfx::VFXBook* GetBook() const { return book_.get(); }
  const Vec2& GetPosition() const { return position_; }
  const Vec2& GetSize() const { return size_; }

 private:
  HOMJournalStoryTabFlipUI* owner_;
  std::string bookKind_;
  StartTurn startTurn_;
  Vec2 position_{0.0f, 0.0f};
  Vec2 size_{0.0f, 0.0f};
  std::unique_ptr<vfx::VFXBook> book_;
};

}  // namespace hom
