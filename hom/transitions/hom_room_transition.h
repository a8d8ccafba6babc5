#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/flow/transition.h"
#include "core/named_set.h"
#include "core/vec.h"
#include "hom/data/transition_data.h"
#include "ui/input/mouse_manager.h"

class HOMGameState;
class ImageCache;

namespace hom {

// A render-target picture of the screen: its sides are the smallest powers of two (at least 2)
// not below the window's, of which the top-left window-sized part is used. Given back to the
// image-cache pool when it goes. Main thread only.
class TransitionSnapshot {
 public:
  TransitionSnapshot() = default;
  ~TransitionSnapshot() { Release(); }
  TransitionSnapshot(const TransitionSnapshot&) = delete;
  TransitionSnapshot& operator=(const TransitionSnapshot&) = delete;

  // Takes a cache of the snapshot size from the pool (the tag names the asking function); false,
  // holding none, when the pool gives none.
  bool Acquire(int depth, const char* function, int line);
  void Release();
  // Takes the snapshot, clears it to the colour and draws the game state's whole scene into it;
  // false, holding none, when the pool gives none.
  bool TakeScene(HOMGameState* state, uint32_t clearColour, const char* function, int line);
  ImageCache* Get() const { return cache_; }
  // The used part's far corner in texture coordinates: (window width / width, window height /
  // height), as much of it as the capture fills (less on a screen scaled down).
  Vec2 UsedPart() const;
  // The used part in the terms of the size asked of the pool, which the cache maps onto the one
  // it lent (a reused larger cache holds the picture in its top-left part).
  Vec2 UsedPartOfRequest() const;
  // The used part as a quad at the position and size, in the colour (ARGB).
  void Draw(const Vec2& position, const Vec2& size, uint32_t colour) const;

 private:
  ImageCache* cache_ = nullptr;
};

// One half of a room change: the outgoing half runs over the room being left, the incoming half
// (reversed) over the room entered. The game state deletes the outgoing half when it has run
// out, which hands the incoming half the old room while it is still current
// (OnFromCompleted). A click (button release) may speed a half up once, when the record's
// "SpeedUp" asks for it. Main thread only.
class HOMRoomTransition : public gameflow::GameTransition, public input::MouseListener {
 public:
  HOMRoomTransition(const TransitionInfo& record, const std::string& roomName, HOMGameState* state);
  // Tells the incoming partner, when there is one, that this outgoing half has completed; an
  // incoming half unlinks itself from its outgoing partner.
  ~HOMRoomTransition() override;

  // The record's "SpeedUp": above 0 a click may speed the half up.
  float GetSpeedUp() const override { return record_.SpeedUp; }
  // A popup freezes room transitions.
  bool RunsDuringPopups() const override { return false; }
  // The incoming half learns that the outgoing one has gone (the old room still current):
  // forgets it and starts listening for the speed-up click.
  virtual void OnFromCompleted();
  // One release sets the speed to "SpeedUp" when that is above 1; the listener then stops.
  void OnButtonUp(const input::ButtonState& button, const input::PointerState& pointer) override;

  // The outgoing half knows the incoming one and the incoming half the outgoing one.
  static void LinkPartners(HOMRoomTransition* from, HOMRoomTransition* to);

  HOMGameState* GetState() const { return state_; }
  const std::string& GetRoomName() const { return roomName_; }
  const TransitionInfo& GetRecord() const { return record_; }
  HOMRoomTransition* GetFromPartner() const { return fromPartner_; }
  HOMRoomTransition* GetToPartner() const { return toPartner_; }

 protected:
  // Both timers run out: the half ends at its next check.
  void EndNow();
  // Takes the snapshot and draws the game state's current room into it at the state's scroll
  // offset and zoom; a snapshot that cannot be had ends the half. False without a picture.
  bool CaptureRoom(TransitionSnapshot* snapshot, int depth, uint32_t clearColour, const char* function, int line);
  // The game state's whole scene into a snapshot taken the same way.
  bool CaptureScene(TransitionSnapshot* snapshot, uint32_t clearColour, const char* function, int line);
  // The record's "Sound" through the room audio at full volume.
  void PlayRecordSound() const;

 private:
  HOMGameState* state_;
  std::string roomName_;
  HOMRoomTransition* fromPartner_ = nullptr;
  HOMRoomTransition* toPartner_ = nullptr;
  TransitionInfo record_;
};

// The kinds of room transition by name (case ignored); the framework's own kinds are registered
// at construction, the game adds its own. A change of room plays a pair of the same kind.
// Built on first use; the system options' shutdown takes it back to the framework's kinds.
// Main thread only.
class HOMRoomTransitionFactory {
 public:
  // (record, room name, game state) → a new half, or null.
  using Creator = std::function<std::unique_ptr<gameflow::GameTransition>(
      const TransitionInfo& record, const std::string& roomName, HOMGameState* state)>;
  enum class Replace { kNo, kYes };

  static HOMRoomTransitionFactory& Instance();

  // An empty key does nothing; a taken key gets the new creator only with replace.
  void Register(const std::string& key, Creator creator, Replace replace);
  bool IsRegistered(const std::string& key) const { return creators_.Find(key) != nullptr; }
  // Both halves of the record's kind ("CustomTransitionName"), made for the outgoing and the
  // incoming room: black, given the game flow's transition manager, the incoming one reversed,
  // room halves linked as partners and the outgoing one listening for the speed-up click when
  // its record allows one. False, making nothing, for a kind not registered or a creator that
  // makes no half.
  bool Create(const TransitionInfo& record, const std::string& fromRoom, const std::string& toRoom,
              HOMGameState* state, std::unique_ptr<gameflow::GameTransition>* fromHalf,
              std::unique_ptr<gameflow::GameTransition>* toHalf) const;
  // Forgets the kinds registered from outside: only the framework's own remain.
  void Clear();

 private:
  HOMRoomTransitionFactory();
  void RegisterOwnKinds();

  struct Entry {
    Creator create;
  };
  num::NamedSet<Entry> creators_;
};

}  // namespace hom
