/*
 * Implements the picture item and its variant with a texture rectangle that outside code can
 * change. Init chooses and loads the picture, then hands the final size to the base item. After
 * that, PrepareDraw keeps the picture's screen layout current, the draw passes go through
 * DrawItemSprite without disturbing it, and HitTest reads it. The UV variant captures a rectangle
 * when a picture is loaded and puts it back after the steps that may replace the corners, namely
 * the frame update, the layout and a change of image.
 */
#include "hom/items/hom_item_sprite_kind.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/hash_name.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/surface.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_glow_behavior.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_sprite.h"
#include "hom/rooms/hom_room.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"

namespace hom {
namespace {

constexpr const char* kUVSpriteKind = "uvsprite";
// Rotations this small count as none.
constexpr float kNoRotation = 0.00001f;
// The reference screen, for an item placed before there is a renderer.
constexpr int kReferenceWidth = 800;
constexpr int kReferenceHeight = 600;
// The glow colour that leaves the item's own colour as it is.
constexpr int kOpaqueWhite = -1;

// Falls back to the reference size for a zero screen dimension too, because Init divides by both
// values.
Vec2 SpriteKindScreenPixels() {
  const Graphics* graphics = Graphics::Instance();
  if (!graphics || graphics->GetScreenWidth() <= 0 || graphics->GetScreenHeight() <= 0) {
    return Vec2(kReferenceWidth, kReferenceHeight);
  }
  return Vec2(graphics->GetScreenWidth(), graphics->GetScreenHeight());
}

// Without system options this and PrefersOnlyLocalized both answer true: sheet sprites are looked
// up, but only one flagged as localised is taken.
bool UsesSheetSprites() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return !options || options->UsesSheetSpritesForItems();
}

bool PrefersOnlyLocalized() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return !options || options->PrefersOnlyLocalizedSheetSprites();
}

// Compares hashes, not text, so two names with the same hash count as the same name.
bool SameName(const std::string& a, const std::string& b) { return HashName(a, true) == HashName(b, true); }

// One channel of an ARGB colour, 0 to 1.
float Channel(int argb, int shift) {
  // For 0x80FF0000, shift 24 gives 128 / 255, about 0.5, shift 16 gives 1 and shift 0 gives 0.
  return static_cast<float>((static_cast<uint32_t>(argb) >> shift) & 0xFFu) / 255.0f;
}

}  // namespace

// ---- the sprite ----

HOMItemSprite::HOMItemSprite(HOMRoom* room) : HOMItem(room) {}

HOMItemSprite::~HOMItemSprite() { picture_.Release(); }

// Tries the sources in a fixed order: the file named by params, a sheet sprite called like the
// image without its extension, then the image file in the localised folder or the room's folder.
// The first one chosen is final; if its load fails, the next is not tried.
bool HOMItemSprite::LoadPicture(const std::string& image, const std::string& params) {
  const Vec2 corner1(0.0f, 0.0f);
  const Vec2 corner2(1.0f, 1.0f);
  if (!params.empty()) return picture_.Load(ResolveImagePath(params), corner1, corner2, false);
  // The last dot counts: "door.png" looks for the sprite "door". A name without a dot skips the
  // sheet lookup and is loaded as a file.
  const size_t dot = image.rfind('.');
  if (UsesSheetSprites() && dot != std::string::npos) {
    const std::string spriteName = image.substr(0, dot);
    const ui::SpriteInstance* sheet = ui::SpriteSet::Instance().Has(spriteName);
    if (sheet) {
      const bool flagged = sheet->HasFlag(ui::SpriteInstance::kLocalised);
      if (IsLocalised() && !flagged) {
        LOG_ERROR("ERROR!! Item '" << GetName() << "' is localized, but sprite '" << spriteName
                                   << "' isn't localized!!");
      }
      // An unflagged sheet is passed over when only localised ones are preferred, and the file is
      // loaded instead. Otherwise it is used, even after the error logged above.
      if (!PrefersOnlyLocalized() || flagged) {
        LOG_COMMENT("   - " << GetName() << " : Preferring sprite '" << spriteName << "' over image '" << image
                            << "'...");
        return picture_.Load(spriteName, corner1, corner2, false);
      }
    }
  }
  const std::string folder = IsLocalised() ? ToLower(ui::UIManager::Instance().GetImageFolder() + "/")
                                           : room_->GetBasePath() + "/";
  return picture_.Load(folder + image, corner1, corner2, false);
}

