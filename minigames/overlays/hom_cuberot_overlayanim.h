#pragma once

#include <string>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_overlayanim.h"

class ImageCache;

namespace hom {

class HOMMinigameBase;

// "cubestart_l", "cubeend_l", "cubestart_r", "cubeend_r": the mini-game's play area as a face of
// a turning cube. Every frame the play area is captured into an image cache and drawn as a face
// whose one vertical edge stays near its place while the other travels across the area, bulging
// above and below it. An opening face started while a closing one of the other overlay runs
// becomes its follower: it takes the leader's area, depth, direction and time, so the two faces
// share their travelling edge, and the leader ends it with itself. The closing face closes its
// overlay when it ends. Main thread only.
class HOMCubeRotOverlayAnim : public HOMMinigameOverlayAnim {
 public:
  enum class Direction { kLeft = 0, kRight = 1 };
  enum class Face { kIncoming, kOutgoing };
  static constexpr float kSeconds = 0.5f;
  static constexpr float kDepth = 0.2f;

  HOMCubeRotOverlayAnim(HOMOverlay* overlay, const std::string& parameters, Direction direction, Face face);
  // Gives the capture back to its pool and cuts the links of both faces of a pair.
  ~HOMCubeRotOverlayAnim() override;

  void Start() override;
  // Ends the follower with this face; a closing face closes its overlay.
  void Finish() override;
  // Tick, then the play area is captured while the time runs.
  bool Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;
  std::string GetEffectName() const override { return "cube_rot"; }

  // The face's corners (top-left, top-right, bottom-right, bottom-left) in screen units at the
  // progress of the leader's timer, else the own one.
  void GetCorners(Vec2 corners[4]) const;

  bool IsIncoming() const { return incoming_; }
  const HOMCubeRotOverlayAnim* GetLeader() const { return leader_; }
  const HOMCubeRotOverlayAnim* GetFollower() const { return follower_; }
  ImageCache* GetCapture() const { return capture_; }
  const Vec2& GetAreaPosition() const { return areaPos_; }
  const Vec2& GetAreaSize() const { return areaSize_; }
  const Vec2& GetUVEnd() const { return uvMax_; }

 private:
  bool MeasureArea(HOMMinigameBase* minigame);
  bool AcquireCapture();
  void PairWithPartner();
  void CaptureArea();
  float GetFaceProgress() const;

  HOMMinigameBase* minigame_ = nullptr;
  ImageCache* capture_ = nullptr;
  Vec2 areaPos_{0.0f, 0.0f};
  Vec2 areaSize_{1.0f, 1.0f};
  Vec2 uvMin_{0.0f, 0.0f};
  Vec2 uvMax_{1.0f, 1.0f};
  int captureWidth_ = 0;
  int captureHeight_ = 0;
  float depth_ = kDepth;
  Direction direction_;
  bool incoming_;
  bool closing_;
  HOMCubeRotOverlayAnim* leader_ = nullptr;
  HOMCubeRotOverlayAnim* follower_ = nullptr;
};

}  // namespace hom
