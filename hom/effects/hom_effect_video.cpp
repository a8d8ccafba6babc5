#include "hom/effects/hom_effect_video.h"

#include "core/log.h"
#include "core/param_set.h"
#include "hom/data/room_presentation_data.h"
#include "ui/widgets/video_player_host.h"

namespace hom {

HOMVideoEffect::HOMVideoEffect(const EffectInfo* record) : HOMEffect(record) {}

HOMVideoEffect::~HOMVideoEffect() {
  if (video_) host_->ReleaseVideo(video_);
}

std::string HOMVideoEffect::ResolveFileName(const std::string& name) {
  std::string file = name.find('/') == std::string::npos ? "cutscenes/" + name : name;
  if (name.find('.') == std::string::npos) file += ".lua";
  return file;
}

void HOMVideoEffect::Start() {
  const EffectInfo* record = GetRecord();
  if (!record) {
    Finish();
    return;
  }
  const num::ParamSet params(GetParams());
  const std::string name = params.GetString("file", record->File);
  if (name.empty()) {
    LOG_WARNING("Error!! Effect " << record->Name << " requires a valid video file!!");
    Finish();
    return;
  }
  host_ = ui::VideoPlayerHost::Current();
  video_ = host_ ? host_->CreateVideo(ResolveFileName(name)) : nullptr;
  looping_ = !params.GetBool("noloop", false);
  if (video_) video_->SetLooping(looping_);
  HOMEffect::Start();
}

void HOMVideoEffect::RestartTimer() {
  if (video_) video_->Restart();
}

void HOMVideoEffect::Update(float deltaTime) {
  HOMEffect::Update(deltaTime);
  if (video_) video_->Tick(deltaTime, false);
  // A clip counts as at its end all through its last frame, also while looping: only a clip
  // played once may end the effect, or a looping one would end a frame before its first loop.
  if (!video_ || (!looping_ && video_->IsAtEnd())) Finish();
}

void HOMVideoEffect::Render(Vec2 origin, float scale) {
  if (video_) video_->Render(origin, scale);
}

}  // namespace hom
