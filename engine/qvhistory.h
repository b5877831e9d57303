#pragma once
// The session's undo history: a ring of up to 100 whole copies of the live session, each under a
// short description of the edit that produced it. Every edit ends with one record; undo, redo and
// the history page write a copy back into the live session.
#include <string>

#include "engine/qvcore.h"
#include "engine/stepcontrol.h"
#include "foundation/circularlist.h"

// What the history asks of the main object around it.
class HistoryClient {
  public:
    virtual ~HistoryClient() = default;
    // One playback poll (before and after a record, so that recording costs no step).
    virtual void playbackTick() {}
    // The repeat box shows the loop; called when a record drops a loop that lies beyond the song.
    virtual void repaintRepeatBox() {}
    // After a copy was written back (chords deselected, clock taken back and stopped): reload the
    // style's voices, clear pending drags, repaint, refresh the mixer and notes windows.
    virtual void afterHistoryRestore() {}
    // Before an entry is written back: false keeps the live session as it is (the user chose to go
    // on with something the restore would replace, such as an edited style).
    virtual bool allowRestore(const QvCore& /*entry*/) { return true; }
};

// When memory runs short the history gives up its oldest entries first: a record that cannot copy the
// session, or after which memory has no room left (MemoryReserve), drops the oldest entries until it
// fits, keeping the newest.
class QvHistory {
  public:
    static constexpr int kCapacity = 100;

    bool modified = false; // the session changed since it was last reset, opened or saved
    History<QvCore> ring{kCapacity};

    // live and clock are the live session and the running clock; all three outlive the history.
    QvHistory(QvCore& live, StepControl& clock, HistoryClient& client);
    QvHistory(const QvHistory&) = delete;
    QvHistory& operator=(const QvHistory&) = delete;

    // Empties the ring, records one entry and clears modified ("[New session]", "[Open session]").
    void reset(const std::string& description);
    // Records the live session under the description. With merge, an entry whose description
    // agrees with the current one up to the first ':' replaces it (never the first entry). Throws
    // std::bad_alloc when not even the one new copy can be had, every older entry given up.
    void record(const std::string& description, bool merge);
    // Gives up the oldest entries (then those after the current one) while memory has no room; the
    // current entry stays. Returns how many went.
    int makeRoom();
    // Entries given up for memory since the last reset.
    int stepsGivenUp() const { return givenUp; }
    // Each restores an entry and marks the session modified; outside the entries, or when the client
    // does not allow the restore, nothing happens. Without memory for the copy it throws
    // std::bad_alloc and the live session and the position stay as they were.
    void undo();
    void redo();
    void jumpTo(int index);

    int count() const { return ring.count; }
    int position() const { return ring.position; }
    bool canUndo() const { return ring.position > 0; }
    bool canRedo() const { return ring.position < ring.count - 1; }
    // The description of entry i (0 = oldest); empty outside the entries.
    std::string description(int i) const;
    // What undo / redo would restore; empty when there is nothing.
    std::string undoDescription() const;
    std::string redoDescription() const;

    // The text a merge compares: up to the first ':' (the whole text without one).
    static std::string mergeKey(const std::string& description);

  private:
    QvCore& live;
    StepControl& clock;
    HistoryClient& client;
    int givenUp = 0;
    void restore(int index);
    bool dropOldest(bool forRoom);
    bool dropNewest();
};
