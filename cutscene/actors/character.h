#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/audio_vohelper.h"
#include "core/named_set.h"
#include "core/notify_event.h"
#include "core/vec.h"
#include "cutscene/actors/cutscene.h"
#include "ui/ui_sprite.h"
#include "vfx/bones/biped_instance.h"

namespace luaplus {
class LuaObject;
}

namespace cutscene {

// One frame of a layer: its picture or sprite; the rest is kept for the character's users.
struct CharacterFrameInfo {
  std::string anim;
  float duration = -1.0f;
  std::string event;
  std::string sfx;
};

// One image layer of an animation, with its playback state: every actor showing the character
// shares it.
struct CharacterLayerInfo {
  int GetFrameCount() const { return static_cast<int>(frames.size()); }
  // Loads the current frame's picture into the sprite over its whole texture.
  void ShowFrame();

  std::vector<CharacterFrameInfo> frames;
  int currentFrame = 0;
  Vec2 offset;
  float sort = 0.0f;
  bool wrapAnim = true;
  bool done = false;
  bool lipSync = false;
  ui::UISprite sprite;
  // Only for a lip-sync layer of more than one frame: its frames are mouth shapes.
  std::unique_ptr<audio::AudioLipSync> lipSyncTracker;
};

// One named animation of a character: image layers, or biped animations for a biped character.
struct CharacterAnimInfo {
  std::string name;
  Vec2 basePos;
  std::vector<std::unique_ptr<CharacterLayerInfo>> layers;
  std::string nextAnim;
  std::string triggerEvent;
  std::string onClick;
  std::string onClickAnim;
  std::vector<std::string> bipedAnims;
};

// A named list of animation names ("Idle", "Talk", …).
struct CharacterAnimSet {
  std::string name;
  std::vector<std::string> animations;
};

// One character file's records.
struct CharacterInfo {
  // True when the set exists and lists at least one animation.
  bool HasAnimations(const std::string& setName) const;
  // One of the set's names picked with the program's C rand; "none" for a missing or empty set.
  std::string RandomAnimation(const std::string& setName) const;

  std::string name;
  Vec2 pos;
  float fadeIn = -1.0f;
  float fadeOut = -1.0f;
  float xFade = -1.0f;
  std::string shouldShow;
  std::string shouldHide;
  std::string timeout;
  num::NamedSet<CharacterAnimInfo> animations;
  num::NamedSet<CharacterAnimSet> animSets;
  bool isBiped = false;
};

// The registry of the character files of "character/": from the archives the ".lua" entries,
// then the ".luac" ones; without any there, the disk's "character/*.luac", then "*.lua". The
// first file of a name wins; "sprites.lua" belongs to the folder's sprite sets and is skipped.
// Loaded on first use; the run reset empties it. Main thread only.
class CharacterData {
 public:
  static CharacterData& Instance();

  // The record of that name (case ignored), or null.
  const CharacterInfo* Find(const std::string& name);
  // The layer sprites of every animation of the character take their textures again; an empty
  // name does it for every character. The room's resource manager calls it.
  void ReloadSprites(const std::string& name);
  // Forgets every record; the next use loads the files again.
  static void ResetInstance();
  // Every layer sprite of every record lets go of its picture and mask; a registry loaded while
  // an application runs does it when the application starts shutting down, before the graphics
  // state they belong to is freed (the records themselves go at the run reset, later).
  static void ReleaseSprites();

 private:
  CharacterData() = default;
  // The registry, loaded or not.
  static CharacterData& Storage();
  void LoadAll();
  void LoadFile(const std::string& file);

  num::NamedSet<CharacterInfo> characters_;
  bool loaded_ = false;
};

// Actor kind 0: a character of the registry, playing its animations with lip sync. Its current
// frame field tells whether an animation plays (1) or has just ended (0). Main thread only.
class Character : public Actor {
 public:
  // The sender is the current animation's record.
  using Event = num::NotifyEvent<const CharacterAnimInfo>;
  // Fired with an action text ("OnClick") for the host to run.
  using ActionEvent = num::NotifyEventEx<Character, const std::string>;
  enum EventIndex { kAnimationFinished = 0, kClicked = 1 };
  // The level the mouths follow, 0..1, or negative while no voice sounds.
  using VoiceLevelSource = float (*)();

  // Null (the start) takes the level of the voice-over that is current.
  static void SetVoiceLevelSource(VoiceLevelSource source);

  // No character, no animation, not talking.
  explicit Character(ActorCutscene* owner);
  ~Character() override;

  // Without a current animation, a random "Idle" one starts.
  void Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;
  // A name not in the registry leaves the actor empty: nothing drawn, every call harmless.
  void SetCharacter(const std::string& name) override;
  // By the layer pictures' alpha masks, mirrored when flipped.
  bool HitTest(const Vec2& point) override;
  // A name the character lacks changes nothing.
  void PlayAnimation(const std::string& name) override;
  // Fires the animation-finished event, then chooses what plays next.
  void OnAnimationFinished() override;
  void SetTalking(bool talking) override;
  // A non-empty "Talk" set.
  bool CanTalk() override;
  void ReloadSprites() override;
  // The player clicked: the clicked event, then the animation's "OnClick" text, then its
  // "OnClickAnim".
  virtual void OnClicked();

  // kAnimationFinished or kClicked; any other index answers the animation-finished event.
  Event& GetEvent(int index) { return index == kClicked ? clicked_ : finished_; }
  ActionEvent& GetActionEvent() { return actionEvent_; }
  const CharacterInfo* GetInfo() const { return info_; }
  const CharacterAnimInfo* GetCurrentAnimation() const { return current_; }
  bool IsTalking() const { return talking_; }

 private:
  void UpdateBiped(float dt);
  void UpdateLayers(float dt);
  // Chooses the lip-sync layer's mouth by the voice while talking, else its first frame.
  void UpdateMouth(CharacterLayerInfo& layer, float dt);
  // Steps a plain layer when its sprite's playback ended; true when the layer is done.
  bool AdvanceLayer(CharacterLayerInfo& layer, float dt);
  void RenderBiped(const Vec2& origin, float scale);
  void RenderLayers(const Vec2& origin, float scale);
  // The mask test of a flipped layer: the point mirrored within the sprite.
  static bool HitsMirrored(ui::UISprite& sprite, const Vec2& point);

  const CharacterInfo* info_ = nullptr;
  const CharacterAnimInfo* current_ = nullptr;
  std::unique_ptr<BipedInstance> biped_;
  bool talking_ = false;
  bool hasLipSync_ = false;
  Event finished_;
  Event clicked_;
  ActionEvent actionEvent_;
};

// Actor kind 1: one biped animation, without a character file.
class BipedActor : public Actor {
 public:
  explicit BipedActor(ActorCutscene* owner);

  // A frame index that went down is the end of a cycle.
  void Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;
  void SetCharacter(const std::string& name) override { PlayAnimation(name); }
  bool HitTest(const Vec2& point) override;
  // Plays the biped animation and takes its frame count.
  void PlayAnimation(const std::string& name) override;
  void ReloadSprites() override { instance_.ReloadSprites(); }

  const BipedInstance& GetInstance() const { return instance_; }

 private:
  BipedInstance instance_;
};

}  // namespace cutscene
