#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/scene_refs.h"
#include "ui/ui_sprite.h"

namespace vfx {
class Fade;
}

namespace hom {

class HOMMinigameItemAnimFactory;

// The image-change kinds: when a mini-game gives a piece a new picture, the piece is hidden from
// the room for 0.3 s while the kind draws its old and its new picture in one of its transitions
// (RenderOver), and is shown again with the new picture at the end. A completed change whose
// stamp was set leaves a decal of the parameter text's picture one layer below the piece,
// parented to it. Before the game has started (the animate-moves option) a picture is set at
// once. Main thread only.
class HOMMinigameImageAnim : public HOMMinigameItemAnim {
 public:
  // One change of a piece.
  struct IMAGE_ENTRY {
    IMAGE_ENTRY();
    ~IMAGE_ENTRY();

    ui::UISprite oldSprite;
    ui::UISprite newSprite;
    // Each picture's size when drawn at full size (normalised screen units).
    Vec2 oldSize;
    Vec2 newSize;
    math::Counter counter;
    // The piece's absolute position when the change began.
    Vec2 position;
    ItemRef item;
    // fadefx only.
    std::unique_ptr<vfx::Fade> effect;
    bool stamp = false;
    // scaleimage only: the old picture shrinks away instead of the new one growing.
    bool shrink = false;
  };

  static constexpr float kChangeSeconds = 0.3f;

  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  ~HOMMinigameImageAnim() override;

  void Setup() override {}
  // Shows every changing piece again; the changes run out as usual.
  void Clear() override;
  bool IsBusy() override { return !entries_.empty(); }
  bool IsItemBusy(HOMItem* item, int mode) override;
  // Completes every change at once.
  void FinishAll() override;
  void Update(float dt) override;
  void RenderOver(const Vec2& origin, float scale) override;
  // Gives the piece the picture, playing the change once the game has started; a name equal to
  // the current one (letter case ignored) changes nothing. A piece still changing takes the
  // newer picture at once and keeps drawing the change it began. The first number is the stamp.
  // True.
  bool SetItemImage(HOMItem* item, const std::string& image, int stamp, int unused) override;
  // Ends the piece's change without showing the piece.
  void CancelItem(HOMItem* item, bool flag) override;
  void ReleaseItem(HOMItem* item, bool flag) override { CancelItem(item, flag); }

  // ---- the kinds' part ----
  virtual void DrawEntry(IMAGE_ENTRY& entry, const Vec2& origin, float scale) = 0;
  virtual void OnEntryStarted(IMAGE_ENTRY& /*entry*/) {}
  virtual void OnEntryEnded(IMAGE_ENTRY& /*entry*/, bool /*completed*/) {}
  virtual void OnEntryUpdate(IMAGE_ENTRY& /*entry*/, float /*dt*/) {}
  virtual float GetDuration() const { return kChangeSeconds; }

  const std::vector<std::unique_ptr<IMAGE_ENTRY>>& GetEntries() const { return entries_; }
  // Loads the picture into the sprite (a name without "." as a sprite-set name; a file name from
  // the room's image folder unless it holds "/") and answers the size that covers the item.
  static Vec2 BuildSprite(ui::UISprite& sprite, const std::string& name, const HOMItem& item);

 protected:
  // Where a picture drawn at full size lies: (position − origin) × scale, its size × scale.
  static void FullRect(const IMAGE_ENTRY& entry, const Vec2& size, const Vec2& origin, float scale, Vec2* at,
                       Vec2* extent);
  // Draws the sprite over the full-size rectangle scaled about its centre by factor, moved by
  // offset, in the colour.
  static void DrawScaled(ui::UISprite& sprite, const Vec2& at, const Vec2& extent, const Vec2& factor,
                         const Vec2& offset, uint32_t colour);

 private:
  IMAGE_ENTRY* FindEntry(const HOMItem* item) const;
  // The entry's end: shown again and stamped when completed, told, removed.
  void EndEntry(size_t index, bool completed);

