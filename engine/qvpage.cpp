/*
 * Implements QvPage. Chord and point edits set dirty, so length() recomputes its cached sums only
 * when asked. Selection lives in a flag on each chord. Clipboard copy and paste go through a
 * PageContext whose members may each be absent. The 4/4↔3/4 grid conversion stores the ends from
 * before it, so an unedited round trip gives them back. Reading a page from text keeps it within
 * the page limits. Lengths are in 48ths of a bar, summed in long long and clamped to int.
 */
#include "engine/qvpage.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "foundation/strutil.h"

namespace {

// Sums are accumulated wide, so many long chords saturate at INT_MAX instead of wrapping.
int toIntRange(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// An empty isTripleMeter counts as 4/4.
bool tripleMeter(const PageContext& ctx) {
    return ctx.isTripleMeter ? ctx.isTripleMeter() : false;
}

bool clipboardIs34(const PageContext& ctx) {
    return ctx.clipboardIs34 ? *ctx.clipboardIs34 : false;
}

void setClipboardIs34(const PageContext& ctx, bool value) {
    if (ctx.clipboardIs34) *ctx.clipboardIs34 = value;
}

// A point at position 0 is the state a replaced or cleared page leaves playback in.
void resetLive(QvAPoint* live) {
    if (live) *live = QvAPoint(0);
}

} // namespace

// ---- chords ----------------------------------------------------------------------------------------

QvChord QvPage::chordAt(int i) const {
    if (i < 0 || i >= chords.count()) return QvChord();
    return chords.at(i);
}

// The start is the sum of the earlier lengths, linear in i; lengths 48, 24, 36 give chordStart(2)
// = 72.
int QvPage::chordStart(int i) const {
    if (i < 0 || i >= chords.count()) return 0;
    long long sum = 0;
    for (int k = 0; k < i; ++k) sum += chords.at(k).len;
    return toIntRange(sum);
}

int QvPage::chordLength(int i) const {
    if (i < 0 || i >= chords.count()) return 0;
    return chords.at(i).len;
}

void QvPage::addChord(const QvChord& chord, int i) {
    // i equal to count also appends.
    if (i < 0 || i >= chords.count())
        chords.add(chord);
    else
        chords.insert(chord, i);
    dirty = true;
}

void QvPage::setChord(const QvChord& chord, int i) {
    if (i < 0 || i >= chords.count()) return;
    chords.at(i) = chord;
    dirty = true;
}

void QvPage::addChords(const Llist<QvChord>& list, bool replace, const PageContext& ctx) {
    // Copied first: when list is this page's own chords, the clear below would empty it before the
    // loop.
    Llist<QvChord> copies(list); // the list may be this page's own
    if (replace) {
        chords.clear();
        apoints.clear();
        resetLive(ctx.liveArrangement);
    }
    for (const QvChord& c : copies) chords.add(c);
    dirty = true;
    QvPage* edited = ctx.editedPage ? ctx.editedPage() : nullptr;
    if (!edited) edited = this;
    // The zoom follows the edited page, which may be another page than this one. An edited page of
    // 6 bars sets zoom to 8; more than 8 bars leaves zoom as it was.
    if (edited->bars() <= 8) zoom = 8;
}

// dirty is not set, since transposing leaves the lengths unchanged.
void QvPage::transposeChords(int semitones, bool onlySelected) {
    for (QvChord& c : chords)
        if (!onlySelected || c.selected) c.transpose(semitones);
}

// ---- selection -------------------------------------------------------------------------------------

void QvPage::setSelected(int i, bool value) {
    if (i >= 0 && i < chords.count()) chords.at(i).selected = value;
}

void QvPage::selectAll() {
    for (QvChord& c : chords) c.selected = true;
}

void QvPage::selectNone() {
    for (QvChord& c : chords) c.selected = false;
}

bool QvPage::isSelected(int i) const {
    return i >= 0 && i < chords.count() && chords.at(i).selected;
}

int QvPage::selectedCount() const {
    int n = 0;
    for (const QvChord& c : chords) n += c.selected ? 1 : 0;
    return n;
}

void QvPage::selectionRange(int& first, int& last) const {
    first = last = -1;
    for (int i = 0; i < chords.count(); ++i) {
        if (!chords.at(i).selected) continue;
        if (first < 0) first = i;
        last = i;
    }
}

void QvPage::deleteSelected() {
    // Walking backwards means a removal does not shift the indexes still to visit.
    for (int i = chords.count() - 1; i >= 0; --i)
        if (chords.at(i).selected) chords.remove(i);
    dirty = true;
}

// ---- arrangement points ----------------------------------------------------------------------------

QvAPoint QvPage::apointAt(int i) const {
    if (i < 0 || i >= apoints.count()) return QvAPoint(0);
    return apoints.at(i);
}

int QvPage::setAPoint(const QvAPoint& point, int i) {
    dirty = true;
    if (i < 0 || i >= apoints.count()) return -1;
    apoints.at(i) = point;
    // The new point may be out of order. With points at 0, 48 and 96 and index 0 set to 100, the
    // sort puts it last and 2 is returned.
    return sortAPoints(i);
}

void QvPage::removeAPoint(int i) {
    dirty = true;
    if (i >= 0 && i < apoints.count()) apoints.remove(i);
}

int QvPage::findAPoint(int pos) const {
    for (int i = 0; i < apoints.count(); ++i)
        if (apoints.at(i).pos == pos) return i;
    return -1;
}

void QvPage::addAPoint(int pos) {
    dirty = true;
    if (findAPoint(pos) >= 0) return;
    // Inserting before the first larger position keeps apoints ascending; a point already at pos
    // is left as it is.
    for (int i = 0; i < apoints.count(); ++i) {
        if (apoints.at(i).pos > pos) {
            apoints.insert(QvAPoint(pos), i);
            return;
        }
    }
    apoints.add(QvAPoint(pos));
}

bool QvPage::apointsWithin8Bars() const {
    // 8 * kUnitsPerBar is 384, so a last point exactly on the start of bar 9 still counts as
    // within.
    return apoints.empty() || apoints.at(apoints.count() - 1).pos <= 8 * kUnitsPerBar;
}

// Stable sort by position; returns the new index of the point that was at index `follow` (-1: none).
int QvPage::sortAPoints(int follow) {
    // An index array is sorted instead of the points, so the point that was at follow can be
    // traced. The list is rebuilt only when some index moved.
    int n = apoints.count();
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return apoints.at(a).pos < apoints.at(b).pos; });
    int result = -1;
    bool moved = false;
    for (int i = 0; i < n; ++i) {
        if (order[static_cast<size_t>(i)] == follow) result = i;
        if (order[static_cast<size_t>(i)] != i) moved = true;
    }
    if (moved) {
        Llist<QvAPoint> sorted(n, 1, true);
        for (int i = 0; i < n; ++i) sorted.add(apoints.at(order[static_cast<size_t>(i)]));
        apoints = sorted;
    }
    return result;
}

