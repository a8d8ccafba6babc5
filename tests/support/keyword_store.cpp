/*
 * Sets up the scope in dependency order: the keyword file, the table made with that file's folder
 * as working folder, then the store built on the table.
 */
#include "tests/support/keyword_store.h"

#include "hom/save/keyword_data.h"
#include "tests/support/working_folder.h"

ScopedKeywordStore::ScopedKeywordStore() {
  dir_.Write(KeywordData::kFile, "Keywords = {}");
  {
    ScopedWorkingFolder folder(dir_.Path());
    table_ = std::make_unique<KeywordData>();
  }
  auto store = std::make_unique<SaveCountingRMS>(dir_.Path(), "keywords.rms", *table_);
  // Taken before the move, since the application holds the store from then on.
  store_ = store.get();
  app_.SetGameRMS(std::move(store));
  store_->SetMessageBoxSink(&boxes_);
  store_->Load();
  store_->GetHeader().currentProfile = 0;
}

// The store goes before the keyword table it reads.
ScopedKeywordStore::~ScopedKeywordStore() { app_.SetGameRMS(nullptr); }

void ScopedKeywordStore::Set(const std::string& text) {
  store_->SetKeywords(text, HOMGameRMS::KeywordStorage::Permanent, 0,
                      HOMGameRMS::KeywordNotify::Silent);
}

void ScopedKeywordStore::Clear() { store_->GetKeywords().ClearAll(true); }
