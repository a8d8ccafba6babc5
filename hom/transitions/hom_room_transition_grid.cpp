/*
 * Draws a still picture of one room through a distorting grid, its brightness following the
 * transition's progress. The first Update has the kind build its grid and then captures the room
 * current at that moment; later updates move and tint the grid, and Render textures it with the
 * picture. Render draws nothing until both exist.
 */
#include "hom/transitions/hom_room_transition_grid.h"

#include "hom/states/hom_game_state.h"
#include "vfx/vfx_grid.h"

namespace hom {

namespace {

constexpr uint32_t kGridOpaqueBlack = 0xFF000000u;

}  // namespace

HOMGameTransitionGridBase::HOMGameTransitionGridBase(const TransitionInfo& record, const std::string& roomName,
                                                     HOMGameState* state)
    : HOMRoomTransition(record, roomName, state) {}

HOMGameTransitionGridBase::~HOMGameTransitionGridBase() = default;

void HOMGameTransitionGridBase::Update(float dt) {
  GameTransition::Update(dt);
  // Built here because the base constructor could not reach a deriving kind's BuildGrid.
  if (!grid_) {
    grid_ = BuildGrid();
    InitCache();
  }
  if (!grid_) return;
  const float x = GetProgress();
  grid_->Update(dt);
  Vec4 colour = grid_->GetColour();
  colour.x = colour.y = colour.z = 1.0f - x;
  grid_->SetColour(colour);
}

void HOMGameTransitionGridBase::InitCache() {
  if (!snapshot_.Get()) CaptureRoom(&snapshot_, 32, kGridOpaqueBlack, "HOMGameTransitionGridBase::InitCache", __LINE__);
}

void HOMGameTransitionGridBase::Render() {
  if (!snapshot_.Get() || !grid_) return;
  // A 1280 × 720 window gets a 2048 × 1024 picture, so at most 0.625 × 0.703 of it goes on the
  // grid; the whole texture would show its unused margin.
  grid_->SetTexture(snapshot_.Get(), Vec2(0.0f, 0.0f), snapshot_.UsedPart());
  grid_->Render(Vec2(0.0f, 0.0f), 1.0f);
}

void HOMGameTransitionGridBase::OnFromCompleted() {
  PlayRecordSound();
  HOMRoomTransition::OnFromCompleted();
}

std::unique_ptr<vfx::VFXGrid> HOMGameTransitionSwirl::BuildGrid() {
  auto grid = std::make_unique<vfx::VFXSwirlGrid>(kCells, kCells);
  grid->SetAngle(kAngle);
  grid->Start(motion_.duration, IsSecondHalf());
  return grid;
}

std::unique_ptr<vfx::VFXGrid> HOMGameTransitionVortex::BuildGrid() {
  auto grid = std::make_unique<vfx::VFXVortexGrid>(kCells, kCells);
  grid->Start(motion_.duration, IsSecondHalf());
  return grid;
}

}  // namespace hom
