#pragma once

#include <memory>
#include <string>

#include "tests/support/app_fakes.h"
#include "tests/support/fake_keyword_hooks.h"
#include "tests/support/fake_message_box.h"
#include "tests/support/temp_dir.h"

class KeywordData;

// A framework store, current profile 0, installed as the running application's store for the
// length of a scope. Its keyword table is made from the Lua text given; it never writes a file.
class KeywordStore {
 public:
  explicit KeywordStore(const std::string& keywordTable = "Keywords = {}");
  ~KeywordStore();
  KeywordStore(const KeywordStore&) = delete;
  KeywordStore& operator=(const KeywordStore&) = delete;

  HOMGameRMS& Store() { return *store_; }
  // Sets the keywords permanently, silently.
  void Set(const std::string& keywords);

 private:
  TempDir dir_;
  FakeMessageBox boxes_;
  FakeGameApp app_{new FakeWindowHandler(800, 600, 800, 600)};
  std::unique_ptr<KeywordData> table_;
  SaveCountingRMS* store_ = nullptr;
};