  std::vector<std::unique_ptr<IMAGE_ENTRY>> entries_;
};

// "swapimage": the pictures slide apart sideways with shadows and change places in depth half way.
class HOMMinigameSwapImageAnim : public HOMMinigameImageAnim {
 public:
  static constexpr uint32_t kShadowColour = 0x80000000u;
  static constexpr float kShadowPixels = 8.0f;
  using HOMMinigameImageAnim::HOMMinigameImageAnim;
  void DrawEntry(IMAGE_ENTRY& entry, const Vec2& origin, float scale) override;
};

// "fadeimage": a cross-fade.
class HOMMinigameFadeImageAnim : public HOMMinigameImageAnim {
 public:
  using HOMMinigameImageAnim::HOMMinigameImageAnim;
  void DrawEntry(IMAGE_ENTRY& entry, const Vec2& origin, float scale) override;
};

// Which axis a flip or a roll works along.
enum class ImageAxis { kHorizontal, kVertical };

// "flipimage_v", "flipimage_h": a card turning about the axis.
class HOMMinigameFlipImageAnim : public HOMMinigameImageAnim {
 public:
  HOMMinigameFlipImageAnim(HOMMinigameBase* minigame, ImageAxis axis) : HOMMinigameImageAnim(minigame), axis_(axis) {}
  void DrawEntry(IMAGE_ENTRY& entry, const Vec2& origin, float scale) override;

 private:
  ImageAxis axis_;
};

// "scaleimage": the new picture grows over the old one with a little overshoot, or (through
// SetItemImageEx with the variant) the old one shrinks away over the new one.
class HOMMinigameScaleImageAnim : public HOMMinigameImageAnim {
 public:
  using HOMMinigameImageAnim::HOMMinigameImageAnim;
  // The variant chooses shrinking for this change only.
  bool SetItemImageEx(HOMItem* item, const std::string& image, bool variant, int stamp, int unused) override;
  void OnEntryStarted(IMAGE_ENTRY& entry) override { entry.shrink = shrink_; }
  void DrawEntry(IMAGE_ENTRY& entry, const Vec2& origin, float scale) override;

 private:
  bool shrink_ = false;
};

// The direction a roll turns: the old picture leaves toward the far side of the axis (down or
// right) and the new one comes from the near side, or the other way round.
enum class RollWay { kForward, kBackward };

// "rollimage_vu", "_vd", "_hl", "_hr": a drum turning inside the piece's frame.
class HOMMinigameRollImageAnim : public HOMMinigameImageAnim {
 public:
  HOMMinigameRollImageAnim(HOMMinigameBase* minigame, ImageAxis axis, RollWay way)
      : HOMMinigameImageAnim(minigame), axis_(axis), way_(way) {}
  void DrawEntry(IMAGE_ENTRY& entry, const Vec2& origin, float scale) override;

 private:
  ImageAxis axis_;
  RollWay way_;
};

// The side a sweep starts from.
enum class SweepSide { kLeft, kRight };

// "sweepimage_l", "sweepimage_r": the old picture is swept off the new one with a soft edge.
class HOMMinigameSweepImageAnim : public HOMMinigameImageAnim {
 public:
  HOMMinigameSweepImageAnim(HOMMinigameBase* minigame, SweepSide side) : HOMMinigameImageAnim(minigame), side_(side) {}
  void DrawEntry(IMAGE_ENTRY& entry, const Vec2& origin, float scale) override;

 private:
  SweepSide side_;
};

// "fadefx": the new picture shows through a screen-fade pattern on an 8 × 6 grid: the kind the
// parameter text names ("fadefx[SlideLeft[shadow.png]]": the fade "SlideLeft" with the parameter
// "shadow.png"), or a random kind for each change without a name or with "random".
class HOMMinigameFadeFxAnim : public HOMMinigameImageAnim {
 public:
  static constexpr int kFadeColumns = 8;
  static constexpr int kFadeRows = 6;
  using HOMMinigameImageAnim::HOMMinigameImageAnim;
  void Setup() override;
  void OnEntryStarted(IMAGE_ENTRY& entry) override;
  void OnEntryEnded(IMAGE_ENTRY& entry, bool completed) override;
  void DrawEntry(IMAGE_ENTRY& entry, const Vec2& origin, float scale) override;

  const std::string& GetFxName() const { return fxName_; }
  const std::string& GetFxParameter() const { return fxParameter_; }

 private:
  std::string fxName_;
  std::string fxParameter_;
};

// Registers the twelve image-change keys.
void RegisterImageItemAnims(HOMMinigameItemAnimFactory& factory);

}  // namespace hom
