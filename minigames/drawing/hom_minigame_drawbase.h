#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/scene_refs.h"
#include "ui/ui_sprite.h"

namespace gameflow {
class UIPopup;
}
namespace part2d {
class Part2DSystem;
}

namespace hom {

// The base of the games in which the player draws with the mouse: holding the left button draws
// a stroke of points that follows the pointer. The base collects the strokes, draws them as
// textured lines, plays the drawing particle effects, decides when a stroke starts and ends and
// runs the usual end of the game; a family decides what a point means (OnPointAdded), which
// points are accepted and when the drawing solves the game (CheckSolved).
//
// Life cycle: construction (the popup listener is added) → Setup (BuildTargets unless a save
// restored the game) → StartGame → Tick every frame. A stroke runs while the left button is held
// inside the allowed area, until the release or a popup showing; the solved test runs at the end
// of each stroke (and every 2 s while drawing with "ContinuousCheck"). While a stroke is drawn
// the game holds one UI input lock and refuses CanInteract and hints; EndGame, ResetGame and the
// destructor release it. Positions are normalised screen units; sizes the family answers in
// reference pixels are turned into them across the reference width. Main thread only.
class HOMMinigameDrawBase : public HOMMinigameBase {
 public:
  // One point of a stroke, kept in drawing order.
  struct DrawPoint {
    Vec2 position;
    int stroke = 0;
    uint8_t flag = 0;
  };
  // An item a family asks the player to draw at, with its two values.
  struct DrawTarget {
    ItemRef item;
    int value = 0;
    int extra = 0;
  };

  static constexpr int kDefaultMaxPoints = 1000;
  // The shared vertex array the strokes are drawn through, and the most one draw may take.
  static constexpr int kStrokeVertexCapacity = 20000;
  static constexpr int kStrokeVertexLimit = 19999;
  static constexpr float kCheckSeconds = 2.0f;
  static constexpr const char* kDefaultLineTexture = "ui_img/cursor.png";

  explicit HOMMinigameDrawBase(HOMRoom* room);
  // Removes the popup listener, stops the loop sound and releases the input lock.
  ~HOMMinigameDrawBase() override;

  // ---- base operations ----
  bool CanInteract() const override;
  void Setup(const MinigameInfo* record) override;
  void ReadParameters() override;
  void StartGame() override;
  void EndGame() override;
  void Tick(float dt) override;
  bool CheckGameOver() override;
  void InitUI() override;
  void OnWin() override;
  void ResetGame(int flag) override;
  // The strokes, the four particle systems, then the base's pass.
  void RenderOver(const Vec2& origin, float scale) override;
  bool TryHint() override;
  void OnItemAnimFinished() override;
  void ReportCorrect(HOMItem* item, bool playSound) override;
  void OnItemWrong(HOMItem* item) override;

  // ---- the family's part, with the base behaviour ----
  virtual void BuildTargets() {}
  // The record's "CustomData" image, whole and not additive; "ui_img/cursor.png" without one.
  virtual void LoadLineTexture();
  // Appends a target and has the item animation show the item.
  virtual void AddTarget(HOMItem* item, int value, int extra);
  // With two or more points, bursts the system at random points of the drawing as many times
  // as its particle limit.
  virtual void BurstCorrect();
  virtual void BurstWrong();
  // 0: no limit.
  virtual int GetMaxPoints() const { return kDefaultMaxPoints; }
  // Reference pixels.
  virtual float GetMinPointSpacing() const { return 12.0f; }
  virtual float GetLineHalfWidth() const { return 4.0f; }
  // Seconds between two points; 0 or less for none.
  virtual float GetPointInterval() const { return -1.0f; }
  // Packed ARGB.
  virtual uint32_t GetStrokeColour(int /*stroke*/) const { return 0xFFFFFFFFu; }
  // Empty: no sound.
  virtual std::string GetLoopSoundName() const { return std::string(); }
  // Whether neighbouring points of different strokes are joined by a line too.
  virtual bool JoinsStrokes() const { return false; }
  virtual bool DrawsStrokes() const { return true; }
  // Whether a stroke of one point stays when it is the only point.
  virtual bool KeepsLonePoint() const { return false; }
  virtual bool AcceptsPoint(const Vec2& /*position*/) { return true; }
  // Whether a point the interval or AcceptsPoint turned away still emits the draw particles.
  virtual bool EmitsWhenRejected() const { return false; }
  virtual bool CanStartStroke();
  // Inside the constraining volume (when one is set) and not over the UI.
  virtual bool IsPointAllowed(const Vec2& position);
  virtual bool IsStrokeEnded();
  virtual void StartStroke(const Vec2& position);
  // What the draw system's emission answered; false for a point turned away.
  virtual bool AddPoint(const Vec2& position, float dt);
  virtual void EndStroke(const Vec2& position);
  // Every point of the stroke; every point for -1.
  virtual void RemoveStroke(int stroke);
  // A popup showed: the stroke ends and the drawing is judged.
  virtual void OnPopupEvent();
  virtual bool CheckSolved() { return false; }
  virtual void OnSolved() {}
  virtual bool EndsWhenSolved() const { return true; }
  // The point just added, whose flag byte the family may set.
  virtual void OnPointAdded(DrawPoint& /*point*/) {}
  // Into the play area less the line's half width, then into the constraining volume.
  virtual void ClampDrawPosition(Vec2* position);
  // The cursor, moved by the held item's anchor offset with "ApplyOffset".
  virtual void GetDrawPosition(Vec2* position);

