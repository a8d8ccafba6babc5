// The sample game's two mini-games, played in the running program by a player's mouse. First
// start: a new player in the study opens the cabinet's hidden-object scene (six entries on its
// find list), finds two things, each flying to its entry, which then leaves the list, and closes
// the scene. Second start: the scene keeps the two finds; a click on the vase changes nothing; the
// bar's lamp hints a thing still to find; the rest are found, the candles counting down; the
// lantern comes from the reward popup and the cabinet no longer opens. In the hall the card table
// deals eight cards face down; two different cards turn back after the close time, a pair stays
// up; closed and opened again it deals anew; four pairs win the medal. Third start: both rewards
// are in the inventory and both games refuse to open again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/screens/ui_popup.h"
#include "core/log.h"
#include "core/vec.h"
#include "game/mf2_app.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_game_state.h"
#include "graphics/graphics.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_game_rms.h"
#include "hom/scenes/hom_minigame_col_memory.h"
#include "hom/scenes/hom_minigame_ho.h"
#include "hom/scenes/hom_minigame_ho_ui.h"
#include "hom/transitions/hom_transition_found_to_ui.h"
#include "hom/transitions/hom_transition_manager.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/artwork.h"
#include "tools/sample_content/cabinet_artwork.h"
#include "tools/sample_content/card_artwork.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"

namespace {

using EntryNames = std::vector<std::string>;
using MemoryCard = hom::HOMMinigameCollection::SlotEntry;

constexpr const char* kCabinetScene = "cabinet_scene";
constexpr const char* kCardGame = "card_memory";
constexpr const char* kMinigameRewardPopup = "gain_item";
// Bound, in frames, on a mini-game opening, closing or ending.
constexpr int kMinigameFrames = 600;
// Frames past the cards' close time (1 s).
constexpr int kPastCardCloseTime = 150;
// How far a flight's end may lie from its entry's place: the flight keeps the whole sprite on
// the screen.
constexpr float kFoundEntryReach = 0.05f;
// The room, in pixels of the reference screen, the find list leaves to its tablet's edges.
constexpr float kListMargin = 10.0f;

// Ticks until the condition holds; false when it never does within the bound.
template <typename Condition>
bool TickUntilMinigame(GameApp& app, const Condition& condition, int frames = kMinigameFrames) {
  for (int frame = 0; frame < frames; ++frame) {
    if (condition()) return true;
    if (!app.Tick()) return false;
  }
  return condition();
}

hom::HOMMinigameBase* RunningMinigame(const char* name) { return hom::HOMMinigameManager::Instance().FindByName(name); }

hom::HOMMinigameHO* CabinetScene() { return dynamic_cast<hom::HOMMinigameHO*>(RunningMinigame(kCabinetScene)); }

hom::HOMMinigameColMemory* CardGame() { return dynamic_cast<hom::HOMMinigameColMemory*>(RunningMinigame(kCardGame)); }

hom::HOMHOUI* FindListUI() {
  hom::HOMMinigameHO* scene = CabinetScene();
  return scene ? dynamic_cast<hom::HOMHOUI*>(scene->GetUI()) : nullptr;
}

// The entries the scene's find list shows now, by name.
EntryNames ListedEntries() {
  EntryNames names;
  hom::HOMHOUI* ui = FindListUI();
  ui::UIListWidget* list = ui ? ui->GetListWidget() : nullptr;
  if (!list) return names;
  for (int row = 0; row < list->GetRowCount(); ++row) {
    for (int column = 0; column < list->GetColumnCount(); ++column) {
      const ui::UIListWidget::Cell* cell = list->GetCell(row, column);
      if (cell && cell->data && !cell->text.empty()) {
        names.push_back(static_cast<const hom::HOMMinigameListEntry*>(cell->data)->name);
      }
    }
  }
  return names;
}

// The text the list shows for an entry, looked up in the string table; empty when not listed.
std::wstring ListedText(const std::string& name) {
  hom::HOMHOUI* ui = FindListUI();
  ui::UIListWidget* list = ui ? ui->GetListWidget() : nullptr;
  for (int row = 0; list && row < list->GetRowCount(); ++row) {
    for (int column = 0; column < list->GetColumnCount(); ++column) {
      const ui::UIListWidget::Cell* cell = list->GetCell(row, column);
      if (cell && cell->data && static_cast<const hom::HOMMinigameListEntry*>(cell->data)->name == name) {
        return cell->textBox.GetText();
      }
    }
  }
  return std::wstring();
}

bool ListedNow(const std::string& name) {
  const EntryNames listed = ListedEntries();
  return std::find(listed.begin(), listed.end(), name) != listed.end();
}

// The middle of a scene item, in fractions of the screen.
Vec2 SceneItemCentre(const hom::HOMItem& item) { return item.GetPosition(hom::Placement::kAbsolute) + item.GetSize() * 0.5f; }

hom::HOMItem* CabinetSceneItem(const char* name) {
  hom::HOMMinigameBase* scene = CabinetScene();
  hom::HOMRoom* room = scene ? scene->GetRoom() : nullptr;
  return room ? room->FindItem(name, hom::NeighbourSearch::kThisRoom) : nullptr;
}

bool MinigameKeywordHeld(const char* keyword) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store && store->GetKeywordLevel(keyword) > 0;
}

