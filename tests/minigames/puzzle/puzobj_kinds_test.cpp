// The five puzzle kinds moved with the scripted mouse through their system: pivots dragged round
// and snapped, and judged the short way round the circle; pickups dropped and pulled into
// volumes; sliders on their paths; swap pieces trading volumes; spinners flicked. Also their
// file keys, wrong Lua types and paths that name nothing.
#include "minigames/puzzle/puzobj_kinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/math_angle.h"
#include "graphics/dd_man.h"
#include "tests/minigames/puzzle/puzzle_fixture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr float kFrame = 0.1f;

// The difference of two angles the short way round.
float Around(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

// A square screen, the real kinds and the probes, and the scripted mouse over the system at the
// default view (origin 0, scale 1).
class PuzObjKindsTest : public PuzzleFixture {
 protected:
  PuzObjKindsTest() { RegisterPuzObjKinds(PuzObjFactory::Instance()); }
  ~PuzObjKindsTest() override {
    Mouse().ButtonUp(0, 0);
    Mouse().MouseMove(0, Vec2(0.0f, 0.0f));
  }

  static input::MouseManager& Mouse() { return input::MouseManager::Instance(); }
  template <typename Kind>
  Kind& Object(size_t index) {
    return dynamic_cast<Kind&>(*system_.GetObjects().Items().at(index));
  }
  void Load(const std::string& text) { ASSERT_TRUE(LoadText(system_, "kinds", text)); }

  void Frames(int count, float dt = kFrame) {
    for (int frame = 0; frame < count; ++frame) system_.Update(dt);
  }
  void MoveTo(const Vec2& point) { Mouse().MouseMove(0, point); }
  // The pointer there and the left button down: the object under it is selected.
  void Press(const Vec2& point) {
    MoveTo(point);
    Mouse().ButtonDown(0, 0);
    system_.OnMouseDown(left_, point);
  }
  void Release() {
    Mouse().ButtonUp(0, 0);
    system_.OnMouseUp(left_, Mouse().GetCursorPos(0));
  }
  // Pressed, one frame, moved there, one frame, released.
  void Drag(const Vec2& from, const Vec2& to) {
    Press(from);
    Frames(1);
    MoveTo(to);
    Frames(1);
    Release();
  }
  // A point at the angle (0 up, 90 left) and distance from the centre.
  static Vec2 OnCircle(const Vec2& centre, float degrees, float radius) {
    return centre + math::AngleToVector(degrees) * radius;
  }

  RecordingGraphics graphics_{1000, 1000};
  PuzzleSystem system_;
};

void ExpectAt(const PuzObjBase& object, const Vec2& point, float tolerance = 1e-4f) {
  EXPECT_NEAR(object.GetPosition().x, point.x, tolerance);
  EXPECT_NEAR(object.GetPosition().y, point.y, tolerance);
}

// ---- pivot ----

constexpr const char* kPivot = R"(Objects = { { Type = "pivot", Pos = { 0.5, 0.5 }, Size = { 0.2, 0.2 },
  Pivot = { 0.5, 0.4 }, InitialRotation = 0, TargetRotation = 90, SnapAngle = 90 } })";

TEST_F(PuzObjKindsTest, AReleasedPivotSettlesOnTheNearerSnapAngleATieGoingUp) {
  Load(kPivot);
  auto& pivot = Object<PuzObjPivot>(0);
  const struct {
    float released;
    float settles;
  } cases[] = {{44.0f, 0.0f}, {45.0f, 90.0f}, {134.0f, 90.0f}, {136.0f, 180.0f}};
  for (const auto& c : cases) {
    pivot.GetTurn().angle = pivot.GetTurn().target = c.released;
    Frames(20);
    EXPECT_FLOAT_EQ(pivot.GetTurn().angle, c.settles) << c.released;
  }
  // Without a snap angle in its file a pivot stays where it was let go.
  system_.Clear();
  Load(R"(Objects = { { Type = "pivot", Pos = { 0.5, 0.5 }, Size = { 0.2, 0.2 } } })");
  auto& free = Object<PuzObjPivot>(0);
  EXPECT_FLOAT_EQ(free.GetSnapAngle(), -1.0f);
  free.GetTurn().angle = free.GetTurn().target = 44.0f;
  Frames(5);
  EXPECT_FLOAT_EQ(free.GetTurn().angle, 44.0f);
}

