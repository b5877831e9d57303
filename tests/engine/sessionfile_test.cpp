/*
 * Exercises reading and writing of session files through SessionDoc, whose core holds the session.
 * fillSession sets every field away from what reset leaves, so a save of it can be compared byte
 * for byte with full36.qvs, and a load of that file can be compared field by field with a freshly
 * filled core. Several tests fill doc.lines by hand and call loadFile with an empty path. They
 * then check the rules applied while reading: repeat modes by file version, values brought into
 * range, loops dropped, and limits counted in cuts. Others check version comparison, block
 * skipping, refusal by readSessionText, and the heap used by the largest session with its undo
 * history.
 */
#include "engine/sessionfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <string>
#include <tuple>
#include <vector>

#include "engine/qvcore.h"
#include "engine/qvhistory.h"
#include "model_test_util.h"
#include "tests/common/sessiondoc.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Set only when the compiler defines __SANITIZE_ADDRESS__; the memory test reads it to skip its
// heap figure.
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// Path of a named file in the session group of the model fixtures, as modelFixture resolves it.
std::string fixture(const std::string& name) {
    return modelFixture("session", name);
}

// Every kind of content a session holds: all 36 pages (chords on every page, points on some), a
// page sequence, notes with "=" in them, links and every setting away from its default.
void fillSession(QvCore& core) {
    core.styleNumber = 14;
    core.tempo(133);
    core.key = 5;
    core.sharpFlatMode = 1;
    core.loopStart = 2;
    core.loopEnd = 5;
    core.loopMode = 1;
    core.loopRegionActive = true;
    core.fadeOutMode = -4;
    core.autoCymbal = false;
    core.autoCymbal_nthBar = 8;
    core.cymbalOnPageStart = true;
    core.rewindStyleInLoops = true;
    core.restartStyleOnPageChange = false;
    core.mix.volDrums = 0.75;
    core.mix.mixKick = 0.6;
    core.mix.mixFxCym = 0.125;
    core.mix.volChords = 0.3;
    core.mix.mixB = 0.05;
    for (int p = 0; p < kPageCount; ++p) {
        QvPage& page = core.pages.at(p);
        // Every page gets one chord built from its index. Page 7, for example, gets QvChord(7, 7,
        // 0, kAutoBassArg, false, 48), since 7 % 3 - 1 is 0; the third argument runs -1, 0, 1
        // across pages.
        page.addChord(QvChord(p % 12, p % 20, p % 3 - 1, kAutoBassArg, false, 48), -1);
        // Pages 0, 5, ..., 35 get a second chord; on page 5 it is QvChord(0, 4, 0, 9, true, 24),
        // from (5 + 7) % 12 and (5 + 4) % 12.
        if (p % 5 == 0) page.addChord(QvChord((p + 7) % 12, 4, 0, (p + 4) % 12, true, 24), -1);
        // Pages 0, 7, 14, 21, 28 and 35 get two points, at 0 and at 24 + p (38 on page 14). The
        // second point is copied into a local, so its changes only reach the page through
        // setAPoint.
        if (p % 7 == 0) {
            page.addAPoint(0);
            page.addAPoint(24 + p);
            QvAPoint point = page.apointAt(1);
            point.applyKind(11, true, false);
            point.cym = 6;
            point.oB = false;
            page.setAPoint(point, 1);
        }
        // Only the last page has a zoom set here; the others keep the value reset leaves.
        if (p == 35) page.zoom = 16;
    }
    // Cleared first so the sequence is exactly these six slots, with page 0 repeated and the last
    // page, 35, included.
    core.pageSlots.clear();
    for (int s : {0, 1, 2, 0, 35, 10}) core.pageSlots.add(s);
    core.sessionNotes.add("Intro: 4 bars");
    // An empty note line still counts, which is why three notes read back.
    core.sessionNotes.add("");
    core.sessionNotes.add("capo=2, key=G");
    // Only links 0 and 3 are set: a file path, and a text with "?" and "=" in it.
    core.sessionLinks.at(0) = "/home/me/lyrics.txt";
    core.sessionLinks.at(3) = "www.example.org/tabs?a=b";
}

