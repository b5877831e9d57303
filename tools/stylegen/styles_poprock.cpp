// Pop, rock, ballads, train beat and the blues: styles 001-006 and 013-015.
// Every pattern is written over C major; see stylegen.h for the rhythm notation. Chord parts that
// must keep a triad a triad play chord codes (the chord's own tones: the seventh only where the chord
// has one); parts written as pitches add the colour tone 69 only where it is struck short, never held.
//
// The bass plays its roots from E1 to D#2, wherever the chord lies, and the last note before a beat a
// chord may change on (and before the "and" of two or four, where a chord is pushed) lies within an
// octave of every root: the root itself, or, in a bass transposed down an octave, a fifth or third
// written under C3 (the fold into the lowest octave puts it beside the root in any key). The fifth,
// third and octave above the root come on the other eighths.
#include "tools/stylegen/stylegen.h"

namespace stylegen {

namespace {

struct Hit {
    int pos;
    int key;
    int vel;
    double len;
};

// Adds the hits from step `offset` on.
void addHits(Track& t, int offset, std::initializer_list<Hit> list) {
    for (const Hit& h : list) add(t, h.key, h.vel, offset + h.pos, h.len);
}

// A guitar's power chord in the low register, in a track transposed up an octave: root, octave and
// twelfth from C3, root lowest. Written under middle C, every note follows a slash chord's bass (that
// note an octave up at the bottom, chord tones an octave and more above it) instead of grinding a
// sixth or a third over it; the fifth lies above the octave, where it stays clear over a diminished
// fifth too. The root comes first, so that a chord change finds it.
const std::vector<int> kPowerOpen{36, 48, 55};

Style popStraightEights() {
    Style s;
    s.number = 1;
    s.globalVol = 90;
    s.name = "Pop Straight 8s";
    s.bpm = 108;
    s.autoCymbal = 4;
    Track d = drumTrack("Pop 8 Beat Phrase", 64);
    d.vol = 100;
    grid(d, 36, "9.....6.8.6.....|9.....6.8.....5.");
    grid(d, 38, "....9.......9...|....9.......9..4");
    grid(d, 42, "7.5.7.5.7.5.7.5.|7.5.7.5.7.5.7...");
    grid(d, 46, "................|..............6.");
    grid(d, 54, "....6.......6...");
    tomFill(d, 56, 64, 1);
    // Pumping roots, a phrase of four bars: the fifth or third above answers before the fourth beat,
    // and the fourth bar runs down from the octave into the next phrase.
    Track b = bassTrack("Pop Eighths Bass", 33, 64);
    for (int bar = 0; bar < 4; ++bar) {
        const int o = 16 * bar;
        addHits(b, o, {{0, 36, 104, 3.5}, {4, 36, 74, 1.5}, {6, 36, 84, 1.5}, {8, 36, 96, 2}});
        if (bar == 3)
            addHits(b, o, {{10, 48, 86, 1}, {11, 43, 90, 1}, {12, 36, 94, 1.5}, {14, 36, 98, 1.5}});
        else
            addHits(b, o, {{11, bar == 1 ? 40 : 43, 76, 1}, {12, 36, 88, 1.5}, {14, 36, 80, 1.5}});
    }
    // The piano pushes the second bar and answers the drum fill in the fourth, its left hand on the
    // chord's bass in the middle of the keyboard.
    Track p = chordTrack(Pitches, "Pop Piano Pulse", 0, 1, LayerB, 64);
    p.vol = 100;
    hits(p, {64, 67, 72}, "8.....6.7.....6.|8...6.....7.6...|8.....6.7.....6.|8.....6.7.6.7.8.", 1.8);
    for (int bar = 0; bar < 64; bar += 16) {
        add(p, 48, 70, bar, 7.5);
        add(p, 48, 60, bar + 8, 4);
    }
    // Strings hold the piano's triad (third, fifth and root on top); the guitar picks the chord above
    // it, its seventh (where the chord has one) high in the arpeggio.
    Track pad = pitchPad("Pop Strings", 49, 4, 64, {64, 67, 72}, 70);
    pad.vol = 81;
    Track g = chordTrack(Codes, "Pop Guitar Picking", 27, 2, LayerC, 32, 3);
    g.vol = 72;
    add(g, {74, 75}, 84, 0, 2);
    add(g, 76, 70, 2, 2);
    add(g, 75, 76, 4, 2);
    add(g, 77, 70, 6, 2);
    add(g, 74, 80, 8, 2);
    add(g, 76, 70, 10, 2);
    add(g, 75, 76, 12, 2);
    add(g, 77, 66, 14, 2);
    add(g, {74, 75}, 82, 16, 2);
    add(g, 76, 70, 18, 2);
    add(g, 77, 76, 20, 2);
    add(g, 76, 70, 22, 2);
    add(g, 75, 78, 24, 2);
    add(g, 74, 70, 26, 2);
    add(g, 76, 74, 28, 2);
    add(g, 75, 66, 30, 2);
    s.tracks = {d, b, p, pad, g};
    return s;
}

Style popSixteens() {
    Style s;
    s.number = 2;
    s.globalVol = 86;
    s.name = "Pop Sixteenths";
    s.bpm = 96;
    s.autoCymbal = 8;
    Track d = drumTrack("Pop 16 Beat", 16);
    grid(d, 36, "9.....6...8..5..");
    grid(d, 38, "....9.......9...");
    grid(d, 42, "7353735373537353");
    grid(d, 70, "..5...5...5...5.");
    // Sixteenth pushes on the root, the low fifth and a ghosted root into the third beat.
    Track b = bassTrack("Pop Sixteen Bass", 38, 16);
    b.key = -12;
    addHits(b, 0,
            {{0, 48, 104, 1.5},
             {3, 48, 70, 0.5},
             {6, 43, 86, 1},
             {7, 48, 60, 0.5},
             {8, 48, 96, 1.5},
             {11, 55, 74, 0.5},
             {12, 48, 86, 1},
             {14, 43, 80, 1}});
    // Electric piano stabs without the root (fifth, the sixth or seventh, the third on top); the pad
    // holds the triad round middle C; the muted guitar chops three strings under the piano (strum height
    // 6: voices 2, 3 and 5, so that no two neighbours of the chord meet on top) and thumbs the root low
    // on each bar.
    Track ep = chordTrack(Pitches, "Pop Electric Piano Stabs", 4, 1, LayerB, 64);
    ep.vol = 56;
    hits(ep, {67, 69, 76}, "9..5..8...8...7.|9..5..8.....8.6.|9..5..8...8...7.|9..5...7.7..8.8.", 1);
    Track pad = pitchPad("Pop Warm Pad", 89, 3, 64, {60, 64, 67}, 68);
    pad.vol = 94;
    Track g = chordTrack(Codes, "Pop Muted Offbeats", 28, 1, LayerB, 64, 6);
    g.vol = 98;
    hits(g, {74, 75, 77}, "..8...6...8...5.|..8...6...8...6.|..8...6...8...5.|..8...6.7.8.9...", 0.5);
    for (int bar = 0; bar < 64; bar += 16) add(g, 48, 70, bar, 0.5);
    s.tracks = {d, b, ep, pad, g};
    fourBarPhrase(s, 4, true);
    // The fourth bar's last beat: third and root, then the low fifth into the next phrase.
    Track& bass = s.tracks.at(1);
    clearSteps(bass, 60, 64);
    addHits(bass, 48, {{12, 52, 88, 0.5}, {13, 48, 80, 0.5}, {14, 43, 92, 1}});
    return s;
}

// A straight rock eight-beat: the bass pumps eighths on the root, the piano pounds quarters.
Style rockSteady() {
    Style s;
    s.number = 3;
    s.globalVol = 90;
    s.name = "Rock Eights";
    s.bpm = 120;
    s.autoCymbal = 4;
    Track d = drumTrack("Rock 8 Beat Phrase", 64);
    grid(d, 36, "9.......9.9.....|9.......9.....7.");
    grid(d, 38, "....9.......9...|....9.......9.9.");
    grid(d, 42, "8.6.8.6.8.6.8.6.|8.6.8.6.8.6.8...");
    grid(d, 46, "................|..............7.");
    tomFill(d, 60, 64, 1);
    // Roots on every eighth, the octave popping up in the fourth bar.
    Track b = bassTrack("Rock Root Pump", 34, 64);
    b.breakVolume = 110;
    hits(b, {36}, "9.7.7.7.8.7.7.7.|9.7.7.7.8.7.7.7.|9.7.7.7.8.7.7.7.|9.7.7.7.8...7.8.", 1.8);
    add(b, 48, 94, 58, 1.8);
    // Power chords on the eighths with the root lowest, an octave over the bass; the organ holds the
    // triad round middle C; the piano pounds the whole chord in close position an octave above it (its
    // seventh where it has one) over the root low in the left hand.
    Track gt = chordTrack(Pitches, "Rock Power Chord Eighths", 29, 1, LayerB, 64);
    gt.key = 12;
    gt.vol = 72;
    gt.breakLength = 8;
    gt.breakVolume = 110;
    hits(gt, kPowerOpen, "9.6.6.8.6.6.7.6.|9.6.6.8.6.6.7.6.|9.6.6.8.6.6.7.6.|9.6.6.8.9...9...", 1.6);
    Track org = pitchPad("Rock Organ Hold", 18, 4, 64, {60, 64, 67}, 78);
    org.vol = 71;
    Track pn = chordTrack(Codes, "Rock Piano Quarters", 1, 1, LayerB, 64, 4);
    pn.key = 12;
    pn.vol = 80;
    hits(pn, {72, 73, 74, 75}, "8...6...7...5...|8...6...7...6.5.|8...6...7...5...|8...6...7.7.8.9.", 1.5);
    for (int bar = 0; bar < 64; bar += 16) add(pn, 36, 84, bar, 4);
    s.tracks = {d, b, gt, org, pn};
    return s;
}

// The anthem drives on the ride and the floor of the kit, half a bar of power chords at a time, the
// bass hammering eighths with the accents of dotted quarters.
Style rockAnthem() {
    Style s;
    s.number = 4;
    s.globalVol = 83;
    s.name = "Rock Anthem";
    s.bpm = 138;
    s.autoCymbal = 4;
    Track d = drumTrack("Anthem Beat Fill At Four", 64);
    grid(d, 36, "9.....9.9.....9.|9.....9.9...9...");
    grid(d, 38, "....9.......9...|....9.......9..5");
    grid(d, 51, "8...7...8...7...");
    grid(d, 46, "..5...5...5...5.");
    tomFill(d, 56, 64, 1);
    Track b = bassTrack("Anthem Driving Bass", 34, 32);
    b.vol = 100;
    hits(b, {36}, "9.6.7.9.6.9.6.7.|9.6.7.9.6...8.7.", 1.8);
    add(b, 48, 86, 26, 1.8);
    // The distortion rings root, octave and twelfth from C3 on the accents, root lowest, and chugs the
    // root alone between them; the acoustic strums the triad round middle C over it, its last up-stroke
    // reaching the tenth; the strings hold the whole chord (its seventh where it has one).
    Track gt = chordTrack(Pitches, "Anthem Distortion Chords", 30, 1, LayerB, 32);
    gt.key = 12;
    gt.vol = 60;
    gt.breakVolume = 115;
    add(gt, kPowerOpen, 104, 0, 3.5);
    add(gt, 36, 74, 4, 1.5);
    add(gt, kPowerOpen, 96, 6, 2);
    add(gt, kPowerOpen, 96, 8, 3.5);
    add(gt, 36, 72, 12, 1.5);
    add(gt, 36, 80, 14, 1.5);
    add(gt, kPowerOpen, 108, 16, 1.8);
    hits(gt, {36}, "................|..7.8.7.........", 1.5);
    add(gt, kPowerOpen, 100, 24, 1.8);
    add(gt, kPowerOpen, 104, 26, 6);
    Track ac = chordTrack(Pitches, "Anthem Acoustic Strum", 25, 2, LayerC, 16);
    ac.vol = 72;
    const std::vector<int> triad{60, 64, 67};
    add(ac, triad, 92, 0, 3);
    add(ac, triad, 64, 3, 1);
    add(ac, triad, 84, 4, 2);
    add(ac, triad, 66, 6, 2);
    add(ac, triad, 86, 8, 3);
    add(ac, triad, 64, 11, 1);
    add(ac, triad, 84, 12, 2);
    add(ac, {64, 67, 76}, 70, 14, 2);
    Track pad = chordTrack(Codes, "Anthem String Pad", 49, 3, LayerA, 64);
    pad.vol = 86;
    pad.susVolume = 85;
    add(pad, 60, 76, 0, 64);
    s.tracks = {d, b, gt, ac, pad};
    return s;
}

Style pianoBallad() {
    Style s;
    s.number = 5;
    s.globalVol = 140;
    s.name = "Piano Ballad Soft";
    s.bpm = 72;
    Track d = drumTrack("Ballad Soft Beat", 64);
    grid(d, 36, "8.........6.....");
    grid(d, 37, "....7.......7...");
    grid(d, 42, "5.3.5.3.5.3.5.3.");
    clearSteps(d, 56, 64, {42});
    add(d, 37, 60, 58, 0.5);
    add(d, 46, 60, 62, 0.5);
    // The fretless sings the root, climbs to the fifth and the octave inside the bar and comes down
    // to the root or the low fifth before each half bar, so that the next chord finds it near.
    Track b = bassTrack("Ballad Fretless", 35, 32);
    b.vol = 62;
    b.key = -12;
    addHits(b, 0,
            {{0, 48, 96, 6},
             {6, 43, 76, 2},
             {8, 48, 86, 2},
             {10, 55, 78, 1},
             {11, 60, 82, 1},
             {12, 48, 80, 2},
             {14, 43, 74, 2},
             {16, 48, 92, 6},
             {22, 43, 74, 2},
             {24, 48, 84, 2},
             {26, 52, 76, 1},
             {27, 55, 80, 1},
             {28, 48, 78, 2},
             {30, 43, 74, 2}});
    // The left hand rolls the root (two octaves under middle C on the first beat, one on the third),
    // its root on the slash bass, then the triad round middle C and up to the tenth; the right hand holds a
    // close triad a bar long under the tune and sings a falling line into the fourth bar.
    Track arp = chordTrack(Pitches, "Ballad Piano Arpeggio", 0, 2, LayerC, 16);
    arp.vol = 81;
    const int rolled[8] = {36, 60, 64, 67, 48, 60, 64, 76}, rolledVel[8] = {88, 64, 70, 76, 80, 62, 68, 60};
    for (int i = 0; i < 8; ++i) add(arp, rolled[i], rolledVel[i], 2 * i, i % 4 == 0 ? 4 : 2);
    Track rh = chordTrack(Codes, "Ballad Piano Chords", 0, 2, LayerB, 64, 3);
    rh.vol = 89;
    const std::vector<int> chord{72, 73, 74};
    add(rh, chord, 74, 0, 16);
    add(rh, chord, 70, 16, 8);
    add(rh, {73, 74}, 64, 24, 8);
    add(rh, chord, 72, 32, 16);
    add(rh, chord, 70, 48, 6);
    add(rh, 75, 66, 54, 2);
    add(rh, 74, 62, 56, 2);
    add(rh, 73, 60, 58, 2);
    add(rh, {72, 73, 74}, 64, 60, 4);
    // Strings hold the whole chord round middle C (its seventh where it has one), bowing again every
    // second bar.
    Track str = chordTrack(Codes, "Ballad Strings", 49, 2, LayerA, 32);
    str.susVolume = 85;
    add(str, 60, 74, 0, 16);
    add(str, 60, 70, 16, 16);
    str.vol = 46;
    s.tracks = {d, b, arp, rh, str};
    return s;
}

Style powerBallad() {
    Style s;
    s.number = 6;
    s.globalVol = 92;
    s.name = "Power Ballad";
    s.bpm = 68;
    s.autoCymbal = 4;
    Track d = drumTrack("Power Ballad Beat", 64);
    d.vol = 100;
    grid(d, 36, "9.........8.7...");
    grid(d, 38, "....x.......x...");
    grid(d, 42, "7.5.7.5.7.5.7.5.");
    tomFill(d, 56, 64, 1);
    // Roots under the power chords, the octave popping up before the fourth beat.
    Track b = bassTrack("Power Ballad Bass", 34, 16);
    b.vol = 97;
    addHits(b, 0,
            {{0, 36, 104, 4},
             {4, 36, 86, 2},
             {6, 36, 80, 2},
             {8, 36, 96, 2},
             {10, 48, 84, 2},
             {12, 36, 88, 2},
             {14, 36, 80, 2}});
    // Root, octave and twelfth on the guitar over the bass; the piano's eighths an octave higher (third,
    // fifth and the third again on top) over the root low in the left hand; the strings sing third and
    // fifth over the choir, which holds the whole chord round middle C.
    Track gt = chordTrack(Pitches, "Power Ballad Guitar", 30, 1, LayerB, 16);
    gt.key = 12;
    gt.vol = 62;
    add(gt, kPowerOpen, 100, 0, 8);
    add(gt, kPowerOpen, 88, 8, 4);
    add(gt, kPowerOpen, 76, 12, 2);
    add(gt, kPowerOpen, 84, 14, 2);
    Track pn = chordTrack(Pitches, "Power Ballad Piano", 0, 1, LayerB, 64);
    pn.vol = 95;
    hits(pn, {64, 67, 76}, "7.5.6.5.7.5.6.5.|7.5.6.5.7...6.5.|7.5.6.5.7.5.6.5.|7.5.6.5.7...7.7.", 1.8);
    for (int half = 0; half < 64; half += 8) add(pn, 36, half % 16 ? 72 : 82, half, 8);
    Track str = pitchPad("Power Ballad Strings", 49, 3, 64, {64, 67}, 80);
    str.vol = 82;
    str.susVolume = 80;
    Track ch = chordTrack(Codes, "Power Ballad Choir", 52, 4, LayerA, 64);
    ch.vol = 88;
    ch.susVolume = 80;
    add(ch, 60, 74, 0, 64);
    s.tracks = {d, b, gt, pn, str, ch};
    return s;
}

Style trainBeat() {
    Style s;
    s.number = 13;
    s.globalVol = 91;
    s.name = "Train Beat";
    s.bpm = 112;
    s.autoCymbal = 8;
    Track d = drumTrack("Train Snare Sixteenths", 16);
    grid(d, 36, "9.......8.......");
    grid(d, 38, "3424934234249342");
    grid(d, 44, "....7.......7...");
    // Root and the low fifth on the quarters, the alternating bass of the boom-chick; the second bar
    // steps in from the third.
    Track b = bassTrack("Train Root Fifth", 32, 64);
    b.key = -12;
    for (int bar = 0; bar < 4; ++bar) {
        const int o = 16 * bar;
        addHits(b, o, {{0, 48, 104, 3}, {4, 43, 88, 3}, {8, 48, 96, 3}});
        if (bar == 1) add(b, 52, 80, o + 11, 1);
        add(b, 43, bar == 1 ? 90 : 86, o + 12, 3);
    }
    // The steel guitar strums the chord over its root (on the slash bass where there is one), on the
    // third beat without it, and chops its top three strings between; the harmonica holds root and third
    // above middle C, taking a breath each bar; the honky-tonk piano answers on the backbeat with third,
    // fifth and sixth (the seventh where the chord has one), the third doubled on top.
    Track g = chordTrack(Pitches, "Train Guitar Chop", 25, 1, LayerB, 16);
    g.vol = 68;
    hits(g, {60, 64, 67}, "..6.9.6...6.9.6.", 0.9);
    add(g, {48, 60, 64, 67}, 80, 0, 0.9);
    add(g, {60, 64, 67, 72}, 72, 8, 0.9);
    Track h = chordTrack(Pitches, "Train Harmonica", 22, 2, LayerC, 32);
    h.vol = 90;
    add(h, {72, 76}, 78, 0, 15);
    add(h, {72, 76}, 70, 16, 15);
    Track pn = chordTrack(Pitches, "Train Honky Piano", 3, 1, LayerB, 64);
    pn.vol = 84;
    hits(pn, {64, 67, 69, 76}, "....8.......7...|....8.......7.6.|....8.......7...|....8...7...8.9.", 1.5);
    s.tracks = {d, b, g, h, pn};
    fourBarPhrase(s, 4, false);
    // The phrase's last beat: from the third to the root, then the low fifth into the next phrase.
    Track& bass = s.tracks.at(1);
    clearSteps(bass, 59, 64);
    addHits(bass, 48, {{11, 52, 84, 1}, {12, 48, 88, 2}, {14, 43, 94, 2}});
    return s;
}

Style bluesShuffle() {
    Style s;
    s.number = 14;
    s.globalVol = 98;
    s.name = "Blues Shuffle";
    s.bpm = 112;
    s.stepsPerBeat = 3;
    s.stepsPerBar = 12;
    s.autoCymbal = 4;
    Track d = drumTrack("Shuffle Ride Phrase", 48);
    grid(d, 36, "9.....8.....");
    grid(d, 38, "...9.....9..");
    grid(d, 44, "...7.....7..");
    grid(d, 51, "8.58.58.58.5");
    // The fourth bar rolls snare triplets into the toms, growing to the downbeat.
    clearSteps(d, 42, 48, {38, 44, 51});
    add(d, 38, 84, 42, 0.5);
    add(d, 38, 70, 43, 0.5);
    add(d, 38, 92, 44, 0.5);
    add(d, 45, 104, 45, 0.5);
    add(d, 43, 110, 46, 0.5);
    add(d, 41, 118, 47, 0.5);
    add(d, 51, 80, 42, 0.5);
    // The bass shuffles on the root under the guitar's riff, jumping to the octave on the second and
    // fourth beats and back to the root on their swung eighth, so the next chord finds it near.
    Track b = bassTrack("Shuffle Octave Bass", 33, 24);
    for (int beat = 0; beat < 8; ++beat) {
        const bool up = beat % 2 == 1;
        add(b, up ? 48 : 36, beat % 4 == 0 ? 104 : (up ? 90 : 96), 3 * beat, 1.8);
        add(b, 36, up ? 66 : 74, 3 * beat + 2, 0.9);
    }
    // The guitar's five-six shuffle on the root from C3, where the riff is played; the piano pushes the
    // swung eighths of the first and third beats with root, fifth and tenth, clear of the riff's six;
    // the organ holds third, fifth and sixth (the seventh where the chord has one) over middle C.
    Track gt = chordTrack(Pitches, "Shuffle Guitar Five Six", 29, 1, LayerB, 48);
    gt.key = 12;
    gt.vol = 74;
    for (int bar = 0; bar < 4; ++bar) {
        const int o = 12 * bar, lift = bar == 3 ? 8 : 0;
        for (int beat = 0; beat < 4; ++beat) {
            const int six = beat % 2 ? 45 : 43, p = o + 3 * beat;
            const int vel = (beat == 0 ? 96 : beat == 2 ? 88 : 80) + lift;
            add(gt, {36, six}, vel, p, 1.8);
            add(gt, {36, six}, vel - 26, p + 2, 0.9);
        }
    }
    Track pn = chordTrack(Pitches, "Shuffle Piano Comp", 0, 1, LayerB, 48);
    pn.vol = 92;
    pn.breakLength = 3;
    hits(pn, {60, 67, 76}, "..8.....7...|..8.....6...|..8.....7...|6.8...7.9...", 0.9);
    Track org = pitchPad("Shuffle Organ Hold", 16, 4, 48, {64, 67, 69}, 80);
    org.vol = 90;
    s.tracks = {d, b, gt, pn, org};
    return s;
}

Style slowBlues() {
    Style s;
    s.number = 15;
    s.globalVol = 96;
    s.name = "Slow Blues 12/8";
    s.bpm = 58;
    s.stepsPerBeat = 3;
    s.stepsPerBar = 12;
    Track d = drumTrack("Slow Blues Triplets", 48);
    d.vol = 100;
    grid(d, 36, "8....67.....");
    grid(d, 38, "...9.....9..");
    grid(d, 42, "644744644744");
    // The fourth bar's last beat rolls the snare up to the floor tom.
    clearSteps(d, 45, 48, {42, 38});
    add(d, 38, 100, 45, 0.5);
    add(d, 38, 108, 46, 0.5);
    add(d, 38, 118, 47, 0.5);
    add(d, 41, 112, 47, 0.5);
    // Root, then the fifth above and the low fifth into the third beat, root and third and the root
    // again into the bar line; the second bar climbs to the octave.
    Track b = bassTrack("Slow Blues Bass", 33, 24);
    b.key = -12;
    addHits(b, 0,
            {{0, 48, 100, 2.5},
             {3, 55, 86, 1.8},
             {5, 43, 72, 0.9},
             {6, 48, 92, 2.5},
             {9, 52, 84, 1.8},
             {11, 48, 70, 0.9},
             {12, 48, 98, 2.5},
             {15, 55, 84, 1.8},
             {17, 43, 74, 0.9},
             {18, 48, 90, 2.5},
             {21, 60, 82, 1.8},
             {23, 48, 72, 0.9}});
    // Triplets on third, fifth, sixth (the seventh where the chord has one) and the third on top,
    // over the organ's open chord (root, fifth, root, third) from under middle C; the guitar answers an
    // octave under the piano, from F#3 up, clear of the organ's low notes.
    Track pn = chordTrack(Pitches, "Slow Blues Piano Triplets", 0, 1, LayerB, 24);
    pn.vol = 72;
    hits(pn, {64, 67, 69, 76}, "745645745645|745645745.76", 0.9);
    Track org = chordTrack(Pitches, "Slow Blues Organ", 16, 3, LayerA, 12);
    org.vol = 76;
    org.key = -12;
    add(org, {60, 67, 72, 76}, 80, 0, 12);
    Track gt = chordTrack(Codes, "Slow Blues Guitar Answer", 27, 2, LayerC, 24, 1);
    gt.vol = 80;
    gt.key = -12;
    add(gt, {72, 73}, 80, 0, 3);
    add(gt, 74, 72, 9, 1);
    add(gt, 75, 76, 10, 1);
    add(gt, 76, 80, 11, 1);
    add(gt, 75, 74, 21, 1);
    add(gt, 74, 70, 22, 1);
    add(gt, 73, 66, 23, 1);
    s.tracks = {d, b, pn, org, gt};
    return s;
}

} // namespace

void addStylesPopRock(std::vector<Style>& out) {
    out.push_back(popStraightEights());
    out.push_back(popSixteens());
    out.push_back(rockSteady());
    out.push_back(rockAnthem());
    out.push_back(pianoBallad());
    out.push_back(powerBallad());
    out.push_back(trainBeat());
    out.push_back(bluesShuffle());
    out.push_back(slowBlues());
}

} // namespace stylegen