// The room item is clicked as a player clicks it, once the room finds it under the pointer.
void ClickOpener(GameApp& app, const char* item, const sample::ItemPlace& place) {
  ASSERT_TRUE(HoverOver(app, item, PlaceCentre(place))) << item;
  ClickAt(app, PlaceCentre(place));
}

// The game's panel has slid into its place on the HUD.
bool MinigamePanelInPlace() { return !MF2GameUI::Instance().IsAnyPanelMoving(); }

// The cabinet opens its scene, and the list fills on the HUD's panel, slid into its place.
void OpenCabinet(GameApp& app, size_t entries) {
  ASSERT_NO_FATAL_FAILURE(ClickOpener(app, "study_cabinet", sample::kStudyCabinetPlace));
  ASSERT_TRUE(TickUntilMinigame(app, [entries] { return ListedEntries().size() == entries && MinigamePanelInPlace(); }))
      << "the scene opens with " << entries << " entries; " << ListedEntries().size() << " listed";
  const ui::UIWidget* panel = FindListUI()->GetPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsVisible());
}

// The scene's find list keeps clear of its tablet's edges: the list stands inside the tablet with
// room on every side, each row leaves air above and below a line of the list's font, and on the
// screen no entry's text reaches into the tablet's margin.
void ExpectRoomyFindList(const ScreenshotRequest& shot) {
  hom::HOMHOUI* findList = FindListUI();
  ui::UIListWidget* list = findList ? findList->GetListWidget() : nullptr;
  ASSERT_NE(list, nullptr);
  const ui::UIWidget* ground = list->GetParent();
  ASSERT_NE(ground, nullptr);
  const Vec2 margin(kListMargin / sample::kScreenWidth, kListMargin / sample::kScreenHeight);
  const Vec2 listMin = list->GetAbsolutePos(), listMax = listMin + list->GetSize();
  const Vec2 groundMin = ground->GetAbsolutePos(), groundMax = groundMin + ground->GetSize();
  EXPECT_GE(listMin.x - groundMin.x, margin.x);
  EXPECT_GE(listMin.y - groundMin.y, margin.y);
  EXPECT_GE(groundMax.x - listMax.x, margin.x);
  EXPECT_GE(groundMax.y - listMax.y, margin.y);
  const Font* font = FontManager::Instance().GetFont(list->GetDataFont());
  ASSERT_NE(font, nullptr);
  for (int row = 0; row < list->GetRowCount(); ++row) {
    EXPECT_GE(list->GetRowHeight(row), 1.1f * font->GetLineHeight())
        << "row " << row << " is squeezed: " << list->GetRowHeight(row) << " for lines of " << font->GetLineHeight();
  }
  // The margin band inside the tablet's gold edge, all round. The entries are drawn pale on the
  // dark tablet, paler than its gold edge.
  const auto pale = [](uint32_t rgb) { return (rgb >> 16 & 0xFFu) > 200 && (rgb >> 8 & 0xFFu) > 200 && (rgb & 0xFFu) > 160; };
  int inList = 0, inMargin = 0;
  for (float y = groundMin.y + 3.0f / sample::kScreenHeight; y < groundMax.y - 3.0f / sample::kScreenHeight;
       y += 0.5f / static_cast<float>(shot.height)) {
    for (float x = groundMin.x + 3.0f / sample::kScreenWidth; x < groundMax.x - 3.0f / sample::kScreenWidth;
         x += 0.5f / static_cast<float>(shot.width)) {
      if (!pale(PixelAt(shot, Vec2(x, y)))) continue;
      const bool inside = x >= listMin.x && x < listMax.x && y >= listMin.y && y < listMax.y;
      ++(inside ? inList : inMargin);
    }
  }
  EXPECT_GT(inList, 0) << "the entries are drawn";
  EXPECT_EQ(inMargin, 0) << "an entry's text reaches into the tablet's margin";
}