void HOMItemSprite::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                         int layer, const std::string& params) {
  // The item's name is wanted by the picture choice's log lines before the base Init runs.
  SetName(name);
  // A preview load looks at the room's items only: no picture is loaded or placed.
  if (!IsPreviewLoad() && LoadPicture(image, params) && picture_.HasImage()) {
    const Vec2 screen = SpriteKindScreenPixels();
    Vec2 native;
    picture_.GetNativeSize(&native, 1.0f);
    // One missing dimension replaces both. The native size is a fraction of the screen, so 0.25 by
    // 0.5 on 800 by 600 becomes 200 by 300 pixels.
    if (width <= 0 || height <= 0) {
      width = static_cast<int>(native.x * screen.x);
      height = static_cast<int>(native.y * screen.y);
    }
    // Corners beyond 1 repeat the picture: 400 pixels on an 800 pixel screen with a native width
    // of 0.125 give 400 / 800 / 0.125 = 4 tiles across.
    if (picture_.IsTiling() && native.x > 0.0f && native.y > 0.0f) {
      picture_.SetUV(Vec2(0.0f, 0.0f), Vec2(width / screen.x / native.x, height / screen.y / native.y));
    }
    const Image& texture = *picture_.GetImage();
    const std::string textureName = picture_.GetFileName();
    if (static_cast<int>(texture.GetWidth()) < width) {
      LOG_WARNING(textureName << ": Image width(" << texture.GetWidth() << ") is less than Width(" << width
                              << ") defined in the lua file");
    }
    if (static_cast<int>(texture.GetHeight()) < height) {
      LOG_WARNING(textureName << ": Image height(" << texture.GetHeight() << ") is less than Height(" << height
                              << ") defined in the lua file");
    }
    PrecacheResources();
    picture_.UpdateFrame(0.0f);
    if (Surface* surface = texture.GetResource()) surface->SetItemUse(true);
  }
  // Has to follow the picture load, because width and height may only now hold the native size.
  HOMItem::Init(name, image, x, y, width, height, layer, params);
  if (!picture_.HasImage()) return;
  picture_.SetPosition(GetPosition(Placement::kAbsolute));
  picture_.SetSize(GetSize());
  // An item without a record gets no mask here; BuildMaskIfInteractive supplies it when the item
  // is activated.
  if (!info_) return;
  picture_.SetKeepMask(info_->IsMask);
  if (!info_->DisableInteraction) picture_.BuildMask();
}

void HOMItemSprite::OnLoaded() {
  const RoomInfo* roomRecord = room_ ? room_->GetInfo() : nullptr;
  if (!IsLocalised() && !(roomRecord && roomRecord->Localized)) return;
  const std::string resolved = ResolveImagePath(GetImage());
  if (SameName(resolved, GetImage())) return;
  // The present corners are passed along so that a tiling rectangle set by Init carries over to
  // the new file.
  picture_.Load(resolved, picture_.GetUV1(), picture_.GetUV2(), false);
}

// Pausing stops only the picture's animation; the base update still runs.
void HOMItemSprite::Update(float dt) {
  if (!IsPaused()) picture_.UpdateFrame(dt);
  HOMItem::Update(dt);
}

// Uses the item's own position, whereas Draw is given one by its caller. HitTest takes the
// picture's position and size from here, so the layout must be current before a click is tested.
void HOMItemSprite::PrepareDraw(const Vec2& offset, float zoom) {
  PlaceItemSprite(picture_, GetPosition(Placement::kAbsolute), GetSize(), GetScale(), offset, zoom);
}

void HOMItemSprite::DrawPicture(const Vec2& position, const Vec2& offset, float zoom, uint32_t colour,
                                bool additive) {
  DrawItemSprite(*this, picture_, position, GetSize(), GetRotation(), GetScale(), colour,
                 additive ? ItemSpriteBlend::kAdditive : ItemSpriteBlend::kNormal, offset, zoom,
                 ItemSpritePivot::kRotationCentre);
}

void HOMItemSprite::Draw(const Vec2& position, const Vec2& offset, float zoom) {
  const Vec4& colour = GetColor();
  DrawPicture(position, offset, zoom, MakeColorARGB(colour.x, colour.y, colour.z, GetAlpha() * colour.w),
              IsAdditive());
}

// Unlike Draw, this leaves GetAlpha out: opacity comes from the colour's w and the glow's alpha
// alone.
void HOMItemSprite::DrawOverlay(const Vec2& position, const Vec2& offset, float zoom) {
  const HOMGlowBehavior* glow = GetCurrentGlow();
  Vec4 colour = GetColor();
  const int glowColour = glow ? glow->GetColor() : kOpaqueWhite;
  // Opaque white has all four channels at 1, so multiplying by it would change nothing.
  if (glowColour != kOpaqueWhite) {
    colour = Vec4(colour.x * Channel(glowColour, 16), colour.y * Channel(glowColour, 8),
                  colour.z * Channel(glowColour, 0), colour.w * Channel(glowColour, 24));
  }
  // With no current glow the pass is additive in the item's own colour.
  DrawPicture(position, offset, zoom, MakeColorARGB(colour.x, colour.y, colour.z, colour.w),
              glow ? glow->IsAdditive() : true);
}

