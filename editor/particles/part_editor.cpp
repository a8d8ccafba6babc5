/*
 * Runs the particle editor: one emitter feeds a particle system, owned here or lent by a host,
 * while brushes change the current group's settings. On each frame Update advances the system and
 * the emitter and prints the status, and Render draws the groups with their marks. PartScene and
 * the brushes reach the editor through PartEditor::GetCurrent and have to cope with null. The
 * emitter and the current group both point into the system, so a load drops them before the system
 * changes and makes a new emitter afterwards.
 */
#include "editor/particles/part_editor.h"

#include <cstdio>
#include <string>

#include "editor/editor_brush.h"
#include "editor/particles/part_editor_brushes.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "vfx/particles/particle_emitter.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"

namespace part2d {

namespace {

PartEditor* currentPartEditor = nullptr;

constexpr const char* kPartAutosaveName = "p2d";
constexpr const char* kPartFileExtension = "p2d";
// The pick rectangle's margin around a group's birth box, and the marks' sizes, in pixels.
constexpr float kGroupPickMarginPixels = 20.0f;
constexpr float kGroupMarkRadiusPixels = 30.0f;
constexpr float kCrossHalfWidthPixels = 4.0f;
constexpr float kCrossHalfHeightPixels = 5.0f;
constexpr uint32_t kPartEditorRed = 0xFFFF0000u;
// A rate at or below this emits nothing worth a count.
constexpr float kSmallestGenRate = 0.00001f;
const Vec2 kStatusPosition(0.5f, 0.5f);
// The conversions must match the arguments in FormatStatus in number, order and type, since a
// mismatch is undefined behaviour in snprintf.
constexpr const char* kStatusFormat =
    "Force offset\t\t\t: %sMax PartC              : %i\nParts / second\t        : %i\nParticle lifespan      : "
    "(%1.2f to %1.2f)\nSprite\t                : %s\nInitial Size           : (%.2f, %.2f) to (%.2f, %.2f) "
    "\nFinal Size             : (%.2f, %.2f) to (%.2f, %.2f) \nStretch Speed\t\t\t: (%.2f), %s, %s";

// The help: each line padded with its tabs.
std::string PartEditorHelpText() {
  struct Line {
    const char* text;
    int tabs;
  };
  static const Line kLines[] = {
      {"Editor Help [H]:", 6},
      {"(1) : Create/delete groups", 4},
      {"(2) : Set Texture", 6},
      {"(3) : Set Initial force", 4},
      {"(4) : Set intial and final size", 2},
      {"(5) : Gravity", 7},
      {"(6) : Min/Max lifespan", 5},
      {"(7) : Stretch particle speed", 3},
      {"(0) : Color ramp", 6},
      {"", 10},
      {"TAB : Toggle continuous/burst generation ", 0},
      {"(A) : Toggle additive blending on/off", 1},
      {"(R) : Toggle force rectangular on/off", 1},
      {"(S) : Toggle force constant size on/off", 1},
      {"(F) : Force single offset on/off", 2},
      {"", 10},
      {"(U) : Toggle UI off", 5},
      {"(H) : Toggle Help text off", 4},
      {"(D) : Toggle Debug Draw on/off", 3},
      {"(F9)\t: Save", 7},
      {"(F10)  : Load", 7},
  };
  std::string help;
  for (const Line& line : kLines) help += line.text + std::string(static_cast<size_t>(line.tabs), '\t') + "\n";
  return help;
}

// Gives RegisterBrush a function that builds the brush when it is called, so registering creates
// no brush yet. Brush needs a constructor that takes an EditorMain pointer.
template <typename Brush>
editor::EditorMain::BrushCreator PartBrushMaker() {
  return [](editor::EditorMain* editor) -> std::unique_ptr<editor::EditorBrush> {
    return std::make_unique<Brush>(editor);
  };
}

}  // namespace

const Vec2 PartEditor::kSystemPosition(0.5f, 0.5f);

// ---- the edited object -------------------------------------------------------------------------

bool PartScene::Save(const std::string& path) {
  PartEditor* editor = PartEditor::GetCurrent();
  Part2DSystem* system = editor ? editor->GetSystem() : nullptr;
  // Nothing written must not pass for a save: the framework then tells the developer so.
  if (!system || system->GetGroupCount() == 0) return false;
  return system->SaveToFile(path);
}

bool PartScene::Load(const std::string& path) {
  PartEditor* editor = PartEditor::GetCurrent();
  return editor && editor->LoadSystem(path);
}

// ---- the editor --------------------------------------------------------------------------------

PartEditor::PartEditor(Part2DSystem* hostSystem)
    : EditorMain(nullptr),
      ownedSystem_(hostSystem ? nullptr : std::make_unique<Part2DSystem>()),
      system_(hostSystem ? hostSystem : ownedSystem_.get()) {
  // The base is constructed before scene_ exists, so it starts with null and receives the pointer
  // here.
  SetEdited(&scene_);
  // Needs system_, which the initializer list has set by now. That list relies on ownedSystem_
  // being declared before system_, because it reads ownedSystem_.get().
  MakeEmitter();
  SetAutosaveName(kPartAutosaveName);
  SetFileExtension(kPartFileExtension);
  SetAutosaveAfterBrush(true);
  system_->SetPosition(kSystemPosition);
  SetHelpText(PartEditorHelpText());
  RegisterBrushes();
  // The first snapshot, taken when the host opens the editor, is of this editor's system.
  currentPartEditor = this;
}

PartEditor::~PartEditor() {
  // The emitter was given a pointer to the system, so it goes before the system does.
  emitter_.reset();
  ownedSystem_.reset();
  // The help offers a key that turns the UI off, so closing the editor turns it on again.
  ui::UIManager::Instance().SetUIActive(true);
  // An editor made after this one has taken the pointer over, and then it must stay set.
  if (currentPartEditor == this) currentPartEditor = nullptr;
}

PartEditor* PartEditor::GetCurrent() { return currentPartEditor; }

void PartEditor::RegisterBrushes() {
  RegisterBrush("Groups", '1', PartBrushMaker<GroupBrush>());
  // This brush has its own Create because it also opens the sprite panel, which needs a finished
  // brush to report to.
  RegisterBrush("SetTexture", '2', &SpriteSelectBrush::Create);
  RegisterBrush("InitialForce", '3', PartBrushMaker<InitialForceBrush>());
  RegisterBrush("ParticleSize", '4', PartBrushMaker<ParticleSizeBrush>());
  RegisterBrush("Gravity", '5', PartBrushMaker<GravityBrush>());
  RegisterBrush("Lifespan", '6', PartBrushMaker<LifespanBrush>());
  RegisterBrush("StretchPart", '7', PartBrushMaker<StretchPartBrush>());
  RegisterBrush("ColorRamp", '0', PartBrushMaker<ColorRampBrush>());
}

// The emitter is bound to the system that system_ points to at this moment, so it has to be made
// again after system_ changes. A new emitter starts in continuous mode, whatever mode TAB had
// chosen before.
void PartEditor::MakeEmitter() {
  emitter_ = std::make_unique<Part2DEmitter>(system_);
  emitter_->SetGenTimeLim(kEmitInterval);
  emitter_->SetGenRange(Vec2(), Vec2());
  emitter_->SetKind(Part2DEmitter::kContinuous);
}

bool PartEditor::LoadSystem(const std::string& path) {
  auto loaded = std::make_unique<Part2DSystem>();
  loaded->Load(path);
  // The file is read into a separate system first, so a file that yields no group is refused while
  // the edited system, its emitter and the current group are still untouched.
  if (loaded->GetGroupCount() == 0) return false;
  // The group belongs to the system that is about to be replaced or refilled, so keeping the
  // pointer would leave it dangling.
  currentGroup_ = nullptr;
  emitter_.reset();
  if (ownedSystem_) {
    ownedSystem_ = std::move(loaded);
    system_ = ownedSystem_.get();
  } else {
    // The host draws its own object: it takes the file's groups.
    Part2DSystem::Clone(*loaded, *system_);
  }
  // The new content may bring another position, and the editor works at the screen centre.
  system_->SetPosition(kSystemPosition);
  MakeEmitter();
  return true;
}

// fuzzyBirth is a half extent, applied on both sides of the centre. With the system at (0.5, 0.5),
// an offset of (0.1, 0) and a fuzzyBirth of (0.05, 0.02), the box runs from (0.55, 0.48) to (0.65,
// 0.52) before the margin is added. The margin keeps a group with a zero birth box pickable.
// Either output pointer may be null.
bool PartEditor::GetGroupRect(int index, Vec2* min, Vec2* max) const {
  const Part2DGroup* group = system_ ? system_->GetGroup(index) : nullptr;
  if (!group) return false;
  const Vec2 centre = system_->GetPosition() + group->Settings().offset;
  const Vec2 extent = group->Settings().fuzzyBirth + ScreenPixels(kGroupPickMarginPixels, kGroupPickMarginPixels);
  if (min) *min = centre - extent;
  if (max) *max = centre + extent;
  return true;
}

void PartEditor::OnKeyDown(int key) {
  EditorMain::OnKeyDown(key);
  // Read after the base has handled the key, so that a change of the current group made there is
  // respected. Without a group the A, R and S keys do nothing.
  Part2DGroupSettings* settings = currentGroup_ ? &currentGroup_->Settings() : nullptr;
  switch (key) {
    case kKeyTab:
      if (emitter_) emitter_->NextMode();
      break;
    case kKeyAdditive:
      if (settings) settings->additive = !settings->additive;
      break;
    case kKeyLockRect:
      if (settings) settings->lockRect = !settings->lockRect;
      break;
    case kKeyLockSize:
      if (settings) settings->lockSize = !settings->lockSize;
      break;
    case kKeyCentreGroups:
      centreGroups_ = !centreGroups_;
      break;
    default:
      break;
  }
}

void PartEditor::Update(float dt) {
  EditorMain::Update(dt);
  if (system_ && emitter_) {
    system_->Update(dt);
    emitter_->Update(dt);
    // The offsets are overwritten on every frame while this is on, so a group that is moved
    // meanwhile returns to the centre. Switching it off does not bring the old offsets back.
    if (centreGroups_) {
      for (int i = 0; i < system_->GetGroupCount(); ++i) system_->GetGroup(i)->Settings().offset = Vec2();
    }
  }
  // The status is passed as an argument and not as the format, so a percent sign in an image name
  // is printed as it stands.
  if (currentGroup_ && ShowsTexts()) FontManager::Instance().Print(kStatusPosition, "%s", FormatStatus().c_str());
}

std::string PartEditor::FormatStatus() const {
  if (!currentGroup_) return std::string();
  const Part2DGroupSettings& s = currentGroup_->Settings();
  // genRate is the time between two particles, so its inverse is the count per second: 0.5 gives 2
  // and 0.02 gives 50. The threshold keeps a rate of zero out of the division.
  const int perSecond = s.genRate > kSmallestGenRate ? static_cast<int>(1.0f / s.genRate) : 0;
  char text[1024];
  std::snprintf(text, sizeof(text), kStatusFormat, centreGroups_ ? "Forcing groups centered" : "",
                currentGroup_->GetCapacity(), perSecond, s.lifespan.x, s.lifespan.y,
                currentGroup_->GetImageName().c_str(), s.sizeFromMin.x, s.sizeFromMin.y, s.sizeFromMax.x,
                s.sizeFromMax.y, s.sizeToMin.x, s.sizeToMin.y, s.sizeToMax.x, s.sizeToMax.y, s.stretchSpeed,
                s.lockRect ? "Force Rectangular" : "", s.lockSize ? "Lock Size" : "");
  return text;
}

void PartEditor::Render(const Vec2& origin, float scale) {
  EditorMain::Render(origin, scale);
  dd::DDMan& shapes = dd::DDMan::Instance();
  if (system_) {
    system_->Render(origin, scale);
    for (int i = 0; i < system_->GetGroupCount(); ++i) system_->GetGroup(i)->RenderDebug(origin, scale);
  }
  if (system_ && currentGroup_) {
    const Vec2 centre = (system_->GetPosition() + currentGroup_->Settings().offset - origin) * scale;
    // Turns pixels into a fraction of the screen width: at scale 1 on a screen 1200 pixels wide,
    // 30 pixels become 0.025.
    const float radius = kGroupMarkRadiusPixels * scale * g_screen.inverseWidth;
    shapes.AddCircle2D(centre, radius, kPartEditorRed, false, Vec2(1.0f, 1.0f));
  }
  const Vec2 at = system_ ? system_->GetPosition() : kSystemPosition;
  const Vec2 across = ScreenPixels(kCrossHalfWidthPixels, 0.0f);
  const Vec2 down = ScreenPixels(0.0f, kCrossHalfHeightPixels);
  shapes.AddLine2D(at - across, at + across, kPartEditorRed, false);
  shapes.AddLine2D(at - down, at + down, kPartEditorRed, false);
  FontManager::Instance().PrintCentered(at, "System center");
}

}  // namespace part2d
