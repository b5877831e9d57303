/*
 * Shared helpers for the data tests: where the shipped styles and samples live, temporary folders,
 * chord charts in several forms, and a StyleRenderer that plays a style over a chart, or a whole
 * session, through one reused QvContext with a recording MIDI backend and keeps every captured
 * event. capture() turns a performance into a StyleRender that also lists each chord's span as the
 * engine checks chords. soundingNotes pairs note-ons with note-offs under the sustain pedal, and
 * renderProblems checks those notes for range, hanging notes, drum clashes, bass roots and chord
 * tones. shippedRenders keeps renders for the life of the process, keyed by style, chart and key
 * set.
 */
#include "tests/data/shipped_data.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <unistd.h>

#include "app/qvcontext.h"
#include "engine/harmony.h"
#include "platform/clock.h"
#include "platform/recordingmidibackend.h"
#include "tests/common/scratchsetup.h"

namespace shipped {

namespace fs = std::filesystem;

// The root comes from the QV_SOURCE_DIR macro, so the data is read from the source tree.
std::string dataFolder() {
    return std::string(QV_SOURCE_DIR) + "/data";
}
std::string stylesFolder() {
    return dataFolder() + "/Styles";
}
std::string samplesFolder() {
    return dataFolder() + "/Samples";
}

// Sorted paths of the .qvs files in the Samples folder; a missing folder gives an empty list
// because the error goes to ec.
std::vector<std::string> samplePaths() {
    std::vector<std::string> paths;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(samplesFolder(), ec))
        if (entry.path().extension() == ".qvs") paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Names carry the process id and a counter, so each call in one process gets its own folder; an
// old folder of that name is removed and an empty one made, with errors ignored.
std::string freshFolder(const std::string& tag) {
    static int serial = 0;
    fs::path p = fs::temp_directory_path() /
                 ("qv-shipped-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
    std::error_code ec;
    fs::remove_all(p, ec);
    fs::create_directories(p, ec);
    return p.string();
}

// Zero-pads the id to three digits: 7 gives 007.qms, while 1234 stays 1234.qms.
std::string styleFileName(int id) {
    std::string n = std::to_string(id);
    while (n.size() < 3) n = "0" + n;
    return n + ".qms";
}

// Only names of exactly three digits followed by .qms count, so 12.qms or a dated "012 - ..." file
// is skipped; the ids come back sorted.
std::vector<int> styleIdsIn(const std::string& folder) {
    std::vector<int> ids;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != 7 || name.substr(3) != ".qms") continue;
        if (!std::all_of(name.begin(), name.begin() + 3, [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        ids.push_back(std::stoi(name.substr(0, 3)));
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Lengths are in units of 48 to a bar; a beat is 12 units in 4/4 and 16 in 3/4, where first and
// second are 32 and 16. In the 4/4 coda Am7 and D7 take 18 and 30, Fm6 and G7 take 18 and 24, and
// the final C, 6 + 96 = 102 units, starts half a beat before its bar; without the coda only the
// first twelve chords are kept.
std::vector<QvChord> progression(bool triple, bool withCoda) {
    const int bar = 48;
    const int beat = triple ? 16 : 12, half = beat / 2;
    const int first = 2 * beat;        // a half bar: two beats in 3/4
    const int second = bar - 2 * beat; // and the remaining beats
    std::vector<QvChord> chords{
        QvChord(0, 0, 0, kAutoBassArg, false, bar),      // C
        QvChord(9, 1, 0, kAutoBassArg, false, first),    // Am
        QvChord(11, 14, 0, kAutoBassArg, false, second), // Bm7b5
        QvChord(4, 4, 0, kAutoBassArg, false, bar),      // E7
        QvChord(7, 9, 0, kAutoBassArg, false, first),    // Gsus4
        QvChord(7, 4, 0, kAutoBassArg, false, second),   // G7
        QvChord(0, 0, 0, 4, false, bar),                 // C/E
        QvChord(5, 0, 1, kAutoBassArg, false, first),    // F, first inversion
        QvChord(2, 1, 0, kAutoBassArg, false, second),   // Dm
        QvChord(10, 0, 0, kAutoBassArg, false, bar),     // Bb
        QvChord(2, 0, 0, 6, false, first),               // D/F#
        QvChord(7, 0, 0, kAutoBassArg, false, second),   // G
        // The coda: Cmaj7 | Am7 D7 from the "and" of two | Fm6 G7 from the "and" of two, C anticipated on
        // the "and" of the last beat | C | C.
        QvChord(0, 6, 0, kAutoBassArg, false, bar),
        QvChord(9, 5, 0, kAutoBassArg, false, beat + half),
        QvChord(2, 4, 0, kAutoBassArg, false, bar - beat - half),
        QvChord(5, 8, 0, kAutoBassArg, false, beat + half),
        QvChord(7, 4, 0, kAutoBassArg, false, bar - 2 * beat),
        QvChord(0, 0, 0, kAutoBassArg, false, half + 2 * bar),
    };
    if (!withCoda) chords.resize(12);
    return chords;
}

// Indexed by variant; a variant out of range is clamped to the first or the last entry.
const char* chordSuffix(int variant) {
    static const char* const suffixes[kChordVariantCount] = {
        "",     "m",     "+",  "o",     "7",    "m7", "maj7", "6",     "m6",   "sus4",
        "sus2", "mMaj7", "+7", "+maj7", "m7b5", "o7", "add4", "madd4", "add9", "madd9"};
    return suffixes[std::clamp(variant, 0, kChordVariantCount - 1)];
}

namespace {

// A chart in chord symbols, bars apart by "|": a bar of one chord, or of two (half bars: in 3/4 two beats
// and one); a chord that the next bar repeats is held on.
std::vector<QvChord> chart(bool triple, const std::string& text) {
    // Letters are looked up from A (A 9, B 11, C 0 and so on); a following b or # lowers or raises
    // by one, and the result is wrapped into 0..11.
    auto pitch = [&text](size_t& i) {
        static const int letters[7] = {9, 11, 0, 2, 4, 5, 7};
        int p = letters[(text[i++] - 'A') % 7];
        if (text[i] == 'b' || text[i] == '#') p += text[i++] == '#' ? 1 : -1;
        return (p + 12) % 12;
    };
    std::vector<QvChord> out;
    size_t i = 0;
    while (i < text.size()) {
        std::vector<QvChord> bar;
        for (; i < text.size() && text[i] != '|'; ++i) {
            if (text[i] == ' ') continue;
            const int key = pitch(i);
            // The suffix runs to the next space, bar line or slash.
            const size_t end = std::min(text.find_first_of(" |/", i), text.size());
            int variant = kChordVariantCount - 1;
            while (variant > 0 && text.compare(i, end - i, chordSuffix(variant)) != 0) --variant;
            i = end;
            // A slash is followed by the bass note; otherwise the bass is automatic.
            const int bass = i < text.size() && text[i] == '/' ? pitch(++i) : kAutoBassArg;
            bar.emplace_back(key, variant, 0, bass, false, 48);
            // Steps back one so the for loop's ++i lands on the character right after the chord.
            --i;
        }
        // Skips the bar line.
        ++i;
        // A bar of two chords splits its 48 units as 24 and 24 in 4/4 or as 32 and 16 in 3/4; a
        // bar of one chord keeps 48, and a bar of more than two keeps 48 for each.
        if (bar.size() == 2) bar[0].len = triple ? 32 : 24, bar[1].len = 48 - bar[0].len;
        // A chord equal to the one before it lengthens that chord rather than being added, so "Dm
        // | Dm" becomes one Dm of 96 units.
        for (const QvChord& c : bar)
            if (!out.empty() && out.back().equals(c))
                out.back().len += c.len;
            else
                out.push_back(c);
    }
    return out;
}

const char* const kKeyNames[12] = {"C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};

} // namespace

// Each chart has a name, its chords for a 3/4 or a 4/4 style, and the keys shippedRenders plays it
// in when not asked for all twelve.
const std::vector<Progression>& progressions() {
    static const std::vector<Progression> charts{
        {"the test chart", [](bool triple) { return progression(triple, true); }, {0, 3, 7}},
        {"the jazz blues in F",
         [](bool triple) {
             return chart(triple,
                          "F7 | Bb7 | F7 | Cm7 F7 | Bb7 | Bo7 | F7 | Am7 D7 | Gm7 | C7 | F7 D7 | Gm7 C7 | F");
         },
         {0}},
        {"the ii-V-I cycle",
         [](bool triple) {
             return chart(triple, "Dm7 G7 | Cmaj7 | Cm7 F7 | Bbmaj7 | Bbm7 Eb7 | Abmaj7 | Gm7 C7 | Fmaj7 | "
                                  "Em7b5 A7 | Dm | Dm");
         },
         {0}},
        {"the pop chart over slash basses",
         [](bool triple) {
             return chart(triple,
                          "C | G/B | Am | Am/G | F | C/E | Dm7 | Gsus4 G | Cadd9 | G/B | Am G | C | C");
         },
         {0}},
    };
    return charts;
}

// A session render is named by its song file; a render with no chart by its key alone ("in C", the
// leading space cut); a chart gets " in <key>" only when it lists more than one key or is played
// away from key 0, so the jazz blues in key 0 reads "the jazz blues in F".
std::string chartOf(const StyleRender& r) {
    if (!r.song.empty()) return r.song;
    const std::string key = std::string(" in ") + kKeyNames[r.key % 12];
    if (r.progression < 0) return key.substr(1);
    const Progression& p = progressions().at(size_t(r.progression));
    return p.name + (p.keys.size() > 1 || r.key != 0 ? key : "");
}

// Renders are made once per style, chart and everyKey and kept in a static map for the rest of the
// process, with one renderer shared by all; map entries do not move, so the returned reference
// stays valid. An entry that came out empty is rendered again on the next call, and without
// everyKey only the chart's listed keys are played.
const std::vector<StyleRender>& shippedRenders(int id, size_t chart, bool everyKey) {
    static std::unique_ptr<StyleRenderer> renderer;
    static std::map<std::tuple<int, size_t, bool>, std::vector<StyleRender>> renders;
    std::vector<StyleRender>& out = renders[{id, chart, everyKey}];
    if (!out.empty()) return out;
    if (!renderer) renderer = std::make_unique<StyleRenderer>(stylesFolder());
    const Progression& p = progressions().at(chart);
    for (int key = 0; key < 12; ++key)
        if (everyKey || std::count(p.keys.begin(), p.keys.end(), key))
            out.push_back(renderer->render(id, p, key));
    return out;
}

// One bar of each of the 20 variants, with roots stepping by five semitones: 0, 5, 10, 3 and so
// on.
std::vector<QvChord> everyChordType() {
    std::vector<QvChord> chords;
    for (int variant = 0; variant < 20; ++variant)
        chords.push_back(QvChord((variant * 5) % 12, variant, 0, kAutoBassArg, false, 48));
    return chords;
}

// A scratch setup on the given clock, with a recording MIDI backend offering one output named
// Recorder and styles read from folder.
QvContext::Setup testSetup(const std::string& work, Clock& clock, const std::string& folder) {
    QvContext::Setup setup = scratchSetup(work, &clock);
    setup.synth = std::make_unique<RecordingMidiBackend>(std::vector<std::string>{"Recorder"});
    setup.stylesFolder = folder;
    return setup;
}

// One context per renderer, reused by every render; each render starts a new session in it.
StyleRenderer::StyleRenderer(const std::string& folder) : work(freshFolder("render")), clock(1000) {
    context = std::make_unique<QvContext>(testSetup(work, clock, folder));
}

StyleRenderer::~StyleRenderer() {
    // The context is destroyed before its work folder is removed.
    context.reset();
    std::error_code ec;
    fs::remove_all(work, ec);
}

StyleRender StyleRenderer::render(int id, bool withCoda, int key) {
    // With the coda the first chart of progressions() is used and its index is recorded; without
    // it the twelve-chord progression is transposed by key and no chart index is set here.
    if (withCoda) return render(id, progressions().front(), key);
    return renderOver(
        id,
        [key](bool triple) {
            std::vector<QvChord> chords = progression(triple, false);
            for (QvChord& c : chords) c.transpose(key);
            return chords;
        },
        key);
}

StyleRender StyleRenderer::render(int id, const Progression& chart, int key) {
    StyleRender r = renderOver(
        id,
        [&chart, key](bool triple) {
            std::vector<QvChord> chords = chart.chords(triple);
            for (QvChord& c : chords) c.transpose(key);
            return chords;
        },
        key);
    // The chart is found by its address, so only a chart taken from progressions() itself gets an
    // index; a copy leaves progression unset by this loop.
    for (size_t i = 0; i < progressions().size(); ++i)
        if (&progressions()[i] == &chart) r.progression = int(i);
    return r;
}

StyleRender StyleRenderer::renderEveryChordType(int id) {
    return renderOver(id, [](bool) { return everyChordType(); });
}

StyleRender StyleRenderer::renderOver(int id, const std::function<std::vector<QvChord>(bool)>& chordsFor,
                                      int key) {
    QvContext& ctx = *context;
    QvCore& core = ctx.engine.core;
    ctx.app.newSession(true);
    ctx.app.selectStyle(id, true, false, false);
    QvPage& page = core.pages.at(0);
    // The chords are built for the metre of the style just selected and added to page 0; the play
    // order is then cut to page 0 alone.
    for (const QvChord& c : chordsFor(ctx.engine.styles.current().is34())) page.addChord(c, -1);
    core.pageSlots.clear();
    core.pageSlots.add(0);
    core.loopMode = 2;
    StyleRender r = capture();
    r.key = key;
    return r;
}

StyleRender StyleRenderer::renderSession(const std::string& path) {
    context->app.newSession(true);
    // A session that does not open gives an empty render.
    if (!context->app.openSession(path)) return StyleRender{};
    StyleRender r = capture();
    r.song = fs::path(path).filename().string();
    return r;
}

StyleRender StyleRenderer::capture() {
    StyleRender r;
    QvContext& ctx = *context;
    QvEngine& engine = ctx.engine;
    QvCore& core = engine.core;
    MidiOutput& midi = *ctx.midi;
    r.style = engine.styles.current();
    for (int i = 0; i < 7; ++i) r.channelOfTrack[i] = ctx.app.partMidiChannel(i);

    // As the MIDI file export does: from the start, capture, settings at time 0, then the song.
    core.playFrom(0, false, false);
    midi.startMidiCapture();
    core.applyMix(core.masterVolume(), true);
    // Capture time runs at 8 to a tick, so the song ends songLength * 8 after the point where
    // capture started.
    const int end = core.songLength() * 8 + midi.captureTime;
    ctx.app.togglePlay();
    while (midi.captureTime < end - 1) core.updatePlayback(false, false);
    // Turning every instrument's notes off after the loop ends the notes still sounding, so their
    // offs are in the capture too.
    for (int i = 0; i < engine.instruments.count(); ++i) engine.instruments.at(i).allNotesOff(true);
    r.songEnd = midi.captureTime;
    for (int i = 0; i < midi.captureList.count(); ++i) r.events.push_back(midi.captureList.at(i));
    midi.capturing = false;
    midi.captureList.clear();
    if (engine.stepControl.isPlaying()) ctx.app.togglePlay();

    // Each chord as the engine hears it: from the first chord check at or after its start (every
    // second step, every third on a triplet grid) to the next chord's.
    const int bar = std::max(1, r.style.stepsPerBar), every = r.style.stepsPerBeat % 3 == 0 ? 3 : 2;
    for (int e = 0; e < core.pageSlots.count(); ++e) {
        const QvPage& page = core.pages.at(core.pageSlots.at(e));
        r.entryStarts.push_back(core.startTickOf(e) * 8);
        for (int i = 0, units = 0; i < page.chordCount(); units += page.chordLength(i++)) {
            int step = 0;
            while (step * 48 / bar < units || step % every != 0) ++step;
            ChordSpan span{page.chordAt(i), (core.startTickOf(e) + step) * 8, 0};
            // Each span ends where the next one starts, across entries; the last ends at the
            // song's end.
            if (!r.chords.empty()) r.chords.back().end = span.start;
            r.chords.push_back(span);
        }
    }
    if (!r.chords.empty()) r.chords.back().end = core.songLength() * 8;
    return r;
}

StyleRender renderStyle(const std::string& folder, int id, bool withCoda) {
    return StyleRenderer(folder).render(id, withCoda);
}

StyleRender renderEveryChordType(const std::string& folder, int id) {
    return StyleRenderer(folder).renderEveryChordType(id);
}

namespace {

// Keys of one listed group share a class from 1000 up, so two of them at the same time count as a
// clash; any other key is a class of its own.
int drumClass(int k) {
    if (k == 35 || k == 36) return 1000;
    if (k >= 37 && k <= 40) return 1001;
    if (k == 42 || k == 44 || k == 46) return 1002;
    if (k == 51 || k == 53 || k == 59) return 1003;
    if (k == 49 || k == 57) return 1004;
    if (k == 52 || k == 55) return 1005;
    return k;
}

std::string trackName(const StyleRender& r, int track) {
    return "track " + std::to_string(track) + " (" + r.style.tracks.at(track).arp.name + ")";
}

} // namespace

// The intervals of each chord variant (the harmony's table, written out here on its own).
std::vector<int> variantIntervals(int variant) {
    static const std::vector<std::vector<int>> table{
        {0, 4, 7},     {0, 3, 7},    {0, 4, 8},    {0, 3, 6},    {0, 4, 7, 10}, {0, 3, 7, 10}, {0, 4, 7, 11},
        {0, 4, 7, 9},  {0, 3, 7, 9}, {0, 5, 7},    {0, 2, 7},    {0, 3, 7, 11}, {0, 4, 8, 10}, {0, 4, 8, 11},
        {0, 3, 6, 10}, {0, 3, 6, 9}, {0, 4, 5, 7}, {0, 3, 5, 7}, {0, 2, 4, 7},  {0, 2, 3, 7}};
    return variant >= 0 && variant < int(table.size()) ? table[variant] : table[0];
}

const ChordSpan* chordAt(const StyleRender& r, int time) {
    for (const ChordSpan& c : r.chords)
        if (time >= c.start && time < c.end) return &c;
    return nullptr;
}

std::vector<Sounding> soundingNotes(const StyleRender& r, bool pedalDownAtEnd[16]) {
    // Pair every note-on with its note-off, and follow the sustain pedal of every channel: a note that
    // ends under the pedal sounds on until the pedal comes up.
    std::vector<Sounding> notes;
    // Open notes per channel and pitch, oldest first, so a note-off ends the earliest open note of
    // that pitch.
    std::map<std::pair<int, int>, std::vector<size_t>> open;
    std::vector<size_t> pedalled[16];
    bool pedal[16] = {};
    // off is the note-off time; held starts there and moves to the pedal release if the channel's
    // pedal is down at that moment.
    auto end = [&](size_t i, int time) {
        notes[i].off = time;
        notes[i].held = time;
        if (pedal[notes[i].channel]) pedalled[notes[i].channel].push_back(i);
    };
    for (const MidiEvent& e : r.events) {
        const int kind = e.status & 0xF0, ch = e.channel();
        if (kind == 0xB0 && e.data1 == 64) {
            // Controller 64 at 64 or more is pedal down; on release every pedalled note of the
            // channel is held to this time.
            pedal[ch] = e.data2 >= 64;
            if (!pedal[ch]) {
                for (size_t i : pedalled[ch]) notes[i].held = e.time;
                pedalled[ch].clear();
            }
        }
        if (kind == 0xB0 && e.data1 == 123) // all notes off ends every note of the channel
            for (auto& [key, list] : open)
                if (key.first == ch) {
                    for (size_t i : list) end(i, e.time);
                    list.clear();
                }
        if (kind != 0x90 && kind != 0x80) continue;
        const auto key = std::make_pair(ch, int(e.data1));
        // A note-on of velocity 0 falls to the else branch and ends a note; a note-off with no
        // open note is ignored, and a note never ended keeps off and held at -1.
        if (kind == 0x90 && e.data2 > 0) {
            open[key].push_back(notes.size());
            notes.push_back(Sounding{ch, e.data1, e.time, -1, -1});
        } else if (!open[key].empty()) {
            end(open[key].front(), e.time);
            open[key].erase(open[key].begin());
        }
    }
    // The pedal state at the end is written out only when an array is passed.
    if (pedalDownAtEnd)
        for (int ch = 0; ch < 16; ++ch) pedalDownAtEnd[ch] = pedal[ch];
    return notes;
}

std::vector<std::string> renderProblems(const StyleRender& r) {
    std::vector<std::string> problems;
    auto problem = [&problems](const std::string& text) {
        // The list is cut at 40 entries.
        if (problems.size() < 40) problems.push_back(text);
    };

    bool pedal[16] = {};
    const std::vector<Sounding> notes = soundingNotes(r, pedal);
    for (int ch = 0; ch < 16; ++ch)
        if (pedal[ch]) problem("channel " + std::to_string(ch) + ": sustain pedal left down at the end");

    std::map<int, int> trackOfChannel;
    // Only tracks that are on map their channel; two such tracks on one channel leave the later
    // one.
    for (int t = 0; t < 7; ++t)
        if (r.style.tracks.at(t).mode != 0) trackOfChannel[r.channelOfTrack[t]] = t;

    std::map<int, int> notesOfTrack;
    for (const Sounding& n : notes) {
        const auto found = trackOfChannel.find(n.channel);
        const int track = found == trackOfChannel.end() ? -1 : found->second;
        if (track >= 0) ++notesOfTrack[track];
        const std::string who = track >= 0 ? trackName(r, track) : "channel " + std::to_string(n.channel);
        const std::string at = " at " + std::to_string(n.on);
        if (n.pitch < 28 || n.pitch > 100)
            problem(who + ": note " + std::to_string(n.pitch) + " out of 28..100" + at);
        if (n.off < 0) {
            problem(who + ": note " + std::to_string(n.pitch) + " never ends" + at);
            continue;
        }
        // A note still sounding when the song ended must have started within its pattern's last cycle
        // (plus a bar): anything older hangs on past what the pattern asks for.
        if (track >= 0 && n.off >= r.songEnd) {
            // The allowance is the pattern's length plus one bar, in steps, times 8.
            const int limit = 8 * (r.style.tracks.at(track).arp.length + r.style.stepsPerBar);
            if (r.songEnd - n.on > limit)
                problem(who + ": note " + std::to_string(n.pitch) + " left sounding to the end" + at);
        }
    }

    // Drums: no two notes of one class at one time.
    std::map<int, std::set<int>> drumClassesAt;
    // Drum notes on channel 9 are grouped by onset time; a second note of the same class at one
    // time is reported.
    for (const Sounding& n : notes)
        if (n.channel == 9 && !drumClassesAt[n.on].insert(drumClass(n.pitch)).second)
            problem("drums: two notes of one class at " + std::to_string(n.on) + " (" +
                    std::to_string(n.pitch) + ")");

    for (int t = 0; t < 7; ++t) {
        const StyleTrack& track = r.style.tracks.at(t);
        if (track.mode == 0) continue;
        if (notesOfTrack[t] == 0) problem(trackName(r, t) + ": silent");
        const int channel = r.channelOfTrack[t];
        if (track.type == 1) {
            // The bass plays the root (or the slash bass) at every chord change, or where its pattern has
            // the root within half a beat after it.
            const QvChord* previous = nullptr;
            // Repeats of the same chord are skipped, so only real changes are checked.
            for (const ChordSpan& span : r.chords) {
                if (previous && previous->equals(span.chord)) continue;
                previous = &span.chord;
                int last = -1;
                // The note taken is the last one starting exactly at the change or, if none does,
                // the first within half a beat after it; its pitch class must equal the chord's
                // effective bass.
                for (const Sounding& n : notes)
                    if (n.channel == channel && n.on >= span.start &&
                        n.on <= span.start + r.style.stepsPerBeat / 2 * 8 && (last < 0 || n.on == span.start))
                        last = n.pitch;
                const int want = span.chord.effectiveBass();
                if (last < 0 || last % 12 != want)
                    problem(trackName(r, t) + ": no bass note " + std::to_string(want) +
                            " at the chord change at " + std::to_string(span.start) +
                            (last < 0 ? "" : " (played " + std::to_string(last) + ")"));
            }
        }
        if (track.type >= 2) {
            bool writesColour = false, writesNinth = false;
            for (int i = 0; i < track.arp.notes.count(); ++i) {
                const StyleNote& note = track.arp.notes.at(i);
                // A pattern key of pitch class 9 (on a type 2 track, or below 60 on other types)
                // marks a colour tone; pitch class 2 at 60 or above on type 2 marks a ninth.
                if (note.key % 12 == 9 && (track.type == 2 || note.key < 60)) writesColour = true;
                if (note.key % 12 == 2 && track.type == 2 && note.key >= 60) writesNinth = true;
            }
            for (const Sounding& n : notes) {
                if (n.channel != channel) continue;
                const ChordSpan* span = chordAt(r, n.on);
                // Notes outside every chord span are not checked.
                if (!span) continue;
                const QvChord& c = span->chord;
                std::set<int> allowed;
                // Allowed pitch classes: the variant's intervals above the root, the chord's
                // mapping of key 69 when the pattern writes a colour tone, and the slash bass.
                for (int i : variantIntervals(c.variant)) allowed.insert((c.key + i) % 12);
                if (writesColour) allowed.insert(pitchClassOf(mapChordPitch(c, 69)));
                if (!c.autoBass) allowed.insert(c.effectiveBass());
                // The ninth written as a tension: only as the part's top voice.
                if (writesNinth && (c.key + 2) % 12 == n.pitch % 12) {
                    bool top = true;
                    // The note is the top voice when no other note on the channel that started by
                    // then and still sounds is higher.
                    for (const Sounding& m : notes)
                        if (m.channel == channel && m.on <= n.on && (m.off < 0 || m.off > n.on) &&
                            m.pitch > n.pitch)
                            top = false;
                    if (top) allowed.insert(n.pitch % 12);
                }
                if (!allowed.count(n.pitch % 12))
                    problem(trackName(r, t) + ": note " + std::to_string(n.pitch) +
                            " is not a tone of the chord at " + std::to_string(n.on));
            }
        }
    }
    return problems;
}

bool copyStyle(int id, const std::string& folder, StyleFile& style) {
    // The shipped file is copied under the same padded name into folder; the result is whether the
    // save worked.
    style.load(stylesFolder() + "/" + styleFileName(id));
    return style.save(folder + "/" + styleFileName(id));
}

} // namespace shipped
