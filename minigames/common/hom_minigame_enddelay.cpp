#include "minigames/common/hom_minigame_enddelay.h"

#include <utility>
#include <vector>

#include "core/disk_path.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "cutscene/video/video.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_room.h"
#include "vfx/bones/biped_instance.h"

namespace hom {
namespace {

// The delay kinds' names; "default" is also what an unknown kind builds.
constexpr const char* kEndDelayDefaultKind = "default";
// The characters between a graphfx delay's effect name and its sound name.
constexpr const char* kGraphFXPartSeparators = ":,|;";
// The cutscene entry kind of the video delay.
constexpr const char* kEndDelayVideoEntryKind = "video";

template <typename Kind>
HOMMinigameEndDelay* MakeEndDelay(HOMMinigameBase* owner, const std::string& parameterText) {
  return new Kind(*owner, parameterText);
}

}  // namespace

// ---- graphfx ----

HOMMinigameEndDelayGraphFX::HOMMinigameEndDelayGraphFX(HOMMinigameBase& owner, std::string parameterText)
    : HOMMinigameEndDelay(owner, std::move(parameterText)) {}

void HOMMinigameEndDelayGraphFX::Start() {
  ForgetFinish();
  if (parameterText_.empty()) {
    LOG_BADDATA("No graphfx file specified for minigame " << GetOwnerName() << " !!!");
    done_ = true;
    return;
  }
  const std::vector<std::string> parts = Tokenize(parameterText_, kGraphFXPartSeparators, true);
  const std::string file = parts.empty() ? std::string() : "effects/" + parts[0] + ".lua";
  if (parts.empty() || !IsSafeRelativePath(file)) {
    LOG_BADDATA("Invalid graphfx file '" << parameterText_ << "' for minigame " << GetOwnerName() << " !!!");
    done_ = true;
    return;
  }
  effect_.Load(file);
  if (parts.size() > 1) HOMAudioManager::Instance().PlaySound(parts[1], 1.0f);
  running_ = true;
  UpdatePrompt();
}

void HOMMinigameEndDelayGraphFX::Reset() {
  HOMMinigameEndDelay::Reset();
  effect_.ClearGrids();
  skipped_ = false;
}

bool HOMMinigameEndDelayGraphFX::Skip(bool force) {
  if (running_ || force) {
    running_ = true;
    skipped_ = force || effect_.IsLooping();
  }
  return skipped_;
}

bool HOMMinigameEndDelayGraphFX::Update(float dt) {
  if (!running_) return done_;
  effect_.Update(dt);
  done_ = skipped_ || effect_.IsFinished();
  if (done_) {
    Finish();
  } else {
    UpdatePrompt();
  }
  return done_;
}

void HOMMinigameEndDelayGraphFX::RenderOver(const Vec2& origin, float scale) {
  if (running_) effect_.Render(origin, scale);
}

// ---- video ----

HOMMinigameEndDelayVideo::HOMMinigameEndDelayVideo(HOMMinigameBase& owner, std::string parameterText)
    : HOMMinigameEndDelay(owner, std::move(parameterText)) {}

void HOMMinigameEndDelayVideo::Start() {
  ForgetFinish();
  if (parameterText_.empty()) {
    LOG_BADDATA("No video file specified for minigame " << GetOwnerName() << " !!!");
    done_ = true;
    return;
  }
  // A delay started again for the next round gives its video back first: holding on to every
  // round's video would leak one per round.
  video_.reset();
  video_.reset(cutscene::VFXEntryManager::Instance().Create(kEndDelayVideoEntryKind, parameterText_));
  if (!video_) {
    done_ = true;
    return;
  }
  running_ = true;
  UpdatePrompt();
}

void HOMMinigameEndDelayVideo::Reset() {
  HOMMinigameEndDelay::Reset();
  // A video that never loaded has nothing to rewind.
  if (video_) video_->SetTime(0.0f);
  skipped_ = false;
}

bool HOMMinigameEndDelayVideo::IsVideoAtEnd() const {
  const auto* video = dynamic_cast<const cutscene::Video*>(video_.get());
  return video && video->IsAtEnd();
}

bool HOMMinigameEndDelayVideo::Skip(bool force) {
  if (running_ || force) {
    running_ = true;
    skipped_ = force || IsVideoAtEnd();
  }
  return skipped_;
}

bool HOMMinigameEndDelayVideo::Update(float dt) {
  if (!running_) return done_;
  if (video_) video_->Tick(dt, false);
  done_ = skipped_ || IsVideoAtEnd();
  if (done_) {
    Finish();
  } else {
    UpdatePrompt();
  }
  return done_;
}

void HOMMinigameEndDelayVideo::RenderOver(const Vec2& origin, float scale) {
  if (running_ && video_) video_->Render(origin, scale);
}

// ---- animobj ----

HOMMinigameEndDelayAnimObj::HOMMinigameEndDelayAnimObj(HOMMinigameBase& owner, std::string parameterText)
    : HOMMinigameEndDelay(owner, std::move(parameterText)) {}

void HOMMinigameEndDelayAnimObj::Start() {
  ForgetFinish();
  if (parameterText_.empty()) {
    LOG_BADDATA("No item specified for minigame " << GetOwnerName() << " !!!");
    done_ = true;
    return;
  }
  HOMRoom* room = owner_.GetRoom();
  HOMItem* item = room ? room->FindItem(parameterText_, NeighbourSearch::kThisRoom) : nullptr;
  item_ = item;
  if (!item) {
    LOG_WARNING("Could not find item " << parameterText_ << " in minigame room " << (room ? room->GetName() : "")
                                       << " !!");
    done_ = true;
    return;
  }
  item->SetVisible(true);
  if (!Animate(AnimateMode::kRestart, 0.0f)) {
    LOG_WARNING("Item " << parameterText_ << " is not a valid animation object!!");
    done_ = true;
    return;
  }
  running_ = true;
  UpdatePrompt();
}

bool HOMMinigameEndDelayAnimObj::Animate(AnimateMode mode, float dt) {
  HOMItem* item = item_.Get();
  if (!item) return false;
  const std::string type = ToLower(item->GetTypeName());
  if (type == "video") {
    auto* video = dynamic_cast<cutscene::Video*>(static_cast<cutscene::VFXEntry*>(item->GetEffectObject()));
    if (!video) return true;
    if (mode == AnimateMode::kRestart) {
      video->Restart();
    } else {
      video->Tick(dt, false);
      ended_ = video->IsAtEnd();
    }
    return true;
  }
  if (type == "biped") {
    auto* biped = static_cast<BipedInstance*>(item->GetEffectObject());
    if (!biped) return true;
    if (mode == AnimateMode::kRestart) {
      biped->Rewind();
    } else {
      // The frame index going back means the animation has wrapped round: it played once.
      ended_ = !biped->Update(dt);
    }
    return true;
  }
  return false;
}

void HOMMinigameEndDelayAnimObj::Reset() {
  HOMMinigameEndDelay::Reset();
  Animate(AnimateMode::kRestart, 0.0f);
  skipped_ = ended_ = false;
}

bool HOMMinigameEndDelayAnimObj::Skip(bool force) {
  if (running_ || force) {
    running_ = true;
    skipped_ = force || ended_;
  }
  return skipped_;
}

bool HOMMinigameEndDelayAnimObj::Update(float dt) {
  if (!running_) return done_;
  Animate(AnimateMode::kPlay, dt);
  done_ = skipped_ || ended_;
  if (done_) {
    Finish();
  } else {
    UpdatePrompt();
  }
  return done_;
}

// ---- the factory ----

HOMMinigameEndDelayFactory& HOMMinigameEndDelayFactory::Instance() {
  static HOMMinigameEndDelayFactory factory;
  return factory;
}

void HOMMinigameEndDelayFactory::Register(Creator creator, const std::string& key, bool replace) {
  kinds_.Register(creator, key.c_str(), replace);
}

std::unique_ptr<HOMMinigameEndDelay> HOMMinigameEndDelayFactory::Create(const std::string& text,
                                                                       HOMMinigameBase& owner) const {
  std::string kind;
  std::string parameter;
  HOMMinigameItemAnimFactory::SplitName(text, &kind, &parameter);
  std::unique_ptr<HOMMinigameEndDelay> delay(kinds_.Create(kind, &owner, parameter));
  if (!delay) delay.reset(kinds_.Create(kEndDelayDefaultKind, &owner, std::string()));
  return delay;
}

void InstallEndDelays(HOMMinigameEndDelayFactory& factory) {
  factory.Register(&MakeEndDelay<HOMMinigameEndDelay>, kEndDelayDefaultKind, false);
  factory.Register(&MakeEndDelay<HOMMinigameEndDelayGraphFX>, "graphfx", false);
  factory.Register(&MakeEndDelay<HOMMinigameEndDelayVideo>, "video", false);
  factory.Register(&MakeEndDelay<HOMMinigameEndDelayAnimObj>, "animobj", false);
  HOMMinigamePresentation::SetEndDelayCreator([&factory](const std::string& text, HOMMinigameBase& owner) {
    return factory.Create(text, owner);
  });
}

}  // namespace hom
