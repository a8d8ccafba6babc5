#include "hom/effects/hom_effect_shatter.h"

#include <algorithm>
#include <string>

#include "core/bounded_number.h"
#include "core/param_set.h"
#include "hom/data/room_presentation_data.h"
#include "vfx/effects/shatter_fx.h"

namespace hom {

namespace {

// Fewer cells than this a side would not look broken.
constexpr int kLeastCells = 2;
// A hundred a side already breaks a picture into sand.
constexpr int kMostCells = 100;

// A side's cells: fewer than the least are raised to it, more than the most (each cell is cut
// into shards at the start) held there with a BADDATA line.
int ShatterCells(const num::ParamSet& params, const char* name, const num::DataPlace& place) {
  return num::ClampInt(std::max(params.GetInt(name, 4), kLeastCells), kLeastCells, kMostCells, place, name);
}

// The params' range: the minimum is lowered to the maximum when above it.
Vec2 Range(const num::ParamSet& params, const char* minName, float minFallback, const char* maxName,
           float maxFallback) {
  const float most = params.GetFloat(maxName, maxFallback);
  return Vec2(std::min(params.GetFloat(minName, minFallback), most), most);
}

}  // namespace

HOMShatterEffect::HOMShatterEffect(const EffectInfo* record) : HOMPictureEffect(record) {}

HOMShatterEffect::~HOMShatterEffect() = default;

void HOMShatterEffect::Start() {
  if (!StartPicture()) return;
  if (GetSprite().HasImage()) {
    const num::ParamSet& params = Params();
    const num::DataPlace place{tables::kEffects.file, "effect " + (GetRecord() ? GetRecord()->Name : std::string())};
    const auto columns = static_cast<unsigned>(ShatterCells(params, "width", place));
    const auto rows = static_cast<unsigned>(ShatterCells(params, "height", place));
    const bool fade = !params.GetBool("nofade", false);
    if (params.GetString("type", "") == "rect") {
      shatter_ = std::make_unique<vfx::VFXShatterRectFX>(fade);
    } else {
      shatter_ = std::make_unique<vfx::VFXShatterTriFX>(fade);
    }
    shatter_->AddSprite(GetSprite(), columns, rows);
    shatter_->SetPosition(GetPosition());
    const float duration = GetTimer().duration;
    shatter_->Launch(Range(params, "minspeed", 0.25f, "maxspeed", 0.5f), Vec2(duration * 0.5f, duration),
                     Range(params, "minrot", 30.0f, "maxrot", 180.0f), Vec2(0.0f, 0.0f));
  }
  HOMEffect::Start();
}

void HOMShatterEffect::Update(float deltaTime) {
  HOMEffect::Update(deltaTime);
  if (shatter_) shatter_->Update(deltaTime);
}

void HOMShatterEffect::Render(Vec2 origin, float scale) {
  if (shatter_) shatter_->Render(origin, scale);
}

}  // namespace hom
