/*
 * Plays particle emitters along paths of line segments, and loads, saves, draws and edits sets of
 * such paths. Each line holds a share of the path's total length, and PointAt turns the progress
 * of the pass into a place by spending those shares in order. Update runs down the delay, then the
 * pass, and sends the resulting point to the emitter; the sprite and the debug marker follow the
 * same point. Editing changes the lines but not the shares, so ComputeLengths has to follow it. A
 * grid set owns its grids and passes its looping flag and spawn count to each of them on every
 * update.
 */
#include "vfx/effects/vfx_partgrid.h"

#include <algorithm>

#include "core/geometry.h"
#include "core/log.h"
#include "core/random.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/fonts/font_manager.h"
#include "vfx/particles/particle_cache.h"
#include "vfx/particles/particle_system.h"

namespace vfx {
namespace {

// Copies of an emitter the cache makes whenever its pool runs dry.
constexpr int kGridSystemPoolCopies = 5;
// Editing and hit tests reach this many pixels (of the screen height) around a point.
constexpr float kGridReachPixels = 10.0f;
// A line that starts farther than this (pixels of the width) from the previous end starts a
// new run of point numbers.
constexpr float kGridGapPixels = 5.0f;
constexpr float kGridNumberDropPixels = 10.0f;
constexpr float kGridEmitAreaPixels = 3.0f;
constexpr float kGridMarkerPixels = 3.0f;
constexpr uint32_t kGridSelectedAlpha = 255;
constexpr uint32_t kGridUnselectedAlpha = 120;
constexpr uint32_t kGridWhite = 0x00FFFFFFu;
constexpr uint32_t kGridRed = 0x00FF0000u;
// Set lower than the selected grid's timings, which print at (0, 0), so that the two texts have
// places of their own.
const Vec2 kGridSetTextPlace(0.0f, 0.04f);

// Read from the screen at each call, so the reach follows the current height: 10 pixels of 1000
// give 0.01 units. The same value serves for both axes.
float GridReach() { return kGridReachPixels / static_cast<float>(g_screen.height); }

// The comparison is strict: points exactly one reach apart do not meet.
bool GridPointsMeet(const Vec2& a, const Vec2& b) { return (a - b).Length() < GridReach(); }

// Refills the counter from its own duration, so the configured time survives any number of passes.
void GridRestartCounter(math::Counter& counter) { counter.remaining = counter.duration; }

void GridSetCounter(math::Counter& counter, float seconds) {
  counter.duration = seconds;
  counter.remaining = seconds;
}

}  // namespace

// ---- VFXPartGrid ----

VFXPartGrid::VFXPartGrid() = default;

VFXPartGrid::~VFXPartGrid() {
  ReleaseSystem();
  sprite_.Release();
}

void VFXPartGrid::ReleaseSystem() {
  if (system_) part2d::Part2DCache::Instance().Release(std::move(system_));
}

// The old emitter goes back before the new one is asked for. The name is kept even when the cache
// gives nothing, so Write still saves it.
void VFXPartGrid::SetParticleSystem(const std::string& file) {
  ReleaseSystem();
  // A grid without an emitter names none; asking the cache would only log a failed load.
  if (!file.empty()) system_ = part2d::Part2DCache::Instance().Acquire(file, kGridSystemPoolCopies);
  systemFile_ = file;
}

// Lines are added to those already there, while the emitter and both timings are replaced. Missing
// keys give no emitter and zero times.
void VFXPartGrid::Read(const luaplus::LuaObject& table) {
  SetParticleSystem(script::GetString(table, "ParticleSystem", ""));
  GridSetCounter(delay_, script::GetFloat(table, "Delay", 0.0f));
  GridSetCounter(movement_, script::GetFloat(table, "Progress", 0.0f));
  const luaplus::LuaObject lines = script::GetField(table, "Lines");
  if (lines.IsTable()) {
    const int count = lines.GetCount();
    // Lua arrays count from 1, so the last index is the count itself. Entries that are not tables
    // are passed over.
    for (int index = 1; index <= count; ++index) {
      const luaplus::LuaObject entry = lines.RawGetAt(index);
      if (!entry.IsTable()) continue;
      LINE line;
      line.from = script::GetVec2(entry, "From", Vec2());
      line.to = script::GetVec2(entry, "To", Vec2());
      lines_.push_back(line);
    }
  }
  // Fresh lines carry a placeholder share of 1, with which PointAt would never get past the first
  // of them.
  ComputeLengths();
}

// The timings written are the durations, not what remains, so a grid saved in the middle of a pass
// loads with its full times. The sprite is not written.
void VFXPartGrid::Write(WriteLua& writer) const {
  writer.WriteString("ParticleSystem", systemFile_);
  writer.WriteFloat("Delay", delay_.duration);
  writer.WriteFloat("Progress", movement_.duration);
  writer.BeginTable("Lines");
  for (const LINE& line : lines_) {
    writer.BeginTable("");
    writer.WriteVec2("From", line.from);
    writer.WriteVec2("To", line.to);
    writer.EndTable(true);
  }
  writer.EndTable(true);
}

// Two passes are needed because a share depends on the total of all lengths: lines of 3 and 1
// units get the shares 0.75 and 0.25.
void VFXPartGrid::ComputeLengths() {
  float total = 0.0f;
  for (LINE& line : lines_) {
    line.length = (line.to - line.from).Length();
    total += line.length;
  }
  // A path of points only has no length to share out; its points then sit at its first start.
  for (LINE& line : lines_) line.share = total > 0.0f ? line.length / total : 0.0f;
  GridRestartCounter(movement_);
}

Vec2 VFXPartGrid::PointAt(float t) const {
  if (lines_.empty()) return Vec2();
  for (const LINE& line : lines_) {
    if (t <= line.share) {
      const float along = line.share > 0.0f ? t / line.share : 0.0f;
      return line.from + (line.to - line.from) * along;
    }
    t -= line.share;
  }
  // Reached when t is past the sum of the shares, which rounding can leave a little under 1.
  return lines_.back().to;
}

// Nothing moves on until the delay is over. The emitter is updated before the end of the pass is
// tested, so particles already born play out after a pass that does not loop, though no new ones
// are emitted.
void VFXPartGrid::Update(float dt, bool looping, int spawnCount) {
  delay_.Update(dt);
  if (!delay_.IsDone()) return;
  if (system_) system_->Update(dt);
  movement_.Update(dt);
  if (movement_.IsDone()) {
    if (looping) {
      // Both counters are refilled, so a looping grid waits its delay again before each pass.
      GridRestartCounter(movement_);
      GridRestartCounter(delay_);
    }
    return;
  }
  if (!system_) return;
  const Vec2 area = ScreenPixels(kGridEmitAreaPixels, kGridEmitAreaPixels);
  // A whole second of emission without catching up: one birth in every group per call.
  if (spawnCount <= 0) {
    system_->Emit(1.0f, PointAt(movement_.GetProgress()), area, false);
    return;
  }
  // The bound is inclusive: a spawn count of 3 emits at 4 random points. The movement counter
  // still decides when the emission ends, though its point is not used here.
  for (int i = 0; i <= spawnCount; ++i) {
    system_->Emit(1.0f, PointAt(Random::Instance().RangeFloat(0.0f, 1.0f)), area, false);
  }
}

void VFXPartGrid::Render(const Vec2& origin, float scale) {
  if (system_) system_->Render(origin, scale);
  if (!sprite_.HasImage()) return;
  const Vec2 size = sprite_.GetSize();
  // The scaled size is set for this drawing only and the stored one put back afterwards; otherwise
  // a sprite of 0.1 at scale 2 would be 0.2 in one frame and 0.4 in the next.
  const Vec2 drawn = size * scale;
  const Vec2 point = (PointAt(movement_.GetProgress()) - origin) * scale;
  sprite_.SetSize(drawn);
  // Half the drawn size is taken off so that the sprite's centre rides on the point.
  sprite_.SetPosition(point - drawn * 0.5f);
  sprite_.Render();
  sprite_.SetSize(size);
}

void VFXPartGrid::RenderDebug(const Vec2& origin, float scale) const {
  const uint32_t alpha = selected_ ? kGridSelectedAlpha : kGridUnselectedAlpha;
  dd::DDMan& debug = dd::DDMan::Instance();
  for (const LINE& line : lines_) {
    // The alpha fills the top byte above the colour: 120 (0x78) with white gives 0x78FFFFFF.
    debug.AddLine2D((line.from - origin) * scale, (line.to - origin) * scale, alpha << 24 | kGridWhite, false);
  }
  if (selected_) PrintPointNumbers(origin, scale);
  const Vec2 point = (PointAt(movement_.GetProgress()) - origin) * scale;
  const Vec2 reach = ScreenPixels(kGridMarkerPixels, kGridMarkerPixels) * scale;
  debug.AddBox2D(point - reach, point + reach, alpha << 24 | kGridRed, false);
  if (selected_) {
    FontManager::Instance().Print(Vec2(0.0f, 0.0f), "Delay : %.2f\nDuration : %.2f\n", delay_.duration,
                                  movement_.duration);
  }
}

// Joined lines share a point, which gets one number; a start beyond the gap gets its own, and the
// count goes on across it. Two joined lines show 0, 1, 2 and two separate ones 0, 1, 2, 3. The
// drop is added after scaling, so the numbers keep their distance from the points at any zoom.
void VFXPartGrid::PrintPointNumbers(const Vec2& origin, float scale) const {
  if (lines_.empty()) return;
  FontManager& fonts = FontManager::Instance();
  const Vec2 drop(0.0f, kGridNumberDropPixels / static_cast<float>(g_screen.height));
  const float gap = kGridGapPixels / static_cast<float>(g_screen.width);
  int number = 0;
  const auto print = [&](const Vec2& at) { fonts.Print((at - origin) * scale + drop, "%i", number++); };
  print(lines_.front().from);
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0 && (lines_[i].from - lines_[i - 1].to).Length() > gap) print(lines_[i].from);
    print(lines_[i].to);
  }
}

