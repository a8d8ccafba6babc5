/*
 * Reveals one picture over another through growing shapes. A splash owns its primitives and
 * advances each one's counter, from which scale and position are computed; ink blots append
 * further blots to the same list while it is being updated. With render targets, the update paints
 * the shapes into the target's alpha and the foreground into its colours, and the render lays that
 * over the background. Without them, the render measures each shape's rectangle and moves a zone
 * of an alpha grid to match. Both paths need their two sprites before anything advances or draws,
 * and the factory, shared picture name and random source are global state.
 */
#include "vfx/effects/vfx_splashtrans.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/hash_name.h"
#include "core/random.h"
#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"

namespace vfx {

namespace {

constexpr const char* kSplashInitialImage = "img/circle.png";
constexpr uint32_t kSplashWhite = 0xFFFFFFFFu;
// Colour-write masks: alpha alone, the colours alone, everything.
constexpr int kSplashWriteAlpha = 8;
constexpr int kSplashWriteColours = 7;
constexpr int kSplashWriteAll = 255;
// A child grows in this part of its parent's time and lands this part of the parent's diagonal
// away (times its random reach).
constexpr float kInkChildTime = 0.8f;
constexpr float kInkChildReach = 0.35f;
constexpr float kInkReachLow = 0.5f;
constexpr float kInkReachHigh = 1.5f;
constexpr float kSplashDegrees = 3.14159265f / 180.0f;
// A fresh zone of the grid before its shape has been measured.
constexpr float kSplashZoneRadius = 0.001f;
constexpr float kSplashZoneInner = 0.5f;
// The line the target is acquired from, as its pool tags it.
constexpr int kSplashTargetLine = 173;

// One name shared by circles, inkblots and the children of blots. It is read whenever a shape is
// created, so a change affects later shapes, including children of blots already running, but not
// pictures already loaded.
std::string& SplashPrimitiveImage() {
  static std::string name = kSplashInitialImage;
  return name;
}

// The floor of 2 keeps a zero or negative size from asking for an empty target. A width of 1280
// gives 2048.
int SplashTargetSide(int pixels) { return NextPowerOfTwo(std::max(2, pixels)); }

VFXSplashPrimitive* MakeSplashSprite(VFXSplash* owner) { return new VFXSplashSprite(owner); }

VFXSplashPrimitive* MakeSplashCircle(VFXSplash* owner) {
  auto* circle = new VFXSplashSprite(owner);
  if (!GetSplashPrimitiveImage().empty()) circle->Load(GetSplashPrimitiveImage());
  return circle;
}

VFXSplashPrimitive* MakeSplashInkblot(VFXSplash* owner) {
  auto* blob = new VFXSplashInkBlob(owner, VFXSplashInkBlob::kInkblotGenerations);
  if (!GetSplashPrimitiveImage().empty()) blob->Load(GetSplashPrimitiveImage());
  return blob;
}

// No picture is loaded here and no generation is given, so this blot behaves as a plain sprite
// until its owner loads one.
VFXSplashPrimitive* MakeSplashInkblot2(VFXSplash* owner) { return new VFXSplashInkBlob(owner, 0); }

}  // namespace

const std::string& GetSplashPrimitiveImage() { return SplashPrimitiveImage(); }
void SetSplashPrimitiveImage(const std::string& name) { SplashPrimitiveImage() = name; }
void ResetSplashPrimitiveImage() { SplashPrimitiveImage() = kSplashInitialImage; }

// ---- primitives ----

void VFXSplashPrimitive::Setup(float startScale, float endScale, float duration) {
  startScale_ = startScale;
  endScale_ = endScale;
  counter_ = math::Counter(duration);
}

void VFXSplashPrimitive::SetMove(const Vec2& from, const Vec2& to) {
  startPosition_ = from;
  endPosition_ = to;
}

// Linear between the ends: from 0 to 2 at a progress of 0.25 the scale is 0.5.
float VFXSplashPrimitive::GetScale() const {
  return startScale_ + (endScale_ - startScale_) * counter_.GetProgress();
}

Vec2 VFXSplashPrimitive::GetPosition() const {
  return startPosition_ + (endPosition_ - startPosition_) * counter_.GetProgress();
}

void VFXSplashSprite::Update(float dt) {
  VFXSplashPrimitive::Update(dt);
  sprite_.UpdateFrame(dt);
}

// Size and position are written into the sprite even when nothing is rendered, because GetRect and
// HitTest read them back from there. An invisible shape can therefore still be measured by drawing
// it.
void VFXSplashSprite::Draw(const Vec2& origin, float scale) {
  Vec2 native;
  sprite_.GetNativeSize(&native, 1.0f);
  sprite_.SetSize(native * stretch_ * (GetScale() * scale));
  sprite_.SetPosition((GetPosition() - origin) * scale);
  // The position is the top-left corner; the picture turns about its centre.
  if (IsVisible() && sprite_.HasImage()) sprite_.RenderCentred();
}

bool VFXSplashSprite::Load(const std::string& imageName) {
  return sprite_.Load(imageName, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
}

bool VFXSplashSprite::HitTest(const Vec2& point) const {
  return sprite_.HasImage() && sprite_.HitTestRect(point, false, 1.0f);
}

void VFXSplashSprite::GetRect(Vec2* topLeft, Vec2* bottomRight) const {
  *topLeft = sprite_.GetPosition();
  *bottomRight = sprite_.GetPosition() + sprite_.GetSize();
}

VFXSplashInkBlob::VFXSplashInkBlob(VFXSplash* owner, int generations)
    : VFXSplashSprite(owner), generations_(generations) {
  SetSpawnDelays(delayLow_, delayHigh_);
}

void VFXSplashInkBlob::SetSpawnDelays(float low, float high) {
  delayLow_ = low;
  delayHigh_ = high;
  spawn_ = math::Counter(Random::Instance().RangeFloat(delayLow_, delayHigh_));
}

void VFXSplashInkBlob::Update(float dt) {
  VFXSplashSprite::Update(dt);
  if (generations_ <= 0) return;
  spawn_.Update(dt);
  // At most one child appears per update, however long dt was; the overrun is dropped because
  // Spawn draws a fresh delay.
  if (spawn_.remaining >= 0.0f) return;
  Spawn();
}

void VFXSplashInkBlob::Spawn() {
  // Spent before the child is made, so the child gets what its parent has left. A blot with 2
  // generations makes a child with 1 and then a child with 0, and the first child makes one more:
  // 3 descendants.
  --generations_;
  auto child = std::make_unique<VFXSplashInkBlob>(GetOwner(), generations_);
  if (!GetSplashPrimitiveImage().empty()) child->Load(GetSplashPrimitiveImage());
  Random& random = Random::Instance();
  spawn_ = math::Counter(random.RangeFloat(delayLow_, delayHigh_));

  const float angle = random.RangeFloat(angleMin_, angleMax_);
  Vec2 native;
  GetSprite().GetNativeSize(&native, 1.0f);
  const float diagonal = std::sqrt(native.x * native.x + native.y * native.y);
  const float reach = random.RangeFloat(kInkReachLow * GetScale(), kInkReachHigh * GetScale());
  // For a picture diagonal of 0.2 at scale 1, the child lands between 0.035 and 0.105 away. The
  // distance follows the parent's scale at this moment, so children of a young blot stay close.
  const float distance = diagonal * reach * kInkChildReach;
  // Vertical steps count in screen widths, so that the spread is round on screen.
  const float aspect = g_screen.height > 0 ? static_cast<float>(g_screen.width) / static_cast<float>(g_screen.height)
                                           : 1.0f;
  const float radians = angle * kSplashDegrees;
  // An angle of 0 points up and 90 points left. With a distance of 0.1 on a 16:9 screen, 0 degrees
  // gives an offset of about (0, -0.178) and 90 degrees gives (-0.1, 0).
  child->SetPosition(GetPosition() + Vec2(-std::sin(radians), -std::cos(radians) * aspect) * distance);
  // The child's range is centred on the direction it was thrown in: thrown at 100 degrees with a
  // spread of 30, it throws its own children between 70 and 130, so branches keep heading outward.
  child->angleMin_ = angle - spread_;
  child->angleMax_ = angle + spread_;
  child->spread_ = spread_;
  // Replaces the delay the constructor drew from the default range with one from the parent's
  // range.
  child->SetSpawnDelays(delayLow_, delayHigh_);
  child->Setup(0.0f, GetEndScale(), kInkChildTime * GetCounter().duration);
  // Handed over last, because adopting announces the child at once and a listener may read its
  // position.
  GetOwner()->AdoptPrimitive(std::move(child));
}

VFXSplashPrimitiveFactory::VFXSplashPrimitiveFactory() {
  Register(&MakeSplashSprite, "sprite");
  Register(&MakeSplashCircle, "circle");
  Register(&MakeSplashInkblot, "inkblot");
  Register(&MakeSplashInkblot2, "inkblot2");
}

VFXSplashPrimitiveFactory& VFXSplashPrimitiveFactory::Instance() {
  static VFXSplashPrimitiveFactory factory;
  return factory;
}

// ---- the splash with a render target ----

VFXSplash::VFXSplash(int width, int height) : width_(width), height_(height) {
  target_ = AcquireImageCache(SplashTargetSide(width), SplashTargetSide(height), 32, "vfx_splashtrans",
                              "vfx::VFXSplash::VFXSplash", kSplashTargetLine);
  // Starts the target fully transparent, so a render that comes before the first update shows the
  // background alone.
  if (target_ && target_->BeginRender()) {
    target_->Clear(0x00000000u);
    target_->EndRender();
  }
}

VFXSplash::~VFXSplash() {
  if (target_) ReleaseImageCache(target_);
  primitives_.clear();
}

bool VFXSplash::RenderTargetsSupported() {
  Graphics* graphics = Graphics::Instance();
  return graphics && graphics->RenderTargetsSupported();
}

void VFXSplash::SetSprites(ui::UISprite* background, ui::UISprite* foreground) {
  background_ = background;
  foreground_ = foreground;
}

VFXSplashPrimitive* VFXSplash::AddPrimitive(const std::string& kind) {
  std::unique_ptr<VFXSplashPrimitive> primitive(VFXSplashPrimitiveFactory::Instance().Create(kind, this));
  if (!primitive) return nullptr;
  // The raw pointer stays valid while the list grows, since the list moves only its owning
  // pointers and not the primitives.
  VFXSplashPrimitive* added = primitive.get();
  AdoptPrimitive(std::move(primitive));
  return added;
}

void VFXSplash::AdoptPrimitive(std::unique_ptr<VFXSplashPrimitive> primitive) {
  if (!primitive) return;
  primitives_.push_back(std::move(primitive));
  // Announced after the append, so the hook already finds the primitive in the list.
  OnPrimitiveAdded(primitives_.back().get());
}

bool VFXSplash::HitTest(const Vec2& point) const {
  return std::any_of(primitives_.begin(), primitives_.end(),
                     [&point](const std::unique_ptr<VFXSplashPrimitive>& primitive) { return primitive->HitTest(point); });
}

void VFXSplash::SetPlacement(const Vec2& position, const Vec2& size) {
  placementPosition_ = position;
  placementSize_ = size;
}

bool VFXSplash::IsReady() const { return background_ && foreground_ && target_; }

void VFXSplash::DrawBackground() {
  if (background_ && background_->HasImage()) background_->Render();
}

void VFXSplash::DrawForeground() {
  if (foreground_ && foreground_->HasImage()) foreground_->Render();
}

void VFXSplash::UpdatePrimitives(float dt, bool draw) {
  // Ink blots append their children while this runs: those are updated (and drawn) too.
  for (size_t i = 0; i < primitives_.size(); ++i) {
    // Fetched anew by index on each pass: a child appended during Update may reallocate the list,
    // which would invalidate an iterator or a reference into it. The primitive itself does not
    // move, so this pointer survives the call.
    VFXSplashPrimitive* primitive = primitives_[i].get();
    primitive->Update(dt);
    if (draw) primitive->Draw(origin_, scale_);
  }
}

void VFXSplash::Update(float dt) {
  Graphics* graphics = Graphics::Instance();
  // When the target cannot be rendered to, the shapes do not advance either, so the reveal waits
  // instead of running on unseen.
  if (!graphics || !IsReady() || !target_->BeginRender()) return;
  const float clear = std::min(std::max(1.0f - cover_, 0.0f), 1.0f);
  // Only the alpha byte is set: a cover of 1 clears to 0, and a cover of 0.25 to 191.
  target_->Clear(static_cast<uint32_t>(clear * 255.0f) << 24);
  // With only alpha writable, the shapes leave their coverage and no colour. The foreground is
  // then drawn with alpha locked, as it would otherwise overwrite the coverage.
  graphics->SetRenderState(kRenderColourWrite, kSplashWriteAlpha);
  UpdatePrimitives(dt, true);
  graphics->SetRenderState(kRenderColourWrite, kSplashWriteColours);
  DrawForeground();
  target_->EndRender();
  // The mask is device state that outlasts the target, so later drawing would lose its alpha
  // writes without this.
  graphics->SetRenderState(kRenderColourWrite, kSplashWriteAll);
}

void VFXSplash::Render(const Vec2& origin, float scale) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics || !IsReady()) return;
  // Kept for the next update, which draws the shapes with this origin and scale; before the first
  // render they are zero and 1.
  SetView(origin, scale);
  DrawBackground();
  // The target is rounded up to powers of two, so only its used corner is sampled: 1280 by 720 in
  // 2048 by 1024 gives about (0.625, 0.703).
  const Vec2 used(static_cast<float>(width_) / static_cast<float>(target_->GetWidth()),
                  static_cast<float>(height_) / static_cast<float>(target_->GetHeight()));
  ScreenVertex* vertices = GetScratchVertices();
  const int count = MakeQuad(placementPosition_, placementSize_, target_->GetUVScale(Vec2(0.0f, 0.0f)),
                             target_->GetUVScale(used), kSplashWhite, vertices);
  target_->Bind(0);
  graphics->DrawVertices(vertices, count, kPrimitiveTriangles);
}

