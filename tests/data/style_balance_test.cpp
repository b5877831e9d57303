// The balance of the parts inside each shipped style: every active track is rendered on its own
// (soloed) over the first four bars of the fixed progression through the built-in synthesizer in two
// SoundFonts (measured once in a run, for the registers and lines checks as well), and each part stays
// audible beside the full mix without one of drums, bass and chords drowning the rest. A second, disabled
// test prints the whole listening review (levels against the full mix, registers, velocities, drum pattern
// and downbeat accents) for one SoundFont:
//   build/test_data --gtest_also_run_disabled_tests --gtest_filter='*Review*'
// (QV_REVIEW_SOUNDFONT=/path/to.sf2 picks another SoundFont).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "platform/paths.h"
#include "tests/data/style_audio.h"

using namespace shipped;

namespace {

double powerSum(const std::vector<PartLevel>& levels, bool chords, int type) {
    double p = 0.0;
    for (const PartLevel& l : levels)
        if (chords ? l.type >= 2 : l.type == type) p += std::pow(10.0, l.db / 10.0);
    return p > 0.0 ? 10.0 * std::log10(p) : -200.0;
}

// Notes of one channel: pitch and velocity of every note-on, with its capture time.
struct Hit {
    int time = 0;
    int pitch = 0;
    int vel = 0;
};
std::vector<Hit> hitsOf(const StyleRender& r, int channel) {
    std::vector<Hit> out;
    for (const MidiEvent& e : r.events)
        if ((e.status & 0xF0) == 0x90 && e.data2 > 0 && e.channel() == channel)
            out.push_back(Hit{e.time, e.data1, e.data2});
    return out;
}

std::string noteName(int p) {
    static const char* names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return std::string(names[p % 12]) + std::to_string(p / 12 - 1);
}

// What is out of balance in a render over its first four bars in SoundFont `font`: a part soloed more
// than 12 dB (loudness-weighted) under the full mix, one of drums, bass and chords more than 12 dB over
// another, or in a club style (house, techno) a part louder than the kit that drives it.
std::vector<std::string> balanceProblems(const StyleRender& r, size_t font) {
    std::vector<std::string> problems;
    const StyleLevels& heard = levelsOf(r, font);
    if (!heard.heard) return {"no SoundFont"};
    const double mix = heard.mix;
    const std::vector<PartLevel>& levels = heard.parts;
    std::string what = styleFileName(r.style.id) + " " + r.style.name + ": mix " + std::to_string(mix);
    for (const PartLevel& l : levels)
        what += " t" + std::to_string(l.track) + "=" + std::to_string(l.db - mix);
    for (const PartLevel& l : levels)
        if (l.db < mix - 12.0)
            problems.push_back(what + " (track " + std::to_string(l.track) + " " +
                               r.style.tracks.at(l.track).arp.name + " lies more than 12 dB under the mix)");
    std::vector<double> groups;
    for (int g = 0; g < 3; ++g) {
        const double db = powerSum(levels, g == 2, g);
        if (db > -200.0) groups.push_back(db);
    }
    const auto [low, high] = std::minmax_element(groups.begin(), groups.end());
    if (!groups.empty() && *high - *low > 12.0) problems.push_back(what + " (one group overwhelms another)");
    const bool club =
        r.style.name.find("House") != std::string::npos || r.style.name.find("Techno") != std::string::npos;
    for (const PartLevel& l : levels)
        if (club && l.db > levels.front().db)
            problems.push_back(what + " (track " + std::to_string(l.track) + " is louder than the kit)");
    return problems;
}

} // namespace