TEST_F(PuzObjKindsTest, DraggingThePointerAQuarterTurnRoundThePivotTurnsItAQuarterTurn) {
  Load(kPivot);
  auto& pivot = Object<PuzObjPivot>(0);
  const Vec2 centre(0.5f, 0.5f);
  EXPECT_FALSE(pivot.IsCorrect());
  // The press counts from where the pointer was the frame before.
  MoveTo(OnCircle(centre, 0.0f, 0.05f));
  Frames(1);
  Press(OnCircle(centre, 0.0f, 0.05f));
  Frames(1);
  EXPECT_FALSE(pivot.IsDragging());
  // Out along the radius: the drag starts without turning anything.
  MoveTo(OnCircle(centre, 0.0f, 0.2f));
  Frames(1);
  EXPECT_TRUE(pivot.IsDragging());
  EXPECT_FLOAT_EQ(pivot.GetTurn().target, 0.0f);
  for (int step = 1; step <= 9; ++step) {
    MoveTo(OnCircle(centre, 10.0f * static_cast<float>(step), 0.2f));
    Frames(1);
  }
  EXPECT_NEAR(pivot.GetTurn().target, 90.0f, 0.05f);
  Release();
  Frames(5);
  EXPECT_NEAR(pivot.GetTurn().angle, 90.0f, 0.01f);
  EXPECT_FALSE(pivot.IsDragging());
  EXPECT_TRUE(pivot.IsCorrect());
  EXPECT_TRUE(system_.IsSolved());
}

TEST_F(PuzObjKindsTest, APivotIsCorrectWithinOneDegreeMeasuredTheShortWayRound) {
  Load(kPivot);
  auto& pivot = Object<PuzObjPivot>(0);
  const struct {
    float target;
    float angle;
    bool correct;
  } cases[] = {
      {0.0f, 359.5f, true}, {360.0f, 0.2f, true},   {360.0f, 359.2f, true}, {90.0f, 90.9f, true},
      {90.0f, 91.5f, false}, {0.0f, 1.5f, false}, {360.0f, 358.5f, false}, {180.0f, 0.0f, false},
  };
  for (const auto& c : cases) {
    pivot.SetTargetRotation(c.target);
    pivot.GetTurn().angle = c.angle;
    EXPECT_EQ(pivot.IsCorrect(), c.correct) << c.target << " at " << c.angle;
  }
  // Solving turns the pivot round to its target, which the tracker keeps within [0, 360).
  pivot.SetTargetRotation(360.0f);
  pivot.GetTurn().angle = pivot.GetTurn().target = 180.0f;
  EXPECT_TRUE(system_.SolveNext());
  Frames(20);
  EXPECT_TRUE(pivot.IsCorrect());
}

TEST_F(PuzObjKindsTest, APivotDrawsItsInitialAndTargetDirectionsFromItsPivotPoint) {
  Load(kPivot);
  dd::DDMan::Instance().Clear();
  // At origin (0.1, 0.1) and scale 1.5 the pivot point (0.5, 0.4) is at (0.6, 0.45); 30 pixels of
  // the 1000-pixel screen times 1.5 make 0.045.
  Object<PuzObjPivot>(0).RenderDebug(Vec2(0.1f, 0.1f), 1.5f);
  const std::vector<dd::Line2D>& lines = dd::DDMan::Instance().GetLines();
  ASSERT_EQ(lines.size(), 7u);
  const dd::Line2D& initial = lines[5];
  const dd::Line2D& target = lines[6];
  EXPECT_EQ(initial.colour, 0xFF00FF00u);
  EXPECT_EQ(target.colour, 0xFFFF0000u);
  EXPECT_NEAR(initial.from.x, 0.6f, 1e-5f);
  EXPECT_NEAR(initial.from.y, 0.45f, 1e-5f);
  // Straight up for 0 degrees, to the left for 90.
  EXPECT_NEAR(initial.to.x, 0.6f, 1e-5f);
  EXPECT_NEAR(initial.to.y, 0.405f, 1e-5f);
  EXPECT_NEAR(target.to.x, 0.555f, 1e-5f);
  EXPECT_NEAR(target.to.y, 0.45f, 1e-4f);
  dd::DDMan::Instance().Clear();
}

