#pragma once

#include <deque>
#include <memory>
#include <string>

#include "hom/journal/hom_journal_page_flip.h"
#include "hom/journal/hom_journal_story_tab_ui.h"
#include "ui/widget_ref.h"

namespace hom {

class HOMJournalFlipHelper;

// The story tab that animates every page change with a page flip (HOMJournalPageFlip) over the
// flip area widget ("flip_bg"; the whole screen without one). A turn asked for while a flip runs
// hurries that flip and waits in a queue; one queued turn is taken per update in which no
// flip runs, checked against the first and last page when taken. Closing waits until no flip
// runs. The flip is drawn by a helper widget "__HOM_JOURNAL_UI_HELPER_" the tab adds to the
// panel, at the end of its children unless GetHelperInsertBefore names one. Without a flip kind
// in the factory, pages change at once. Main thread only.
class HOMJournalStoryTabFlipUI : public HOMJournalStoryTabUI {
 public:
  // A turn waiting in the queue.
  enum Turn : int { kTurnBack = -1, kTurnForward = 1 };

  HOMJournalStoryTabFlipUI(HOMJournalUI& screen, ui::UIWidget* root);
  // Deletes the flip; the helper widget stays in the panel, drawing nothing.
  ~HOMJournalStoryTabFlipUI() override;

  // With RecreatesAnimation, a new flip first; then the story tab's show; the flip's pages both
  // show the current page; a close asked for earlier is forgotten.
  void Show(const std::string& id, int page) override;
  // With RecreatesAnimation, the flip is deleted.
  void OnHide(WasCurrent wasCurrent) override;
  // The journal's update, a queued turn when no flip runs, the flip's update, and a close asked
  // for once no flip runs.
  void Update(float dt) override;
  // Draws the running flip while the panel is visible.
  void RenderEffect(const Vec2& origin, float scale) override;
  // The story tab's binding, the helper widget, the flip area and (unless RecreatesAnimation)
  // the flip.
  void BindWidgets() override;
  // A flip is running.
  bool IsBusy() override;
  // Asks the journal to close once no flip runs; asked again during a flip, hurries it.
  void OnCloseClicked() override;
  // Turns with a flip; during a flip, hurries it and queues the turn. Nothing at the last
  // (first) page.
  void NextPage() override;
  void PreviousPage() override;

  virtual std::string GetFlipAreaName() const { return "flip_bg"; }
  // Played as a turn starts; none when empty.
  virtual std::string GetFlipSoundName() const { return "journal_page_flip"; }
  // The flip kind; "default" stands in for one the factory does not know.
  virtual std::string GetFlipKind() const { return "book"; }
  // The child of the panel the helper widget goes before; empty: after every child.
  virtual std::string GetHelperInsertBefore() const { return std::string(); }
  // The flip is made on each showing and deleted on each hiding rather than once at binding.
  virtual bool RecreatesAnimation() const { return false; }

  HOMJournalPageFlip* GetAnimation() const { return animation_.get(); }
  const std::deque<int>& GetQueue() const { return queue_; }
  float GetFlipDuration() const { return flipDuration_; }
  bool IsClosing() const { return closing_; }

 private:
  // Which of the flip's pages a picture of the flip area becomes.
  enum class FlipPage { kEarlier, kLater };

  // Makes the flip while it is still needed.
  void CreateAnimation();
  // The flip's area: the flip area widget's size at that position, else the whole screen.
  void SetAnimationRect(const Vec2& position);
  void Capture(FlipPage page);
  void StartFlip(HOMJournalPageFlip::Direction direction);
  bool IsFlipping() const;
  void TakeQueuedTurn();
  void AddHelper(ui::UIWidget* root);

  std::unique_ptr<HOMJournalPageFlip> animation_;
  ui::WidgetRef flipArea_;
  ui::WeakRef<HOMJournalFlipHelper> helper_;
  Vec2 flipAreaPos_;
  std::deque<int> queue_;
  float flipDuration_ = 1.0f;
  bool closing_ = false;
  bool animationNeeded_ = true;
};

}  // namespace hom
