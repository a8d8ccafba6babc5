#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "hom/checkpoints/checkpoint_manager.h"
#include "hom/scene_refs.h"

namespace hom {

class ChapterData;
class HOMItem;
class HOMRoom;

// Whether Fire queues the event even when nothing else is being processed.
enum class EventQueue { kWhenBusy, kAlways };

// The framework's checkpoint tracker: the events checkpoints can list ("minigame_start",
// "minigame_end", "room", "invitem", "keyword") reach it from the rooms, the inventory, the
// mini-game holder and the keyword store; a checkpoint reached by an event runs its "Actions" on
// the event's item or room. Events that arrive while one is processed wait in a queue, handled
// one per frame. Without the collector's edition the checkpoints of the trailing collector's-
// edition chapters are switched off.
//
// The process's tracker is also the save store's checkpoint record (from start-up phase 1) and
// answers every checkpoint query of the game. It takes events only between Enable (start-up
// phase 2, with checkpoints in the table) and the application's shutdown. Main thread only;
// events fired during an event are serialised through the queue.
class HOMActionTriggerEvents : public CheckpointTracker {
 public:
  // Hands a checkpoint's "HintData" to the checkpoint hints.
  using HintRegistrar = std::function<void(const CheckpointInfo& checkpoint)>;

  struct Event {
    std::string type;
    std::string value;
    RoomRef room;
    ItemRef item;
  };

  // The tracker installed with SetInstance, else the process's one over the process's
  // checkpoint and chapter tables, built on first use.
  static HOMActionTriggerEvents& Instance();
  // Not owned; null returns to the process's tracker. The system options' shutdown empties it.
  static void SetInstance(HOMActionTriggerEvents* events);
  // Filled by the checkpoint hints at start-up; empty, checkpoints are handed to nobody. The
  // system options' shutdown empties it.
  static void SetHintRegistrar(HintRegistrar registrar);

  // Registers the five event types (replacing earlier registrations). Over the process's
  // checkpoint and chapter tables, read when first needed.
  HOMActionTriggerEvents();
  // Over tables of the caller's, which outlive the tracker.
  HOMActionTriggerEvents(const CheckpointManager& checkpoints, const ChapterData& chapters);
  ~HOMActionTriggerEvents() override;

  // Starts taking events; nothing when enabled already, without an application, or with an empty
  // checkpoint table.
  void Enable();
  // Stops taking events and forgets the queue; the application's shutdown does it.
  void Disable();
  bool IsEnabled() const { return enabled_; }

  // Raises an event; value is the item's, room's or mini-game's name, or the changed keyword.
  // Queued while another is processed, or always with kAlways. The event's room is the one given,
  // else the item's, else the current room.
  virtual void Fire(const std::string& type, const std::string& value, HOMItem* item, HOMRoom* room,
                    EventQueue queue);
  // Fires the first queued event, if any; the game state calls it once per frame.
  void ProcessQueued();

  const std::deque<Event>& GetQueue() const { return queue_; }
  // The event being processed; null outside one.
  HOMRoom* GetEventRoom() const { return eventRoom_; }
  HOMItem* GetEventItem() const { return eventItem_; }
  // The index after which checkpoints are switched off; -1 for none.
  int GetEditionCut() const { return editionCut_; }

 protected:
  void OnReached(const CheckpointInfo& record) override;
  void OnBuildEntriesBegin() override;
  void OnEntryBuilt(Entry& entry) override;

 private:
  static void OnAppShutdown();
  static void OnRoomReleased(HOMRoom* room, void* listener, void* events);
  uint64_t ListenerId() const { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this)); }

  const ChapterData& Chapters() const;
  void RegisterEventTypes();

  const ChapterData* chapters_ = nullptr;
  RoomRef eventRoom_;
  ItemRef eventItem_;
  bool enabled_ = false;
  std::deque<Event> queue_;
  bool busy_ = false;
  int editionCut_ = -1;
  // Whether a collector's-edition chapter ends the table, whatever index its checkpoints start at.
  bool editionCutFound_ = false;

  inline static HOMActionTriggerEvents* installed_ = nullptr;
  // The enabled tracker, which the application's shutdown disables.
  inline static HOMActionTriggerEvents* enabledTracker_ = nullptr;
};

}  // namespace hom
