#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/app_fakes.h"
#include "tests/support/fake_keyword_hooks.h"
#include "tests/support/fake_message_box.h"
#include "tests/support/temp_dir.h"

class KeywordData;

// For the length of a scope, a fake application whose save store is a framework keyword store
// (HOMGameRMS::Instance answers it) with an empty keyword table, profile 0 selected and its saves
// counted instead of written. Tests seed the keywords a case needs with Set.
class ScopedKeywordStore {
 public:
  ScopedKeywordStore();
  ~ScopedKeywordStore();
  ScopedKeywordStore(const ScopedKeywordStore&) = delete;
  ScopedKeywordStore& operator=(const ScopedKeywordStore&) = delete;

  // Sets the keywords of the text permanently, in the store's set syntax ("a, b[2]").
  void Set(const std::string& text);
  // Forgets every permanent keyword.
  void Clear();
  HOMGameRMS& Store() { return *store_; }
  // The saves asked of the store so far.
  int SaveCount() const { return store_->saves; }
  // The file each of those saves was asked to write.
  const std::vector<std::string>& SavedPaths() const { return store_->savedPaths; }
  // The keyword store's slots, for a case that sets the autosave level.
  FakeKeywordHooks& Hooks() { return hooks_; }

 private:
  TempDir dir_;
  FakeMessageBox boxes_;
  FakeKeywordHooks hooks_;
  FakeGameApp app_{new FakeWindowHandler(800, 600, 800, 600)};
  std::unique_ptr<KeywordData> table_;
  SaveCountingRMS* store_ = nullptr;
};
