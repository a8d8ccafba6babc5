/*
 * Builds, lays out and draws the decorated border around a room's picture area. Load splits the
 * name, finds the record and runs Setup, which takes the rectangles from the room first, then
 * loads the pieces fitted to them, and last finds or makes the exit item. Render works from those
 * stored rectangles and sizes: edges go through a tile list, the other pieces are drawn one by one
 * after it, and the exit image follows its item. The maker and the record table are process-wide
 * slots that can be replaced. Without a record, Update and Render do nothing.
 */
#include "hom/rooms/hom_room_frame.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/data/room_presentation_data.h"
#include "hom/items/hom_item.h"
#include "hom/items/kinds/hom_item_click_mask.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
// How far short of the picture's far side the last tile of an edge may start.
constexpr float kTileSlack = 0.00001f;

// The slot is a static inside the function, so it is constructed on first use and can be filled
// during static initialisation of another source file.
HOMRoomFrame::Maker& FrameMaker() {
  static HOMRoomFrame::Maker maker;
  return maker;
}

// Returns a reference to the pointer itself, which lets UseFrameTable assign through it.
const RoomFrameData*& FrameTable() {
  static const RoomFrameData* table = nullptr;
  return table;
}

const RoomFrameData& Frames() { return FrameTable() ? *FrameTable() : RoomFrameData::Instance(); }

// Both operands are converted first; an integer division would turn an offset smaller than the
// reference size into 0.
float ToUnitsX(int pixels) { return static_cast<float>(pixels) / static_cast<float>(HOMRoom::kReferenceWidth); }
float ToUnitsY(int pixels) { return static_cast<float>(pixels) / static_cast<float>(HOMRoom::kReferenceHeight); }

// A tile stretched so that a whole number of tiles fills the span; the span itself when not even
// one fits.
float FitTile(float tile, float span) {
  // A tile of 0.3 in a span of 1.0 fits 3 times and becomes 0.3333. A tile of 1.5 fits 0 times and
  // becomes 1.0. Sizes of zero or less come back unchanged, which also avoids dividing by zero.
  if (tile <= 0.0f || span <= 0.0f) return tile;
  const int count = static_cast<int>(span / tile);
  return count <= 0 ? span : span / static_cast<float>(count);
}

int ExitAlignment(const std::string& text) {
  const std::string lower = ToLower(text);
  if (lower == "center") return 1;
  if (lower == "right") return 2;
  return 0;
}

}  // namespace

void HOMRoomFrame::SetMaker(Maker maker) { FrameMaker() = std::move(maker); }

std::unique_ptr<HOMRoomFrame> HOMRoomFrame::Create(HOMRoom& room) {
  return FrameMaker() ? FrameMaker()(room) : std::make_unique<HOMRoomFrame>(room);
}

// Only the pointer is stored, so the table must stay alive while frames use it. A frame already
// loaded keeps its record until its next Load.
void HOMRoomFrame::UseFrameTable(const RoomFrameData* table) { FrameTable() = table; }

HOMRoomFrame::HOMRoomFrame(HOMRoom& room) : room_(room) {}

// Releases the sprites only. An exit mask made by CreateExit is taken out of the room by
// RemoveItems, which has to be called before the frame goes.
HOMRoomFrame::~HOMRoomFrame() {
  for (ui::UISprite& piece : pieces_) piece.Release();
}

bool HOMRoomFrame::Load(const std::string& name) {
  std::string recordName = name;
  const size_t open = name.find('[');
  if (open != std::string::npos) {
    const size_t close = name.find(']', open);
    // For "oak[7]" the bracket is at 3 and its partner at 5, so the layer text is "7" and the
    // record name "oak". Without a closing bracket the rest of the name is the layer text.
    const std::string layer = name.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    recordName = name.substr(0, open);
    const HOMItem* item = room_.FindItem(layer, NeighbourSearch::kThisRoom);
    // An item of that name wins over reading the text as a number. An item with initial layer 10
    // gives 9.
    layer_ = item ? item->GetInitialLayer() - 1 : ReadInt(layer);
  }
  info_ = Frames().Find(recordName);
  // On failure the record pointer is already null, so a frame that had been loaded before stops
  // drawing.
  if (!info_) return false;
  Setup();
  return true;
}

