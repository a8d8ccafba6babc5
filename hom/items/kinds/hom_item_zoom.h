#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/vec.h"
#include "core/weak_ref.h"
#include "hom/items/hom_item.h"
#include "ui/ui_sprite.h"

namespace vfx {
class VFXZoom;
}

namespace hom {

class HOMItemFactory;
class ZoomData;
struct ZoomInfo;

// Item kind "zoom": a magnifying glass in a room. Every frame the room around the lens is drawn
// into the magnifier's source target, magnified by the record's scales and shown inside the
// lens (bent by a distortion grid when the record asks), under the lens frame picture. The record
// of "infos/zoom.lua" is named by the params, else by the item's name. Its HiddenItems are seen
// only through the lens (hidden in the room, shown in the capture; a video or stream among them
// keeps running), its HideItems only outside it. Other zooms of the room show only inside this
// one's capture, and a lens never draws itself into its own. A capture leaves the room's items
// picked where the screen shows them. Without render targets the hidden
// items show while the pointer is over them. Without a record the item neither updates nor
// draws. Main thread only.
class HOMItemZoom : public HOMItem {
 public:
  explicit HOMItemZoom(HOMRoom* room);
  ~HOMItemZoom() override;

  // The zoom table: ZoomData::Instance unless one is put in its place (not owned); null puts it
  // back. The system options' shutdown puts it back.
  static void UseZoomTable(const ZoomData* table);

  // The base Init, then the lens frame from the room's folder or the record's "Image", the
  // record, and the magnifier with its grid.
  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  // The room captured into the lens and the lens composed; without a record, nothing at all.
  void Update(float dt) override;
  // The lens and its frame; nothing during the item's own capture.
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  bool CanHint() override { return true; }
  std::string GetTypeName() const override { return "zoom"; }
  void* GetEffectObject() override;
  // The magnified area centred on the point.
  virtual void SetZoomCenter(const Vec2& point);

  vfx::VFXZoom* GetZoom() const { return zoom_.get(); }
  const ZoomInfo* GetRecord() const { return record_; }
  const ui::UISprite& GetLensFrame() const { return frame_; }
  bool IsCapturing() const { return capturing_; }
  // The lists, live items only.
  std::vector<HOMItem*> GetHiddenItems() const;
  std::vector<HOMItem*> GetHideItems() const;
  std::vector<HOMItem*> GetOtherZooms() const;
  const std::vector<std::string>& GetPendingNames() const { return pendingNames_; }

 private:
  using ItemList = std::vector<num::WeakRef<HOMItem>>;
  // Whether the visibility pass runs for a capture or for the room.
  enum class Pass { kRoom, kCapture };

  static void OnRoomLoaded(HOMRoom* room, void* listener, void* userData);
  static void OnItemInitialised(HOMItem* item, void* listener, void* userData);
  static void OnItemDestroyed(HOMItem* item, void* listener, void* userData);
  // The record's names found in the room.
  void GatherItems();
  void ApplyVisibility(Pass pass);
  void LoadLensFrame(const std::string& image);
  Vec2 SourceSize() const;
  void Capture();
  // The items' pictures laid out again as the room's screen frame drew them: a sprite picks
  // where it was last laid out, and the capture laid every item out where the lens's source lies.
  void RestoreScreenLayout();

  std::unique_ptr<vfx::VFXZoom> zoom_;
  bool capturing_ = false;
  bool renderTargets_ = false;
  ui::UISprite frame_;
  const ZoomInfo* record_ = nullptr;
  bool firstUpdate_ = true;
  bool setUp_ = false;
  ItemList hiddenItems_;
  ItemList hideItems_;
  ItemList otherZooms_;
  std::vector<std::string> pendingNames_;
  // Where SetZoomCenter put the magnified area's middle; the item's middle until then.
  std::optional<Vec2> zoomCentre_;
  // The room's origin and zoom as its last screen frame drew this lens; the room's own until then.
  struct ScreenLayout {
    Vec2 origin;
    float zoom;
  };
  std::optional<ScreenLayout> screenLayout_;
};

// Registers "zoom" with the factory.
void RegisterZoomItemKind(HOMItemFactory& factory);

}  // namespace hom
