/*
 * Carries a room minigame through its life: reading its record, loading layout, rules and item
 * animation, then starting, ticking, drawing, ending rounds and cleaning up. StartGame prepares
 * the UI, the rules and the achievement timer; from then on Tick advances the item animation, the
 * front step of the queue, the effects, the UI, the editor and the rules in that order. Drawing is
 * split into passes, and the item animation leaves the game's own passes while a layer item in the
 * room draws it. A win is announced at once, but its end effect waits until IsBusy reports nothing
 * running. The room, the record and the holder may be absent, so methods test for them and fall
 * back.
 */
#include "hom/minigame/hom_minigame_base.h"

#include <cerrno>
#include <cstdlib>

#include "app/screens/achievements.h"
#include "app/screens/game_settings.h"
#include "app/shell/game_app.h"
#include "core/log.h"
#include "core/profile_run.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_touch_scroll.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_end_delay.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_queued_step.h"
#include "hom/minigame/hom_minigame_rules.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/popups/hom_overlay_video.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"

namespace hom {
namespace {

// The layer a layer item is never put on: "ItemAnimLayer" names no usable layer.
constexpr int kNoItemAnimLayer = -9999;

bool MinigameDebugMenus() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options && options->ShowsDebugMenus();
}

// A whole decimal integer; false for any other text.
bool ParseLayerNumber(const std::string& text, int* value) {
  // strtol would turn empty text into 0 with nothing left over, which would pass as layer 0.
  if (text.empty()) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but never clears it, so an old error would make a good number
  // fail.
  errno = 0;
  const long number = std::strtol(text.c_str(), &end, 10);
  // Requires that nothing follows the digits: "12" gives 12, while "12a" stops at the letter and
  // fails. The range test matters where long is wider than int. On failure the caller's value is
  // left untouched.
  if (errno != 0 || *end != '\0' || number < -2147483647L || number > 2147483647L) return false;
  *value = static_cast<int>(number);
  return true;
}

}  // namespace

HOMMinigameBase::HOMMinigameBase(HOMRoom* room) : room_(room) {
  // A missing room, or one with no items, leaves the play area as it was initialised.
  if (room && !room->GetItems().empty()) {
    Vec2 min;
    Vec2 max;
    room->GetScrollLimits(&min, &max);
    SetPlayArea(min, max);
  }
  HOMMinigameManager::Instance().Register(this);
  HOMSysOpt* options = HOMSysOpt::Instance();
  GameSettings* settings = GameApp::Current ? GameApp::Current->GetSettings() : nullptr;
  if (options && options->MinigamesFollowDisplay() && settings) {
    settings->GetSettingsEvent().SetListener(this, &HOMMinigameBase::OnDisplayChanged, nullptr);
    // Remembered so that the destructor removes the listener only if it was added, whatever the
    // option says by then.
    followsDisplay_ = true;
  }
}

HOMMinigameBase::~HOMMinigameBase() {
  // A game deleted without EndGame (a failed Setup, a replaced game) leaves nothing behind that
  // still points at it.
  RemoveLayerItem();
  if (debugMenuAdded_) RemoveDebugMenu();
  CloseHintVideo();
  // Drops the waiting steps without calling End on them, unlike EndGame.
  ClearAnimQueue(QueueStop::kDiscard);
  HOMMinigameManager::Instance().Unregister(this);
  GameSettings* settings = GameApp::Current ? GameApp::Current->GetSettings() : nullptr;
  if (followsDisplay_ && settings) settings->GetSettingsEvent().RemoveListener(this);
  editor_.reset();
  rules_.reset();
  layout_.reset();
  itemAnim_.reset();
  endDelayEffect_.reset();
  winRoundEffect_.reset();
}

// Matches the listener signature, so the game arrives as an untyped pointer. It is the `this`
// given to SetListener in the constructor.
void HOMMinigameBase::OnDisplayChanged(GameSettings* /*settings*/, void* listener, void* /*userData*/) {
  static_cast<HOMMinigameBase*>(listener)->ClampAllItems();
}