// Notes the found flights that start.
void NoteFoundFlight(hom::HOMItemTransition* flight, void* flights, void* /*userData*/) {
  if (dynamic_cast<hom::HOMItemTransitionFoundToUI*>(flight)) {
    static_cast<std::vector<hom::HOMItemTransition*>*>(flights)->push_back(flight);
  }
}

// Clicks a thing on the list: it flies to its entry (the list entry of its own name, or of its
// group), then the list no longer shows it as it was.
void FindThing(GameApp& app, const sample::CabinetThing& thing, const std::string& entry) {
  SCOPED_TRACE(thing.name);
  hom::HOMItem* item = CabinetSceneItem(thing.name);
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->IsVisible());
  Vec2 entryPlace;
  ASSERT_TRUE(FindListUI()->GetEntryPosition(entry, &entryPlace)) << "the entry is on the list";
  std::vector<hom::HOMItemTransition*> flights;
  hom::HOMItemTransitionManager& manager = hom::HOMItemTransitionManager::Instance();
  manager.started.SetListener(&flights, &NoteFoundFlight, nullptr);
  ClickAt(app, SceneItemCentre(*item));
  manager.started.SetListener(&flights, nullptr, nullptr);
  ASSERT_EQ(flights.size(), 1u) << "the thing flies to the list";
  EXPECT_NEAR(flights.front()->GetEnd().x, entryPlace.x, kFoundEntryReach);
  EXPECT_NEAR(flights.front()->GetEnd().y, entryPlace.y, kFoundEntryReach);
  ASSERT_TRUE(WaitForFlights(app));
  TickFrames(app, 3);
  EXPECT_FALSE(item->IsVisible()) << "a found thing leaves the scene";
}

void CloseMinigameWith(GameApp& app, const char* game, const char* closeButton) {
  hom::HOMMinigameBase* running = RunningMinigame(game);
  ASSERT_NE(running, nullptr);
  ui::UIWidget* panel = running->GetUI() ? running->GetUI()->GetPanel() : nullptr;
  ASSERT_NE(panel, nullptr);
  Click(app, panel->FindWidget(closeButton));
  ASSERT_TRUE(TickUntilMinigame(app, [game] { return RunningMinigame(game) == nullptr; })) << game << " closes";
  EXPECT_FALSE(panel->IsVisible());
}

// The reward popup shows the reward; its OK puts it into the inventory.
void TakeMinigameReward(GameApp& app, const char* reward) {
  ASSERT_TRUE(TickUntilMinigame(app, [] { return PopupVisible(kMinigameRewardPopup); })) << "the reward popup shows";
  ASSERT_TRUE(TickUntilMinigame(app, [] {
    const gameflow::UIPopup* popup = gameflow::UIPopupManager::Instance().FindPopup(kMinigameRewardPopup);
    return popup && !popup->IsAnimating();
  }));
  const ui::UIWidget* line = PopupWidget(kMinigameRewardPopup, "Prompt2");
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(line->GetText().empty()) << "the reward is told by a line, not an empty one";
  Click(app, PopupWidget(kMinigameRewardPopup, "PromptOK"));
  ASSERT_TRUE(WaitForFlights(app));
  ASSERT_TRUE(TickUntilMinigame(app, [] { return !PopupVisible(kMinigameRewardPopup); }));
  EXPECT_EQ(hom::HOMInventory::Instance().GetCount(reward), 1) << reward;
}

