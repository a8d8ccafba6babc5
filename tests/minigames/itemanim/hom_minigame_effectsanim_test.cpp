// The effects item animations: the decorations spawned for piece events, their names, places and
// parents; and the line effects drawn through linked pieces.
#include "minigames/itemanim/hom_minigame_effectsanim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/items/hom_item.h"
#include "tests/minigames/itemanim/item_anim_room.h"
#include "tests/support/data_folder.h"

namespace {

using hom::HOMItem;
using hom::HOMMinigameEffectLinesAnim;
using hom::HOMMinigameEffectsAnim;
using hom::Placement;
using Lines = std::vector<std::string>;

// Every record of the process's table (it is read once per process, so every test writes the same).
constexpr const char* kItemAnimEffectsFile = R"(ItemAnimEffects = {
  { Name = "fancy", OnStart = "spark", OnCorrect = "spark[3]", OnChange = "glow", OnMove = "spark",
    OnSwap = "glow", OnWrong = "missing[1]" },
  { Name = "carnival", OnCorrect = "glow" },
  { Name = "carnival", OnCorrect = "spark" },
  { Name = "", OnCorrect = "spark" },
})";

// An effect that writes "<record> <params>" as it starts.
class EffectsProbeEffect : public hom::HOMEffect {
 public:
  // The record's name is copied, while the line list stays the fixture's and is written to through
  // the pointer.
  EffectsProbeEffect(const hom::EffectInfo* record, Lines* played) : HOMEffect(record), name_(record->Name), played_(played) {}
  void Start() override {
    // The line is written before the base class starts, so it holds the parameters as the effect
    // received them. "spark[3]" gives "spark 3"; an effect without parameters leaves a trailing
    // space.
    played_->push_back(name_ + " " + GetParams());
    HOMEffect::Start();
  }

 private:
  std::string name_;
  // Not owned. The list has to outlive the effect, which is why the fixture resets the effect
  // manager before its own members go.
  Lines* played_;
};

class EffectsAnimTestBase : public ItemAnimRoomTest {
 protected:
  EffectsAnimTestBase() {
    hom::RegisterEffectsItemAnims(hom::HOMMinigameItemAnimFactory::Instance());
    // The file has to be in place before the table is first asked for, because later writes in the
    // same process are not read.
    folder_.Write("infos/itemanim_effects.lua", kItemAnimEffectsFile);
    // The gaps matter as much as the records: "jug_OnCorrect" and "missing" are left out so that
    // tests can ask for an effect that does not exist. The "w[2]" of "rope" heads the parameter
    // text in the line tests.
    effects_ = folder_.Read<hom::EffectData>(
        "{ { Name = 'puzzle_OnCorrect', Type = 'effects_probe' }, { Name = 'cup_OnCorrect', Type = 'effects_probe' },"
        "  { Name = 'puzzle_OnStart', Type = 'effects_probe' }, { Name = 'spark', Type = 'effects_probe' },"
        "  { Name = 'glow', Type = 'effects_probe' },"
        "  { Name = 'rope', Type = 'effects_probe', DefaultParams = 'w[2]' } }");
    // The manager gets a bare pointer, so effects_ must stay alive until the Reset in the
    // destructor.
    hom::HOMEffectManager::Instance().UseEffectTable(effects_.get());
    // The factory is shared by the whole process and the lambda captures this fixture. kReplace
    // puts the present fixture's lambda in place of one that an earlier test may have registered.
    hom::HOMEffectFactory::Instance().Register(
        "effects_probe",
        [this](const hom::EffectInfo* record) { return std::make_unique<EffectsProbeEffect>(record, &played_); },
        hom::HOMEffectFactory::Present::kReplace);
  }
  // The order counts. The animation goes first, while the room and the game of the base class
  // still exist. The manager and the factory are reset next, since they refer to effects_, played_
  // and this fixture, which are destroyed after this body.
  ~EffectsAnimTestBase() override {
    anim_.reset();
    hom::HOMEffectManager::Instance().Reset();
    hom::HOMEffectFactory::Instance().Reset();
  }

  HOMItem* cup() const { return items_[0]; }
  HOMItem* jug() const { return items_[1]; }
  HOMItem* tray() const { return items_[2]; }
  HOMItem* vase() const { return items_[3]; }
  // The names of the room's items beyond the four pieces.
  Lines Spawned() const {
    // Names come in the room's order and repeat when two decorations share one, so tests can
    // compare whole lists and read the newest from the back.
    Lines names;
    for (HOMItem* item : room_.GetItems()) {
      if (std::find(items_.begin(), items_.end(), item) == items_.end()) names.push_back(item->GetName());
    }
    return names;
  }
  HOMItem* SpawnedItem(const std::string& name) const { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }

