/*
 * Reads the dialog scripts into settings, scenes and per-character animation kinds, and runs the
 * short animations that move or fade a dialog actor. The settings have to be read before the
 * scenes, because their slot and option counts limit how much of a scene entry is read. Lookups
 * hand out pointers into the stored sets, so a reload or reset ends their life. For the
 * animations, a kind name goes to the factory, which makes an object that is not started. Start
 * then picks the end points, Update follows the shared counter and End sets the final state.
 */
#include "cutscene/dialog/dialog_data.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/bounded_number.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "cutscene/dialog/dialog.h"
#include "graphics/screen.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"

namespace cutscene {
namespace {

// The two data singletons: the run reset deletes them, and the next use reads the files again.
struct DialogDataStorage {
  std::unique_ptr<DialogData> data;
  std::unique_ptr<DialogAnimData> anims;
};

// The storage is a function-local static, so it exists from the first call on, however early that
// call comes.
DialogDataStorage& DialogStorage() {
  static DialogDataStorage storage;
  return storage;
}

std::string DialogFile(const char* name) { return std::string(kDialogFolder) + name; }

std::string DialogNumberedKey(const char* key, int number) { return FormatString("%s%i", key, number); }

// "name[n]": the talking slot n - 1, n held to 0..kMaxSlots (0: none); no or empty brackets give -1.
void ReadDialogVoiceOver(const std::string& text, const num::DataPlace& place, DialogSceneInfo& scene) {
  scene.voiceOver.clear();
  scene.voiceOverSlot = -1;
  if (text.empty()) return;
  const std::pair<std::string, std::string> parts = SplitBrackets(text, '[', ']');
  scene.voiceOver = parts.first;
  if (!parts.second.empty()) {
    // For example "line[2]" gives slot 1, "line[0]" gives -1 and "line[9]" is held to 3 and gives
    // slot 2. Holding the number before the subtraction keeps the result within -1..2, so a slot
    // that is not -1 can index the slot arrays.
    scene.voiceOverSlot = num::ClampInt(ReadInt(parts.second), 0, DialogSettings::kMaxSlots, place, "Voiceover") - 1;
  }
}

// Gives the animation classes that need nothing but an owner one plain function signature, which
// the factory can store beside a kind name. The result is a raw owning pointer;
// DialogAnimFactory::Create wraps it.
template <typename Kind>
DialogAnim* MakeDialogAnim(DialogActor* owner) {
  return new Kind(owner);
}

// The fade's constructor also takes a direction, so it cannot go through MakeDialogAnim, and each
// direction gets a maker of its own.
DialogAnim* MakeDialogFadeIn(DialogActor* owner) { return new DialogAnimFade(owner, DialogAnimFade::Direction::kIn); }
DialogAnim* MakeDialogFadeOut(DialogActor* owner) { return new DialogAnimFade(owner, DialogAnimFade::Direction::kOut); }

}  // namespace

// ---- DialogData ----

DialogData::DialogData() = default;

// The object is stored before Load runs, so a call to Instance from within the loading would get
// the partly filled object instead of starting a second load.
DialogData& DialogData::Instance() {
  std::unique_ptr<DialogData>& data = DialogStorage().data;
  if (!data) {
    // The constructor is private, which rules out std::make_unique here.
    data.reset(new DialogData());
    data->Load();
  }
  return *data;
}

// References from Instance and GetSettings, and scene pointers from FindScene, dangle after this;
// fetch them again instead of keeping them across a reset.
void DialogData::ResetInstance() { DialogStorage().data.reset(); }

// The order matters: ReadScene loops up to slotCount and optionCount. Read before the settings,
// the scenes would be cut to the default of one slot and one option.
void DialogData::Load() {
  LoadSettings(DialogFile(kSettingsFile));
  LoadScenes(DialogFile(kScenesFile));
  Close();
}

// The settings are read through a script state of their own, which is destroyed on the failing
// path as well as at the end.
void DialogData::LoadSettings(const std::string& file) {
  script::LuaState* state = script::CreateState(false);
  if (!state || !script::DoFile(state, file)) {
    LOG_ERROR("Unable to load dialog data " << file << "!");
    // When the state was created but the script failed, the state still has to be released before
    // returning.
    if (state) script::DestroyState(state);
    return;
  }
  const script::LuaObject table = script::GetGlobal(state, "DialogData");
  if (table.IsTable()) {
    DialogSettings& s = settings_;
    // Each read passes the current value as its fallback, so a key the table lacks leaves the
    // default from DialogSettings in place.
    s.panel = script::GetString(table, "Panel", s.panel);
    s.textBubble = script::GetString(table, "TextBubble", s.textBubble);
    s.optionBubble = script::GetString(table, "OptionBubble", s.optionBubble);
    s.uiAnimation = script::GetString(table, "UIAnimation", s.uiAnimation);
    s.optionType = script::GetString(table, "OptionType", s.optionType);
    s.optionWidget = script::GetString(table, "OptionWidget", s.optionWidget);
    const num::DataPlace place{file, "DialogData"};
    s.optionCount = script::GetBoundedInt(table, "OptionC", s.optionCount, 0, DialogSettings::kMaxOptions, place);
    s.slotCount = script::GetBoundedInt(table, "SlotC", s.slotCount, 0, DialogSettings::kMaxSlots, place);
    // Script keys count from 1 and the array from 0: "Slot1" fills slots[0]. The bound put on
    // slotCount just above keeps the index inside the array.
    for (int i = 0; i < s.slotCount; ++i) s.slots[i] = script::GetVec2(table, DialogNumberedKey("Slot", i + 1).c_str(), s.slots[i]);
    s.hideOptions = script::GetBool(table, "HideOptions", s.hideOptions);
    s.disableUIHide = script::GetBool(table, "DisableUIHide", s.disableUIHide);
    s.clickAnywhere = script::GetBool(table, "ClickAnywhere", s.clickAnywhere);
    s.resizeBubble = script::GetBool(table, "ResizeBubble", s.resizeBubble);
    s.delayedVO = script::GetBool(table, "DelayedVO", s.delayedVO);
    s.autoAdvance = script::GetBool(table, "AutoAdvance", s.autoAdvance);
  }
  script::DestroyState(state);
}

void DialogData::LoadScenes(const std::string& file) {
  scenes_.Clear();
  script::ForEachEntry(*this, file, "DialogScene", [this](const script::LuaObject& entry) {
    std::unique_ptr<DialogSceneInfo> scene = ReadScene(entry);
    if (!scene) return;
    // The name is copied out first: the arguments of the next call are evaluated in no fixed
    // order, so the move could empty the scene before its name is read.
    const std::string name = scene->name;
    scenes_.Insert(name, std::move(scene));
  });
}

// Gives null for an entry without a name, which LoadScenes skips. Slots and options beyond the
// counts in the settings are not read, even if the entry has them.
std::unique_ptr<DialogSceneInfo> DialogData::ReadScene(const script::LuaObject& entry) const {
  const std::string name = script::GetString(entry, "Name", "");
  if (name.empty()) return nullptr;
  auto scene = std::make_unique<DialogSceneInfo>();
  scene->name = name;
  scene->bubbleText = script::GetString(entry, "TextBubble", "");
  // The script gives whole numbers, scaled here by the inverse screen size: an OffsetX of 192 with
  // an inverse width of 1/1920 becomes 0.1.
  scene->offset = Vec2(static_cast<float>(script::GetInt(entry, "OffsetX", 0)) * g_screen.inverseWidth,
                       static_cast<float>(script::GetInt(entry, "OffsetY", 0)) * g_screen.inverseHeight);
  ReadDialogVoiceOver(script::GetString(entry, "Voiceover", ""), {DialogFile(kScenesFile), "scene " + name}, *scene);

  // Only a scene with exactly one character knows who speaks an unbracketed voice-over.
  int singleSlot = -1;
  int filled = 0;
  for (int i = 0; i < settings_.slotCount; ++i) {
    std::string& character = scene->slotCharacters[i];
    character = script::GetString(entry, DialogNumberedKey("Slot", i + 1).c_str(), "");
    // An empty slot is passed over and does not end the loop, so a scene may fill slot 3 alone.
    // The skipped slot keeps its empty strings and priority 0.
    if (character.empty()) continue;
    scene->slotAnimations[i] = script::GetString(entry, DialogNumberedKey("Animation", i + 1).c_str(), "");
    scene->slotTypes[i] = script::GetString(entry, DialogNumberedKey("Type", i + 1).c_str(), "character");
    scene->slotPriorities[i] = script::GetInt(entry, DialogNumberedKey("Priority", i + 1).c_str(), 0);
    // Holds the slot index while exactly one character was found and falls back to -1 from the
    // second on. With slots 1 and 3 filled it goes 0, then -1.
    singleSlot = ++filled == 1 ? i : -1;
  }
  if (filled == 1 && !scene->voiceOver.empty() && scene->voiceOverSlot < 0) scene->voiceOverSlot = singleSlot;

  // The first empty text ends the options, so the filled ones lie without gaps at 0..optionCount -
  // 1. With "OptionText1" and "OptionText3" set but no "OptionText2", optionCount is 1.
  for (int i = 0; i < settings_.optionCount; ++i) {
    const std::string text = script::GetString(entry, DialogNumberedKey("OptionText", i + 1).c_str(), "");
    if (text.empty()) break;
    scene->optionTexts[i] = text;
    scene->optionActions[i] = script::GetString(entry, DialogNumberedKey("OptionAction", i + 1).c_str(), "");
    ++scene->optionCount;
  }
  return scene;
}

// The scene stays owned by the set; the pointer is good until LoadScenes or ResetInstance.
const DialogSceneInfo* DialogData::FindScene(const std::string& name) const { return scenes_.Find(name); }

// ---- DialogAnimData ----

DialogAnimData::DialogAnimData() = default;

DialogAnimData& DialogAnimData::Instance() {
  std::unique_ptr<DialogAnimData>& anims = DialogStorage().anims;
  if (!anims) {
    anims.reset(new DialogAnimData());
    anims->Read(DialogFile(kFile));
  }
  return *anims;
}

// The two default kinds are static and would outlive the deleted instance, so they are put back by
// hand. A kind set through SetDefaultEnter or SetDefaultLeave has to be set again after a reset.
void DialogAnimData::ResetInstance() {
  DialogStorage().anims.reset();
  defaultEnter_ = "enter";
  defaultLeave_ = "exit";
}

void DialogAnimData::Read(const std::string& file) {
  characters_.Clear();
  script::ForEachEntry(*this, file, kTable, [this](const script::LuaObject& entry) { ReadEntry(entry); });
  Close();
}

// Entries that share a character name gather in one set, which the first of them creates; the
// "Scene" field then decides where in the set an entry goes.
void DialogAnimData::ReadEntry(const script::LuaObject& entry) {
  const std::string name = script::GetString(entry, "Name", "");
  if (name.empty()) return;
  DialogAnimSet* set = characters_.Find(name);
  if (!set) {
    characters_.Insert(name, std::make_unique<DialogAnimSet>());
    // Ownership went into characters_ with the insert, so the set is looked up again to get a
    // pointer to it.
    set = characters_.Find(name);
  }
  const std::string scene = script::GetString(entry, "Scene", "");
  auto info = std::make_unique<DialogAnimInfo>();
  info->enter = script::GetString(entry, "Enter", "");
  info->leave = script::GetString(entry, "Leave", "");
  info->slide = script::GetString(entry, "Slide", "");
  if (!scene.empty()) {
    set->scenes.Insert(scene, std::move(info));
  } else if (!set->defaults) {
    // The first scene-less entry of a character is its default.
    const DialogAnimInfo* defaults = info.get();
    // The plain pointer was taken before the move, which empties info. It is kept only if the
    // insert took the entry; otherwise it would point at a deleted object.
    if (set->scenes.Insert("default", std::move(info))) set->defaults = defaults;
  }
}

// One entry is returned whole: a scene's entry is not filled up from the character's default entry
// where it leaves a field empty.
const DialogAnimInfo* DialogAnimData::Find(const std::string& character, const std::string& scene) const {
  const DialogAnimSet* set = characters_.Find(character);
  if (!set) return nullptr;
  if (!scene.empty()) {
    if (const DialogAnimInfo* info = set->scenes.Find(scene)) return info;
  }
  return set->defaults;
}

// If the scene's entry has no "Enter", the process-wide kind is used, even when the character's
// default entry names one.
std::string DialogAnimData::GetEnter(const std::string& character, const std::string& scene) const {
  const DialogAnimInfo* info = Find(character, scene);
  return info && !info->enter.empty() ? info->enter : defaultEnter_;
}

std::string DialogAnimData::GetLeave(const std::string& character, const std::string& scene) const {
  const DialogAnimInfo* info = Find(character, scene);
  return info && !info->leave.empty() ? info->leave : defaultLeave_;
}

// Unlike entering and leaving, sliding has no changeable default; the fallback is fixed.
std::string DialogAnimData::GetSlide(const std::string& character, const std::string& scene) const {
  const DialogAnimInfo* info = Find(character, scene);
  return info && !info->slide.empty() ? info->slide : "slide";
}

// ---- DialogAnim ----

void DialogAnim::Update(float dt) { CountDown(dt); }

// The call in which the time runs out already returns false, so Move and the fade skip their step
// there. With steps of 0.2 s the first two calls return true and the third, at 0.6 s, returns
// false.
bool DialogAnim::CountDown(float dt) {
  counter_.Update(dt);
  if (counter_.IsDone()) {
    done_ = true;
    return false;
  }
  return true;
}

void DialogAnim::Move(float dt) {
  if (!CountDown(dt)) return;
  // A straight line between the two points: from x 1.0 to x 0.4, a progress of 0.5 gives 0.7.
  owner_->SetPosition(start_ + (end_ - start_) * counter_.GetProgress());
}

// Asked at the top of the Start methods that set up a motion. On false they mark the animation
// done at once, so no Update is needed before End.
bool DialogAnim::CanRun() const { return owner_->GetVisual() && owner_->GetScene(); }

Vec2 DialogAnim::GetTarget() const {
  const Vec2 size = owner_->GetVisualSize();
  const Vec2 slot = owner_->GetSlotPoint();
  // The slot point is the middle of the feet and y grows downwards. A slot at (0.5, 0.9) with a
  // visual of 0.2 by 0.6 gives the top-left point (0.4, 0.3).
  return Vec2(slot.x - size.x * 0.5f, slot.y - size.y);
}

void DialogAnimEnter::Start() {
  if (!CanRun()) {
    done_ = true;
    return;
  }
  const Vec2 target = GetTarget();
  end_ = target;
  // A slot left of the middle is entered from one visual width beyond the left edge. Any other
  // slot, 0.5 included, is entered from the right edge with the visual flipped.
  if (owner_->GetSlotPoint().x < 0.5f) {
    start_ = Vec2(-owner_->GetVisualSize().x, target.y);
  } else {
    start_ = Vec2(1.0f, target.y);
    owner_->SetFlip(true);
  }
  // Placed at once, so that the actor is not drawn at an older position before the first Update.
  owner_->SetPosition(start_);
}

// Puts the actor exactly on its slot, since the last step of Move falls short of the end point.
void DialogAnimEnter::End() { owner_->SetPosition(end_); }

void DialogAnimExit::Start() {
  if (!CanRun()) {
    owner_->SetLeaving();
    done_ = true;
    return;
  }
  const float width = owner_->GetVisualSize().x;
  start_ = owner_->GetPosition();
  // The middle of the visual picks the side. With width 0.2, x 0.3 has its middle at 0.4 and
  // leaves left to -0.2, while x 0.45 has it at 0.55 and leaves right to 1.0.
  end_ = start_.x + width * 0.5f < 0.5f ? Vec2(-width, start_.y) : Vec2(1.0f, start_.y);
}

void DialogAnimExit::End() { owner_->SetLeaving(); }

void DialogAnimSlide::Start() {
  if (!CanRun()) {
    owner_->SetLeaving();
    done_ = true;
    return;
  }
  // Starting from the present position avoids a jump. The end comes from the owner's slot point,
  // so the owner must have its new slot before Start is called.
  start_ = owner_->GetPosition();
  end_ = GetTarget();
  owner_->SetFlip(owner_->GetSlotPoint().x > 0.5f);
}

void DialogAnimFade::Start() {
  if (!CanRun()) {
    done_ = true;
    return;
  }
  // Both points are the slot: a fade does not travel, and its Update changes only the alpha.
  start_ = end_ = GetTarget();
  owner_->SetPosition(end_);
  // The first alpha is set here, so that a fade-in does not show the actor opaque until the first
  // Update.
  owner_->SetAlpha(direction_ == Direction::kIn ? 0.0f : 1.0f);
}

void DialogAnimFade::Update(float dt) {
  if (!CountDown(dt)) return;
  const float progress = counter_.GetProgress();
  // At a progress of 0.25 a fade-in has alpha 0.25 and a fade-out 0.75.
  owner_->SetAlpha(direction_ == Direction::kIn ? progress : 1.0f - progress);
}

void DialogAnimFade::End() {
  owner_->SetPosition(end_);
  if (direction_ == Direction::kIn) {
    owner_->SetAlpha(1.0f);
  } else {
    owner_->SetAlpha(0.0f);
    owner_->SetLeaving();
  }
}

// ---- DialogAnimFactory ----

DialogAnimFactory& DialogAnimFactory::Instance() {
  static DialogAnimFactory factory;
  return factory;
}

DialogAnimFactory::DialogAnimFactory() {
  // These names are what the scripts write. "enter", "exit" and "slide" are also the built-in
  // fallbacks of DialogAnimData, so renaming one here means changing it there.
  Register(&MakeDialogAnim<DialogAnimEnter>, "enter");
  Register(&MakeDialogAnim<DialogAnimExit>, "exit");
  Register(&MakeDialogAnim<DialogAnimSlide>, "slide");
  Register(&MakeDialogFadeIn, "fadein");
  Register(&MakeDialogFadeOut, "fadeout");
}

}  // namespace cutscene
