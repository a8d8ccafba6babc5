#pragma once

#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/data/hom_data.h"

// The tables that say how rooms, items and the cursor look and move: room frames, effects,
// scrolling layers, zooms, snow, eyes, video animations and overlays, cursor effects and the
// shake settings of the scene action "GEN_FX". Each keeps its records by "Name" (an entry without
// one is dropped) and is read once, on first use, like every framework table; a missing key takes
// the default given beside its field. Main thread only.

namespace hom {

// The decorated frame around a room: corner, edge and middle pieces and the exit element.
struct RoomFrameInfo {
  std::string Name;
  std::string TopLeft, TopRight, BottomLeft, BottomRight;
  std::string Left, Right, Top, Bottom;
  std::string MidLeft, MidRight, MidTop, MidBottom;
  std::string ExitName, ExitImage, ExitOverImage, ExitAlignment;
  int CornerOffsetX = 0, CornerOffsetY = 0;
  int ExitOffsetX = 0, ExitOffsetY = 0;
  int BorderX = 0, BorderY = 0;
};

class RoomFrameData : public HOMDataTable<RoomFrameData, RoomFrameInfo> {
 public:
  RoomFrameData() : HOMDataTable(tables::kRoomFrame) {}
  void ParseEntry(const script::LuaObject& entry) override;
};

// A named effect that rooms, items and mini-games start; Type names the effect kind.
struct EffectInfo {
  std::string Name;
  std::string Type;
  std::string File;
  // "Items" split at ",", ";", "/" and "|".
  std::vector<std::string> Items;
  // -1 when not given.
  float Duration = -1.0f;
  // Pixels from the position the effect is started at.
  float OffsetX = 0.0f, OffsetY = 0.0f;
  // The parameters the effect gets when its starter gives none.
  std::string DefaultParams;
};

// An entry without a Type is dropped as well.
class EffectData : public HOMDataTable<EffectData, EffectInfo> {
 public:
  EffectData() : HOMDataTable(tables::kEffects) {}
  void LoadData() override;
};

// Actions a scrolling layer runs when its time reaches Time.
struct ScrollAction {
  float Time = 0.0f;
  std::string Actions;
};

struct ScrollInfo {
  std::string Name;
  std::string Image;
  Vec2 Speed;
  float Duration = 0.0f;
  // The tables of "Actions", in file order.
  std::vector<ScrollAction> Actions;
  std::string EndActions;
};

class ScrollData : public HOMDataTable<ScrollData, ScrollInfo> {
 public:
  ScrollData() : HOMDataTable(tables::kScroll) {}
  void LoadData() override;
};

struct ZoomInfo {
  std::string Name;
  std::string Image;
  std::string Mask;
  // Magnification, each axis within 0.1..16. "Scale" {x, y} when both exceed 0.00001, else
  // "ScaleX" and "ScaleY" (1.0 each when missing or not above 0.00001).
  Vec2 Scale{1.0f, 1.0f};
  float Distortion = 0.0f;
  // Each split at "," and "|".
  std::vector<std::string> HiddenItems;
  std::vector<std::string> HideItems;
};

class ZoomData : public HOMDataTable<ZoomData, ZoomInfo> {
 public:
  ZoomData() : HOMDataTable(tables::kZoom) {}
  void LoadData() override;
};

struct SnowInfo {
  std::string Name;
  // The flake images: "Sprites" split at ":", "," and "|".
  std::vector<std::string> Sprites;
  // "WindDirectionX" and "WindDirectionY".
  Vec2 WindDirection;
  int Intensity = 0;
  float StartTime = 0.0f;
  float Speed = 0.1f;
};

class SnowData : public HOMDataTable<SnowData, SnowInfo> {
 public:
  SnowData() : HOMDataTable(tables::kSnow) {}
  void LoadData() override;
};

struct EyesInfo {
  std::string Name;
  std::string Background, Pupil, Foreground;
  // The eye behaviour that moves the pupils.
  std::string Behavior;
  Vec2 MaxRangeH{-1.0f, 1.0f};
  Vec2 MaxRangeV{-1.0f, 1.0f};
  float Duration = 1.0f;
  bool UseMask = false;
  bool IsAdditive = false;
  // The "Offset" of every table in "Offsets", in file order ((0, 0) when a table lacks it).
  std::vector<Vec2> Offsets;
};

class EyesData : public HOMDataTable<EyesData, EyesInfo> {
 public:
  EyesData() : HOMDataTable(tables::kEyes) {}
  void ParseEntry(const script::LuaObject& entry) override;
};

// The video of a mini-game item animation, looked up by the animation by name.
struct VideoAnimInfo {
  std::string Name;
  std::string Video;
  // "Frames" split at "," and "|", read as decimal integers (0 for a part that is not one) and
  // sorted ascending, duplicates kept.
  std::vector<int> Frames;
  bool Start = false;
  bool IsBlocking = false;
};

class VideoAnimData : public HOMDataTable<VideoAnimData, VideoAnimInfo> {
 public:
  VideoAnimData() : HOMDataTable(tables::kVideoAnim) {}
  void ParseEntry(const script::LuaObject& entry) override;
};

struct VideoOverlayInfo {
  std::string Name;
  // "stream", a video entry kind, or empty to leave the choice to the overlay.
  std::string Type;
  std::string UIPanel;
  std::string Text;
  std::string EmbedItem;
  // -1 when not given.
  int EmbedLayer = -1;
  bool DisableSkip = false;
  bool RenderOverUI = false;
};

class VideoOverlayData : public HOMDataTable<VideoOverlayData, VideoOverlayInfo> {
 public:
  VideoOverlayData() : HOMDataTable(tables::kVideoOverlay) {}
  void ParseEntry(const script::LuaObject& entry) override;
};

// Particle systems ("effects/" + part + ".p2d") that follow the mouse cursor. The four fired
// parts may end in a burst count in brackets ("sparks[5]"); a part without one (or with empty
// brackets, which stay part of the name) has the count 0. The three running parts are names
// as they stand.
struct CursorFXInfo {
  std::string Name;
  std::string IdlePart, MovePart, DragPart;
  std::string MouseDownPart, MouseUpPart, BeginPart, EndPart;
  // The burst counts of the fired parts ("name[n]"), held at num::kMaxNumberedCount (logged).
  int MouseDownCount = 0, MouseUpCount = 0, BeginCount = 0, EndCount = 0;
};

class CursorFXData : public HOMDataTable<CursorFXData, CursorFXInfo> {
 public:
  CursorFXData() : HOMDataTable(tables::kCursorFX) {}
  void ParseEntry(const script::LuaObject& entry) override;
};

// The shake settings a "GEN_FX" scene action names.
struct ActionEffectInfo {
  std::string Name;
  float Magnitude = 0.01f;
  // Seconds; the action's running time.
  float Duration = 1.0f;
  float DampingFactor = 0.0f;
  int CycleCount = 1;
  bool IsLinear = false;
  bool NonZeroSum = false;
  bool ReverseDamping = false;
  // Every affected item plays its "OnCorrect" / "OnWrong" sound when the action starts.
  bool TriggerCorrect = false;
  bool TriggerWrong = false;
};

class ActionEffectData : public HOMDataTable<ActionEffectData, ActionEffectInfo> {
 public:
  ActionEffectData() : HOMDataTable(tables::kActionEffects) {}
  void ParseEntry(const script::LuaObject& entry) override;
};

}  // namespace hom
