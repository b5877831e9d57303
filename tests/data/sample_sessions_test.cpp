// The sample sessions: each is written exactly as the program writes sessions, names a shipped style,
// keeps its chords and points on that style's beat grid, shows what it was made to show, and plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "app/qvcontext.h"
#include "engine/sessionfile.h"
#include "platform/recordingmidibackend.h"
#include "tests/common/fakeclock.h"
#include "tests/common/sessiondoc.h"
#include "tests/data/shipped_data.h"
#include "tests/data/style_checks.h"

using namespace shipped;
namespace fs = std::filesystem;

namespace {

// Counts every question; answers as if the box were closed.
class CountingPrompt : public Prompt {
  public:
    // Any question at all counts against a sample; -1 answers as if the box were closed.
    int questions = 0;
    int messageBox(const Llist<std::string>&, PromptButtons, const std::string&) override {
        ++questions;
        return -1;
    }
};

// The core is reset first so a reused doc keeps nothing from an earlier load; returns whether
// loadFile accepted the file under the session header.
bool load(SessionDoc& doc, const std::string& path) {
    doc.core.reset();
    return doc.loadFile(kSessionHeader, path);
}

// A file that cannot be read fails the current test and gives empty bytes.
std::string bytesOf(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(readFileBytes(path, bytes)) << path;
    return bytes;
}

// Returns a reference to one static string that every call overwrites, so the name must be used
// before the next call.
const std::string& nameOf(const std::string& path) {
    static std::string name;
    name = fs::path(path).filename().string();
    return name;
}

// Returns the first sample, in sorted order, whose path contains part; with none it records a
// failure and returns an empty path.
std::string sampleNamed(const std::string& part) {
    for (const std::string& p : samplePaths())
        if (p.find(part) != std::string::npos) return p;
    ADD_FAILURE() << "no sample session named like " << part;
    return {};
}

// The render of a song cut to the chords that its bass and its chord parts both play: an intro of
// drums alone, a bar of silence or of the bass alone leaves the harmony to the soloist.
StyleRender playedChords(StyleRender r) {
    // Tracks 1 to 6 that are on (mode not 0) are sorted by type: type 1 channels into bass, every
    // other type into chords; track 0 is left out.
    std::set<int> bass, chords;
    for (int t = 1; t < 7; ++t)
        if (r.style.tracks.at(t).mode != 0)
            (r.style.tracks.at(t).type == 1 ? bass : chords).insert(r.channelOfTrack[t]);
    const std::vector<Sounding> notes = soundingNotes(r, nullptr);
    // A group plays in a span when any of its channels has a note starting at or after the span's
    // start and before its end.
    auto plays = [&notes](const std::set<int>& channels, const ChordSpan& span) {
        return std::any_of(notes.begin(), notes.end(), [&](const Sounding& n) {
            return channels.count(n.channel) && n.on >= span.start && n.on < span.end;
        });
    };
    // A span with no bass onset or no chord onset is dropped; with no bass track at all every span
    // goes, and the caller's assert on an empty chords list fails.
    std::erase_if(r.chords,
                  [&](const ChordSpan& span) { return !plays(bass, span) || !plays(chords, span); });
    return r;
}

} // namespace

// Each sample loaded and saved again must give the same bytes, be of the current session version
// and raise no waltz notice; at least five samples must exist.
TEST(SampleSessions, EverySampleIsWrittenExactlyAsTheProgramWritesSessions) {
    const std::vector<std::string> paths = samplePaths();
    ASSERT_GE(paths.size(), 5u);
    const std::string out = freshFolder("sessions");
    for (const std::string& path : paths) {
        SessionDoc doc;
        ASSERT_TRUE(load(doc, path)) << path;
        EXPECT_EQ(doc.fileVersion, kSessionVersion) << path;
        EXPECT_FALSE(doc.waltzNotice) << path;
        EXPECT_FALSE(isVersionNewer(kSessionVersion, doc.fileVersion)) << path;
        const std::string copy = out + "/" + nameOf(path);
        ASSERT_TRUE(doc.saveFile(kSessionHeader, copy));
        EXPECT_EQ(bytesOf(copy), bytesOf(path)) << path;
    }
    fs::remove_all(out);
}

