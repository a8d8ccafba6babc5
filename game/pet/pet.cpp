/*
 * Drives a pet from table records: an action picks an animation, the animation's end leads on to
 * another animation or action, and worn clothes replace sprites on the biped. Update runs this
 * chain: when the biped reports its animation has run out, ChainOn follows the animation links
 * first and only then marks the action done and queues a name in pendingAction_, which Update
 * starts after the old action's own Update has returned. Changes of animation or clothing end in
 * RebuildParts, where worn_ is laid over the biped's own sprites. The pet borrows its table
 * records, so the tables must not be reset while it lives.
 */
#include "game/pet/pet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "audio/bass_audio.h"
#include "core/file_io.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "core/random.h"
#include "core/vfs.h"
#include "game/pet/pet_data.h"
#include "game/pet/pet_helper_menu.h"
#include "ui/fonts/font_manager.h"

namespace pet {
namespace {

const PetAnimationInfo* PickVariant(const PetAnimationGroup* group) {
  // An empty group has to leave here, since the modulo below would divide by zero. With 3
  // variants, a CRand of 7 gives 7 % 3 = 1, the second one.
  if (!group || group->variants.empty()) return nullptr;
  return group->variants[static_cast<size_t>(CRand()) % group->variants.size()].get();
}

// The record stores its numbers little-endian whatever the machine.
bool WritePetWord(util::AbstractFile& file, uint32_t value) {
  // Each cast keeps the low eight bits: kPetStateTag, 0x50455401, is written as the bytes 01 54 45
  // 50.
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  return file.Write(bytes, sizeof(bytes));
}

bool ReadPetWord(vfs::FileData& data, uint32_t* value) {
  uint8_t bytes[4];
  if (!data.Read(bytes, sizeof(bytes))) return false;
  *value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
  return true;
}

// Copies the bit pattern instead of converting the number: 1.0f becomes 0x3F800000, not 1. memcpy
// avoids the undefined behaviour of reading a float through an integer pointer.
uint32_t FloatBits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof(bits));
  return bits;
}

float BitsFloat(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof(value));
  return value;
}

// A whole state record, read before any of it is applied.
struct PetStateRecord {
  float stats[kStatCount] = {};
  std::vector<std::string> worn;
};

// Reads the record at the data's position; *fault says what was wrong when it answers false.
bool ReadPetStateRecord(vfs::FileData& data, PetStateRecord* record, std::string* fault) {
  const auto refuse = [fault](const std::string& why) {
    *fault = why;
    return false;
  };
  uint32_t tag = 0;
  if (!ReadPetWord(data, &tag)) return refuse("it is cut short before its tag");
  if (tag != kPetStateTag) return refuse("its tag is wrong");
  uint32_t count = 0;
  if (!ReadPetWord(data, &count)) return refuse("it is cut short in its stat count");
  if (count != static_cast<uint32_t>(kStatCount)) return refuse("it holds " + std::to_string(count) + " stats, not 4");
  for (float& stat : record->stats) {
    uint32_t bits = 0;
    if (!ReadPetWord(data, &bits)) return refuse("it is cut short in its stats");
    stat = BitsFloat(bits);
    // LoadState's std::clamp would let a NaN through, because comparisons with it are false, so it
    // has to be stopped here.
    if (!std::isfinite(stat)) return refuse("a stat is not a finite number");
  }
  uint32_t wornCount = 0;
  if (!ReadPetWord(data, &wornCount)) return refuse("it is cut short in its clothing count");
  // The count is checked against the bytes there before it counts anything.
  if (wornCount > data.Remaining() / kMaxClothingName) {
    data.position = data.size;
    return refuse("it is cut short in its clothing names");
  }
  for (uint32_t i = 0; i < wornCount; ++i) {
    char field[kMaxClothingName];
    // The count test above has established that a whole field is there.
    data.Read(field, sizeof(field));
    const void* end = std::memchr(field, '\0', sizeof(field));
    if (!end) return refuse("a clothing name lacks its zero byte");
    record->worn.emplace_back(field, static_cast<const char*>(end) - field);
  }
  return true;
}

}  // namespace