// Resets the core before loading, so anything the file leaves out reads as the reset value; the
// nokey test relies on this for key 0.
bool loadDoc(SessionDoc& doc, const std::string& path) {
    doc.core.reset();
    return doc.loadFile(kSessionHeader, path);
}

} // namespace

// The version is set to 1.1 before saving to show that saveFile writes and records 2.2 whatever
// the document held.
TEST(SessionFile, FullSessionIsWrittenByteExactly) {
    ScratchDir dir;
    SessionDoc doc;
    fillSession(doc.core);
    doc.fileVersion = "1.1";
    std::string path = dir.path("full.qvs");
    ASSERT_TRUE(doc.saveFile(kSessionHeader, path));
    EXPECT_EQ(doc.fileVersion, "2.2");
    EXPECT_EQ(fileBytes(path), fileBytes(fixture("full36.qvs")));
}

// Loads full36.qvs and checks it against a freshly filled core. It compares a sample of the
// settings, then every chord (equals and len), every point and every zoom, and finally a save that
// must reproduce the file's bytes.
TEST(SessionFile, FullSessionReadsBackWhole) {
    SessionDoc doc;
    ASSERT_TRUE(loadDoc(doc, fixture("full36.qvs")));
    SessionDoc expected;
    fillSession(expected.core);
    const QvCore& a = doc.core;
    const QvCore& b = expected.core;
    EXPECT_EQ(doc.fileVersion, "2.2");
    EXPECT_FALSE(doc.waltzNotice);
    EXPECT_EQ(a.styleNumber, 14);
    EXPECT_EQ(a.tempoValue, 133);
    EXPECT_EQ(a.key, 5);
    EXPECT_EQ(a.sharpFlatMode, 1);
    EXPECT_EQ(a.loopStart, 2);
    EXPECT_EQ(a.loopEnd, 5);
    EXPECT_EQ(a.loopMode, 1);
    EXPECT_TRUE(a.loopRegionActive);
    EXPECT_EQ(a.fadeOutMode, -4);
    EXPECT_FALSE(a.autoCymbal);
    EXPECT_EQ(a.autoCymbal_nthBar, 8);
    EXPECT_TRUE(a.cymbalOnPageStart);
    EXPECT_TRUE(a.rewindStyleInLoops);
    EXPECT_FALSE(a.restartStyleOnPageChange);
    EXPECT_DOUBLE_EQ(a.mix.volDrums, 0.75);
    EXPECT_DOUBLE_EQ(a.mix.mixFxCym, 0.125);
    EXPECT_DOUBLE_EQ(a.mix.mixB, 0.05);
    EXPECT_EQ(a.mix.forStyle, -1); // the session mix has no style line
    ASSERT_EQ(a.pages.count(), kPageCount);
    for (int p = 0; p < kPageCount; ++p) {
        const QvPage& pa = a.pages.at(p);
        const QvPage& pb = b.pages.at(p);
        ASSERT_EQ(pa.chordCount(), pb.chordCount()) << p;
        for (int c = 0; c < pa.chordCount(); ++c) {
            EXPECT_TRUE(pa.chordAt(c).equals(pb.chordAt(c))) << p << " " << c;
            EXPECT_EQ(pa.chordAt(c).len, pb.chordAt(c).len);
        }
        ASSERT_EQ(pa.apointCount(), pb.apointCount()) << p;
        for (int k = 0; k < pa.apointCount(); ++k) {
            EXPECT_EQ(pa.apointAt(k).pos, pb.apointAt(k).pos);
            EXPECT_EQ(pa.apointAt(k).cym, pb.apointAt(k).cym);
            EXPECT_EQ(pa.apointAt(k).oB, pb.apointAt(k).oB);
            EXPECT_EQ(pa.apointAt(k).mBass, pb.apointAt(k).mBass);
        }
        EXPECT_EQ(pa.zoom, pb.zoom);
    }
    ASSERT_EQ(a.pageSlots.count(), 6);
    EXPECT_EQ(a.pageSlots.at(4), 35);
    ASSERT_EQ(a.sessionNotes.count(), 3);
    EXPECT_EQ(a.sessionNotes.at(2), "capo=2, key=G");
    EXPECT_EQ(a.sessionLinks.at(3), "www.example.org/tabs?a=b");
    // Written back, the file is unchanged.
    ScratchDir dir;
    ASSERT_TRUE(doc.saveFile(kSessionHeader, dir.path("again.qvs")));
    EXPECT_EQ(fileBytes(dir.path("again.qvs")), fileBytes(fixture("full36.qvs")));
}

