// The checks of style_lines.h on how the parts are played: rock guitars in their register, chords as the
// chart says them, accents and the chorus's lift, basses that keep off the major seventh, and passing
// notes that do not rub against held ones.
#include <cmath>

#include "tests/data/style_audio.h"
#include "tests/data/style_lines_parts.h"

namespace shipped {

namespace {

// Two notes or more of nothing but the chord's root and fifth.
bool isPowerChord(const std::vector<int>& struck, const QvChord& c) {
    const std::vector<int> tones = variantIntervals(c.variant);
    return struck.size() >= 2 && std::all_of(struck.begin(), struck.end(), [&](int p) {
               const int i = (p - c.key + 120) % 12;
               return i == 0 || (i >= 6 && i <= 8 && std::count(tones.begin(), tones.end(), i));
           });
}

std::string pitchesOf(const std::vector<int>& pitches) {
    std::string out;
    for (int p : pitches) out += (out.empty() ? "" : " ") + noteName(p);
    return out;
}

// In the Pop Song the chorus (the third entry of the page sequence) sounds at least 2 dB louder than the
// verse (the second).
Figure chorusLift(const StyleRender& r) {
    if (r.song.find("Pop Song") == std::string::npos || r.entryStarts.size() < 3)
        return Figure{true, "-", {}};
    Listener& listener = balanceListener();
    if (!listener.ready()) return Figure{false, "no SoundFont", {}};
    ListenOptions verse, chorus;
    verse.from = r.entryStarts[1], verse.until = r.entryStarts[2];
    chorus.from = r.entryStarts[2], chorus.until = r.entryStarts.size() > 3 ? r.entryStarts[3] : r.songEnd;
    const double lift = listener.play(r, chorus).loudnessDb - listener.play(r, verse).loudnessDb;
    return Figure{lift >= 2.0, format("chorus %+.1f dB over the verse", lift), {}};
}

} // namespace

// A rock guitar has its median note at E4 or below and the median bottom of its chords (two notes or
// more struck at once) at C4 or below, and its power chords have the root lowest. Funk, reggae, ska,
// hip-hop and Motown chops belong high.
Figure rockGuitars(const Renders& renders) {
    const StyleFile& s = renders.front().style;
    if (named(s, {"Funk", "Reggae", "Ska", "Hip-Hop", "Motown"})) return Figure{true, "-", {}};
    std::map<int, std::pair<std::vector<int>, std::vector<int>>> parts; // notes and chord bottoms
    Offences off;
    int rootless = 0;
    eachPart(renders, isRockGuitar, [&](const StyleRender& r, const std::vector<Sounding>& notes, int t) {
        for (const auto& [time, struck] : onsetsOf(notes, r.channelOfTrack[t])) {
            parts[t].first.insert(parts[t].first.end(), struck.begin(), struck.end());
            if (struck.size() >= 2) parts[t].second.push_back(struck.front());
            const ChordSpan* span = chordAt(r, time);
            if (!span || !isPowerChord(struck, span->chord) || struck.front() % 12 == span->chord.key)
                continue;
            ++rootless;
            off.add(1, r, t, pitchesOf(struck) + " without the root lowest over " + chordName(span->chord),
                    time);
        }
    });
    if (parts.empty()) return Figure{true, "-", {}};
    std::string value;
    for (const auto& [t, p] : parts) {
        const std::string medians = noteName(median(p.first)) + "/" + noteName(median(p.second));
        value += "t" + std::to_string(t) + " " + medians + ", ";
        if (median(p.first) > 64 || (!p.second.empty() && median(p.second) > 60))
            off.add(10,
                    partName(s, t) + ": median note and chord bottom " + medians + " (E4 and C4 at most)");
    }
    return off.figure(off.count() == 0, value + std::to_string(rootless) + " rootless power chords");
}

// Chords as the chart says them. In pop, rock, country, march, polka, reggae and dance styles no chord
// part holds (a beat or more, the pedal counted) the sixth over a plain major chord, or the third or the
// sixth over a sus4 chord. In every style a pad (layer A) that is not a drone sounds the third in at
// least half the chords with a third that it plays.
Figure chartedChords(const Renders& renders) {
    const StyleFile& s = renders.front().style;
    const bool plain =
        named(s, {"Pop", "Rock", "Power Ballad", "Piano Ballad", "Triplet Ballad", "Country", "Train Beat",
                  "Bluegrass", "March", "Polka", "Reggae", "Ska", "House", "Techno", "Disco"});
    Offences off;
    int added = 0;
    std::map<int, std::pair<int, int>> thirds; // a pad's chords with their third, and all its chords
    std::map<int, std::string> thin;           // a chord a pad plays without its third
    eachPart(renders, isChordPart, [&](const StyleRender& r, const std::vector<Sounding>& notes, int t) {
        const int channel = r.channelOfTrack[t];
        for (const Sounding& n : notes) {
            const ChordSpan* span = chordAt(r, n.on);
            if (!plain || n.channel != channel || !span ||
                (n.held >= 0 && n.held - n.on < r.style.stepsPerBeat * 8))
                continue;
            const int v = span->chord.variant, i = (n.pitch - span->chord.key + 120) % 12;
            if ((v == 0 && i == 9) || (v == 9 && (i == 3 || i == 4 || i == 9))) {
                ++added;
                off.add(2, r, t, noteName(n.pitch) + " held over " + chordName(span->chord), n.on);
            }
        }
        if (!isPad(r.style.tracks.at(t)) || nameHas(r.style.tracks.at(t), {"Drone"})) return;
        for (const ChordSpan& span : r.chords) {
            int third = -1;
            for (int i : variantIntervals(span.chord.variant))
                if (i == 3 || i == 4) third = (span.chord.key + i) % 12;
            std::vector<int> struck;
            for (const Sounding& n : notes)
                if (n.channel == channel && n.on >= span.start && n.on < span.end) struck.push_back(n.pitch);
            if (third < 0 || struck.empty()) continue;
            std::sort(struck.begin(), struck.end());
            const bool heard =
                std::any_of(struck.begin(), struck.end(), [&](int p) { return p % 12 == third; });
            ++thirds[t].second;
            thirds[t].first += heard;
            if (!heard && thin[t].empty())
                thin[t] =
                    pitchesOf(struck) + " over " + chordName(span.chord) + " at " + where(r, span.start);
        }
    });
    std::string value = std::to_string(added) + " added tones held";
    for (const auto& [t, n] : thirds) {
        value += ", pad t" + std::to_string(t) + " thirds in " + percent(n.first, n.second);
        if (2 * n.first < n.second)
            off.add(5, partName(s, t) + ": the third in " + std::to_string(n.first) + " of " +
                           std::to_string(n.second) + " chords, as in " + thin[t]);
    }
    return off.figure(off.count() == 0, value);
}

// Dynamics a player gives. In a groove style the drums (crashes aside) and every comping part play at
// least four velocity levels (velocities 4 or more apart are two levels), and the drums strike the beats
// on average at least 4 harder than what they play between them (the strongest hit of each onset; not
// asked where the clave puts the accents off the beat). A song: the Pop Song's chorus lifts (chorusLift).
Figure dynamics(const Renders& renders) {
    const StyleRender& first = renders.front();
    if (!first.song.empty()) return chorusLift(first);
    if (!isGroove(first.style)) return Figure{true, "-", {}};
    const bool clave = named(first.style, {"Rumba", "Salsa", "Afro-Cuban", "Cha-Cha"});
    Offences off;
    std::string value;
    for (int t = 0; t < 7; ++t) {
        if (first.style.tracks.at(t).mode == 0 || (t > 0 && !isComping(first.style.tracks.at(t)))) continue;
        std::set<int> velocities;
        double sum[2] = {0, 0}, count[2] = {0, 0}; // on the beats, between them
        for (const StyleRender& r : renders) {
            std::map<int, int> accent;
            for (const MidiEvent& e : r.events)
                if ((e.status & 0xF0) == 0x90 && e.data2 > 0 && e.channel() == r.channelOfTrack[t] &&
                    (t > 0 || drumGroup(e.data1) != 1004)) {
                    velocities.insert(e.data2);
                    if (t == 0) accent[e.time] = std::max(accent[e.time], int(e.data2));
                }
            for (const auto& [time, vel] : accent) {
                const int k = time % (r.style.stepsPerBeat * 8) == 0 ? 0 : 1;
                sum[k] += vel, count[k] += 1;
            }
        }
        if (velocities.empty()) continue;
        int levels = 0, last = -100;
        for (int v : velocities)
            if (v - last >= 4) ++levels, last = v;
        const int soft = *velocities.begin(), loud = *velocities.rbegin();
        const std::string figure =
            std::to_string(levels) + " levels " + std::to_string(soft) + ".." + std::to_string(loud);
        value += (value.empty() ? "t" : ", t") + std::to_string(t) + " " + figure;
        if (levels < 4) off.add(2, partName(first.style, t) + ": " + figure);
        const double beats = count[0] > 0 ? sum[0] / count[0] : 0,
                     between = count[1] > 0 ? sum[1] / count[1] : 0;
        if (count[0] > 0 && count[1] > 0 && beats < between + 4 && !clave)
            off.add(1, partName(first.style, t) + format(": %.0f on the beats", beats) +
                           format(" and %.0f between them", between));
    }
    return off.figure(off.count() == 0, value);
}

// Over a major seventh chord the bass keeps to root and fifth: a bass that neither walks nor plays a
// melodic line (its name says "Walk", "Melodic" or "Runs") never sounds the major seventh; one that does
// passes through it off beat one (and three in 4/4) and moves on by step.
Figure majorSeventhBass(const Renders& renders) {
    Offences off;
    int sevenths = 0;
    eachPart(renders, isBass, [&](const StyleRender& r, const std::vector<Sounding>& notes, int t) {
        const bool melodic = nameHas(r.style.tracks.at(t), {"Walk", "Melodic", "Runs"});
        const int beat = r.style.stepsPerBeat * 8, bar = r.style.stepsPerBar * 8;
        const std::vector<LineNote> line = lineOf(r, notes, t);
        for (size_t i = 0; i < line.size(); ++i) {
            const ChordSpan* span = chordAt(r, line[i].time);
            if (!span || !std::set<int>{6, 11, 13}.count(span->chord.variant) ||
                line[i].pitch % 12 != (span->chord.key + 11) % 12)
                continue;
            const bool strong =
                line[i].time % bar == 0 || (bar == 4 * beat && line[i].time % bar == 2 * beat);
            const int next = i + 1 < line.size() ? std::abs(line[i + 1].pitch - line[i].pitch) : 0;
            if (melodic && !strong && (next == 1 || next == 2)) continue;
            ++sevenths;
            off.add(1, r, t, noteName(line[i].pitch) + " over " + chordName(span->chord), line[i].time);
        }
    });
    return off.figure(sevenths == 0, std::to_string(sevenths) + " major sevenths");
}

// No passing note rubs: a note outside its chord (the chord's tones, the written colour, the slash bass)
// lies no minor second or minor ninth from a note that another part struck before it and still holds.
Figure passingRubs(const Renders& renders) {
    Offences off;
    int rubs = 0, passing = 0;
    for (const StyleRender& r : renders) {
        const std::vector<Sounding> notes = soundingNotes(r, nullptr);
        for (const Sounding& n : notes) {
            const int t = trackOn(r, n.channel);
            const ChordSpan* span = chordAt(r, n.on);
            if (t < 1 || !span || tonesOf(span->chord, true).count(n.pitch % 12)) continue;
            ++passing;
            for (const Sounding& m : notes) {
                const int d = std::abs(m.pitch - n.pitch), other = trackOn(r, m.channel);
                if (other < 1 || other == t || m.on >= n.on || (d != 1 && d != 13) || !soundsAt(m, n.on))
                    continue;
                ++rubs;
                off.add(1, r, t,
                        noteName(n.pitch) + " against " + noteName(m.pitch) + " of " +
                            partName(r.style, other) + " over " + chordName(span->chord),
                        n.on);
                break;
            }
        }
    }
    return off.figure(rubs == 0,
                      std::to_string(rubs) + " rubs of " + std::to_string(passing) + " passing notes");
}

// What the tests of the render and of the arranging ask of each chart in its first key, as one figure for
// the table: renderProblems, bassProblems, partProblems and arrangingProblems.
Figure soundParts(const Renders& renders) {
    const StyleRender& r = renders.front();
    std::vector<std::string> problems;
    for (const auto& found : {renderProblems(r), bassProblems(r), partProblems(r), arrangingProblems(r)})
        problems.insert(problems.end(), found.begin(), found.end());
    Figure f{problems.empty(), std::to_string(problems.size()) + " problems", {}};
    f.worst.assign(problems.begin(), problems.begin() + std::min<size_t>(5, problems.size()));
    return f;
}

} // namespace shipped