// A click on the game's opener only tells why it does not open.
void ExpectMinigameCompleted(GameApp& app, const LogCapture& log, const char* opener, const sample::ItemPlace& place,
                     const char* game) {
  const std::string refusal = std::string("Not opening minigame ") + game + " because it was already completed.";
  const int before = log.Count(MSG_COMMENT, refusal);
  // A reward taken first brings the first find's notice, which the player closes.
  ASSERT_TRUE(CloseAchievementNotices(app));
  ASSERT_NO_FATAL_FAILURE(ClickOpener(app, opener, place));
  TickFrames(app, 30);
  EXPECT_EQ(RunningMinigame(game), nullptr) << game << " does not open";
  EXPECT_EQ(log.Count(MSG_COMMENT, refusal), before + 1) << refusal;
}

// ---- the cards ----

// Every card of the deal, in entry order.
std::vector<MemoryCard*> DealtCards() {
  std::vector<MemoryCard*> cards;
  if (hom::HOMMinigameColMemory* game = CardGame()) {
    for (const auto& entry : game->GetEntries()) cards.push_back(entry.get());
  }
  return cards;
}

bool CardFaceDown(const MemoryCard& card) {
  const hom::HOMItem* item = card.item.Get();
  const std::string& image = item ? item->GetImage() : std::string();
  return image.size() > 5 && image.compare(image.size() - 5, 5, "_back") == 0;
}

bool AllCardsFaceDown() {
  const std::vector<MemoryCard*> cards = DealtCards();
  return cards.size() == 8 && std::all_of(cards.begin(), cards.end(), [](const MemoryCard* card) { return CardFaceDown(*card); });
}

void ClickCard(GameApp& app, const MemoryCard& card) {
  ASSERT_NE(card.item.Get(), nullptr);
  ClickAt(app, SceneItemCentre(*card.item.Get()));
}

// The card's plain point on the screen.
Vec2 CardPlainPoint(const MemoryCard& card) {
  const Vec2 corner = card.item.Get()->GetPosition(hom::Placement::kAbsolute);
  return corner + Vec2((sample::kCardPlainX + 0.5f) / sample::kScreenWidth, (sample::kCardPlainY + 0.5f) / sample::kScreenHeight);
}

// The two cards of a key.
std::vector<MemoryCard*> CardPairOf(int key) {
  std::vector<MemoryCard*> pair;
  for (MemoryCard* card : DealtCards()) {
    if (card->key == key) pair.push_back(card);
  }
  return pair;
}

void OpenCardTable(GameApp& app) {
  ASSERT_NO_FATAL_FAILURE(ClickOpener(app, "hall_card_table", sample::kHallCardTablePlace));
  ASSERT_TRUE(TickUntilMinigame(app, [] { return AllCardsFaceDown() && MinigamePanelInPlace(); }))
      << "eight cards are dealt face down";
}

void MatchCardPair(GameApp& app, int key) {
  const std::vector<MemoryCard*> pair = CardPairOf(key);
  ASSERT_EQ(pair.size(), 2u);
  ASSERT_NO_FATAL_FAILURE(ClickCard(app, *pair[0]));
  ASSERT_NO_FATAL_FAILURE(ClickCard(app, *pair[1]));
  TickFrames(app, 10);
}

// ---- the runs ----

void FindTwoAndClose() {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    GameScreen()->GoToRoom("study", -1.0f, HOMGameState::ClosePopups::kNo);
    ASSERT_TRUE(WaitForRoom(*app, "study"));
    ASSERT_NO_FATAL_FAILURE(OpenCabinet(*app, 6));
    EXPECT_EQ(GameScreen()->GetRoom()->GetName(), "study") << "the scene opens over the study";
    const EntryNames first = ListedEntries();
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()),
              (std::set<std::string>{"cabinet_hourglass", "cabinet_shell", "cabinet_teacup", "cabinet_compass",
                                     "cabinet_quill", "candles"}));
    const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(*app);
    ASSERT_NE(shot, nullptr);
    EXPECT_GT(DistinctColours(*shot), 50u) << "the open scene is drawn";
    ASSERT_NO_FATAL_FAILURE(ExpectRoomyFindList(*shot));

    for (const sample::CabinetThing& thing : {sample::kCabinetFinds[0], sample::kCabinetFinds[1]}) {
      ASSERT_NO_FATAL_FAILURE(FindThing(*app, thing, thing.name));
      EXPECT_FALSE(ListedNow(thing.name)) << thing.name << " has left the list";
    }
    EXPECT_EQ(ListedEntries().size(), 4u);
    ASSERT_NO_FATAL_FAILURE(CloseMinigameWith(*app, kCabinetScene, "minigame_close"));
    EXPECT_FALSE(MinigameKeywordHeld("cabinet_done"));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

