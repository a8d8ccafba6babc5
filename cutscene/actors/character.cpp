/*
 * Reads the character Lua files into one registry of records and plays them on screen. A Character
 * looks its record up in the registry, and Update steps its animation's layers or its biped until
 * all have ended, when OnAnimationFinished picks what follows. The layers' current frame, done
 * mark and sprite live in the registry's records, not in the Character, so characters that show
 * the same animation share them. The record pointers a Character holds last only until the
 * registry is cleared. BipedActor needs no registry and drives a biped instance directly.
 */
#include "cutscene/actors/character.h"

#include <algorithm>
#include <strings.h>

#include "app/shell/game_app.h"
#include "core/directory_list.h"
#include "core/log.h"
#include "core/random.h"
#include "core/vfs.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "script/scripthelper.h"

namespace cutscene {

namespace {

constexpr uint32_t kHitBoxColour = 0xFFFF0000;

Character::VoiceLevelSource g_characterVoiceLevel = nullptr;

// An installed source wins over the current voice helper; -1 is the answer when there is neither.
float CurrentVoiceLevel() {
  if (g_characterVoiceLevel) return g_characterVoiceLevel();
  audio::AudioVOHelper* voice = audio::AudioVOHelper::GetCurrent();
  return voice ? voice->GetLevel() : -1.0f;
}

// Character files give pixels of the current screen.
Vec2 CharacterPixelsToScreen(const Vec2& pixels) {
  // With inverse sizes of 0.001 and 0.002, the pixels (250, 100) become (0.25, 0.2).
  return Vec2(pixels.x * g_screen.inverseWidth, pixels.y * g_screen.inverseHeight);
}

// A bare string is short for a frame with nothing but a picture; a table without "Duration" gets
// -1.
CharacterFrameInfo ReadCharacterFrame(const script::LuaObject& value) {
  CharacterFrameInfo frame;
  if (value.IsString()) {
    frame.anim = value.GetString();
  } else {
    frame.anim = script::GetString(value, "Anim", "");
    frame.duration = script::GetFloat(value, "Duration", -1.0f);
    frame.event = script::GetString(value, "Event", "");
    frame.sfx = script::GetString(value, "SFX", "");
  }
  return frame;
}

std::unique_ptr<CharacterLayerInfo> ReadCharacterLayer(const script::LuaObject& table, const std::string& animation) {
  auto layer = std::make_unique<CharacterLayerInfo>();
  layer->sort = script::GetFloat(table, "Sort", 0.0f);
  layer->offset = CharacterPixelsToScreen(script::GetVec2(table, "Offset", Vec2(0.0f, 0.0f)));
  layer->wrapAnim = script::GetBool(table, "WrapAnim", true);
  layer->lipSync = script::GetBool(table, "LipSync", false);
  const script::LuaObject frames = script::GetField(table, "Frames");
  if (frames.IsString()) {
    layer->frames.push_back(ReadCharacterFrame(frames));
  } else if (frames.IsTable() && frames.GetCount() > 0) {
    const int count = frames.GetCount();
    for (int i = 1; i <= count; ++i) {
      const script::LuaObject frame = frames.RawGetAt(i);
      // Entries of other types are skipped, so the layer may have fewer frames than the table has
      // entries.
      if (frame.IsString() || frame.IsTable()) layer->frames.push_back(ReadCharacterFrame(frame));
    }
  } else {
    // An empty table ends here too. The layer is kept without frames, and ShowFrame then does
    // nothing for it.
    LOG_ERROR("No valid animation frames in animation " << animation);
  }
  // A mouth needs at least two frames to choose from. Without a tracker, because of a single frame
  // or a failed Setup, the layer plays through its frames like any other.
  if (layer->lipSync && layer->GetFrameCount() > 1) {
    auto tracker = std::make_unique<audio::AudioLipSync>();
    if (tracker->Setup(layer->GetFrameCount(), nullptr)) layer->lipSyncTracker = std::move(tracker);
  }
  return layer;
}

std::unique_ptr<CharacterAnimInfo> ReadCharacterAnimation(const std::string& name, const script::LuaObject& table) {
  auto animation = std::make_unique<CharacterAnimInfo>();
  animation->name = name;
  animation->nextAnim = script::GetString(table, "NextAnim", "");
  animation->onClick = script::GetString(table, "OnClick", "");
  animation->onClickAnim = script::GetString(table, "OnClickAnim", "");
  animation->triggerEvent = script::GetString(table, "TriggerEvent", "");
  animation->basePos = CharacterPixelsToScreen(script::GetVec2(table, "BasePos", Vec2(0.0f, 0.0f)));
  const script::LuaObject bipeds = script::GetField(table, "BipedAnim");
  if (bipeds.IsString()) {
    animation->bipedAnims.push_back(bipeds.GetString());
  } else {
    animation->bipedAnims = script::GetStringArray(table, "BipedAnim");
  }
  const script::LuaObject layers = script::GetField(table, "Layers");
  const int count = layers.IsTable() ? layers.GetCount() : 0;
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject layer = layers.RawGetAt(i);
    if (layer.IsTable()) animation->layers.push_back(ReadCharacterLayer(layer, name));
  }
  return animation;
}

// The animation sets, in the order they were made: the listed ones, then "Idle" when not listed.
std::vector<CharacterAnimSet*> ReadCharacterAnimSets(const script::LuaObject& table, CharacterInfo& info) {
  std::vector<std::string> names = script::GetStringArray(table, "AnimSets");
  // Added last so that its index alone tells it from a listed name: {"Talk", "Idle"} becomes Talk,
  // Idle, Idle, and the final one is skipped silently, while a name the file itself repeats is
  // reported.
  names.push_back("Idle");
  std::vector<CharacterAnimSet*> sets;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    const bool implicitIdle = i + 1 == names.size();
    if (info.animSets.HasEntry(name)) {
      if (!implicitIdle) LOG_BADDATA("Duplicate animset name '" << name << "' !!");
      continue;
    }
    auto set = std::make_unique<CharacterAnimSet>();
    set->name = name;
    // The plain pointer stays good after the move below, which hands over ownership but leaves the
    // set where it is.
    sets.push_back(set.get());
    info.animSets.Insert(name, std::move(set));
  }
  return sets;
}

}  // namespace

