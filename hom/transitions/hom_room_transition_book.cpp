#include "hom/transitions/hom_room_transition_book.h"

#include "hom/effects/hom_room_effects.h"
#include "hom/hom_sys_opt.h"
#include "hom/rooms/hom_room.h"
#include "hom/scene_refs.h"
#include "hom/states/hom_game_state.h"
#include "vfx/effects/vfx_book.h"

namespace hom {

namespace {

constexpr uint32_t kTransparentBlack = 0x00000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// A page showing the room, unzoomed, its part at the book's position at the page's corner.
class RoomPage : public vfx::VFXBookObj {
 public:
  explicit RoomPage(HOMRoom* room) : room_(room) {}
  void Render(const Vec2& position) override {
    if (HOMRoom* room = room_) DrawRoomScene(*room, position, 1.0f);
  }

 private:
  RoomRef room_;
};

}  // namespace

HOMGameTransitionBook::HOMGameTransitionBook(const TransitionInfo& record, const std::string& roomName,
                                             HOMGameState* state, Turn turn)
    : HOMRoomTransition(record, roomName, state), book_(vfx::VFXBook::Create("default")),
      forward_(turn == Turn::kForward) {
  motion_ = math::Counter(kTurnSeconds);
}

HOMGameTransitionBook::~HOMGameTransitionBook() = default;

void HOMGameTransitionBook::HandRoomToBook(Page page) {
  RoomPage room(GetState() ? GetState()->GetRoom() : nullptr);
  if (page == Page::kA) {
    book_->CapturePageA(room);
  } else {
    book_->CapturePageB(room);
  }
}

void HOMGameTransitionBook::Update(float dt) {
  if (IsFinished()) return;
  if (!started_) {
    EndNow();
    return;
  }
  GameTransition::Update(dt);
  if (!turning_) {
    // The new room is current now: it is the page the turn ends on.
    HandRoomToBook(forward_ ? Page::kB : Page::kA);
    book_->Start(kTurnSeconds, forward_ ? vfx::VFXBook::Turn::kReverse : vfx::VFXBook::Turn::kForward);
    turning_ = true;
    return;
  }
  book_->Update(dt);
  drawsSceneUnder_ = true;
}

// The curl's reverse turn goes from page A to page B, its forward turn from B to A: a forward
// book turns the old room (page A) away to the left, a reverse one (page B) to the right.
void HOMGameTransitionBook::OnFromCompleted() {
  // Only the incoming half turns: the pages are taken here, over the whole screen.
  book_->Setup(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  HandRoomToBook(forward_ ? Page::kA : Page::kB);
  HOMSysOpt* options = HOMSysOpt::Instance();
  const int depth = options ? options->GetRenderTargetBits() : 32;
  if (GetState() && GetState()->GetRoom()) {
    CaptureRoom(&oldRoom_, depth, kTransparentBlack, "HOMGameTransitionBook::OnFromCompleted", __LINE__);
  }
  started_ = true;
  drawsSceneUnder_ = false;
  HOMRoomTransition::OnFromCompleted();
}

void HOMGameTransitionBook::Render() {
  if (IsFinished() || !started_) return;
  const Vec2 offset = GetState() ? GetState()->GetScrolling().GetPosition() : Vec2(0.0f, 0.0f);
  const float zoom = GetState() ? GetState()->GetScrolling().GetZoom() : 1.0f;
  book_->Render(offset, zoom);
  if (!drawsSceneUnder_) oldRoom_.Draw(Vec2(0.0f, 0.0f), Vec2(zoom, zoom), kWhite);
}

}  // namespace hom