// ---- pickup ----

// A correct volume round (0.7, 0.7) and a pickup at (0.3, 0.3); the snap distance is the case's.
std::string PickupFile(const std::string& snapDistance) {
  return R"(Volumes = { { ID = 1, Volumes = { { Min = { 0.6, 0.6 }, Max = { 0.8, 0.8 } } } } }
Objects = { { Type = "pickup", Pos = { 0.3, 0.3 }, Size = { 0.1, 0.1 }, )" +
         snapDistance + R"( Volumes = { { ID = 1, Correct = true } } } })";
}

TEST_F(PuzObjKindsTest, ADroppedPickupGlidesIntoAVolumeOnlyFromWithinItsSnapDistance) {
  const struct {
    const char* snapDistance;
    Vec2 dropped;
    bool glides;
  } cases[] = {
      {"SnapDistance = 0.2,", Vec2(0.45f, 0.45f), false},  // 0.35 from the centre
      {"SnapDistance = 0.2,", Vec2(0.6f, 0.6f), true},     // 0.14 from it
      {"SnapDistance = 0,", Vec2(0.62f, 0.62f), false},
      {"", Vec2(0.62f, 0.62f), false},  // -1 without the key
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.snapDistance);
    system_.Clear();
    Load(PickupFile(c.snapDistance));
    auto& pickup = Object<PuzObjPickup>(0);
    Drag(Vec2(0.3f, 0.3f), c.dropped);
    ExpectAt(pickup, c.dropped);
    const float before = (pickup.GetPosition() - Vec2(0.7f, 0.7f)).Length();
    Frames(1, 0.01f);
    const float after = (pickup.GetPosition() - Vec2(0.7f, 0.7f)).Length();
    EXPECT_NEAR(before - after, c.glides ? 0.02f : 0.0f, 1e-4f);
    Frames(20);
    ExpectAt(pickup, c.glides ? Vec2(0.7f, 0.7f) : c.dropped);
    EXPECT_EQ(pickup.IsCorrect(), c.glides);
  }
}

TEST_F(PuzObjKindsTest, APickupKeepsItsOffsetToThePointerWhileDragged) {
  Load(PickupFile("SnapDistance = 0.1,"));
  auto& pickup = Object<PuzObjPickup>(0);
  Press(Vec2(0.32f, 0.27f));
  Frames(1);
  EXPECT_TRUE(pickup.IsHeld());
  ExpectAt(pickup, Vec2(0.3f, 0.3f));
  MoveTo(Vec2(0.42f, 0.37f));
  Frames(1);
  ExpectAt(pickup, Vec2(0.4f, 0.4f));
  Release();
  Frames(1);
  EXPECT_FALSE(pickup.IsHeld());
}