// Each sample opens in a fresh context with a recording backend and a prompt that counts
// questions; the inner scope destroys the context before the count is checked, so a question while
// closing counts too.
TEST(SampleSessions, EverySampleOpensWithoutAQuestionAndPlays) {
    for (const std::string& path : samplePaths()) {
        const std::string work = freshFolder("play");
        FakeClock clock(1000);
        CountingPrompt prompt;
        QvContext::Setup setup = testSetup(work, clock, stylesFolder());
        setup.prompt = &prompt;
        {
            QvContext ctx(std::move(setup));
            QvEngine& engine = ctx.engine;
            QvCore& core = engine.core;
            ASSERT_TRUE(ctx.app.openSession(path)) << path;
            EXPECT_EQ(ctx.app.sessionPath, path);
            EXPECT_EQ(engine.styles.current().id, core.styleNumber) << path;
            // Opening leaves a single history entry.
            EXPECT_EQ(ctx.history.count(), 1) << path;

            // Two bars from the start of the song, captured.
            MidiOutput& midi = *ctx.midi;
            // Playing starts as capture() in shipped_data does: from 0, capture on, the mix sent
            // at time 0, then play.
            core.playFrom(0, false, false);
            midi.startMidiCapture();
            core.applyMix(core.masterVolume(), true);
            ctx.app.togglePlay();
            // Two bars in capture time, which runs at 8 to a step.
            const int end = 2 * core.stepsPerBar() * 8;
            while (midi.captureTime < end) core.updatePlayback(false, false);
            std::set<int> channels;
            for (int i = 0; i < midi.captureList.count(); ++i) {
                const MidiEvent& e = midi.captureList.at(i);
                // Only note-ons with a velocity above 0 count; a note-on of velocity 0 ends a
                // note.
                if ((e.status & 0xF0) == 0x90 && e.data2 > 0) channels.insert(e.channel());
            }
            midi.capturing = false;
            // Play is toggled off only if it is still on, so the context closes stopped.
            if (engine.stepControl.isPlaying()) ctx.app.togglePlay();
            EXPECT_GE(channels.size(), 2u) << path << ": too few parts sound in the first two bars";
        }
        EXPECT_EQ(prompt.questions, 0) << path;
        fs::remove_all(work);
    }
}

// Each song's render is first cut by playedChords, then checked by the four problem lists, each
// reported under the file name.
TEST(SampleSessions, EverySongHasTheRightBassInPlayableParts) {
    StyleRenderer renderer(stylesFolder());
    for (const std::string& path : samplePaths()) {
        const StyleRender r = playedChords(renderer.renderSession(path));
        ASSERT_FALSE(r.chords.empty()) << path;
        for (const auto& problems :
             {renderProblems(r), bassProblems(r), partProblems(r), arrangingProblems(r)})
            EXPECT_TRUE(problems.empty()) << nameOf(path) << ":\n" << joined(problems);
    }
}

TEST(SampleSessions, ChordsAndPointsLieOnTheirStylesBeatGrid) {
    Styles library(stylesFolder());
    for (const std::string& path : samplePaths()) {
        SessionDoc doc;
        ASSERT_TRUE(load(doc, path));
        ASSERT_GE(library.indexOfId(doc.core.styleNumber), 0) << path;
        // Chord lengths and point positions are in units of 48 to a bar, so a beat is 16 units in
        // 3/4 and 12 in 4/4; each must be a whole number of beats.
        const int beat = library.is34(doc.core.styleNumber) ? 16 : 12;
        for (int p = 0; p < kPageCount; ++p) {
            const QvPage& page = doc.core.pages.at(p);
            int end = 0;
            for (int c = 0; c < page.chordCount(); ++c) {
                EXPECT_EQ(page.chordLength(c) % beat, 0) << path << " page " << p << " chord " << c;
                end += page.chordLength(c);
            }
            // All chords of a page must end within 768 units.
            EXPECT_LE(end, 768) << path << " page " << p;
            for (int a = 0; a < page.apointCount(); ++a) {
                EXPECT_EQ(page.apointAt(a).pos % beat, 0) << path << " page " << p << " point " << a;
                if (a > 0) {
                    // Points must lie in strictly rising order.
                    EXPECT_GT(page.apointAt(a).pos, page.apointAt(a - 1).pos) << path;
                }
            }
        }
        // Every page used by an entry of the play order must hold at least one chord.
        for (int i = 0; i < doc.core.pageSlots.count(); ++i)
            EXPECT_GT(doc.core.pages.at(doc.core.pageSlots.at(i)).chordCount(), 0) << path << " entry " << i;
    }
}