// ---- length ----------------------------------------------------------------------------------------

int QvPage::length(bool chordsOnly) const {
    // Example: chords 48 + 48 with a last point at 144 (a bar line) count that point's bar: 192 >
    // 96, so the length is 192. A point at 150 gives 150.
    if (dirty) {
        long long sum = 0;
        for (const QvChord& c : chords) sum += c.len;
        long long total = sum;
        if (!apoints.empty()) {
            long long last = apoints.at(apoints.count() - 1).pos;
            if (last % kUnitsPerBar == 0) last += kUnitsPerBar;
            if (last > total) total = last;
        }
        chordsLength = toIntRange(sum);
        cachedLength = toIntRange(total);
        dirty = false;
    }
    return chordsOnly ? chordsLength : cachedLength;
}

int QvPage::bars() const {
    long long len = length(false);
    // Rounds up: 100 units make 3 bars, and an empty page makes 1.
    long long b = (len + kUnitsPerBar - 1) / kUnitsPerBar;
    return b < 1 ? 1 : toIntRange(b);
}

// ---- clearing and the clipboard --------------------------------------------------------------------

void QvPage::clear(QvAPoint* liveArrangement) {
    chords.clear();
    apoints.clear();
    resetLive(liveArrangement);
    dirty = true;
    zoom = 8;
}

