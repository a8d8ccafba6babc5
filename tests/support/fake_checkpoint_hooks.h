#pragma once

#include <set>
#include <string>
#include <vector>

#include "hom/data/checkpoint_hooks.h"
#include "hom/data/hint_data.h"

// Fills the checkpoint slots for the length of a scope and empties them after. A checkpoint
// belongs to a chapter when "<chapter>:<checkpoint>" is in inChapter; both state tests answer
// whether it is in passing, and are recorded in `asked` as "in:<name>" and "without:<name>". The
// tracker finds a checkpoint open when it is in open.
class FakeCheckpointHooks {
 public:
  FakeCheckpointHooks() {
    hom::CheckpointHooks& hooks = hom::CheckpointHooks::Instance();
    hooks.isInChapter = [this](const std::string& checkpoint, const hom::ChapterInfo& chapter) {
      return inChapter.count(chapter.name + ":" + checkpoint) > 0;
    };
    hooks.testInChapter = [this](const std::string& checkpoint) {
      asked.push_back("in:" + checkpoint);
      return passing.count(checkpoint) > 0;
    };
    hooks.testWithoutChapter = [this](const std::string& checkpoint) {
      asked.push_back("without:" + checkpoint);
      return passing.count(checkpoint) > 0;
    };
    hooks.isOpen = [this](const std::string& checkpoint) { return open.count(checkpoint) > 0; };
  }
  ~FakeCheckpointHooks() { hom::CheckpointHooks::Reset(); }
  FakeCheckpointHooks(const FakeCheckpointHooks&) = delete;
  FakeCheckpointHooks& operator=(const FakeCheckpointHooks&) = delete;

  std::set<std::string> inChapter;
  std::set<std::string> passing;
  std::set<std::string> open;
  std::vector<std::string> asked;
};