void HOMMinigameBase::SetPlayArea(const Vec2& min, const Vec2& max) {
  playAreaMin_ = min;
  playAreaMax_ = max;
  // The small tolerance absorbs rounding. An area from (0, 0) to (1, 1) counts as full screen, and
  // so does a larger one; a right edge at 0.9 does not.
  fullScreenPlayArea_ = min.x < 0.000001f && min.y < 0.000001f && max.x > 0.999995f && max.y > 0.999995f;
}

void HOMMinigameBase::Setup(const MinigameInfo* record) {
  // Set before ReadParameters so that the GetParam methods can see the record. With a null record
  // they return their fallbacks.
  data_ = record;
  if (record) ReadParameters();
}

// ---- layout, rules and item animation ----

void HOMMinigameBase::LoadLayout(const std::string& name) {
  HOMRoom* room = room_.Get();
  // An empty name or a missing room keeps the current layout. Past this point the old layout is
  // gone even if the new one fails to load.
  if (name.empty() || !room) return;
  if (layout_) {
    layout_->Clear();
    layout_.reset();
  }
  auto layout = std::make_unique<HOMLayout>(room, OwnsRoom::kNo);
  if (!layout->Load("layouts/" + name + ".lua")) {
    LOG_BADDATA("Failed to load layout " << name << " for minigame!!!");
    return;
  }
  // Item links are keyed by layout name and room name joined without a separator: layout "gears"
  // in room "attic" looks up "gearsattic".
  if (room->GetInfo()) layout->LoadItemLinks(LayoutItemLinkData::Instance().Find(name + room->GetInfo()->Name));
  layout_ = std::move(layout);
}

void HOMMinigameBase::SetupRules() {
  std::vector<std::string> names;
  // Default rules go in ahead of the record's own rule, so they are added first.
  if (HOMSysOpt* options = HOMSysOpt::Instance()) options->AddDefaultRules(this, names);
  if (data_ && !data_->Rules.empty()) names.push_back(data_->Rules);
  if (names.empty()) return;
  rules_ = std::make_unique<HOMMinigameRules>(this);
  for (const std::string& name : names) rules_->AddRule(name);
}

void HOMMinigameBase::RemoveLayerItem() {
  HOMItem* layer = itemAnimLayer_.Get();
  // Forgotten before the room is touched: from here the draw callback no longer recognises the
  // item, and Render and RenderOver draw the animation again.
  itemAnimLayer_ = nullptr;
  HOMRoom* room = room_.Get();
  if (!layer || !room) return;
  layer->SetDeleted(true);
  room->RemoveItem(layer);
}

// Replaces the current item animation; an empty name just removes it. The layer item goes first
// because its callback draws through itemAnim_.
void HOMMinigameBase::SetupItemAnim(const std::string& name) {
  RemoveLayerItem();
  if (itemAnim_) {
    itemAnim_->Clear();
    itemAnim_.reset();
  }
  if (name.empty()) return;
  itemAnim_ = HOMMinigameItemAnimFactory::Instance().Create(name, this);
  if (!itemAnim_) return;
  itemAnim_->Setup();
  itemAnim_->SetGameFlag(GetItemAnimFlag());
  // ReadItemAnimLayer and CreateLayerItem use the room and the record unchecked, so both must be
  // known to exist here. Without an ItemAnimLayer the game draws the animation in its own passes.
  if (!room_.Get() || !data_ || data_->ItemAnimLayer.empty()) return;
  const int layer = ReadItemAnimLayer();
  if (layer == kNoItemAnimLayer) {
    LOG_BADDATA(data_->Name << ": Invalid ItemAnimLayer data '" << data_->ItemAnimLayer << "' !!");
    return;
  }
  CreateLayerItem(layer);
}

