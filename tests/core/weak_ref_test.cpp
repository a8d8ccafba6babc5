// The weak reference that widgets, scene items and rooms are held through beyond a call: it reads
// null from the start of its target's destructor, and never takes a later object for a dead one.
#include "core/weak_ref.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <utility>
#include <vector>

namespace refs {

// A target of the shape the reference expects: an anchor severed first thing in its destructor.
class Node {
 public:
  explicit Node(std::string name, std::vector<bool>* seenWhileDying = nullptr)
      : name_(std::move(name)), seenWhileDying_(seenWhileDying) {}
  ~Node() {
    anchor_.Sever();
    if (!seenWhileDying_) return;
    seenWhileDying_->push_back(watcher.Get() != nullptr);
    seenWhileDying_->push_back(num::WeakRef<Node>(this).Get() != nullptr);
  }
  const std::string& GetName() const { return name_; }

  // A reference to this node that the node itself reads while it dies.
  num::WeakRef<Node> watcher;

 private:
  friend num::WeakLife* LifeOf(Node* node);
  std::string name_;
  std::vector<bool>* seenWhileDying_;
  num::WeakAnchor anchor_;
};

num::WeakLife* LifeOf(Node* node) { return node->anchor_.Life(); }

}  // namespace refs

namespace {

using refs::Node;
using NodeRef = num::WeakRef<Node>;

TEST(WeakRefTest, ReadsNullFromTheStartOfTheDestructorAndADyingTargetHandsOutNoLiveReference) {
  std::vector<bool> seen;
  auto* node = new Node("node", &seen);
  node->watcher = node;
  NodeRef held = node;
  ASSERT_EQ(held.Get(), node);
  delete node;
  // Both the old reference and one made inside the destructor read null there already.
  EXPECT_EQ(seen, (std::vector<bool>{false, false}));
  EXPECT_EQ(held.Get(), nullptr);
  EXPECT_TRUE(held.IsExpired());
}

TEST(WeakRefTest, CopiesAndMovesFollowTheTargetAndAnEmptyReferenceIsNotExpired) {
  auto* node = new Node("node");
  NodeRef original = node;
  NodeRef copy = original;
  NodeRef assigned;
  assigned = copy;
  NodeRef moved = std::move(original);
  NodeRef moveAssigned;
  moveAssigned = std::move(copy);
  EXPECT_EQ(original.Get(), nullptr);
  EXPECT_FALSE(original.IsExpired());
  EXPECT_EQ(moved->GetName(), "node");
  EXPECT_EQ(assigned, node);
  EXPECT_EQ(moveAssigned, node);
  std::vector<NodeRef> list{assigned, moved, nullptr};
  list.push_back(moveAssigned);

  delete node;
  for (const NodeRef& ref : {assigned, moved, moveAssigned}) {
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(ref.IsExpired());
  }
  EXPECT_TRUE(num::LiveTargets(list).empty());
  num::EraseDead(list);
  EXPECT_TRUE(list.empty());
  moved.Reset();
  EXPECT_FALSE(moved.IsExpired());
  EXPECT_FALSE(NodeRef().IsExpired());
}

// Under the sanitizers freed blocks are not handed out again soon; a node built in the same
// storage shows what a plain pointer would have taken for the dead one.
TEST(WeakRefTest, ALaterObjectAtTheSameAddressIsNotTheDeadOne) {
  alignas(Node) unsigned char storage[sizeof(Node)];
  auto* first = new (storage) Node("first");
  NodeRef toFirst = first;
  first->~Node();
  auto* second = new (storage) Node("second");
  EXPECT_EQ(static_cast<void*>(first), static_cast<void*>(second));
  EXPECT_EQ(toFirst.Get(), nullptr);
  EXPECT_NE(toFirst, second);
  NodeRef toSecond = second;
  EXPECT_EQ(toSecond.Get(), second);
  second->~Node();
  EXPECT_EQ(toSecond.Get(), nullptr);
}

// The shared block outlives the target while references remain and goes with the last of them
// (the leak checker of this test program reports a block left behind; the address checker a
// block read after it went).
TEST(WeakRefTest, TheLastReferenceToGoAfterTheTargetFreesTheSharedBlock) {
  auto* node = new Node("node");
  auto* first = new NodeRef(node);
  NodeRef second = *first;
  delete node;
  delete first;
  EXPECT_TRUE(second.IsExpired());
  second.Reset();

  // A target that dies with no reference left frees its block itself.
  auto* lone = new Node("lone");
  { NodeRef passing = lone; }
  delete lone;
  // A target never referenced never makes a block.
  Node plain("plain");
  EXPECT_EQ(plain.GetName(), "plain");
}

TEST(WeakRefTest, AnAnchorCopiedWithItsObjectIsTheCopysOwn) {
  Node original("original");
  NodeRef toOriginal = &original;
  {
    Node copy = original;
    NodeRef toCopy = &copy;
    EXPECT_EQ(toCopy.Get(), &copy);
  }
  EXPECT_EQ(toOriginal.Get(), &original);
}

}  // namespace
