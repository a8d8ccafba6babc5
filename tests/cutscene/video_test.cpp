// A video's objects found by name, and the entry manager telling who follows an entry that it
// is handed back.
#include "cutscene/video.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cutscene/vfx_entry_manager.h"
#include "tests/support/fake_cutscene_video.h"

namespace {

TEST(VideoTest, FindObjectAnswersTheFirstObjectOfExactlyThatName) {
  FakeVideo video;
  cutscene::VideoObject& first = video.Add("moth");
  video.Add("moth");
  cutscene::VideoObject& other = video.Add("Lamp");
  EXPECT_EQ(video.FindObject("moth"), &first);
  EXPECT_EQ(video.FindObject("Lamp"), &other);
  EXPECT_EQ(video.FindObject("lamp"), nullptr);
  EXPECT_EQ(video.FindObject(""), nullptr);
  EXPECT_EQ(video.GetTypeKey(), "video");
}

// Each entry handed back, with the manager's count of live entries at that moment.
struct Released {
  std::vector<const cutscene::VFXEntry*> entries;
  std::vector<size_t> liveCounts;
};

void NoteRelease(cutscene::VFXEntry* entry, void* listener, void* /*userData*/) {
  auto* released = static_cast<Released*>(listener);
  released->entries.push_back(entry);
  released->liveCounts.push_back(cutscene::VFXEntryManager::Instance().GetLiveCount());
}

TEST(VideoTest, HandingAnEntryBackTellsTheListenersOnceWhileItLives) {
  ScopedFakeVideoKind kind;
  cutscene::VFXEntryManager& manager = cutscene::VFXEntryManager::Instance();
  Released released;
  manager.EntryReleased.SetListener(&released, &NoteRelease, nullptr);
  cutscene::VFXEntry* entry = manager.Create("video", "clip");
  ASSERT_NE(entry, nullptr);
  const size_t live = manager.GetLiveCount();

  manager.Release(entry);
  EXPECT_EQ(released.entries, std::vector<const cutscene::VFXEntry*>{entry});
  EXPECT_EQ(released.liveCounts, std::vector<size_t>{live}) << "told while the entry is still held";
  EXPECT_EQ(manager.GetLiveCount(), live - 1);
  manager.Release(entry);  // no longer held
  manager.Release(nullptr);
  EXPECT_EQ(released.entries.size(), 1u);
  manager.EntryReleased.RemoveListener(&released);
}

}  // namespace