bool HOMItemSprite::IsRecordMask() const { return info_ && info_->IsMask; }

// Runs from the cheapest test to the finest: the base test can only refuse, a deciding hotspot
// accepts at once, and the picture has the last word for the rest.
bool HOMItemSprite::HitTest(const Vec2& point) {
  if (!HOMItem::HitTest(point)) return false;
  if (HotspotDecides()) return true;
  picture_.RefreshMask();
  const bool hasMask = picture_.GetMask() != nullptr;
  // A record that asks for a mask never falls back to the rectangle: while no mask exists, the
  // item cannot be hit here.
  if (IsRecordMask() && !hasMask) return false;
  const float tolerance = GetClickTolerance();
  const Vec2 position = picture_.GetPosition();
  const float rotation = picture_.GetRotation();
  const bool rotated = std::fabs(GetRotation()) > kNoRotation;
  // Drawing restores the picture's own rotation afterwards, so the item's rotation has to be lent
  // to it for the test.
  picture_.SetRotation(GetRotation());
  // The rotated tests take the picture's centre as its position.
  if (rotated) picture_.SetPosition(position + picture_.GetSize() * 0.5f);
  const bool hit = hasMask ? picture_.HitTestMask(point, rotated, tolerance)
                           : picture_.HitTestRect(point, rotated, tolerance);
  // Without this, each test of a rotated item would move the picture by another half of its size.
  picture_.SetPosition(position);
  picture_.SetRotation(rotation);
  return hit;
}

// An existing mask is kept, and an item without a record counts as interactive.
void HOMItemSprite::BuildMaskIfInteractive() {
  if (picture_.GetMask() || (info_ && info_->DisableInteraction)) return;
  picture_.BuildMask();
}

void HOMItemSprite::SetActive(bool on) {
  if (on && picture_.HasImage()) BuildMaskIfInteractive();
  HOMItem::SetActive(on);
}

// A name without a dot starts with the full rectangle, while a file name takes over the corners
// now showing.
void HOMItemSprite::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  bool loaded = false;
  if (name.find('.') == std::string::npos) {
    loaded = picture_.Load(name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  } else {
    loaded = picture_.Load(ResolveImagePath(name), picture_.GetUV1(), picture_.GetUV2(), false);
  }
  if (loaded) {
    picture_.SetPosition(GetPosition(Placement::kAbsolute));
    picture_.SetSize(GetSize());
  }
  if (!picture_.HasImage()) return;
  picture_.SetKeepMask(IsRecordMask());
  // An inactive item gets its mask later, from SetActive.
  if (IsActive()) BuildMaskIfInteractive();
  PrecacheResources();
}

void HOMItemSprite::CollectResources(std::vector<std::string>& resources) {
  if (picture_.HasImage()) resources.push_back(picture_.GetFileName());
}

// LoadItemSprite relies on the flag: for "door" it keeps the layout the load gave, for "door.png"
// it sizes the sprite to the item.
std::string HOMItemSprite::GetImageFile(bool* isPlainName) {
  std::string name = GetName();
  if (picture_.HasImage()) {
    name = picture_.GetFileName();
  } else if (info_) {
    name = info_->Name;
  }
  *isPlainName = name.find('.') == std::string::npos;
  return name;
}

bool HOMItemSprite::GetPlayTime(float& length, float& time) {
  if (!picture_.HasImage()) return false;
  length = picture_.GetDuration();
  time = picture_.GetAnimationTime();
  return true;
}

bool HOMItemSprite::SetPlayTime(float time) {
  if (!picture_.HasImage()) return false;
  // With a length of 2 s, a time of 5 becomes 2 and a time of -1 becomes 0.
  const float clamped = std::clamp(time, 0.0f, picture_.GetDuration());
  picture_.SetAnimationTime(clamped);
  // The frame is set straight from the sheet: an animation step, even of 0 s, would wrap a time at
  // the end of a looping animation back to its start.
  if (const ui::SpriteInstance* sheet = picture_.GetInstance()) {
    Vec2 uv1;
    Vec2 uv2;
    sheet->GetFrameUVAtTime(clamped, &uv1, &uv2);
    picture_.SetUV(uv1, uv2);
  }
  return true;
}

