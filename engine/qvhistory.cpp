/*
 * Keeps the undo ring of whole QvCore copies. record first drops a loop that lies past the song
 * end, then trims the entries the new one replaces and pushes a copy. When the copy or memory runs
 * short, it gives up the oldest entries. restore moves an entry back into the live session and the
 * step clock. A dropped entry releases its pages and notes at once, while its ring slot stays for
 * reuse.
 */
#include "engine/qvhistory.h"

#include <new>
#include <type_traits>

#include "platform/memoryreserve.h"

QvHistory::QvHistory(QvCore& live_, StepControl& clock_, HistoryClient& client_)
    : live(live_), clock(clock_), client(client_) {}

// Example: "Move chord: 3" and "Move chord: 5" both give "Move chord", so the second can merge
// into the first; "Delete" stays "Delete".
std::string QvHistory::mergeKey(const std::string& description) {
    std::size_t colon = description.find(':');
    return colon == std::string::npos ? description : description.substr(0, colon);
}

namespace {

// A copy that is no longer an entry gives back what it holds at once; its slot waits for the next one.
void releaseCopy(QvCore& copy) noexcept {
    copy.pages.clear();
    copy.pageSlots.clear();
    copy.sessionNotes.clear();
    copy.sessionLinks.clear();
}

// restore moves the copy into live only after the copy succeeded, so the move must not throw, or
// live would be left partly replaced.
static_assert(std::is_nothrow_move_assignable_v<QvCore>, "a restore must not fail half-way");

} // namespace

void QvHistory::reset(const std::string& description) {
    // Copies are released before ring.reset, so their memory returns although the slots remain.
    for (QvCore& copy : ring.items) releaseCopy(copy);
    ring.reset();
    givenUp = 0;
    record(description, false);
    modified = false;
}

bool QvHistory::dropOldest(bool forRoom) {
    // The slot is read before the drop, since afterwards index 0 names the next oldest entry.
    const int slot = ring.slotOf(0);
    if (!ring.dropOldest()) return false;
    releaseCopy(ring.items.at(slot));
    if (forRoom) ++givenUp;
    return true;
}

bool QvHistory::dropNewest() {
    const int slot = ring.slotOf(ring.count - 1);
    if (!ring.dropNewest()) return false;
    releaseCopy(ring.items.at(slot));
    return true;
}

void QvHistory::record(const std::string& description, bool merge) {
    // long long keeps stepsPerBar × (loopEnd + 1) from overflowing. Example: 16 steps a bar with
    // loopEnd 3 gives 64, so a 60-step song loses its loop; with loopEnd -1 the product is 0.
    long long loopSteps =
        static_cast<long long>(live.stepsPerBar()) * (static_cast<long long>(live.loopEnd) + 1);
    if (live.songLength() < loopSteps) {
        live.loopStart = -1;
        live.loopEnd = -1;
        live.loopRegionActive = false;
        client.repaintRepeatBox();
    }
    client.playbackTick();
    // The clock travels inside the copy, so a restore can put it back.
    live.clockCopy = clock;
    // position >= 1 keeps the first entry from being merged into. Stepping back one makes the
    // current entry one of those the new copy replaces.
    if (merge && ring.position >= 1 && mergeKey(ring.entry(ring.position).name) == mergeKey(description))
        ring.position -= 1;
    live.name = description;
    modified = true; // the live session has changed, whether its copy can be kept or not
    // The entries the new one replaces go before it is copied, and with them what they hold.
    while (dropNewest()) {
    }
    // A full ring gives up its oldest entry for the new one; this is not counted in givenUp.
    if (ring.count == ring.capacity) dropOldest(false);
    for (;;) {
        try {
            ring.push(live);
            break;
        } catch (const std::bad_alloc&) {
            releaseCopy(ring.items.at(ring.start)); // what the failed copy had taken
            // Once no oldest entry is left to drop, bad_alloc escapes; modified is already true by
            // then.
            if (!dropOldest(true)) throw;
        }
    }
    makeRoom();
    client.playbackTick();
}

int QvHistory::makeRoom() {
    const int before = givenUp;
    // The newest entry is dropped only when the oldest cannot be, and count > 1 keeps at least one
    // entry.
    while (!MemoryReserve::haveRoom() && ring.count > 1) {
        if (dropOldest(true)) continue;
        if (!dropNewest()) break;
        ++givenUp;
    }
    return givenUp - before;
}

void QvHistory::restore(int index) {
    QvCore copy = ring.entry(index); // may fail: then nothing has changed
    ring.moveTo(index);
    live = std::move(copy);
    // Selections saved with the copy are cleared, so a restored page never shows chords selected.
    for (QvPage& page : live.pages) page.selectNone();
    clock = live.clockCopy;
    // A restored clock that was playing is stopped.
    if (clock.isPlaying()) clock.togglePlay();
    client.afterHistoryRestore();
    modified = true;
}

void QvHistory::undo() {
    // allowRestore sees the target entry before anything changes; false leaves the ring and the
    // live session untouched.
    if (!canUndo() || !client.allowRestore(ring.entry(ring.position - 1))) return;
    restore(ring.position - 1);
}

void QvHistory::redo() {
    if (!canRedo() || !client.allowRestore(ring.entry(ring.position + 1))) return;
    restore(ring.position + 1);
}

void QvHistory::jumpTo(int index) {
    if (index < 0 || index > ring.count - 1 || !client.allowRestore(ring.entry(index))) return;
    restore(index);
}

std::string QvHistory::description(int i) const {
    if (i < 0 || i >= ring.count) return "";
    return ring.entry(i).name;
}

std::string QvHistory::undoDescription() const {
    // Undo is described by the current entry, which names the edit undo takes back, not by the
    // older entry it restores.
    return canUndo() ? description(ring.position) : "";
}

std::string QvHistory::redoDescription() const {
    // Redo is described by the entry after the current one, the edit it re-applies.
    return canRedo() ? description(ring.position + 1) : "";
}