// The things still to find whose place holds a hint's glow.
EntryNames HintedThings(const std::vector<hom::HOMItem*>& before) {
  EntryNames hinted;
  hom::HOMRoom* room = CabinetScene()->GetRoom();
  for (hom::HOMItem* added : room->GetItems()) {
    if (std::find(before.begin(), before.end(), added) != before.end()) continue;
    for (hom::HOMItem* thing : before) {
      if (thing->IsVisible() && (SceneItemCentre(*thing) - SceneItemCentre(*added)).Length() < 0.01f) {
        hinted.push_back(thing->GetName());
      }
    }
  }
  return hinted;
}

void FinishTheScene(GameApp& app, const LogCapture& log) {
  ASSERT_NO_FATAL_FAILURE(OpenCabinet(app, 4));
  EXPECT_FALSE(ListedNow("cabinet_hourglass"));
  EXPECT_FALSE(ListedNow("cabinet_shell"));
  EXPECT_FALSE(CabinetSceneItem("cabinet_hourglass")->IsVisible()) << "the saved finds stay found";

  // The vase is on no list: a click on it changes nothing.
  const EntryNames beforeVase = ListedEntries();
  ClickAt(app, SceneItemCentre(*CabinetSceneItem(sample::kCabinetVase.name)));
  TickFrames(app, 30);
  EXPECT_EQ(ListedEntries(), beforeVase);
  EXPECT_TRUE(CabinetSceneItem(sample::kCabinetVase.name)->IsVisible());

  // The bar's lamp asks the scene for a hint: a thing still on the list glows.
  const std::vector<hom::HOMItem*> things = CabinetScene()->GetRoom()->GetItems();
  Click(app, BarWidget("hintbtn"));
  TickFrames(app, 5);
  const EntryNames hinted = HintedThings(things);
  ASSERT_EQ(hinted.size(), 1u) << "one thing is hinted";
  const bool candle = hinted.front().rfind("cabinet_candle", 0) == 0;
  EXPECT_TRUE(ListedNow(candle ? "candles" : hinted.front())) << hinted.front() << " is still to find";

  for (size_t i = 2; i < std::size(sample::kCabinetFinds); ++i) {
    ASSERT_NO_FATAL_FAILURE(FindThing(app, sample::kCabinetFinds[i], sample::kCabinetFinds[i].name));
  }
  EXPECT_EQ(ListedText("candles"), L"3 candles");
  ASSERT_NO_FATAL_FAILURE(FindThing(app, sample::kCabinetCandles[0], "candles"));
  EXPECT_EQ(ListedText("candles"), L"2 candles");
  ASSERT_NO_FATAL_FAILURE(FindThing(app, sample::kCabinetCandles[1], "candles"));
  EXPECT_EQ(ListedText("candles"), L"1 candle") << "the last one keeps its count";
  ASSERT_NO_FATAL_FAILURE(FindThing(app, sample::kCabinetCandles[2], "candles"));

  ASSERT_NO_FATAL_FAILURE(TakeMinigameReward(app, "lantern"));
  EXPECT_EQ(CabinetScene(), nullptr) << "the finished scene has closed";
  EXPECT_TRUE(MinigameKeywordHeld("cabinet_done"));
  ASSERT_NO_FATAL_FAILURE(ExpectMinigameCompleted(app, log, "study_cabinet", sample::kStudyCabinetPlace, kCabinetScene));
}

