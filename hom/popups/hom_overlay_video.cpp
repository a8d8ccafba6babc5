/*
 * Plays a named video as a screen-wide overlay, from either a cutscene entry or a Theora stream,
 * optionally drawn among a room's items and framed by panel parts that slide in. Load comes first,
 * because it finds the table entry that SetRoom, BuildPanels and the render methods read. After
 * Start, Update advances the video, notices its end and calls Close. With sliding parts, closing
 * takes several updates and UpdatePanels finishes it; without them Close finishes at once. The
 * room's helper item and the overlay hold each other by weak references, so either may go first.
 */
#include "hom/popups/hom_overlay_video.h"

#include <utility>

#include "core/disk_path.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "cutscene/video/video.h"
#include "graphics/theora_stream.h"
#include "hom/data/room_presentation_data.h"
#include "hom/rooms/hom_room.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_moviewidget.h"

namespace hom {

namespace {

// A layer an item reports when it has none of its own: the entry's layer is used.
constexpr int kVideoOverlayNoItemLayer = -9998;
// The first frame of a stream is waited for: at most this many polls, this far apart.
constexpr int kVideoOverlayFramePolls = 10;
// Ten polls of 25 ms bound the wait in Load to about 250 ms.
constexpr int kVideoOverlayFramePollMs = 25;
constexpr uint32_t kVideoOverlayWhite = 0xFFFFFFFFu;
// The overlay's rectangle: the whole screen.
const Vec2 kVideoOverlayPosition(0.0f, 0.0f);
const Vec2 kVideoOverlaySize(1.0f, 1.0f);

struct VideoOverlayEdge {
  const char* child;
  Vec2 direction;
};

// Directions are in screen units: a panel_top resting at (0.2, 0) has its closed position at (0.2,
// -1), one screen height higher.
const VideoOverlayEdge kVideoOverlayEdges[] = {
    {"panel_top", Vec2(0.0f, -1.0f)},
    {"panel_bottom", Vec2(0.0f, 1.0f)},
    {"panel_left", Vec2(-1.0f, 0.0f)},
    {"panel_right", Vec2(1.0f, 0.0f)},
};

// A function-local static is built on first use, so the slot exists whenever SetMaker or Create
// reaches it.
HOMOverlayVideo::Maker& VideoOverlayMaker() {
  static HOMOverlayVideo::Maker maker;
  return maker;
}

const VideoOverlayData* videoOverlayEntryTable = nullptr;

const VideoOverlayData& VideoOverlayTable() {
  return videoOverlayEntryTable ? *videoOverlayEntryTable : VideoOverlayData::Instance();
}

}  // namespace

// ---- the sliding parts ----

HOMVideoOverlayPanel::HOMVideoOverlayPanel(ui::UIWidget* panel, const std::string& childName, const Vec2& direction)
    : childName_(childName) {
  ui::UIWidget* child = panel ? panel->FindWidget(childName) : nullptr;
  if (!child) return;
  widget_ = child;
  // The child must stand at its resting place when the part is built, because both end positions
  // derive from this reading.
  openPosition_ = CurrentPosition();
  closedPosition_ = openPosition_ + direction;
}

// The panel can be found again by a later overlay, which reads the child's position as the open
// one. Left at y = -1, a top part would next take -1 as open and -2 as closed.
HOMVideoOverlayPanel::~HOMVideoOverlayPanel() { Place(openPosition_); }

// ---- the render item ----

HOMVideoOverlayItem::HOMVideoOverlayItem(HOMRoom* room, HOMOverlayVideo* overlay) : HOMItem(room), overlay_(overlay) {}

void HOMVideoOverlayItem::Draw(const Vec2& /*position*/, const Vec2& offset, float zoom) {
  HOMOverlayVideo* overlay = overlay_.Get();
  if (!overlay) return;
  // The raised flag lets Render through; without it Render would take this call for the overlay
  // pass and return.
  drawing_ = true;
  overlay->Render(offset, zoom);
  drawing_ = false;
}

// ---- the overlay ----

void HOMOverlayVideo::SetMaker(Maker maker) { VideoOverlayMaker() = std::move(maker); }

std::unique_ptr<HOMOverlayVideo> HOMOverlayVideo::Create() {
  return VideoOverlayMaker() ? VideoOverlayMaker()() : nullptr;
}

std::unique_ptr<HOMOverlayVideo> HOMOverlayVideo::Make() { return std::make_unique<HOMOverlayVideo>(); }

void HOMOverlayVideo::UseEntryTable(const VideoOverlayData* table) { videoOverlayEntryTable = table; }

HOMOverlayVideo::HOMOverlayVideo() : HOMOverlay(kName, nullptr) { SetType(kOverlayVideo); }

HOMOverlayVideo::~HOMOverlayVideo() {
  RemoveRenderItem();
  // Before the anchor goes: the callback's owner still finds this overlay as the one it holds.
  NotifyFinished();
  anchor_.Sever();
  // Hidden before the parts are cleared, since their destructors move the children back to the
  // open position.
  if (ui::UIWidget* panel = GetPanel()) panel->SetVisible(false);
  slidingPanels_.clear();
  stream_.reset();
  ReleaseVideo();
}

// The callback is moved out and the member emptied before the call, so a nested or later call
// finds nothing to run.
void HOMOverlayVideo::NotifyFinished() {
  FinishedCallback callback = std::move(finished_);
  finished_ = nullptr;
  if (callback) callback(*this);
}

bool HOMOverlayVideo::Load(const std::string& name, const std::string& kind) {
  if (name.empty()) return false;
  entry_ = VideoOverlayTable().Find(name);
  videoName_ = name;
  // The entry's type wins over the caller's kind: an entry of type "stream" loaded with kind
  // "video" plays as a stream. The default name applies only when both are empty.
  videoKind_ = entry_ && !entry_->Type.empty() ? entry_->Type : kind;
  canSkip_ = !(entry_ && entry_->DisableSkip);
  if (videoKind_.empty()) videoKind_ = kName;
  // Both sources are dropped before a new one is made, so at most one of video_ and stream_ is
  // set, and a failed load leaves neither.
  ReleaseVideo();
  stream_.reset();
  if (ToLower(videoKind_) != kStreamKind) {
    video_.reset(cutscene::VFXEntryManager::Instance().Create(videoKind_, name));
    if (video_) {
      video_->canSkip = canSkip_;
      video_->paused = false;
      video_->Ended.SetListener(this, &OnVideoEnded, nullptr);
      // The listener is in place before this zero-length tick, so an end raised during it is still
      // recorded.
      video_->Tick(0.0f, false);
    }
    return video_ != nullptr;
  }
  // The clip decodes on worker threads, which log.
  if (!Log::Instance().HasLock()) Log::Instance().EnableLock(true);
  stream_ = CreateTheoraStream(name);
  // A stream without a clip would show nothing and end at once: the video cannot play.
  if (stream_ && !stream_->HasClip()) stream_.reset();
  if (!stream_) return false;
  stream_->WaitForFrame(kVideoOverlayFramePollMs, kVideoOverlayFramePolls);
  stream_->SetLooping(false);
  // The stream holds still until UpdateStream sees a dt above zero.
  stream_->Pause(true);
  return true;
}

// Only a flag is set here; UpdateVideo acts on it after its own Tick has returned, so the overlay
// isn't closed from inside the event.
void HOMOverlayVideo::OnVideoEnded(cutscene::VFXEntry* entry, void* listener, void* /*userData*/) {
  auto* self = static_cast<HOMOverlayVideo*>(listener);
  if (entry == self->video_.get()) self->videoEnded_ = true;
}

void HOMOverlayVideo::ReleaseVideo() {
  if (!video_) return;
  video_->Ended.RemoveListener(this);
  video_.reset();
}

void HOMOverlayVideo::SetRoom(HOMRoom* room) {
  // Needs a prior Load. A negative EmbedLayer means no embedding unless an item is named.
  if (!room || !entry_ || (entry_->EmbedItem.empty() && entry_->EmbedLayer < 0)) return;
  int layer = entry_->EmbedLayer;
  if (!entry_->EmbedItem.empty()) {
    const HOMItem* item = room->FindItem(entry_->EmbedItem, NeighbourSearch::kThisRoom);
    if (!item) {
      LOG_BADDATA("Could not find item '" << entry_->EmbedItem << "' in room!!");
    } else if (item->GetLayer() != kVideoOverlayNoItemLayer) {
      // One layer below the named item's: an item at layer 12 puts the video at 11. A missing
      // item, or one without a layer of its own, leaves the entry's EmbedLayer in force.
      layer = item->GetLayer() - 1;
    }
  }
  // A repeated call replaces the earlier helper instead of adding a second one.
  RemoveRenderItem();
  Vec2 min;
  Vec2 max;
  room->GetLayerBounds(&min, &max);
  const Vec2 size = max - min;
  auto item = std::make_unique<HOMVideoOverlayItem>(room, this);
  item->SetSavesState(false);
  item->SetRestoresState(false);
  // Pixels of the reference screen, truncated.
  item->Init("_" + entry_->Name + "_render_helper", std::string(), static_cast<int>(HOMRoom::kReferenceWidth * min.x),
             static_cast<int>(HOMRoom::kReferenceHeight * min.y), static_cast<int>(HOMRoom::kReferenceWidth * size.x),
             static_cast<int>(HOMRoom::kReferenceHeight * size.y), layer, std::string());
  // The reference is taken before the move below, after which the room owns the item and the local
  // pointer is null.
  renderItem_ = item.get();
  room->AddItem(std::move(item));
  room->SortItems(SortTiming::kLater);
}

void HOMOverlayVideo::RemoveRenderItem() {
  HOMVideoOverlayItem* item = renderItem_.Get();
  // Cleared before the removal, so the overlay no longer refers to the item while the room takes
  // it out.
  renderItem_ = nullptr;
  if (item && item->GetRoom()) item->GetRoom()->RemoveItem(item);
}

bool HOMOverlayVideo::Start(const std::string& /*openAnimation*/, const std::string& /*effect*/) {
  // Built on the first start only; a second pass would append another set of parts for the same
  // children.
  if (!IsStarted()) BuildPanels();
  return HOMOverlay::Start(std::string(), std::string());
}

void HOMOverlayVideo::BuildPanels() {
  if (!entry_ || entry_->UIPanel.empty()) return;
  ui::UIManager& ui = ui::UIManager::Instance();
  // A panel that is already loaded is reused, and the file is read only when none is found.
  ui::UIWidget* panel = ui.FindPanel(entry_->UIPanel);
  if (!panel) {
    const std::string file = "ui/" + entry_->UIPanel + ".ui";
    if (!IsSafeRelativePath(file)) {
      LOG_BADDATA("Video overlay panel '" << entry_->UIPanel << "' leaves the game folder!!");
      return;
    }
    panel = ui.LoadPanel(file);
  }
  if (!panel) return;
  SetPanel(panel);
  for (const VideoOverlayEdge& edge : kVideoOverlayEdges) {
    auto part = std::make_unique<HOMVideoOverlayPanel>(panel, edge.child, edge.direction);
    // Each edge part slides in from off screen.
    part->SetOpen(false);
    part->Open();
    slidingPanels_.push_back(std::move(part));
  }
  FillTexts(*panel);
  panel->SetVisible(true);
  ui.BringToFront(panel);
}

// Each part pairs a widget name with bracketed text, as in title[Hello]. Names are trimmed, and
// those without a widget in the panel are skipped.
void HOMOverlayVideo::FillTexts(ui::UIWidget& panel) const {
  for (const std::string& part : Tokenize(entry_->Text, ",;|", true)) {
    const auto [name, text] = SplitBrackets(part, '[', ']');
    if (ui::UIWidget* widget = panel.FindWidget(Trim(name))) widget->SetText(text);
  }
}

void HOMOverlayVideo::Close(const std::string& /*closeAnimation*/) {
  // The video's end can be seen again while the parts slide out, so later calls must not restart
  // the closing.
  if (IsClosed() || closing_) return;
  closing_ = true;
  RequestClose();
  if (!slidingPanels_.empty()) {
    panelsClosing_ = true;
    for (const std::unique_ptr<HOMVideoOverlayPanel>& part : slidingPanels_) part->Close();
    // The base Close is not reached on this path: Update has to keep running until UpdatePanels
    // marks the overlay closed.
    return;
  }
  RemoveRenderItem();
  HOMOverlay::Close(std::string());
}

void HOMOverlayVideo::Update(float dt) {
  if (IsClosed()) return;
  HOMOverlay::Update(dt);
  if (video_) UpdateVideo(dt);
  if (stream_) UpdateStream(dt);
  UpdatePanels(dt);
}

void HOMOverlayVideo::UpdateVideo(float dt) {
  if (closing_) {
    // A zero step keeps the current picture while the parts slide out.
    video_->Tick(0.0f, false);
    return;
  }
  video_->Tick(dt, false);
  // A layered video is also asked directly whether it is at its end, so closing doesn't depend on
  // the Ended event alone.
  const auto* layered = dynamic_cast<const cutscene::Video*>(video_.get());
  if (videoEnded_ || (layered && layered->IsAtEnd())) Close(std::string());
}

void HOMOverlayVideo::UpdateStream(float dt) {
  if (closing_) {
    stream_->Pause(true);
    stream_->Update();
    return;
  }
  stream_->Update();
  stream_->Pause(dt <= 0.0f);
  if (stream_->IsFinished()) Close(std::string());
}

// Waits for the slowest part: with three of four at rest, sliding is 1 and the overlay stays open.
// The render item is removed only then, so an embedded video stays visible during the slide.
void HOMOverlayVideo::UpdatePanels(float dt) {
  int sliding = 0;
  for (const std::unique_ptr<HOMVideoOverlayPanel>& part : slidingPanels_) {
    part->Update(dt);
    if (part->IsSliding()) ++sliding;
  }
  if (!panelsClosing_ || sliding > 0) return;
  RemoveRenderItem();
  MarkClosed();
}

void HOMOverlayVideo::Render(const Vec2& origin, float scale) {
  const HOMVideoOverlayItem* item = renderItem_.Get();
  // Inside the room the video is drawn at its item's layer, not in the overlay pass.
  if (item && !item->IsDrawing()) return;
  if (entry_ && entry_->RenderOverUI) return;
  DrawVideo(origin, scale);
}

void HOMOverlayVideo::RenderUI(const Vec2& origin, float scale) {
  if (renderItem_.Get() || !entry_ || !entry_->RenderOverUI) return;
  DrawVideo(origin, scale);
}

void HOMOverlayVideo::DrawVideo(const Vec2& origin, float scale) {
  if (stream_ && stream_->HasFrame()) {
    // The screen rectangle follows the view: origin (0.1, 0) and scale 2 give position (-0.2, 0)
    // and size (2, 2).
    ui::DrawStreamFrame(*stream_, (kVideoOverlayPosition - origin) * scale, kVideoOverlaySize * scale, Vec2(0.0f, 0.0f),
                        stream_->GetScale(), kVideoOverlayWhite);
  }
  if (video_) video_->Render(origin, scale);
}

// Only raises a request on the cutscene entry; the overlay closes later through the end check in
// UpdateVideo. A stream has no entry to ask, so its clicks are taken without effect.
bool HOMOverlayVideo::Skip(PointerButton button) {
  if (canSkip_ && button == PointerButton::kPrimary && video_ && video_->canSkip) video_->skipRequested = true;
  return true;
}

bool HOMOverlayVideo::OnClick(const Vec2& /*position*/, PointerButton button) { return Skip(button); }

bool HOMOverlayVideo::OnClickIndexed(int /*pointer*/, const Vec2& /*position*/, PointerButton button) {
  return Skip(button);
}

}  // namespace hom
