// The registers and lines of the shipped styles over every chart of progressions() (the fixed progression
// in three keys, or all twelve where a check asks for them), and of the sample songs. Each style is
// rendered once a chart for all the checks of a run. The figures of every check, style and song, chart
// by chart, with the worst notes of each style that fails, print as a table:
//   build-release/test_data --gtest_also_run_disabled_tests --gtest_filter='*LinesTable*'
// (QV_LINES_TABLE=/path/to/table.md writes it to a file as well; QV_LINES_CHECKS=name,name keeps only the
// checks named, as in the table's head).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "foundation/textfile.h"
#include "tests/data/style_audio.h"
#include "tests/data/style_lines.h"

using namespace shipped;

namespace {

const LineCheck& lineCheck(LineCheckFunction f) {
    for (const LineCheck& c : lineChecks())
        if (c.check == f) return c;
    return lineChecks().front();
}

// The renders of a style over chart p as a check asks for them.
const Renders& rendersFor(const LineCheck& check, int id, size_t p) {
    return shippedRenders(id, p, check.everyKey && p == 0);
}

void expectEveryStyleHolds(LineCheckFunction f) {
    if ((f == balance || f == dynamics) && balanceFonts().empty())
        GTEST_SKIP() << "no General MIDI SoundFont installed";
    for (size_t p = 0; p < progressions().size(); ++p)
        for (int id : styleIdsIn(stylesFolder())) {
            const Renders& r = rendersFor(lineCheck(f), id, p);
            const Figure figure = f(r);
            EXPECT_TRUE(figure.holds) << styleFileName(id) << " " << r.front().style.name << " over "
                                      << progressions()[p].name << ": " << figure.value << "\n"
                                      << joined(figure.worst);
        }
}

void expectEverySongHolds(LineCheckFunction f) {
    StyleRenderer renderer(stylesFolder());
    for (const std::string& path : samplePaths()) {
        const Figure figure = f({renderer.renderSession(path)});
        EXPECT_TRUE(figure.holds) << path << ": " << figure.value << "\n" << joined(figure.worst);
    }
}

} // namespace

// Each check over every style, or over every song.
#define LINES_TEST(name, check, songs)                                                                       \
    TEST(ShippedStyleLines, name) {                                                                          \
        songs ? expectEverySongHolds(check) : expectEveryStyleHolds(check);                                  \
    }
LINES_TEST(ChordPartsKeepTheLowRegisterClear, lowRegister, false)
LINES_TEST(NoMajorSeventhAMinorNinthUnderARoot, majorSevenths, false)
LINES_TEST(WalkingBassesWalk, walkingLines, false)
LINES_TEST(MelodicLinesSing, melodicLines, false)
LINES_TEST(TheBassKeepsItsRegisterAtChanges, bassRegister, false)
LINES_TEST(TheSongsBassKeepsItsRegisterAtChanges, bassRegister, true)
LINES_TEST(GuitarsSitLowAndBusyPartsApart, guitarRegisters, false)
LINES_TEST(FillsLiftThePhrase, phraseFills, false)
LINES_TEST(EveryPartIsHeardAndGroovesStandBesideTheChords, balance, false)
LINES_TEST(BlockChordsAreVoicedAsAPlayerWould, voicings, false)
LINES_TEST(SongsEndAtHomeLiftTheChorusAndMoveTheBassOnByStep, songEndings, true)
LINES_TEST(SoloHornsPlayOneNoteAtATime, oneNoteAtATime, false)
LINES_TEST(NoFlamsAndNoNearClones, flamsAndClones, false)
LINES_TEST(RockGuitarsKeepTheirRegisterWithTheRootLowest, rockGuitars, false)
LINES_TEST(SustainedPartsPlayTheChordsAsChartedAndPadsTheirThirds, chartedChords, false)
LINES_TEST(GroovesAccentAsPlayersDo, dynamics, false)
LINES_TEST(ThePopSongsChorusSoundsOverItsVerse, dynamics, true)
LINES_TEST(BassesKeepOffTheMajorSeventhOfAMajorSeventhChord, majorSeventhBass, false)
LINES_TEST(PassingNotesDoNotRubAgainstHeldNotes, passingRubs, false)

// The figures of every check for every style chart by chart and for every song (a mark where the check
// fails), then the worst notes of each failing style check by check.
TEST(ShippedStyleLines, DISABLED_LinesTable) {
    std::vector<LineCheck> checks;
    const char* only = std::getenv("QV_LINES_CHECKS");
    for (const LineCheck& c : lineChecks())
        if (!only ||
            ("," + std::string(only) + ",").find("," + std::string(c.name) + ",") != std::string::npos)
            checks.push_back(c);
    std::vector<std::string> details(checks.size());
    std::vector<int> failing(checks.size());
    std::string head = "| style or song |", rule = "|---|", out;
    for (const LineCheck& c : checks) head += std::string(" ") + c.name + " |", rule += "---|";
    // One row: the figure of each check over the renders `of` gives it.
    auto row = [&](const std::string& name, const std::string& chart, auto of, bool song) {
        out += "| " + name + " |";
        for (size_t i = 0; i < checks.size(); ++i) {
            if (song && !checks[i].songs) {
                out += " |";
                continue;
            }
            const Figure f = checks[i].check(of(checks[i]));
            out += " " + f.value + (f.holds ? "" : " **x**") + " |";
            if (f.holds) continue;
            ++failing[i];
            details[i] += "- " + name + chart + ": " + f.value + "\n";
            for (const std::string& w : f.worst) details[i] += "  - " + w + "\n";
        }
        out += "\n";
    };
    int styles = 0;
    for (size_t p = 0; p < progressions().size(); ++p) {
        out += "\n# Over " + progressions()[p].name + "\n\n" + head + "\n" + rule + "\n";
        for (int id : styleIdsIn(stylesFolder())) {
            const std::string name =
                styleFileName(id).substr(0, 3) + " " + shippedRenders(id, p).front().style.name;
            row(
                name, " over " + progressions()[p].name,
                [&](const LineCheck& c) -> const Renders& { return rendersFor(c, id, p); }, false);
            styles += p == 0;
        }
    }
    out += "\n# The sample songs\n\n" + head + "\n" + rule + "\n";
    StyleRenderer renderer(stylesFolder());
    for (const std::string& path : samplePaths()) {
        const Renders r{renderer.renderSession(path)};
        row(
            r.front().song, "", [&](const LineCheck&) -> const Renders& { return r; }, true);
    }
    out = "A mark **x**: the check fails. The bass register is heard over the test chart in all twelve keys, "
          "the "
          "balance over its first four bars in C.\n" +
          out;
    for (size_t i = 0; i < checks.size(); ++i)
        out += "\n## " + std::string(checks[i].name) + ": " + std::to_string(failing[i]) + " failing\n\n" +
               details[i];
    std::printf("%s", out.c_str());
    if (const char* path = std::getenv("QV_LINES_TABLE")) {
        EXPECT_TRUE(writeFileAtomic(path, out)) << path;
    }
    EXPECT_GT(styles, 0);
}
