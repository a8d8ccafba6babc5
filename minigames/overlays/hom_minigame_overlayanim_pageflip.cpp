/*
 * Turns a book from the closing overlay's page to the opening one's. The opening animation finds
 * its partner in Start, captures both overlays once as pages and starts the book for its own
 * timer's duration; Update then feeds the same dt to timer and book, and Render draws the overlay
 * itself with the book over it. The closing animation runs its timer and marks its overlay closed
 * in Finish. It has to be attached to its overlay before the opening one starts, or no book is
 * made.
 */
#include "minigames/overlays/hom_minigame_overlayanim_pageflip.h"

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/popups/hom_overlay.h"
#include "hom/popups/hom_popup_manager.h"

namespace hom {

void HOMOverlayPage::Render(const Vec2& position) {
  if (overlay_) overlay_->Render(position, 1.0f);
}

HOMPageFlipOverlayAnim::HOMPageFlipOverlayAnim(HOMOverlay* overlay, const std::string& parameters, Face face,
                                               vfx::VFXBook::Turn turn)
    : HOMMinigameOverlayAnim(overlay, parameters),
      turn_(turn),
      incoming_(face == Face::kIncoming),
      closing_(face == Face::kOutgoing) {
  GetTimer() = math::Counter(kSeconds);
}

void HOMPageFlipOverlayAnim::Start() {
  minigame_ = GetOverlayMinigame(GetOverlay());
  if (!minigame_) {
    Abandon();
    return;
  }
  // The closing overlay only waits for its time: the opening one turns the pages.
  if (closing_) return;
  const HOMOverlay* partnerOverlay = HOMPopupManager::Instance().FindPopup(std::string(), kOverlayMinigame, GetOverlay());
  if (!partnerOverlay) {
    LOG_ERROR("Cannot find pair pageflip overlay anim.");
    Abandon();
    return;
  }
  HOMMinigameOverlayAnim* candidate = partnerOverlay->GetAnimation();
  // Unlike a missing partner overlay, an unsuitable animation does not abandon this one: book_
  // stays null and Render draws the new overlay alone.
  if (!candidate || ToLower(candidate->GetEffectName()) != GetEffectName()) return;
  auto* partner = dynamic_cast<HOMPageFlipOverlayAnim*>(candidate);
  if (!partner || partner->incoming_) return;
  TurnFrom(*partner);
}

void HOMPageFlipOverlayAnim::TurnFrom(HOMPageFlipOverlayAnim& partner) {
  // Both overlays draw themselves for real while they are captured.
  SetCapturing(true);
  partner.SetCapturing(true);
  HOMOverlayPage partnerPage(partner.GetOverlay());
  HOMOverlayPage ownPage(GetOverlay());
  book_ = vfx::VFXBook::Create("default");
  book_->Setup(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  const bool forward = turn_ == vfx::VFXBook::Turn::kForward;
  book_->CapturePageA(forward ? partnerPage : ownPage);
  book_->CapturePageB(forward ? ownPage : partnerPage);
  SetCapturing(false);
  partner.SetCapturing(false);
  // Either way the incoming overlay is what the book shows at the end.
  book_->Start(GetTimer().duration, turn_);
}

void HOMPageFlipOverlayAnim::Finish() {
  if (closing_ && GetOverlay()) GetOverlay()->MarkClosed();
}

bool HOMPageFlipOverlayAnim::Update(float dt) {
  Tick(dt);
  // The tick that ends the time leaves the book where the last update put it.
  if (!IsRunning()) return false;
  if (book_) book_->Update(dt);
  return true;
}

void HOMPageFlipOverlayAnim::Render(const Vec2& origin, float scale) {
  // The outgoing overlay disappears behind the turning page.
  if (closing_ || !GetOverlay()) return;
  SetCapturing(true);
  GetOverlay()->Render(origin, scale);
  SetCapturing(false);
  if (book_) book_->Render(origin, scale);
}

}  // namespace hom