void PlayTheCards(GameApp& app) {
  GameScreen()->GoToRoom("hall", -1.0f, HOMGameState::ClosePopups::kNo);
  ASSERT_TRUE(WaitForRoom(app, "hall"));
  ASSERT_NO_FATAL_FAILURE(OpenCardTable(app));

  // A card's back shows at its place; once it is turned and matched, its front.
  const MemoryCard& first = *DealtCards().front();
  std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(app);
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(CloseTo(PixelAt(*shot, CardPlainPoint(first)), sample::CardBackGround()))
      << "the card's back shows: 0x" << std::hex << PixelAt(*shot, CardPlainPoint(first));
  const MemoryCard* other = nullptr;
  for (const MemoryCard* card : DealtCards()) {
    if (card->key != first.key) other = card;
  }
  ASSERT_NE(other, nullptr);
  ASSERT_NO_FATAL_FAILURE(ClickCard(app, first));
  EXPECT_FALSE(CardFaceDown(first));

  // Two different cards turn back after the close time.
  ASSERT_NO_FATAL_FAILURE(ClickCard(app, *other));
  EXPECT_FALSE(CardFaceDown(*other));
  TickFrames(app, kPastCardCloseTime);
  EXPECT_TRUE(AllCardsFaceDown()) << "both turned back";

  // A matching pair stays face up.
  ASSERT_NO_FATAL_FAILURE(MatchCardPair(app, first.key));
  TickFrames(app, kPastCardCloseTime);
  for (const MemoryCard* card : CardPairOf(first.key)) {
    EXPECT_TRUE(card->found);
    EXPECT_FALSE(CardFaceDown(*card));
  }
  shot = TakeScreenshot(app);
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(CloseTo(PixelAt(*shot, CardPlainPoint(first)), sample::CardFrontGround()))
      << "the card's front shows: 0x" << std::hex << PixelAt(*shot, CardPlainPoint(first));

  // Closed midway, the game deals anew when opened again.
  ASSERT_NO_FATAL_FAILURE(CloseMinigameWith(app, kCardGame, "minigame_close"));
  ASSERT_NO_FATAL_FAILURE(OpenCardTable(app));
  const std::vector<MemoryCard*> dealt = DealtCards();
  EXPECT_TRUE(std::none_of(dealt.begin(), dealt.end(), [](const MemoryCard* card) { return card->found; }));

  std::set<int> keys;
  for (const MemoryCard* card : dealt) keys.insert(card->key);
  ASSERT_EQ(keys.size(), 4u) << "four pairs";
  for (int key : keys) ASSERT_NO_FATAL_FAILURE(MatchCardPair(app, key));
  ASSERT_NO_FATAL_FAILURE(TakeMinigameReward(app, "medal"));
  EXPECT_EQ(CardGame(), nullptr) << "the won game has closed";
  EXPECT_TRUE(MinigameKeywordHeld("cards_done"));
}

void FinishBothGames() {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kSaved, "study");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(FinishTheScene(*app, log));
    ASSERT_NO_FATAL_FAILURE(PlayTheCards(*app));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

void FindBothRewardsKept() {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kSaved, "hall");
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(hom::HOMInventory::Instance().GetCount("lantern"), 1);
    EXPECT_EQ(hom::HOMInventory::Instance().GetCount("medal"), 1);
    ASSERT_NO_FATAL_FAILURE(ExpectMinigameCompleted(*app, log, "hall_card_table", sample::kHallCardTablePlace, kCardGame));
    GameScreen()->GoToRoom("study", -1.0f, HOMGameState::ClosePopups::kNo);
    ASSERT_TRUE(WaitForRoom(*app, "study"));
    ASSERT_NO_FATAL_FAILURE(ExpectMinigameCompleted(*app, log, "study_cabinet", sample::kStudyCabinetPlace, kCabinetScene));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

class MF2MinigamesTest : public SampleGameFixture {};

TEST_F(MF2MinigamesTest, TheCabinetsSceneAndTheCardTableArePlayedToTheirRewardsAcrossRestarts) {
  ASSERT_NO_FATAL_FAILURE(FindTwoAndClose());
  ASSERT_NO_FATAL_FAILURE(FinishBothGames());
  ASSERT_NO_FATAL_FAILURE(FindBothRewardsKept());
}

}  // namespace
