#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/scene_refs.h"
#include "hom/states/hom_game_state.h"
#include "ui/widget_ref.h"

namespace ui {
class UIWidget;
}

namespace hom {

class ChapterData;
class HOMItem;
class HOMMapCameraMove;
class MapAreaData;
class MapData;
class MapTaskData;
struct MapAreaInfo;
struct MapInfo;

// The world map screen: a map room whose scene items stand for the areas of the game, each in
// one of its looks (open, locked, current, with open tasks) and with a text item; a line of
// text naming the area under the mouse; a back button to the room the player came from; and
// camera moves that zoom out from the player's area when the map opens and into an area before
// the player enters it. Which map shows, which areas are open and where an area starts come from
// the map tables and keyword conditions; whether an area is open or new and where GoToRoom
// leads are the game's answers.
//
// Entering: select the map → refresh (which loads the map and its room the first time and
// whenever the selected map changes) → every free frame the hover update → leaving through the
// back button, through an area (after the zoom-in), or by any state switch. Input lock kind 4
// is held from entering to leaving. Main thread only.
class HOMMapState : public HOMGameState {
 public:
  static constexpr const char* kBackButton = "back_btn";
  static constexpr const char* kLocationText = "location_text";
  static constexpr const char* kTextItemKind = "text";
  static constexpr const char* kEffectItemKind = "effect";

  // The tables the state reads; a null entry reads the process's table. Not owned.
  struct Tables {
    const MapData* maps = nullptr;
    const MapAreaData* areas = nullptr;
    const MapTaskData* tasks = nullptr;
    const ChapterData* chapters = nullptr;
  };

  // One area of the current map as the last refresh showed it; the items are the map room's
  // (null when the room lacks one or has deleted it since).
  struct AreaEntry {
    const MapAreaInfo* area = nullptr;
    ItemRef item;
    ItemRef currentItem;
    ItemRef lockedItem;
    ItemRef tasksItem;
    ItemRef textItem;
    bool current = false;
    bool locked = false;
  };

  enum class RefreshScope { kPartial, kFull };
  enum class BackFlag { kClear, kKeep };

  // The panel file is loaded at once; its widgets are bound on the first entry.
  HOMMapState(camera::AbstractCamera* camera, const std::string& panelFile);
  ~HOMMapState() override;

  // ---- game state ----
  bool OnEnter() override;
  // Removes the map's effect items and releases the input lock before the base exit.
  bool OnExit() override;
  // Loads and shows the map of that name (LoadMap).
  bool LoadRoom(const std::string& name) override;
  // The hover update.
  void OnFreeFrame(float dt, int flag) override;
  // True while the camera move runs.
  virtual bool IsInputRefused(int kind, int button, const Vec2& position);

  // ---- the game's answers and switches ----
  using HOMGameState::GoToRoom;
  // Leaves the map for that room.
  virtual void GoToRoom(const std::string& roomName) = 0;
  virtual bool IsAreaOpen(const MapAreaInfo& area) = 0;
  virtual bool IsAreaNew(const MapAreaInfo& area) = 0;
  // The first panel's widgets were bound.
  virtual void OnPanelBound(ui::UIWidget* /*panel*/) {}
  // A move of GetCameraMoveKind, else of the default kind.
  virtual std::unique_ptr<HOMMapCameraMove> CreateCameraMove();
  virtual std::string GetCameraMoveKind() { return "default"; }
  // The effect shown behind the item of a new area.
  virtual std::string GetNewAreaEffect() { return "vfx_newarea"; }
  // The zoom on an area: the start of the zoom-out and the end of the zoom-in.
  virtual float GetAreaZoom() { return 1.5f; }

  // ---- the map ----
  // Among the maps of the current profile mode and chapter, in file order: the first whose
  // Keywords hold, else the first default (empty Keywords). Without a keyword store, the first
  // map of the table. Null for an empty table.
  const MapInfo* SelectMap() const;
  // False, with a warning, for a name the table lacks (the old map stays), or when the map
  // room does not load (no map shows then).
  bool LoadMap(const std::string& name);
  // Shows the areas of the current map in their looks, loading the pending map first when it
  // differs; full also resets the map room's items and places the camera.
  void Refresh(RefreshScope scope);
  // Advances the camera move and names the area under the mouse.
  void UpdateHover(float dt);
  // The game's GO_AREA: zooms into the map item, when given, and then leaves for the area's
  // StartRoom; at once without one. Nothing without an area; a warning for an empty StartRoom.
  void StartArea(const MapAreaInfo* area, HOMItem* mapItem);
  // Whether the player left through the back button; cleared unless kept.
  bool TakeBackFlag(BackFlag keep);
  // The next refresh zooms out from the player's area (the game sets it when it opens the map).
  void RequestZoomOut() { zoomOut_ = true; }

  void SetTables(const Tables& tables) { tables_ = tables; }
  const MapInfo* GetCurrentMap() const { return currentMap_; }
  const std::vector<AreaEntry>& GetAreaEntries() const { return areas_; }
  int GetHoveredArea() const { return hovered_; }
  HOMMapCameraMove* GetCameraMove() const { return cameraMove_.get(); }

 private:
  void BindPanel();
  void OnBackButton();
  void SetLocationText(const std::string& text);
  // The area the player is in: the first whose StartRoom or Rooms hold the profile's current
  // room (the room table's first room without one).
  const MapAreaInfo* FindCurrentArea() const;
  AreaEntry ShowArea(const MapAreaInfo& area, bool current);
  void ShowTextItem(const AreaEntry& entry);
  void PlaceCamera(RefreshScope scope, HOMItem* youAreHere);
  // Kills the map room's effect items (the new-area effects).
  void RemoveEffectItems();
  void ReleaseMapRoom();
  // The entry one of whose five items is the item; -1 for none.
  int FindAreaOf(const HOMItem* item) const;
  bool IsCurrentChapterOf(const MapInfo& map) const;
  static void OnAreaReached(HOMGameState* owner, const void* area);

  const MapData& Maps() const;
  const MapAreaData& Areas() const;
  const MapTaskData& Tasks() const;
  const ChapterData& Chapters() const;

  Tables tables_;
  const MapInfo* currentMap_ = nullptr;
  const MapInfo* pendingMap_ = nullptr;
  std::unique_ptr<HOMMapCameraMove> cameraMove_;
  ui::WidgetRef backButton_;
  ui::WidgetRef locationText_;
  bool zoomOut_ = false;
  bool widgetsNeeded_ = true;
  bool back_ = false;
  bool holdsInputLock_ = false;
  std::vector<AreaEntry> areas_;
  int hovered_ = -1;
};

}  // namespace hom
