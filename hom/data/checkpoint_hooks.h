#pragma once

#include <functional>
#include <string>

namespace hom {

struct ChapterInfo;

// What the global hints and the map tasks ask of the checkpoint manager and its tracker, which
// are built over the data tables and fill the slots at start-up; the framework's shutdown empties
// them. An empty slot answers
// false. Main thread only.
struct CheckpointHooks {
  // Whether the checkpoint belongs to the chapter.
  std::function<bool(const std::string& checkpoint, const ChapterInfo& chapter)> isInChapter;
  // The checkpoint's state test while a chapter is current (TestCheckpoint with its flag clear).
  std::function<bool(const std::string& checkpoint)> testInChapter;
  // The checkpoint's state test while no chapter is current (TestCheckpointEx (true, false)).
  std::function<bool(const std::string& checkpoint)> testWithoutChapter;
  // Whether the checkpoint is one of the next ones to reach (the tracker's IsOpen).
  std::function<bool(const std::string& checkpoint)> isOpen;

  // The process's slots.
  static CheckpointHooks& Instance();
  // Empties every slot.
  static void Reset();

  bool IsInChapter(const std::string& checkpoint, const ChapterInfo& chapter) const;
  bool TestInChapter(const std::string& checkpoint) const;
  bool TestWithoutChapter(const std::string& checkpoint) const;
  bool IsOpen(const std::string& checkpoint) const;
};

}  // namespace hom
