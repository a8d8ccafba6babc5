#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/vec.h"
#include "core/weak_ref.h"
#include "cutscene/vfx_entry_manager.h"
#include "hom/items/hom_item.h"
#include "hom/popups/hom_overlay.h"
#include "ui/ui_sliding_panel.h"

class TheoraStream;

namespace hom {

class HOMRoom;
class HOMVideoOverlayItem;
class VideoOverlayData;
struct VideoOverlayInfo;

// One edge part of a video overlay's panel: the panel's child of that name, sliding in from one
// screen size off in the direction and back out. A missing child leaves a part that does
// nothing. Main thread only.
class HOMVideoOverlayPanel : public ui::UIGenSlidingPanel {
 public:
  // The child is not owned; its position now is the open one.
  HOMVideoOverlayPanel(ui::UIWidget* panel, const std::string& childName, const Vec2& direction);
  // Puts the child back at its open position.
  ~HOMVideoOverlayPanel() override;

  bool IsEnabled() const override { return GetWidget() != nullptr; }
  bool IsSliding() const { return GetState() == kOpening || GetState() == kClosing; }
  const std::string& GetChildName() const { return childName_; }

 private:
  std::string childName_;
};

// The overlay (type kOverlayVideo, name "video") that plays a video over a room, or inside it at
// a room layer, while the parts of an optional panel slide in from the screen edges. The video is
// a cutscene entry of the entry manager ("video" and the other entry kinds) or a Theora stream
// ("stream"); an entry of "infos/video_overlay.lua" of the started name may set the kind, the
// panel and its texts, the embedding, skipping and drawing over the UI. It closes itself when
// the video ends or the player clicks it away (panels slide out first), refuses saving while open
// and calls its finished callback once, when it is deleted.
//
// Made through the maker slot, which the system options' start-up fills with Make and their
// shutdown empties; START_VIDEO_OVERLAY and the mini-game hint videos start it. Main thread only.
class HOMOverlayVideo : public HOMOverlay {
 public:
  static constexpr const char* kName = "video";
  static constexpr const char* kStreamKind = "stream";

  using Maker = std::function<std::unique_ptr<HOMOverlayVideo>()>;
  // Told once, when the overlay is deleted.
  using FinishedCallback = std::function<void(HOMOverlayVideo& video)>;

  // An empty maker empties the slot.
  static void SetMaker(Maker maker);
  // A new video overlay; null while no maker is in place.
  static std::unique_ptr<HOMOverlayVideo> Create();
  // The kind's own maker.
  static std::unique_ptr<HOMOverlayVideo> Make();
  // The entries are read from the process's table (VideoOverlayData::Instance) unless a table
  // is put in its place (tests; not owned); null puts it back. The system options' shutdown
  // puts it back.
  static void UseEntryTable(const VideoOverlayData* table);

  HOMOverlayVideo();
  // Takes the render item out of its room, calls the finished callback, hides the panel, puts
  // the panel's parts back and hands the video back.
  ~HOMOverlayVideo() override;

  // Loads the video of that name: false for an empty name and when neither a cutscene entry nor
  // a playable stream could be made. The entry of the name may replace the kind; an empty kind
  // is "video".
  virtual bool Load(const std::string& name, const std::string& kind);
  // Draws the video inside the room, when the entry names an item or a layer to draw it in
  // (the room may be null).
  virtual void SetRoom(HOMRoom* room);
  void SetFinishedCallback(FinishedCallback callback) { finished_ = std::move(callback); }

  bool IsFullScreen() const override { return true; }
  bool IsSeeThrough() const override { return true; }
  bool ReplacesSameType() const override { return true; }
  bool PausesGame() const override { return false; }
  bool RunsBehind() const override { return true; }
  bool AllowsHUDInput() const override { return true; }
  bool HoldsTutorialTriggers() const override { return true; }
  // Builds the panel's sliding parts and texts, then the base Start without animation or effect.
  bool Start(const std::string& openAnimation, const std::string& effect) override;
  // Once: with panel parts they slide out and the overlay closes when they stop; without, the
  // render item leaves the room and the overlay closes now.
  void Close(const std::string& closeAnimation) override;
  // Plays the video (frozen while closing; a stream is paused while dt is 0), closes the overlay
  // at the video's end, and moves the panel's parts.
  void Update(float dt) override;
  // The video, unless it is drawn with the room's layers (only while its render item draws it)
  // or over the UI.
  void Render(const Vec2& origin, float scale) override;
  // The video when the entry draws it over the UI and it is not drawn in the room.
  void RenderUI(const Vec2& origin, float scale) override;
  // A primary release skips a skippable video; every release is taken.
  bool OnClick(const Vec2& position, PointerButton button) override;
  bool OnClickIndexed(int pointer, const Vec2& position, PointerButton button) override;
  SaveVerdict GetSaveVerdict(int /*context*/) const override { return SaveVerdict::kRefused; }

  const VideoOverlayInfo* GetEntry() const { return entry_; }
  const std::string& GetVideoName() const { return videoName_; }
  const std::string& GetVideoKind() const { return videoKind_; }
  bool CanSkip() const { return canSkip_; }
  cutscene::VFXEntry* GetVideo() const { return video_.get(); }
  TheoraStream* GetStream() const { return stream_.get(); }
  HOMVideoOverlayItem* GetRenderItem() const { return renderItem_.Get(); }
  const std::vector<std::unique_ptr<HOMVideoOverlayPanel>>& GetSlidingPanels() const { return slidingPanels_; }
  bool ArePanelsClosing() const { return panelsClosing_; }

  num::WeakLife* Life() { return anchor_.Life(); }

 protected:
  // Calls the finished callback, once.
  void NotifyFinished();

 private:
  static void OnVideoEnded(cutscene::VFXEntry* entry, void* listener, void* userData);
  void BuildPanels();
  void FillTexts(ui::UIWidget& panel) const;
  void UpdateVideo(float dt);
  void UpdateStream(float dt);
  void UpdatePanels(float dt);
  void RemoveRenderItem();
  void DrawVideo(const Vec2& origin, float scale);
  bool Skip(PointerButton button);
  void ReleaseVideo();

  num::WeakRef<HOMVideoOverlayItem> renderItem_;
  const VideoOverlayInfo* entry_ = nullptr;
  cutscene::VFXEntryHandle video_;
  std::unique_ptr<TheoraStream> stream_;
  std::string videoName_;
  std::string videoKind_;
  std::vector<std::unique_ptr<HOMVideoOverlayPanel>> slidingPanels_;
  bool panelsClosing_ = false;
  bool canSkip_ = true;
  bool closing_ = false;
  bool videoEnded_ = false;
  FinishedCallback finished_;
  num::WeakAnchor anchor_;
};

// Holders of a video overlay they do not own (a mini-game's hint video, which the popup manager
// owns once queued; the render item) read null once it is deleted.
inline num::WeakLife* LifeOf(HOMOverlayVideo* video) { return video->Life(); }

// The room item that draws a video overlay at its layer among the room's items: its drawing is
// the overlay's Render while the item's drawing flag is up. It is never hit. The room owns it.
class HOMVideoOverlayItem : public HOMItem {
 public:
  static constexpr const char* kTypeName = "__video_overlay_render_helper";

  HOMVideoOverlayItem(HOMRoom* room, HOMOverlayVideo* overlay);

  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  bool HitTest(const Vec2& /*point*/) override { return false; }
  std::string GetTypeName() const override { return kTypeName; }
  bool IsDrawing() const { return drawing_; }

 private:
  num::WeakRef<HOMOverlayVideo> overlay_;
  bool drawing_ = false;
};

}  // namespace hom