int HOMMinigameBase::ReadItemAnimLayer() const {
  int layer = kNoItemAnimLayer;
  // A number wins over an item name, so an item called "12" can't be referred to here.
  if (ParseLayerNumber(data_->ItemAnimLayer, &layer)) return layer;
  const HOMItem* item = room_.Get()->FindItem(data_->ItemAnimLayer, NeighbourSearch::kThisRoom);
  if (!item) {
    LOG_BADDATA(data_->Name << ": Could not find item '" << data_->ItemAnimLayer << "' in room !!");
    return kNoItemAnimLayer;
  }
  // One less than the named item's layer: an item on layer 5 gives layer 4.
  return item->GetLayer() - 1;
}

void HOMMinigameBase::CreateLayerItem(int layer) {
  HOMRoom& room = *room_.Get();
  HOMMinigameLayerItemRequest request;
  request.name = data_->Name + "_itemanimlayer";
  Vec2 max;
  room.GetScrollLimits(&request.position, &max);
  // The item covers the whole scroll area: limits from (0.25, 0) to (1, 1) give a size of (0.75,
  // 1).
  request.size = Vec2(max.x - request.position.x, max.y - request.position.y);
  request.layer = layer;
  // The callback holds a plain `this`, so the item must not be drawn after the game is gone; the
  // destructor removes it for that reason. Both passes run here back to back, since the item is
  // drawn at one place in the room's order.
  request.draw = [this](HOMItem& drawn, const Vec2& origin, float scale) {
    if (&drawn != itemAnimLayer_.Get() || !itemAnim_) return;
    itemAnim_->Render(origin, scale);
    itemAnim_->RenderOver(origin, scale);
  };
  std::unique_ptr<HOMItem> item = HOMMinigamePresentation::CreateLayerItem(room, request);
  if (!item) return;
  // The pointer is noted before the move, because afterwards the room owns the item and the local
  // is empty.
  itemAnimLayer_ = item.get();
  room.AddItem(std::move(item));
  room.MarkDrawOrderStale();
}

// ---- start, end and the frame ----

void HOMMinigameBase::StartGame() {
  if (ui_) {
    ui_->Setup();
    InitUI();
  }
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (data_ && !data_->HintID.empty() && options) options->OnMinigameRoom(this, true);
  if (openEditorOnStart_) {
    if (HasEditor()) ToggleEditor(true);
    // Cleared so that the request counts for one start; later rounds also come through StartGame.
    openEditorOnStart_ = false;
  }
  if (itemAnim_) itemAnim_->SetAnimateMoves(1);
  Achievements* achievements = GameApp::CurrentAchievements();
  if (data_ && TracksAchievementTime() && achievements) achievements->StartTimer(data_->Name, inactive_);
  if (rules_) rules_->OnStart();
  if (data_ && data_->DisableTouchScroll) {
    if (HOMTouchScroll* scroll = HOMTouchScroll::Instance()) {
      touchScrollWasOn_ = !scroll->IsDisabled();
      scroll->SetDisabled(true);
    }
  }
  if (MinigameDebugMenus()) AddDebugMenu();
}

void HOMMinigameBase::EndGame() {
  if (MinigameDebugMenus()) RemoveDebugMenu();
  ClearAnimQueue(QueueStop::kEnd);
  RemoveLayerItem();
  if (itemAnim_) itemAnim_->Clear();
  if (ui_) ui_->Release();
  if (rules_) rules_->EndAll();
  CloseHintVideo();
  Achievements* achievements = GameApp::CurrentAchievements();
  if (data_ && TracksAchievementTime() && achievements) achievements->StopTimer(data_->Name, false);
  if (touchScrollWasOn_) {
    if (HOMTouchScroll* scroll = HOMTouchScroll::Instance()) scroll->SetDisabled(false);
    touchScrollWasOn_ = false;
  }
}