void QvPage::copySelectedToClipboard(const PageContext& ctx) const {
    if (!ctx.clipboard) return;
    // Gathered first, so that when the clipboard is this page, its clear does not lose the
    // selection.
    Llist<QvChord> picked(0, 1, true);
    for (const QvChord& c : chords)
        if (c.selected) picked.add(c);
    ctx.clipboard->clear(); // the live arrangement is left alone: copying must not end a break
    for (const QvChord& c : picked) ctx.clipboard->chords.add(c);
    // The clipboard is tagged with the session's current meter, which paste and
    // bringClipboardToMeter later compare against.
    setClipboardIs34(ctx, tripleMeter(ctx));
}

void QvPage::copyAllToClipboard(const PageContext& ctx) const {
    // Copying a page onto itself changes nothing but the meter flag.
    if (!ctx.clipboard || ctx.clipboard == this) {
        setClipboardIs34(ctx, tripleMeter(ctx));
        return;
    }
    ctx.clipboard->clear();
    ctx.clipboard->chords = chords;
    ctx.clipboard->apoints = apoints;
    setClipboardIs34(ctx, tripleMeter(ctx));
}

void QvPage::bringClipboardToMeter(const PageContext& ctx) const {
    if (!ctx.clipboard) return;
    bool triple = tripleMeter(ctx);
    bool is34 = clipboardIs34(ctx);
    // It converts only when the flag and the session meter disagree, then records the meter the
    // content is now on.
    if (!is34 && triple)
        ctx.clipboard->convertMeter(true);
    else if (is34 && !triple)
        ctx.clipboard->convertMeter(false);
    setClipboardIs34(ctx, triple);
}

bool QvPage::paste(int i, bool fromSelection, bool move, const PageContext& ctx) {
    if (!fromSelection) {
        if (!ctx.clipboard) return false;
        // A 4/4 clipboard entering a 3/4 session must first pass the 3/4 question, which may
        // delete from the clipboard. A refusal returns before this page changes.
        if (!clipboardIs34(ctx) && tripleMeter(ctx) && !ctx.clipboard->convertPasteTo34(ctx.prompt))
            return false;
    }
    dirty = true;
    Llist<QvChord> toPaste(0, 1, true);
    if (fromSelection) {
        for (const QvChord& c : chords)
            if (c.selected) toPaste.add(c);
        // pasteSaved keeps each original's selection, so a refused paste can restore it. It also
        // marks the originals a move removes after the insert.
        for (QvChord& c : chords) {
            c.pasteSaved = c.selected;
            c.selected = false;
        }
    } else {
        bringClipboardToMeter(ctx);
        toPaste = ctx.clipboard->chords;
    }
    long long pasteSum = 0;
    // The pasted chords come in selected and are summed for the limit.
    for (QvChord& c : toPaste) {
        c.selected = true;
        c.pasteSaved = false;
        pasteSum += c.len;
    }
    // A move does not grow the page, so it skips the check. Example: a page of 720 units plus 96
    // to paste gives 816, over the limit, so the paste is refused.
    if (!(fromSelection && move) && pasteSum + length(true) > kMaxPageUnits) {
        if (ctx.prompt) {
            Llist<std::string> lines(0, 1, true);
            lines.add("There is not enough free space on this page to paste the selected chords.");
            lines.add("A page can hold maximum " + std::string("16") + " bars. Please select another page.");
            ctx.prompt->messageBox(lines, PromptButtons::Ok, "");
        }
        if (fromSelection) {
            for (QvChord& c : chords) {
                c.selected = c.pasteSaved;
                c.pasteSaved = false;
            }
        }
        return false;
    }
    // An out-of-range i appends, and at advances, so the pasted chords keep their order.
    int at = (i < 0 || i > chords.count()) ? chords.count() : i;
    for (const QvChord& c : toPaste) {
        if (at >= chords.count())
            chords.add(c);
        else
            chords.insert(c, at);
        ++at;
    }
    dirty = true; // the limit check above recomputed the lengths
    if (fromSelection && move) {
        // The pasted copies cleared pasteSaved, so only the originals match here.
        for (int k = chords.count() - 1; k >= 0; --k)
            if (chords.at(k).pasteSaved) chords.remove(k);
        dirty = true;
    }
    if (fromSelection)
        for (QvChord& c : chords) c.pasteSaved = false;
    return true;
}