TEST(SessionFile, LegacyFileOfVersion11) {
    SessionDoc doc;
    ASSERT_TRUE(loadDoc(doc, fixture("legacy11.qvs")));
    EXPECT_EQ(doc.fileVersion, "1.1");
    // Repeat mode 2 of version 1.x was the loop region.
    EXPECT_EQ(doc.core.loopMode, 0);
    EXPECT_TRUE(doc.core.loopRegionActive);
    EXPECT_EQ(doc.core.styleNumber, 26);
    EXPECT_TRUE(doc.waltzNotice);
    // No page sequence block: page 0 only.
    ASSERT_EQ(doc.core.pageSlots.count(), 1);
    EXPECT_EQ(doc.core.pageSlots.at(0), 0);
    EXPECT_EQ(doc.core.pages.at(0).chordCount(), 2);
}

// Each case is the version line written (none when empty), the loopMode and loopRegionActive
// written, and the pair expected after reading. With no version line, mode 1 stays and the region
// reads false. Under 1.1, mode 5 becomes 0 with the region on; under 2.0 it becomes 2 with the
// region off. Under 2.2, mode 2 and the region stay, while -4 becomes 0.
TEST(SessionFile, RepeatModeRulesByVersion) {
    struct Case {
        std::string version;
        int loopMode;
        bool region;
        int wantMode;
        bool wantRegion;
    };
    for (const Case& c :
         {Case{"", 1, true, 1, false}, Case{"1.1", 5, false, 0, true}, Case{"2.0", 5, false, 2, false},
          Case{"2.2", 2, true, 2, true}, Case{"2.2", -4, false, 0, false}}) {
        SessionDoc doc;
        doc.core.reset();
        // The text is built in doc.lines, and loadFile is then called with an empty path to read
        // it from there.
        doc.lines.clear();
        doc.lines.add("<QuoVelanta Session>");
        if (!c.version.empty()) doc.lines.add("fileVersion=" + c.version);
        doc.lines.add("loopMode=" + std::to_string(c.loopMode));
        doc.lines.add(std::string("loopRegionActive=") + (c.region ? "true" : "false"));
        doc.lines.add("</QuoVelanta Session>");
        ASSERT_TRUE(doc.loadFile(kSessionHeader, ""));
        EXPECT_EQ(doc.core.loopMode, c.wantMode) << c.version << " " << c.loopMode;
        EXPECT_EQ(doc.core.loopRegionActive, c.wantRegion) << c.version << " " << c.loopMode;
    }
}

// The load fails and the core is left as reset left it: style 0 and no chords on page 0, with
// nothing of the truncated file taken over.
TEST(SessionFile, TruncatedFileDoesNotLoad) {
    SessionDoc doc;
    doc.core.reset();
    EXPECT_FALSE(doc.loadFile(kSessionHeader, fixture("truncated.qvs")));
    EXPECT_EQ(doc.core.styleNumber, 0);
    EXPECT_EQ(doc.core.pages.at(0).chordCount(), 0);
}

