#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/named_set.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

namespace ui {

// One named nine-slice frame in three mouse states (0 MouseOff, 1 MouseOver, 2 MouseClick),
// drawn by widgets behind themselves instead of a plain image. Skins come from one Lua skin file
// ("Skin" table) and live in a process-wide registry (names ignore case) until the next skin file
// replaces them. Main thread only.
class UISkinData {
 public:
  static constexpr int kStateCount = 3;
  // The nine pieces TL, TC, TR, CL, CC, CR, BL, BC, BR are 0 to 8 (row × 3 + column); 9 is the
  // single whole image.
  static constexpr int kPieceCount = 10;
  static constexpr int kSingleImage = 9;

  struct State {
    UISprite pieces[kPieceCount];
    bool single = false;

    // The single image or the TL piece is loaded.
    bool HasImage() const;
    // The single image's size for a single state, else the TL piece's, else (0, 0).
    Vec2 GetPieceSize() const;
  };

  // The registry: owns its skins, ignores case; built on first use.
  static num::NamedSet<UISkinData>& GetSet();
  // Replaces every skin by those of the file; false (ERROR "Unable to load UI theme F!", no
  // skins left) when the file does not run.
  static bool LoadFile(const std::string& file);
  static UISkinData* Find(const std::string& name);
  // Deletes every skin.
  static void Clear();

  std::string name;
  State states[kStateCount];
  bool clampSize = true;
};

// A widget's use of a skin by name. The skin is looked up again at each use, so an element
// outlives a skin file being replaced (and finds a skin loaded after the element was made).
class UISkinElement {
 public:
  explicit UISkinElement(const std::string& skinName) : skinName_(skinName) {}

  static std::unique_ptr<UISkinElement> Create(const std::string& skinName);

  // Draws the state's frame over the rectangle in the colour: a MouseOver or MouseClick state
  // without images draws MouseOff; nothing without a skin or images.
  void DrawSkin(int state, Vec2 position, Vec2 size, uint32_t colour);
  // With a clamping skin: a size shorter than 0.001 becomes three pieces (nine-slice) or the
  // single image's size; a nine-slice skin rounds each axis up to whole pieces. Other sizes, and
  // every size when the MouseOff piece size is not positive, come back unchanged.
  Vec2 ClampSkinSize(Vec2 size) const;

  const std::string& GetSkinName() const { return skinName_; }
  UISkinData* GetSkin() const { return UISkinData::Find(skinName_); }
  // 1 ÷ the piece size of the first drawn state; (0, 0) until then.
  Vec2 GetInversePieceSize() const { return inversePieceSize_; }

 private:
  std::string skinName_;
  Vec2 inversePieceSize_;
};

}  // namespace ui
