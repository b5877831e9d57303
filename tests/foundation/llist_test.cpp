// The growable array and the rings built on it.
#include <gtest/gtest.h>

#include <string>

#include "foundation/circularlist.h"
#include "foundation/llist.h"
#include "foundation/textfile.h"

namespace {

using Strings = Llist<std::string>;

// Builds a list starting with no capacity, with the given grow step and order rule, adding the
// items in order.
Strings make(std::initializer_list<const char*> items, int growStep = 1, bool keepOrder = true) {
    Strings l(0, growStep, keepOrder);
    for (const char* s : items) l.add(s);
    return l;
}

// Each item is followed by a comma, so {"a", "b"} gives "a,b," and an empty list gives "".
std::string joined(const Strings& l) {
    std::string s;
    for (const std::string& x : l) s += x + ",";
    return s;
}

} // namespace

// Constructor arguments are capacity, grow step and order rule; a grow step of 0 is stored as 1.
// at() moves current to the index read, but a copy, constructed or assigned, starts with current
// at -1 and takes capacity and keepOrder from its source.
TEST(Llist, ConstructionAndCopiesStartWithoutCursor) {
    Strings a(5, 0, false);
    EXPECT_EQ(a.top, -1);
    EXPECT_EQ(a.current, -1);
    EXPECT_EQ(a.capacity, 5);
    EXPECT_EQ(a.growStep, 1);
    a.add("x");
    a.add("y");
    a.at(1);
    ASSERT_EQ(a.current, 1);
    Strings b(a);
    EXPECT_EQ(b.current, -1);
    Strings c = make({"p"});
    c.at(0);
    c.assign(a);
    EXPECT_EQ(c.current, -1);
    EXPECT_EQ(joined(c), "x,y,");
    EXPECT_EQ(c.capacity, 5);
    EXPECT_FALSE(c.keepOrder);
}

// Reads outside the list return defaultElement and leave current where it was. A write through
// such a reference lands elsewhere, so defaultElement and later reads stay "none". With
// outOfRangeMode 1 the index is clamped to the nearest end: 5 gives "c" and -3 gives "a".
TEST(Llist, OutOfRangeReads) {
    Strings l = make({"a", "b", "c"});
    l.defaultElement = "none";
    l.at(1);
    EXPECT_EQ(l.at(5), "none");
    EXPECT_EQ(l.at(-3), "none");
    EXPECT_EQ(l.current, 1);
    // A write through an out-of-range reference does not change later out-of-range reads.
    l.at(7) = "scribble";
    EXPECT_EQ(l.at(8), "none");
    EXPECT_EQ(l.defaultElement, "none");
    EXPECT_EQ(joined(l), "a,b,c,");

    l.outOfRangeMode = 1;
    EXPECT_EQ(l.at(5), "c");
    EXPECT_EQ(l.at(-3), "a");
    EXPECT_EQ(l.current, 1);

    // An empty list has no end to clamp to, so mode 1 still returns the default, from the const
    // overload too.
    Strings empty;
    empty.defaultElement = "d";
    EXPECT_EQ(empty.at(0), "d");
    empty.outOfRangeMode = 1;
    EXPECT_EQ(empty.at(0), "d");
    empty.at(0) = "changed";
    EXPECT_EQ(empty.at(-1), "d");
    const Strings& ce = empty;
    EXPECT_EQ(ce.at(3), "d");
}

// With keepOrder, the items after the gap shift down; without it, the last item moves into the
// gap, so removing "a" from a,b,c leaves c,b.
TEST(Llist, RemoveKeepsOrderOrMovesLast) {
    Strings kept = make({"a", "b", "c"});
    kept.remove(0);
    EXPECT_EQ(joined(kept), "b,c,");
    Strings moved = make({"a", "b", "c"}, 1, false);
    moved.remove(0);
    EXPECT_EQ(joined(moved), "c,b,");

    Strings l = make({"a", "b", "c"});
    // Indexes outside the list are ignored. An index of -1 removes the current item, here "b", and
    // current stays 1, now on "c".
    l.remove(7);
    l.remove(-2);
    EXPECT_EQ(joined(l), "a,b,c,");
    l.at(1);
    l.remove(-1);
    EXPECT_EQ(joined(l), "a,c,");
    EXPECT_EQ(l.current, 1);

    // Removing the last item frees the array (capacity 0, items null); a further remove of the
    // current item then does nothing.
    Strings one = make({"only"});
    one.remove(0);
    EXPECT_EQ(one.capacity, 0);
    EXPECT_EQ(one.items, nullptr);
    EXPECT_EQ(one.top, -1);
    one.remove(-1);
    EXPECT_EQ(one.top, -1);
}