bool QvPage::replaceFromClipboard(const PageContext& ctx) {
    if (!ctx.clipboard) return false;
    if (!clipboardIs34(ctx) && tripleMeter(ctx) && !ctx.clipboard->convertPasteTo34(ctx.prompt)) return false;
    dirty = true;
    bringClipboardToMeter(ctx);
    // Replacing from itself keeps the chords and points; only the meter conversion applies.
    if (ctx.clipboard != this) {
        chords = ctx.clipboard->chords;
        apoints = ctx.clipboard->apoints;
        sortAPoints(-1);
    }
    return true;
}

// ---- meter conversion ------------------------------------------------------------------------------

namespace {

// Position within its bar, 0..47 also for negative p: -12 gives 36.
int posInBar(int p) {
    int r = p % kUnitsPerBar;
    return r < 0 ? r + kUnitsPerBar : r;
}

// Shifts a position whose place in the bar is from1 or from2. Going to 3/4, 60 (12 in bar 2)
// becomes 64 and 84 (36) becomes 80; other places stay.
struct GridMap {
    int from1, to1, from2, to2;
    int operator()(int p) const {
        if (posInBar(p) == from1) p += to1 - from1;
        if (posInBar(p) == from2) p += to2 - from2;
        return p;
    }
};

} // namespace

// The cumulative end of each chord: lengths 12 and 24 give 12 and 36.
void QvPage::ends(Llist<int>& out) const {
    out.clear();
    long long sum = 0;
    for (const QvChord& c : chords) {
        sum += c.len;
        out.add(toIntRange(sum));
    }
}

void QvPage::convertMeter(bool toTriple) {
    int n = chords.count();
    if (n == 0) return;
    dirty = true;
    const GridMap map = toTriple ? GridMap{12, 16, 36, 32} : GridMap{16, 12, 32, 36};
    Llist<int> e(0, 1, true);
    ends(e);
    // The ends as taken before any change (with the last chord's stretch): step 3 decides on these.
    Llist<int> e3(e);

    // Each chord absorbs the shift of its own end and the next chord gives it up, so the next
    // start moves with it while later ends stay put until they are mapped.
    for (int i = 0; i < n; ++i) {
        QvChord& c = chords.at(i);
        int end = e.at(i);
        int mapped;
        if (toTriple) {
            c.endBefore34 = end;
            int stretched = end;
            // Unstretched, the chord would end at 32 while its start at 24 may move to 32, leaving
            // no length. Stretched to the bar line, it keeps a full beat once its start moves up
            // to 32.
            if (i == n - 1 && posInBar(end) == 36 && c.len == 12) {
                stretched = end + 12;
                e3.at(i) = stretched;
            }
            mapped = map(stretched);
        } else {
            // An end still where the last conversion put it returns to its stored 4/4 end; an end
            // edited since then is mapped.
            mapped = end == c.endAfter34 ? c.endBefore34 : map(end);
        }
        int delta = mapped - end;
        c.len += delta;
        if (i + 1 < n) chords.at(i + 1).len -= delta;
    }

    if (toTriple) {
        for (int i = 0; i < n; ++i) {
            // A half-bar end (24) has no 3/4 beat. It goes to 16 when the next end is a quarter
            // later, else to 32, so two ends never meet: ends 24 and 36 become 16 and 32.
            if (posInBar(e3.at(i)) != 24) continue;
            int d = (i < n - 1 && e3.at(i + 1) == e3.at(i) + 12) ? -8 : 8;
            chords.at(i).len += d;
            if (i + 1 < n) chords.at(i + 1).len -= d;
        }
        long long sum = 0;
        for (QvChord& c : chords) {
            sum += c.len;
            // endAfter34 records the result, so a later return to 4/4 can recognise ends left
            // unedited.
            c.endAfter34 = toIntRange(sum);
        }
    }

    int m = apoints.count();
    for (int i = 0; i < m; ++i) {
        QvAPoint& p = apoints.at(i);
        if (toTriple) {
            p.posBefore34 = p.pos;
            p.pos = map(p.pos);
        } else {
            p.pos = p.pos == p.posAfter34 ? p.posBefore34 : map(p.pos);
        }
    }
    if (toTriple) {
        for (int i = 0; i < m; ++i) {
            QvAPoint& p = apoints.at(i);
            if (posInBar(p.pos) != 24) continue;
            // The next point, mapped from 36 to 32, would sit 8 above, so this one goes down to 16
            // instead.
            bool closeNext = i + 1 < m && apoints.at(i + 1).pos == p.pos + 8;
            p.pos += closeNext ? -8 : 8;
        }
        for (QvAPoint& p : apoints) p.posAfter34 = p.pos;
    }
    // The moves can change the order of the points, so they are sorted again.
    sortAPoints(-1);
}

