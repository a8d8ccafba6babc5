// The picky-customer screens over a picky-customer scene: the customers waiting on the two
// rollers (at most 99), the clue of the first open request shown between flights and not asked
// again for the same item, a solved round closing what was opened over the scene, and the spoken
// clue pausing with the game.
#include "game/mf2_minigame_ui_hoguess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/audio_vohelper.h"
#include "game/minigames/mf2_minigame_hoguess.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room_tables.h"
#include "hom/scenes/ho_save_data.h"
#include "hom/transitions/hom_transition_manager.h"
#include "tests/audio/audio_manager_fixture.h"
#include "tests/game/minigame_screen_fixture.h"
#include "tests/support/fake_audio_provider.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/fake_transitions.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_roller_widget.h"

namespace {

// The screen noting the clues it shows.
class NotedGuessUI : public MF2HOGuessUI {
 public:
  using MF2HOGuessUI::MF2HOGuessUI;
  void OnClueShown(const std::string& key, bool repeated) override {
    shown.push_back(key + (repeated ? " again" : ""));
  }
  std::vector<std::string> shown;
};

constexpr const char* kCustomerItems = R"({
  { Name = "cup", IsVisible = true, IsActive = true },
  { Name = "coin", IsVisible = true, IsActive = true },
})";

constexpr const char* kCustomerLists = R"({
  { Name = "orders", Item = "cup", IsStatic = true },
  { Name = "orders", Item = "coin", IsStatic = true },
})";

class MF2HOGuessUITest : public MinigameScreenTest {
 protected:
  void SetUp() override {
    MinigameScreenTest::SetUp();
    if (IsSkipped()) return;
    items_ = ReadFresh<hom::ItemData>(kCustomerItems);
    groups_ = ReadFresh<hom::GroupData>("{}");
    lists_ = ReadFresh<hom::ItemListData>(kCustomerLists);
    hom::HOMItem::UseItemTable(items_.get());
    hom::RoomTables::UseGroups(groups_.get());
    hom::RoomTables::UseItemLists(lists_.get());
    for (const char* name : {"cup", "coin"}) {
      auto item = std::make_unique<FakeItem>(&room_);
      item->Init(name, std::string(), 0, 0, 10, 10, 0, std::string());
      item->UseRecord(items_->Find(name));
      room_.AddItem(std::move(item));
    }
    record_.Name = "customers";
    record_.Type = "MF_PickyCustomer";
    record_.ItemList = "orders";
    record_.ItemC = 5;
    record_.Parameters.Parse("OrderedSet[1]", true);
  }
  void TearDown() override {
    if (game_) game_->SetUI(nullptr);
    if (screen_) screen_->SetMinigame(nullptr);
    screen_.reset();
    game_.reset();
    hom::HOMItem::UseItemTable(nullptr);
    hom::RoomTables::Reset();
    MinigameScreenTest::TearDown();
  }

  template <typename Table>
  std::unique_ptr<Table> ReadFresh(const std::string& lua) const {
    auto table = std::make_unique<Table>();
    Write(table->Source().file, std::string(table->Source().table) + " = " + lua);
    table->Read();
    return table;
  }

  // The scene with the screen of the kind, set up and started.
  void Start(std::unique_ptr<hom::HOMMinigameUIBase> screen) {
    screen_ = std::move(screen);
    game_ = std::make_unique<MF2MinigameHOGuess>(&room_);
    game_->Setup(&record_);
    screen_->SetMinigame(game_.get());
    game_->SetUI(screen_.get());
    screen_->Setup();
    game_->StartGame();
  }
  // The waiting customers become count requests for the first entry.
  void Queue(int count) {
    game_->ClearSubsetEntries();
    for (int i = 0; i < count; ++i) {
      game_->AppendSubsetEntry(hom::HOSubsetLists::SubsetList::kPool, game_->GetItemEntries()[0].get(), nullptr);
    }
    game_->InitUI();
  }
  ui::UIRollerWidget* Roller(const char* name) const {
    return dynamic_cast<ui::UIRollerWidget*>(screen_->GetPanel()->FindWidget(name));
  }
  int Click(const char* name) { return game_->OnItemClicked(room_.FindItem(name, hom::NeighbourSearch::kThisRoom)); }

  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::GroupData> groups_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::unique_ptr<hom::HOMMinigameUIBase> screen_;
  std::unique_ptr<MF2MinigameHOGuess> game_;
};

TEST_F(MF2HOGuessUITest, TheRollersShowTheWaitingCustomersAtOnceAfterSetupAndNeverMoreThan99) {
  EnterAt(0);
  Start(MakeScreen("ui_pickycustomer"));
  ASSERT_NE(Roller("pc_num1"), nullptr);
  EXPECT_EQ(Roller("pc_num1")->GetIndex(), 0);
  EXPECT_EQ(Roller("pc_num2")->GetIndex(), 2) << "two requests at the start";
  screen_->Setup();
  Queue(12);
  EXPECT_EQ(Roller("pc_num1")->GetIndex(), 1);
  EXPECT_EQ(Roller("pc_num2")->GetIndex(), 2);
  EXPECT_FALSE(Roller("pc_num1")->IsRolling()) << "the first setting after Setup does not roll";
  EXPECT_FALSE(Roller("pc_num2")->IsRolling());

  Queue(150);
  EXPECT_EQ(Roller("pc_num1")->GetTarget(), 9) << "a tens digit the roller has";
  EXPECT_EQ(Roller("pc_num2")->GetTarget(), 9);
  for (int frame = 0; frame < 100; ++frame) {
    Roller("pc_num1")->Update(0.1f);
    Roller("pc_num2")->Update(0.1f);
  }
  EXPECT_EQ(Roller("pc_num1")->GetIndex(), 9);
  EXPECT_EQ(Roller("pc_num2")->GetIndex(), 9);
}

