/*
 * Times and draws the two halves of a screen change and asks the game flow to switch states
 * between them. TransitionManager::Start builds both halves; Update advances the covering one,
 * requests the next state when it has finished, and leaves the uncovering one to later updates.
 * The kinds share the timing in GameTransition::Update and, apart from the swirl's grid, draw by
 * filling a common scratch buffer whose vertex count goes to DrawScratch. A script or callback may
 * start another switch from inside an update, so Update checks that its half is still the current
 * one before acting on it.
 */
#include "app/flow/transition.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/flow/game_flow_manager.h"
#include "app/flow/game_state.h"
#include "app/flow/swirl_grid.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "core/random.h"
#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "ui/dev/console.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace gameflow {

namespace {

const Vec2 kOrigin(0.0f, 0.0f);
const Vec2 kWholeScreen(1.0f, 1.0f);
constexpr uint8_t kOpaque = 255;
constexpr uint32_t kSwirlBackdrop = 0xFF000000u;
// The swirl's capture request names itself in the image-cache pool's diagnostics.
constexpr const char* kCaptureSource = "transition";
constexpr const char* kCaptureFunction = "GameTransitionSwirl::InitTexture";
constexpr int kCaptureLine = 341;

// The point at the angle on the circle of the radius about the screen centre, where radius 1
// reaches the screen's edges.
Vec2 CirclePoint(float radius, float angle) {
  return Vec2(0.5f + 0.5f * radius * std::cos(angle), 0.5f + 0.5f * radius * std::sin(angle));
}

// Called before each update of a half, not once per switch, so input that something else enabled
// in the meantime is off again by the next update.
void SuspendInput() {
  ui::UIManager& ui = ui::UIManager::Instance();
  ui.ReleaseCapture(nullptr);
  ui.SetInputEnabled(false);
}

template <typename Kind>
TransitionManager::CreateFunction Maker() {
  return [](const std::string& name) { return std::make_unique<Kind>(name); };
}

TransitionManager::CreateFunction SwirlMaker(bool withUI) {
  return [withUI](const std::string& name) { return std::make_unique<GameTransitionSwirl>(name, withUI); };
}

}  // namespace

// --- GameTransition ----------------------------------------------------------------------------

GameTransition::GameTransition(const std::string& name) : name_(name) {}

GameTransition::~GameTransition() = default;

// The early return makes a finished half inert, so its script and callback run once. The hold
// receives the whole dt of the update that ends the motion, not the remainder: a single update of
// 1 s at speed 1 ends both phases.
void GameTransition::Update(float dt) {
  if (hold_.IsDone()) return;
  motion_.Update(dt * speed_);
  if (!motion_.IsDone()) return;
  hold_.Update(dt * speed_);
  if (!hold_.IsDone()) return;
  if (!script_.empty()) console::Console::Instance().Execute(script_);
  if (completion_) completion_(this);
}

// A motion progress of 0.25 gives 0.25 in the covering half and 0.75 in the uncovering one, so a
// kind that draws from this value plays backwards without a separate case.
float GameTransition::GetProgress() const {
  const float progress = motion_.GetProgress();
  return secondHalf_ ? 1.0f - progress : progress;
}

// The channels are widened before the shift because a uint8_t would be promoted to signed int,
// where 255 << 24 does not fit. Black with alpha 128 packs to 0x80000000.
uint32_t GameTransition::PackColour(uint8_t alpha) const {
  return static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(colour_.red) << 16 |
         static_cast<uint32_t>(colour_.green) << 8 | colour_.blue;
}

// A count of 0 is a normal case: at progress 1 the uncovering grid has no cell left to draw.
void GameTransition::DrawScratch(int count) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics || count == 0) return;
  graphics->SetTexture(0, nullptr);
  graphics->DrawVertices(GetScratchVertices(), count, kPrimitiveTriangles);
}

// --- The kinds ---------------------------------------------------------------------------------

void GameTransitionFade::Render() {
  // The cast truncates, so progress 0.5 gives alpha 127 and full opacity is reached only at
  // progress 1.
  const uint8_t alpha = static_cast<uint8_t>(GetProgress() * 255.0f);
  DrawScratch(MakeQuad(kOrigin, kWholeScreen, kOrigin, kWholeScreen, PackColour(alpha), GetScratchVertices()));
}

GameTransitionFadeWhite::GameTransitionFadeWhite(const std::string& name) : GameTransitionFade(name) {
  // The base class has already set the motion to its own 0.8 s, so the counter is replaced here.
  // The unqualified constant is this class's, which hides the inherited one.
  motion_ = math::Counter(kMotionSeconds);
}