// ---- the splash without render targets ----

VFXSplashNoRT::VFXSplashNoRT(int width, int height) : VFXSplash(width, height) {}

VFXSplashNoRT::~VFXSplashNoRT() = default;

// The base class's target plays no part here, so a null one does not stop this splash.
bool VFXSplashNoRT::IsReady() const { return GetBackground() && GetForeground() && grid_; }

void VFXSplashNoRT::BuildGridIfNeeded() {
  if (grid_ || !GetBackground()) return;
  grid_ = std::make_unique<VFXAlphaGrid>(0);
  // A picture narrower than a cell still needs one to be drawn at all.
  grid_->SetGridSize(std::max(1, GetWidth() / kCellPixels), std::max(1, GetHeight() / kCellPixels));
  grid_->SetPosition(GetPlacementPosition());
  grid_->SetSize(GetPlacementSize());
}

void VFXSplashNoRT::SetPlacement(const Vec2& position, const Vec2& size) {
  VFXSplash::SetPlacement(position, size);
  // A grid built later takes the stored placement itself.
  if (!grid_) return;
  grid_->SetPosition(position);
  grid_->SetSize(size);
}

void VFXSplashNoRT::OnPrimitiveAdded(VFXSplashPrimitive* primitive) {
  BuildGridIfNeeded();
  if (!grid_) return;
  VFXAlphaGrid::ALPHA_ZONE* zone = grid_->AddZone(primitive->GetPosition(), kSplashZoneRadius, kSplashZoneInner);
  if (!zone) return;
  // Hidden until FollowShapes has measured the shape. The last scale of -1 differs from any scale
  // of zero or more, which forces that first measurement.
  zone->enabled = false;
  zones_.push_back(Zone{primitive, zone, -1.0f});
}

