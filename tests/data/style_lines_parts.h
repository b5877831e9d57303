#pragma once
// What the checks of style_lines.h share: where a note lies, the parts they pick, the notes as lines and
// onsets, and the offending notes they collect.
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/data/style_checks.h"
#include "tests/data/style_lines.h"

namespace shipped {

inline const char* const kKeys[12] = {"C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};

// Where a note lies: its bar and beat (and step) from the start, and the chart or key it was played in.
inline std::string where(const StyleRender& r, int time) {
    const int step = time / 8, bar = std::max(1, r.style.stepsPerBar),
              beat = std::max(1, r.style.stepsPerBeat);
    char text[80];
    std::snprintf(text, sizeof text, "bar %d beat %g (step %d)", step / bar + 1,
                  1.0 + double(step % bar) / beat, step);
    return text + (r.song.empty() ? " of " + chartOf(r) : std::string());
}

inline std::string chordName(const QvChord& c) {
    return kKeys[c.key % 12] + std::string(chordSuffix(c.variant)) +
           (c.autoBass ? "" : std::string("/") + kKeys[c.bass % 12]);
}

inline std::string format(const char* pattern, double value) {
    char text[400];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}
inline std::string percent(int part, int whole) {
    return format("%.0f %%", whole > 0 ? 100.0 * part / whole : 0.0);
}

// The offending notes of a check with their weights; the heaviest are the worst.
class Offences {
  public:
    void add(double weight, const std::string& text) { list.emplace_back(weight, text); }
    // "track 2 (name): what at bar 2 beat 1 (step 16) of the test chart in C".
    void add(double weight, const StyleRender& r, int track, const std::string& what, int time) {
        add(weight, partName(r.style, track) + ": " + what + " at " + where(r, time));
    }
    int count() const { return int(list.size()); }
    // The figure, with the five worst offences (one for each part and notes, wherever they recur).
    Figure figure(bool holds, const std::string& value) const {
        std::vector<std::pair<double, std::string>> sorted = list;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        Figure f{holds, value, {}};
        std::set<std::string> seen;
        for (const auto& [weight, text] : sorted)
            if (f.worst.size() < 5 && seen.insert(text.substr(0, text.rfind(" at "))).second)
                f.worst.push_back(text);
        return f;
    }

  private:
    std::vector<std::pair<double, std::string>> list;
};

inline bool isChordPart(const StyleTrack& t) {
    return t.mode != 0 && t.type >= 2;
}
inline bool isBass(const StyleTrack& t) {
    return t.mode != 0 && t.type == 1;
}
inline bool isWalking(const StyleTrack& t) {
    return isBass(t) && t.arp.name.find("Walk") != std::string::npos;
}
// A single melodic line: a violin or fiddle, trumpet, saxophone, oboe, clarinet, piccolo or flute that
// plays along with the chords (not a held pad) and is not written for a section.
inline bool isMelodyLine(const StyleTrack& t) {
    static const std::set<int> programs{40, 56, 59, 64, 65, 66, 67, 68, 71, 72, 73, 110};
    return isChordPart(t) && t.mode <= 2 && programs.count(t.prog) &&
           t.arp.name.find("Section") == std::string::npos;
}
inline bool nameHas(const StyleTrack& t, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&t](const char* w) { return t.arp.name.find(w) != std::string::npos; });
}
// A rock guitar: a distortion or overdrive guitar, or a guitar part named for riffs, chops or power
// chords.
inline bool isRockGuitar(const StyleTrack& t) {
    return isChordPart(t) && t.prog >= 24 && t.prog <= 31 &&
           (t.prog == 29 || t.prog == 30 || nameHas(t, {"Riff", "Chop", "Power"}));
}
// A trumpet, trombone or baritone saxophone that is not written for a section.
inline bool isSoloHorn(const StyleTrack& t) {
    return isChordPart(t) && std::set<int>{56, 57, 59, 67}.count(t.prog) &&
           t.arp.name.find("Section") == std::string::npos;
}

// The active track whose voice plays on a channel, -1 for none.
inline int trackOn(const StyleRender& r, int channel) {
    for (int t = 0; t < 7; ++t)
        if (r.style.tracks.at(t).mode != 0 && r.channelOfTrack[t] == channel) return t;
    return -1;
}

// A note still heard at a time: struck before and not yet silent (its end, or the pedal holding it).
inline bool soundsAt(const Sounding& n, int time) {
    return n.on <= time && (n.held < 0 || n.held > time);
}

// Calls f(r, notes, track) for every render and every track but the drums that `wanted` picks.
template <class P, class F> void eachPart(const Renders& renders, P wanted, F f) {
    for (const StyleRender& r : renders) {
        const std::vector<Sounding> notes = soundingNotes(r, nullptr);
        for (int t = 1; t < 7; ++t)
            if (wanted(r.style.tracks.at(t))) f(r, notes, t);
    }
}

// The pitches a channel strikes at each moment, lowest first.
inline std::map<int, std::vector<int>> onsetsOf(const std::vector<Sounding>& notes, int channel) {
    std::map<int, std::vector<int>> out;
    for (const Sounding& n : notes)
        if (n.channel == channel) out[n.on].push_back(n.pitch);
    for (auto& [time, pitches] : out) std::sort(pitches.begin(), pitches.end());
    return out;
}

// A part heard as a line: the top note of each onset (the lowest for a bass).
struct LineNote {
    int time = 0;
    int pitch = 0;
};
inline std::vector<LineNote> lineOf(const StyleRender& r, const std::vector<Sounding>& notes, int track) {
    std::vector<LineNote> line;
    for (const auto& [time, pitches] : onsetsOf(notes, r.channelOfTrack[track]))
        line.push_back({time, r.style.tracks.at(track).type == 1 ? pitches.front() : pitches.back()});
    return line;
}

// Moves of a line (a repeated note is no move) and how many of them are steps (one or two semitones).
struct Moves {
    int moves = 0, steps = 0;
    void add(int from, int to) {
        moves += from != to;
        steps += std::abs(to - from) == 1 || std::abs(to - from) == 2;
    }
    bool enough() const { return 10 * steps >= 4 * moves; } // 40 %
};

inline int median(std::vector<int> v, int quarter = 2) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() * size_t(quarter) / 4];
}

inline bool named(const StyleFile& s, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&s](const char* w) { return s.name.find(w) != std::string::npos; });
}

// A groove style: a main style that is not a ballad (a tune over a soft rhythm: its name says
// "Ballad", "Bolero" or "Viennese").
inline bool isGroove(const StyleFile& s) {
    return s.id < 90 && !named(s, {"Ballad", "Bolero", "Viennese"});
}
// A lead line: a melody line meant to be heard on top (not the baritone saxophone, which plays with the
// bass).
inline bool isLeadLine(const StyleTrack& t) {
    return isMelodyLine(t) && t.prog != 67;
}
// A comping part: a chord part of the rhythm layer (B) that plays along, not a melody line.
inline bool isComping(const StyleTrack& t) {
    return isChordPart(t) && t.abc == 2 && t.mode <= 2 && !isMelodyLine(t);
}
// A pad: a chord part of layer A.
inline bool isPad(const StyleTrack& t) {
    return isChordPart(t) && t.abc == 1;
}

} // namespace shipped