void GameTransitionIris::Render() {
  // The hole shrinks from the outer radius at progress 0, where the ring has no width, to 0 at
  // progress 1. The outer radius 1.7 exceeds √2, the distance of the screen's corners in
  // CirclePoint's units, so the closed ring covers the corners too.
  const float inner = (1.0f - GetProgress()) * kOuterRadius;
  const uint32_t colour = PackColour(kOpaque);
  const uint32_t colours[4] = {colour, colour, colour, colour};
  ScreenVertex* vertices = GetScratchVertices();
  int count = 0;
  // A segment spans 6.28 / 31, so 31 of them stop just short of a full turn and the 32nd closes
  // the ring by overlapping the first. The overlap does not show because the colour is opaque.
  for (int i = 0; i < kSegments; ++i) {
    const float from = static_cast<float>(i) * kSegmentAngle;
    const float to = static_cast<float>(i + 1) * kSegmentAngle;
    // The corners zigzag between the outer and the inner circle instead of following the outline.
    // A segment's end angle is computed exactly as the next one's start, so their shared edge has
    // no gap.
    const Vec2 corners[4] = {CirclePoint(kOuterRadius, from), CirclePoint(inner, from), CirclePoint(kOuterRadius, to),
                             CirclePoint(inner, to)};
    count += MakeCornerQuad(vertices + count, nullptr, corners, colours);
  }
  DrawScratch(count);
}

void GameTransitionRoll::Render() {
  // Raw progress is used because the second half is not the first played backwards. At 0.25 the
  // covering half spans x from 0 to 0.25, while the uncovering half draws a full-width quad from
  // 0.25 that runs off the right edge.
  const float q = motion_.GetProgress();
  const Vec2 position = IsSecondHalf() ? Vec2(q, 0.0f) : kOrigin;
  const Vec2 size = IsSecondHalf() ? kWholeScreen : Vec2(q, 1.0f);
  DrawScratch(MakeQuad(position, size, kOrigin, kWholeScreen, PackColour(kOpaque), GetScratchVertices()));
}

void GameTransitionGrid::Render() {
  // One pixel more on each cell closes the seams between neighbours.
  const Vec2 size(1.0f / kColumns + g_screen.inverseWidth, 1.0f / kRows + g_screen.inverseHeight);
  const uint32_t colour = PackColour(kOpaque);
  // The scratch buffer must hold all 60 × 40 = 2400 quads, since a fully covered screen draws
  // every cell in one call.
  ScreenVertex* vertices = GetScratchVertices();
  int count = 0;
  for (int column = 0; column < kColumns; ++column) {
    for (int row = 0; row < kRows; ++row) {
      if (!IsCellCovered(column, row)) continue;
      const Vec2 position(static_cast<float>(column) / kColumns, static_cast<float>(row) / kRows);
      count += MakeQuad(position, size, kOrigin, kWholeScreen, colour, vertices + count);
    }
  }
  DrawScratch(count);
}

// The largest column + row is 59 + 39 = 98, so scaling by 100 covers the last corner shortly
// before the motion ends and leaves the uncovering half empty at its end. At progress 0.5 the
// limit is 50, and the cells exactly on it count as covered in both halves.
bool GameTransitionGrid::IsCellCovered(int column, int row) const {
  const int diagonal = static_cast<int>(RawProgress() * 100.0f);
  return IsSecondHalf() ? column + row >= diagonal : column + row <= diagonal;
}

// Distances are measured in cells, not pixels, so the disc looks round only on a 3:2 screen, where
// the cells are square.
bool GameTransitionCircle::IsCellCovered(int column, int row) const {
  // The corner cells lie √1300 from the centre cell (30, 20): the disc reaches them at the end.
  const float dx = static_cast<float>(kColumns / 2 - column);
  const float dy = static_cast<float>(kRows / 2 - row);
  const float distance = std::sqrt(dx * dx + dy * dy);
  // √1300 is about 36.06. At progress 0.5 the radius is about 18.03, so cell (12, 20), 18 cells
  // from the centre, is covered in the first half and already clear in the second.
  const float radius = std::sqrt(1300.0f) * RawProgress();
  return IsSecondHalf() ? distance >= radius : distance <= radius;
}