bool VFXPartGrid::HitTest(const Vec2& point) const {
  return std::any_of(lines_.begin(), lines_.end(), [&point](const LINE& line) {
    return math::DistanceToSegment(line.from, line.to, point) < GridReach();
  });
}

// OfferLine works on a copy, so a line that fits neither way round is appended with its ends as
// given, not half snapped. An empty path has nothing to meet and also ends in the append.
void VFXPartGrid::AddLine(const Vec2& from, const Vec2& to, LineJoin join) {
  LINE line;
  line.from = from;
  line.to = to;
  if (join == LineJoin::kJoin) {
    if (OfferLine(line)) return;
    LINE reversed;
    reversed.from = to;
    reversed.to = from;
    if (OfferLine(reversed)) return;
  }
  lines_.push_back(line);
}

// Keeps the lines in travel order, which PointAt relies on. With A to B and C to D, a line Z to A
// goes to the front, D to E to the end, and B to C between them. Its ends take the exact
// coordinates of the points they meet, so no small gaps stay behind.
bool VFXPartGrid::OfferLine(LINE line) {
  const size_t count = lines_.size();
  for (size_t i = 0; i < count; ++i) {
    if (i == 0 && GridPointsMeet(line.to, lines_[0].from)) {
      line.to = lines_[0].from;
      lines_.insert(lines_.begin(), line);
      return true;
    }
    if (!GridPointsMeet(line.from, lines_[i].to)) continue;
    if (i + 1 == count) {
      line.from = lines_[i].to;
      lines_.push_back(line);
      return true;
    }
    // Inside the path both ends must meet, since a line touching only one side would send the
    // point off and make it jump back.
    if (GridPointsMeet(line.to, lines_[i + 1].from)) {
      line.from = lines_[i].to;
      line.to = lines_[i + 1].from;
      lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(i + 1), line);
      return true;
    }
  }
  return false;
}

