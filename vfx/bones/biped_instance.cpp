/*
 * Plays one skeletal animation by hanging a sprite on each bone. SetAnimation looks the animation
 * up in the shared set and links its bones to parts by name hash; LoadSprites then gives the parts
 * their pictures and depth keys. Update only moves the clock, time_, counted in frames. Drawing,
 * measuring and picking each sample the pose from that clock through GetPartTransform, so they
 * agree with one another between two updates. Bones belong to the set and are merely pointed to,
 * while the parts belong to the instance and can outlast a change of animation.
 */
#include "vfx/bones/biped_instance.h"

#include <strings.h>

#include <algorithm>
#include <cmath>

#include "core/geometry.h"
#include "core/hash_name.h"
#include "core/math_angle.h"
#include "core/vfs.h"
#include "graphics/dd_man.h"
#include "graphics/graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "graphics/texture_loading.h"
#include "graphics/vertex.h"
#include "ui/fonts/font_manager.h"
#include "vfx/bones/biped_anim.h"

namespace {

// A static inside a function is built on first use, so the scale is already 1 when code running
// during static initialisation asks for it.
float& FitScale() {
  static float scale = 1.0f;
  return scale;
}

bool debugDraw = false;
constexpr uint32_t kDebugOriginColour = 0xFFFF0000;
constexpr uint32_t kDebugBoneColour = 0xFFFFFF00;
// Half the origin box's side, in pixels.
constexpr float kDebugOriginPixels = 5.0f;

// Brings any index into 0 to count − 1, negative ones too: −1 with 10 frames gives −1 % 10 = −1,
// plus 10 is 9. The count must not be 0.
int WrapIndex(int index, int count) { return (index % count + count) % count; }

// Expects a box that starts inverted (minimum above maximum), so that the first point sets both
// corners.
void Widen(Vec2* min, Vec2* max, Vec2 point) {
  min->x = std::min(min->x, point.x);
  min->y = std::min(min->y, point.y);
  max->x = std::max(max->x, point.x);
  max->y = std::max(max->y, point.y);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// BipedPart

bool BipedPart::LoadSprite(const std::string& image) {
  return sprite.Load(image, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
}

bool BipedPart::HasPicture() const { return sprite.HasImage() || sprite.GetInstance() != nullptr; }

// ---------------------------------------------------------------------------------------------
// BipedInstance

void BipedInstance::SetFitScale(float scale) { FitScale() = scale; }

float BipedInstance::GetFitScale() { return FitScale(); }

void BipedInstance::SetDebugDraw(bool on) { debugDraw = on; }

bool BipedInstance::IsDebugDraw() { return debugDraw; }

BipedInstance::BipedInstance() = default;

// Deletes the parts but not the children carried on them, which belong to the owner. A child must
// stay alive for as long as a part points to it, because Render follows the pointer.
BipedInstance::~BipedInstance() { Clear(); }

bool BipedInstance::SetAnimation(const std::string& name, bool force) {
  if (!force && ::strcasecmp(name.c_str(), animationName_.c_str()) == 0) return false;
  // The set is keyed by file title, while the full name is kept for the comparison above. An
  // unknown name is kept as well, so asking for it again without force returns early and does not
  // search the set.
  animation_ = bones::BipedAnimationSet::Instance().Find(GetFileTitle(name));
  animationName_ = name;
  frame_ = 0;
  time_ = 0.0f;
  if (animation_) {
    BindParts();
  } else {
    // The parts keep their sprites, but no bone of the last animation stays in use: without an
    // animation nothing is drawn, picked or measured.
    for (auto& part : parts_) {
      if (part) part->bone = nullptr;
    }
  }
  return animation_ != nullptr;
}

// Parts are matched by hash, so a bone that also exists in the next animation keeps its part along
// with the sprite, suffix and child on it. Parts whose bone is gone stay in the list unbound and
// are skipped by drawing and picking. Bones that share a hash share one part, which ends up on the
// last of them.
void BipedInstance::BindParts() {
  for (auto& part : parts_) {
    if (part) part->bone = nullptr;
  }
  // Switched off so that the next SetUseMasks(true, false) is not taken for a repeat and builds
  // the masks.
  useMasks_ = false;
  if (parts_.size() < animation_->bones.size()) parts_.resize(animation_->bones.size());
  for (const bones::BipedBone& bone : animation_->bones) {
    BipedPart* part = FindPart(bone.hash);
    if (!part) {
      // The resize above may have added null slots; a bone without a part of its own takes the
      // first of them.
      auto empty = std::find(parts_.begin(), parts_.end(), nullptr);
      if (empty == parts_.end()) continue;
      *empty = std::make_unique<BipedPart>();
      part = empty->get();
    }
    if (bone.HasName()) part->name = bone.name;
    part->hash = bone.hash;
    part->bone = &bone;
  }
  needsSort_ = true;
}

// Needs the bones bound by SetAnimation. Unbound parts count towards partCount but load nothing:
// two pictures beside one leftover part give 2 of 3 and therefore false, while an instance without
// parts gives 0 of 0 and true.
bool BipedInstance::LoadSprites() {
  if (g_textureLoadingSuspended.dataCheck) return false;
  ReleaseSprites();
  int partCount = 0;
  int loaded = 0;
  for (auto& part : parts_) {
    if (!part) continue;
    ++partCount;
    const bones::BipedBone* bone = part->bone;
    if (!bone) continue;
    if (bone->defaultImage[0] != '\0') {
      part->LoadSprite(ImageName(*part, bone->defaultImage));
      if (part->HasPicture()) ++loaded;
    }
    part->sortLeft = bone->sortLeft;
    part->sortRight = bone->sortRight;
  }
  time_ = 0.0f;
  // Has to follow the loop, which has just copied the keys that are compared.
  if (needsSort_) SortParts();
  return loaded >= 3 || loaded == partCount;
}

// Null slots go first, since the comparison dereferences both sides. Only the owning pointers
// move, so a BipedPart pointer held elsewhere stays valid. Parts with equal keys keep their
// present order; keys 3.2 and 3.9 both count as 3.
void BipedInstance::SortParts() {
  parts_.erase(std::remove(parts_.begin(), parts_.end(), nullptr), parts_.end());
  const bool byRight = flipped_;
  std::stable_sort(
      parts_.begin(), parts_.end(),
      [byRight](const std::unique_ptr<BipedPart>& a, const std::unique_ptr<BipedPart>& b) {
        const float keyA = byRight ? a->sortRight : a->sortLeft;
        const float keyB = byRight ? b->sortRight : b->sortLeft;
        return math::TruncateToInt(keyA) < math::TruncateToInt(keyB);
      });
  needsSort_ = false;
}

void BipedInstance::Clear() {
  animation_ = nullptr;
  animationName_.clear();
  parts_.clear();
  needsSort_ = true;
}

// With 10 frames at 30 per second, a dt of 0.1 moves time 8 to 11: the frame goes from 8 to 1, the
// cycle from 0 to 1, the callback fires and the result is false. A step of exactly one cycle lands
// on the same frame, so it fires the callback but returns true.
bool BipedInstance::Update(float dt) {
  if (!animation_) return true;
  const int count = animation_->frameCount;
  // An animation without frames has no time to advance through.
  if (count < 1) return true;
  const float frames = static_cast<float>(count);
  const int cycleBefore = math::TruncateToInt(time_ / frames);
  const int frameBefore = WrapIndex(math::TruncateToInt(time_), count);
  time_ += dt * framesPerSecond;
  frame_ = WrapIndex(math::TruncateToInt(time_), count);
  const int cycleAfter = math::TruncateToInt(time_ / frames);
  for (auto& part : parts_) {
    if (part) part->sprite.UpdateFrame(dt);
  }
  // Called at most once per Update, however many cycles dt covered. It runs after the loop over
  // the parts, so it may change the animation, but it must not delete the instance: frame_ is
  // still read below.
  if (cycleAfter != cycleBefore && cycleCallback) cycleCallback(this, animation_, cycleUserData);
  return frameBefore <= frame_;
}

float BipedInstance::GetSeconds() const { return framesPerSecond > 0.0f ? time_ / framesPerSecond : 0.0f; }

// Only the clock and the frame move; the cycle callback is not called and the sprites' own
// animations do not advance.
void BipedInstance::SetSeconds(float seconds) {
  if (!animation_) return;
  time_ = seconds * framesPerSecond;
  const int count = animation_->frameCount;
  frame_ = count < 1 ? 0 : WrapIndex(math::TruncateToInt(time_), count);
}

void BipedInstance::Rewind() {
  frame_ = 0;
  time_ = 0.0f;
}

// The mirrored pose has its own depth keys, so the parts are sorted at once. RenderPart calls this
// for a child at every draw, and the early return spares the child a sort each time.
void BipedInstance::SetFlipped(bool flipped) {
  if (flipped == flipped_) return;
  flipped_ = flipped;
  SortParts();
}

// Switching off only clears the flag. Force with on builds the masks again, which is needed for
// pictures loaded since the last build.
void BipedInstance::SetUseMasks(bool on, bool force) {
  if (!force && on == useMasks_) return;
  useMasks_ = on;
  if (!on) return;
  for (auto& part : parts_) {
    if (part && part->HasPicture()) part->sprite.BuildMask();
  }
}

float BipedInstance::GetDuration() const { return animation_ ? animation_->duration : 1.0f; }

int BipedInstance::GetFrameCount() const { return animation_ ? animation_->frameCount : 0; }

// The scales apply to the position alone; the direction keeps its length and callers multiply it
// by the length they need. Mirroring negates x in both. Callers that work in screen units still
// have to convert x for the aspect ratio.
bool BipedInstance::GetPartTransform(const BipedPart& part, Vec2* position, Vec2* direction) const {
  if (!part.bone || !part.bone->Sample(time_, loop, position, direction)) return false;
  *position *= GetFitScale() * scale;
  if (flipped_) {
    position->x = -position->x;
    direction->x = -direction->x;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void BipedInstance::Render(Vec2 offset) {
  if (!animation_) return;
  // The box starts inverted and grows with each sprite drawn, so it stays inverted when this
  // Render draws none.
  if (trackBounds) {
    boundsMin_ = Vec2(1e11f, 1e11f);
    boundsMax_ = Vec2(-1e11f, -1e11f);
  }
  for (auto& part : parts_) {
    if (part) RenderPart(*part, offset);
  }
  if (debugDraw && g_screen.width > 0 && g_screen.height > 0) {
    const Vec2 half(kDebugOriginPixels / g_screen.width, kDebugOriginPixels / g_screen.height);
    dd::DDMan::Instance().AddBox2D(origin - half, origin + half, kDebugOriginColour, false);
  }
}

// A part without a picture still gets through when it carries a child, since its bone places the
// child.
void BipedInstance::RenderPart(BipedPart& part, Vec2 offset) {
  if (!part.enabled || !part.bone || !(part.HasPicture() || part.child)) return;
  const bones::BipedBone& bone = *part.bone;
  const int count = bone.GetFrameCount();
  // Visibility always wraps, whatever loop says; a bone without frames has no pose to show.
  if (count < 1 || !bone.frames[WrapIndex(math::TruncateToInt(time_), count)].IsVisible()) return;
  Vec2 position, direction;
  GetPartTransform(part, &position, &direction);
  position.x *= g_screen.widthOverHeight;
  // The child is drawn before the part's own sprite and so lies behind it. Its origin is
  // overwritten at each draw, and childOffset is added as it stands, neither scaled nor mirrored.
  if (part.child) {
    part.child->origin = origin + position + part.childOffset;
    part.child->SetFlipped(flipped_ != invertChildFlip);
    part.child->Render(offset);
  }
  if (debugDraw) RenderPartDebug(bone, origin - offset + position, direction);
  Graphics* graphics = Graphics::Instance();
  // Blending is switched on only after the child has drawn, so the child keeps its own setting.
  const bool blend = graphics && (additive || part.additive);
  if (blend) graphics->SetAdditive(true);
  if (graphics && part.HasPicture()) {
    DrawSprite(part, origin - offset + position, direction);
  }
  if (blend) graphics->SetAdditive(false);
}

void BipedInstance::RenderPartDebug(const bones::BipedBone& bone, Vec2 joint, Vec2 direction) const {
  if (g_screen.height == 0) return;
  const Vec2 end = joint + direction * (bone.height * scale * GetFitScale() / g_screen.height);
  dd::DDMan::Instance().AddLine2D(joint, end, kDebugBoneColour, false);
  FontManager::Instance().PrintCentered(joint, "%0.2f", math::VectorAngle(direction));
}

void BipedInstance::DrawSprite(BipedPart& part, Vec2 joint, Vec2 direction) {
  ui::UISprite& sprite = part.sprite;
  // The size stored here is the one GetBoundingBox and PickPart read later, so both depend on the
  // last picture drawn.
  Vec2 native = sprite.GetSize();
  sprite.GetNativeSize(&native, 1.0f);
  sprite.SetSize(native);
  // The sprite hangs from the joint along the bone, its own height long.
  Vec2 along = direction * (native.y * scale * GetFitScale());
  // Lengths are in screen heights, so x is converted to widths. On a 1600 × 900 screen a length of
  // 0.2 is 180 pixels, which is 0.2 × 0.5625 = 0.1125 of the width.
  along.x *= g_screen.heightOverWidth;
  const Vec2 end = joint + along;
  const Vec2 inset = sprite.GetUVInset();
  Vec2 uv1 = sprite.GetUV1() + inset;
  Vec2 uv2 = sprite.GetUV2() - inset;
  // Turning the quad cannot mirror its picture, so the texture is read from right to left instead.
  if (flipped_) std::swap(uv1.x, uv2.x);
  sprite.BindTexture();
  ScreenVertex* vertices = GetScratchVertices();
  const int count =
      MakeRotatedQuad((joint + end) * 0.5f, native * scale, math::ScreenDirectionAngle(joint, end),
                      uv1, uv2, colour, vertices);
  Graphics::Instance()->DrawVertices(vertices, count, kPrimitiveTriangles);
  if (trackBounds) WidenBounds(vertices, count);
}

// Takes the draw offset back out before normalising: a vertex at x 170.6 with an offset of 10 on
// an 800-pixel screen gives 160 / 800 = 0.2.
void BipedInstance::WidenBounds(const ScreenVertex* vertices, int count) {
  for (int i = 0; i < count; ++i) {
    const Vec2 pixel(std::floor(vertices[i].x) - static_cast<float>(g_screen.drawOffsetX),
                     std::floor(vertices[i].y) - static_cast<float>(g_screen.drawOffsetY));
    Widen(&boundsMin_, &boundsMax_,
          Vec2(pixel.x * g_screen.inverseWidth, pixel.y * g_screen.inverseHeight));
  }
}

// ---------------------------------------------------------------------------------------------
// Bounds and picking

void BipedInstance::GetAnimationBounds(Vec2* min, Vec2* max) const {
  if (!animation_) return;
  *min = Vec2(animation_->boundsMin.x * g_screen.inverseWidth,
              animation_->boundsMin.y * g_screen.inverseHeight);
  *max = Vec2(animation_->boundsMax.x * g_screen.inverseWidth,
              animation_->boundsMax.y * g_screen.inverseHeight);
}

// Parts that are disabled or on an invisible frame count as well, unlike in Render. Without an
// animation the outputs keep the inverted start values, as GetAnimationBounds then writes nothing.
bool BipedInstance::GetBoundingBox(Vec2* min, Vec2* max) const {
  *min = Vec2(1000.0f, 1000.0f);
  *max = Vec2(-1000.0f, -1000.0f);
  bool counted = false;
  for (const auto& part : parts_) {
    Vec2 position, direction;
    if (!part || !part->HasPicture() || !GetPartTransform(*part, &position, &direction)) continue;
    const Vec2 size = part->sprite.GetSize();
    const Vec2 end = position + direction * (size.y * scale * GetFitScale());
    // A margin that holds for whatever way the sprite is turned: a size of 0.2 × 0.4 gives 0.15 on
    // each side of the bone's far end.
    const float girth = (size.x + size.y) / 4.0f;
    Widen(min, max, end - Vec2(girth, girth));
    Widen(min, max, end + Vec2(girth, girth));
    Widen(min, max, position);
    counted = true;
  }
  if (!counted) GetAnimationBounds(min, max);
  return counted;
}

BipedPart* BipedInstance::PickPart(Vec2 point, float hitFactor) {
  const Vec2 relative = point - origin;
  for (auto& part : parts_) {
    Vec2 position, direction;
    if (!part || !part->HasPicture() || !GetPartTransform(*part, &position, &direction)) continue;
    direction.x *= g_screen.heightOverWidth;
    position.x *= g_screen.widthOverHeight;
    const Vec2 size = part->sprite.GetSize() * (scale * GetFitScale());
    // The rectangle is built around the bone. For direction (0, 1) and size 0.1 × 0.3 the side
    // vector is (1, 0), and the corners run (0.05, 0), (0.05, 0.3), (−0.05, 0.3), (−0.05, 0) from
    // the joint.
    const Vec2 side(direction.y, -direction.x);
    Vec2 corners[4];
    corners[0] = position + side * (size.x / 2.0f);
    corners[1] = corners[0] + direction * size.y;
    corners[2] = corners[1] - side * size.x;
    corners[3] = corners[2] - direction * size.y;
    if (!math::PointInPolygon(relative, corners, 4)) continue;
    // The rectangle is the cheap first test. A point that misses the mask goes on to the next
    // part, so it can reach a sprite through the empty area of another.
    if (!useMasks_ || HitsSprite(*part, point, position, direction, size, hitFactor)) {
      return part.get();
    }
  }
  return nullptr;
}

bool BipedInstance::HitsSprite(BipedPart& part, Vec2 point, Vec2 position, Vec2 direction,
                               Vec2 size, float hitFactor) const {
  const Vec2 centre = origin + position + direction * (size.y / 2.0f);
  // The point is taken relative to the sprite's centre, turned into the sprite's upright frame and
  // moved by half the size, so that the centre itself becomes size / 2 and the corner (0, 0).
  Vec2 local = point - centre;
  local.Rotate(math::VectorAngle(direction));
  local += size * 0.5f;
  // The sprite is placed for the test and put back, so that a later pick starts from the size
  // the last Render stored rather than from this scaled one.
  ui::UISprite& sprite = part.sprite;
  const Vec2 savedPosition = sprite.GetPosition();
  const Vec2 savedSize = sprite.GetSize();
  sprite.SetPosition(Vec2());
  sprite.SetSize(size);
  sprite.RefreshMask();
  // A sprite without a mask (its image came after masks were switched on) is hit by its
  // rectangle, grown by the caller's factor like the mask test.
  const bool hit = sprite.GetMask() ? sprite.HitTestMask(local, false, hitFactor)
                                    : sprite.HitTestRect(local, false, hitFactor);
  sprite.SetPosition(savedPosition);
  sprite.SetSize(savedSize);
  return hit;
}

// Works from bones alone, so it also finds parts that have no picture. The animation's overall
// bounds turn most distant points away before any pose is sampled.
BipedPart* BipedInstance::PickBone(Vec2 point) const {
  if (!animation_) return nullptr;
  const Vec2 relative = point - origin;
  Vec2 min, max;
  GetAnimationBounds(&min, &max);
  if (relative.x < min.x || relative.y < min.y || relative.x > max.x || relative.y > max.y) {
    return nullptr;
  }
  const float reach = 10.0f * g_screen.inverseWidth;
  for (const auto& part : parts_) {
    Vec2 position, direction;
    if (!part || !GetPartTransform(*part, &position, &direction)) continue;
    const Vec2 end = position + direction * (part->bone->height * g_screen.inverseHeight);
    float depth = 0.0f;
    Vec2 normal;
    if (math::CircleCapsuleContact(relative, reach, position, end, reach, depth, normal)) {
      return part.get();
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Parts by name

std::string BipedInstance::ImageName(const BipedPart& part, const std::string& image) const {
  // With prefix "hero/", image "arm" and instance suffix "_a", a part suffix of "_b" gives
  // "hero/arm_b".
  return imagePrefix + image + (part.imageSuffix.empty() ? imageSuffix : part.imageSuffix);
}

BipedPart* BipedInstance::FindPart(uint32_t hash) const {
  for (const auto& part : parts_) {
    if (part && part->hash == hash) return part.get();
  }
  return nullptr;
}

// The picture lasts until the next LoadSprites, which goes back to the bone's default image. An
// unknown part name is ignored.
void BipedInstance::SetPartImage(const std::string& partName, const std::string& image) {
  if (BipedPart* part = FindPart(HashName(partName, true))) {
    part->LoadSprite(ImageName(*part, image));
  }
}

// Only stored here; it shows once the part's image is next loaded through LoadSprites or
// SetPartImage.
void BipedInstance::SetPartSuffix(const std::string& partName, const std::string& suffix) {
  if (BipedPart* part = FindPart(HashName(partName, true))) part->imageSuffix = suffix;
}

int BipedInstance::ReleasePartSprite(const std::string& partName) {
  BipedPart* part = FindPart(HashName(partName, true));
  if (!part) return -1;
  part->sprite.Release();
  return 0;
}

void BipedInstance::ReleaseSprites() {
  for (auto& part : parts_) {
    if (part) part->sprite.Release();
  }
}

void BipedInstance::ReloadSprites() {
  for (auto& part : parts_) {
    if (part) part->sprite.Reload();
  }
}

// An image used by two parts is listed twice.
void BipedInstance::CollectImageNames(std::vector<std::string>& names) const {
  for (const auto& part : parts_) {
    if (!part || !part->HasPicture()) continue;
    const std::string name = part->sprite.GetFileName();
    if (!name.empty()) names.push_back(name);
  }
}
