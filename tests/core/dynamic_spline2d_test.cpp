/*
 * Drives a walker along a 2D path and checks its distances, its events and its reaction to broken
 * state. Records are either added by the test through AddNode or pulled in by Update from a feed
 * callback, which returns null once it has no more. Update moves the walker on by time times
 * speed, and dropping a node shortens the path at its start. The events report records as they are
 * added, reached and dropped, and the tests compare those pointers with the ones they created.
 */
#include "core/dynamic_spline2d.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/log.h"
#include "tests/support/log_capture.h"

namespace {

using math::DynamicSpline2D;
using NodeInfo = DynamicSpline2D::NodeInfo;

// Nothing in the tests deletes the record: it is handed to a walker, and a pointer that is kept
// serves for comparison.
NodeInfo* Record(float x, float y, void* object = nullptr) {
  auto* record = new NodeInfo;
  record->position = Vec2(x, y);
  record->object = object;
  return record;
}

// Remembers the records each event reported.
struct EventLog {
  // Each list is both the listener key and the user data, so the one Note function fills whichever
  // list belongs to the event that fired.
  explicit EventLog(DynamicSpline2D& walker) {
    walker.onNodeAdded.SetListenerEx(&added, &Note, &added);
    walker.onNodeDropped.SetListenerEx(&dropped, &Note, &dropped);
    walker.onNodeReached.SetListenerEx(&reached, &Note, &reached);
  }
  static void Note(DynamicSpline2D*, NodeInfo* info, void*, void* list) {
    static_cast<std::vector<NodeInfo*>*>(list)->push_back(info);
  }
  std::vector<NodeInfo*> added, dropped, reached;
};

// Hands out records along a zigzag, one per call, or null once `lastCall` calls were answered.
struct ZigzagFeed {
  // Refused requests count too, so `calls` is the number of requests, not of records. With
  // lastCall at -1 the feed never runs dry. Record 3, for example, lies at (0.15, 0.03). Its
  // object is the feed itself, which is what HasNodeFor and LastNodeObject are later asked about.
  static NodeInfo* Next(void* data, DynamicSpline2D*) {
    auto* feed = static_cast<ZigzagFeed*>(data);
    if (feed->lastCall >= 0 && feed->calls >= feed->lastCall) {
      ++feed->calls;
      return nullptr;
    }
    const int i = feed->calls++;
    return Record(0.05f * static_cast<float>(i), (i % 2) ? 0.03f : 0.0f, feed);
  }
  int calls = 0;
  int lastCall = -1;
};

// Counts over the whole capture, so the expected number keeps rising from one block of a test to
// the next unless the log is cleared.
int AssertCount(const LogCapture& log) {
  int n = 0;
  for (const LogCapture::Line& line : log.Lines()) {
    if (line.text.find("--- PROGRAMMER ASSERT!!! ---") == std::string::npos) continue;
    EXPECT_EQ(line.level, MSG_FATAL);
    EXPECT_NE(line.text.find("dynamic_spline2d"), std::string::npos) << line.text;
    ++n;
  }
  return n;
}

TEST(DynamicSpline2D, FixedPathWalksToItsLastNode) {
  DynamicSpline2D walker;
  EventLog events(walker);
  walker.feedMode = false;
  walker.speed = 0.05f;
  NodeInfo* records[] = {Record(0, 0), Record(0.1f, 0), Record(0.2f, 0)};
  for (NodeInfo* r : records) ASSERT_TRUE(walker.AddNode(r));
  EXPECT_EQ(events.added, std::vector<NodeInfo*>(std::begin(records), std::end(records)));
  EXPECT_NEAR(walker.travel.duration, 0.2f, 1e-6f);
  EXPECT_NEAR(walker.travel.remaining, 0.2f, 1e-6f);

  // Ten steps of 0.1 at speed 0.05 cover 0.05, the middle of the first segment.
  for (int frame = 0; frame < 10; ++frame) ASSERT_TRUE(walker.Update(0.1f));
  EXPECT_NEAR(walker.Travelled(), 0.05f, 1e-6f);
  EXPECT_GT(walker.GetPosition().x, 0.0f);
  EXPECT_LT(walker.GetPosition().x, 0.1f);
  EXPECT_TRUE(walker.GetDirection() == Vec2(1, 0));

  while (walker.travel.remaining > 0.02f) ASSERT_TRUE(walker.Update(0.1f));
  EXPECT_EQ(events.reached, std::vector<NodeInfo*>({records[0], records[1]}));
  // Land exactly on the end: the update there reports the last node and still moves on.
  walker.speed = 1.0f;
  // At speed 1 the time step equals the distance, so passing the remaining distance lands on the
  // end with exactly 0 left.
  ASSERT_TRUE(walker.Update(walker.travel.remaining));
  EXPECT_EQ(walker.travel.remaining, 0.0f);
  // Zero left does not yet count as finished: this update succeeds and takes the remainder below
  // zero, and the next one returns false. The position stays at the last node meanwhile.
  ASSERT_TRUE(walker.Update(0.1f));
  EXPECT_LT(walker.travel.remaining, 0.0f);
  EXPECT_FALSE(walker.Update(0.1f));
  EXPECT_EQ(events.reached, std::vector<NodeInfo*>(std::begin(records), std::end(records)));
  EXPECT_TRUE(events.dropped.empty());
  EXPECT_TRUE(walker.GetPosition() == Vec2(0.2f, 0));
}

TEST(DynamicSpline2D, FeedKeepsAtMostFourNodesAndDropsOnEnteringTheThird) {
  ZigzagFeed feed;
  DynamicSpline2D walker;
  EventLog events(walker);
  walker.feed = &ZigzagFeed::Next;
  walker.feedData = &feed;
  walker.speed = 0.5f;
  size_t drops = 0;
  for (int frame = 0; frame < 200; ++frame) {
    // Taken before the update, because a drop inside it removes the first segment and shifts the
    // later indices down by one.
    const int segmentBefore = walker.GetSpline().FindSegment(walker.Travelled(), 0);
    ASSERT_TRUE(walker.Update(0.016f)) << frame;
    ASSERT_LE(walker.GetSpline().GetNodeCount(), 4);
    ASSERT_EQ(walker.GetNodes().size(), 4u);
    // A frame drops exactly when the walker had entered the third segment.
    if (frame > 0) {
      ASSERT_EQ(events.dropped.size() > drops, segmentBefore > 1) << frame;
    }
    drops = events.dropped.size();
  }
  EXPECT_GT(drops, 5u);
  EXPECT_EQ(feed.calls, static_cast<int>(events.added.size()));
  // Whatever was added is either dropped or among the four still held.
  EXPECT_EQ(events.added.size(), drops + 4);
  EXPECT_TRUE(walker.HasNodeFor(&feed));
  EXPECT_EQ(walker.LastNodeObject(), &feed);
  // After a drop the segment index falls back by one, so the node just reached is reported again.
  bool repeated = false;
  for (size_t i = 1; i < events.reached.size(); ++i)
    repeated |= events.reached[i] == events.reached[i - 1];
  EXPECT_TRUE(repeated);
}

TEST(DynamicSpline2D, FeedRunningDryStopsTheWalker) {
  ZigzagFeed feed;
  // The first update gets one record and then a null, two calls in all. Later updates ask once
  // more each, hence frame + 1. A single node makes no path, so the walker stays put with a
  // duration of 0.
  feed.lastCall = 1;
  DynamicSpline2D walker;
  walker.feed = &ZigzagFeed::Next;
  walker.feedData = &feed;
  for (int frame = 1; frame <= 3; ++frame) {
    EXPECT_FALSE(walker.Update(0.1f));
    EXPECT_EQ(feed.calls, frame + 1);
  }
  EXPECT_EQ(walker.GetSpline().GetNodeCount(), 1);
  EXPECT_TRUE(walker.GetPosition() == Vec2(0, 0));
  EXPECT_EQ(walker.travel.duration, 0.0f);
}

TEST(DynamicSpline2D, ObjectsOfHeldRecords) {
  DynamicSpline2D walker;
  EXPECT_EQ(walker.LastNodeObject(), nullptr);
  int a = 0, b = 0;
  walker.AddNode(Record(0, 0, &a));
  walker.AddNode(Record(0.1f, 0, &a));
  EXPECT_TRUE(walker.HasNodeFor(&a));
  EXPECT_FALSE(walker.HasNodeFor(&b));
  EXPECT_EQ(walker.LastNodeObject(), &a);
  walker.speed = 0.0f;
  EXPECT_TRUE(walker.GetDirection() == Vec2(0, 0));
}

TEST(DynamicSpline2D, BrokenInvariantsAreLoggedAsProgrammerAsserts) {
  LogCapture log;
  {
    // A full spline ignores the node, so the records outnumber the nodes from then on.
    DynamicSpline2D walker;
    walker.feedMode = false;
    // Fifty nodes fill the spline, so the next one is refused.
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(walker.AddNode(Record(0.01f * i, 0)));
    EXPECT_FALSE(walker.AddNode(Record(0.6f, 0)));
    EXPECT_EQ(AssertCount(log), 1);
    EXPECT_FALSE(walker.DropPassedNodes());
    EXPECT_EQ(AssertCount(log), 2);
  }
  {
    // A node added after the fixed path's end leaves the path shorter than the way travelled.
    DynamicSpline2D walker;
    walker.feedMode = false;
    walker.AddNode(Record(0, 0));
    walker.AddNode(Record(0.1f, 0));
    // Walks until Update fails, which leaves the distance travelled beyond 0.1. The node added
    // next repeats the last position and so adds no length to make up for it.
    while (walker.Update(0.5f)) {
    }
    EXPECT_FALSE(walker.AddNode(Record(0.1f, 0)));
    EXPECT_EQ(AssertCount(log), 3);
  }
  {
    // Dropping the first node before it was passed leaves less path than the distance ahead.
    DynamicSpline2D walker;
    EventLog events(walker);
    walker.AddNode(Record(0, 0));
    walker.AddNode(Record(0.1f, 0));
    walker.AddNode(Record(0.2f, 0));
    // The walker still has 0.2 ahead, but without the first segment the path would measure 0.1.
    // The failed call must not raise the dropped event either.
    EXPECT_FALSE(walker.DropPassedNodes());
    EXPECT_EQ(AssertCount(log), 4);
    EXPECT_TRUE(events.dropped.empty());
  }
}

TEST(DynamicSpline2D, DropReportsAndDeletesTheFirstRecord) {
  DynamicSpline2D walker;
  EventLog events(walker);
  walker.feedMode = false;
  walker.speed = 1.0f;
  NodeInfo* first = Record(0, 0);
  walker.AddNode(first);
  walker.AddNode(Record(0.1f, 0));
  walker.AddNode(Record(0.2f, 0));
  // A step of 0.15 ends in the second segment with 0.05 ahead. Dropping the first node cuts the
  // duration from 0.2 to 0.1 but leaves the distance ahead alone, so the walker does not jump: it
  // is still at x = 0.15.
  walker.Update(0.15f);
  const float ahead = walker.travel.remaining;
  ASSERT_TRUE(walker.DropPassedNodes());
  // From here on `first` is compared as an address and not read.
  EXPECT_EQ(events.dropped, std::vector<NodeInfo*>({first}));
  EXPECT_EQ(walker.GetNodes().size(), 2u);
  EXPECT_EQ(walker.travel.remaining, ahead);
  EXPECT_NEAR(walker.travel.duration, 0.1f, 1e-6f);
  EXPECT_NEAR(walker.GetPosition().x, 0.15f, 1e-3f);
}

}  // namespace