// A chord end at the half bar with ends a quarter before and after it (12, 24, 36 in a bar) cannot
// fit on 3/4 beats, so chord i is merged into the one before. With del, each merge restarts the
// scan because the ends have shifted; without del, the matches are only counted.
int QvPage::dropChordsOffGrid34(bool del) {
    int count = 0;
    Llist<int> e(0, 1, true);
    for (;;) {
        ends(e);
        int n = chords.count();
        int found = -1;
        for (int i = 1; i <= n - 3; ++i) {
            int end = e.at(i);
            if (posInBar(end) != 24 || e.at(i - 1) != end - 12 || e.at(i + 1) != end + 12) continue;
            if (!del) {
                ++count;
                continue;
            }
            found = i;
            break;
        }
        if (found < 0) return count;
        chords.at(found - 1).len += chords.at(found).len;
        chords.remove(found);
        dirty = true;
        ++count;
    }
}

// The same test for points: a point at 24 with neighbours 12 away. With del, the point before it
// is removed.
int QvPage::dropAPointsOffGrid34(bool del) {
    int count = 0;
    for (;;) {
        int n = apoints.count();
        int found = -1;
        for (int i = 1; i <= n - 2; ++i) {
            int pos = apoints.at(i).pos;
            if (posInBar(pos) != 24 || apoints.at(i + 1).pos != pos + 12 || apoints.at(i - 1).pos != pos - 12)
                continue;
            if (!del) {
                ++count;
                continue;
            }
            found = i;
            break;
        }
        if (found < 0) return count;
        apoints.remove(found - 1);
        dirty = true;
        ++count;
    }
}

bool QvPage::convertPasteTo34(Prompt* prompt) {
    int a = dropChordsOffGrid34(false);
    int b = dropAPointsOffGrid34(false);
    if (a == 0 && b == 0) return true;
    if (!prompt) return false;
    std::string point = "Arrangement Point";
    // Lowercases ASCII capitals so the term reads in lower case inside the sentences.
    std::transform(point.begin(), point.end(), point.begin(),
                   [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; });
    Llist<std::string> lines(0, 1, true);
    lines.add("The clipboard content was created with a music style in 4/4 time. ");
    lines.add("");
    if (a > 0)
        lines.add((a == 1 ? std::string("One chord has") : intToText(a) + " chords have") +
                  " to be deleted in order to align the chords in the actual 3/4 time.");
    if (b > 0)
        lines.add((b == 1 ? "One " + point + " has" : intToText(b) + " " + point + "s have") +
                  " to be deleted in order to align the " + point + "s in the actual 3/4 time.");
    // Only OK deletes: a box closed without an answer counts as Cancel.
    if (prompt->messageBox(lines, PromptButtons::OkCancel, "") != 0) return false;
    // Deletion runs only after OK, and deletes the same chords and points that were counted above.
    dropChordsOffGrid34(true);
    dropAPointsOffGrid34(true);
    return true;
}

// ---- file ------------------------------------------------------------------------------------------

