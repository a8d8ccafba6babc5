#include "minigames/itemanim/hom_minigame_imageanim.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/string_utils.h"
#include "graphics/screen.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "vfx/effects/fade.h"
#include "vfx/vfx_sweep.h"

namespace hom {

namespace {

constexpr uint32_t kImageWhite = 0xFFFFFFFFu;
constexpr float kImagePi = 3.14159265f;
// The swap's sideways and downward travel, in parts of each picture's size.
constexpr float kSwapAcross = 0.25f;
constexpr float kSwapDown = 0.1f;
// The grow's overshoot: up to 1.0 at three quarters, then back from 1.1 to 1.0.
constexpr float kGrowRate = 1.3333334f;
constexpr float kGrowPeak = 0.75f;
constexpr float kGrowSettle = 0.4f;
constexpr float kShrinkStart = 1.1f;
constexpr float kShrinkFirst = 4.0f;
constexpr float kShrinkTurn = 0.25f;
// A decal lies one layer below its piece.
constexpr int kDecalLayersInFront = -1;
constexpr const char* kRandomFadeName = "random";

uint32_t ImageAlpha(float alpha) { return static_cast<uint32_t>(alpha * 255.0f) << 24 | 0x00FFFFFFu; }

// The text the item's picture goes by: its image name, else its record's name or its own.
std::string CurrentPicture(const HOMItem& item) {
  if (!item.GetImage().empty()) return item.GetImage();
  return item.GetInfo() ? item.GetInfo()->Name : item.GetName();
}

void ShowPieceAgain(HOMItem& item) {
  item.SetHidden(false);
  item.UpdateVisibility(false);
}

template <typename Kind>
HOMMinigameItemAnim* MakeImageAnim(HOMMinigameBase* minigame) {
  return new Kind(minigame);
}

HOMMinigameItemAnim* MakeFlipV(HOMMinigameBase* minigame) {
  return new HOMMinigameFlipImageAnim(minigame, ImageAxis::kVertical);
}
HOMMinigameItemAnim* MakeFlipH(HOMMinigameBase* minigame) {
  return new HOMMinigameFlipImageAnim(minigame, ImageAxis::kHorizontal);
}
HOMMinigameItemAnim* MakeRollVU(HOMMinigameBase* minigame) {
  return new HOMMinigameRollImageAnim(minigame, ImageAxis::kVertical, RollWay::kBackward);
}
HOMMinigameItemAnim* MakeRollVD(HOMMinigameBase* minigame) {
  return new HOMMinigameRollImageAnim(minigame, ImageAxis::kVertical, RollWay::kForward);
}
HOMMinigameItemAnim* MakeRollHL(HOMMinigameBase* minigame) {
  return new HOMMinigameRollImageAnim(minigame, ImageAxis::kHorizontal, RollWay::kBackward);
}
HOMMinigameItemAnim* MakeRollHR(HOMMinigameBase* minigame) {
  return new HOMMinigameRollImageAnim(minigame, ImageAxis::kHorizontal, RollWay::kForward);
}
HOMMinigameItemAnim* MakeSweepL(HOMMinigameBase* minigame) {
  return new HOMMinigameSweepImageAnim(minigame, SweepSide::kLeft);
}
HOMMinigameItemAnim* MakeSweepR(HOMMinigameBase* minigame) {
  return new HOMMinigameSweepImageAnim(minigame, SweepSide::kRight);
}

}  // namespace

void RegisterImageItemAnims(HOMMinigameItemAnimFactory& factory) {
  factory.Register(&MakeImageAnim<HOMMinigameSwapImageAnim>, "swapimage", false);
  factory.Register(&MakeImageAnim<HOMMinigameFadeImageAnim>, "fadeimage", false);
  factory.Register(&MakeFlipV, "flipimage_v", false);
  factory.Register(&MakeFlipH, "flipimage_h", false);
  factory.Register(&MakeImageAnim<HOMMinigameScaleImageAnim>, "scaleimage", false);
  factory.Register(&MakeRollVU, "rollimage_vu", false);
  factory.Register(&MakeRollVD, "rollimage_vd", false);
  factory.Register(&MakeRollHL, "rollimage_hl", false);
  factory.Register(&MakeRollHR, "rollimage_hr", false);
  factory.Register(&MakeSweepL, "sweepimage_l", false);
  factory.Register(&MakeSweepR, "sweepimage_r", false);
  factory.Register(&MakeImageAnim<HOMMinigameFadeFxAnim>, "fadefx", false);
}

// ---- the family ----

HOMMinigameImageAnim::IMAGE_ENTRY::IMAGE_ENTRY() = default;
HOMMinigameImageAnim::IMAGE_ENTRY::~IMAGE_ENTRY() = default;

HOMMinigameImageAnim::~HOMMinigameImageAnim() = default;

HOMMinigameImageAnim::IMAGE_ENTRY* HOMMinigameImageAnim::FindEntry(const HOMItem* item) const {
  for (const std::unique_ptr<IMAGE_ENTRY>& entry : entries_) {
    if (item && entry->item.Get() == item) return entry.get();
  }
  return nullptr;
}

bool HOMMinigameImageAnim::IsItemBusy(HOMItem* item, int /*mode*/) { return FindEntry(item) != nullptr; }

Vec2 HOMMinigameImageAnim::BuildSprite(ui::UISprite& sprite, const std::string& name, const HOMItem& item) {
  Vec2 size = item.GetSize();
  if (name.find('.') == std::string::npos) {
    // A sprite-set name: drawn at its own size.
    sprite.Load(name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
    sprite.GetNativeSize(&size, 1.0f);
  } else {
    const HOMRoom* room = item.GetRoom();
    const std::string folder = room ? room->GetBasePath() : std::string();
    // A room without a folder never turns the name into a path from the root.
    const std::string path = name.find('/') != std::string::npos || folder.empty() ? name : folder + "/" + name;
    sprite.Load(path, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
    // A file picture is scaled to cover the piece exactly.
  }
  sprite.UpdateFrame(0.0f);
  return size;
}

bool HOMMinigameImageAnim::SetItemImage(HOMItem* item, const std::string& image, int stamp, int /*unused*/) {
  if (!item) return true;
  const std::string current = CurrentPicture(*item);
  if (ToLower(image) == ToLower(current)) return true;
  item->SetImage(image);
  if (!GetAnimateMoves() || FindEntry(item)) return true;
  auto entry = std::make_unique<IMAGE_ENTRY>();
  entry->item = item;
  entry->position = item->GetPosition(Placement::kAbsolute);
  entry->stamp = stamp != 0;
  entry->counter = math::Counter(GetDuration());
  entry->oldSize = BuildSprite(entry->oldSprite, current, *item);
  entry->newSize = BuildSprite(entry->newSprite, image, *item);
  entries_.push_back(std::move(entry));
  item->SetHidden(true);
  item->UpdateVisibility(false);
  OnEntryStarted(*entries_.back());
  return true;
}

void HOMMinigameImageAnim::EndEntry(size_t index, bool completed) {
  std::unique_ptr<IMAGE_ENTRY> entry = std::move(entries_[index]);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  HOMItem* item = entry->item.Get();
  if (item && completed) {
    ShowPieceAgain(*item);
    HOMRoom* room = item->GetRoom();
    if (entry->stamp && !GetParameterText().empty() && room) {
      room->CreateItemFromItem(GetParameterText(), item, item, kDecalLayersInFront);
    }
  }
  OnEntryEnded(*entry, completed);
}

void HOMMinigameImageAnim::Update(float dt) {
  for (size_t i = entries_.size(); i-- > 0;) {
    IMAGE_ENTRY& entry = *entries_[i];
    entry.counter.Update(dt);
    OnEntryUpdate(entry, dt);
    if (entry.counter.remaining < 0.0f) EndEntry(i, true);
  }
}

void HOMMinigameImageAnim::FinishAll() {
  for (const std::unique_ptr<IMAGE_ENTRY>& entry : entries_) entry->counter.remaining = -1.0f;
  Update(0.0f);
}

void HOMMinigameImageAnim::Clear() {
  for (const std::unique_ptr<IMAGE_ENTRY>& entry : entries_) {
    if (HOMItem* item = entry->item.Get()) ShowPieceAgain(*item);
  }
}

void HOMMinigameImageAnim::CancelItem(HOMItem* item, bool /*flag*/) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (item && entries_[i]->item.Get() == item) {
      EndEntry(i, false);
      return;
    }
  }
}

void HOMMinigameImageAnim::RenderOver(const Vec2& origin, float scale) {
  for (const std::unique_ptr<IMAGE_ENTRY>& entry : entries_) DrawEntry(*entry, origin, scale);
}

void HOMMinigameImageAnim::FullRect(const IMAGE_ENTRY& entry, const Vec2& size, const Vec2& origin, float scale,
                                    Vec2* at, Vec2* extent) {
  *at = (entry.position - origin) * scale;
  *extent = size * scale;
}

void HOMMinigameImageAnim::DrawScaled(ui::UISprite& sprite, const Vec2& at, const Vec2& extent, const Vec2& factor,
                                      const Vec2& offset, uint32_t colour) {
  const Vec2 scaled = extent * factor;
  sprite.SetPosition(at + (extent - scaled) * 0.5f + offset);
  sprite.SetSize(scaled);
  sprite.SetColour(colour);
  sprite.Render();
}

// ---- the kinds ----

void HOMMinigameSwapImageAnim::DrawEntry(IMAGE_ENTRY& entry, const Vec2& origin, float scale) {
  const float s = std::sin(kImagePi * entry.counter.GetProgress());
  const Vec2 pixel = g_screen.width > 0 && g_screen.height > 0
                         ? Vec2(1.0f / static_cast<float>(g_screen.width), 1.0f / static_cast<float>(g_screen.height))
                         : Vec2(0.0f, 0.0f);
  const Vec2 shadow = pixel * (kShadowPixels * s * scale);
  const auto draw = [&](ui::UISprite& sprite, const Vec2& size, float side) {
    Vec2 at, extent;
    FullRect(entry, size, origin, scale, &at, &extent);
    const Vec2 offset(side * kSwapAcross * s * extent.x, side * kSwapDown * s * extent.y);
    DrawScaled(sprite, at, extent, Vec2(1.0f, 1.0f), offset + shadow, kShadowColour);
    DrawScaled(sprite, at, extent, Vec2(1.0f, 1.0f), offset, kImageWhite);
  };
  if (entry.counter.GetProgress() < 0.5f) {
    draw(entry.newSprite, entry.newSize, 1.0f);
    draw(entry.oldSprite, entry.oldSize, -1.0f);
  } else {
    draw(entry.oldSprite, entry.oldSize, -1.0f);
    draw(entry.newSprite, entry.newSize, 1.0f);
  }
}

void HOMMinigameFadeImageAnim::DrawEntry(IMAGE_ENTRY& entry, const Vec2& origin, float scale) {
  const float t = entry.counter.GetProgress();
  Vec2 at, extent;
  FullRect(entry, entry.oldSize, origin, scale, &at, &extent);
  DrawScaled(entry.oldSprite, at, extent, Vec2(1.0f, 1.0f), Vec2(0.0f, 0.0f), ImageAlpha(1.0f - t));
  FullRect(entry, entry.newSize, origin, scale, &at, &extent);
  DrawScaled(entry.newSprite, at, extent, Vec2(1.0f, 1.0f), Vec2(0.0f, 0.0f), ImageAlpha(t));
}

void HOMMinigameFlipImageAnim::DrawEntry(IMAGE_ENTRY& entry, const Vec2& origin, float scale) {
  const float t = entry.counter.GetProgress();
  const bool first = t < 0.5f;
  const float squash = first ? 1.0f - 2.0f * t : 2.0f * (t - 0.5f);
  const Vec2 factor = axis_ == ImageAxis::kVertical ? Vec2(1.0f, squash) : Vec2(squash, 1.0f);
  Vec2 at, extent;
  FullRect(entry, first ? entry.oldSize : entry.newSize, origin, scale, &at, &extent);
  DrawScaled(first ? entry.oldSprite : entry.newSprite, at, extent, factor, Vec2(0.0f, 0.0f), kImageWhite);
}

bool HOMMinigameScaleImageAnim::SetItemImageEx(HOMItem* item, const std::string& image, bool variant, int stamp,
                                               int unused) {
  shrink_ = variant;
  const bool answer = SetItemImage(item, image, stamp, unused);
  shrink_ = false;
  return answer;
}

void HOMMinigameScaleImageAnim::DrawEntry(IMAGE_ENTRY& entry, const Vec2& origin, float scale) {
  const float t = entry.counter.GetProgress();
  Vec2 oldAt, oldExtent, newAt, newExtent;
  FullRect(entry, entry.oldSize, origin, scale, &oldAt, &oldExtent);
  FullRect(entry, entry.newSize, origin, scale, &newAt, &newExtent);
  const Vec2 still(0.0f, 0.0f);
  if (entry.shrink) {
    const float c = t < kShrinkTurn ? kShrinkStart - kShrinkFirst * t : 1.0f - (t - kShrinkTurn) * kGrowRate;
    DrawScaled(entry.newSprite, newAt, newExtent, Vec2(1.0f, 1.0f), still, kImageWhite);
    DrawScaled(entry.oldSprite, oldAt, oldExtent, Vec2(c, c), still, kImageWhite);
    return;
  }
  const float c = t <= kGrowPeak ? t * kGrowRate : 1.0f + (1.0f - t) * kGrowSettle;
  DrawScaled(entry.oldSprite, oldAt, oldExtent, Vec2(1.0f, 1.0f), still, kImageWhite);
  DrawScaled(entry.newSprite, newAt, newExtent, Vec2(c, c), still, kImageWhite);
}

void HOMMinigameRollImageAnim::DrawEntry(IMAGE_ENTRY& entry, const Vec2& origin, float scale) {
  const float t = entry.counter.GetProgress();
  const float sign = way_ == RollWay::kBackward ? -1.0f : 1.0f;
  const auto draw = [&](ui::UISprite& sprite, const Vec2& size, float shift) {
    Vec2 at, extent;
    FullRect(entry, size, origin, scale, &at, &extent);
    const Vec2 offset = axis_ == ImageAxis::kVertical ? Vec2(0.0f, sign * shift * extent.y)
                                                      : Vec2(sign * shift * extent.x, 0.0f);
    sprite.SetPosition(at + offset);
    sprite.SetSize(extent);
    sprite.SetColour(kImageWhite);
    sprite.RenderClipped(at, at + extent);
  };
  draw(entry.oldSprite, entry.oldSize, t);
  draw(entry.newSprite, entry.newSize, t - 1.0f);
}

void HOMMinigameSweepImageAnim::DrawEntry(IMAGE_ENTRY& entry, const Vec2& origin, float scale) {
  Vec2 at, extent;
  FullRect(entry, entry.newSize, origin, scale, &at, &extent);
  DrawScaled(entry.newSprite, at, extent, Vec2(1.0f, 1.0f), Vec2(0.0f, 0.0f), kImageWhite);
  if (!entry.oldSprite.BindTexture()) return;
  FullRect(entry, entry.oldSize, origin, scale, &at, &extent);
  const vfx::SweepDirection direction = side_ == SweepSide::kLeft ? vfx::SweepDirection::kLeft : vfx::SweepDirection::kRight;
  vfx::DrawSweepQuad(direction, entry.counter.GetProgress(), at, extent, entry.oldSprite.GetUV1(),
                     entry.oldSprite.GetUV2(), kImageWhite);
}

void HOMMinigameFadeFxAnim::Setup() {
  const std::string& text = GetParameterText();
  if (!text.empty()) HOMMinigameItemAnimFactory::SplitName(text, &fxName_, &fxParameter_);
}

void HOMMinigameFadeFxAnim::OnEntryStarted(IMAGE_ENTRY& entry) {
  const vfx::FadeFactory& fades = vfx::FadeFactory::Instance();
  const bool named = !fxName_.empty() && ToLower(fxName_) != kRandomFadeName;
  entry.effect = named ? fades.CreateNamed(fxName_, kFadeColumns, kFadeRows) : fades.CreateRandom(kFadeColumns, kFadeRows);
}

void HOMMinigameFadeFxAnim::OnEntryEnded(IMAGE_ENTRY& entry, bool /*completed*/) { entry.effect.reset(); }

void HOMMinigameFadeFxAnim::DrawEntry(IMAGE_ENTRY& entry, const Vec2& origin, float scale) {
  if (!entry.effect) return;
  Vec2 at, extent;
  FullRect(entry, entry.oldSize, origin, scale, &at, &extent);
  DrawScaled(entry.oldSprite, at, extent, Vec2(1.0f, 1.0f), Vec2(0.0f, 0.0f), kImageWhite);
  if (!entry.newSprite.BindTexture()) return;
  FullRect(entry, entry.newSize, origin, scale, &at, &extent);
  entry.effect->Render(entry.counter.GetProgress(), at, extent, entry.newSprite.GetUV1(), entry.newSprite.GetUV2());
}

}  // namespace hom
