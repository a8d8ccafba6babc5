/*
 * Reads the presentation tables, from room frames to cursor effects, into one record type per
 * table. The tables follow one pattern: create a record, fill it from the Lua entry with a
 * fallback per key, then hand it to AddRecord under its name. Some tables override ParseEntry and
 * handle a single entry, while others override LoadData and walk the entries themselves through
 * ForEachEntry. The helpers at the top hold the less direct rules, for zoom scales and for burst
 * counts in cursor part names. Values that set how much work or memory an effect takes, such as
 * snow intensity and burst counts, are bounded while reading.
 */
#include "hom/data/room_presentation_data.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/bounded_number.h"
#include "core/numbered_range.h"
#include "core/string_utils.h"
#include "script/bounded_read.h"

namespace hom {

namespace {

using script::GetBool;
using script::GetFloat;
using script::GetInt;
using script::GetString;
using script::GetVec2;
using script::LuaObject;

// A scale component at or below this counts as not given.
constexpr float kNoScale = 0.00001f;
// Lower end for a scale that was given; values at or near zero never get here, as ScaleComponent
// turns them into 1 first.
constexpr float kMinScale = 0.1f;
constexpr float kMaxScale = 16.0f;

float ScaleComponent(float value) {
  if (value < kNoScale) return 1.0f;
  return std::clamp(value, kMinScale, kMaxScale);
}

// "Scale" as a whole, unless one of its components is missing or too small: then "ScaleX" and
// "ScaleY".
Vec2 ReadZoomScale(const LuaObject& entry) {
  // The negative fallback makes a missing "Scale" fail the test below, just as a zero component
  // does.
  Vec2 scale = GetVec2(entry, "Scale", Vec2(-1.0f, -1.0f));
  if (scale.x < kNoScale || scale.y < kNoScale) {
    // Both axes are replaced together, even if one was usable: "Scale" {2, 0} with "ScaleX" 3 and
    // no "ScaleY" ends as (3, 1), and the 2 is lost.
    scale = Vec2(GetFloat(entry, "ScaleX", 1.0f), GetFloat(entry, "ScaleY", 1.0f));
  }
  return Vec2(ScaleComponent(scale.x), ScaleComponent(scale.y));
}

// A fired cursor part with its burst count split off: "name[n]" gives name and n; anything else,
// empty brackets included, stays whole with the count 0.
void ReadFiredPart(const LuaObject& entry, const char* key, std::string& part, int& count) {
  // Stored whole first, so a part without a count needs no further step and count keeps the value
  // the caller's record began with.
  part = GetString(entry, key, "");
  const auto [name, inner] = SplitBrackets(part, '[', ']');
  if (!inner.empty()) {
    part = name;
    // For "sparks[5]" the part is now "sparks" and the count 5. The key goes into the label, so
    // that a message about the count can tell the four fired parts apart.
    count = num::BoundNumberedCount(ReadInt(inner), std::string("Cursor effect ") + key);
  }
}

}  // namespace

void RoomFrameData::ParseEntry(const LuaObject& entry) {
  auto info = std::make_unique<RoomFrameInfo>();
  info->Name = GetString(entry, "Name", "");
  // Each row points into the record on the heap, so the loop writes straight to its fields. A new
  // text piece needs a member and a row here; a missing key leaves its text empty.
  std::pair<const char*, std::string*> texts[] = {
      {"TopLeft", &info->TopLeft},         {"TopRight", &info->TopRight},
      {"BottomLeft", &info->BottomLeft},   {"BottomRight", &info->BottomRight},
      {"Left", &info->Left},               {"Right", &info->Right},
      {"Top", &info->Top},                 {"Bottom", &info->Bottom},
      {"MidTop", &info->MidTop},           {"MidBottom", &info->MidBottom},
      {"MidLeft", &info->MidLeft},         {"MidRight", &info->MidRight},
      {"ExitName", &info->ExitName},       {"ExitImage", &info->ExitImage},
      {"ExitOverImage", &info->ExitOverImage}, {"ExitAlignment", &info->ExitAlignment},
  };
  for (const auto& [key, field] : texts) *field = GetString(entry, key, "");
  std::pair<const char*, int*> numbers[] = {
      {"CornerOffsetX", &info->CornerOffsetX}, {"CornerOffsetY", &info->CornerOffsetY},
      {"ExitOffsetX", &info->ExitOffsetX},     {"ExitOffsetY", &info->ExitOffsetY},
      {"BorderX", &info->BorderX},             {"BorderY", &info->BorderY},
  };
  for (const auto& [key, field] : numbers) *field = GetInt(entry, key, 0);
  // Copied before the call because the order in which arguments are evaluated is not fixed:
  // info->Name could otherwise be read after info has given up its record. The other readers here
  // do the same.
  const std::string name = info->Name;
  AddRecord(name, std::move(info));
}

void EffectData::LoadData() {
  ForEachEntry([this](const LuaObject& entry) {
    auto info = std::make_unique<EffectInfo>();
    info->Name = GetString(entry, "Name", "");
    info->Type = GetString(entry, "Type", "");
    info->File = GetString(entry, "File", "");
    // A negative fallback keeps "not given" distinct from a duration of 0.
    info->Duration = GetFloat(entry, "Duration", -1.0f);
    info->OffsetX = GetFloat(entry, "OffsetX", 0.0f);
    info->OffsetY = GetFloat(entry, "OffsetY", 0.0f);
    info->DefaultParams = GetString(entry, "DefaultParams", "");
    info->Items = Tokenize(GetString(entry, "Items", ""), ",;/|", true);
    // Leaves the lambda for this entry only; the half-used record is freed and the walk goes on
    // with the next entry.
    if (info->Type.empty()) return;
    const std::string name = info->Name;
    AddRecord(name, std::move(info));
  });
}

void ScrollData::LoadData() {
  ForEachEntry([this](const LuaObject& entry) {
    auto info = std::make_unique<ScrollInfo>();
    info->Name = GetString(entry, "Name", "");
    info->Image = GetString(entry, "Image", "");
    info->Speed = GetVec2(entry, "Speed", Vec2(0.0f, 0.0f));
    info->Duration = GetFloat(entry, "Duration", 0.0f);
    info->EndActions = GetString(entry, "EndActions", "");
    // The actions are appended in the order they are visited and not sorted by Time, so the order
    // in the data is the order in the record.
    script::ForEachTableAt(script::GetField(entry, "Actions"), [&info](int, const LuaObject& sub) {
      info->Actions.push_back({GetFloat(sub, "Time", 0.0f), GetString(sub, "Actions", "")});
    });
    const std::string name = info->Name;
    AddRecord(name, std::move(info));
  });
}

void ZoomData::LoadData() {
  ForEachEntry([this](const LuaObject& entry) {
    auto info = std::make_unique<ZoomInfo>();
    info->Name = GetString(entry, "Name", "");
    info->Image = GetString(entry, "Image", "");
    info->Mask = GetString(entry, "Mask", "");
    info->Distortion = GetFloat(entry, "Distortion", 0.0f);
    // Goes through the helper so that the stored scale has both axes within the limits, whichever
    // keys it came from.
    info->Scale = ReadZoomScale(entry);
    info->HiddenItems = Tokenize(GetString(entry, "HiddenItems", ""), ",|", true);
    info->HideItems = Tokenize(GetString(entry, "HideItems", ""), ",|", true);
    const std::string name = info->Name;
    AddRecord(name, std::move(info));
  });
}

void SnowData::LoadData() {
  ForEachEntry([this](const LuaObject& entry) {
    auto info = std::make_unique<SnowInfo>();
    info->Name = GetString(entry, "Name", "");
    // Built after Name has been read, because it carries the name that tells the bounded reads
    // below which entry they are working on.
    const num::DataPlace place{tables::kSnow.file, "snow " + info->Name};
    // The flakes of each layer are allocated whole, and the start time is warmed up step by step.
    info->Intensity = script::GetBoundedInt(entry, "Intensity", 0, 0, num::kMaxParticles, place);
    info->WindDirection.y = GetFloat(entry, "WindDirectionY", 0.0f);
    info->WindDirection.x = GetFloat(entry, "WindDirectionX", 0.0f);
    info->Sprites = Tokenize(GetString(entry, "Sprites", ""), ":,|", true);
    // Held between 0 and num::kMaxWarmUpSeconds, as a long start time would cost that many more
    // warm-up steps.
    info->StartTime = script::GetBoundedFloat(entry, "StartTime", 0.0f, 0.0f, num::kMaxWarmUpSeconds, place);
    info->Speed = GetFloat(entry, "Speed", 0.1f);
    const std::string name = info->Name;
    AddRecord(name, std::move(info));
  });
}

void EyesData::ParseEntry(const LuaObject& entry) {
  auto info = std::make_unique<EyesInfo>();
  info->Name = GetString(entry, "Name", "");
  info->Background = GetString(entry, "Background", "");
  info->Pupil = GetString(entry, "Pupil", "");
  info->Foreground = GetString(entry, "Foreground", "");
  info->Behavior = GetString(entry, "Behavior", "");
  info->Duration = GetFloat(entry, "Duration", 1.0f);
  info->UseMask = GetBool(entry, "UseMask", false);
  info->IsAdditive = GetBool(entry, "IsAdditive", false);
  // The two components are the ends of the range, lower end first, so the fallback spans -1 to 1
  // on this axis.
  info->MaxRangeH = GetVec2(entry, "MaxRangeH", Vec2(-1.0f, 1.0f));
  info->MaxRangeV = GetVec2(entry, "MaxRangeV", Vec2(-1.0f, 1.0f));
  // A table without an "Offset" still adds (0, 0), so the index of an offset stays equal to the
  // position of its table in the data.
  script::ForEachTableAt(script::GetField(entry, "Offsets"), [&info](int, const LuaObject& sub) {
    info->Offsets.push_back(GetVec2(sub, "Offset", Vec2(0.0f, 0.0f)));
  });
  const std::string name = info->Name;
  AddRecord(name, std::move(info));
}

void VideoAnimData::ParseEntry(const LuaObject& entry) {
  auto info = std::make_unique<VideoAnimInfo>();
  info->Name = GetString(entry, "Name", "");
  info->Video = GetString(entry, "Video", "");
  info->Start = GetBool(entry, "Start", false);
  info->IsBlocking = GetBool(entry, "IsBlocking", false);
  // Each part becomes one number: "12,3|7" is read as 12, 3, 7.
  for (const std::string& part : Tokenize(GetString(entry, "Frames", ""), ",|", true)) {
    info->Frames.push_back(ReadInt(part));
  }
  // Puts the frames in ascending order whatever the data's order, so 12, 3, 7 is kept as 3, 7, 12.
  std::sort(info->Frames.begin(), info->Frames.end());
  const std::string name = info->Name;
  AddRecord(name, std::move(info));
}

void VideoOverlayData::ParseEntry(const LuaObject& entry) {
  auto info = std::make_unique<VideoOverlayInfo>();
  info->Name = GetString(entry, "Name", "");
  info->Type = GetString(entry, "Type", "");
  info->UIPanel = GetString(entry, "UIPanel", "");
  info->Text = GetString(entry, "Text", "");
  info->EmbedItem = GetString(entry, "EmbedItem", "");
  // The fallback is negative so that layer 0 can still be asked for.
  info->EmbedLayer = GetInt(entry, "EmbedLayer", -1);
  info->DisableSkip = GetBool(entry, "DisableSkip", false);
  info->RenderOverUI = GetBool(entry, "RenderOverUI", false);
  const std::string name = info->Name;
  AddRecord(name, std::move(info));
}

void CursorFXData::ParseEntry(const LuaObject& entry) {
  auto info = std::make_unique<CursorFXInfo>();
  info->Name = GetString(entry, "Name", "");
  // The three running parts are not split: "trail[3]" stays the full name here, whereas a fired
  // part would become "trail" with the count 3.
  info->IdlePart = GetString(entry, "IdlePart", "");
  info->MovePart = GetString(entry, "MovePart", "");
  info->DragPart = GetString(entry, "DragPart", "");
  ReadFiredPart(entry, "MouseDownPart", info->MouseDownPart, info->MouseDownCount);
  ReadFiredPart(entry, "MouseUpPart", info->MouseUpPart, info->MouseUpCount);
  ReadFiredPart(entry, "BeginPart", info->BeginPart, info->BeginCount);
  ReadFiredPart(entry, "EndPart", info->EndPart, info->EndCount);
  const std::string name = info->Name;
  AddRecord(name, std::move(info));
}

void ActionEffectData::ParseEntry(const LuaObject& entry) {
  auto info = std::make_unique<ActionEffectInfo>();
  info->Name = GetString(entry, "Name", "");
  // The fallbacks in these calls overwrite the member initializers, so changing a default in the
  // header alone has no effect on loaded records; both places must agree.
  info->Magnitude = GetFloat(entry, "Magnitude", 0.01f);
  info->Duration = GetFloat(entry, "Duration", 1.0f);
  info->DampingFactor = GetFloat(entry, "DampingFactor", 0.0f);
  info->CycleCount = GetInt(entry, "CycleCount", 1);
  info->IsLinear = GetBool(entry, "IsLinear", false);
  info->NonZeroSum = GetBool(entry, "NonZeroSum", false);
  info->ReverseDamping = GetBool(entry, "ReverseDamping", false);
  info->TriggerCorrect = GetBool(entry, "TriggerCorrect", false);
  info->TriggerWrong = GetBool(entry, "TriggerWrong", false);
  const std::string name = info->Name;
  AddRecord(name, std::move(info));
}

}  // namespace hom