TEST_F(PuzObjKindsTest, APickupIsCorrectOnlyWithEveryTurnedCornerInACorrectVolume) {
  Load(R"(Volumes = {
  { ID = 1, Volumes = { { Min = { 0.3, 0.3 }, Max = { 0.5, 0.7 } }, { Min = { 0.5, 0.3 }, Max = { 0.7, 0.7 } } } },
  { ID = 2, Volumes = { { Min = { 0, 0 }, Max = { 1, 1 } } } } }
Objects = { { Type = "pickup", Pos = { 0.5, 0.5 }, Size = { 0.2, 0.2 }, Volumes = { { ID = 1, Correct = true }, { ID = 2 } } },
  { Type = "pickup", Pos = { 0.5, 0.5 }, Size = { 0.2, 0.2 }, Volumes = { { ID = 2 } } } })");
  auto& pickup = Object<PuzObjPickup>(0);
  // Its corners lie in the two halves of volume 1.
  EXPECT_TRUE(pickup.IsCorrect());
  pickup.SetPosition(Vec2(0.61f, 0.5f));
  EXPECT_FALSE(pickup.IsCorrect());
  // Solving puts it on the centre of its correct volume; one without a correct link cannot be.
  pickup.SetPosition(Vec2(0.1f, 0.1f));
  EXPECT_TRUE(pickup.Solve());
  ExpectAt(pickup, Vec2(0.5f, 0.5f));
  auto& other = Object<PuzObjPickup>(1);
  EXPECT_FALSE(other.IsCorrect());
  EXPECT_FALSE(other.Solve());
}

// ---- slider ----

// A straight path from (0.1, 0.1) to (0.9, 0.9) and a slider on it.
std::string SliderFile(const std::string& path) {
  return R"(Paths = { { ID = 3, Spline = { { Pos = { 0.1, 0.1 } }, { Pos = { 0.9, 0.9 } } } } }
Objects = { { Type = "slider", Pos = { 0.5, 0.2 }, Size = { 0.1, 0.1 }, )" +
         path + R"( } })";
}

TEST_F(PuzObjKindsTest, ASliderFollowsThePointersClosestSampleWithXWeighingTenTimesY) {
  Load(SliderFile("Path = { ID = 3 }"));
  auto& slider = Object<PuzObjSlider>(0);
  ASSERT_NE(slider.GetPath(), nullptr);
  // Reading left it where its file put it; its first frame puts it at the path's start.
  ExpectAt(slider, Vec2(0.5f, 0.2f));
  Frames(1);
  ExpectAt(slider, Vec2(0.1f, 0.1f), 0.002f);
  Press(Vec2(0.1f, 0.1f));
  // The weighted nearest point to (0.6, 0.2) on the diagonal: t minimising (t - 0.6)² + 0.1 (t - 0.2)².
  MoveTo(Vec2(0.6f, 0.2f));
  Frames(20);
  const float t = 1.24f / 2.2f;
  ExpectAt(slider, Vec2(t, t), 0.003f);
  // It runs at one path length per second at most.
  MoveTo(Vec2(0.9f, 0.9f));
  const float place = slider.GetPlace();
  Frames(1);
  EXPECT_NEAR(slider.GetPlace() - place, kFrame, 1e-4f);
  // Let go, it still runs on to the last place the pointer gave it.
  Release();
  Frames(10);
  EXPECT_FLOAT_EQ(slider.GetPlace(), slider.GetTargetPlace());
  EXPECT_GT(slider.GetPlace(), 0.95f);
  // Never solved by hint or skip.
  EXPECT_FALSE(slider.IsCorrect());
  EXPECT_FALSE(system_.SolveNext());
}

TEST_F(PuzObjKindsTest, ASliderRunsBackToTheStartOnlyAtASnapSpeedAboveZero) {
  const struct {
    const char* snapSpeed;
    bool returns;
  } cases[] = {{"SnapSpeed = 0", false}, {"SnapSpeed = 2", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.snapSpeed);
    system_.Clear();
    Load(SliderFile(std::string("Path = { ID = 3, SnapBackToStart = 1, ") + c.snapSpeed + " }"));
    auto& slider = Object<PuzObjSlider>(0);
    EXPECT_TRUE(slider.SnapsBackToStart());
    Frames(1);
    Press(Vec2(0.1f, 0.1f));
    MoveTo(Vec2(0.5f, 0.5f));
    Frames(10);
    EXPECT_GT(slider.GetPlace(), 0.4f);
    Release();
    Frames(10);
    EXPECT_EQ(slider.GetPlace() == 0.0f, c.returns);
    EXPECT_EQ(slider.GetPosition().x < 0.11f, c.returns);
  }
}

TEST_F(PuzObjKindsTest, ASliderWhosePathGoesStaysInPlaceAndFree) {
  Load(SliderFile("Path = { ID = 3 }"));
  auto& slider = Object<PuzObjSlider>(0);
  Frames(1);
  Press(Vec2(0.1f, 0.1f));
  MoveTo(Vec2(0.5f, 0.5f));
  Frames(10);
  const Vec2 before = slider.GetPosition();
  system_.FindPath(3)->SetRemoved(true);
  EXPECT_EQ(slider.GetPath(), nullptr);
  ExpectAt(slider, before);
  MoveTo(Vec2(0.8f, 0.8f));
  Frames(3);
  ExpectAt(slider, before);
  EXPECT_EQ(system_.FindPath(3), nullptr);
}

TEST_F(PuzObjKindsTest, ASliderOnAPathWithoutCurveStaysWhereItIs) {
  Load(R"(Paths = { { ID = 4, Spline = { { Pos = { 0.3, 0.3 } } } } }
Objects = { { Type = "slider", Pos = { 0.5, 0.2 }, Size = { 0.1, 0.1 }, Path = { ID = 4 } } })");
  auto& slider = Object<PuzObjSlider>(0);
  ASSERT_NE(slider.GetPath(), nullptr);
  Press(Vec2(0.5f, 0.2f));
  MoveTo(Vec2(0.7f, 0.7f));
  Frames(3);
  ExpectAt(slider, Vec2(0.5f, 0.2f));
}

TEST_F(PuzObjKindsTest, ASliderNamingNoPathHasNoneAndIsNeverCorrect) {
  const char* paths[] = {"Path = { ID = 9 }", "Path = { ID = -1 }", "Path = 5", "Path = { ID = 'x' }"};
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    system_.Clear();
    Load(SliderFile(path));
    auto& slider = Object<PuzObjSlider>(0);
    EXPECT_EQ(slider.GetPath(), nullptr);
    Press(Vec2(0.5f, 0.2f));
    MoveTo(Vec2(0.7f, 0.7f));
    Frames(3);
    Release();
    ExpectAt(slider, Vec2(0.5f, 0.2f));
    EXPECT_FALSE(slider.IsCorrect());
    EXPECT_FALSE(system_.IsSolved());
  }
}