TEST(SessionFile, FileWithoutItsOwnKeyKeepsTheDefaultKey) {
    SessionDoc doc;
    ASSERT_TRUE(loadDoc(doc, fixture("nokey.qvs")));
    // The first chord's key is 5 and a point block carries "key=9": neither is the session's key.
    EXPECT_EQ(doc.core.key, 0);
    EXPECT_EQ(doc.core.pages.at(1).chordAt(0).key, 5);
    EXPECT_EQ(doc.core.styleNumber, 3);
    EXPECT_EQ(doc.core.tempoValue, 96);
}

TEST(SessionFile, BadValuesAreBroughtIntoRange) {
    SessionDoc doc;
    // The file claims version 3.0, newer than the 2.2 this code writes; it still loads, and the
    // version is kept as read.
    ASSERT_TRUE(loadDoc(doc, fixture("badvalues.qvs")));
    EXPECT_EQ(doc.fileVersion, "3.0");
    EXPECT_EQ(doc.core.key, 11);         // -13
    EXPECT_EQ(doc.core.tempoValue, 220); // 500
    EXPECT_EQ(doc.core.loopMode, 0);     // -2
    EXPECT_EQ(doc.core.loopStart, -1);   // start after end
    EXPECT_EQ(doc.core.loopEnd, -1);
    EXPECT_FALSE(doc.core.loopRegionActive);
    ASSERT_EQ(doc.core.pageSlots.count(), 2); // 36 and -1 dropped; x reads as 0
    EXPECT_EQ(doc.core.pageSlots.at(0), 4);
    EXPECT_EQ(doc.core.pageSlots.at(1), 0);
    EXPECT_DOUBLE_EQ(doc.core.mix.volBass, 1.0);  // "abc" reads as 1.0
    EXPECT_DOUBLE_EQ(doc.core.mix.volDrums, 1.0); // 7.5 clamped
}

// Each case is a loop start and end written with the region active, and whether they survive. A
// loop that fails reads as -1 for both ends with the region off. End 16 fails while 15 is kept; a
// start of -1 with a real end fails, as does -5 to -1. The pair -1 to -1 and the one-slot loop 3
// to 3 are kept.
TEST(SessionFile, LoopsOutsideTheSequenceAreDeactivated) {
    for (auto [start, end, keep] :
         {std::tuple{0, 15, true}, std::tuple{0, 16, false}, std::tuple{-1, 3, false},
          std::tuple{-1, -1, true}, std::tuple{3, 3, true}, std::tuple{-5, -1, false}}) {
        SessionDoc doc;
        doc.core.reset();
        doc.lines.clear();
        for (const std::string& l : std::vector<std::string>{
                 "<QuoVelanta Session>", "fileVersion=2.2", "loopStart=" + std::to_string(start),
                 "loopEnd=" + std::to_string(end), "loopRegionActive=true", "</QuoVelanta Session>"})
            doc.lines.add(l);
        ASSERT_TRUE(doc.loadFile(kSessionHeader, ""));
        EXPECT_EQ(doc.core.loopStart, keep ? start : -1) << start << " " << end;
        EXPECT_EQ(doc.core.loopEnd, keep ? end : -1);
        EXPECT_EQ(doc.core.loopRegionActive, keep);
    }
}

// isVersionNewer(a, b) tells whether b is newer than a. As the cases show, one digit on each side
// of the dot is compared, a non-digit counting 0: "2.10" reads as 21 and is not newer than 22,
// while "x.5" reads as 5 and is older than 11.
TEST(SessionFile, VersionComparison) {
    EXPECT_TRUE(isVersionNewer("2.2", "3.0"));
    EXPECT_TRUE(isVersionNewer("2.2", "2.3"));
    EXPECT_FALSE(isVersionNewer("2.2", "2.2"));
    EXPECT_FALSE(isVersionNewer("2.2", "2.1"));
    EXPECT_FALSE(isVersionNewer("2.2", "10"));
    EXPECT_FALSE(isVersionNewer("2.2", ""));
    EXPECT_FALSE(isVersionNewer("2.2", "2.10")); // counts as 21
    EXPECT_FALSE(isVersionNewer("2.2", "2.x3")); // a non-digit counts 0: 20
    EXPECT_TRUE(isVersionNewer("x.5", "1.1"));   // 5 < 11
}

