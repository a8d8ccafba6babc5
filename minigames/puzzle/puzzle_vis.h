#pragma once

#include <memory>
#include <string>

#include "core/meta_factory.h"
#include "core/vec.h"
#include "hom/scene_refs.h"
#include "ui/ui_sprite.h"
#include "vfx/bones/biped_instance.h"

class PuzObjBase;

// What draws a puzzle object, hit-tests it precisely and tells it its size: one of six animation
// states (see PuzObjBase), each with its own animation name. Owned by its object.
class PuzzleVis {
 public:
  static constexpr int kStateCount = 6;

  explicit PuzzleVis(PuzObjBase* owner) : owner_(owner) {}
  virtual ~PuzzleVis() = default;
  PuzzleVis(const PuzzleVis&) = delete;
  PuzzleVis& operator=(const PuzzleVis&) = delete;

  virtual void Render(const Vec2& /*origin*/, float /*scale*/) {}
  virtual void RenderDebug(const Vec2& /*origin*/, float /*scale*/) {}
  virtual void Update(float /*dt*/) {}
  // Stores the state's name (states 0–5 only) and shows it when the state is current or the
  // current state has no name of its own.
  virtual void SetAnimName(int state, const std::string& name);
  virtual bool HitTest(const Vec2& point) = 0;
  // States outside 0–5 are ignored.
  virtual void SetState(int state) = 0;
  virtual void SetPosition(const Vec2& /*point*/) {}

  // The state's name, else state 0's.
  const std::string& GetAnimName(int state) const;
  int GetState() const { return state_; }
  PuzObjBase* GetOwner() const { return owner_; }
  const std::string& GetKindName() const { return kindName_; }
  void SetKindName(const std::string& name) { kindName_ = name; }

 protected:
  static bool IsState(int state) { return state >= 0 && state < kStateCount; }
  // The state's name as set, maybe empty (a valid state).
  const std::string& GetOwnAnimName(int state) const { return names_[state]; }

  int state_ = 0;
  PuzObjBase* owner_;

 private:
  std::string kindName_;
  std::string names_[kStateCount];
};

// An image drawn turned at the object's puzzle position, without the view transform; its alpha
// mask is the precise hit test, and its native size becomes the object's size.
class PuzzleVisSprite : public PuzzleVis {
 public:
  static constexpr const char* kKind = "sprite";
  explicit PuzzleVisSprite(PuzObjBase* owner) : PuzzleVis(owner) {}

  void Render(const Vec2& origin, float scale) override;
  void Update(float dt) override;
  bool HitTest(const Vec2& point) override;
  void SetState(int state) override;

  const ui::UISprite& GetSprite() const { return sprite_; }

 private:
  ui::UISprite sprite_;
};

// A biped animation drawn with the view transform; its bounding box becomes the object's size.
class PuzzleVisBiped : public PuzzleVis {
 public:
  static constexpr const char* kKind = "biped";
  explicit PuzzleVisBiped(PuzObjBase* owner) : PuzzleVis(owner) {}

  void Render(const Vec2& origin, float scale) override;
  void Update(float dt) override;
  bool HitTest(const Vec2& point) override;
  void SetState(int state) override;

  const BipedInstance& GetBiped() const { return biped_; }

 private:
  BipedInstance biped_;
};

// A scene item of the current room that the object moves and turns; the room draws it. The item
// is the room's own when one has the state-0 name, else one this visual makes, adds to the room
// and takes out (deleting it) when it goes or binds another.
class PuzzleVisItem : public PuzzleVis {
 public:
  static constexpr const char* kKind = "item";
  explicit PuzzleVisItem(PuzObjBase* owner) : PuzzleVis(owner) {}
  ~PuzzleVisItem() override;

  void Update(float dt) override;
  bool HitTest(const Vec2& point) override;
  // Brings the item to the object's state: on layer 0 while raised (state 1).
  void SetState(int state) override;
  // The item's centre on the point.
  void SetPosition(const Vec2& point) override;
  // Uses the current room's item of the name, else makes one; nothing without a current room.
  void BindItem(const std::string& name);

  hom::HOMItem* GetItem() const { return item_.Get(); }
  bool OwnsItem() const { return ownsItem_; }

 private:
  void DropOwnedItem();

  hom::ItemRef item_;
  bool ownsItem_ = false;
  int savedLayer_ = 0;
};

// The visual kinds by name, compared without case: one process-wide set filled at start-up and
// emptied by the run reset.
class PuzzleVisFactory : public num::MetaFactory1<PuzzleVis, PuzObjBase*> {
 public:
  static PuzzleVisFactory& Instance();
  // Registers "sprite", "biped" and "item".
  static void RegisterKinds(PuzzleVisFactory& factory);
  // A visual of the kind for the object, named after the kind; null (logged) for an unknown one.
  std::unique_ptr<PuzzleVis> Create(const std::string& kind, PuzObjBase* owner) const;
};
