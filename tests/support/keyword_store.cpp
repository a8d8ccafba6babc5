#include "tests/support/keyword_store.h"

#include <optional>

#include "hom/save/keyword_data.h"
#include "tests/support/working_folder.h"

KeywordStore::KeywordStore(const std::string& keywordTable) {
  dir_.Write("infos/keywords.lua", keywordTable);
  {
    ScopedWorkingFolder folder(dir_.Path());
    table_ = std::make_unique<KeywordData>();
  }
  auto store = std::make_unique<SaveCountingRMS>(dir_.Path(), "keywords.rms", *table_);
  store_ = store.get();
  app_.SetGameRMS(std::move(store));
  store_->SetMessageBoxSink(&boxes_);
  store_->Load();
  store_->GetHeader().currentProfile = 0;
}

KeywordStore::~KeywordStore() { app_.SetGameRMS(nullptr); }

void KeywordStore::Set(const std::string& keywords) {
  store_->SetKeywords(keywords, HOMGameRMS::KeywordStorage::Permanent, 0,
                      HOMGameRMS::KeywordNotify::Silent);
}