// Only lines outside every block remain. An opening <name> line through its closing </name> line
// is dropped with all it holds, nested <chords> included, while note=<b>, a value holding a tag,
// stays.
TEST(SessionFile, TopLevelLinesSkipEveryBlock) {
    Text_ lines;
    for (const char* l : {"a=1", "<chord page 0>", "<chords>", "key=4", "</chords>", "pageZoom=8",
                          "</chord page 0>", "note=<b>", "<pageSlots>", "i=0", "</pageSlots>", "z=2"})
        lines.add(l);
    Text_ top = topLevelLines(lines);
    ASSERT_EQ(top.count(), 3);
    EXPECT_EQ(top.at(0), "a=1");
    EXPECT_EQ(top.at(1), "note=<b>");
    EXPECT_EQ(top.at(2), "z=2");
}

namespace {

// A HistoryClient adding nothing, given to QvHistory as the client its constructor takes.
struct QuietClient : HistoryClient {};

} // namespace

TEST(SessionFile, ReadingKeepsTheSessionsLimits) {
    SessionDoc doc;
    doc.core.reset();
    fillLargestSession(doc.core);
    // Beyond every limit: a 17th bar of chords, more points, slots, notes and a longer link.
    doc.core.pages.at(3).addChord(QvChord(), -1);
    // Lengthening the first chord to 20 pushes the page past its 16 bars, so reading cuts the page
    // to exactly kMaxPageUnits.
    doc.core.pages.at(3).chords.at(0).len = 20;
    for (int i = 0; i < 40; ++i) doc.core.pageSlots.add(1);
    doc.core.sessionNotes.add("one line too many");
    // The link is kMaxLinkBytes - 1 single bytes, then a two-byte character, then xx. A cut at
    // kMaxLinkBytes would fall inside the character, so the read keeps only the kMaxLinkBytes - 1
    // bytes before it.
    doc.core.sessionLinks.at(2) = std::string(kMaxLinkBytes - 1, 'l') + "\xC3\xBC" + "xx";
    TempDir dir;
    ASSERT_TRUE(doc.saveFile(kSessionHeader, dir.file("big.qvs")));
    SessionDoc back;
    ASSERT_TRUE(loadDoc(back, dir.file("big.qvs")));
    EXPECT_EQ(back.core.pages.at(3).length(true), kMaxPageUnits);
    EXPECT_EQ(back.core.pages.at(3).chordCount(), kMaxChordsPerPage - 4); // 20 + 187 x 4 + the cut one
    EXPECT_EQ(back.core.pageSlots.count(), kMaxPageSlots);
    EXPECT_EQ(back.core.sessionNotes.count(), kMaxNoteLines);
    EXPECT_EQ(back.core.sessionLinks.at(2).size(), std::size_t(kMaxLinkBytes - 1)); // "ü" is not split
    // describe() turns the counts in cuts into sentences; the first one here counts the 5 chords
    // left out past the 16 bars.
    EXPECT_EQ(back.cuts.describe().at(0), "5 chords beyond the 16 bars a page holds: left out.");
}