TEST_F(MF2HOGuessUITest, TheClueOfTheOpenRequestShowsBetweenFlightsAndTheSameItemIsNotAskedAgain) {
  EnterAt(0);
  ScopedProbeTransitions transitions;
  record_.Parameters.Parse("OrderedSet[1], FoundTransition['probe[found]']", true);
  auto noted = std::make_unique<NotedGuessUI>(&room_, nullptr);
  NotedGuessUI& screen = *noted;
  noted->LoadPanel();
  Start(std::move(noted));
  EXPECT_TRUE(screen.IsCluePending());
  screen.Update(0.1f);
  EXPECT_EQ(screen.GetClueText()->GetSourceText(), "cup_clue_1");
  EXPECT_EQ(screen.shown, std::vector<std::string>{"cup_clue_1"});
  game_->InitUI();
  screen.Update(0.1f);
  EXPECT_EQ(screen.shown, std::vector<std::string>{"cup_clue_1"}) << "the same item asks nothing new";

  // The panel in its place, its flight target is the clue's centre.
  for (int frame = 0; frame < 6; ++frame) MF2GameUI::Instance().Update(0.1f);
  Vec2 target;
  ASSERT_TRUE(screen.GetEntryPosition("cup", &target));
  EXPECT_NEAR(target.x, 0.5f, 1e-4f) << "the clue's centre";
  EXPECT_NEAR(target.y, 0.95f, 1e-4f);
  ASSERT_EQ(Click("cup"), 1);
  screen.Update(0.1f);
  EXPECT_EQ(screen.GetClueText()->GetSourceText(), "cup_clue_1") << "not while the cup flies";
  hom::HOMItemTransitionManager::Instance().Reset();
  screen.Update(0.1f);
  EXPECT_EQ(screen.GetClueText()->GetSourceText(), "coin_clue_1");
  EXPECT_EQ(screen.shown, (std::vector<std::string>{"cup_clue_1", "coin_clue_1"}));
}

TEST_F(MF2HOGuessUITest, ASolvedRoundClosesWhatWasOpenedOverTheSceneButNeverTheSceneItself) {
  EnterAt(0);
  Start(MakeScreen("ui_pickycustomer"));
  for (const char* name : {"cup", "coin"}) {
    ASSERT_EQ(Click(name), 1) << name;
    hom::HOMItemTransitionManager::Instance().Reset();
  }
  ASSERT_TRUE(game_->IsRoundSolved());
  screen_->Update(0.1f);
  EXPECT_FALSE(game_->IsSkipRequested()) << "the scene itself stays";
  MinigameTrace trace;
  FakeMinigame closeUp("close_up", &trace, &room_, nullptr);
  game_->InitUI();
  screen_->Update(0.1f);
  EXPECT_TRUE(closeUp.IsSkipRequested());
  EXPECT_FALSE(game_->IsSkipRequested());
}

// The spoken clue over the audio manager started on the silent device, with the cup's line.
class MF2HOGuessVOUITest : public MF2HOGuessUITest {
 protected:
  void SetUp() override {
    MF2HOGuessUITest::SetUp();
    if (IsSkipped()) return;
    audiotest::ResetBackend();
    Write("vo/vo_cup_clue_1.ogg", audiotest::Ogg(15.0f, 11025));
    ASSERT_TRUE(audio::AudioManager::Instance().Init(new FakeAudioProvider,
                                                     audio::AudioManager::ProviderOwnership::kManagerDeletes, false));
  }
  void TearDown() override {
    if (screen_) screen_->Release();
    MF2HOGuessUITest::TearDown();
    audio::AudioManager::Instance().Release();
    audiotest::ResetBackend();
  }
};

TEST_F(MF2HOGuessVOUITest, TheClueIsSpokenOncePausedWithTheGameAndResumedWhereItWas) {
  EnterAt(0);
  Start(MakeScreen("ui_pickycustomer_vo"));
  auto& screen = dynamic_cast<MF2HOGuessVOUI&>(*screen_);
  screen.Update(0.1f);
  ASSERT_NE(screen.GetVoiceOver(), nullptr);
  EXPECT_EQ(screen.GetVoiceOver()->GetName(), "vo_cup_clue_1");
  EXPECT_TRUE(audio::AudioManager::Instance().IsVOPlaying());
  audio::BassAudio::Instance().SetVoicePosition(1.5f);
  screen.Update(0.1f);
  game_->InitUI();
  screen.Update(0.1f);
  EXPECT_NEAR(audio::BassAudio::Instance().GetVoicePosition(), 1.5f, 0.1f) << "the same item does not restart it";

  for (int frame = 0; frame < 5; ++frame) screen.Update(0.0f);
  EXPECT_TRUE(screen.GetVoiceOver()->IsPaused());
  EXPECT_FALSE(audio::AudioManager::Instance().IsVOPlaying());
  screen.Update(0.1f);
  EXPECT_FALSE(screen.GetVoiceOver()->IsPaused());
  EXPECT_NEAR(audio::BassAudio::Instance().GetVoicePosition(), 1.5f, 0.1f) << "it resumes where it was";

  screen.OnGameFinished();
  EXPECT_FALSE(audio::AudioManager::Instance().IsVOPlaying());
  screen.Release();
  EXPECT_EQ(screen.GetVoiceOver(), nullptr);
  screen_->SetMinigame(nullptr);
  game_->SetUI(nullptr);
  screen_.reset();
}

}  // namespace
