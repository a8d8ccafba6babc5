/*
 * Animates the story tab's page turns: a turn takes a picture of the flip area, lets the base
 * class change the page, takes a second picture and starts the flip between them. Update advances
 * the flip, takes queued turns and carries out a delayed close. Drawing arrives through the helper
 * widget, whose Render calls back into RenderEffect. BindWidgets has to come first, as it finds
 * the flip area and hooks up the helper.
 */
#include "hom/journal/hom_journal_story_tab_flip_ui.h"

#include <utility>

#include "hom/audio/hom_audio_manager.h"
#include "hom/journal/hom_journal.h"
#include "script/script_constants.h"
#include "ui/ui_widget.h"

namespace hom {
namespace {

constexpr const char* kHelperName = "__HOM_JOURNAL_UI_HELPER_";
constexpr const char* kDefaultFlipKind = "default";
constexpr const char* kFlipTimeConstant = "PAGE_FLIP_TIME";
constexpr float kDefaultFlipTime = 1.0f;

}  // namespace

// A widget of the journal panel whose drawing is the flip tab's effect, so that the flip takes
// its place in the panel's drawing order. The panel owns it; the tab that draws through it
// unhooks itself when it dies.
class HOMJournalFlipHelper : public ui::UIWidget {
 public:
  HOMJournalFlipHelper() : ui::UIWidget(nullptr, kHelperName) {}

  bool Render(bool force) override {
    if (!force && !IsVisible()) return false;
    if (tab_) tab_->RenderEffect(Vec2(0.0f, 0.0f), 1.0f);
    return true;
  }

  HOMJournalStoryTabFlipUI* GetTab() const { return tab_; }
  void SetTab(HOMJournalStoryTabFlipUI* tab) { tab_ = tab; }