void QvPage::serialize() {
    if (writing) {
        // The elements' own copies of their text are dropped: pages are copied whole into the undo history.
        for (QvChord& c : chords) {
            serializeObject("chords", c);
            c.lines.clear();
        }
        for (QvAPoint& p : apoints) {
            serializeObject("apoints", p);
            p.lines.clear();
        }
        serializeInt("pageZoom", zoom);
        return;
    }
    PageCuts ignored;
    // Reading through serialize uses the 4/4 shortest chord and discards the cut counts.
    read(kShortestChord44, ignored);
}

void QvPage::read(int shortest, PageCuts& cuts) {
    writing = false;
    dirty = true;
    // The page's limits hold for what is read: chords past 768 units (16 bars) are dropped, the one
    // that crosses that line is shortened to end on it. Only the chords kept are copied out of the text.
    int sections = 0;
    // This first pass only counts chord sections, stopping at kMaxChordsPerPage, to size the list
    // once.
    visitSections(lines, "chords", [&sections](int, int) { return ++sections < kMaxChordsPerPage; });
    chords.clear();
    if (sections > 0) chords.setCapacity(sections, false);
    int units = 0;
    visitSections(lines, "chords", [&](int first, int last) {
        // Each later chord is counted under the first limit it meets and skipped. With chords 480,
        // 240 and 96, the third starts at 720 and is cut to 48, the page ends at 768, and a fourth
        // would be past the end.
        if (chords.count() >= kMaxChordsPerPage) {
            ++cuts.chordsPastCount;
            return true;
        }
        if (units >= kMaxPageUnits) {
            ++cuts.chordsPastEnd;
            return true;
        }
        QvChord c(0, 0, 0, kAutoBassArg, false, -1);
        c.lines = linesBetween(lines, first, last);
        c.writing = false;
        const int stored = c.serializeWith(shortest);
        c.lines.clear();
        // stored is the length as written in the text, counted here when it is 0 or less.
        if (stored < 1) ++cuts.chordsNoLength;
        if (units == 0 && stored > kMaxPageUnits) {
            ++cuts.firstTooLong; // already cut to the page by the chord itself
        } else if (c.len > kMaxPageUnits - units) {
            c.len = kMaxPageUnits - units;
            ++cuts.chordsShortened;
        }
        units += c.len;
        chords.add(c);
        return true;
    });
    // Spare capacity left by skipped sections is released.
    if (chords.count() > 0 && chords.capacity > chords.count()) chords.setCapacity(chords.count(), true);

    // Points in position order, one a position (the first read of those at one position stays), and
    // no more than a page holds. Positions are few (0..767), so the points are placed by position as
    // they are read instead of being sorted and thinned out afterwards.
    std::vector<QvAPoint> byPos(kMaxPointPos + 1);
    std::vector<bool> taken(kMaxPointPos + 1, false);
    int distinct = 0;
    visitSections(lines, "apoints", [&](int first, int last) {
        QvAPoint p(0);
        p.lines = linesBetween(lines, first, last);
        p.writing = false;
        p.serialize();
        p.lines.clear();
        // Out-of-range positions are clamped, so a point at -5 shares slot 0 with a point at 0 and
        // is counted as a duplicate if it comes second.
        std::size_t at = static_cast<std::size_t>(std::clamp(p.pos, 0, kMaxPointPos));
        if (taken[at]) {
            ++cuts.pointsSamePlace;
        } else {
            taken[at] = true;
            byPos[at] = std::move(p);
            ++distinct;
        }
        return true;
    });
    apoints.clear();
    // Walking byPos upward yields ascending positions, and only the lowest positions are kept: 200
    // distinct positions keep 192 and count 8.
    int kept = std::min(distinct, kMaxPointsPerPage);
    cuts.pointsPastCount += distinct - kept;
    if (kept > 0) apoints.setCapacity(kept, false);
    for (std::size_t at = 0; at < byPos.size() && apoints.count() < kept; ++at)
        if (taken[at]) apoints.add(byPos[at]);

    serializeInt("pageZoom", zoom);
    // Any zoom read other than 16 becomes 8.
    zoom = zoom == 16 ? 16 : 8;
}
