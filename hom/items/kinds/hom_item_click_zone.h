#pragma once

#include <string>

#include "core/vec.h"
#include "hom/items/hom_item.h"

class GameSettings;

namespace hom {

class HOMItemFactory;

// Item kind "clickzone": an invisible rectangle hit by the item's own rectangle test. Its image
// text names an alignment ("topleft", "topright", "top", "left", "center", "right",
// "bottomleft", "bottomright", "bottom", case ignored; anything else keeps the laid-out place)
// against the visible part of the room, the viewport within the room's layer bounds; the
// record's "Properties" flags "FillW" and "FillH" stretch it over that part's width or height.
//
// Layout is lazy: a new image text, InvalidateLayout or a room still loading leave it pending
// and the next Update does it; a display-mode change of the application's settings lays it out
// at once. It listens to the settings present when it was made, from construction to
// destruction. Main thread only.
class HOMItemClickZone : public HOMItem {
 public:
  enum class Alignment {
    kNone = 0,
    kTopLeft = 1,
    kTopRight = 2,
    kTop = 3,
    kLeft = 4,
    kCenter = 5,
    kRight = 6,
    kBottomLeft = 7,
    kBottomRight = 8,
    kBottom = 9
  };

  explicit HOMItemClickZone(HOMRoom* room);
  ~HOMItemClickZone() override;

  // The base Init, the fill flags of the record, then SetImage with the params text, else the
  // image, else the name.
  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  void InvalidateLayout() override { layoutPending_ = true; }
  // Lays the zone out when pending, then the base Update.
  void Update(float dt) override;
  // Never drawn.
  void Draw(const Vec2& /*position*/, const Vec2& /*offset*/, float /*zoom*/) override {}
  // Takes the alignment the name gives and asks for a layout; the item's image stays.
  void SetImage(const std::string& name) override;
  std::string GetTypeName() const override { return "clickzone"; }

  Alignment GetAlignment() const { return alignment_; }
  bool FillsWidth() const { return fillWidth_; }
  bool FillsHeight() const { return fillHeight_; }
  bool IsLayoutPending() const { return layoutPending_; }

  // The alignment a keyword names; none for any other text.
  static Alignment AlignmentOf(const std::string& keyword);

 protected:
  void SetFill(bool width, bool height) {
    fillWidth_ = width;
    fillHeight_ = height;
  }

 private:
  static void OnSettingsChanged(GameSettings* settings, void* listener, void* userData);
  // Places the zone in the visible part of the room; pending again while the room loads, nothing
  // without an application window.
  void Layout();

  Alignment alignment_ = Alignment::kNone;
  bool fillWidth_ = false;
  bool fillHeight_ = false;
  bool layoutPending_ = false;
  // The settings listened to; compared, never followed, once the application may have gone.
  GameSettings* settings_ = nullptr;
};

// Registers the "clickzone" kind with the factory.
void RegisterClickZoneItemKind(HOMItemFactory& factory);

}  // namespace hom
