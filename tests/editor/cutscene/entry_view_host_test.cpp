// The console's "edit" command with the editor tools installed, over a hidden-object state that is
// the flow's current state in the room "hall": the entry named opens with its editor over the room,
// takes the state's keys and pointer, and F4 (or the next entry edited) closes its editor and hands
// it back; bad arguments and a player's run open nothing.
#include "editor/cutscene/entry_view_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/shell/run_state.h"
#include "core/log.h"
#include "cutscene/particles/snow_vfx.h"
#include "cutscene/vfx_entry.h"
#include "cutscene/vfx_entry_editor.h"
#include "cutscene/vfx_entry_manager.h"
#include "editor/cutscene/snow_editor.h"
#include "editor/editor_dev_tools.h"
#include "editor/run_state.h"
#include "hom/data/room_data.h"
#include "hom/hom_console.h"
#include "hom/hom_dev_tools.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_particle_editor.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/states/hom_game_state.h"
#include "minigames/minigame_editors.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_game_state.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "vfx/effects/vfx_snow.h"
#include "vfx/run_state.h"

namespace entry_view_host_test {

constexpr int kViewF4 = 115;
constexpr int kViewF5 = 116;
constexpr const char* kViewRooms = R"({ { Name = "hall", File = "hall.lua" } })";
constexpr const char* kViewSnow = R"(SnowVFX = {
  Speed = 1.0,
  WindDir = { 0.0, 1.0 },
  Layers = {
    { Max = 10, Texture = "flake.png", Distance = { 0.3, 0.5 } },
    { Max = 12, Texture = "flake.png", Distance = { 0.7, 1.0 } },
  },
})";

// A room that notes each drawing of itself.
class DrawnRoom : public JournalRoom {
 public:
  DrawnRoom(StateJournal& journal, const std::string& name) : JournalRoom(journal, name), journal_(journal) {}
  void Render(const Vec2& offset, float scale) override {
    journal_.push_back("render " + GetName());
    JournalRoom::Render(offset, scale);
  }

 private:
  StateJournal& journal_;
};

// Game options that are also the console's command table, as the game's are.
class ViewOptions : public GameStateOptions, public hom::HOMConsole {
 public:
  explicit ViewOptions(StateJournal& journal) : GameStateOptions(journal), journal_(journal) {}
  std::unique_ptr<hom::HOMRoom> CreateRoom() override { return std::make_unique<DrawnRoom>(journal_, "hall"); }

 private:
  StateJournal& journal_;
};

class EntryViewHostTest : public ::testing::Test {
 protected:
  EntryViewHostTest() {
    app::ResetRunState();
    vfx::ResetVfxState();
    editor::ResetEditorState();
    hom::HOMPopupManager::ResetInstance();
    hom::HOMRoom::UseRoomTable(rooms_.get());
    data_.Write("cutscenes/hall_snow.lua", kViewSnow);
    graphics_.AddImage("flake.png", 8, 8);
    options_.developerMode = true;
    editor::InstallEditorTools();
    cutscene::VFXEntryManager& entries = cutscene::VFXEntryManager::Instance();
    entries.EntryCreated.SetListener(this, &OnCreated, nullptr);
    entries.EntryReleased.SetListener(this, &OnReleased, nullptr);
    auto state = std::make_unique<RecordingGameState>(journal_);
    state_ = state.get();
    state_->GoToRoom("hall", -1.0f, HOMGameState::ClosePopups::kNo);
    gameflow::GameFlowManager::Instance().AddState("game", std::move(state));
    gameflow::GameFlowManager::Instance().JumpToState("game");
  }
  ~EntryViewHostTest() override {
    app::ResetRunState();
    cutscene::VFXEntryManager& entries = cutscene::VFXEntryManager::Instance();
    entries.EntryCreated.RemoveListener(this);
    entries.EntryReleased.RemoveListener(this);
    entries.Reset();
    ui::UIManager::Instance().RemoveAllPanels();
    FontManager::Instance().Shutdown();
    hom::HOMPopupManager::ResetInstance();
    hom::HOMRoomManager::Instance().Reset();
    HOMGameState::ResetGlobals();
    hom::HOMDevTools::Reset();
    hom::HOMParticleEditorSlot::Install(nullptr);
    cutscene::VFXEntryEditorMakers::Reset();
    minigames::MinigameEditors::Reset();
    hom::HOMRoom::UseRoomTable(nullptr);
    editor::ResetEditorState();
    vfx::ResetVfxState();
  }

  static void OnCreated(cutscene::VFXEntry* entry, void* listener, void* /*userData*/) {
    static_cast<EntryViewHostTest*>(listener)->created_.push_back(entry);
  }
  // Notes the entry handed back and whether its editor was still open then.
  static void OnReleased(cutscene::VFXEntry* entry, void* listener, void* /*userData*/) {
    auto* self = static_cast<EntryViewHostTest*>(listener);
    self->released_.push_back(entry);
    self->editingAtRelease_.push_back(entry->IsEditing());
  }

  bool Type(const std::string& line) { return options_.HandleCommand(line); }
  void Press(int key) { state_->OnKeyDown(input::KeyState{key, true, true, 0.0f}); }
  static size_t LiveEntries() { return cutscene::VFXEntryManager::Instance().GetLiveCount(); }

  RecordingGraphics graphics_{1000, 500};
  DataFolder data_;
  LogCapture log_;
  StateJournal journal_;
  ViewOptions options_{journal_};
  std::unique_ptr<hom::RoomData> rooms_ = data_.Read<hom::RoomData>(kViewRooms);
  RecordingGameState* state_ = nullptr;
  std::vector<cutscene::VFXEntry*> created_;
  std::vector<cutscene::VFXEntry*> released_;
  std::vector<bool> editingAtRelease_;
};