void HOMMinigameBase::Tick(float dt) {
  util::ProfileScope scope("Minigame_Tick");
  elapsed_ += dt;
  // won_ holds a win back until the hint video, item animation, front step and rules are all idle.
  // It is then cleared, so the effect starts once and Win can be accepted again.
  if (won_ && !IsBusy()) {
    if (endDelayEffect_) {
      PlayWinEffect(false);
      if (HOMMinigameEndDelay* running = RunningEffect()) running->Skip(true);
    }
    won_ = false;
  }
  if (itemAnim_) {
    itemAnim_->Update(dt);
    if (itemAnim_->IsFinished()) {
      // The layer item is taken away before the animation it draws is freed.
      RemoveLayerItem();
      itemAnim_->Clear();
      itemAnim_.reset();
    }
  }
  // Only the front step advances, and at most one step finishes per tick.
  if (!animQueue_.empty() && animQueue_.front()->Update(dt)) {
    std::unique_ptr<HOMMinigameQueuedStep> done = std::move(animQueue_.front());
    animQueue_.erase(animQueue_.begin());
    done->End();
    done.reset();
    OnItemAnimFinished();
    if (!animQueue_.empty()) animQueue_.front()->Start();
  }
  if (endDelayEffect_) endDelayEffect_->Update(dt);
  if (winRoundEffect_) {
    winRoundEffect_->Update(dt);
    if (winRoundEffect_->IsDone()) winRoundEffect_.reset();
  }
  if (ui_) ui_->Update(dt);
  HOMRoom* room = room_.Get();
  HOMSysOpt* options = HOMSysOpt::Instance();
  // While the room has no HUD this repeats every tick with false, where StartGame passes true
  // once.
  if (room && !room->HasHUD() && data_ && !data_->HintID.empty() && options) options->OnMinigameRoom(this, false);
  if (editor_) {
    editor_->Update(dt);
    if (editor_->IsClosed()) {
      editor_->Close();
      // Released before OnEditorClosed, so the handler already sees a game without an open editor.
      editor_.reset();
      OnEditorClosed();
    }
  }
  if (rules_) rules_->Tick(dt);
}

void HOMMinigameBase::EffectPass(HOMMinigameEndDelay& effect, const Vec2& origin, float scale,
                                 HOMMinigameEndDelay::Pass pass) const {
  // The delay masks itself, so that only one place decides which delays draw colour only.
  if (effectsColourOnly_) {
    effect.RenderMasked(origin, scale, pass);
  } else if (pass == HOMMinigameEndDelay::Pass::kRender) {
    effect.Render(origin, scale);
  } else {
    effect.RenderOver(origin, scale);
  }
}

void HOMMinigameBase::Render(const Vec2& origin, float scale) {
  util::ProfileScope scope("Minigame Render");
  // Skipped while a layer item exists, otherwise the animation would be drawn twice.
  if (itemAnim_ && !itemAnimLayer_.Get()) itemAnim_->Render(origin, scale);
  if (!animQueue_.empty()) animQueue_.front()->Render(origin, scale);
  for (HOMMinigameEndDelay* effect : {endDelayEffect_.get(), winRoundEffect_.get()}) {
    if (effect && effect->HasVisual()) EffectPass(*effect, origin, scale, HOMMinigameEndDelay::Pass::kRender);
  }
}

void HOMMinigameBase::RenderOver(const Vec2& origin, float scale) {
  util::ProfileScope scope("Minigame Render");
  // Rules draw twice in this pass: first beneath everything else, and at the end above it.
  if (rules_) rules_->Render(origin, scale, RulePass::kBelow);
  if (itemAnim_ && !itemAnimLayer_.Get()) itemAnim_->RenderOver(origin, scale);
  if (!animQueue_.empty()) animQueue_.front()->RenderOver(origin, scale);
  if (ui_) ui_->Render();
  for (HOMMinigameEndDelay* effect : {endDelayEffect_.get(), winRoundEffect_.get()}) {
    if (effect && effect->HasVisual()) EffectPass(*effect, origin, scale, HOMMinigameEndDelay::Pass::kRenderOver);
  }
  if (rules_) rules_->Render(origin, scale, RulePass::kOnTop);
}