// ---- swap ----

// Volumes 1 round (0.2, 0.2), 2 round (0.7, 0.7), 3 round (0.2, 0.7); two pieces that belong in
// each other's volumes.
constexpr const char* kSwaps = R"(Volumes = {
  { ID = 1, Volumes = { { Min = { 0.1, 0.1 }, Max = { 0.3, 0.3 } } } },
  { ID = 2, Volumes = { { Min = { 0.6, 0.6 }, Max = { 0.8, 0.8 } } } },
  { ID = 3, Volumes = { { Min = { 0.1, 0.6 }, Max = { 0.3, 0.8 } } } } }
Objects = {
  { Type = "swap", Pos = { 0.2, 0.2 }, Size = { 0.1, 0.1 }, Volumes = { { ID = 1 }, { ID = 2, Correct = true }, { ID = 3 } } },
  { Type = "swap", Pos = { 0.68, 0.66 }, Size = { 0.1, 0.1 }, Volumes = { { ID = 1, Correct = true }, { ID = 2 }, { ID = 3 } } } })";

class PuzObjSwapTest : public PuzObjKindsTest {
 protected:
  void SetUp() override {
    Load(kSwaps);
    // Held, a piece goes to the end of the list.
    first_ = &Object<PuzObjSwap>(0);
    second_ = &Object<PuzObjSwap>(1);
    Frames(10);
  }
  PuzObjSwap& First() { return *first_; }
  PuzObjSwap& Second() { return *second_; }
  PuzzleVolume* Volume(int id) const { return system_.FindVolume(id); }