// Adding to a full list grows it by growStep; removing shrinks it to the exact count once more
// than growStep slots are free. With step 1, 11 slots holding 10 items stay as they are, but at 9
// items 2 slots are free and the capacity drops to 9.
TEST(Llist, CapacityGrowsAndShrinksByGrowStep) {
    Llist<int> l(10, 1, true);
    for (int k = 0; k < 10; ++k) l.add(k);
    EXPECT_EQ(l.capacity, 10);
    l.add(10);
    EXPECT_EQ(l.capacity, 11);
    l.remove(10);
    EXPECT_EQ(l.capacity, 11);
    l.remove(9);
    EXPECT_EQ(l.top + 1, 9);
    EXPECT_EQ(l.capacity, 9);

    Llist<int> b(10, 1, true);
    for (int k = 0; k < 10; ++k) b.add(k);
    b.remove(0);
    EXPECT_EQ(b.capacity, 10);
    b.remove(0);
    EXPECT_EQ(b.capacity, 8);
    EXPECT_EQ(b.at(0), 2);

    // Grow step 3: capacities 3, 6, 9 while adding, and back to the exact count when more than
    // three slots are free.
    Llist<int> g(0, 3, true);
    std::string seq;
    for (int k = 0; k < 7; ++k) {
        g.add(k);
        seq += std::to_string(g.capacity) + " ";
    }
    EXPECT_EQ(seq, "3 3 3 6 6 6 9 ");
    seq.clear();
    // At 5 items, 4 of 9 slots are free, so the capacity becomes 5; at 1 item, 4 of 5 are free, so
    // it becomes 1.
    while (g.top >= 0) {
        g.remove(g.top);
        seq += std::to_string(g.capacity) + " ";
    }
    EXPECT_EQ(seq, "9 5 5 5 5 1 0 ");
}

// setCapacity cuts the list when smaller, pads with default-constructed items when larger, and
// frees the array at 0.
TEST(Llist, SetCapacity) {
    Strings l = make({"a", "b", "c", "d"});
    l.setCapacity(2, true);
    EXPECT_EQ(joined(l), "a,b,");
    EXPECT_EQ(l.capacity, 2);
    l.setCapacity(6, true);
    EXPECT_EQ(joined(l), "a,b,");
    EXPECT_EQ(l.capacity, 6);
    EXPECT_EQ(l.items[4], "");
    l.setCapacity(0, true);
    EXPECT_EQ(l.top, -1);
    EXPECT_EQ(l.items, nullptr);
}

// Growth that memory cannot give leaves every list as it was and throws; shrinking still goes on.
TEST(Llist, GrowthWithoutMemoryThrowsAndKeepsEverything) {
    Strings l = make({"a", "b", "c"}), roomy = make({"a", "b", "c"});
    const Strings big = make({"p", "q", "r", "s", "t", "u"});
    roomy.setCapacity(8, true);
    Text_ text;
    text.add("kept");
    struct Limit {
        // l is full at 3 slots, so every call below that would grow it throws, including appending
        // to itself, assigning the six-item big, and loading a file into text.
        Limit() { setListAllocationLimit(3 * sizeof(std::string)); } // more fails as memory run out would
        ~Limit() { setListAllocationLimit(0); }
    } limit;
    EXPECT_THROW(l.add("d"), std::bad_alloc);
    EXPECT_THROW(l.insert("x", 0), std::bad_alloc);
    EXPECT_THROW(l.appendAll(l), std::bad_alloc);
    EXPECT_THROW(l = big, std::bad_alloc);
    EXPECT_THROW(text.load(QV_SOURCE_DIR "/CMakeLists.txt", false), std::bad_alloc);
    EXPECT_EQ(joined(l), "a,b,c,");
    EXPECT_EQ(l.capacity, 3);
    EXPECT_EQ(text.count(), 1);
    // A limit of one byte refuses even the smaller array: roomy, with 2 items in 8 slots, would
    // shrink, but it keeps its 8 slots and still removes the item.
    setListAllocationLimit(1);
    roomy.remove(0); // the smaller array cannot be had: the present one is kept
    EXPECT_EQ(joined(roomy), "b,c,");
    EXPECT_EQ(roomy.capacity, 8);
}

// insert puts the item at the index and moves current to it. An index equal to the count appends,
// -1 inserts before current (current 1 here), and other negatives are ignored.
TEST(Llist, Insert) {
    Strings l = make({"a", "b"});
    l.insert("x", 0);
    EXPECT_EQ(joined(l), "x,a,b,");
    EXPECT_EQ(l.current, 0);
    l.insert("y", 3);
    EXPECT_EQ(joined(l), "x,a,b,y,");
    EXPECT_EQ(l.current, 3);
    l.at(1);
    l.insert("z", -1);
    EXPECT_EQ(joined(l), "x,z,a,b,y,");
    l.insert("n", -2);
    EXPECT_EQ(joined(l), "x,z,a,b,y,");

    Strings empty;
    empty.insert("q", -1); // no current item: nothing to insert before
    EXPECT_EQ(empty.top, -1);
    empty.insert("q", 0);
    EXPECT_EQ(joined(empty), "q,");
}