bool GameTransitionXWipe::IsCellCovered(int column, int row) const {
  const int band = row / 4;
  // Even bands measure from the right edge and odd ones from the left, which gives the alternating
  // directions. At progress 0.5 the edge is 30: in the covering half even bands have columns 30 to
  // 59 and odd bands columns 0 to 30.
  const float x = static_cast<float>(band % 2 == 0 ? kColumns - column : column);
  const float edge = static_cast<float>(kColumns) * RawProgress();
  return IsSecondHalf() ? x >= edge : x <= edge;
}

// --- Swirl -------------------------------------------------------------------------------------

GameTransitionSwirl::GameTransitionSwirl(const std::string& name, bool withUI)
    : GameTransition(name), withUI_(withUI) {}

// A switch dropped halfway never reaches the release in Update, so the borrowed cache is given
// back here. The destructor is defined in this file because deleting the grid needs the full
// SwirlGrid type.
GameTransitionSwirl::~GameTransitionSwirl() { ReleaseCapture(); }

void GameTransitionSwirl::Update(float dt) {
  // An update with no time in it captures nothing; until the set-up has run, Render shows just the
  // black backdrop.
  if (!setUp_ && dt > 0.0f) SetUp();
  if (grid_) {
    grid_->Update(dt);
    Vec4 colour = grid_->GetColour();
    // The tint is taken before the motion advances, so it trails by one update. It darkens the
    // picture to black while covering and brightens it while uncovering; the grid's own alpha is
    // kept.
    colour.x = colour.y = colour.z = 1.0f - GetProgress();
    grid_->SetColour(colour);
  }
  GameTransition::Update(dt);
  // The cache goes back to the pool as soon as the half ends. This reads members after the script
  // and callback have run, so the object must outlive a switch they start; DropTransitions sees to
  // that.
  if (IsFinished()) ReleaseCapture();
}

void GameTransitionSwirl::SetUp() {
  // Once only: a grid that cannot be made must not have the screen captured again every frame.
  setUp_ = true;
  // With no maker installed grid_ stays null, and the motion still runs its normal length over the
  // black cover.
  if (const SwirlGridMaker& maker = GetSwirlGridMaker()) grid_ = maker(kGridCells, kGridCells, kSwirlDegrees);
  if (grid_) {
    if (motion_.duration > 0.0f) grid_->SetDuration(motion_.duration);
    grid_->SetReversed(IsSecondHalf());
    // The twist follows the grid's updates, so a zero-length one applies the direction just set
    // without using up any time.
    grid_->Update(0.0f);
  }
  CaptureState();
}

// The flow's current state is read at the half's first timed update: the old state when covering,
// the one then current when uncovering. Without a manager or a state there is no capture, but the
// timing is left alone.
void GameTransitionSwirl::CaptureState() {
  TransitionManager* manager = GetManager();
  GameState* state = manager ? manager->GetFlow().GetCurrentState() : nullptr;
  if (!state) return;
  // A 1280 × 720 screen asks for 2048 × 1024. Render derives the used part, 0.625 by about 0.703,
  // from the same rounding, so the two must change together.
  capture_ = AcquireImageCache(NextPowerOfTwo(static_cast<int32_t>(g_screen.width)),
                               NextPowerOfTwo(static_cast<int32_t>(g_screen.height)), 32, kCaptureSource,
                               kCaptureFunction, kCaptureLine);
  if (!capture_) {
    // Nothing to swirl: the motion ends now and the hold with this update, so the script and the
    // callback of the switch still run.
    motion_.remaining = -1.0f;
    hold_.remaining = 0.0f;
    return;
  }
  // A lent cache can hold an earlier picture, and whatever the state leaves undrawn must come out
  // black.
  capture_->Clear(kSwirlBackdrop);
  // If rendering cannot begin, the cache is kept with just the backdrop in it, so the half runs
  // its full time in black and the cache is still released later.
  if (!capture_->BeginRender()) return;
  // The uncovering half shows the new state, which has not been updated yet.
  if (IsSecondHalf()) state->Update(0.0f);
  // One flag controls both the UI and the layer in front of it, so "swirl" leaves out both and
  // "swirl_all" includes both.
  state->RenderContent(withUI_, withUI_);
  capture_->EndRender();
}

void GameTransitionSwirl::ReleaseCapture() {
  if (!capture_) return;
  ReleaseImageCache(capture_);
  // Clearing the pointer lets Update and the destructor both call this while the cache is returned
  // once.
  capture_ = nullptr;
}