// ---- Pet ----

Pet::Pet(const PetInfo* type) : type_(type) {}

// Defined here because pet.h only forward-declares PetHelperMenu, and the unique_ptr to it needs
// the complete type to delete it.
Pet::~Pet() = default;

void Pet::Render(Vec2 /*origin*/, float scale) {
  biped_.scale = scale;
  biped_.Render(Vec2());
}

std::string Pet::DebugText() {
  std::string text;
  if (animation_) {
    text += animation_->name + "(" + GetBipedAnimationName(animation_->anim) + ")";
    if (!animation_->nextAnim.empty()) text += "->" + animation_->nextAnim;
    text += "\n";
    for (float stat : stats_) text += std::to_string(static_cast<int>(stat * 100.0f)) + "\n";
  }
  for (const auto& [hash, clothing] : worn_) text += clothing->name + "\n";
  return text;
}

void Pet::RenderDebug(Vec2 origin, float zoom) {
  if (!type_) return;
  Font* font = FontManager::Instance().GetDefaultFont();
  if (!font) return;
  // At position (0.5, 0.5), origin (0, 0) and zoom 2 the text is centred on (1.0, 1.8).
  font->DrawTextCentered(DebugText(), (position + Vec2(0.0f, 0.4f) - origin) * zoom, Vec2(1.0f, 1.0f), 64,
                         FontManager::kOpaqueWhite);
}

void Pet::Update(float dt) {
  if (!type_) return;
  animationFinished_ = !biped_.Update(dt);
  // Without an action-end callback the pet does not chain on. The name is passed as a temporary
  // copy, so it stays valid even when the callback replaces the action through SetAction.
  if (animationFinished_ && actionEndCallback_ &&
      !actionEndCallback_(action_ ? action_->GetName() : std::string(), actionEndUser_)) {
    ChainOn();
  }
  if (action_) action_->Update(dt);
  // Checked after the action's Update, whose completion callback may have called SetAction; that
  // clears pendingAction_, so the callback's choice wins over the queued one. Otherwise the done
  // action is normally replaced in this same Update, before its callback could fire again.
  if (!pendingAction_.empty()) {
    std::string next;
    next.swap(pendingAction_);
    SetAction(next, nullptr, nullptr, Toggle::kOff);
  }
  if (helper_) helper_->Update(dt);
}

// Tries the animation's own nextAnim, then a variant that names this one as its predecessor, and
// ends the action only when both are lacking. An action can thus span several animations: with "a"
// leading to "b" and nothing after "b", it is marked done when "b" runs out.
void Pet::ChainOn() {
  if (animation_ && !animation_->nextAnim.empty()) {
    PlayAnimation(animation_->nextAnim);
    return;
  }
  if (animation_) {
    if (const PetAnimationInfo* follower = PetAnimationData::Instance().FindFollowing(*animation_)) {
      SetAnimation(follower);
      return;
    }
  }
  std::string next;
  if (action_) {
    action_->MarkDone();
    next = action_->GetNextAction();
  }
  // Only queued, not started: the done action must still get its Update, which fires its
  // completion callback.
  pendingAction_ = next.empty() ? "default" : next;
}

// The new action is made before the old one is deleted, so a failure leaves the old one running.
// The callback and the toggle are set before Start because Start may depend on them, as in
// PetWearAction. While Start runs, GetAction answers null, since action_ is assigned afterwards.
void Pet::SetAction(const std::string& name, PetAction::Callback callback, void* user, Toggle toggle) {
  if (!type_) return;
  std::unique_ptr<PetAction> next = PetActionFactory::Instance().CreateAction(this, name);
  if (next) {
    action_.reset();
    if (callback) next->SetCallback(callback, user);
    if (toggle == Toggle::kOn && next->IsToggleOn()) next->SetToggle();
    next->Start();
    action_ = std::move(next);
  } else {
    LOG_ERROR("Cannot create pet action " << name << "!");
  }
  pendingAction_.clear();
}