// Adds and inserts an item of the list itself while the array has to grow, so the value read must
// survive the array moving.
TEST(Llist, AddAndInsertOfOwnItemSurviveReallocation) {
    std::string longText(100, 'k'); // beyond the short-string buffer, so a stale read shows
    Strings l(0, 1, true);
    l.add(longText + "0");
    l.add(longText + "1");
    ASSERT_EQ(l.capacity, 2);
    l.add(l.at(0));
    EXPECT_EQ(l.at(2), longText + "0");
    ASSERT_EQ(l.capacity, 3);
    l.insert(l.at(2), 1);
    EXPECT_EQ(joined(l), longText + "0," + longText + "0," + longText + "1," + longText + "0,");
    l.insert(l.at(3), 0);
    EXPECT_EQ(l.at(0), longText + "0");
    EXPECT_EQ(l.top, 4);
}

// appendAll grows to the sum of both capacities (2 + 4 = 6) and moves current to the last item
// added. A list can append itself, doubling a,b,c into 12 slots; an empty source changes nothing.
TEST(Llist, AppendAll) {
    Strings a = make({"a", "b"});
    Strings b(4, 1, true);
    b.add("c");
    a.appendAll(b);
    EXPECT_EQ(joined(a), "a,b,c,");
    EXPECT_EQ(a.capacity, 6);
    EXPECT_EQ(a.current, 2);

    a.appendAll(a);
    EXPECT_EQ(joined(a), "a,b,c,a,b,c,");
    EXPECT_EQ(a.capacity, 12);

    Strings empty;
    a.appendAll(empty);
    EXPECT_EQ(a.top, 5);
    EXPECT_EQ(a.capacity, 12);
}

// next moves current forward from -1 and returns false at the last item without moving; on an
// empty list current stays -1.
TEST(Llist, NextIterates) {
    Strings l = make({"a", "b"});
    std::string seen;
    l.current = -1;
    while (l.next()) seen += l.at(l.current);
    EXPECT_EQ(seen, "ab");
    EXPECT_EQ(l.current, 1);
    EXPECT_FALSE(l.next());
    EXPECT_EQ(l.current, 1);
    Strings empty;
    EXPECT_FALSE(empty.next());
    EXPECT_EQ(empty.current, -1);
}

// Nested lists are copied deep, along with growStep, keepOrder, outOfRangeMode and defaultElement;
// changing the copy leaves the original as it was, and the reverse holds too.
TEST(Llist, CopiesAreDeepAndKeepSettings) {
    Llist<Strings> outer(0, 2, false);
    outer.add(make({"a", "b"}));
    outer.add(make({"c"}));
    outer.defaultElement = make({"dflt"});
    outer.outOfRangeMode = 1;

    Llist<Strings> copy;
    copy.assign(outer);
    copy.at(0).at(0) = "changed";
    copy.at(1).add("d");
    EXPECT_EQ(joined(outer.at(0)), "a,b,");
    EXPECT_EQ(joined(outer.at(1)), "c,");
    EXPECT_EQ(joined(copy.at(0)), "changed,b,");
    EXPECT_EQ(copy.growStep, 2);
    EXPECT_FALSE(copy.keepOrder);
    EXPECT_EQ(copy.outOfRangeMode, 1);
    EXPECT_EQ(joined(copy.defaultElement), "dflt,");

    Llist<Strings> constructed(outer);
    outer.at(1).at(0) = "x";
    EXPECT_EQ(joined(constructed.at(1)), "c,");

    // Self-assignment leaves the list as it was.
    copy.assign(copy);
    EXPECT_EQ(copy.top, 1);
    copy = Llist<Strings>(outer);
    EXPECT_EQ(joined(copy.at(1)), "x,");
}

// A capacity below 1 is taken as 1, and its one slot exists from the start. Pushing past capacity
// drops the oldest: 250 pushes into 100 slots keep 149's successors 150 to 249, with entry(0) the
// oldest and position at the newest.
TEST(CircularList, CapacityAndWrap) {
    History<std::string> h0(0);
    EXPECT_EQ(h0.capacity, 1);
    History<std::string> hn(-4);
    EXPECT_EQ(hn.capacity, 1);
    EXPECT_EQ(hn.items.top, 0);

    History<std::string> h(3);
    for (const char* s : {"a", "b", "c", "d"}) h.push(s);
    EXPECT_EQ(h.count, 3);
    EXPECT_EQ(h.position, 2);
    EXPECT_EQ(h.entry(0) + h.entry(1) + h.entry(2), "bcd");

    History<int> big(100);
    for (int k = 0; k < 250; ++k) big.push(k);
    EXPECT_EQ(big.count, 100);
    EXPECT_EQ(big.entry(0), 150);
    EXPECT_EQ(big.entry(99), 249);
    EXPECT_EQ(big.position, 99);
}