void HOMMinigameBase::RenderUI(const Vec2& origin, float scale) {
  util::ProfileScope scope("Minigame Render");
  if (rules_) rules_->RenderUI(origin, scale, RulePass::kBelow);
  if (editor_) editor_->Render(origin, scale);
  if (ui_) ui_->RenderTop();
  if (rules_) rules_->RenderUI(origin, scale, RulePass::kOnTop);
}

void HOMMinigameBase::RenderDebug(const Vec2& origin, float scale) {
  if (itemAnim_) itemAnim_->RenderDebug(origin, scale);
}

// Only the front step of the queue counts, as those behind it have not started. The end delay and
// round effects do not make the game busy.
bool HOMMinigameBase::IsBusy() const {
  return GetHintVideo() || (itemAnim_ && itemAnim_->IsBusy()) || (!animQueue_.empty() && animQueue_.front()->IsBusy()) ||
         (rules_ && rules_->IsBusy());
}

// Takes ownership of the step and ignores null. With an empty queue, step A makes the size 1 and
// starts at once; step B makes it 2 and waits for Tick to finish A.
void HOMMinigameBase::QueueItemAnim(std::unique_ptr<HOMMinigameQueuedStep> step) {
  if (!step) return;
  animQueue_.push_back(std::move(step));
  if (animQueue_.size() == 1) animQueue_.front()->Start();
}

void HOMMinigameBase::ClearAnimQueue(QueueStop stop) {
  // Taken out first: a step's End may queue again.
  std::vector<std::unique_ptr<HOMMinigameQueuedStep>> steps = std::move(animQueue_);
  animQueue_.clear();
  for (auto& step : steps) {
    // With kEnd every step gets End, including those that were still waiting for their Start.
    if (stop == QueueStop::kEnd) step->End();
    step.reset();
  }
}

// ---- winning, rounds and resetting ----

void HOMMinigameBase::Win() {
  // Ignores repeated wins until Tick has dealt with the first one.
  if (won_) return;
  endedEarly_ = true;
  HOMMinigameManager::Instance().GetEvent(HOMMinigameManager::kWon).Notify(this, nullptr);
  if (rules_) rules_->OnWin();
  OnWin();
  won_ = true;
}

// Announces the win as Win does, but neither tests nor sets won_, so Tick plays no win effect on
// its account.
void HOMMinigameBase::SkipGame() {
  endedEarly_ = true;
  HOMMinigameManager::Instance().GetEvent(HOMMinigameManager::kWon).Notify(this, nullptr);
  if (rules_) rules_->OnWin();
  OnWin();
}

// The base game ignores the round number and restarts the same way for each round, always
// reporting success.
bool HOMMinigameBase::StartRound(int /*round*/) {
  RestartGame();
  return true;
}

void HOMMinigameBase::RestartGame() {
  roundOver_ = false;
  stopped_ = false;
  // Must be set before StartGame, which hands it to the achievement timer.
  inactive_ = true;
  StartGame();
}

void HOMMinigameBase::Stop() {
  stopped_ = true;
  // Unlike EndRound, this leaves the round not over, so a later FinishGame would not call the
  // rules' OnFinish.
  roundOver_ = false;
}

void HOMMinigameBase::EndRound() {
  stopped_ = true;
  // Set before FinishGame, which reads it to decide whether the rules hear OnFinish.
  roundOver_ = true;
  const bool last = IsLastRound();
  OnRoundOver(last, true);
  if (last) {
    FinishGame();
    Achievements* achievements = GameApp::CurrentAchievements();
    if (data_ && TracksAchievementTime() && achievements) {
      // The second argument is true only for a game ended through Win or SkipGame that is not
      // marked as a developer win.
      achievements->StopTimer(data_->Name, endedEarly_ && !developerWin_);
    }
  }
  if (holder_) holder_->UpdateStatusItem(StatusRefresh::kLater);
}

