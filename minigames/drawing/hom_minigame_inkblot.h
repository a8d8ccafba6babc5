#pragma once

#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/scene_refs.h"
#include "minigames/drawing/hom_minigame_drawbase.h"

namespace hom {

class HOMInkblotSplashItem;
class HOMMinigameFactory;
struct ItemListEntry;

// The ink-blot game (type "inkblot"): two sprite items of the room show one place before and
// after, the item-list entries with CustomData "from" and "to". The from picture is hidden and
// shown instead through a splash item in front of the to picture; every accepted point of a
// stroke grows an ink blot that lets the to picture through. The game is won once enough of a
// grid of sample points over the room (or over the layout's volumes, when it has any) is covered;
// the splash then fades out over a second and the drawing base ends the game. The record's
// "CustomData" names the blot image. Main thread only.
class HOMMinigameInkblot : public HOMMinigameDrawBase {
 public:
  // A blot comes at most this often while the pointer moves.
  static constexpr float kBlotInterval = 0.15f;
  // The finest grid spacing; a smaller blot image gets this one and a blot of twice its size.
  static constexpr float kMinGridPixels = 32.0f;
  // The most sample points a grid takes: the room's scroll limits come from data.
  static constexpr int kMaxSamplePoints = 250000;

  using HOMMinigameDrawBase::HOMMinigameDrawBase;

  // ---- base operations ----
  // The drawing base's keys, then "MinTime", "MaxTime", "MinScale", "MaxScale", "ScaleVariance",
  // "CorrectRatio", "ProximityFactor" and "EnableSound" within their limits.
  void ReadParameters() override;
  // The drawing base's pass, then every sample point left as a one-pixel line.
  void RenderDebug(const Vec2& origin, float scale) override;

  // ---- the drawing family's part ----
  // Finds the from and to pictures and puts the splash item over them.
  void BuildTargets() override;
  // The drawing base's blot image, then the sample grid it sizes.
  void LoadLineTexture() override;
  int GetMaxPoints() const override { return 0; }
  // Reference pixels.
  float GetMinPointSpacing() const override { return proximityFactor_ * blotSize_; }
  float GetPointInterval() const override { return kBlotInterval; }
  bool DrawsStrokes() const override { return false; }
  bool KeepsLonePoint() const override { return true; }
  // Inside a layout volume when the layout has any; else on the splash and not yet covered.
  bool AcceptsPoint(const Vec2& position) override;
  bool EmitsWhenRejected() const override { return true; }
  // Drops the covered sample points; solved when no more than the share CorrectRatio leaves
  // remain, and then the splash fades.
  bool CheckSolved() override;
  // A blot at the point.
  void OnPointAdded(DrawPoint& point) override;

  // ---- the ink blot's part ----
  // The splash primitive kind of a blot.
  virtual std::string GetBlotKind() const { return "inkblot2"; }
  // Whether BuildTargets passes over the entry (a family's own entries).
  virtual bool SkipsEntry(const ItemListEntry& /*entry*/) { return false; }

  // ---- state ----
  HOMInkblotSplashItem* GetSplashItem() const;
  HOMItem* GetFromItem() const { return from_.Get(); }
  HOMItem* GetToItem() const { return to_.Get(); }
  const std::vector<Vec2>& GetSampleGrid() const { return sampleGrid_; }
  int GetGridTotal() const { return gridTotal_; }
  // Reference pixels.
  float GetBlotSize() const { return blotSize_; }
  float GetMinTime() const { return minTime_; }
  float GetMaxTime() const { return maxTime_; }
  float GetMinScale() const { return minScale_; }
  float GetMaxScale() const { return maxScale_; }
  float GetScaleVariance() const { return scaleVariance_; }
  float GetCorrectRatio() const { return correctRatio_; }
  float GetProximityFactor() const { return proximityFactor_; }
  bool HasSound() const { return enableSound_; }

 private:
  // The entry's picture becomes the from or the to picture; false (logged) when it cannot.
  bool TakePicture(const ItemListEntry& entry);
  void BuildSampleGrid();
  bool IsInAnyVolume(const Vec2& position) const;

  ItemRef splashItem_;
  ItemRef from_;
  ItemRef to_;
  float minTime_ = 0.5f;
  float maxTime_ = 1.0f;
  float minScale_ = 1.0f;
  float maxScale_ = 2.0f;
  float scaleVariance_ = 0.1f;
  float correctRatio_ = 0.8f;
  float blotSize_ = kMinGridPixels;
  float proximityFactor_ = 1.0f;
  bool enableSound_ = false;
  std::vector<Vec2> sampleGrid_;
  int gridTotal_ = 0;
};

// The line games ("inkblot_h", "inkblot_v"): each stroke keeps to the height (or the x) where it
// started, and its blots are plain sprites of the blot image.
class HOMMinigameInkblotLine : public HOMMinigameInkblot {
 public:
  enum class Axis { kHorizontal, kVertical };

  HOMMinigameInkblotLine(HOMRoom* room, Axis axis);

  // The ink blot's, then the start is kept.
  void StartStroke(const Vec2& position) override;
  // The coordinate across the line becomes the start's, then the drawing base's clamp.
  void ClampDrawPosition(Vec2* position) override;
  std::string GetBlotKind() const override { return "sprite"; }

  const Vec2& GetStrokeStart() const { return strokeStart_; }
  bool IsVertical() const { return vertical_; }

 private:
  Vec2 strokeStart_{0.0f, 0.0f};
  bool vertical_;
};

// Puts the ink-blot games into the factory under "inkblot", "inkblot_h" and "inkblot_v".
void RegisterInkblotGames(HOMMinigameFactory& factory);

}  // namespace hom
