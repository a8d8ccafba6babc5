// A colour drop of two pots and three vases opened by its holder over the room, played with the
// holder's clicks, closed half played, saved through the colour-drop snapshot into memory,
// loaded again and finished.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/vfs.h"
#include "hom/data/minigame_side_data.h"
#include "hom/familybases/hom_minigame_colordrop_savedata.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_save_store.h"
#include "hom/rooms/hom_room_tables.h"
#include "minigames/drops/hom_minigame_colordropper.h"
#include "tests/hom/minigame/hom_minigame_holder_fixture.h"
#include "tests/support/byte_image.h"

namespace holder_test {
namespace {

using hom::HOMMinigameColorDropper;
using hom::HOMMinigameHolder;

constexpr const char* kPaintRecords = R"({ { Name = "paints", Type = "colordrop", ItemList = "paints" } })";
// Item holds only the stem of a room item's name and CustomData supplies the colour: the row
// "vase1" with "red" is played by the room item "vase1red", and the two "pot" rows by "potred" and
// "potblue". The src[...] form marks a source, a bare colour the one a vase has to end with.
constexpr const char* kPaintList = R"({
  { Name = "paints", Item = "pot", CustomData = "src[red]" },
  { Name = "paints", Item = "pot", CustomData = "src[blue]" },
  { Name = "paints", Item = "vase1", CustomData = "red" },
  { Name = "paints", Item = "vase2", CustomData = "blue" },
  { Name = "paints", Item = "vase3", CustomData = "red" },
})";

// The pots and vases stand in a row across the middle of the hall, the colour drop is the type
// "colordrop", and its snapshot is the save kind of that type.
class ColorDropPlayTest : public HolderTest {
 protected:
  ColorDropPlayTest() {
    hom::HOMMinigameFactory::Instance().Register(
        "colordrop", &hom::HOMMinigameFactory::Make<HOMMinigameColorDropper>, true);
    records_ = data_.Read<hom::MinigameData>(kPaintRecords);
    HOMMinigameHolder::UseMinigameTable(records_.get());
    lists_ = data_.Read<hom::ItemListData>(kPaintList);
    hom::RoomTables::UseItemLists(lists_.get());
    // Items are 0.1 wide and 0.15 apart, so their left edges run 0.1, 0.25, 0.4, 0.55, 0.7 with
    // gaps of 0.05. No two overlap, which lets a click at an item's centre mean that item alone.
    float x = 0.1f;
    for (const char* name : {"potred", "potblue", "vase1red", "vase2blue", "vase3red"}) {
      FakeItem* item = own_->AddNamedItem(name);
      item->SetHomeRect(Vec2(x, 0.5f), Vec2(0.1f, 0.1f));
      // The image carries the item's full name, so a vase showing its own name as image shows its
      // right colour.
      item->SetImage(name);
      x += 0.15f;
    }
    own_->SortItems();
    saves_.Register("colordrop", &hom::HOMColorDropSaveData::Create, &hom::HOMColorDropSaveData::Read,
                    &hom::HOMColorDropSaveData::Write, hom::HOMMinigameSaveStore::RegisterMode::kKeep);
  }
  // Holders go first, while the tables and save kinds their games use are still in place. The list
  // pointer is withdrawn here because lists_ frees its table only after this body has run.
  ~ColorDropPlayTest() override {
    holders_.clear();
    saves_.Reset();
    hom::RoomTables::UseItemLists(nullptr);
  }

