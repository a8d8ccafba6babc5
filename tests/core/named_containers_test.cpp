/*
 * Exercises owning containers with elements that log their own destruction, so a test can compare
 * what was deleted and in what order. Ownership is settled when a container is built, and a single
 * removal adds a flag of its own; a set element is deleted on removal only when both say so. Where
 * a log is used, it is declared before the containers and elements that write to it, because
 * locals are destroyed in reverse order and late destructors still append. The safe list also
 * holds back changes made during a walk until the outermost walk ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hashed_name.h"
#include "core/named_list.h"
#include "core/named_tset.h"
#include "core/safe_list.h"

namespace {

// Records the order in which elements are destroyed.
struct Tracked {
  Tracked(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
  virtual ~Tracked() { log->push_back(name); }
  std::vector<std::string>* log;
  std::string name;
};

// An element that exposes its name only through an accessor.
class Named {
 public:
  explicit Named(const char* name) : name_(name) {}
  const char* GetName() const { return name_; }

 private:
  // Keeps the caller's pointer without copying the text, so the text must outlive the object; the
  // test passes a literal.
  const char* name_;
};

TEST(NamedTSetTest, KeepsAscendingKeyOrderAndDeletesInIt) {
  std::vector<std::string> destroyed;
  {
    num::NamedTSet<Tracked> set;
    // This key needs all 64 bits: cut to its low 32 bits it would be 0 and sort between -5 and 3
    // instead of last.
    EXPECT_TRUE(set.Insert(INT64_C(0x7FFFFFFF00000000), new Tracked(&destroyed, "high")));
    EXPECT_TRUE(set.Insert(-5, new Tracked(&destroyed, "negative")));
    EXPECT_TRUE(set.Insert(3, new Tracked(&destroyed, "three")));
    Tracked extra(&destroyed, "extra");
    // A refused insert leaves the element with the caller. It lives on the stack here, so a delete
    // by the set would be fatal.
    EXPECT_FALSE(set.Insert(3, &extra));
    std::vector<int64_t> keys;
    for (auto [key, value] : set) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<int64_t>{-5, 3, INT64_C(0x7FFFFFFF00000000)}));
    EXPECT_EQ(set.Find(3)->name, "three");
    EXPECT_EQ(set.Find(4), nullptr);
    destroyed.clear();
  }
  // The local extra was declared after the set and so goes first; the set then deletes its own
  // elements in ascending key order, not in the order of insertion.
  EXPECT_EQ(destroyed, (std::vector<std::string>{"extra", "negative", "three", "high"}));
}

TEST(NamedTSetTest, RemoveDeletesOnlyWhenAskedAndOwning) {
  std::vector<std::string> destroyed;
  Tracked kept(&destroyed, "kept");
  {
    num::NamedTSet<Tracked> set;
    set.Insert(1, new Tracked(&destroyed, "one"));
    set.Insert(2, &kept);
    set.Remove(1, true);
    // The flag must be false, since kept is a local that the owning set may not delete.
    set.Remove(2, false);
    set.Remove(99, true);
    EXPECT_EQ(set.Count(), 0u);
    EXPECT_EQ(destroyed, std::vector<std::string>{"one"});
  }
  num::NamedTSet<Tracked> borrowed(false);
  borrowed.Insert(1, &kept);
  // Asking for deletion has no effect on a set built without ownership, so kept survives this call
  // and the later Clear.
  borrowed.Remove(1, true);
  borrowed.Insert(2, &kept);
  borrowed.Clear();
  EXPECT_EQ(destroyed, std::vector<std::string>{"one"});
}

TEST(HashedNameTest, ComparesByCaseInsensitiveHash) {
  num::HashedName name("Chapter1");
  EXPECT_EQ(name.GetHash(), static_cast<int32_t>(HashName("CHAPTER1", false)));
  EXPECT_TRUE(name == "chapter1");
  EXPECT_TRUE(name == std::string("CHAPTER1"));
  EXPECT_TRUE(name != "chapter2");
  num::HashedName copy = name;
  EXPECT_TRUE(copy == "Chapter1");
  EXPECT_EQ(copy.GetName(), "Chapter1");
}

TEST(HashedNameTest, EmptyRecordEqualsNoText) {
  num::HashedName empty;
  EXPECT_EQ(empty.GetHash(), -1);
  // An empty record matches no text at all, not even the empty string, so test for emptiness with
  // the hash value -1 and not by comparing with "".
  EXPECT_FALSE(empty == "");
  num::HashedName assigned("x");
  assigned = "";
  EXPECT_EQ(assigned.GetHash(), -1);
  EXPECT_FALSE(assigned == "");
  assigned = static_cast<const char*>(nullptr);
  EXPECT_EQ(assigned.GetHash(), -1);
}

TEST(SafeListTest, RemoveSearchesFromTheEndAndDeletesWhenOwning) {
  std::vector<std::string> destroyed;
  num::SafeList<Tracked> list(true, 100);
  Tracked* a = new Tracked(&destroyed, "a");
  Tracked* b = new Tracked(&destroyed, "b");
  list.Add(a);
  list.Add(b);
  list.Add(a);
  EXPECT_FALSE(list.Remove(nullptr, true));
  // With a, b, a in the list, the search from the end takes out the last a and leaves a, b; a
  // search from the front would leave b, a.
  EXPECT_TRUE(list.Remove(a, false));
  EXPECT_EQ(list.Items(), (std::vector<Tracked*>{a, b}));
  EXPECT_TRUE(list.Remove(b, true));
  EXPECT_EQ(destroyed, std::vector<std::string>{"b"});
  // The object behind b is already deleted, so the search must compare pointers and not read
  // through the one it is given.
  EXPECT_FALSE(list.Remove(b, true));
  EXPECT_EQ(list.Items(), std::vector<Tracked*>{a});
}

TEST(SafeListTest, ChangesDuringAWalkWaitUntilItEnds) {
  std::vector<std::string> destroyed;
  num::SafeList<Tracked> list(true, 4);
  Tracked* a = new Tracked(&destroyed, "a");
  Tracked* b = new Tracked(&destroyed, "b");
  Tracked* c = new Tracked(&destroyed, "c");
  list.Add(a);
  list.Add(b);
  list.BeginIteration();
  list.Add(c);
  EXPECT_FALSE(list.Remove(c, true));  // only pending addition so far
  EXPECT_TRUE(list.Remove(a, true));
  EXPECT_TRUE(list.Remove(b, false));
  list.Add(b);
  EXPECT_EQ(list.Items(), (std::vector<Tracked*>{a, b}));
  EXPECT_TRUE(destroyed.empty());
  list.EndIteration();
  // Removals are applied before additions: a, b becomes empty, then c and b are appended. Adding
  // first would give a, b, c, b, and removing a and the last b would leave b, c.
  EXPECT_EQ(list.Items(), (std::vector<Tracked*>{c, b}));
  EXPECT_EQ(destroyed, std::vector<std::string>{"a"});
  EXPECT_TRUE(list.PendingAdds().empty());
  EXPECT_TRUE(list.PendingRemoves().empty());
}

TEST(SafeListTest, AWalkInsideAnotherLeavesTheChangesToTheOutermostEnd) {
  std::vector<std::string> destroyed;
  num::SafeList<Tracked> list(true, 4);
  Tracked* a = new Tracked(&destroyed, "a");
  Tracked* b = new Tracked(&destroyed, "b");
  list.Add(a);
  list.Add(b);
  list.BeginIteration();
  EXPECT_TRUE(list.Remove(a, true));
  list.BeginIteration();
  list.EndIteration();
  EXPECT_TRUE(list.IsIterating()) << "the outer walk still reads the list";
  // The inner end closed only its own walk, so a is still listed and alive for the outer one.
  EXPECT_EQ(list.Items(), (std::vector<Tracked*>{a, b}));
  EXPECT_TRUE(destroyed.empty());
  list.EndIteration();
  EXPECT_FALSE(list.IsIterating());
  EXPECT_EQ(list.Items(), std::vector<Tracked*>{b});
  EXPECT_EQ(destroyed, std::vector<std::string>{"a"});
  // An end without a walk changes nothing and leaves the next walk working.
  list.EndIteration();
  list.BeginIteration();
  EXPECT_TRUE(list.IsIterating());
  list.EndIteration();
}

TEST(SafeListTest, FindByNameReturnsTheLastMatchIgnoringCase) {
  std::vector<std::string> destroyed;
  num::SafeList<Tracked> list(true, 0);
  Tracked* first = new Tracked(&destroyed, "Door");
  Tracked* last = new Tracked(&destroyed, "DOOR");
  list.Add(first);
  list.Add(new Tracked(&destroyed, "Key"));
  list.Add(last);
  EXPECT_EQ(list.FindByName("door"), last);
  EXPECT_EQ(list.FindByName(std::string("KEY"))->name, "Key");
  EXPECT_EQ(list.FindByName("window"), nullptr);
  EXPECT_EQ(list.FindByName(nullptr), nullptr);

  Named lamp("Lamp");
  // The list reads the name from GetName() here and from the name field for Tracked, so an element
  // type may offer either.
  num::SafeList<Named> accessors(false, 0);
  accessors.Add(&lamp);
  EXPECT_EQ(accessors.FindByName("LAMP"), &lamp);
}

TEST(NamedListTest, OwningListDeletesFirstToLast) {
  std::vector<std::string> destroyed;
  {
    num::NamedList<Tracked> list;
    list.PushBack(new Tracked(&destroyed, "second"));
    list.PushFront(new Tracked(&destroyed, "first"));
    Tracked* removed = new Tracked(&destroyed, "removed");
    list.PushBack(removed);
    list.PushBack(new Tracked(&destroyed, "third"));
    EXPECT_TRUE(list.Remove(removed, true));
    EXPECT_FALSE(list.Remove(removed, true));
    EXPECT_EQ(list.Count(), 3u);
  }
  // The explicit removal deleted its element at once; the rest follow in list order, where
  // PushFront had placed "first" ahead of "second".
  EXPECT_EQ(destroyed, (std::vector<std::string>{"removed", "first", "second", "third"}));

  destroyed.clear();
  Tracked outside(&destroyed, "outside");
  {
    num::NamedList<Tracked> borrowed(false);
    borrowed.PushBack(&outside);
  }
  EXPECT_TRUE(destroyed.empty());
}

}  // namespace