// Answers true even without a picture, so LoadItemSprite uses these corners for a file image and
// does not cut it by native size.
bool HOMItemSprite::GetTextureRect(Vec2* uv1, Vec2* uv2) {
  *uv1 = picture_.GetUV1();
  *uv2 = picture_.GetUV2();
  return true;
}

bool HOMItemSprite::IsKindOf(const std::string& kind) const { return SameName(kind, GetTypeName()); }

// ---- the UV sprite ----

HOMItemUVSprite::HOMItemUVSprite(HOMRoom* room) : HOMItemSprite(room) {
  // The addresses point into this object: a write through them changes the member directly, and
  // they are valid only while the item lives. The entry for the item itself holds a
  // HOMItemUVSprite pointer, so a reader must cast it back to exactly that type.
  variables_.Insert(kUVSpriteKind, std::make_unique<Variable>(Variable{this}));
  variables_.Insert("uv1", std::make_unique<Variable>(Variable{&uv1_}));
  variables_.Insert("uv2", std::make_unique<Variable>(Variable{&uv2_}));
  variables_.Insert("frame", std::make_unique<Variable>(Variable{&frame_}));
}

HOMItemUVSprite::~HOMItemUVSprite() = default;

void HOMItemUVSprite::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                           int layer, const std::string& params) {
  HOMItemSprite::Init(name, image, x, y, width, height, layer, params);
  if (info_) persistentUV_ = info_->Properties.GetBool("PersistentUV", false);
  // Runs after the base Init so that the rectangle includes any tiling corners set there.
  CaptureUV();
}

void HOMItemUVSprite::Update(float dt) {
  HOMItemSprite::Update(dt);
  ApplyUV();
}

void HOMItemUVSprite::PrepareDraw(const Vec2& offset, float zoom) {
  HOMItemSprite::PrepareDraw(offset, zoom);
  // Applied again after Update so that corners written by other code in between already show in
  // this frame.
  ApplyUV();
}

void HOMItemUVSprite::SetImage(const std::string& name) {
  // Must be read before the base call, which may load a first picture. Without an earlier picture
  // there is no rectangle worth keeping, so even a persistent item captures one.
  const bool hadPicture = picture_.HasImage();
  HOMItemSprite::SetImage(name);
  if (hadPicture && persistentUV_) {
    ApplyUV();
  } else {
    CaptureUV();
  }
}

bool HOMItemUVSprite::GetTextureRect(Vec2* uv1, Vec2* uv2) {
  *uv1 = uv1_;
  *uv2 = uv2_;
  return true;
}

// Replaces the base answer: "sprite" is refused here, although the inherited GetTypeName still
// returns it.
bool HOMItemUVSprite::IsKindOf(const std::string& kind) const { return SameName(kind, kUVSpriteKind); }

void* HOMItemUVSprite::GetVariable(const std::string& name) const {
  const Variable* variable = variables_.Find(name);
  return variable ? variable->address : nullptr;
}

// Leaves frame_ at 0 without a picture, 1 for a still one and the frame count for an animated
// sheet. Without a picture the corners keep their former values.
void HOMItemUVSprite::CaptureUV() {
  frame_ = 0;
  if (!picture_.HasImage()) return;
  const ui::SpriteInstance* sheet = picture_.GetInstance();
  if (sheet && sheet->GetFrameCount() > 1) {
    frame_ = sheet->GetFrameCount();
    sheet->GetFrameUV(0, &uv1_, &uv2_);
    return;
  }
  uv1_ = picture_.GetUV1();
  uv2_ = picture_.GetUV2();
  frame_ = 1;
}

void HOMItemUVSprite::ApplyUV() {
  // Covers a still picture and none at all: the rectangle is used exactly as stored.
  if (frame_ < 2) {
    picture_.SetUV(uv1_, uv2_);
    return;
  }
  const int n = picture_.GetFrameIndex();
  // The showing frame's corner is taken from the sheet, not from the picture, so that applying
  // twice without a frame step between (layout after update) does not widen the rectangle again.
  Vec2 frameUV1;
  Vec2 frameUV2 = picture_.GetUV2();
  if (const ui::SpriteInstance* sheet = picture_.GetInstance()) sheet->GetFrameUV(n, &frameUV1, &frameUV2);
  picture_.SetUV(Vec2(static_cast<float>(n) * uv1_.x, uv1_.y), Vec2(frameUV2.x + (uv2_.x - uv1_.x), uv2_.y));
}

// The function registered only constructs the item for its room; the picture comes with Init.
void RegisterSpriteItemKinds(HOMItemFactory& factory) {
  factory.Register(HOMItemFactory::kSpriteKind,
                   [](HOMRoom* room) -> std::unique_ptr<HOMItem> { return std::make_unique<HOMItemSprite>(room); });
}

}  // namespace hom