TEST_F(EntryViewHostTest, TheEditorToolsRegisterEditAsADeveloperCommandOfTheOptionsTable) {
  const hom::HOMConsole::CommandRecord* record = options_.FindCommand("edit");
  ASSERT_NE(record, nullptr);
  EXPECT_NE(record->handler, nullptr);
  EXPECT_EQ(record->developerOnly, hom::HOMConsole::DeveloperOnly::kYes);
}

TEST_F(EntryViewHostTest, EditOpensTheEntryOverTheRoomWithItsEditorAndF4ClosesEditorThenEntry) {
  ASSERT_NE(state_->GetRoom(), nullptr);
  EXPECT_TRUE(Type(":edit SnowVFX hall_snow"));
  ASSERT_EQ(created_.size(), 1u);
  auto* snow = dynamic_cast<cutscene::SnowVFX*>(created_[0]);
  ASSERT_NE(snow, nullptr);
  EXPECT_EQ(snow->GetSnow()->GetLayers().size(), 2u);
  EXPECT_TRUE(snow->IsEditing()) << "the installed snow maker's editor, open at once";
  EXPECT_TRUE(state_->IsGridEditorOpen()) << "in the developer-editor place";

  // The state's frame ticks the entry; its drawing puts the room first and the entry at (0, 0), 1.
  state_->Update(0.5f);
  snow->Render(Vec2(0.3f, 0.2f), 2.0f);
  journal_.clear();
  state_->Render();
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "render hall"), 1);
  EXPECT_FLOAT_EQ(snow->GetRenderOrigin().x, 0.0f);
  EXPECT_FLOAT_EQ(snow->GetRenderOrigin().y, 0.0f);
  EXPECT_FLOAT_EQ(snow->GetRenderScale(), 1.0f);

  // Keys and the pointer reach the snow editor: its wind brush follows the pointer from the
  // screen's centre when drawn.
  Press(cutscene::SnowEditor::kKeyWind);
  state_->OnMove(Vec2(0.5f, 0.5f), Vec2(0.8f, 0.5f));
  state_->Render();
  const vfx::VFXSnowWind& wind = snow->GetSnow()->GetWind();
  EXPECT_NEAR(wind.GetBaseDirection().x, 1.0f, 1e-5f);
  EXPECT_NEAR(wind.GetBaseStrength(), 0.3f, 1e-5f);

  Press(kViewF4);
  EXPECT_FALSE(state_->IsGridEditorOpen());
  ASSERT_EQ(released_.size(), 1u);
  EXPECT_EQ(released_[0], snow);
  EXPECT_EQ(editingAtRelease_, std::vector<bool>{false}) << "the editor closed before the entry went back";
  EXPECT_EQ(LiveEntries(), 0u);
  Press(kViewF4);
  EXPECT_EQ(released_.size(), 1u) << "nothing left to close";
}

TEST_F(EntryViewHostTest, AnotherEditOrF5ClosesTheOpenEntryAndAFailedEditKeepsIt) {
  EXPECT_TRUE(Type(":edit SnowVFX hall_snow"));
  EXPECT_TRUE(Type(":edit snowvfx   hall_snow "));
  ASSERT_EQ(created_.size(), 2u);
  ASSERT_EQ(released_.size(), 1u);
  EXPECT_EQ(released_[0], created_[0]) << "the first entry replaced";
  EXPECT_EQ(editingAtRelease_, std::vector<bool>{false});
  EXPECT_TRUE(created_[1]->IsEditing());
  EXPECT_EQ(LiveEntries(), 1u);

  EXPECT_TRUE(Type(":edit SnowVFX nowhere"));
  EXPECT_EQ(released_.size(), 1u) << "nothing opened, nothing replaced";
  EXPECT_TRUE(state_->IsGridEditorOpen());

  Press(kViewF5);
  EXPECT_FALSE(state_->IsGridEditorOpen());
  ASSERT_EQ(released_.size(), 2u);
  EXPECT_EQ(released_[1], created_[1]);
  EXPECT_EQ(editingAtRelease_, (std::vector<bool>{false, false}));
  EXPECT_EQ(LiveEntries(), 0u);
}

TEST_F(EntryViewHostTest, UnknownKindsNamesAndMalformedArgumentsOpenNothing) {
  const char* const arguments[] = {
      "Blizzard hall_snow", "SnowVFX nowhere", "SnowVFX", "SnowVFX hall_snow extra", "SnowVFX ../hall_snow",
  };
  for (const char* argument : arguments) {
    EXPECT_TRUE(Type(std::string(":edit ") + argument)) << argument;
    EXPECT_EQ(log_.Count(MSG_COMMENT, std::string("Cannot edit cutscene entry '") + argument + "'"), 1) << argument;
    EXPECT_FALSE(state_->IsGridEditorOpen()) << argument;
    EXPECT_EQ(LiveEntries(), 0u) << argument;
  }
}

TEST_F(EntryViewHostTest, WithoutDeveloperModeEditOpensNothing) {
  options_.developerMode = false;
  EXPECT_TRUE(Type(":edit SnowVFX hall_snow"));
  EXPECT_TRUE(created_.empty());
  EXPECT_FALSE(state_->IsGridEditorOpen());
  EXPECT_EQ(log_.Count(MSG_COMMENT, "Console command 'edit' runs only in developer mode"), 1);
}

}  // namespace entry_view_host_test