// ---- Records ----

void CharacterLayerInfo::ShowFrame() {
  // An index out of range leaves the sprite with the picture it had.
  if (currentFrame < 0 || currentFrame >= GetFrameCount()) return;
  sprite.Load(frames[currentFrame].anim, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
}

bool CharacterInfo::HasAnimations(const std::string& setName) const {
  const CharacterAnimSet* set = animSets.Find(setName);
  return set && !set->animations.empty();
}

std::string CharacterInfo::RandomAnimation(const std::string& setName) const {
  const CharacterAnimSet* set = animSets.Find(setName);
  // PlayAnimation looks "none" up like any other name, so unless the character defines such an
  // animation the call changes nothing.
  if (!set || set->animations.empty()) return "none";
  return set->animations[static_cast<size_t>(CRand()) % set->animations.size()];
}

// ---- CharacterData ----

CharacterData& CharacterData::Storage() {
  static CharacterData data;
  return data;
}

// Loads on first use and again after a reset. ResetInstance and ReleaseSprites go through
// Storage() instead, so that clearing up never sets off a load.
CharacterData& CharacterData::Instance() {
  CharacterData& data = Storage();
  if (!data.loaded_) data.LoadAll();
  return data;
}

const CharacterInfo* CharacterData::Find(const std::string& name) { return characters_.Find(name); }

// Destroys the records, so pointers that Find gave out must not be used afterwards. The next
// Instance() call reads the files anew.
void CharacterData::ResetInstance() {
  CharacterData& data = Storage();
  data.characters_.Clear();
  data.loaded_ = false;
}

void CharacterData::LoadAll() {
  characters_.Clear();
  // Set before any file is read, so that an Instance() call made during the load gets the registry
  // as it stands instead of starting over.
  loaded_ = true;
  // The layers' sprites hold pictures and masks of the graphics state, which the running
  // application's shutdown frees before the registry is reset: they let go of them first.
  if (GameApp::Current) GameApp::Current->AddShutdownCallback(&CharacterData::ReleaseSprites, true);
  std::vector<std::string> files;
  vfs::VFS& fileSystem = vfs::VFS::Instance();
  fileSystem.ListFiles(files, "character", "lua");
  fileSystem.ListFiles(files, "character", "luac");
  // Only when the virtual file system lists nothing are the directories scanned, compiled files
  // first.
  if (files.empty()) {
    for (const char* pattern : {"character/*.luac", "character/*.lua"}) {
      util::DirectoryList list;
      list.Scan(pattern);
      for (int i = 0; i < list.GetCount(); ++i) files.push_back("character/" + GetFileName(list.GetPath(i)));
    }
  }
  for (const std::string& file : files) {
    if (::strcasecmp(GetFileName(file).c_str(), "sprites.lua") == 0) continue;
    // The first file of a title that loads wins. One that failed left no entry, so a file of the
    // same title with the other extension still gets its turn.
    if (characters_.HasEntry(GetFileTitle(file))) continue;
    LoadFile(file);
  }
}

void CharacterData::LoadFile(const std::string& file) {
  script::LuaState* state = script::CreateState(false);
  if (!state || !script::DoFile(state, file)) {
    LOG_ERROR("Unable to load character data " << file << "!");
    script::DestroyState(state);
    return;
  }
  const script::LuaObject table = script::GetGlobal(state, "Character");
  // A script that runs but defines no "Character" table is passed over without a log line.
  if (!table.IsTable()) {
    script::DestroyState(state);
    return;
  }
  auto info = std::make_unique<CharacterInfo>();
  info->name = GetFileTitle(file);
  info->isBiped = script::GetBool(table, "IsBiped", false);
  info->shouldShow = script::GetString(table, "ShouldShow", "");
  info->shouldHide = script::GetString(table, "ShouldHide", "");
  info->timeout = script::GetString(table, "Timeout", "");
  info->fadeIn = script::GetFloat(table, "FadeIn", -1.0f);
  info->fadeOut = script::GetFloat(table, "FadeOut", -1.0f);
  info->xFade = script::GetFloat(table, "XFade", -1.0f);
  info->pos = CharacterPixelsToScreen(script::GetVec2(table, "Pos", Vec2(0.0f, 0.0f)));
  for (CharacterAnimSet* set : ReadCharacterAnimSets(table, *info)) {
    // The set's name is also the field that lists its animations: the set "Talk" is filled from
    // the array Character.Talk. The names are not checked here against the animations that exist.
    set->animations = script::GetStringArray(table, set->name.c_str());
  }
  for (const std::string& name : script::GetStringArray(table, "Animations")) {
    // "Animations" holds only names; each animation is a global table of that name in the same
    // file. Names without a table, and repeated ones, are skipped.
    const script::LuaObject animation = script::GetGlobal(state, name.c_str());
    if (animation.IsTable() && !info->animations.HasEntry(name)) {
      info->animations.Insert(name, ReadCharacterAnimation(name, animation));
    }
  }
  // Copied out first, because the call below gives the record away while it still needs the key.
  const std::string name = info->name;
  if (!name.empty()) characters_.Insert(name, std::move(info));
  script::DestroyState(state);
}

void CharacterData::ReloadSprites(const std::string& name) {
  for (const auto& entry : characters_) {
    const CharacterInfo& info = *entry.second;
    // The registry is keyed by hash, so the name is compared as one. An empty name reloads every
    // character.
    if (!name.empty() && characters_.HashOf(name) != entry.first) continue;
    for (const auto& animation : info.animations) {
      for (const std::unique_ptr<CharacterLayerInfo>& layer : animation.second->layers) {
        if (layer->sprite.HasImage()) layer->sprite.Reload();
      }
    }
  }
}

// Empties the sprites but keeps the records, so characters that still point at them stay valid.
void CharacterData::ReleaseSprites() {
  for (const auto& entry : Storage().characters_) {
    for (const auto& animation : entry.second->animations) {
      for (const std::unique_ptr<CharacterLayerInfo>& layer : animation.second->layers) layer->sprite.Release();
    }
  }
}

// ---- Character ----

Character::Character(ActorCutscene* owner) : Actor(owner) { SetKind(0); }

// Null brings back the level of the current voice helper.
void Character::SetVoiceLevelSource(VoiceLevelSource source) { g_characterVoiceLevel = source; }

Character::~Character() = default;

// Forgets the old animation and biped before the record changes, as both belong to the former
// character. An unknown name leaves no record, and then updating, drawing, playing and talking do
// nothing. No animation starts here: the next Update picks an idle one unless PlayAnimation comes
// first.
void Character::SetCharacter(const std::string& name) {
  biped_.reset();
  current_ = nullptr;
  hasLipSync_ = false;
  info_ = CharacterData::Instance().Find(name);
  if (info_ && info_->isBiped) biped_ = std::make_unique<BipedInstance>();
}

void Character::PlayAnimation(const std::string& name) {
  if (!info_) return;
  const CharacterAnimInfo* animation = info_->animations.Find(name);
  // An unknown name leaves the running animation as it is.
  if (!animation) return;
  current_ = animation;
  hasLipSync_ = false;
  if (biped_ && !animation->bipedAnims.empty()) {
    biped_->Clear();
    // One of the listed biped animations is drawn at random each time, so a repeat may look
    // different.
    biped_->SetAnimation(animation->bipedAnims[static_cast<size_t>(CRand()) % animation->bipedAnims.size()], false);
    biped_->LoadSprites();
    return;
  }
  // Rewinds every layer, as the shared records still hold the frame and done mark of the last
  // playback.
  for (const std::unique_ptr<CharacterLayerInfo>& layer : animation->layers) {
    layer->currentFrame = 0;
    layer->done = false;
    if (layer->lipSyncTracker) hasLipSync_ = true;
    layer->ShowFrame();
  }
}

void Character::Update(float dt) {
  if (!info_) return;
  if (current_) {
    if (biped_) {
      UpdateBiped(dt);
    } else {
      UpdateLayers(dt);
    }
    // An animation that ended without a successor leaves the choice of an idle one to the next
    // update, after the finished event's listeners had their say.
    return;
  }
  // The idle animation is only started here; it first advances on the next update.
  if (info_->HasAnimations("Idle")) PlayAnimation(info_->RandomAnimation("Idle"));
}

void Character::UpdateBiped(float dt) {
  if (!biped_->Update(dt)) {
    // For a Character the current frame is merely a running mark: 1 while the animation plays, 0
    // once it has ended.
    SetCurrentFrame(0);
    OnAnimationFinished();
  } else {
    SetCurrentFrame(1);
  }
}

// The size is the far corner over all layers, taken before they advance: a layer at 0.1 that is
// 0.3 wide and one at 0.25 that is 0.1 wide give 0.4. The animation ends when every layer is done.
// A layer stays done once its first pass is over, so a short wrapping one keeps playing until the
// longest has finished. With no layers at all, the animation ends on its first update.
void Character::UpdateLayers(float dt) {
  Vec2 size(0.0f, 0.0f);
  int done = 0;
  for (const std::unique_ptr<CharacterLayerInfo>& layer : current_->layers) {
    const Vec2 extent = layer->offset + layer->sprite.GetSize();
    size = Vec2(std::max(size.x, extent.x), std::max(size.y, extent.y));
    if (layer->lipSyncTracker) UpdateMouth(*layer, dt);
    if (AdvanceLayer(*layer, dt)) ++done;
  }
  SetSize(size);
  if (done == static_cast<int>(current_->layers.size())) {
    SetCurrentFrame(0);
    OnAnimationFinished();
  } else {
    SetCurrentFrame(1);
  }
}

void Character::UpdateMouth(CharacterLayerInfo& layer, float dt) {
  int frame = 0;
  if (talking_) {
    frame = layer.lipSyncTracker->Update(dt, CurrentVoiceLevel());
  } else {
    // A silent mouth rests on frame 0, and the tracker starts afresh with the next speech.
    layer.lipSyncTracker->Reset();
  }
  // The upper bound is at least 1, since a tracker is only made for layers with more than one
  // frame.
  frame = std::clamp(frame, 0, layer.GetFrameCount() - 1);
  // Loading the same picture again would restart its playback for nothing.
  if (frame == layer.currentFrame) return;
  layer.currentFrame = frame;
  layer.ShowFrame();
}

bool Character::AdvanceLayer(CharacterLayerInfo& layer, float dt) {
  // A plain picture, and an empty sprite, end their playback at once.
  if (layer.sprite.UpdateFrame(dt * GetSpeed())) return layer.done;
  // The mouth's frame is chosen by the voice level in UpdateMouth, so the end of its picture marks
  // the layer done but does not step the frame.
  if (layer.lipSyncTracker) {
    layer.done = true;
    return true;
  }
  if (++layer.currentFrame >= layer.GetFrameCount()) {
    layer.done = true;
    // With three frames, the step from 2 to 3 ends the pass: a wrapping layer goes on at 0,
    // another stays on 2. The lower bound keeps a layer without frames at 0 instead of -1.
    layer.currentFrame = layer.wrapAnim ? 0 : std::max(0, layer.GetFrameCount() - 1);
  }
  layer.ShowFrame();
  return layer.done;
}

// Chooses what follows. While talking the order is the animation's successor, a random "Talk" one,
// then the same again. Otherwise repeating comes before the successor, and with neither the
// character is left without an animation.
void Character::OnAnimationFinished() {
  const CharacterAnimInfo* finished = current_;
  // The listeners are told before the choice so that they can make their own. One that restarts
  // the same animation goes unnoticed, as the pointer is unchanged, and the choice below still
  // applies.
  finished_.Notify(finished);
  // A listener may have chosen something else meanwhile.
  if (!finished || current_ != finished) return;
  if (talking_) {
    if (!finished->nextAnim.empty()) {
      PlayAnimation(finished->nextAnim);
    } else if (CanTalk()) {
      PlayAnimation(info_->RandomAnimation("Talk"));
    } else {
      PlayAnimation(finished->name);
    }
  } else if (IsRepeating()) {
    PlayAnimation(finished->name);
  } else if (!finished->nextAnim.empty()) {
    PlayAnimation(finished->nextAnim);
  } else {
    current_ = nullptr;
  }
}

void Character::OnClicked() {
  const CharacterAnimInfo* clicked = current_;
  // Listeners hear of the click even when no animation is playing, and then get null.
  clicked_.Notify(clicked);
  if (!clicked) return;
  // Copies: the listeners may change the animation.
  const std::string action = clicked->onClick;
  const std::string next = clicked->onClickAnim;
  if (!action.empty()) actionEvent_.Notify(this, &action);
  // Comes after the action's listeners, so the click's own animation replaces one they have
  // started.
  if (!next.empty()) PlayAnimation(next);
}

bool Character::CanTalk() { return info_ && info_->HasAnimations("Talk"); }

// Works in one of three ways: by switching between "Talk" and "Idle" animations, by letting the
// mouths of the current animation move, or by repeating that animation.
void Character::SetTalking(bool talking) {
  if (!info_) return;
  if (CanTalk()) {
    // Only a change of state starts an animation, so repeated calls with the same value do not
    // restart the speech.
    if (talking && !talking_) {
      PlayAnimation(info_->RandomAnimation("Talk"));
    } else if (!talking && talking_) {
      PlayAnimation(info_->RandomAnimation("Idle"));
    }
    talking_ = talking;
  } else if (hasLipSync_) {
    // The animation goes on undisturbed; UpdateMouth reads the flag at the next update.
    talking_ = talking;
  } else {
    // Without talking animations or mouths, the animation keeps restarting while meant to talk.
    // A dialog plays the mouthless rest animation before it stops the talk, so stopping clears
    // the flag the talking mouths stored; kept, the rest would replay as if still spoken.
    if (!talking) talking_ = false;
    SetRepeat(talking);
  }
}

void Character::Render(const Vec2& origin, float scale) {
  if (!info_ || !current_) return;
  if (biped_) {
    RenderBiped(origin, scale);
  } else {
    RenderLayers(origin, scale);
  }
}

void Character::RenderBiped(const Vec2& origin, float scale) {
  // With position 0.5, base 0.1, origin 0.2 and scale 2, the biped is drawn at (0.5 + 0.1 - 0.2) *
  // 2 = 0.8.
  biped_->origin = (GetPos() + current_->basePos - origin) * scale;
  biped_->scale = scale;
  biped_->colour = MakeColorARGB(1.0f, 1.0f, 1.0f, GetAlpha());
  biped_->Render(Vec2(0.0f, 0.0f));
  Vec2 min;
  Vec2 max;
  biped_->GetAnimationBounds(&min, &max);
  SetSize(max - min);
}

void Character::RenderLayers(const Vec2& origin, float scale) {
  Vec2 extent(0.0f, 0.0f);
  const uint32_t colour = MakeColorARGB(1.0f, 1.0f, 1.0f, GetAlpha());
  for (const std::unique_ptr<CharacterLayerInfo>& layer : current_->layers) {
    ui::UISprite& sprite = layer->sprite;
    // A layer without a picture is not drawn and adds nothing to the extent.
    if (!sprite.HasImage()) continue;
    // The native size without the sign that texture coordinates flipped before give it.
    const Vec2 size = sprite.GetPixelSize() * (scale * GetScale());
    Vec2 position = (GetPos() + info_->pos + layer->offset - origin) * scale;
    // Grows layer by layer, so when flipped the order of the layers decides which extent each is
    // mirrored about.
    extent = Vec2(std::max(extent.x, layer->offset.x + size.x), std::max(extent.y, layer->offset.y + size.y));
    const Vec2 uv1 = sprite.GetUV1();
    const Vec2 uv2 = sprite.GetUV2();
    // The sprite keeps the coordinates of its last drawing, possibly a flipped one. Sorting them
    // gives the same pair either way: 0.75 and 0.25 come out as 0.25 and 0.75, so a second flipped
    // drawing does not turn the picture back.
    const float low = std::min(uv1.x, uv2.x);
    const float high = std::max(uv1.x, uv2.x);
    // At scale 1, with position and origin 0 and an extent of 0.5, a layer at 0.1 that is 0.2 wide
    // moves to 0.5 - (0.2 + 0.1) = 0.2.
    if (IsFlipped()) {
      sprite.SetUV(Vec2(high, uv1.y), Vec2(low, uv2.y));
      // Mirrored about the extent drawn so far, this layer included.
      position.x = (info_->pos.x + GetPos().x + extent.x - (size.x + layer->offset.x + origin.x)) * scale;
    } else {
      sprite.SetUV(Vec2(low, uv1.y), Vec2(high, uv2.y));
    }
    sprite.SetTransform(position, size, 0.0f, colour);
    sprite.Render();
  }
  SetSize(extent);
}

// Tests the sprites where the last drawing placed them, in layer order, and stops at the first
// hit.
bool Character::HitTest(const Vec2& point) {
  if (biped_) return biped_->PickPart(point, 0.0f) != nullptr;
  if (!current_) return false;
  for (const std::unique_ptr<CharacterLayerInfo>& layer : current_->layers) {
    ui::UISprite& sprite = layer->sprite;
    if (!sprite.HitTestRect(point, false, 0.0f)) continue;
    // The mask is built only once a point falls inside the rectangle, and later tests reuse it.
    if (!sprite.GetMask()) sprite.BuildMask();
    if (IsFlipped() ? HitsMirrored(sprite, point) : sprite.HitTestMask(point, false, 0.0f)) {
      // Shows the developer which layer took the hit, with the figures' debug view ("debug biped")
      // on; a player would see a red outline round every character under the pointer.
      if (BipedInstance::IsDebugDraw()) {
        dd::DDMan::Instance().AddBox2D(sprite.GetPosition(), sprite.GetPosition() + sprite.GetSize(), kHitBoxColour,
                                       false);
      }
      return true;
    }
  }
  return false;
}

bool Character::HitsMirrored(ui::UISprite& sprite, const Vec2& point) {
  const Vec2 position = sprite.GetPosition();
  // Reflects the point within the sprite: with the left edge at 0.2 and a width of 0.4, a point at
  // 0.3 is looked up at 0.5.
  const Vec2 mirrored(position.x + sprite.GetSize().x - (point.x - position.x), point.y);
  // The mask is read through the texture coordinates, which a flipped drawing reversed.
  const Vec2 uv1 = sprite.GetUV1();
  const Vec2 uv2 = sprite.GetUV2();
  sprite.SetUV(Vec2(std::min(uv1.x, uv2.x), uv1.y), Vec2(std::max(uv1.x, uv2.x), uv2.y));
  const bool hit = sprite.HitTestMask(mirrored, false, 0.0f);
  // Puts the drawing's own coordinates back, so that testing leaves the sprite as it was.
  sprite.SetUV(uv1, uv2);
  return hit;
}

// Covers just the biped or the current animation's layers; CharacterData::ReloadSprites reaches
// every animation.
void Character::ReloadSprites() {
  if (biped_) {
    biped_->ReloadSprites();
    return;
  }
  if (!current_) return;
  for (const std::unique_ptr<CharacterLayerInfo>& layer : current_->layers) {
    if (layer->sprite.HasImage()) layer->sprite.Reload();
  }
}

// ---- BipedActor ----

BipedActor::BipedActor(ActorCutscene* owner) : Actor(owner) { SetKind(1); }

void BipedActor::Update(float dt) {
  const int before = instance_.GetFrame();
  instance_.Update(dt * GetSpeed());
  // A frame number that falls, say from 11 to 0, means the animation has started over. One with a
  // single frame therefore never reports an end.
  if (instance_.GetFrame() < before) OnAnimationFinished();
  // Asked for again, since whatever reacts to the end may have started another animation.
  SetCurrentFrame(instance_.GetFrame());
}

void BipedActor::Render(const Vec2& origin, float scale) {
  // Placement, flip and scale must be set before Render, which draws with them.
  instance_.origin = (GetPos() - origin) * scale;
  instance_.SetFlipped(IsFlipped());
  instance_.scale = scale * GetScale();
  instance_.Render(Vec2(0.0f, 0.0f));
}

bool BipedActor::HitTest(const Vec2& point) {
  // Masks are asked for before every pick, so it does not depend on an earlier call.
  instance_.SetUseMasks(true, false);
  return instance_.PickPart(point, 0.0f) != nullptr;
}

void BipedActor::PlayAnimation(const std::string& name) {
  instance_.SetAnimation(name, false);
  instance_.LoadSprites();
  // Taken after the new animation is set, or the count would be that of the previous one.
  SetFrameCount(instance_.GetFrameCount());
}

}  // namespace cutscene