  DataFolder folder_;
  std::unique_ptr<hom::EffectData> effects_;
  Lines played_;
  std::unique_ptr<hom::HOMMinigameItemAnim> anim_;
};

using HOMMinigameEffectsAnimTest = EffectsAnimTestBase;

TEST_F(HOMMinigameEffectsAnimTest, TheTableKeepsTheFirstRecordOfANameAndItsEventStrings) {
  const hom::ItemAnimEffectsData& table = hom::ItemAnimEffectsData::Instance();
  // Four records are written and two are kept: the second "carnival" and the one with an empty
  // name are dropped.
  EXPECT_EQ(table.Count(), 2);
  // The lookup ignores case. Finding "glow" rather than "spark" shows that the later duplicate did
  // not overwrite the first record.
  const hom::ItemAnimEffectInfo* carnival = table.Find("CARNIVAL");
  ASSERT_NE(carnival, nullptr);
  EXPECT_EQ(carnival->Events[static_cast<int>(hom::ItemAnimEvent::kCorrect)], "glow");
  const hom::ItemAnimEffectInfo* fancy = table.Find("fancy");
  ASSERT_NE(fancy, nullptr);
  EXPECT_EQ(fancy->Events[static_cast<int>(hom::ItemAnimEvent::kChange)], "glow");
  // An event the record does not mention reads as an empty string, which is what lets a toggle
  // fall back to the change's text.
  EXPECT_EQ(fancy->Events[static_cast<int>(hom::ItemAnimEvent::kToggle)], "");
  EXPECT_STREQ(HOMMinigameEffectsAnim::EventName(0), "OnStart");
  // Index 10 is the last valid event, so 11 and -1 test both sides of the range.
  EXPECT_STREQ(HOMMinigameEffectsAnim::EventName(10), "OnRotate");
  EXPECT_STREQ(HOMMinigameEffectsAnim::EventName(11), "unknown");
  EXPECT_STREQ(HOMMinigameEffectsAnim::EventName(-1), "unknown");
}