// Lines joined at the point all move, so the joint holds. At most one end of each line moves,
// which keeps a line shorter than the reach from collapsing into a single point.
void VFXPartGrid::MovePoint(const Vec2& point, const Vec2& place) {
  for (LINE& line : lines_) {
    if (GridPointsMeet(line.from, point)) {
      line.from = place;
    } else if (GridPointsMeet(line.to, point)) {
      line.to = place;
    }
  }
}

bool VFXPartGrid::DeleteLinesAt(const Vec2& point) {
  const size_t before = lines_.size();
  lines_.erase(std::remove_if(lines_.begin(), lines_.end(),
                              [&point](const LINE& line) {
                                return math::DistanceToSegment(line.from, line.to, point) < GridReach();
                              }),
               lines_.end());
  return lines_.size() != before;
}

void VFXPartGrid::SetSprite(const std::string& file) {
  if (file.empty()) {
    sprite_.Release();
  } else {
    sprite_.Load(file, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  }
  spriteFile_ = file;
}

void VFXPartGrid::CopyFrom(const VFXPartGrid& other) {
  SetParticleSystem(other.systemFile_);
  GridSetCounter(movement_, other.movement_.duration);
  GridSetCounter(delay_, other.delay_.duration);
}

// ---- VFXGridSet ----

VFXGridSet::VFXGridSet() = default;

VFXGridSet::~VFXGridSet() = default;

bool VFXGridSet::Save(const std::string& path) {
  WriteLua writer;
  if (!writer.Open(path)) {
    LOG_ERROR("Unable to open file!");
    return false;
  }
  writer.BeginTable("SFXGridData");
  writer.WriteInt("Looping", looping_ ? 1 : 0);
  writer.WriteInt("SpawnContinuousC", spawnCount_);
  writer.EndTable(false);
  writer.BeginTable("SFXGrid");
  for (const auto& grid : grids_) {
    // Leaving grids out shifts the later ones: if grid 1 of 0, 1 and 2 has no lines, grid 2 loads
    // back as grid 1.
    if (grid->GetLines().empty()) continue;
    writer.BeginTable("");
    grid->Write(writer);
    writer.EndTable(true);
  }
  writer.EndTable(false);
  // A write that failed on the way (a full disk) leaves the old file and must not pass as saved.
  return writer.Close();
}

bool VFXGridSet::Load(const std::string& path) {
  ClearGrids();
  script::LuaState* state = script::CreateState(false);
  if (!state || !script::DoFile(state, path)) {
    LOG_ERROR("\t Error loading Grid " << path);
    if (state) script::DestroyState(state);
    return false;
  }
  {
    const luaplus::LuaObject data = script::GetGlobal(state, "SFXGridData");
    // Without this table the set keeps its present looping flag and spawn count; with it, missing
    // keys give no looping and -1.
    if (data.IsTable()) {
      looping_ = script::GetBool(data, "Looping", false);
      // Each update emits that many and one more: no more than a whole particle pool.
      spawnCount_ = script::GetBoundedInt(data, "SpawnContinuousC", -1, -1, num::kMaxParticles - 1,
                                          {path, "SFXGridData"});
    }
    const luaplus::LuaObject grids = script::GetGlobal(state, "SFXGrid");
    if (grids.IsTable()) {
      const int count = grids.GetCount();
      for (int index = 1; index <= count; ++index) {
        const luaplus::LuaObject entry = grids.RawGetAt(index);
        if (entry.IsTable()) AddGrid()->Read(entry);
      }
    }
  }
  // The Lua objects went out of scope with the block above, before the state they refer to is
  // destroyed.
  script::DestroyState(state);
  return true;
}

bool VFXGridSet::Clear() {
  ClearGrids();
  return true;
}

void VFXGridSet::ClearGrids() { grids_.clear(); }

void VFXGridSet::Render(const Vec2& origin, float scale) {
  for (const auto& grid : grids_) grid->Render(origin, scale);
}

void VFXGridSet::RenderDebug(const Vec2& origin, float scale) {
  for (const auto& grid : grids_) grid->RenderDebug(origin, scale);
  FontManager::Instance().Print(kGridSetTextPlace, "Continuous : %i\nLoop : %i", spawnCount_, looping_ ? 1 : 0);
}

void VFXGridSet::Update(float dt) {
  for (const auto& grid : grids_) grid->Update(dt, looping_, spawnCount_);
}

bool VFXGridSet::IsFinished() const {
  return std::all_of(grids_.begin(), grids_.end(), [](const auto& grid) { return grid->GetMovement().IsDone(); });
}

// Sets the passes below zero directly; the delays and the emitters' living particles are not
// touched.
void VFXGridSet::Stop() {
  for (const auto& grid : grids_) grid->GetMovement().remaining = -1.0f;
}

void VFXGridSet::Restart() {
  for (const auto& grid : grids_) {
    GridRestartCounter(grid->GetMovement());
    GridRestartCounter(grid->GetDelay());
  }
}

// The grids live on the heap, so the pointer stays valid when the vector grows, until the grid is
// removed or the set cleared.
VFXPartGrid* VFXGridSet::AddGrid() {
  grids_.push_back(std::make_unique<VFXPartGrid>());
  return grids_.back().get();
}

// Later grids move down by one index.
std::unique_ptr<VFXPartGrid> VFXGridSet::RemoveGrid(int index) {
  if (index < 0 || index >= GetGridCount()) return nullptr;
  std::unique_ptr<VFXPartGrid> grid = std::move(grids_[static_cast<size_t>(index)]);
  grids_.erase(grids_.begin() + index);
  return grid;
}

VFXPartGrid* VFXGridSet::GetGrid(int index) const {
  if (index < 0 || index >= GetGridCount()) return nullptr;
  return grids_[static_cast<size_t>(index)].get();
}

// Null, or a grid of another set, leaves every grid unselected.
void VFXGridSet::SelectGrid(const VFXPartGrid* grid) {
  for (const auto& each : grids_) each->SetSelected(each.get() == grid);
}

}  // namespace vfx
