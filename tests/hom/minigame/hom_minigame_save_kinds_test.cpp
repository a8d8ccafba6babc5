// The table of save kinds the record modules offer, and what registering a kind gives the store.
#include "hom/minigame/hom_minigame_save_kinds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/file_io.h"
#include "hom/minigame/hom_minigame_save_store.h"
#include "tests/support/probe_minigame_save.h"

namespace {

using hom::HOMMinigameSaveKinds;
using hom::HOMMinigameSaveStore;

// Stands in as a second creator whose address differs from the probe's, so a test can tell which
// of the two was kept. It is only added to the table, never called.
std::unique_ptr<hom::AbstractMinigameSave> MakeNoKindRecord(const std::string&, hom::MinigameSaveReader,
                                                            hom::MinigameSaveWriter) {
  return nullptr;
}

// Whether the store writes a section at all: only a registered kind makes it write one.
bool WritesASection(HOMMinigameSaveStore& store) {
  util::MemoryFile file;
  file.Open();
  // Saving succeeds even with no kind registered, so the return value tells nothing about the
  // section; the file size does.
  EXPECT_TRUE(store.Save(file));
  return file.GetSize() > 0;
}

TEST(HOMMinigameSaveKindsTest, OnlyAKindAModuleAddedIsRegistered) {
  HOMMinigameSaveKinds kinds;
  kinds.Add("probe", &ProbeMinigameSave::Create, &ProbeMinigameSave::Read, &ProbeMinigameSave::Write);
  // An empty name is dropped, although the functions that come with it are the same as the
  // probe's.
  kinds.Add("", &ProbeMinigameSave::Create, &ProbeMinigameSave::Read, &ProbeMinigameSave::Write);
  EXPECT_EQ(kinds.Find(""), nullptr);

  HOMMinigameSaveStore store;
  // Asking for a kind that is not in the table returns false and leaves the store as it was, so it
  // still writes nothing.
  EXPECT_FALSE(kinds.RegisterWith("timer", store));
  EXPECT_FALSE(WritesASection(store)) << "a kind nobody added";
  // The kind was added as "probe"; names are matched without regard to case.
  EXPECT_TRUE(kinds.RegisterWith("PROBE", store));
  EXPECT_TRUE(WritesASection(store));
  const hom::MinigameSaveRegistration* probe = kinds.Find("probe");
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->creator, &ProbeMinigameSave::Create);
  EXPECT_EQ(probe->reader, &ProbeMinigameSave::Read);
  EXPECT_EQ(probe->writer, &ProbeMinigameSave::Write);
}

TEST(HOMMinigameSaveKindsTest, AKindAddedAgainKeepsItsFirstRecordClass) {
  HOMMinigameSaveKinds kinds;
  kinds.Add("probe", &ProbeMinigameSave::Create, &ProbeMinigameSave::Read, &ProbeMinigameSave::Write);
  // The name differs only in case, so it meets the existing entry, and the first creator stays.
  kinds.Add("Probe", &MakeNoKindRecord, nullptr, nullptr);
  ASSERT_NE(kinds.Find("probe"), nullptr);
  EXPECT_EQ(kinds.Find("probe")->creator, &ProbeMinigameSave::Create);
  kinds.Clear();
  EXPECT_EQ(kinds.Find("probe"), nullptr);
}

}  // namespace