  // Each call makes a new holder, so a second call starts a second game over the same room items.
  // EXPECT is used because ASSERT cannot return from a function with a result.
  HOMMinigameHolder& Playing() {
    HOMMinigameHolder& holder = MakeHolder();
    EXPECT_TRUE(holder.Open("paints"));
    holder.Start();
    return holder;
  }
  // The holder must have opened its game; a game of another type makes the reference cast throw
  // std::bad_cast.
  HOMMinigameColorDropper& Game(const HOMMinigameHolder& holder) const {
    return dynamic_cast<HOMMinigameColorDropper&>(*holder.GetMinigame());
  }
  // Goes through the holder by position, not straight to the game. For "potblue" the point is
  // (0.25 + 0.05, 0.5 + 0.05) = (0.3, 0.55).
  void Click(HOMMinigameHolder& holder, const std::string& item) {
    const hom::HOMItem* target = OwnItem(item);
    ASSERT_NE(target, nullptr) << item;
    holder.OnClick(target->GetPosition(hom::Placement::kAbsolute) + target->GetSize() * 0.5f, hom::ClickPhase::kRelease);
  }
  void Drop(HOMMinigameHolder& holder, const std::string& source, const std::string& target) {
    Click(holder, source);
    Click(holder, target);
  }
  // Gives null when no entry has that item, so callers that dereference the result need a listed
  // name.
  static const hom::HOMMinigameDropBase::DropEntry* Piece(const HOMMinigameColorDropper& game, const std::string& item) {
    for (const auto& entry : game.GetEntries()) {
      if (entry->item.Get() && entry->item.Get()->GetName() == item) return entry.get();
    }
    return nullptr;
  }
  // The mini-game section written to memory, the store emptied, and the section read back.
  void SaveAndLoad() {
    util::MemoryFile file;
    file.Open();
    ASSERT_TRUE(saves_.Save(file));
    const std::string bytes = WrittenBytes(file);
    // Emptying the store first proves that what is found later came from the bytes.
    saves_.Clear();
    ASSERT_EQ(saves_.GetRecordCount(), 0u);
    vfs::FileData data;
    FillFileData(data, bytes);
    ASSERT_TRUE(saves_.Load(data));
  }

  ScopedKeywordStore keywords_;
  hom::HOMMinigameSaveStore& saves_ = hom::HOMMinigameSaveStore::Instance();
  std::unique_ptr<hom::ItemListData> lists_;
};

TEST_F(ColorDropPlayTest, TwoPotsAndThreeVasesArePlayedToTheWinThroughTheHoldersClicks) {
  HOMMinigameHolder& holder = Playing();
  HOMMinigameColorDropper& game = Game(holder);
  ASSERT_EQ(game.GetEntries().size(), 5u);
  // Each vase starts with the other pot's colour.
  EXPECT_EQ(Piece(game, "vase1red")->current, "blue");
  EXPECT_EQ(OwnItem("vase1red")->GetImage(), "vase1blue");
  Drop(holder, "potred", "vase1red");
  Drop(holder, "potred", "vase3red");
  // vase2blue still shows red here, so a tick must not end the game yet.
  holder.Tick(0.02f);
  EXPECT_FALSE(game.IsStopped());
  Drop(holder, "potblue", "vase2blue");
  for (const char* vase : {"vase1red", "vase2blue", "vase3red"}) {
    EXPECT_TRUE(Piece(game, vase)->correct) << vase;
    EXPECT_EQ(OwnItem(vase)->GetImage(), vase);
  }
  holder.Tick(0.02f);
  EXPECT_TRUE(game.IsStopped());
}

TEST_F(ColorDropPlayTest, AHalfPlayedGameComesBackFromTheSaveWithItsTargetsKeys) {
  {
    HOMMinigameHolder& holder = Playing();
    Drop(holder, "potred", "vase1red");
    // A wrong drop is kept as it shows.
    Drop(holder, "potred", "vase2blue");
    holder.Close();
  }
  holders_.clear();
  SaveAndLoad();

  HOMMinigameHolder& holder = Playing();
  HOMMinigameColorDropper& game = Game(holder);
  EXPECT_FALSE(game.IsInactive());
  const struct {
    const char* item;
    const char* current;
    // A fresh game would start with blue, red, blue, so vase1red is the row that shows the saved
    // progress.
    bool correct;
  } saved[] = {{"vase1red", "red", true}, {"vase2blue", "red", false}, {"vase3red", "blue", false}};
  for (const auto& s : saved) {
    SCOPED_TRACE(s.item);
    ASSERT_NE(Piece(game, s.item), nullptr);
    EXPECT_EQ(Piece(game, s.item)->current, s.current);
    EXPECT_EQ(Piece(game, s.item)->correct, s.correct);
    // The first five characters are the vase's stem: "vase2blue" showing red gives "vase2" +
    // "red".
    EXPECT_EQ(OwnItem(s.item)->GetImage(), std::string(s.item).substr(0, 5) + s.current);
  }
  // Only the rest is left to do.
  Drop(holder, "potblue", "vase2blue");
  holder.Tick(0.02f);
  EXPECT_FALSE(game.IsStopped());
  // vase1red is not played again: its restored state counts towards the win.
  Drop(holder, "potred", "vase3red");
  holder.Tick(0.02f);
  EXPECT_TRUE(game.IsStopped());
}

}  // namespace
}  // namespace holder_test