void VFXSplashNoRT::OnPrimitiveRemoved(VFXSplashPrimitive* primitive) {
  const auto found = std::find_if(zones_.begin(), zones_.end(), [primitive](const Zone& z) { return z.primitive == primitive; });
  if (found == zones_.end()) return;
  // The grid's zone goes first, while the record still holds its pointer.
  if (grid_) grid_->RemoveZone(found->zone);
  zones_.erase(found);
}

void VFXSplashNoRT::Update(float dt) {
  BuildGridIfNeeded();
  if (!IsReady()) return;
  grid_->Update(dt);
  UpdatePrimitives(dt, false);
}

void VFXSplashNoRT::FollowShapes() {
  // The shapes lie in the placement's screen units; the zones in the grid's.
  const Vec2& span = GetPlacementSize();
  // Guards the divisions below; written as a negated comparison, it also rejects NaN.
  if (!(span.x > 0.0f) || !(span.y > 0.0f)) return;
  for (Zone& record : zones_) {
    const float scale = record.primitive->GetScale();
    if (scale == record.lastScale) continue;
    // The shape only places its picture here; the grid shows it.
    record.primitive->SetVisible(false);
    // Needed although nothing appears: this call is what writes the rectangle GetRect returns.
    record.primitive->Draw(GetOrigin(), GetScale());
    Vec2 topLeft, bottomRight;
    record.primitive->GetRect(&topLeft, &bottomRight);
    record.zone->enabled = true;
    record.zone->position = Vec2(topLeft.x / span.x, topLeft.y / span.y);
    record.zone->radius = ((bottomRight.x - topLeft.x) + (bottomRight.y - topLeft.y)) * 0.5f / span.x;
    record.lastScale = scale;
    grid_->SetDirty();
  }
}

void VFXSplashNoRT::Render(const Vec2& origin, float scale) {
  BuildGridIfNeeded();
  if (!IsReady()) return;
  // Must come before FollowShapes, which places the shapes with the stored origin and scale.
  SetView(origin, scale);
  DrawForeground();
  FollowShapes();
  grid_->SetSprite(GetBackground(), GetForeground()->GetUV1(), GetForeground()->GetUV2());
  grid_->Render(origin, scale);
}

std::unique_ptr<VFXSplash> CreateSplash(int width, int height) {
  // Without a graphics instance this is false too, so the grid version is made.
  if (VFXSplash::RenderTargetsSupported()) return std::make_unique<VFXSplash>(width, height);
  return std::make_unique<VFXSplashNoRT>(width, height);
}

}  // namespace vfx
