#pragma once

#include <memory>
#include <string>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_overlayanim.h"
#include "vfx/effects/vfx_book.h"

namespace hom {

class HOMMinigameBase;

// One overlay as a page of a book: drawn with the offset the page turn passes and scale 1, over
// the whole screen.
class HOMOverlayPage : public vfx::VFXBookObj {
 public:
  // Not owned; the overlay outlives the page.
  explicit HOMOverlayPage(HOMOverlay* overlay) : overlay_(overlay) {}
  void Render(const Vec2& position) override;

 private:
  HOMOverlay* overlay_;
};

// "pageflipstart_f", "pageflipend_f", "pageflipstart_b", "pageflipend_b": the closing overlay and
// the opening one as two pages of a book. The closing kind only runs its time, draws nothing and
// closes its overlay at the end; the opening kind pairs with the other overlay's running closing
// page flip and turns a book over the whole screen from the partner's page to its own (a forward
// turn; backward its own overlay is the front page and the turn runs reversed). Without such a
// partner the new overlay shows at once. Main thread only.
class HOMPageFlipOverlayAnim : public HOMMinigameOverlayAnim {
 public:
  enum class Face { kIncoming, kOutgoing };
  static constexpr float kSeconds = 0.7f;

  HOMPageFlipOverlayAnim(HOMOverlay* overlay, const std::string& parameters, Face face, vfx::VFXBook::Turn turn);

  void Start() override;
  // The closing kind closes its overlay.
  void Finish() override;
  // Tick, then the page turn runs on while the time does.
  bool Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;
  std::string GetEffectName() const override { return "pageflip"; }

  bool IsIncoming() const { return incoming_; }
  // The page turn; null unless an opening page flip found its partner.
  vfx::VFXBook* GetBook() const { return book_.get(); }

 private:
  void TurnFrom(HOMPageFlipOverlayAnim& partner);

  HOMMinigameBase* minigame_ = nullptr;
  vfx::VFXBook::Turn turn_;
  bool incoming_;
  bool closing_;
  std::unique_ptr<vfx::VFXBook> book_;
};

}  // namespace hom
