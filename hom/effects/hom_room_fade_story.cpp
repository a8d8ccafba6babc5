/*
 * Covers the room with black, opens a story overlay at full darkness and uncovers the room once
 * the overlay is gone. fadingIn_ selects the phase in Update; while story_ is set the first phase
 * waits, until the popup manager calls OnStoryGone, which switches to the second. The manager
 * holds the effect's address as listener, so the effect must unregister before it dies.
 */
#include "hom/effects/hom_room_fade_story.h"

#include <algorithm>
#include <memory>

#include "core/log.h"
#include "core/param_set.h"
#include "graphics/graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/story/hom_story_board_element.h"

namespace hom {
namespace {

constexpr float kFadeStoryOpaque = 0.99f;
// The room's message line is cleared with an empty text of this length and priority.
constexpr float kFadeStoryClearSeconds = 0.1f;
constexpr int kFadeStoryClearPriority = 9999;

}  // namespace

HOMRoomFadeStory::~HOMRoomFadeStory() { StopListening(); }

void HOMRoomFadeStory::OnStart() {
  if (GetParams().empty()) {
    LOG_WARNING("Room effect 'fadestory' requires a valid parameters!!");
    SetFinished();
    return;
  }
  const num::ParamSet params(GetParams());
  scene_ = params.GetString("scene", std::string());
  action_ = params.GetString("action", std::string());
  if (scene_.empty()) {
    LOG_WARNING("Room effect 'fadestory' requires a valid cutscene name!!");
    SetFinished();
  }
}

void HOMRoomFadeStory::Update(float seconds) {
  if (fadingIn_) {
    if (story_) return;
    darkness_ += seconds * kFadeSpeed;
    if (darkness_ >= 1.0f) {
      darkness_ = 1.0f;
      OpenStory();
    }
  } else {
    // Lightening runs at 3 per second: from 1, steps of 0.1 seconds give 0.7, 0.4, 0.1 and then a
    // value below zero, which finishes the effect and is clamped to 0.
    darkness_ -= seconds * kFadeSpeed * kFadeOutFactor;
    if (darkness_ <= 0.0f) SetFinished();
  }
  darkness_ = std::clamp(darkness_, 0.0f, 1.0f);
}

void HOMRoomFadeStory::OpenStory() {
  HOMRoom* room = GetRoom();
  auto story = std::make_unique<HOMStoryBoardElement>(room);
  if (room) room->ShowMessage(std::string(), kFadeStoryClearSeconds, kFadeStoryClearPriority);
  // A failed setup queues no overlay that could report back, so the phase changes here; otherwise
  // each later update would try to open the story again.
  if (!story->Setup(scene_, action_, std::string())) {
    fadingIn_ = false;
    return;
  }
  // The pointer is taken before ownership moves to the manager, and the listeners are set before
  // queueing so that no closing is missed.
  story_ = story.get();
  HOMPopupManager& popups = HOMPopupManager::Instance();
  popups.OnClosing.SetListener(this, &OnStoryGone, nullptr);
  // A story deleted without closing (all overlays dropped at once) ends the darkness as well.
  popups.OnRemoved.SetListener(this, &OnStoryGone, nullptr);
  listening_ = true;
  popups.QueuePopup(std::move(story), OverlayPlace::kBack, std::string(), std::string(), std::string());
}

void HOMRoomFadeStory::OnStoryGone(HOMOverlay* overlay, void* listener, void* /*userData*/) {
  auto* self = static_cast<HOMRoomFadeStory*>(listener);
  // Only the effect's own story counts; another overlay closing must not start the lightening.
  if (!overlay || overlay != self->story_) return;
  self->story_ = nullptr;
  self->fadingIn_ = false;
  self->StopListening();
}

void HOMRoomFadeStory::StopListening() {
  // OnStoryGone and the destructor both come here, so a second call does nothing, and the manager
  // is left alone when no story was queued.
  if (!listening_) return;
  listening_ = false;
  HOMPopupManager& popups = HOMPopupManager::Instance();
  popups.OnClosing.RemoveListener(this);
  popups.OnRemoved.RemoveListener(this);
}

void HOMRoomFadeStory::Render(const Vec2& /*origin*/, float /*scale*/) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics) return;
  ScreenVertex* vertices = GetScratchVertices();
  const int count = MakeQuad(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f),
                             MakeColorARGB(0.0f, 0.0f, 0.0f, darkness_), vertices);
  graphics->SetTexture(0, nullptr);
  graphics->DrawVertices(vertices, count, kPrimitiveTriangles);
}

bool HOMRoomFadeStory::LetsRoomDrawItems() const { return darkness_ < kFadeStoryOpaque; }

}  // namespace hom