void HOMMinigameBase::OnRoundOver(bool last, bool playSound) {
  CloseHintVideo();
  // After the last round only the hint video is closed; the rule call and the sound belong to the
  // gaps between rounds.
  if (last) return;
  if (rules_) rules_->OnRoundOver();
  if (playSound) HOMAudioManager::Instance().PlayMinigameSound(this, kSoundOnEndRound);
}

void HOMMinigameBase::FinishGame() {
  HOMMinigameManager::Instance().GetEvent(HOMMinigameManager::kFinished).Notify(this, nullptr);
  if (ui_) ui_->OnGameFinished();
  // Reserved for a game whose round ran out without Win or SkipGame, since both set endedEarly_.
  if (rules_ && roundOver_ && !endedEarly_) rules_->OnFinish();
}

void HOMMinigameBase::ResetGame(int flag) {
  HOMRoom* room = room_.Get();
  if (room && data_ && !data_->OnResetGame.empty()) {
    room->RunActions(data_->OnResetGame, nullptr, ActionTiming::kNow, std::string());
  }
  CloseHintVideo();
  if (ui_) ui_->Setup();
  if (rules_) rules_->OnReset(flag);
  if (holder_) holder_->UpdateStatusItem(StatusRefresh::kLater);
}

bool HOMMinigameBase::IsLastRound() const {
  if (!holder_ || !data_) return true;
  // The round index counts from zero. With 3 rounds, indexes 0 and 1 give false and index 2 gives
  // true; a count of 1 or less is always the last round.
  return !(data_->Rounds > 1 && holder_->GetRoundIndex() + 1 < data_->Rounds);
}

int HOMMinigameBase::GetRound() const { return holder_ ? holder_->GetRoundIndex() + 1 : 1; }

float HOMMinigameBase::GetParamFloat(const std::string& key, float fallback) const {
  if (!data_) return fallback;
  // A key stored as a bare flag changes the fallback to 1, so its presence reads as "on" even when
  // the caller's default was 0.
  if (data_->Parameters.FindTyped(key, num::ParamSet::TYPE_FLAG)) fallback = 1.0f;
  return data_->Parameters.GetFloat(key, fallback);
}

int HOMMinigameBase::GetParamInt(const std::string& key, int fallback, int low, int high,
                                 num::OutOfRange rule) const {
  const num::DataPlace place{tables::kMinigames.file, "minigame " + (data_ ? data_->Name : std::string())};
  int value = fallback;
  // The value passes through float, so whole numbers beyond 16777216 may lose their last digits.
  // The fallback goes through the same bounds as a stored value.
  num::BoundInt(GetParamFloat(key, static_cast<float>(fallback)), low, high, rule, place, key.c_str(), &value);
  return value;
}

std::string HOMMinigameBase::GetParamString(const std::string& key, const std::string& fallback) const {
  return data_ ? data_->Parameters.GetString(key, fallback) : fallback;
}

bool HOMMinigameBase::TracksAchievementTime() const {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options && options->TracksMinigameTime();
}

// ---- the hint video ----

HOMOverlayVideo* HOMMinigameBase::GetHintVideo() const { return hintVideo_.Get(); }

void HOMMinigameBase::CloseHintVideo() {
  HOMOverlayVideo* video = hintVideo_.Get();
  // Dropped first, so that a nested call finds no video to close. The callback is then removed
  // before Close, which keeps closing from here from reaching it.
  hintVideo_ = nullptr;
  if (!video) return;
  video->SetFinishedCallback(nullptr);
  video->Close(std::string());
}

}  // namespace hom
