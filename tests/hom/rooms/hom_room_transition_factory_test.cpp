// Room transition kinds by name: registration rules and the pair a record makes.

#include "hom/rooms/hom_room_transition_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/flow/transition.h"
#include "hom/data/transition_data.h"

namespace {

using hom::HOMRoomTransitionFactory;

// A creator making halves named "<tag> <room>".
HOMRoomTransitionFactory::Creator MakerTagged(const std::string& tag) {
  // The tag is captured by value, because the creator stays in the factory after the argument is
  // gone. One creator serves both halves, and only the room name tells them apart: "first hall"
  // and "first attic".
  return [tag](const hom::TransitionInfo&, const std::string& room, HOMGameState*) {
    return std::make_unique<gameflow::GameTransition>(tag + " " + room);
  };
}

class HOMRoomTransitionFactoryTest : public ::testing::Test {
 protected:
  // The factory is a singleton, so kinds left registered would still be taken in the next test.
  ~HOMRoomTransitionFactoryTest() override { factory_.Clear(); }

  // The outgoing half's name for the record's kind, or "none" when nothing is made.
  std::string MakeFor(const std::string& kind) {
    hom::TransitionInfo record;
    record.CustomTransitionName = kind;
    std::unique_ptr<gameflow::GameTransition> from;
    std::unique_ptr<gameflow::GameTransition> to;
    if (!factory_.Create(record, "hall", "attic", nullptr, &from, &to)) {
      EXPECT_EQ(from, nullptr);
      EXPECT_EQ(to, nullptr);
      return "none";
    }
    // MakerTagged passes on nothing but a name, so the mark of the second half has to come from
    // Create.
    EXPECT_FALSE(from->IsSecondHalf());
    EXPECT_TRUE(to->IsSecondHalf());
    const gameflow::TransitionColour& colour = to->GetColour();
    EXPECT_EQ(colour.red + colour.green + colour.blue, 0);
    // Compares the last five characters, so the name must have at least that many: "first attic"
    // is cut at 11 - 5 = 6, leaving "attic".
    EXPECT_EQ(to->GetName().substr(to->GetName().size() - 5), "attic");
    return from->GetName();
  }

  HOMRoomTransitionFactory& factory_ = HOMRoomTransitionFactory::Instance();
};

// Kinds are matched without regard to case: "SWIRL" finds "swirl" taken and is dropped under kNo,
// and "Swirl" still gets the first creator.
TEST_F(HOMRoomTransitionFactoryTest, ATakenKindChangesOnlyWhenReplacedAndAnEmptyKeyIsIgnored) {
  factory_.Register("swirl", MakerTagged("first"), HOMRoomTransitionFactory::Replace::kNo);
  factory_.Register("SWIRL", MakerTagged("second"), HOMRoomTransitionFactory::Replace::kNo);
  EXPECT_EQ(MakeFor("Swirl"), "first hall");
  factory_.Register("swirl", MakerTagged("third"), HOMRoomTransitionFactory::Replace::kYes);
  EXPECT_EQ(MakeFor("swirl"), "third hall");
  factory_.Register("", MakerTagged("empty"), HOMRoomTransitionFactory::Replace::kYes);
  EXPECT_FALSE(factory_.IsRegistered(""));
}

TEST_F(HOMRoomTransitionFactoryTest, AnUnknownKindOrACreatorThatMakesNothingGivesNoPair) {
  EXPECT_EQ(MakeFor("pan_left"), "none");
  factory_.Register("broken",
                    [](const hom::TransitionInfo&, const std::string&, HOMGameState*) {
                      // The kind is registered, but its creator returns null. Create must then
                      // report failure and leave both halves null, just as for a kind it does not
                      // know.
                      return std::unique_ptr<gameflow::GameTransition>();
                    },
                    HOMRoomTransitionFactory::Replace::kNo);
  EXPECT_EQ(MakeFor("broken"), "none");
}

}  // namespace
