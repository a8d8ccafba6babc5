#include "hom/transitions/hom_room_transition_book.h"

#include "hom/hom_sys_opt.h"
#include "hom/rooms/hom_room.h"
#include "hom/scene_refs.h"
#include "hom/states/hom_game_state.h"
#include "vfx/vfx_book.h"

namespace hom {

namespace {

constexpr uint32_t kTransparentBlack = 0x00000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// A page showing the room at the book's own position, unzoomed.
class RoomPage : public vfx::VFXBookPage {
 public:
  explicit RoomPage(HOMRoom* room) : room_(room) {}
  void Draw() override {
    if (room_) room_->Render(Vec2(0.0f, 0.0f), 1.0f);
  }

 private:
  RoomRef room_;
};

}  // namespace

HOMGameTransitionBook::HOMGameTransitionBook(const TransitionInfo& record, const std::string& roomName,
                                             HOMGameState* state, Turn turn)
    : HOMRoomTransition(record, roomName, state), book_(std::make_unique<vfx::VFXBook>()),
      forward_(turn == Turn::kForward) {
  book_->SetPosition(Vec2(0.0f, 0.0f));
  book_->SetSize(Vec2(1.0f, 1.0f));
  motion_ = math::Counter(kTurnSeconds);
}

HOMGameTransitionBook::~HOMGameTransitionBook() = default;

void HOMGameTransitionBook::HandRoomToBook(bool firstPage) {
  RoomPage page(GetState() ? GetState()->GetRoom() : nullptr);
  if (firstPage) {
    book_->SetFirstPage(page);
  } else {
    book_->SetSecondPage(page);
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
    // The new room is current now: it is the page the turn uncovers.
    HandRoomToBook(!forward_);
    book_->Start(kTurnSeconds, forward_ ? vfx::VFXBook::Turn::kForward : vfx::VFXBook::Turn::kReverse);
    turning_ = true;
    return;
  }
  book_->Update(dt);
  drawsSceneUnder_ = true;
}

void HOMGameTransitionBook::OnFromCompleted() {
  HandRoomToBook(forward_);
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