  // ---- own operations ----
  // Makes room for a point of the stroke: while the list holds GetMaxPoints or more points, the
  // oldest point goes when it is the stroke's, else the oldest stroke entirely.
  void TrimPoints(int stroke);
  // The first point from index first (below 1 or past the list: 0) to last (outside first to
  // the last point: the last point) nearer than the radius, of the stroke (any for -1); -1 when
  // none.
  int FindPointNear(const Vec2& position, float radius, int stroke, int first, int last) const;

  // ---- state ----
  bool IsDrawing() const { return currentPoint_ >= 0; }
  bool IsSolved() const { return solved_; }
  const std::vector<DrawPoint>& GetPoints() const { return points_; }
  const std::vector<std::unique_ptr<DrawTarget>>& GetTargets() const { return targets_; }
  int GetStrokeCounter() const { return strokeCounter_; }
  int GetCurrentPoint() const { return currentPoint_; }
  int GetConstrainVolumeType() const { return constrainVolumeType_; }
  bool HasContinuousCheck() const { return continuousCheck_; }
  bool AppliesOffset() const { return applyOffset_; }
  bool HoldsInputLock() const { return inputLockHeld_; }
  bool IsLoopSoundPlaying() const { return loopSoundPlaying_; }
  part2d::Part2DSystem* GetDrawSystem() const { return drawFX_.get(); }
  part2d::Part2DSystem* GetCorrectSystem() const { return correctFX_.get(); }
  part2d::Part2DSystem* GetWrongSystem() const { return wrongFX_.get(); }
  part2d::Part2DSystem* GetHintSystem() const { return hintFX_.get(); }
  const ui::UISprite& GetLineTexture() const { return lineTexture_; }

 protected:
  void SetSolved(bool solved) { solved_ = solved; }

 private:
  static void OnPopupShown(gameflow::UIPopup* popup, void* listener, void* userData);
  void LoadParticleSystems();
  void ReleaseParticleSystems();
  void BurstAtRandomPoints(part2d::Part2DSystem* system);
  bool EmitDrawParticles(const Vec2& position, float dt);
  void AppendPoint(const Vec2& position);
  void ResetPointInterval();
  void TakeInputLock();
  void ReleaseInputLock();
  void UpdateLoopSound();
  void StopLoopSound();
  // Whether a line joins point i to point i + 1.
  bool JoinsPoints(size_t i) const;
  void RenderStrokes() const;

  std::vector<std::unique_ptr<DrawTarget>> targets_;
  std::vector<DrawPoint> points_;
  int constrainVolumeType_ = -1;
  std::unique_ptr<part2d::Part2DSystem> drawFX_;
  std::unique_ptr<part2d::Part2DSystem> correctFX_;
  std::unique_ptr<part2d::Part2DSystem> wrongFX_;
  std::unique_ptr<part2d::Part2DSystem> hintFX_;
  ui::UISprite lineTexture_;
  math::Counter pointInterval_{1.0f};
  int strokeCounter_ = -1;
  int currentPoint_ = -1;
  bool solved_ = false;
  bool continuousCheck_ = false;
  math::Counter checkCounter_{kCheckSeconds};
  bool applyOffset_ = false;
  bool inputLockHeld_ = false;
  bool loopSoundPlaying_ = false;
  // The name the loop was started under, so that it stops under the same name.
  std::string loopSound_;
};

}  // namespace hom