  PuzObjSwap* first_ = nullptr;
  PuzObjSwap* second_ = nullptr;
};

TEST_F(PuzObjSwapTest, APieceWithoutAVolumeTakesItsNearestOnItsFirstFreeFrame) {
  EXPECT_EQ(First().GetCurrentVolume(), Volume(1));
  EXPECT_EQ(Second().GetCurrentVolume(), Volume(2));
  // The second glided onto its volume's centre.
  ExpectAt(Second(), Vec2(0.7f, 0.7f));
  EXPECT_EQ(Volume(2)->GetOccupants(), std::vector<PuzObjBase*>{&Second()});
}

TEST_F(PuzObjSwapTest, DroppedNearAnotherPiecesVolumeThePiecesTradePlaces) {
  Drag(Vec2(0.2f, 0.2f), Vec2(0.62f, 0.64f));
  Frames(10);
  EXPECT_EQ(First().GetCurrentVolume(), Volume(2));
  EXPECT_EQ(Second().GetCurrentVolume(), Volume(1));
  ExpectAt(First(), Vec2(0.7f, 0.7f));
  ExpectAt(Second(), Vec2(0.2f, 0.2f));
  EXPECT_EQ(Volume(1)->GetOccupants(), std::vector<PuzObjBase*>{&Second()});
  EXPECT_EQ(Volume(2)->GetOccupants(), std::vector<PuzObjBase*>{&First()});
  EXPECT_TRUE(system_.IsSolved());
  // Dropped nearest an empty volume it moves alone.
  Drag(Vec2(0.7f, 0.7f), Vec2(0.25f, 0.65f));
  Frames(10);
  EXPECT_EQ(First().GetCurrentVolume(), Volume(3));
  EXPECT_EQ(Second().GetCurrentVolume(), Volume(1));
  EXPECT_TRUE(Volume(2)->GetOccupants().empty());
}

TEST_F(PuzObjSwapTest, DroppedNearestItsOwnVolumeEverythingStays) {
  Drag(Vec2(0.2f, 0.2f), Vec2(0.35f, 0.3f));
  Frames(10);
  EXPECT_EQ(First().GetCurrentVolume(), Volume(1));
  EXPECT_EQ(Second().GetCurrentVolume(), Volume(2));
  ExpectAt(First(), Vec2(0.2f, 0.2f));
  ExpectAt(Second(), Vec2(0.7f, 0.7f));
  EXPECT_EQ(Volume(1)->GetOccupants().size(), 1u);
}

TEST_F(PuzObjSwapTest, SolvingSendsTheOccupantsOfTheCorrectVolumeToThePiecesOwn) {
  EXPECT_TRUE(system_.SolveNext());
  Frames(10);
  EXPECT_EQ(First().GetCurrentVolume(), Volume(2));
  EXPECT_EQ(Second().GetCurrentVolume(), Volume(1));
  EXPECT_TRUE(system_.IsSolved());
}

TEST_F(PuzObjSwapTest, APieceWhoseVolumeLosesItsLastRectangleLetsGoOfIt) {
  PuzzleVolume* home = Volume(2);
  home->RemoveRect(&home->GetRects().front());
  EXPECT_EQ(Second().GetCurrentVolume(), nullptr);
  // The update deletes the volume; the piece takes the nearest of those left.
  Frames(20);
  EXPECT_EQ(Volume(2), nullptr);
  EXPECT_EQ(Second().GetCurrentVolume(), Volume(3));
  ExpectAt(Second(), Vec2(0.2f, 0.7f));
}

// ---- spin ----

constexpr const char* kSpinner =
    R"(Objects = { { Type = "spin", Pos = { 0.5, 0.5 }, Size = { 0.4, 0.4 }, Friction = 0.5 } })";

class PuzObjSpinTest : public PuzObjKindsTest {
 protected:
  static constexpr float kRadius = 0.19f;

