/*
 * Runs a test inside its own copy of the sample game, with a save store built over it. The
 * constructor does the work, and folder_ is set only once the copy has succeeded; SetUp and the
 * destructor both go by it. Constants live in a singleton, so they are loaded again before and
 * after a test.
 */
#include "tests/game/game_tables_fixture.h"

#include <cstdlib>

#include "app/screens/ui_popup.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/save/hom_profile_data.h"
#include "hom/save/keyword_data.h"
#include "script/script_constants.h"
#include "tests/support/copy_folder.h"

namespace {

constexpr const char* kConstantsFile = "infos/constants.lua";

std::string SampleData() {
  const char* folder = std::getenv("RVL_SAMPLE_DATA");
  return folder ? folder : "";
}

}  // namespace

GameTablesTest::GameTablesTest() : sampleData_(SampleData()), game_(dir_.File("game")) {
  if (sampleData_.empty() || !CopyFolder(sampleData_, game_)) return;
  folder_ = std::make_unique<ScopedWorkingFolder>(game_);
  keywords_ = std::make_unique<KeywordData>();
  auto store = std::make_unique<MF2GameRMS>(dir_.Path(), kSaveFile, *keywords_);
  // The plain pointer is kept because ownership moves to app_ on the next line; it is good until
  // SetGameRMS(nullptr).
  store_ = store.get();
  app_.SetGameRMS(std::move(store));
  // The sink is in place before Load, so message boxes raised while loading reach boxes_.
  store_->SetMessageBoxSink(&boxes_);
  store_->Load();
}

GameTablesTest::~GameTablesTest() {
  if (!folder_) return;
  HOMProfileData::Instance().Clear();
  app_.SetGameRMS(nullptr);
  // The name errors' prompt records point into the shell's popups: they go first.
  hom::HOMPopupManager::ResetInstance();
  gameflow::UIPopupManager::Instance().Reset();
  // UseConstants may have overwritten the file, so the sample's text is put back and loaded for
  // whatever test runs next.
  Write(kConstantsFile, ReadFileBytes(sampleData_ + "/" + kConstantsFile));
  script::ScriptConstants::Instance().LoadData();
}

void GameTablesTest::SetUp() {
  if (!folder_) GTEST_SKIP() << "RVL_SAMPLE_DATA names no sample game (run through CTest)";
  script::ScriptConstants::Instance().LoadData();
}

void GameTablesTest::UseConstants(const std::string& entries) const {
  // The whole file is replaced: constants not among the entries are absent from it.
  Write(kConstantsFile, "Constants = {\n" + entries + "\n}\n");
  script::ScriptConstants::Instance().LoadData();
}

void GameTablesTest::Write(const std::string& file, const std::string& text) const {
  dir_.Write("game/" + file, text);
}

void GameTablesTest::AddPlayer(const std::string& name) { ASSERT_TRUE(store_->AddProfile(name, "english", "")); }
