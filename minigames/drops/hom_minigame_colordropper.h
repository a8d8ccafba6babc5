#pragma once

#include <memory>
#include <string>

#include "core/vec.h"
#include "hom/familybases/hom_minigame_dropbase.h"

namespace ui {
class UISprite;
}

namespace hom {

// The colour drop ("colordrop"): the player takes a colour from a source item (a jar, a brush)
// and drops it on target items, each of which must end with the colour its data names. A target
// shows a colour by a tint ("ColorOnly") or by an image named after the colour; the selected
// colour follows the mouse as the source's small icon or as a cursor ("UseCursor"). The grouped
// colour drop and the drop combination derive from it. Main thread only.
class HOMMinigameColorDropper : public HOMMinigameDropBase {
 public:
  explicit HOMMinigameColorDropper(HOMRoom* room);
  ~HOMMinigameColorDropper() override;

  // The drop base's keys, then "ColorOnly", "UseCursor", "ColorCorrectOnly", "PropertyAsImage".
  void ReadParameters() override;
  // With "EnableFX" the item's "_oncorrect" effect follows at its absolute position.
  void ReportCorrect(HOMItem* item, bool playSound) override;
  // With "EnableFX" the item's "_onwrong" effect follows.
  void OnItemWrong(HOMItem* item) override;
  // With "PropertyAsImage" the room item named like the entry, else (or when there is none) the
  // one named like the entry followed by its key; false, logged, when neither is there.
  bool BindItem(DropEntry* entry) override;
  // Stores the key as the target's current one and shows it as a tint or as an image.
  void ApplyKey(DropEntry* entry, const std::string& key) override;
  // The cursor "cursor_" + key for this frame, or the source's small icon centred on the mouse.
  void RenderSelected(DropEntry* entry, const Vec2& origin, float scale) override;

  // The tint of a colour name, letter case ignored; opaque white for a name outside the table.
  static Vec4 TintOf(const std::string& colour);

  bool IsColorOnly() const { return colorOnly_; }
  bool IsUseCursor() const { return useCursor_; }
  bool IsColorCorrectOnly() const { return colorCorrectOnly_; }
  bool IsPropertyAsImage() const { return propertyAsImage_; }

 protected:
  // For a family whose targets must show every colour dropped on them, after the keys are read.
  void SetColorCorrectOnly(bool on) { colorCorrectOnly_ = on; }

 private:
  // The image a target shows for the key, and whether the key is its own.
  std::string ChooseImage(const DropEntry& entry, const std::string& key, bool* match) const;

  std::unique_ptr<ui::UISprite> selection_;
  // The source whose icon the selection sprite holds; compared, never followed.
  const DropEntry* loaded_ = nullptr;
  bool colorOnly_ = false;
  bool useCursor_ = false;
  bool colorCorrectOnly_ = false;
  bool propertyAsImage_ = false;
};

}  // namespace hom