  void SetUp() override { Load(kSpinner); }
  PuzObjSpin& Spinner() { return Object<PuzObjSpin>(0); }
  // Pressed at the top, dragged round by 10 degrees a frame up to the angle, the pointer moved a
  // last step of `last` degrees in the release frame.
  void Flick(float to, float last) {
    const Vec2 centre(0.5f, 0.5f);
    Press(OnCircle(centre, 0.0f, kRadius));
    Frames(1);
    for (float at = 10.0f; at <= to; at += 10.0f) {
      MoveTo(OnCircle(centre, at, kRadius));
      Frames(1);
    }
    MoveTo(OnCircle(centre, to + last, kRadius));
    Release();
    Frames(1);
  }
  // The turn over the frames, each frame's step taken the short way round.
  float Coast(int frames) {
    float turned = 0.0f;
    for (int frame = 0; frame < frames; ++frame) {
      const float before = Spinner().GetTurn().angle;
      Frames(1);
      turned += Around(before, Spinner().GetTurn().angle);
    }
    return turned;
  }
};

TEST_F(PuzObjSpinTest, AFlickedSpinnerKeepsTurningAndSlowsByItsFrictionUntilItStops) {
  Flick(120.0f, 10.0f);
  // Held, it followed the pointer at once; released, its target runs ahead of it.
  EXPECT_NEAR(Spinner().GetTurn().angle, 120.0f, 0.05f);
  EXPECT_NEAR(Spinner().GetTurn().target - Spinner().GetTurn().angle, 15.707951f, 1e-3f);
  EXPECT_FLOAT_EQ(Spinner().GetDirection(), 1.0f);
  // The mean of the last ten pointer speeds (a 10-degree chord per 0.1 s) × 1000, then one
  // frame's friction.
  const float chordSpeed = 2.0f * kRadius * std::sin(5.0f * 3.14159265f / 180.0f) / kFrame * 1000.0f;
  EXPECT_NEAR(Spinner().GetTurn().speed, chordSpeed * 0.95f, 0.5f);
  float speed = Spinner().GetTurn().speed;
  EXPECT_GT(Coast(10), 100.0f);
  EXPECT_LT(Spinner().GetTurn().speed, speed);
  Coast(200);
  EXPECT_FLOAT_EQ(Spinner().GetTurn().speed, 0.0f);
  EXPECT_FLOAT_EQ(Coast(5), 0.0f);
}

TEST_F(PuzObjSpinTest, ReleasedWithoutAMoveItKeepsItsFormerDirection) {
  // The first flick ends still: no direction yet, so no turn.
  Flick(60.0f, 0.0f);
  EXPECT_FLOAT_EQ(Spinner().GetDirection(), 0.0f);
  EXPECT_FLOAT_EQ(Coast(5), 0.0f);
  // One that ends turning the other way sets it, and a still release keeps it.
  Coast(200);
  Flick(30.0f, -10.0f);
  EXPECT_FLOAT_EQ(Spinner().GetDirection(), -1.0f);
  Coast(200);
  Flick(30.0f, 0.0f);
  EXPECT_FLOAT_EQ(Spinner().GetDirection(), -1.0f);
  EXPECT_GT(Coast(3), 0.0f);
}

TEST_F(PuzObjSpinTest, ASystemHoldingASpinnerIsNeverSolved) {
  EXPECT_FALSE(Spinner().IsCorrect());
  EXPECT_FALSE(system_.IsSolved());
  EXPECT_FALSE(system_.SolveNext());
  EXPECT_FALSE(system_.SolveAll());
}

// ---- the file keys ----