TEST_F(HOMMinigameEffectsAnimTest, WithoutARecordTheTextIsNamedAfterTheGameOrThePiece) {
  const struct {
    const char* key;
    HOMItem* piece;
    const char* spawned;
  } cases[] = {
      {"effects_game", items_[1], "puzzle_OnCorrect"},
      {"effects_item", items_[0], "cup_OnCorrect"},
      // "jug_OnCorrect" is no effect of the table.
      {"effects_item", items_[1], nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    anim_ = Make(c.key);
    // Without this call NotifyItem would spawn nothing, and the cases that expect a decoration
    // would fail.
    anim_->SetAnimateMoves(1);
    // Decorations of earlier cases stay in the room, so a case is judged by the growth of the list
    // and not by its size.
    const size_t before = Spawned().size();
    EXPECT_FALSE(anim_->NotifyItem(c.piece, 0));
    const Lines spawned = Spawned();
    if (!c.spawned) {
      EXPECT_EQ(spawned.size(), before);
      continue;
    }
    ASSERT_EQ(spawned.size(), before + 1);
    // The animation joins the name and the event: game "puzzle" gives "puzzle_OnCorrect" and piece
    // "cup" gives "cup_OnCorrect".
    EXPECT_EQ(spawned.back(), c.spawned);
  }
}

TEST_F(HOMMinigameEffectsAnimTest, ARecordNamedByTheParameterElseLikeTheGameGivesEachEventItsString) {
  hom::MinigameInfo carnivalRecord;
  carnivalRecord.Name = "carnival";
  FakeMinigame carnival{"carnival", &trace_, &room_, &carnivalRecord};
  // Declared after the game it points to, so it is destroyed before it. The parameter "nothing"
  // matches no record, so the record with the game's own name, "carnival", is used.
  std::unique_ptr<hom::HOMMinigameItemAnim> likeGame =
      hom::HOMMinigameItemAnimFactory::Instance().Create("effects_game[nothing]", &carnival);
  likeGame->Setup();
  likeGame->SetAnimateMoves(1);
  likeGame->NotifyItem(jug(), 0);
  EXPECT_EQ(Spawned(), (Lines{"glow"}));

  anim_ = Make("effects_item[fancy]");
  anim_->SetAnimateMoves(1);
  anim_->NotifyItem(cup(), 0);
  // The record's text wins over the piece's name; an effect the table lacks spawns nothing.
  anim_->OnItemWrong(cup(), 0);
  anim_->HideItem(cup(), 0, 0);
  // The item is named by the whole text "spark[3]", while the effect is looked up as "spark" and
  // receives "3" as its parameters.
  EXPECT_EQ(Spawned(), (Lines{"glow", "spark[3]"}));
  EXPECT_EQ(played_.back(), "spark 3");
}

TEST_F(HOMMinigameEffectsAnimTest, BeforeTheGameStartsOnlyShowingSpawns) {
  anim_ = Make("effects_item[fancy]");
  // SetAnimateMoves is left out on purpose. The "fancy" record has texts for the correct, change
  // and move events, so an empty room shows that the requests were held back and not that texts
  // were missing.
  anim_->NotifyItem(cup(), 0);
  anim_->SetItemImageEx(cup(), "cup2.png", false, 0, 0);
  anim_->MoveItem(cup(), Vec2(), jug(), nullptr);
  EXPECT_TRUE(Spawned().empty());
  EXPECT_FALSE(anim_->ShowItem(cup(), 0, 0));
  EXPECT_EQ(Spawned(), (Lines{"spark"}));
}

TEST_F(HOMMinigameEffectsAnimTest, EveryRequestAnswersFalseAndPairsDecorateBothPieces) {
  const Vec2 trayAt = tray()->GetPosition(Placement::kAbsolute);
  anim_ = Make("effects_item[fancy]");
  anim_->SetAnimateMoves(1);
  // "OnToggle" is empty: the change's decoration is spawned instead.
  EXPECT_FALSE(anim_->SetItemImageEx(cup(), "cup2.png", false, 0, 0));
  EXPECT_EQ(Spawned(), (Lines{"glow"}));
  EXPECT_FALSE(anim_->MoveItem(cup(), Vec2(0.5f, 0.5f), jug(), nullptr));
  EXPECT_FALSE(anim_->MoveItemPair(tray(), vase(), 0, 0, Vec2(), Vec2(), 0, 0));
  EXPECT_FALSE(anim_->MoveItem(cup(), Vec2(), nullptr, nullptr));
  EXPECT_FALSE(anim_->RotateItem(cup(), 0.0f, 90.0f, Vec2(), false, 0));
  // Decorations do not count as running animation, so a game that waits for the pieces is not held
  // up by them.
  EXPECT_FALSE(anim_->IsBusy());
  std::vector<std::string> parents;
  for (HOMItem* item : room_.GetItems()) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) parents.push_back(item->GetParent()->GetName());
  }
  // In order: the image change gives cup, the move onto jug gives cup and jug, the pair gives tray
  // and vase, and the move without a second piece gives cup. The rotation adds nothing, as the
  // record has no "OnRotate" text.
  EXPECT_EQ(parents, (Lines{"cup", "cup", "jug", "tray", "vase", "cup"}));
  // The pieces themselves were left alone.
  EXPECT_EQ(cup()->GetImage(), "cup.png");
  EXPECT_EQ(tray()->GetPosition(Placement::kAbsolute), trayAt);
}

TEST_F(HOMMinigameEffectsAnimTest, ADecorationFollowsItsPieceOneLayerBelowOrStandsFreeOnLayerOne) {
  cup()->SetLayer(5);
  // With the cup on layer 5, the following kind lands on 5 - 1 = 4 with the cup as parent. The
  // static kind takes layer 1 and no parent, yet starts at the same place.
  for (const char* key : {"effects_game", "effects_game_static"}) {
    SCOPED_TRACE(key);
    anim_ = Make(key);
    anim_->ShowItem(cup(), 0, 0);
    HOMItem* spawned = SpawnedItem("puzzle_OnStart");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->GetImage(), "puzzle_OnStart");
    Vec2 at, size, pieceAt, pieceSize;
    spawned->GetRect(&at, &size);
    cup()->GetRect(&pieceAt, &pieceSize);
    EXPECT_NEAR(at.x, pieceAt.x, 0.002f);
    EXPECT_NEAR(at.y, pieceAt.y, 0.002f);
    const bool free = std::string(key) == "effects_game_static";
    EXPECT_EQ(spawned->GetLayer(), free ? 1 : 4);
    EXPECT_EQ(spawned->GetParent(), free ? nullptr : cup());
    // Both rounds spawn the same name, so the first decoration must be gone before the second is
    // looked up.
    room_.RemoveItem(spawned);
  }
}

// ---- lines ----

class HOMMinigameEffectLinesAnimTest : public EffectsAnimTestBase {
 protected:
  // The fixture keeps ownership, so the reference is valid until anim_ is next replaced or reset.
  // The cast throws if the text names another kind of animation.
  HOMMinigameEffectLinesAnim& MakeLines(const std::string& text) {
    anim_ = Make(text);
    return dynamic_cast<HOMMinigameEffectLinesAnim&>(*anim_);
  }
  // The group "|x<i>[…]|y<i>[…]" of a piece's centre.
  static std::string Group(int index, const HOMItem* piece) {
    const Vec2 centre = piece->GetCenter(Placement::kAbsolute);
    return FormatString("|x%i[%.5f]|y%i[%.5f]", index, centre.x, index, centre.y);
  }
  static size_t Effects() { return hom::HOMEffectManager::Instance().GetEffectCount(); }
};