 private:
  // Null when no tab draws through this helper; Render then draws nothing.
  HOMJournalStoryTabFlipUI* tab_ = nullptr;
};

HOMJournalStoryTabFlipUI::HOMJournalStoryTabFlipUI(HOMJournalUI& screen, ui::UIWidget* root)
    : HOMJournalStoryTabUI(screen, root) {}

HOMJournalStoryTabFlipUI::~HOMJournalStoryTabFlipUI() {
  // The reference is weak and reads null if the panel and its helper died first. Otherwise the
  // helper would keep calling a deleted tab.
  if (HOMJournalFlipHelper* helper = helper_) helper->SetTab(nullptr);
}

void HOMJournalStoryTabFlipUI::BindWidgets() {
  HOMJournalStoryTabUI::BindWidgets();
  ui::UIWidget* root = GetRoot();
  if (!root) return;
  AddHelper(root);
  flipArea_ = root->FindWidget(GetFlipAreaName());
  if (RecreatesAnimation()) {
    // Show places the recreated flip at this remembered position instead of asking the widget
    // again.
    if (ui::UIWidget* area = flipArea_) flipAreaPos_ = area->GetAbsolutePos();
    return;
  }
  CreateAnimation();
  ui::UIWidget* area = flipArea_;
  SetAnimationRect(area ? area->GetAbsolutePos() : Vec2(0.0f, 0.0f));
}

void HOMJournalStoryTabFlipUI::AddHelper(ui::UIWidget* root) {
  if (ui::UIWidget* existing = root->FindWidget(kHelperName)) {
    // A panel that outlived an earlier screen keeps that screen's helper: it draws for this tab
    // now, unless another live tab draws through it.
    auto* helper = dynamic_cast<HOMJournalFlipHelper*>(existing);
    if (helper && !helper->GetTab()) {
      helper->SetTab(this);
      helper_ = helper;
    }
    return;
  }
  auto helper = std::make_unique<HOMJournalFlipHelper>();
  helper->SetTab(this);
  // The panel owns the helper only once the insertion succeeds, so only then is it released; on
  // failure the unique_ptr deletes it.
  if (root->AddChildAt(helper.get(), false, GetHelperInsertBefore())) helper_ = helper.release();
}

void HOMJournalStoryTabFlipUI::CreateAnimation() {
  // The flag is cleared below even when no kind could be made, so binding again neither retries
  // nor replaces a flip. Show raises it again for tabs that recreate theirs.
  if (!animationNeeded_) return;
  HOMJournalPageFlip::Factory& factory = HOMJournalPageFlip::GetFactory();
  animation_.reset(factory.Create(GetFlipKind(), this));
  if (!animation_) animation_.reset(factory.Create(kDefaultFlipKind, this));
  if (animation_) animation_->CreateBook();
  flipDuration_ = script::GetConstantFloat(kFlipTimeConstant, kDefaultFlipTime);
  animationNeeded_ = false;
}

void HOMJournalStoryTabFlipUI::SetAnimationRect(const Vec2& position) {
  if (!animation_) return;
  if (ui::UIWidget* area = flipArea_) {
    animation_->SetRect(position, area->GetSize());
  } else {
    animation_->SetRect(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  }
}

void HOMJournalStoryTabFlipUI::Show(const std::string& id, int page) {
  // A second showing without a hide in between keeps the flip it has.
  if (RecreatesAnimation() && !animation_) {
    animationNeeded_ = true;
    CreateAnimation();
    SetAnimationRect(flipAreaPos_);
  }
  // The base show puts up the requested page, so the pictures have to be taken after it.
  HOMJournalStoryTabUI::Show(id, page);
  if (animation_ && GetRoot()) {
    Capture(FlipPage::kLater);
    Capture(FlipPage::kEarlier);
  }
  closing_ = false;
}

void HOMJournalStoryTabFlipUI::OnHide(WasCurrent /*wasCurrent*/) {
  if (RecreatesAnimation()) animation_.reset();
}

void HOMJournalStoryTabFlipUI::Capture(FlipPage page) {
  if (!animation_) return;
  if (page == FlipPage::kLater) {
    animation_->CaptureB(GetRoot(), GetFlipAreaName());
  } else {
    animation_->CaptureA(GetRoot(), GetFlipAreaName());
  }
}

// A true result also means that animation_ is not null; callers rely on this when they dereference
// it.
bool HOMJournalStoryTabFlipUI::IsFlipping() const { return animation_ && animation_->IsRunning(); }

bool HOMJournalStoryTabFlipUI::IsBusy() { return IsFlipping(); }

void HOMJournalStoryTabFlipUI::StartFlip(HOMJournalPageFlip::Direction direction) {
  if (animation_) animation_->Start(direction, flipDuration_);
  // The sound does not depend on a flip: it also plays when pages change at once.
  const std::string sound = GetFlipSoundName();
  if (!sound.empty()) HOMAudioManager::Instance().PlaySound(sound, 1.0f);
}

void HOMJournalStoryTabFlipUI::NextPage() {
  HOMJournal* journal = HOMJournal::GetCurrent();
  // The journal moves on before the flip starts, so during the flip onto the last page another
  // forward click ends here and neither hurries nor queues.
  if (!journal || journal->IsAtLastPage()) return;
  if (IsFlipping()) {
    animation_->Hurry();
    queue_.push_back(kTurnForward);
    return;
  }
  // The old page must be pictured before the base class changes it, and the new one after.
  Capture(FlipPage::kEarlier);
  HOMJournalStoryTabUI::NextPage();
  Capture(FlipPage::kLater);
  StartFlip(HOMJournalPageFlip::Direction::kForward);
}

void HOMJournalStoryTabFlipUI::PreviousPage() {
  HOMJournal* journal = HOMJournal::GetCurrent();
  if (!journal || journal->IsAtFirstPage()) return;
  if (IsFlipping()) {
    animation_->Hurry();
    queue_.push_back(kTurnBack);
    return;
  }
  // Going back, the page on show is the later one, so the two captures swap roles compared with
  // NextPage.
  Capture(FlipPage::kLater);
  HOMJournalStoryTabUI::PreviousPage();
  Capture(FlipPage::kEarlier);
  StartFlip(HOMJournalPageFlip::Direction::kBackward);
}

void HOMJournalStoryTabFlipUI::TakeQueuedTurn() {
  const int turn = queue_.front();
  // Removed before it is carried out, so a turn that finds the journal already at that end is
  // dropped rather than tried again.
  queue_.pop_front();
  if (turn <= kTurnBack) {
    PreviousPage();
  } else {
    NextPage();
  }
  // Only the last turn of a burst plays to its end.
  if (!queue_.empty() && animation_) animation_->Hurry();
}

void HOMJournalStoryTabFlipUI::Update(float dt) {
  if (HOMJournal* journal = HOMJournal::GetCurrent()) journal->UpdateEntry(dt);
  if (animation_) {
    // Tested before the flip's update: a flip that ends in this call lets the next queued turn
    // start in the following one.
    if (!animation_->IsRunning() && !queue_.empty()) TakeQueuedTurn();
    animation_->Update(dt);
  } else {
    // Queued turns wait for a flip to end; with the flip deleted they are dropped.
    queue_.clear();
  }
  // Closing wins over waiting turns: if the flip ends in the update above with two turns queued,
  // the screen closes and both are discarded.
  if (closing_ && !IsFlipping()) {
    GetScreen().Close();
    closing_ = false;
    queue_.clear();
  }
}

void HOMJournalStoryTabFlipUI::OnCloseClicked() {
  if (IsFlipping() && closing_) animation_->Hurry();
  closing_ = true;
}

void HOMJournalStoryTabFlipUI::RenderEffect(const Vec2& origin, float scale) {
  ui::UIWidget* root = GetRoot();
  if (root && root->IsVisible() && IsFlipping()) animation_->Render(origin, scale);
}

}  // namespace hom