void Pet::SetAnimation(const PetAnimationInfo* variant) {
  if (!variant) {
    LOG_ERROR("Trying to set invalid animation for pet!");
    return;
  }
  animation_ = variant;
  biped_.Clear();
  biped_.SetAnimation(GetBipedAnimationName(variant->anim), true);
  // Needed after each change of animation; without it the worn clothes would not be laid over the
  // parts again.
  RebuildParts();
  if (!variant->playSound.empty()) audio::BassAudio::Instance().PlaySound(variant->playSound, 1.0f);
}

void Pet::PlayAnimation(const std::string& name) {
  const PetAnimationData& animations = PetAnimationData::Instance();
  const PetAnimationInfo* variant = PickVariant(animations.Find(name));
  if (!variant) variant = PickVariant(animations.Find("default"));
  if (!variant) {
    LOG_ERROR("No valid default animations for pet!");
    return;
  }
  SetAnimation(variant);
}

void Pet::AddKeyword(const std::string& /*keyword*/) {}

void Pet::ApplyPartSuffixes() {
  if (!type_) return;
  for (const auto& [hash, part] : PetPartData::Instance().Records()) {
    if (const std::string* suffix = type_->partSuffixes.Find(part->postCat)) {
      biped_.SetPartSuffix(part->name, *suffix);
    }
  }
}

void Pet::SetActionCallback(ActionEndCallback callback, void* user) {
  actionEndCallback_ = callback;
  actionEndUser_ = user;
}

void Pet::Initialize() {
  helper_ = std::make_unique<PetHelperMenu>();
  helper_->Attach(this);
  // Started while the stats are still 0, so its factors change nothing (0 + 0 * 0.5 = 0), and the
  // type's values copied below arrive unscaled. Because of that copy, a saved state has to be
  // loaded after this method, not before.
  SetAction(GetDefaultActionName(), nullptr, nullptr, Toggle::kOff);
  if (type_) {
    stats_[kHappy] = type_->happy;
    stats_[kFood] = type_->food;
    stats_[kLoyal] = type_->loyal;
    stats_[kSmart] = type_->smart;
  }
  initialised_ = true;
}

// After a failed write, written stays false and the && skips the remaining writes. A complete
// record takes 4 + 4 + 16 + 4 = 28 bytes plus kMaxClothingName for each worn piece.
bool Pet::SaveState(util::AbstractFile& file) {
  bool written = WritePetWord(file, kPetStateTag) && WritePetWord(file, kStatCount);
  for (float stat : stats_) written = written && WritePetWord(file, FloatBits(stat));
  written = written && WritePetWord(file, static_cast<uint32_t>(worn_.Count()));
  for (const auto& [hash, clothing] : worn_) {
    // The clothing table keeps names short enough for the field and its zero byte.
    char field[kMaxClothingName] = {};
    // Copying at most kMaxClothingName - 1 bytes keeps the field's last byte zero, which the
    // reader insists on.
    std::memcpy(field, clothing->name.data(), std::min(clothing->name.size(), kMaxClothingName - 1));
    written = written && file.Write(field, sizeof(field));
  }
  return written;
}

bool Pet::LoadState(vfs::FileData& data) {
  PetStateRecord record;
  std::string fault;
  if (!ReadPetStateRecord(data, &record, &fault)) {
    LOG_BADDATA("The pet's state record is refused: " << fault);
    return false;
  }
  for (int stat = 0; stat < kStatCount; ++stat) stats_[stat] = std::clamp(record.stats[stat], 0.0f, kMaxStat);
  // Goes through WearClothing, so a name the clothing table does not know is skipped and the
  // category rule applies to loaded clothes too.
  for (const std::string& name : record.worn) WearClothing(name);
  return true;
}