TEST(ShippedStyleBalance, EveryPartIsHeardBesideTheFullMixInBothSoundFonts) {
    const std::vector<std::string> fonts = balanceFonts();
    if (fonts.empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
    const std::vector<int> ids = styleIdsIn(stylesFolder());
    ASSERT_GE(ids.size(), 35u);
    for (size_t font = 0; font < fonts.size(); ++font) {
        ASSERT_TRUE(balanceListener(font).ready()) << fonts[font];
        for (int id : ids)
            for (const std::string& p : balanceProblems(shippedRenders(id, 0).front(), font))
                ADD_FAILURE() << fonts[font] << ": " << p;
    }
}

TEST(ShippedStyleBalance, TheBalanceCheckCatchesAPartTurnedDownAndAPadOverTheKit) {
    const std::vector<std::string> fonts = balanceFonts();
    if (fonts.empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
    ASSERT_TRUE(balanceProblems(shippedRenders(1, 0).front(), 0).empty());
    // The piano of Pop Straight 8s at a tenth of its level.
    const std::string folder = freshFolder("quiet");
    StyleFile style;
    ASSERT_TRUE(copyStyle(1, folder, style));
    style.tracks.at(2).vol = std::max(1, style.tracks.at(2).vol / 10);
    ASSERT_TRUE(style.save(folder + "/" + styleFileName(1)));
    const std::vector<std::string> problems = balanceProblems(renderStyle(folder, 1, false), 0);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("track 2"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("more than 12 dB under the mix"), std::string::npos) << problems[0];
    // Techno Drive's pad at full level over a kit turned down.
    const int techno = 49;
    ASSERT_TRUE(copyStyle(techno, folder, style));
    ASSERT_NE(style.name.find("Techno"), std::string::npos);
    style.tracks.at(0).vol = 40;
    style.tracks.at(3).vol = 100;
    ASSERT_TRUE(style.save(folder + "/" + styleFileName(techno)));
    const std::vector<std::string> club = balanceProblems(renderStyle(folder, techno, false), 0);
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(mentions(club, "track 3 is louder than the kit")) << joined(club);
}

namespace {

// The accent at each onset is the strongest note-on of the channels there; these are the mean accents
// on the downbeats, on the other beats and between the beats.
struct Accents {
    double down = 0, beats = 0, between = 0;
};
Accents accentsOf(const StyleRender& r, const std::vector<int>& channels) {
    const int beat = r.style.stepsPerBeat * 8, bar = r.style.stepsPerBar * 8;
    std::map<int, int> accent;
    for (int ch : channels)
        for (const Hit& h : hitsOf(r, ch)) accent[h.time] = std::max(accent[h.time], h.vel);
    double sum[3] = {}, count[3] = {};
    for (const auto& [time, vel] : accent) {
        const int k = time % bar == 0 ? 0 : (time % beat == 0 ? 1 : 2);
        sum[k] += vel, count[k] += 1;
    }
    return Accents{count[0] ? sum[0] / count[0] : 0, count[1] ? sum[1] / count[1] : 0,
                   count[2] ? sum[2] / count[2] : 0};
}

} // namespace

TEST(ShippedStyleBalance, WaltzesLeanOnTheDownbeatAndTripletsOnTheBeat) {
    int waltzes = 0, triplets = 0;
    for (int id : styleIdsIn(stylesFolder())) {
        const StyleRender& r = shippedRenders(id, 0).front();
        const std::vector<int> rhythm{r.channelOfTrack[0], r.channelOfTrack[1]};
        const Accents a = accentsOf(r, rhythm);
        const std::string what = styleFileName(id) + " " + r.style.name + ": downbeat " +
                                 std::to_string(a.down) + ", other beats " + std::to_string(a.beats) +
                                 ", between " + std::to_string(a.between);
        if (r.style.is34()) {
            ++waltzes;
            // Drums and bass together: the first beat of the bar clearly the strongest.
            EXPECT_GE(a.down, a.beats + 8.0) << what;
        }
        if (r.style.stepsPerBeat % 3 == 0) {
            ++triplets;
            // The drums: the beat itself stronger than the triplets between beats.
            const Accents d = accentsOf(r, {r.channelOfTrack[0]});
            EXPECT_GE(std::min(d.down, d.beats), d.between + 8.0) << what;
        }
    }
    EXPECT_GE(waltzes, 3);
    EXPECT_GE(triplets, 5);
}

TEST(ShippedStyleBalance, DISABLED_Review) {
    const char* font = std::getenv("QV_REVIEW_SOUNDFONT");
    const std::string soundFont = font ? font : "";
    StyleRenderer renderer(stylesFolder());
    Listener listener(soundFont);
    ASSERT_TRUE(listener.ready());
    for (int id : styleIdsIn(stylesFolder())) {
        const StyleRender r = renderer.render(id, false);
        ListenOptions whole;
        whole.until = timeOfBar(r, 4);
        const double mix = listener.play(r, whole).loudnessDb;
        const std::vector<PartLevel> levels = soloLevels(listener, r, 4);
        std::printf("%s %-24s %d/%d bpm %d gv %d mix %.1f dB  groups D %.1f B %.1f C %.1f\n",
                    styleFileName(id).c_str(), r.style.name.c_str(), r.style.stepsPerBar,
                    r.style.stepsPerBeat, r.style.bpm, r.style.globalVol, mix,
                    powerSum(levels, false, 0) - mix, powerSum(levels, false, 1) - mix,
                    powerSum(levels, true, 2) - mix);
        for (const PartLevel& l : levels) {
            const StyleTrack& t = r.style.tracks.at(l.track);
            const std::vector<Hit> hits = hitsOf(r, r.channelOfTrack[l.track]);
            int lo = 127, hi = 0, vlo = 127, vhi = 0;
            double sum = 0;
            std::set<int> vels;
            // Mean velocity on the downbeat and on the other beats.
            double down = 0, other = 0;
            int nDown = 0, nOther = 0;
            const int beat = r.style.stepsPerBeat * 8, bar = r.style.stepsPerBar * 8;
            for (const Hit& h : hits) {
                lo = std::min(lo, h.pitch), hi = std::max(hi, h.pitch);
                vlo = std::min(vlo, h.vel), vhi = std::max(vhi, h.vel);
                sum += h.pitch;
                vels.insert(h.vel);
                if (h.time % bar == 0)
                    down += h.vel, ++nDown;
                else if (h.time % beat == 0)
                    other += h.vel, ++nOther;
            }
            std::printf("   t%d type %d prog %3d vol %3d key %3d %-30s %6.1f dB  ", l.track, t.type, t.prog,
                        t.vol, t.key, t.arp.name.c_str(), l.db - mix);
            if (hits.empty()) {
                std::printf("silent\n");
                continue;
            }
            if (t.type != 0)
                std::printf("range %s..%s mean %s ", noteName(lo).c_str(), noteName(hi).c_str(),
                            noteName(int(std::lround(sum / double(hits.size())))).c_str());
            std::printf("vel %d..%d (%zu) down %.0f beats %.0f\n", vlo, vhi, vels.size(),
                        nDown ? down / nDown : 0.0, nOther ? other / nOther : 0.0);
            if (t.type == 0) {
                // The first bar of the drum pattern by class: K kick, S snare, H hat, R ride, P other.
                std::map<int, std::string> rows;
                const int steps = r.style.stepsPerBar;
                for (const Hit& h : hits) {
                    if (h.time >= bar) break;
                    const int k = h.pitch;
                    const char c = (k == 35 || k == 36)              ? 'K'
                                   : (k >= 37 && k <= 40)            ? 'S'
                                   : (k == 42 || k == 44 || k == 46) ? 'H'
                                   : (k == 51 || k == 53 || k == 59) ? 'R'
                                                                     : 'P';
                    std::string& row = rows[c];
                    if (row.empty()) row.assign(size_t(steps), '.');
                    const int step = h.time / 8;
                    if (step < steps) row[size_t(step)] = h.vel >= 100 ? 'X' : (h.vel >= 70 ? 'x' : 'o');
                }
                for (const auto& [c, row] : rows) std::printf("        %c %s\n", c, row.c_str());
            }
        }
    }
}

// Every part's solo loudness against the full mix, in each SoundFont the balance is held in: one line a
// style and SoundFont, for tuning the part volumes of the generator:
//   build/test_data --gtest_also_run_disabled_tests --gtest_filter='*BalanceTable*'
TEST(ShippedStyleBalance, DISABLED_BalanceTable) {
    StyleRenderer renderer(stylesFolder());
    std::vector<StyleRender> renders;
    for (int id : styleIdsIn(stylesFolder())) renders.push_back(renderer.render(id, false));
    for (const std::string& font : balanceFonts()) {
        Listener listener(font);
        ASSERT_TRUE(listener.ready());
        for (const StyleRender& r : renders) {
            ListenOptions whole;
            whole.until = timeOfBar(r, 4);
            const double mix = listener.play(r, whole).loudnessDb;
            std::printf("TABLE %s %d %.2f", std::filesystem::path(font).stem().c_str(), r.style.id, mix);
            for (const PartLevel& l : soloLevels(listener, r, 4))
                std::printf(" %d:%.2f", l.track, l.db - mix);
            std::printf("\n");
        }
    }
}
