#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "hom/familybases/hom_minigame_int_savedata.h"

namespace hom {

// The trace-line game's segments as its save record reaches them.
class HOMTraceLineSegments {
 public:
  virtual ~HOMTraceLineSegments() = default;
  virtual int32_t GetSegmentIndex() const = 0;
  virtual void SetSegmentIndex(int32_t index) = 0;
  // Sets the game up from its item list (an entry's custom data names its layout).
  virtual void InitSegments() = 0;
};

// The segment a trace-line game ("traceline") was left at. It checks no family number: any game
// with trace-line segments will do.
class HOMTraceLineSaveData : public HOMIntSaveData {
 public:
  using HOMIntSaveData::HOMIntSaveData;

  static std::unique_ptr<AbstractMinigameSave> Create(const std::string& type, MinigameSaveReader reader,
                                                      MinigameSaveWriter writer);

  // Sets the segment index back, then has the game set itself up from its item list; false for a
  // game without segments.
  bool Restore(HOMMinigameBase* minigame) override;
  bool Capture(HOMMinigameBase* minigame) override;
};

}  // namespace hom