void HOMRoomFrame::Setup() {
  cornerOffset_ = Vec2(ToUnitsX(info_->CornerOffsetX), ToUnitsY(info_->CornerOffsetY));
  border_ = Vec2(ToUnitsX(info_->BorderX), ToUnitsY(info_->BorderY));
  exitAlignment_ = ExitAlignment(info_->ExitAlignment);
  // Must come before the pieces are loaded, because LoadPiece stretches the edge tiles to the
  // picture rectangle.
  ComputeRects();
  const std::pair<Piece, const std::string*> order[] = {
      {kTopLeft, &info_->TopLeft}, {kTopRight, &info_->TopRight}, {kBottomLeft, &info_->BottomLeft},
      {kBottomRight, &info_->BottomRight}, {kLeft, &info_->Left}, {kRight, &info_->Right},
      {kTop, &info_->Top}, {kBottom, &info_->Bottom}, {kMidTop, &info_->MidTop},
      {kMidBottom, &info_->MidBottom}, {kMidLeft, &info_->MidLeft}, {kMidRight, &info_->MidRight},
      {kExitImage, &info_->ExitImage}, {kExitOverImage, &info_->ExitOverImage}};
  for (const auto& [piece, image] : order) LoadPiece(piece, *image);
  // Comes last, because a new exit mask takes its width from the loaded exit image.
  CreateExit();
}

void HOMRoomFrame::ComputeRects() {
  room_.GetLayerBounds(&pictureMin_, &pictureMax_);
  outerMin_ = pictureMin_;
  outerMax_ = pictureMax_;
  if (info_->BorderX > 0) {
    outerMin_.x -= border_.x;
    outerMax_.x += border_.x;
  }
  if (info_->BorderY > 0) {
    outerMin_.y -= border_.y;
    outerMax_.y += border_.y;
  }
  // Corners pulled outwards past the border widen the frame on both sides of that axis.
  if (cornerOffset_.x < -border_.x) {
    // With a border of 0.02 and a corner offset of -0.05 this is 0.03, so the outer rectangle ends
    // 0.05 beyond the picture on both sides.
    const float grow = -(border_.x + cornerOffset_.x);
    outerMin_.x -= grow;
    outerMax_.x += grow;
  }
  if (cornerOffset_.y < -border_.y) {
    const float grow = -(border_.y + cornerOffset_.y);
    outerMin_.y -= grow;
    outerMax_.y += grow;
  }
}