TEST_F(PuzObjKindsTest, TheKindKeysGoBackAndForthAndWrongTypesTakeTheirDefaults) {
  Load(R"(Volumes = { { ID = 1, Volumes = { { Min = { 0.1, 0.1 }, Max = { 0.3, 0.3 } } } } }
Paths = { { ID = 3, Spline = { { Pos = { 0.1, 0.1 } }, { Pos = { 0.9, 0.9 } } } } }
Objects = {
  { Type = "pivot", Pos = { 0.5, 0.5 }, Rotation = 10, InitialRotation = 30, TargetRotation = 270, SnapAngle = 45,
    Volumes = { { ID = 1, Correct = true } } },
  { Type = "slider", Path = { ID = 3, SnapBackToStart = true, SnapSpeed = 1.5 } },
  { Type = "spin", Friction = 0.25, Volumes = { { ID = 1 } } },
  { Type = "pivot", InitialRotation = "x", TargetRotation = {}, SnapAngle = "big" },
  { Type = "spin", Friction = "fast" },
  { Type = "slider", Path = { ID = 3, SnapBackToStart = "yes", SnapSpeed = "quick" } } })");
  ASSERT_EQ(system_.GetObjects().Count(), 6u);
  ASSERT_TRUE(system_.Save("puzzle/again.lua"));
  PuzzleSystem again;
  ASSERT_TRUE(again.Load("puzzle/again.lua"));
  ASSERT_EQ(again.GetObjects().Count(), 6u);
  for (const PuzzleSystem* system : {&system_, &again}) {
    const std::vector<PuzObjBase*>& objects = system->GetObjects().Items();
    const auto& pivot = dynamic_cast<const PuzObjPivot&>(*objects[0]);
    EXPECT_FLOAT_EQ(pivot.GetInitialRotation(), 30.0f);
    EXPECT_FLOAT_EQ(pivot.GetTargetRotation(), 270.0f);
    EXPECT_FLOAT_EQ(pivot.GetSnapAngle(), 45.0f);
    // The initial rotation wins over "Rotation"; pivots take no volumes.
    EXPECT_FLOAT_EQ(pivot.GetTurn().angle, 30.0f);
    EXPECT_TRUE(pivot.GetLinks().empty());
    EXPECT_TRUE(pivot.HasTargetRotation());
    const auto& slider = dynamic_cast<const PuzObjSlider&>(*objects[1]);
    ASSERT_NE(slider.GetPath(), nullptr);
    EXPECT_EQ(slider.GetPath()->GetID(), 3);
    EXPECT_TRUE(slider.SnapsBackToStart());
    EXPECT_TRUE(slider.UsesPath());
    const auto& spin = dynamic_cast<const PuzObjSpin&>(*objects[2]);
    EXPECT_FLOAT_EQ(spin.GetFriction(), 0.25f);
    EXPECT_TRUE(spin.GetLinks().empty());
    const auto& wrongPivot = dynamic_cast<const PuzObjPivot&>(*objects[3]);
    EXPECT_FLOAT_EQ(wrongPivot.GetInitialRotation(), 0.0f);
    EXPECT_FLOAT_EQ(wrongPivot.GetTargetRotation(), 0.0f);
    EXPECT_FLOAT_EQ(wrongPivot.GetSnapAngle(), -1.0f);
    EXPECT_FLOAT_EQ(dynamic_cast<const PuzObjSpin&>(*objects[4]).GetFriction(), 0.0f);
    const auto& wrongSlider = dynamic_cast<const PuzObjSlider&>(*objects[5]);
    EXPECT_NE(wrongSlider.GetPath(), nullptr);
    EXPECT_FALSE(wrongSlider.SnapsBackToStart());
  }
  // A new pivot snaps at 90 and a new spinner has a little friction; a slider without a path
  // writes no "Path".
  PuzObjPivot pivot(&system_);
  EXPECT_FLOAT_EQ(pivot.GetSnapAngle(), 90.0f);
  PuzObjSpin spin(&system_);
  EXPECT_FLOAT_EQ(spin.GetFriction(), 0.01f);
  system_.Clear();
  system_.GetObjects().Add(new PuzObjSlider(&system_));
  ASSERT_TRUE(system_.Save("puzzle/pathless.lua"));
  EXPECT_EQ(ReadFileBytes("puzzle/pathless.lua").find("SnapSpeed"), std::string::npos);
}

}  // namespace
