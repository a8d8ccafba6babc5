#pragma once

#include <memory>
#include <string>

#include "hom/transitions/hom_room_transition.h"

namespace vfx {
class VFXBook;
}

namespace hom {

// "book_forward", "book_reverse": the old room turns away like a page (1 s, whatever the
// record's "Duration"), uncovering the new room; never sped up. The outgoing half ends at once;
// from the old room's capture until the turn is under way a picture of the old room hides the
// room switch, and the game state does not draw its scene under it.
class HOMGameTransitionBook : public HOMRoomTransition {
 public:
  enum class Turn { kForward, kReverse };
  static constexpr float kTurnSeconds = 1.0f;

  HOMGameTransitionBook(const TransitionInfo& record, const std::string& roomName, HOMGameState* state, Turn turn);
  ~HOMGameTransitionBook() override;

  void Update(float dt) override;
  void Render() override;
  bool AllowsStateUpdate() const override { return false; }
  bool DrawsSceneUnder() const override { return drawsSceneUnder_; }
  float GetSpeedUp() const override { return -1.0f; }
  void OnFromCompleted() override;

  vfx::VFXBook& GetBook() const { return *book_; }
  bool IsTurning() const { return turning_; }

 private:
  enum class Page { kA, kB };

  // The game state's current room as one of the book's pages.
  void HandRoomToBook(Page page);

  TransitionSnapshot oldRoom_;
  std::unique_ptr<vfx::VFXBook> book_;
  bool started_ = false;
  bool turning_ = false;
  bool drawsSceneUnder_ = true;
  bool forward_;
};

}  // namespace hom