// Builds a file text by hand with CRLF lines, writes it, and checks what reading keeps and what it
// counts in doc.cuts. Page 0 has 200 chords and 200 points; page 1 has chords of lengths 700, -5,
// 100 and 0; page 2 has one chord of 1000; then come blocks that no page can take.
TEST(SessionFile, ReadingCountsWhatTheLimitsLeaveOut) {
    std::string t = "<QuoVelanta Session>\r\n<chord page 0>\r\n";
    for (int i = 0; i < 200; ++i) t += "<chords>\r\nlen=1\r\n</chords>\r\n";
    // Positions run 0 to 194 and then 0 to 4 again, giving the 5 points in the same place; of the
    // 195 distinct positions, 3 lie beyond the point limit.
    for (int i = 0; i < 200; ++i) t += "<apoints>\r\npos=" + std::to_string(i % 195) + "\r\n</apoints>\r\n";
    t += "</chord page 0>\r\n<chord page 1>\r\n";
    for (const char* len : {"700", "-5", "100", "0"})
        t += std::string("<chords>\r\nlen=") + len + "\r\n</chords>\r\n";
    // A first chord past the 16 bars; page 1 again, "-1", "05" and an unclosed page 4: no page reads them.
    t += "</chord page 1>\r\n<chord page 2>\r\n<chords>\r\nlen=1000\r\n</chords>\r\n</chord page 2>\r\n";
    for (const char* name : {"1", "-1", "05"})
        t += std::string("<chord page ") + name + ">\r\n</chord page " + name + ">\r\n";
    for (int i = 0; i < 203; ++i) // 203 blocks past the 36, three names of them twice
        t += "<chord page " + std::to_string(36 + i % 200) + ">\r\n</chord page " +
             std::to_string(36 + i % 200) + ">\r\n";
    t += "<chord page 4>\r\n<chords>\r\nlen=48\r\n</chords>\r\n"; // never closed
    // Slot 1 is kept; 36 and -1 name no page and make the 2 in slotsNoPage.
    t += "<pageSlots>\r\ni=1\r\ni=36\r\ni=-1\r\n</pageSlots>\r\n</QuoVelanta Session>\r\n";
    TempDir dir;
    ASSERT_TRUE(writeFileAtomic(dir.file("cut.qvs"), t));
    SessionDoc doc;
    ASSERT_TRUE(loadDoc(doc, dir.file("cut.qvs")));
    const QvPage& page = doc.core.pages.at(1);
    ASSERT_EQ(page.chordCount(), 3); // 700, the shortest chord (12), the rest of the 16 bars (56)
    EXPECT_EQ(page.chordLength(1), kShortestChord44);
    // 700 + 12 + 56 fill the 16 bars, so 100 is cut to 56 (the one shortened chord) and the
    // 0-length chord comes after the page is full.
    EXPECT_EQ(page.chordLength(2), 56);
    EXPECT_EQ(doc.core.pages.at(0).apointAt(kMaxPointsPerPage - 1).pos, kMaxPointsPerPage - 1);
    const SessionCuts& c = doc.cuts;
    EXPECT_EQ(std::make_tuple(c.pages.chordsPastCount, c.pages.chordsPastEnd, c.pages.chordsShortened),
              std::make_tuple(8, 1, 1));
    EXPECT_EQ(
        std::make_tuple(c.pages.pointsPastCount, c.pages.pointsSamePlace, c.pagesPastCount, c.slotsNoPage),
        std::make_tuple(3, 5, 203, 2));
    // pagesUnread counts the repeated page 1, "-1", "05" and the unclosed page 4; pagesPastCount
    // counts the 203 blocks named 36 and up, repeats included.
    EXPECT_EQ(std::make_tuple(c.pages.firstTooLong, c.pages.chordsNoLength, c.pagesUnread),
              std::make_tuple(1, 1, 4));
    // Page 2's first chord of 1000 is cut to the whole page, the firstTooLong case, rather than
    // dropped.
    EXPECT_EQ(doc.core.pages.at(2).chordLength(0), kMaxPageUnits);
    EXPECT_EQ(c.describe().at(3), "1 first chord longer than the 16 bars of its page: shortened to them.");
    EXPECT_EQ(c.describe().at(8),
              "4 chord pages not named by a page number, repeating a page already read or not closed: left "
              "out.");
    EXPECT_EQ(doc.core.pages.at(0).lines.count() + page.lines.count(), 0); // no text stays with the pages
}

