#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/items/hom_item.h"
#include "ui/ui_sprite.h"

class TheoraStream;

namespace hom {

class HOMItemFactory;

// Item kind "stream": a Theora clip drawn in the item's rectangle with the item's colour and
// alpha (a fire, a waterfall, a short scene played inside the room). The clip is named by the
// params text, else the image, else the item's name, and stays pending until the first update in
// which the item is visible, or until the item becomes shown. It loops unless the record's
// "Properties" flag "NoLoop" is set, plays only while the item is shown and not paused, is closed
// when the item is hidden and created again when it is shown. A clip without a frame draws the
// sprite named as the item's image instead. The item is hit only with the record's "CanClick".
//
// A clip listed in "infos/noninteractive_scenes.lua" holds the cutscene bars while it plays, and
// gives them back when it stops, ends, is hidden, or when another room is taken. At each end of
// the clip the item registry's OnAnimationEnded fires with the item. A visibility change that
// arrives while the stream updates is replayed after the update. Main thread only.
class HOMItemStream : public HOMItem {
 public:
  // Milliseconds between the polls for a new clip's first frame, and their number.
  static constexpr int kFirstFramePollMs = 25;
  static constexpr int kFirstFramePolls = 10;

  explicit HOMItemStream(HOMRoom* room);
  ~HOMItemStream() override;

  // Makes the clip pending (not while the preview-load switch is on); the base Init; "CanClick".
  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  // Opens a pending clip once the item is visible; steps the clip by dt while the item is shown
  // (or hidden only by a zoom item), else by 0; then the base Update.
  void Update(float dt) override;
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  bool HitTest(const Vec2& point) override;
  // Shown: the clip is created again (or a pending one opened) and updated once; hidden: closed.
  void OnVisibilityChanged() override;
  // With a stream: the last computed visibility, which is cleared; false without one.
  bool RefreshVisibility() override;
  void CloseClip() override;
  // Only keeps the name for the next opening.
  void SetImage(const std::string& name) override;
  // The clip's name followed by "[stream]".
  void CollectResources(std::vector<std::string>& resources) override;
  // Opens a pending clip first; false without a stream.
  bool GetPlayTime(float& length, float& time) override;
  // Seeks to the time clamped to the clip; false without a stream.
  bool SetPlayTime(float time) override;
  std::string GetTypeName() const override { return "stream"; }
  bool ChangesRenderState() override { return true; }
  // The stream.
  void* GetEffectObject() override;

  TheoraStream* GetStream() const { return stream_.get(); }
  const std::string& GetPendingName() const { return pendingName_; }
  bool CanClick() const { return canClick_; }
  bool IsNonInteractive() const { return nonInteractive_; }
  bool HoldsBars() const { return barsHeld_; }
  const ui::UISprite& GetPlaceholder() const { return placeholder_; }

 private:
  // Whether UpdateStream opens a pending clip whatever the item's visibility.
  enum class PendingOpen { kWhenVisible, kNow };

  static void OnClipEnded(TheoraStream* stream, void* listener, void* userData);
  static void OnRoomAcquired(HOMRoom* room, void* listener, void* userData);
  // Turns the pending name into the stream.
  void OpenPending();
  void DropStream();
  void UpdateStream(float step, PendingOpen open);
  // The placeholder takes over while the new clip has no frame.
  void CheckFirstFrame();
  void UpdateBars(bool playing);
  void TakeBars();
  void ReleaseBars();
  bool IsShown() const { return IsVisibleFlagSet() && !IsHidden(); }
  void MarkRoomChanged();

  std::unique_ptr<TheoraStream> stream_;
  std::string pendingName_;
  Vec2 textureExtent_{1.0f, 1.0f};
  ui::UISprite placeholder_;
  bool nonInteractive_ = false;
  bool barsHeld_ = false;
  bool canClick_ = false;
  bool checkFirstFrame_ = false;
  bool updating_ = false;
  bool visibilityDeferred_ = false;
};

// Registers "stream" with the factory.
void RegisterStreamItemKind(HOMItemFactory& factory);

}  // namespace hom
