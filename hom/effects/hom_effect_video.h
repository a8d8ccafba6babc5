#pragma once

#include <string>

#include "hom/effects/hom_effect.h"

namespace ui {
class VideoPlayer;
class VideoPlayerHost;
}  // namespace ui

namespace hom {

// A layered cutscene video from the installed video-player host ("file" of the params, else the
// record's "File"), looping unless the params say "noloop". It ends with the clip, or at once
// when no clip can be made. The clip goes back to its host when the effect dies.
class HOMVideoEffect : public HOMEffect {
 public:
  explicit HOMVideoEffect(const EffectInfo* record);
  ~HOMVideoEffect() override;

  void Start() override;
  void RestartTimer() override;
  // Ends on the next update.
  void Expire() override { Finish(); }
  bool IsEndless() const override { return true; }
  void Update(float deltaTime) override;
  void Render(Vec2 origin, float scale) override;

  // A name without a folder is looked for in "cutscenes/", one without an extension is a ".lua".
  static std::string ResolveFileName(const std::string& name);

 private:
  ui::VideoPlayerHost* host_ = nullptr;
  ui::VideoPlayer* video_ = nullptr;
  bool looping_ = true;
};

}  // namespace hom