TEST(SampleSessions, EachSampleShowsWhatItWasMadeFor) {
    Styles library(stylesFolder());
    // Assumes the sample's style is in the library; the grid test asserts that indexOfId finds it.
    auto styleOf = [&library](const SessionDoc& doc) -> const StyleFile& {
        return library.at(library.indexOfId(doc.core.styleNumber));
    };
    {
        // A 4/4 song of several pages, played in an order with repeats, with slash chords and inversions.
        SessionDoc doc;
        ASSERT_TRUE(load(doc, sampleNamed("Pop Song")));
        EXPECT_FALSE(styleOf(doc).is34());
        std::set<int> pages;
        for (int i = 0; i < doc.core.pageSlots.count(); ++i) pages.insert(doc.core.pageSlots.at(i));
        // At least four distinct pages, and more entries than distinct pages, so some page is
        // played again.
        EXPECT_GE(pages.size(), 4u);
        EXPECT_GT(doc.core.pageSlots.count(), int(pages.size()));
        bool slash = false, inversion = false;
        for (int p : pages)
            for (int c = 0; c < doc.core.pages.at(p).chordCount(); ++c) {
                const QvChord chord = doc.core.pages.at(p).chordAt(c);
                // A chord whose bass is not automatic counts as a slash chord.
                slash = slash || !chord.autoBass;
                inversion = inversion || chord.inversion != 0;
            }
        EXPECT_TRUE(slash && inversion);
    }
    {
        SessionDoc doc;
        ASSERT_TRUE(load(doc, sampleNamed("Waltz")));
        EXPECT_TRUE(styleOf(doc).is34());
    }
    {
        // Every kind of arrangement point and every cymbal, with the automatic cymbals on.
        SessionDoc doc;
        ASSERT_TRUE(load(doc, sampleNamed("Arrangement")));
        std::set<int> kinds, cymbals;
        bool hitOnly = false, silentPoint = false;
        for (int p = 0; p < kPageCount; ++p)
            for (int a = 0; a < doc.core.pages.at(p).apointCount(); ++a) {
                QvAPoint point = doc.core.pages.at(p).apointAt(a);
                cymbals.insert(point.cym);
                hitOnly = hitOnly || !point.arrangeEnabled;
                silentPoint = silentPoint || !point.fillEnabled;
                // A kind counts as used when applyKind(k, false, true) returns text starting with
                // '#'; all 19 kinds and every cymbal number from 0 to 7 must occur somewhere.
                for (int k = 0; k < 19; ++k)
                    if (point.applyKind(k, false, true).rfind("#", 0) == 0) kinds.insert(k);
            }
        EXPECT_EQ(kinds.size(), 19u);
        EXPECT_EQ(cymbals, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        EXPECT_TRUE(hitOnly && silentPoint);
        EXPECT_TRUE(doc.core.autoCymbal && doc.core.cymbalOnPageStart);
    }
    {
        SessionDoc doc;
        ASSERT_TRUE(load(doc, sampleNamed("Loop And Fade")));
        EXPECT_TRUE(doc.core.loopRegionActive);
        EXPECT_TRUE(doc.core.loopRegionUsable());
        EXPECT_NE(doc.core.fadeOutMode, 0);
        EXPECT_GE(doc.core.sessionNotes.count(), 2);
        int links = 0;
        for (int i = 0; i < doc.core.sessionLinks.count(); ++i)
            links += doc.core.sessionLinks.at(i).empty() ? 0 : 1;
        EXPECT_GE(links, 1);
    }
    {
        // A jazz tune in a swing style (a triplet grid), with sevenths, half-diminished and diminished
        // chords.
        SessionDoc doc;
        ASSERT_TRUE(load(doc, sampleNamed("Jazz Standard")));
        // A step count per beat divisible by 3 is the triplet grid.
        EXPECT_EQ(styleOf(doc).stepsPerBeat % 3, 0);
        EXPECT_NE(styleOf(doc).name.find("Swing"), std::string::npos);
        std::set<int> variants;
        for (int p = 0; p < kPageCount; ++p)
            for (int c = 0; c < doc.core.pages.at(p).chordCount(); ++c)
                variants.insert(doc.core.pages.at(p).chordAt(c).variant);
        // In the suffix table of shipped_data these variants are 7, m7, maj7, m7b5 and o7.
        for (int v : {4, 5, 6, 14, 15}) EXPECT_TRUE(variants.count(v)) << "variant " << v;
    }
    {
        // A twelve-bar blues whose sixth bar passes through the diminished chord on the sharp four.
        SessionDoc doc;
        ASSERT_TRUE(load(doc, sampleNamed("Slow Blues")));
        EXPECT_EQ(styleOf(doc).stepsPerBeat % 3, 0);
        const QvPage& page = doc.core.pages.at(0);
        ASSERT_GE(page.chordCount(), 6);
        const int tonic = page.chordAt(0).key;
        const QvChord sixth = page.chordAt(5);
        // Counted in semitones above the first chord's root: the sixth chord six up, the fifth
        // chord five up; variant 3 or 15 is o or o7 in the suffix table.
        EXPECT_EQ(sixth.key, (tonic + 6) % 12);
        EXPECT_TRUE(sixth.variant == 3 || sixth.variant == 15) << "variant " << sixth.variant;
        EXPECT_EQ(page.chordAt(4).key, (tonic + 5) % 12);
    }
    {
        // The newer genres have their own songs: a minor bolero with its ii-V, a rock and roll twelve-bar
        // and a bluegrass tune, each in its style.
        SessionDoc doc;
        ASSERT_TRUE(load(doc, sampleNamed("Bolero")));
        EXPECT_NE(styleOf(doc).name.find("Bolero"), std::string::npos);
        std::set<int> variants;
        for (int c = 0; c < doc.core.pages.at(0).chordCount(); ++c)
            variants.insert(doc.core.pages.at(0).chordAt(c).variant);
        // Variants 1, 14 and 4 are m, m7b5 and 7 in the suffix table.
        EXPECT_TRUE(variants.count(1) && variants.count(14) && variants.count(4));
        SessionDoc rock;
        ASSERT_TRUE(load(rock, sampleNamed("Rock And Roll")));
        EXPECT_NE(styleOf(rock).name.find("Rock And Roll"), std::string::npos);
        EXPECT_EQ(rock.core.pages.at(0).chordCount(), 12);
        SessionDoc grass;
        ASSERT_TRUE(load(grass, sampleNamed("Bluegrass")));
        EXPECT_NE(styleOf(grass).name.find("Bluegrass"), std::string::npos);
    }
}