// The order matters: clothing images are set last, or LoadSprites would bring the parts' own
// sprites back over them. The Rewind means that putting on or taking off clothes also restarts the
// running animation.
void Pet::RebuildParts() {
  if (!type_) return;
  ApplyPartSuffixes();
  biped_.Rewind();
  biped_.LoadSprites();
  for (const auto& [hash, clothing] : worn_) biped_.SetPartImage(clothing->bone, clothing->sprite);
}

bool Pet::HasKeyword(const std::string& /*keyword*/) { return true; }

std::string Pet::GetBipedAnimationName(const std::string& anim) { return anim; }

std::string Pet::GetDefaultActionName() { return "default"; }

void Pet::SetMode(int mode) {
  if (mode == 0) {
    if (!initialised_) Initialize();
    PlayAnimation("default");
  } else if (mode == 1) {
    PlayAnimation("default");
  }
}

float Pet::GetStat(int index) const { return index >= 0 && index < kStatCount ? stats_[index] : 0.0f; }

void Pet::AddStat(int index, float delta) {
  if (index < 0 || index >= kStatCount) return;
  // A stat of 0.2 with a delta of -0.3 ends at 0, not -0.1.
  stats_[index] = std::clamp(stats_[index] + delta, 0.0f, kMaxStat);
}

void Pet::WearClothing(const std::string& name) {
  PetClothingInfo* clothing = PetClothingData::Instance().Find(name);
  if (!clothing) return;
  if (!clothing->category.empty()) {
    const uint32_t category = HashName(clothing->category, true);
    // Names are collected first because RemoveClothing erases from worn_, which must not happen
    // while the loop walks it. A piece that is already on excludes itself here and is put on again
    // below.
    std::vector<std::string> excluded;
    for (const auto& [hash, worn] : worn_) {
      if (!worn->category.empty() && HashName(worn->category, true) == category) excluded.push_back(worn->name);
    }
    for (const std::string& worn : excluded) RemoveClothing(worn);
  }
  worn_.InsertBorrowed(clothing->name, clothing);
  RebuildParts();
}

void Pet::RemoveClothing(const std::string& name) {
  const PetClothingInfo* clothing = worn_.Find(name);
  if (!clothing) return;
  // The record belongs to the clothing table, so the pointer outlasts its removal from worn_; the
  // bone is released while the piece is still known to be worn.
  biped_.ReleasePartSprite(clothing->bone);
  worn_.Remove(name);
  RebuildParts();
}

void Pet::RemoveClothingAt(Vec2 point) {
  if (BipedPart* part = biped_.PickPart(point, 0.0f)) RemoveClothing(part->sprite.GetFileName());
}

bool Pet::IsWearing(const std::string& name) const { return worn_.HasEntry(name); }

void Pet::GetMenuActions(const std::string& menu, std::vector<const PetActionInfo*>& out) {
  const uint32_t wanted = HashName(menu, true);
  for (const auto& [hash, action] : PetActionData::Instance().Records()) {
    // An action without a menu is never listed, even when the menu asked for is itself empty.
    if (action->menu.empty() || HashName(action->menu, true) != wanted) continue;
    if (action->hasKeyword.empty() || HasKeyword(action->hasKeyword)) out.push_back(action);
  }
}

// ---- PetFactory ----

PetFactory& PetFactory::Instance() {
  static PetFactory factory;
  return factory;
}

std::unique_ptr<Pet> CreatePet(const std::string& typeName) {
  // The record chooses the class and is also handed to the new pet, which keeps the pointer. The
  // pet has no action, helper menu or stats until SetMode(0).
  const PetInfo* type = PetData::Instance().Find(typeName);
  if (!type) {
    LOG_ERROR("Illegal pet type " << typeName);
    return nullptr;
  }
  return std::unique_ptr<Pet>(PetFactory::Instance().Create(type->className, type));
}

}  // namespace pet