void HOMRoomFrame::LoadPiece(Piece piece, const std::string& image) {
  ui::UISprite& sprite = pieces_[piece];
  Vec2& size = sizes_[piece];
  // Cleared first, so a piece without an image has size zero and a reload leaves no old size
  // behind.
  size = Vec2();
  if (image.empty()) {
    sprite.Release();
    return;
  }
  sprite.Load(image, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  sprite.GetNativeSize(&size, 1.0f);
  if (piece == kLeft || piece == kRight) {
    // Only the length along the edge is stretched; the thickness stays native. A picture height of
    // 1.0 with borders of 0.05 gives a span of 1.1, in which a tile of 0.25 fits 4 times and
    // becomes 0.275.
    size.y = FitTile(size.y, pictureMax_.y - pictureMin_.y + 2.0f * border_.y);
  } else if (piece == kTop || piece == kBottom) {
    size.x = FitTile(size.x, pictureMax_.x - pictureMin_.x + 2.0f * border_.x);
  }
}

void HOMRoomFrame::CreateExit() {
  if (info_->ExitName.empty()) return;
  if (HOMItem* item = room_.FindItem(info_->ExitName, NeighbourSearch::kThisRoom)) {
    exit_ = item;
    // An item that the room already had is only borrowed, so RemoveItems leaves it in place.
    ownsExit_ = false;
    return;
  }
  if (!pieces_[kExitImage].HasImage()) return;
  int lowest = 0;
  // The search starts from 0, so the mask's layer is -1 or lower. Layers 3, -4 and 0 give a lowest
  // of -4 and a mask on -5.
  for (const HOMItem* item : room_.GetItems()) lowest = std::min(lowest, item->GetLayer());
  const float width = sizes_[kExitImage].x;
  float x = pictureMax_.x - width;
  if (exitAlignment_ == 1) x = (pictureMin_.x + pictureMax_.x - width) / 2.0f;
  if (exitAlignment_ == 2) x = pictureMin_.x;
  const Vec2 position(x + ToUnitsX(info_->ExitOffsetX), pictureMin_.y + ToUnitsY(info_->ExitOffsetY));
  std::unique_ptr<HOMItemClickMask> mask = HOMItemClickMask::Create(room_);
  if (mask) {
    mask->SetExitButton(true);
    mask->SetSavesState(false);
    mask->SetRestoresState(false);
  }
  if (!mask || !mask->InitFromImage(info_->ExitName, info_->ExitImage, position, lowest - 1, "none")) {
    LOG_WARNING("Failed to create clickmask '" << info_->ExitImage << "' for room frame");
    return;
  }
  // The pointer has to be taken before the mask is moved into the room, which leaves the local one
  // null.
  exit_ = mask.get();
  ownsExit_ = true;
  mask->SetActive(true);
  mask->SetVisible(true);
  room_.AddItem(std::move(mask));
  room_.SortItems(SortTiming::kLater);
}

void HOMRoomFrame::RemoveItems() {
  HOMItem* exit = ownsExit_ ? exit_ : nullptr;
  HOMItem* frameItem = frameItem_;
  // The members are cleared before the room is called, so code that asks the frame during the
  // removal finds no items, and a second call removes nothing.
  exit_ = frameItem_ = nullptr;
  ownsExit_ = false;
  if (exit) room_.RemoveItem(exit);
  if (frameItem) room_.RemoveItem(frameItem);
}

void HOMRoomFrame::Update(float dt) {
  if (!info_) return;
  for (ui::UISprite& piece : pieces_) piece.UpdateFrame(dt);
}

bool HOMRoomFrame::HitTest(const Vec2& point) {
  Vec2 min = pictureMin_;
  Vec2 max = pictureMax_;
  if (info_ && info_->BorderX > 0) {
    min.x -= border_.x;
    max.x -= border_.x;
  }
  if (info_ && info_->BorderY > 0) {
    min.y += border_.y;
    max.y += border_.y;
  }
  return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

void HOMRoomFrame::QueueEdge(Piece piece, Vec2 start, Vec2 step, float end, const Vec2& offset, float scale) {
  ui::UISprite& sprite = pieces_[piece];
  // A tile that does not advance would never reach the end.
  if (!sprite.HasImage() || (step.x <= 0.0f && step.y <= 0.0f)) return;
  // Tiles of 0.25 from 0 to 1 start at 0, 0.25, 0.5 and 0.75. The slack keeps a sum that rounding
  // left just under 1 from starting a fifth. The last tile may reach past the end.
  for (Vec2 at = start; (step.x > 0.0f ? at.x : at.y) < end - kTileSlack; at += step) {
    sprite.SetTransform(at, sizes_[piece], 0.0f, kWhite);
    tiles_.Add(&sprite, 0.0f);
    // The count runs on across the four edges, so one batch can hold tiles of several of them.
    if (++tileCount_ >= SpriteDrawList::kCapacity) {
      tiles_.Render(offset, scale, false);
      tileCount_ = 0;
    }
  }
}

void HOMRoomFrame::DrawPiece(Piece piece, const Vec2& position, const Vec2& size, const Vec2& offset, float scale) {
  ui::UISprite& sprite = pieces_[piece];
  if (!sprite.HasImage()) return;
  // Offset and scale are applied here because these pieces bypass the tile list. A position of 0.5
  // with offset 0.1 and scale 2 lands at 0.8.
  sprite.SetTransform((position - offset) * scale, size * scale, 0.0f, kWhite);
  sprite.Render();
}

void HOMRoomFrame::Render(const Vec2& offset, float scale) {
  if (!info_) return;
  const float left = pictureMin_.x, top = pictureMin_.y, right = pictureMax_.x, bottom = pictureMax_.y;
  const float bx = border_.x, by = border_.y, cx = cornerOffset_.x, cy = cornerOffset_.y;
  auto w = [this](Piece piece) { return sizes_[piece].x; };
  auto h = [this](Piece piece) { return sizes_[piece].y; };
  tileCount_ = 0;
  QueueEdge(kLeft, Vec2(left - bx, top + h(kLeft)), Vec2(0.0f, h(kLeft)), bottom, offset, scale);
  QueueEdge(kRight, Vec2(right - w(kRight) + bx, top), Vec2(0.0f, h(kRight)), bottom, offset, scale);
  QueueEdge(kTop, Vec2(left, top - by), Vec2(w(kTop), 0.0f), right, offset, scale);
  QueueEdge(kBottom, Vec2(left, bottom - h(kBottom) + by), Vec2(w(kBottom), 0.0f), right, offset, scale);
  // Draws what is left of the last batch before the single pieces, so that the ornaments and
  // corners lie over the edges.
  tiles_.Render(offset, scale, false);
  tileCount_ = 0;
  const struct {
    Piece piece;
    Vec2 position;
  } singles[] = {
      {kMidTop, Vec2((left + right - w(kMidTop)) / 2.0f, top - by)},
      {kMidBottom, Vec2((left + right - w(kMidBottom)) / 2.0f, bottom - h(kMidBottom) + by)},
      {kMidLeft, Vec2(left - bx, (top + bottom - h(kMidLeft)) / 2.0f)},
      {kMidRight, Vec2(right - w(kMidRight) + bx, (top + bottom - h(kMidRight)) / 2.0f)},
      {kTopLeft, Vec2(left + cx - bx, top + cy - by)},
      {kTopRight, Vec2(right - w(kTopRight) - cx + bx, top + cy - by)},
      {kBottomLeft, Vec2(left + cx - bx, bottom - h(kBottomLeft) - cy + by)},
      {kBottomRight, Vec2(right - w(kBottomRight) - cx + bx, bottom - h(kBottomRight) - cy + by)},
  };
  for (const auto& single : singles) DrawPiece(single.piece, single.position, sizes_[single.piece], offset, scale);
  if (!exit_) return;
  const Vec2 position = exit_->GetPosition(Placement::kAbsolute);
  // Without a hover image the normal exit image stays while the mouse is over the item.
  const bool over = exit_ == room_.GetItemUnderMouse() && pieces_[kExitOverImage].HasImage();
  DrawPiece(over ? kExitOverImage : kExitImage, position, exit_->GetSize(), offset, scale);
}

// Render reads the rectangles from the members, so they are moved for the call and put back after
// it. A picture from 0.1 to 0.9 drawn at 0.3 is shifted by 0.2 and spans 0.3 to 1.1 meanwhile.
void HOMRoomFrame::RenderAt(const Vec2& position, const Vec2& offset, float scale) {
  const Vec2 shift = position - pictureMin_;
  const Vec2 saved[] = {pictureMin_, pictureMax_, outerMin_, outerMax_};
  pictureMin_ += shift;
  pictureMax_ += shift;
  outerMin_ += shift;
  outerMax_ += shift;
  Render(offset, scale);
  pictureMin_ = saved[0];
  pictureMax_ = saved[1];
  outerMin_ = saved[2];
  outerMax_ = saved[3];
}

void HOMRoomFrame::GetOuterRect(Vec2* min, Vec2* max) const {
  *min = outerMin_;
  *max = outerMax_;
}

void HOMRoomFrame::GetPictureRect(Vec2* min, Vec2* max) const {
  *min = pictureMin_;
  *max = pictureMax_;
}

bool HOMRoomFrame::IsExitItem(const HOMItem* item) const { return item && exit_ && item == exit_; }

}  // namespace hom