TEST_F(HOMMinigameEffectLinesAnimTest, APathGrowsWithEachLinkAndShrinksWithEachUnlink) {
  HOMMinigameEffectLinesAnim& lines = MakeLines("effect_pathmove[rope]");
  EXPECT_FALSE(lines.LinkItems(cup(), jug()));
  EXPECT_FALSE(lines.LinkItems(jug(), tray()));
  ASSERT_EQ(lines.GetEntries().size(), 1u);
  EXPECT_EQ(Effects(), 1u);
  // The second link extends the one entry. An effect starts with the whole three-piece text, and
  // the manager still holds a single effect.
  EXPECT_EQ(played_.back(), "rope w[2]" + Group(0, cup()) + Group(1, jug()) + Group(2, tray()));
  // The first piece of a further link is not added.
  lines.LinkItems(cup(), vase());
  EXPECT_EQ(played_.back(), "rope w[2]" + Group(0, cup()) + Group(1, jug()) + Group(2, tray()) + Group(3, vase()));
  lines.UnlinkItems(nullptr, vase());
  // Counted after the first unlink, so the check below covers the step from three pieces to two,
  // which starts no effect.
  const size_t plays = played_.size();
  lines.UnlinkItems(jug(), tray());
  EXPECT_EQ(played_.size(), plays);
  EXPECT_EQ(Effects(), 1u);
  EXPECT_EQ(lines.GetEntries().front()->pieces.size(), 2u);
  // One remaining piece makes no line, so the entry and its effect go together.
  lines.UnlinkItems(cup(), jug());
  EXPECT_TRUE(lines.GetEntries().empty());
  EXPECT_EQ(Effects(), 0u);
}

TEST_F(HOMMinigameEffectLinesAnimTest, EachLinkIsALineOfItsOwn) {
  for (const char* key : {"effect_linesmove[rope]", "effect_lines[rope]"}) {
    SCOPED_TRACE(key);
    HOMMinigameEffectLinesAnim& lines = MakeLines(key);
    lines.LinkItems(cup(), jug());
    // A repeated link is not merged: it adds a second line between the same pieces.
    lines.LinkItems(cup(), jug());
    lines.LinkItems(tray(), vase());
    EXPECT_EQ(lines.GetEntries().size(), 3u);
    EXPECT_EQ(Effects(), 3u);
    // One unlink removes both cup and jug lines, taking the count from 3 to 1; the line between
    // tray and vase stays.
    EXPECT_FALSE(lines.UnlinkItems(cup(), jug()));
    EXPECT_EQ(lines.GetEntries().size(), 1u);
    EXPECT_EQ(Effects(), 1u);
    lines.Clear();
    EXPECT_TRUE(lines.GetEntries().empty());
    EXPECT_EQ(Effects(), 0u);
  }
}

TEST_F(HOMMinigameEffectLinesAnimTest, MissingPiecesRecordsAndBrokenPathsAddNothing) {
  // An unknown effect name still yields an animation, but one without effect info, and linking
  // through it draws nothing.
  EXPECT_EQ(MakeLines("effect_lines[unknown]").GetEffectInfo(), nullptr);
  anim_->LinkItems(cup(), jug());
  EXPECT_EQ(Effects(), 0u);

  HOMMinigameEffectLinesAnim& lines = MakeLines("effect_lines[rope]");
  lines.LinkItems(cup(), nullptr);
  lines.LinkItems(nullptr, jug());
  EXPECT_EQ(Effects(), 0u);
  // A piece gone from an entry is skipped with an assertion; its index still counts.
  HOMMinigameEffectLinesAnim::LINE_ENTRY entry;
  entry.pieces = {hom::ItemRef(cup()), hom::ItemRef(), hom::ItemRef(tray())};
  lines.CreateLineEffect(entry);
  // Indices 0 and 2 appear and 1 is left out, so the remaining coordinates keep the numbers of
  // their places in the list.
  EXPECT_EQ(played_.back(), "rope w[2]" + Group(0, cup()) + Group(2, tray()));
  EXPECT_TRUE(log_.Contains(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"));
  // The entry is a local of this test and not in the animation's list, so its effect is removed by
  // hand.
  hom::HOMEffectManager::Instance().RemoveEffect(entry.effect);
}

}  // namespace