// undo moves position back and fails at the oldest entry. A push after undoing drops the entries
// ahead, so a,b,c undone twice and then x leaves a,x with nothing to redo.
TEST(CircularList, UndoThenPushDropsRedoEntries) {
    History<std::string> h(5);
    h.defaultElement = "-";
    for (const char* s : {"a", "b", "c"}) h.push(s);
    EXPECT_TRUE(h.undo());
    EXPECT_TRUE(h.undo());
    EXPECT_FALSE(h.undo());
    EXPECT_EQ(h.position, 0);
    EXPECT_TRUE(h.canRedo());
    h.push("x");
    EXPECT_EQ(h.count, 2);
    EXPECT_EQ(h.position, 1);
    EXPECT_EQ(h.entry(0) + h.entry(1), "ax");
    EXPECT_FALSE(h.redo());
    // The dropped entry's slot still holds "b"; it is not an entry any more.
    EXPECT_EQ(h.entry(2), "-");
    EXPECT_EQ(h.entry(-1), "-");
    // A write to an out-of-range entry does not reach later out-of-range reads.
    h.entry(4) = "scribble";
    EXPECT_EQ(h.entry(3), "-");

    // moveTo ignores a position past the newest; 0 is allowed and makes x redoable again.
    h.moveTo(5);
    EXPECT_EQ(h.position, 1);
    h.moveTo(0);
    EXPECT_EQ(h.position, 0);
    EXPECT_TRUE(h.redo());
    EXPECT_EQ(h.entry(h.position), "x");
}

TEST(CircularList, MergeReplacesNewestEntry) {
    History<int> h(3);
    h.push(1);
    h.push(2);
    // Stepping back one and pushing replaces the newest entry: 1,2 becomes 1,3.
    h.moveTo(h.position - 1); // merge: the newest entry is replaced
    h.push(3);
    EXPECT_EQ(h.count, 2);
    EXPECT_EQ(h.entry(0) * 10 + h.entry(1), 13);
    // On a full, wrapped ring as well.
    h.push(4);
    h.push(5);
    // After 4 and 5 the ring holds 3,4,5; the merge turns it into 3,4,6.
    h.moveTo(h.position - 1);
    h.push(6);
    EXPECT_EQ(h.count, 3);
    EXPECT_EQ(h.entry(0) * 100 + h.entry(1) * 10 + h.entry(2), 346);
    // A single entry cannot move back: the merge becomes a new entry.
    History<int> one(3);
    one.push(7);
    one.moveTo(one.position - 1);
    one.push(8);
    EXPECT_EQ(one.count, 2);
    const History<int>& c = one;
    EXPECT_EQ(c.entry(0), 7);
    // Out of range on a const History<int> gives the default int, 0.
    EXPECT_EQ(c.entry(5), 0);
}

TEST(CircularList, ResetStartsAgain) {
    History<int> h(3);
    for (int k = 0; k < 5; ++k) h.push(k);
    // reset drops every entry; entry(0) then gives the default, and the next push starts a new
    // history of one.
    h.reset();
    EXPECT_EQ(h.entry(0), 0);
    h.push(42);
    EXPECT_EQ(h.count, 1);
    EXPECT_EQ(h.position, 0);
    EXPECT_EQ(h.entry(0), 42);
}

// A grow step set to 0 after construction still grows by one slot per add.
TEST(Llist, NonPositiveGrowStepStillGrows) {
    Llist<int> l(0, 1, true);
    l.growStep = 0;
    l.add(1);
    l.add(2);
    EXPECT_EQ(l.top, 1);
    EXPECT_EQ(l.capacity, 2);
}

// HistoryObject carries nothing but its virtual destructor, so deleting a derived entry through a
// base pointer runs the derived destructor.
TEST(HistoryObject, AnEmptyBaseDestroyedThroughItsPointer) {
    static_assert(std::has_virtual_destructor_v<HistoryObject>);
    static_assert(sizeof(HistoryObject) == sizeof(void*)); // nothing but its table pointer
    static int destroyed = 0;
    struct Entry : HistoryObject {
        ~Entry() override { ++destroyed; }
    };
    HistoryObject* entry = new Entry;
    delete entry;
    EXPECT_EQ(destroyed, 1);
}
