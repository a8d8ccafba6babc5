#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/items/hom_inventory.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_room.h"
#include "hom/states/hom_cutscene_bars.h"
#include "hom/transitions/hom_find_list_positions.h"
#include "hom/transitions/hom_scene_view.h"
#include "hom/transitions/hom_transition.h"
#include "hom/transitions/hom_transition_factory.h"
#include "hom/transitions/hom_transition_manager.h"
#include "tests/support/fake_items.h"

// What probe transitions did, one line each, with the probe's name: "<name> start", "<name> tick",
// "<name> arrive", "<name> render", "<name> deleted".
struct TransitionTrace {
  std::vector<std::string> lines;
};

// A transition kind that writes its starts, ticks, arrivals, draws and deletion into a trace and
// otherwise keeps the base behaviour (a 1 s timer). Its name is its parameter text.
class ProbeTransition : public hom::HOMItemTransition {
 public:
  ProbeTransition(hom::HOMItem* item, hom::HOMRoom* room, TransitionTrace* trace)
      : HOMItemTransition(item, room), trace_(trace) {}
  ProbeTransition(const hom::ItemInfo* info, hom::HOMRoom* room, TransitionTrace* trace)
      : HOMItemTransition(info, room), trace_(trace) {}
  ~ProbeTransition() override { Note("deleted"); }

  void Start() override { Note("start"); }
  void Tick(float dt) override {
    Note("tick");
    HOMItemTransition::Tick(dt);
  }
  void OnArrive() override { Note("arrive"); }
  void Render(const Vec2&, float) override { Note("render"); }
  bool BlocksInput() const override { return blocks; }

  bool blocks = false;

 private:
  void Note(const std::string& what) { trace_->lines.push_back(GetParams() + " " + what); }
  TransitionTrace* trace_;
};

// The key "probe" in the transition factory for as long as the object lives, making probe
// transitions from scene items and records; afterwards the transitions still running are deleted
// (they write into the trace) and the factory goes back to the framework's kinds.
class ScopedProbeTransitions {
 public:
  ScopedProbeTransitions() {
    hom::HOMItemTransitionFactory::Instance().Register(
        "probe",
        [this](hom::HOMItem* item, hom::HOMRoom* room) {
          return std::make_unique<ProbeTransition>(item, room, &trace);
        },
        [this](const hom::ItemInfo* info, hom::HOMRoom* room) {
          return std::make_unique<ProbeTransition>(info, room, &trace);
        },
        hom::HOMItemTransitionFactory::Present::kReplace);
  }
  ~ScopedProbeTransitions() {
    hom::HOMItemTransitionManager::Instance().Reset();
    hom::HOMItemTransitionFactory::Instance().Reset();
  }
  ScopedProbeTransitions(const ScopedProbeTransitions&) = delete;
  ScopedProbeTransitions& operator=(const ScopedProbeTransitions&) = delete;

  TransitionTrace trace;
};

// Find lists whose entries lie where the test says, by mini-game and entry name (case as given),
// installed for as long as the object lives. Each question is kept as "<entry name>".
class FakeFindListPositions : public hom::HOMFindListPositions {
 public:
  FakeFindListPositions() { Install(this); }
  ~FakeFindListPositions() override { Install(nullptr); }

  bool GetEntryPosition(hom::HOMMinigameBase& minigame, const std::string& entryName, Vec2* position) override {
    asked.push_back(entryName);
    const auto it = entries.find({&minigame, entryName});
    if (it == entries.end()) return false;
    *position = it->second;
    return true;
  }

  std::map<std::pair<const hom::HOMMinigameBase*, std::string>, Vec2> entries;
  std::vector<std::string> asked;
};

// One stand-in client of the process's cutscene bars while the test says so; the bars are put
// away with the object.
class ScopedCutsceneBarClient {
 public:
  ScopedCutsceneBarClient() : client_(nullptr, "video") {}
  ~ScopedCutsceneBarClient() { hom::HOMCutsceneBars::ResetInstance(); }
  ScopedCutsceneBarClient(const ScopedCutsceneBarClient&) = delete;
  ScopedCutsceneBarClient& operator=(const ScopedCutsceneBarClient&) = delete;

  void Set(bool on) {
    hom::HOMCutsceneBars& bars = hom::HOMCutsceneBars::Instance();
    if (on) {
      bars.AddClient(&client_);
    } else {
      bars.RemoveClient(&client_);
    }
  }

 private:
  FakeItem client_;
};

// A game state view whose zoom and scroll offset the test sets, installed for as long as the
// object lives.
class FakeSceneView : public hom::HOMSceneView {
 public:
  FakeSceneView(float zoom, const Vec2& scroll) : zoom_(zoom), scroll_(scroll) { Install(this); }
  ~FakeSceneView() override { Install(nullptr); }
  float GetZoom() const override { return zoom_; }
  Vec2 GetScrollOffset() const override { return scroll_; }

 private:
  float zoom_;
  Vec2 scroll_;
};

// The current inventory for as long as the object lives, whose entries show in slots at the
// positions the test sets by item name (no panel); an entry without a position has no slot.
class SlotPositionInventory : public hom::HOMInventory {
 public:
  SlotPositionInventory() { SetCurrent(this); }
  ~SlotPositionInventory() override { SetCurrent(nullptr); }

  bool GetEntrySlotPosition(Vec2& position, const INVENTORY_ENTRY* entry, hom::IconAnchor, Vec2*) override;

  std::map<std::string, Vec2> slots;
};

// A room that keeps the names of the inventory items whose copies arrived in it.
class ArrivalRoom : public hom::HOMRoom {
 public:
  void OnInventoryItemArrived(const std::string& itemName) override { arrived.push_back(itemName); }
  std::vector<std::string> arrived;
};

// The room effect kind "shatter" replaced for as long as the object lives by one that keeps, for
// each effect made, "<Name> <Type> <Duration> at <x> <y> size <w> <h> params <params>" (numbers
// to three decimals); the factory goes back to its built-in kinds afterwards.
class RecordingShatterKind {
 public:
  RecordingShatterKind();
  ~RecordingShatterKind();
  RecordingShatterKind(const RecordingShatterKind&) = delete;
  RecordingShatterKind& operator=(const RecordingShatterKind&) = delete;

  std::vector<std::string> made;
};

// A layout waypoint outside any layout at a point, with an alignment (1: the object stands on the
// point with its bottom centre; otherwise it is centred on it), a layer and a rotation.
class LoneWaypoint : public hom::HOMLayoutWaypoint {
 public:
  LoneWaypoint(const Vec2& point, int alignment, int layer, float rotation) : HOMLayoutWaypoint(nullptr) {
    pos = point;
    this->alignment = alignment;
    this->layer = layer;
    rot = rotation;
  }
  // The user value a walk to it is started with.
  uintptr_t AsUserValue() const {
    return reinterpret_cast<uintptr_t>(static_cast<const hom::HOMWaypointTarget*>(this));
  }
};
