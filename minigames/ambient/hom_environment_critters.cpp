/*
 * Gives ambient creatures their picture and derives from it their radius and, for the tailed kind,
 * the reach of their screen test. Setup picks an image name and calls the virtual LoadImage, which
 * lets the tailed kind replace the radius the base has just set. The registration ties each kind
 * name to a maker function.
 */
#include "minigames/ambient/hom_environment_critters.h"

#include <memory>
#include <vector>

#include "core/random.h"

namespace hom {

namespace {

template <typename Kind>
std::unique_ptr<HOMEnvironmentCritter> MakeEnvironmentCritter(HOMEnvironmentSimulation& simulation,
                                                              const EnvironmentCritterInfo* data) {
  return std::make_unique<Kind>(simulation, data);
}

}  // namespace

void HOMEnvironmentSpriteCritter::Setup(const EnvironmentCritterInfo* data, const Vec2& position) {
  HOMEnvironmentCritter::Setup(data, position);
  const std::vector<std::string> none;
  // A missing record is treated like one without images: the creature is marked dead.
  const std::vector<std::string>& names = data ? data->Images : none;
  if (names.empty()) {
    SetDead(true);
    return;
  }
  const std::string& name = names[static_cast<size_t>(CRand()) % names.size()];
  if (!LoadImage(name)) SetDead(true);
}

bool HOMEnvironmentSpriteCritter::LoadImage(const std::string& name) {
  if (!sprite_.Load(name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false)) return false;
  imageSize_ = sprite_.GetSize();
  // A 3 by 4 picture gives 2.5, a circle through its corners, so turning never takes it outside.
  SetRadius(0.5f * imageSize_.Length());
  return true;
}

void HOMEnvironmentSpriteCritter::UpdateVisual(float dt) { sprite_.UpdateFrame(dt); }

void HOMEnvironmentSpriteCritter::Render(const Vec2& offset, float zoom) {
  sprite_.SetTransform((GetPosition() + drawOffset_ - offset) * zoom, imageSize_ * zoom, GetHeading().angle,
                       GetColor());
  sprite_.RenderRotated();
}

bool HOMEnvironmentTailCritter::LoadImage(const std::string& name) {
  if (!HOMEnvironmentSpriteCritter::LoadImage(name)) return false;
  const Vec2& size = GetImageSize();
  // For a 3 by 4 picture the tail radius is 2.5, the head radius about 2.12 and the shift 0.5,
  // which centres the top 3 by 3 square on the creature.
  if (size.y > size.x) {
    tailRadius_ = 0.5f * size.Length();
    SetRadius(0.5f * Vec2(size.x, size.x).Length());
    SetDrawOffset(Vec2(0.0f, 0.5f * (size.y - size.x)));
  } else {
    tailRadius_ = GetRadius();
  }
  return true;
}

bool HOMEnvironmentTailCritter::IsNearScreen() const { return IsNearScreenWithin(tailRadius_); }

void RegisterEnvironmentCritterKinds(HOMEnvironmentCritterFactory& factory) {
  for (const char* kind : {"default", "sprite", "sprite_horz"}) {
    factory.Register(kind, MakeEnvironmentCritter<HOMEnvironmentSpriteCritter>);
  }
  factory.Register("sprite_tail", MakeEnvironmentCritter<HOMEnvironmentTailCritter>);
}

}  // namespace hom