void GameTransitionSwirl::Render() {
  // The backdrop is drawn first because the twisted grid need not reach the whole screen. It is
  // black whatever the transition's colour.
  DrawScratch(MakeQuad(kOrigin, kWholeScreen, kOrigin, kWholeScreen, kSwirlBackdrop, GetScratchVertices()));
  if (!capture_ || !grid_) return;
  // The screen's part of the size asked of the pool; the cache maps it onto what it lent.
  const Vec2 uvMax(static_cast<float>(g_screen.width) / static_cast<float>(NextPowerOfTwo(static_cast<int32_t>(g_screen.width))),
                   static_cast<float>(g_screen.height) / static_cast<float>(NextPowerOfTwo(static_cast<int32_t>(g_screen.height))));
  grid_->SetTexture(capture_, kOrigin, uvMax);
  grid_->Render(kOrigin, 1.0f);
}

// --- TransitionManager -------------------------------------------------------------------------

TransitionManager::TransitionManager(GameFlowManager& flow) : flow_(flow) {
  Register("xwipe", Maker<GameTransitionXWipe>(), true, false);
  Register("circle", Maker<GameTransitionCircle>(), true, false);
  Register("grid", Maker<GameTransitionGrid>(), true, false);
  Register("roll", Maker<GameTransitionRoll>(), true, false);
  Register("iris", Maker<GameTransitionIris>(), true, false);
  Register("fade", Maker<GameTransitionFade>(), true, false);
  Register("fadewhite", Maker<GameTransitionFadeWhite>(), false, false);
  Register("swirl", SwirlMaker(false), false, false);
  Register("swirl_all", SwirlMaker(true), false, false);
}

TransitionManager::~TransitionManager() = default;

// random_ holds plain pointers to creators owned by creators_, so the two must change together.
void TransitionManager::Register(const std::string& name, CreateFunction create, bool random, bool replace) {
  if (TransitionCreator* old = creators_.Find(name)) {
    if (!replace) {
      LOG_WARNING("already created a transition " << name);
      return;
    }
    // The random set must not keep the creator that is deleted.
    random_.erase(std::remove(random_.begin(), random_.end(), old), random_.end());
    creators_.Remove(name);
  }
  auto creator = std::make_unique<TransitionCreator>(TransitionCreator{std::move(create), name});
  TransitionCreator* stored = creator.get();
  // The pointer was taken before the move emptied the unique_ptr. It joins the random set only
  // after a successful insert; otherwise it would point to a deleted creator.
  if (creators_.Insert(name, std::move(creator)) && random) random_.push_back(stored);
}

TransitionManager::TransitionCreator* TransitionManager::PickRandom() const {
  // With the constructor's six random kinds, a draw of 20 gives 20 % 6 = 2, which is "grid".
  if (!random_.empty()) return random_[static_cast<size_t>(CRand()) % random_.size()];
  LOG_WARNING("No random transitions were registered; getting from the master set...");
  if (creators_.IsEmpty()) return nullptr;
  size_t position = static_cast<size_t>(CRand()) % creators_.Count();
  // The set is walked because the pick is a position, not a name: position 2 counts down past two
  // entries and returns the third.
  for (auto entry : creators_) {
    if (position-- == 0) return entry.second;
  }
  return nullptr;
}

void TransitionManager::Create(const std::string& name, std::unique_ptr<GameTransition>* first,
                               std::unique_ptr<GameTransition>* second) {
  first->reset();
  second->reset();
  // The creators receive the requested name, so halves picked at random carry an empty one. A
  // creator must not return null, as both results are used unchecked.
  const TransitionCreator* creator = name.empty() ? PickRandom() : creators_.Find(name);
  if (!creator) {
    LOG_WARNING("Couldn't find transition " << name);
    return;
  }
  *first = creator->create(name);
  *second = creator->create(name);
  (*second)->SetSecondHalf(true);
  for (GameTransition* transition : {first->get(), second->get()}) {
    // The manager must be set before the first update, because the swirl finds the state to
    // capture through it.
    transition->SetManager(this);
    transition->SetColour(colour_);
  }
}

void TransitionManager::DropTransitions() {
  // A script or callback of the running transition may start another switch: the transition
  // whose update is on the stack lives until that update has returned.
  for (std::unique_ptr<GameTransition>* transition : {&running_, &waiting_}) {
    // Moving leaves the slot null, so the reset below deletes nothing in that case.
    if (updating_ && *transition) dropped_.push_back(std::move(*transition));
    transition->reset();
  }
}

