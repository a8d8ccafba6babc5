// The actor cutscene's loading of its actors through the factory, which actors it drives, that it
// deletes all of them, and its action requests; the entry's frame clock and the manager's types.
#include "cutscene/actor_cutscene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "cutscene/actor.h"
#include "cutscene/vfx_entry_manager.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_actor.h"
#include "tests/support/log_capture.h"

namespace {

// Four fates: Keeper loads and is driven, Door loads but counts as externally owned, Ghost names a
// type nobody registered, and Lost has a known type in other letters whose data fails to load.
constexpr const char* kTwoActorsAndTwoBroken = R"(
Actors = {
  { Name = "Keeper", Type = "probe", FromData = "keeper" },
  { Name = "Door", Type = "probe", FromData = "external" },
  { Name = "Ghost", Type = "nosuchkind", FromData = "ghost" },
  { Name = "Lost", Type = "PROBE", FromData = "missing" },
})";

TEST(ActorCutsceneTest, LoadsItsActorsAndDrivesOnlyThoseItOwnsOutright) {
  DataFolder data;
  data.Write("cutscenes/hall.lua", kTwoActorsAndTwoBroken);
  // Declared before the scene so that its log is still there when the actors are deleted.
  ScopedFakeActorKind kind("probe");
  LogCapture log;
  {
    cutscene::ActorCutscene scene;
    ASSERT_TRUE(scene.Load("hall"));
    ASSERT_EQ(scene.GetActors().size(), 2u);
    EXPECT_EQ(scene.GetActors()[0]->GetName(), "Keeper");
    EXPECT_EQ(scene.GetActors()[1]->GetSortKey(), 1);
    EXPECT_EQ(scene.FindActor("door"), scene.GetActors()[1].get());
    EXPECT_EQ(scene.GetActors()[0]->GetOwner(), &scene);
    // "missing" is in the list because the actor was created and asked to load; "ghost" is not, as
    // no actor was ever made for it.
    EXPECT_EQ(kind.log.loaded, (std::vector<std::string>{"keeper", "external", "missing"}));
    EXPECT_TRUE(log.Contains(MSG_ERROR, "Invalid Type/FromData: Unable to load actor Ghost"));
    EXPECT_TRUE(log.Contains(MSG_ERROR, "Invalid Type/FromData: Unable to load actor Lost"));
    // The failed load went at once.
    EXPECT_EQ(kind.log.deleted, 1);

    scene.Update(0.25f);
    scene.Render(Vec2(0.0f, 0.0f), 1.0f);
    // The externally owned door is neither updated nor drawn.
    EXPECT_FLOAT_EQ(kind.log.updated, 0.25f);
    // One render for two actors: just Keeper was drawn.
    EXPECT_EQ(kind.log.rendered, 1);
  }
  // Both actors go with the cutscene, the externally owned one included.
  EXPECT_EQ(kind.log.deleted, 3);
}

TEST(ActorCutsceneTest, AFileThatDoesNotRunOrLeavesTheGameFolderLoadsNothing) {
  DataFolder data;
  data.Write("cutscenes/broken.lua", "Actors = {");
  data.Write("cutscenes/hall.lua", kTwoActorsAndTwoBroken);
  ScopedFakeActorKind kind("probe");
  cutscene::ActorCutscene scene;
  // A good load first, so the failing one that follows has two actors to clear away.
  ASSERT_TRUE(scene.Load("hall"));
  // The last name leads to an existing file but by way of the parent folder, so it must fail
  // because of its path.
  for (const char* name : {"broken", "absent", "../cutscenes/hall"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(scene.Load(name));
    EXPECT_TRUE(scene.GetActors().empty());
  }
  LogCapture log;
  EXPECT_FALSE(scene.Load("../secret"));
  EXPECT_TRUE(log.Contains("Refusing to read"));
}

struct HeardActions {
  std::vector<std::string> actions;
  std::vector<std::string> targets;
};

void HearActions(const std::string& actions, const std::string& target, void* userData) {
  auto* heard = static_cast<HeardActions*>(userData);
  heard->actions.push_back(actions);
  heard->targets.push_back(target);
}

TEST(ActorCutsceneTest, ActionRequestsReachTheCallbackUntilItIsCleared) {
  cutscene::ActorCutscene scene;
  // With no callback set, a request is dropped without harm.
  scene.RequestActions("lost", "");
  HeardActions heard;
  scene.SetActionCallback(&HearActions, &heard);
  scene.RequestActions("OPEN_DOOR", "hall");
  // Clearing also ends the use of heard, so the next request must leave its lists at one entry.
  scene.SetActionCallback(nullptr, nullptr);
  scene.RequestActions("lost", "");
  EXPECT_EQ(heard.actions, std::vector<std::string>{"OPEN_DOOR"});
  EXPECT_EQ(heard.targets, std::vector<std::string>{"hall"});
}

TEST(VFXEntryManagerTest, KnowsItsFourEntryTypesWhateverTheirCase) {
  EXPECT_EQ(cutscene::VFXEntryManager::GetTypeNames(),
            (std::vector<std::string>{"video", "PartCutscene", "SnowVFX", "P2DVFX"}));
  // The lookup ignores case although the list keeps the capitals.
  EXPECT_TRUE(cutscene::VFXEntryManager::IsTypeName("snowvfx"));
  EXPECT_FALSE(cutscene::VFXEntryManager::IsTypeName("container"));
  EXPECT_FALSE(cutscene::VFXEntryManager::IsTypeName(""));
}

}  // namespace