// The largest session fillLargestSession builds must stay under both file limits and read back
// with every page at its chord and point limits. It must also fit in memory together with its
// history.
TEST(SessionFile, TheLargestSessionFitsTheFileLimitsAndMemoryWithItsHistory) {
    QvCore live;
    StepControl clock;
    fillLargestSession(live);
    SessionDoc doc;
    doc.core = live;
    TempDir dir;
    ASSERT_TRUE(doc.saveFile(kSessionHeader, dir.file("largest.qvs")));
    std::string bytes;
    ASSERT_TRUE(readFileBytes(dir.file("largest.qvs"), bytes));
    EXPECT_LT(bytes.size(), kMaxSessionFileBytes);
    Text_ text;
    ASSERT_EQ(readSessionText(dir.file("largest.qvs"), text), FileProblem::None);
    EXPECT_LT(text.count(), kMaxSessionFileLines);
    // Read back whole.
    SessionDoc back;
    ASSERT_TRUE(loadDoc(back, dir.file("largest.qvs")));
    for (int p = 0; p < kPageCount; ++p) {
        EXPECT_EQ(back.core.pages.at(p).chordCount(), kMaxChordsPerPage);
        EXPECT_EQ(back.core.pages.at(p).apointCount(), kMaxPointsPerPage);
    }
    EXPECT_EQ(back.core.sessionNotes.count(), kMaxNoteLines);
    // The live session and 100 undo steps of it stay under 300 MB.
    const std::size_t before = mallinfo2().uordblks;
    {
        QuietClient client;
        // The session read from the file, as an open leaves it.
        QvHistory history(back.core, clock, client);
        history.reset("[Open session]");
        for (int i = 0; i < 120; ++i) {
            // Edit i changes chord 0 on page i % 36 to key i % 12; edit 40, for instance, sets
            // page 4 to key 4.
            back.core.pages.at(i % kPageCount).chords.at(0).key = i % 12;
            history.record("Edit " + std::to_string(i), false);
        }
        // AddressSanitizer keeps its own heap, which the C library's figures do not see.
        if (kAddressSanitizer) GTEST_SKIP() << "heap use is not measured under AddressSanitizer";
        const std::size_t used = mallinfo2().uordblks - before + sizeof(QvCore);
        std::printf("largest session: %zu bytes in file, %.1f MB for 100 undo steps\n", bytes.size(),
                    used / 1e6);
        // 300 << 20 is 300 MiB, or 314,572,800 bytes.
        EXPECT_LT(used, std::size_t(300) << 20);
    }
}

// readSessionText refuses a missing file, a folder, and the truncated fixture as wrong content. It
// also refuses a file over the line limit or, once grown sparsely to 3 GiB (3 << 30 bytes), over
// the byte limit.
TEST(SessionFile, FilesNoSessionCouldBeAreRefusedUnread) {
    TempDir dir;
    Text_ text;
    EXPECT_EQ(readSessionText(dir.file("none.qvs"), text), FileProblem::NotFound);
    EXPECT_EQ(readSessionText(dir.folder(), text), FileProblem::NotAFile);
    EXPECT_EQ(readSessionText(fixture("truncated.qvs"), text), FileProblem::WrongContent);
    // Past the byte or line limit: too large, whatever it holds.
    std::string many =
        "<QuoVelanta Session>\r\n" + std::string(kMaxSessionFileLines, '\n') + "</QuoVelanta Session>\r\n";
    ASSERT_TRUE(writeFileAtomic(dir.file("lines.qvs"), many));
    EXPECT_EQ(readSessionText(dir.file("lines.qvs"), text), FileProblem::TooLarge);
    std::filesystem::resize_file(dir.file("lines.qvs"), std::uintmax_t(3) << 30); // sparse: costs no disk
    EXPECT_EQ(readSessionText(dir.file("lines.qvs"), text), FileProblem::TooLarge);
    // The last refusal leaves text with no lines.
    EXPECT_EQ(text.count(), 0);
}