void TransitionManager::Start(const std::string& transitionName, const std::string& nextState,
                              const std::string& script, const TransitionCallback& completion) {
  // Read before the drop, which makes IsRunning false. Input is given back only when an earlier
  // switch was dropped and no new one could be built.
  const bool wasRunning = IsRunning();
  DropTransitions();
  Create(transitionName, &running_, &waiting_);
  if (running_) {
    // Only the covering half gets the script and callback, so they run while the screen is covered
    // and before the next state is requested. With an unknown kind neither runs and no switch
    // follows.
    running_->SetScript(script);
    running_->SetCompletion(completion);
  }
  nextState_ = nextState;
  if (wasRunning && !IsRunning()) ResumeInput();
}

void TransitionManager::Stop() {
  const bool wasRunning = IsRunning();
  DropTransitions();
  nextState_.clear();
  if (wasRunning) ResumeInput();
}

void TransitionManager::ResumeInput() {
  // The dropped transitions had switched the UI's input off; with none to finish, nothing would
  // switch it on again.
  ui::UIManager::Instance().SetInputEnabled(true);
}

void TransitionManager::Update(float dt) {
  updating_ = true;
  if (GameTransition* running = running_.get()) {
    SuspendInput();
    running->Update(dt);
    // Unless a new switch replaced it while it ran.
    if (running == running_.get() && running->IsFinished()) {
      // The covering half is gone before the flow is called, so IsCovering is already false there.
      // An empty next state just uncovers the same screen again.
      running_.reset();
      if (!nextState_.empty()) flow_.GoToState(nextState_, 0.0f);
    }
  } else if (GameTransition* waiting = waiting_.get()) {
    SuspendInput();
    waiting->Update(dt);
    // A half replaced during its own update still lives in dropped_, so a new one cannot have the
    // same address and this comparison cannot mistake one for the other.
    if (waiting == waiting_.get() && waiting->IsFinished()) {
      waiting_.reset();
      ui::UIManager::Instance().SetInputEnabled(true);
    }
  }
  updating_ = false;
  dropped_.clear();
}

// The first unfinished half decides, covering before uncovering; with none left the state may
// update.
bool TransitionManager::AllowsStateUpdate() const {
  const GameTransition* consulted = running_ && !running_->IsFinished() ? running_.get() : waiting_.get();
  return !consulted || consulted->IsFinished() || consulted->AllowsStateUpdate();
}

void TransitionManager::AttachToWidget(ui::UIWidget* widget, const std::string& targetState, ClickCallback click,
                                       TransitionCallback completion) {
  if (!widget) return;
  DropDeadRecords();
  for (const WidgetRecord& record : widgets_) {
    if (record.widget == widget) {
      LOG_ERROR("There's already a transition state registered for " << widget->GetName());
      return;
    }
  }
  widgets_.push_back(WidgetRecord{targetState, widget, std::move(click), std::move(completion)});
  // The callback keeps a plain pointer to this manager, which must therefore outlive the widget's
  // use of it.
  widget->SetEventCallback(ui::UIWidget::kEventLmbRelease,
                           [this](int, ui::UIWidget* released) { OnWidgetReleased(released); });
}

void TransitionManager::DropDeadRecords() {
  ui::EraseDead(widgets_, [](const WidgetRecord& record) { return record.widget.Get(); });
}

std::vector<ui::UIWidget*> TransitionManager::GetAttachedWidgets() {
  DropDeadRecords();
  std::vector<ui::UIWidget*> widgets;
  for (const WidgetRecord& record : widgets_) widgets.push_back(record.widget);
  return widgets;
}

void TransitionManager::OnWidgetReleased(ui::UIWidget* widget) {
  auto record = std::find_if(widgets_.begin(), widgets_.end(),
                             [widget](const WidgetRecord& r) { return r.widget == widget; });
  if (record == widgets_.end()) return;
  // A copy: the click callback may attach other widgets.
  const WidgetRecord bound = *record;
  if (bound.click) bound.click();
  // With no state current or pending there is no screen to cover, so the flow jumps straight to
  // the target and the completion callback is not called.
  if (!flow_.GetCurrentState() && !flow_.GetPendingState()) {
    flow_.JumpToState(bound.targetState);
    return;
  }
  Start("", bound.targetState, "", bound.completion);
}

void TransitionManager::Render() {
  // After the covering half is deleted, the waiting one is drawn even before its first update. Its
  // motion is then at 0, which in the second half means full cover, so the new state does not
  // flash up between them.
  if (GameTransition* shown = running_ ? running_.get() : waiting_.get()) shown->Render();
}

}  // namespace gameflow
