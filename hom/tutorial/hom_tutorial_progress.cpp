/*
 * Remembers for each profile slot which tutorial and step were running, in an array of fixed-size
 * blocks. Record, Find and the private CurrentBlock work on the slot that GameRMS reports as
 * current, while ClearProfile and DeleteProfile take a slot number. Save writes the array as raw
 * bytes between a tag with version and an end tag, and Load reads the parts back in the same
 * order, so a change to the block's layout changes the file format.
 */
#include "hom/tutorial/hom_tutorial_progress.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "app/save/game_rms.h"
#include "core/file_io.h"
#include "core/string_utils.h"
#include "core/vfs.h"

namespace hom {
namespace {

// The text in a zeroed field; it always leaves room for the terminating zero.
void CopyName(char (&field)[HOMTutorialProgress::kNameSize], const std::string& text) {
  std::memset(field, 0, sizeof(field));
  // Longer text is cut to one byte less than the field, and the zeroes written above then end it.
  std::memcpy(field, text.data(), std::min<size_t>(text.size(), sizeof(field) - 1));
}

bool ReadValue(vfs::FileData& data, uint32_t expected) {
  uint32_t value = 0;
  return data.Read(&value, sizeof(value)) && value == expected;
}

}  // namespace

// Zeroes the blocks as whole memory, padding included, because Save writes those bytes out as they
// are.
HOMTutorialProgress::HOMTutorialProgress() { std::memset(blocks_, 0, sizeof(blocks_)); }

HOMTutorialProgress& HOMTutorialProgress::Instance() {
  static HOMTutorialProgress instance;
  return instance;
}

const HOMTutorialProgress::Block* HOMTutorialProgress::CurrentBlock() const {
  const GameRMS* rms = GameRMS::Instance();
  if (!rms) return nullptr;
  const int slot = rms->GetCurrentProfileIndex();
  // A slot outside the array, such as a negative index, gives null, which makes Record do nothing
  // and Find report no match.
  return slot >= 0 && slot < kSlotCount ? &blocks_[slot] : nullptr;
}

HOMTutorialProgress::Block* HOMTutorialProgress::CurrentBlock() {
  return const_cast<Block*>(static_cast<const HOMTutorialProgress*>(this)->CurrentBlock());
}

void HOMTutorialProgress::Record(const std::string& stateName, const std::string& eventName, Trigger trigger) {
  Block* block = CurrentBlock();
  if (!block) return;
  // An empty state name means that no tutorial runs; the step name and the flag are then cleared
  // too, whatever the caller passed.
  const bool running = !stateName.empty();
  CopyName(block->stateName, stateName);
  CopyName(block->eventName, running ? eventName : "");
  block->flags = running && trigger == Trigger::kPending ? kTriggerPending : 0;
}

const HOMTutorialProgress::Block* HOMTutorialProgress::Find(const std::string& stateName) const {
  const Block* block = CurrentBlock();
  // Case is ignored. An empty name matches a block in which no tutorial is recorded.
  return block && strcasecmp(block->stateName, stateName.c_str()) == 0 ? block : nullptr;
}

void HOMTutorialProgress::ClearProfile(int slot) {
  if (slot >= 0 && slot < kSlotCount) std::memset(&blocks_[slot], 0, sizeof(Block));
}

void HOMTutorialProgress::DeleteProfile(int slot) {
  if (slot < 0 || slot >= kSlotCount) return;
  // Later profiles move down one slot: deleting slot 1 puts slot 2's block into 1. For the last
  // slot the range is empty and only the clearing below acts.
  std::copy(blocks_ + slot + 1, blocks_ + kSlotCount, blocks_ + slot);
  ClearProfile(kSlotCount - 1);
}

bool HOMTutorialProgress::Save(util::AbstractFile& file) const {
  // The first write that fails stops the chain, and the result is false.
  return file.Write(&kTag, sizeof(kTag)) && file.Write(&kVersion, sizeof(kVersion)) &&
         file.Write(blocks_, sizeof(blocks_)) && file.Write(&kEndTag, sizeof(kEndTag));
}

bool HOMTutorialProgress::Load(vfs::FileData& data) {
  // A short read leaves the read position at the end.
  Block read[kSlotCount];
  // Reading goes into a local array, so a wrong tag, a different version or a short file leaves
  // blocks_ as it was.
  if (!ReadValue(data, kTag) || !ReadValue(data, kVersion) || !data.Read(read, sizeof(read)) ||
      !ReadValue(data, kEndTag)) {
    return false;
  }
  std::copy(read, read + kSlotCount, blocks_);
  for (Block& block : blocks_) {
    if (!IsTerminated(block.stateName, kNameSize, true) || !IsTerminated(block.eventName, kNameSize, true)) {
      return false;
    }
  }
  return true;
}

}  // namespace hom
