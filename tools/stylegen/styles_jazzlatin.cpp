// Jazz and Latin styles: swing, jazz ballad, jazz waltz, bossa nova, samba, salsa, cha-cha and tango
// (styles 016-023).
#include "tools/stylegen/stylegen.h"

namespace stylegen {

namespace {

// One beat of a walking line on a grid of three steps a beat: a quarter note and the notes `after` it
// inside the beat, one (a swung eighth on the last third) or two (a triplet on the second and last).
struct Walk {
    int note;
    std::vector<int> after = {};
};

// A walking line, one list of beats a bar, written with the track an octave down (key -12), so that
// every written note under 48 sounds in the bass's lowest octave, E1 to Eb2, whatever the chord's root:
// a root, third or fifth placed there before a beat where the chord may change meets nearly any next
// root by a step, a fourth or a fifth, while the notes from 48 up climb from the root itself. Beat one
// leads, the others lean a little less, the notes inside a beat are ghosted.
void walkLine(Track& b, const std::vector<std::vector<Walk>>& bars) {
    int pos = 0;
    for (const std::vector<Walk>& bar : bars)
        for (size_t i = 0; i < bar.size(); ++i) {
            const Walk& w = bar[i];
            const int first = 3 - int(w.after.size());
            add(b, w.note, i == 0 ? 96 : (i % 2 ? 88 : 84), pos, w.after.empty() ? 2.7 : first - 0.2);
            for (size_t k = 0; k < w.after.size(); ++k)
                add(b, w.after[k], 64 + 6 * int(k), pos + first + int(k), 0.9);
            pos += 3;
        }
}

Style swing() {
    Style s;
    s.number = 16;
    s.globalVol = 106;
    s.name = "Medium Swing";
    s.bpm = 150;
    s.stepsPerBeat = 3;
    s.stepsPerBar = 12;
    s.autoCymbal = 0;
    Track d = drumTrack("Swing Ride Comping Phrase", 48);
    grid(d, 35, "2..2..2..2..");
    grid(d, 38, "........4...|.....5......|..4.....4...|.....5..6.78");
    grid(d, 44, "...7.....7..");
    grid(d, 51, "7..8.57..8.5");
    // Eight bars of walking on chord tones, every bar from the root (where the piano doubles it): two and
    // four, where the next chord may come in, on the root, third or fifth in the lowest octave, three
    // free to climb; the ninth (a step from root and third on any chord) turns as a swung eighth or a
    // triplet inside beats one and three, where no chord changes, and the octave is reached at the end
    // of the phrase.
    Track b = bassTrack("Walking Bass Eight Bars", 32, 96);
    b.key = -12;
    walkLine(b, {{{48, {50, 48}}, {52}, {43}, {40}},
                 {{48, {50}}, {48}, {43}, {40}},
                 {{48}, {43}, {52, {50}}, {48}},
                 {{48, {50, 48}}, {43}, {52, {50}}, {48}},
                 {{48, {50}}, {48}, {52, {50}}, {48}},
                 {{48, {50, 48}}, {40}, {52, {50}}, {48}},
                 {{48}, {43}, {52, {50, 48}}, {40}},
                 {{48, {53}}, {55}, {60}, {48}}});
    // The piano answers the guitar above it: the root an octave over the bass's with the seventh, third
    // and fifth on top on each downbeat (where the bass is on its root), the upper three alone on the
    // "and" of two, the fifth, root and third on the "and" of three of the second bar.
    Track pn = chordTrack(Pitches, "Swing Piano Charleston", 0, 1, LayerB, 24);
    pn.vol = 80;
    pn.breakLength = 2;
    pn.breakVolume = 120;
    add(pn, {48, 69, 76, 79}, 88, 0, 2);
    add(pn, {69, 76, 79}, 76, 5, 1);
    add(pn, {48, 69, 76, 79}, 80, 12, 2);
    add(pn, {67, 72, 76}, 84, 20, 2);
    // Four to the bar on the guitar: a close chord with the seventh (or sixth) on top, short, leaning on
    // two and four, and harder into the next bar at the end of the second.
    Track g = chordTrack(Pitches, "Swing Guitar Quarters", 26, 1, LayerB, 24);
    g.vol = 50;
    hits(g, {60, 64, 67, 69}, "6..7..5..7..|6..7..5..8..", 1.5);
    s.tracks = {d, b, pn, g};
    return s;
}

Style jazzBallad() {
    Style s;
    s.number = 17;
    s.globalVol = 159;
    s.name = "Jazz Ballad";
    s.bpm = 64;
    Track d = drumTrack("Ballad Brushes", 16);
    grid(d, 36, "6.........4.....");
    grid(d, 38, "3.3.5.3.3.3.5.3.");
    grid(d, 44, "....6.......6...");
    // A four-bar phrase: the brushes swell through the last beat into a tom under the next downbeat.
    loopTo(d, 64);
    clearSteps(d, 60, 64, {38, 44});
    add(d, 38, 66, 60, 0.5);
    add(d, 38, 74, 61, 0.5);
    add(d, 38, 82, 62, 0.5);
    add(d, 45, 90, 63, 0.5);
    // The two feel: the root, the fifth below on three and the third below on four, in the lowest
    // octave of the bass; the fourth bar leans into the next phrase from the fifth.
    Track b = bassTrack("Ballad Two Feel", 32, 64);
    b.vol = 66;
    b.key = -12;
    for (int bar = 0; bar < 64; bar += 16) {
        add(b, 48, 92, bar, 7.5);
        add(b, 43, 84, bar + 8, bar < 48 ? 3.5 : 7.5);
        if (bar < 48) add(b, 40, 80, bar + 12, 3.5);
    }
    // The piano's left hand: the root under a shell of root, third and seventh (or sixth), then third,
    // seventh and the ninth on top; it lays back in the second bar.
    Track pn = chordTrack(Pitches, "Ballad Piano Voicings", 0, 1, LayerB, 32);
    pn.vol = 66;
    add(pn, {48, 60, 64, 69}, 78, 0, 6);
    add(pn, {60, 64, 69}, 58, 6, 2);
    add(pn, {64, 69, 74}, 70, 8, 8);
    add(pn, {48, 60, 64, 69}, 76, 16, 7);
    add(pn, {64, 69, 74}, 62, 26, 2);
    add(pn, {60, 64, 67}, 66, 28, 4);
    // The vibes above the piano, rolling up the three lowest tones of the chord from F#4 and back,
    // damped (no pedal), so that no minor third still rings when the piano touches its ninth; the
    // fourth tone, which lies highest, is left out, so that no root rings over the piano's seventh.
    Track v = chordTrack(Codes, "Ballad Vibes", 11, 1, LayerC, 16, 1);
    v.vol = 82;
    add(v, {72, 73}, 70, 0, 2);
    add(v, 74, 62, 2, 2);
    add(v, 73, 66, 4, 4);
    add(v, 74, 60, 10, 2);
    add(v, 72, 58, 12, 4);
    Track str = chordTrack(Pitches, "Ballad Strings Sixth", 49, 4, LayerA, 64);
    str.vol = 38;
    str.susVolume = 75;
    add(str, {60, 64, 67, 69}, 78, 0, 64);
    s.tracks = {d, b, pn, v, str};
    return s;
}

Style jazzWaltz() {
    Style s;
    s.number = 18;
    s.globalVol = 108;
    s.name = "Jazz Waltz";
    s.bpm = 138;
    s.stepsPerBeat = 3;
    s.stepsPerBar = 9;
    Track d = drumTrack("Jazz Waltz Ride Phrase", 36);
    d.vol = 100;
    grid(d, 35, "6........");
    grid(d, 38, ".........|.4.....4.|.........|.4..5.67.");
    grid(d, 44, "...6.....");
    grid(d, 51, "9..7.57.5");
    // Eight bars of walking in three, every bar from the root: two and three, where the next chord may
    // come in, on the root, third or fifth in the lowest octave, never more than an octave from any next
    // root; the ninth turns round the root as a swung eighth or a triplet inside the first beat, and the
    // octave is reached once in the phrase.
    Track b = bassTrack("Jazz Waltz Walk", 32, 72);
    b.key = -12;
    b.vol = 84;
    walkLine(b, {{{48, {50, 48}}, {43}, {40}},
                 {{48, {50}}, {48}, {43}},
                 {{48, {50, 48}}, {40}, {43}},
                 {{48, {50, 48}}, {43}, {48}},
                 {{48, {50, 48}}, {40}, {48}},
                 {{48, {60}}, {52}, {48}},
                 {{48, {50, 48}}, {52}, {43}},
                 {{48, {50}}, {48}, {40}}});
    // The piano above the guitar: on each downbeat, where the bass is on its root, the root an octave
    // over it under the seventh, third and fifth (then fifth, root and third), the shell and its ninth
    // touched lightly on the "and" of two, and the upper chord pushed into the next bar.
    Track pn = chordTrack(Pitches, "Jazz Waltz Piano", 0, 1, LayerB, 18);
    pn.vol = 76;
    add(pn, {48, 69, 76, 79}, 88, 0, 2);
    add(pn, {69, 74}, 70, 5, 1);
    add(pn, {48, 67, 72, 76}, 78, 9, 2);
    add(pn, {69, 76, 79}, 82, 15, 2);
    // The guitar on two and three, a close chord with the seventh (or sixth) on top, under the ride:
    // soft on three, a little firmer in the second bar.
    Track g = chordTrack(Pitches, "Jazz Waltz Guitar", 26, 2, LayerB, 18);
    g.vol = 48;
    hits(g, {60, 64, 67, 69}, "...6..4.....7..5..", 1.5);
    s.tracks = {d, b, pn, g};
    return s;
}

// The bossa's kick is its bass: root and fifth on one, the "and" of two, three and the "and" of four.
Style bossa() {
    Style s;
    s.number = 19;
    s.globalVol = 97;
    s.name = "Bossa Nova Soft";
    s.bpm = 128;
    Track d = drumTrack("Bossa Rim And Kick Phrase", 64);
    grid(d, 36, "8.....6.8.....6.");
    grid(d, 37, "9.....8.....8...|....8.....8.....");
    grid(d, 42, "4.3.4.3.4.3.4.3.");
    // The phrase ends with rim clicks that grow into the next downbeat.
    clearSteps(d, 56, 64, {37});
    add(d, 37, 84, 56, 0.5);
    add(d, 37, 92, 59, 0.5);
    add(d, 37, 108, 62, 0.5);
    // Root on one with the fifth below pushed on the "and" of two and held over three, the fifth again
    // on the "and" of four: the whole line within the lowest octave of the bass, so that every next
    // root lies less than an octave away.
    Track b = bassTrack("Bossa Root Fifth", 32, 32);
    b.key = -12;
    add(b, 48, 98, 0, 5.5);
    add(b, 43, 80, 6, 1.5);
    add(b, 43, 92, 8, 5.5);
    add(b, 43, 76, 14, 1.5);
    add(b, 48, 96, 16, 5.5);
    add(b, 43, 80, 22, 1.5);
    add(b, 43, 90, 24, 5.5);
    add(b, 43, 76, 30, 1.5);
    // The nylon guitar: the thumb on the root and fifth, the fingers on the close triad above it, all
    // in the guitar's own octave.
    Track g = chordTrack(Pitches, "Bossa Nylon Comp", 24, 1, LayerB, 32);
    g.vol = 67;
    add(g, 48, 90, 0, 3.5);
    add(g, 55, 84, 8, 3.5);
    add(g, 48, 88, 16, 3.5);
    add(g, 55, 84, 24, 3.5);
    hits(g, {60, 64, 67}, "8..6..7...6.7...|..7...8...7.6...", 1.5);
    // The strings hold the guide tones under the electric piano's colours: the third and the sixth or
    // seventh.
    Track pad = pitchPad("Bossa String Pad", 49, 4, 64, {64, 69}, 66);
    pad.vol = 80;
    // The electric piano voices the third, fifth, sixth or seventh and the ninth: no root, so that a
    // suspended chord stays suspended. Its answers are touched lightly, the longer chords leaned on, and
    // the last of the phrase speaks up.
    Track ep = chordTrack(Pitches, "Bossa Electric Piano", 4, 1, LayerB, 64);
    ep.vol = 78;
    add(ep, {64, 67, 69, 74}, 62, 2, 1.5);
    add(ep, {69, 76, 79}, 70, 10, 3);
    add(ep, {64, 67, 69, 74}, 58, 22, 1.5);
    add(ep, {69, 76, 79}, 72, 28, 3);
    add(ep, {64, 67, 69, 74}, 62, 34, 1.5);
    add(ep, {69, 76, 79}, 70, 42, 3);
    add(ep, {64, 69, 74}, 66, 54, 1.5);
    add(ep, {67, 69, 76, 79}, 78, 58, 3);
    s.tracks = {d, b, g, pad, ep};
    return s;
}

Style samba() {
    Style s;
    s.number = 20;
    s.globalVol = 92;
    s.name = "Samba Carnival";
    s.bpm = 100;
    s.autoCymbal = 8;
    Track d = drumTrack("Samba Batucada Phrase", 64);
    grid(d, 36, "6...9...6...9...");
    grid(d, 38, "3.4.3.43.4.3.43.");
    grid(d, 41, "....8.......8...");
    grid(d, 67, "8.8.....8.8.....");
    grid(d, 68, "....7.7.....7.7.");
    grid(d, 70, "3335333533353335");
    clearSteps(d, 56, 64, {38});
    for (int i = 56; i < 64; ++i) add(d, 38, 60 + 7 * (i - 56), i, 0.5);
    // The surdo's bass: the root, a pickup on the third and the fifth below on the strong second beat,
    // all in the lowest octave of the bass.
    Track b = bassTrack("Samba Surdo Bass", 33, 16);
    b.key = -12;
    add(b, 48, 100, 0, 2.5);
    add(b, 52, 66, 3, 0.5);
    add(b, 43, 96, 4, 3);
    add(b, 48, 90, 8, 2.5);
    add(b, 52, 64, 11, 0.5);
    add(b, 43, 96, 12, 3);
    // The guitar's partido alto: the thumb on the root, close triads on the syncopations.
    Track g = chordTrack(Pitches, "Samba Guitar Syncopation", 25, 1, LayerB, 32);
    g.vol = 74;
    hits(g, {60, 64, 67}, "8..6..7.8..6..7.|..7.8..7..6.8.7.", 0.75);
    add(g, 48, 84, 0, 1.5);
    add(g, 48, 80, 16, 1.5);
    // The piano above the guitar, without the root: the sixth or seventh with the third and fifth,
    // the third with the colour and the ninth, accented where it answers the surdo.
    Track pn = chordTrack(Pitches, "Samba Piano", 1, 1, LayerB, 32);
    pn.vol = 92;
    hits(pn, {69, 76, 79}, "..8.......6.....|..7........6....", 0.75);
    hits(pn, {64, 69, 74}, "......7......5..|......8.......6.", 0.75);
    // The brass section hits a close triad with the root on top.
    Track br = chordTrack(Pitches, "Samba Brass Hits", 61, 1, LayerB, 64);
    br.vol = 98;
    add(br, {64, 67, 72}, 96, 28, 1);
    add(br, {64, 67, 72}, 104, 30, 2);
    add(br, {64, 67, 72}, 92, 56, 1);
    add(br, {64, 67, 72}, 96, 58, 1);
    add(br, {64, 67, 72}, 108, 60, 3);
    s.tracks = {d, b, g, pn, br};
    return s;
}

Style salsa() {
    Style s;
    s.number = 21;
    s.globalVol = 113;
    s.name = "Salsa Montuno";
    s.bpm = 184;
    s.stepsPerBeat = 2;
    s.stepsPerBar = 8;
    s.autoCymbal = 8;
    Track d = drumTrack("Salsa Two Three Clave", 32);
    d.vol = 80;
    grid(d, 35, "........|...7....");
    grid(d, 56, "8.6.8.6.");
    grid(d, 62, "6...6...");
    grid(d, 63, "......78");
    grid(d, 73, "..55..55");
    grid(d, 74, "7...7...");
    grid(d, 75, "..9.9...|9..9..9.");
    clearSteps(d, 28, 32, {62, 63});
    add(d, 62, 90, 28, 0.5);
    add(d, 63, 96, 29, 0.5);
    add(d, 63, 100, 30, 0.5);
    add(d, 64, 104, 31, 0.5);
    // The tumbao: the fifth below on the "and" of two, the root on four held over the bar line, so
    // that a bar that keeps its chord begins on the anticipated root (a new chord brings its own
    // root); all in the lowest octave of the bass.
    Track b = bassTrack("Salsa Tumbao", 32, 16);
    b.vol = 84;
    b.key = -12;
    add(b, 48, 92, 0, 2.5);
    add(b, 43, 100, 3, 3);
    add(b, 48, 96, 6, 4.5);
    add(b, 43, 100, 11, 3);
    add(b, 48, 96, 14, 2);
    // The montuno: broken octaves over the chord's own tones, every beat holding a full triad.
    Track pn = chordTrack(Pitches, "Salsa Piano Montuno", 0, 1, LayerB, 16);
    pn.vol = 89;
    add(pn, {48, 60, 64, 72}, 90, 0, 0.8);
    add(pn, {67, 79}, 70, 1, 0.8);
    add(pn, {64, 67, 76}, 84, 3, 0.8);
    add(pn, {67, 72, 79}, 78, 5, 0.8);
    add(pn, {64, 69, 76}, 76, 6, 0.8);
    add(pn, {64, 76}, 84, 7, 0.8);
    add(pn, {64, 67, 72}, 80, 9, 0.8);
    add(pn, {67, 72, 76}, 84, 11, 0.8);
    add(pn, {67, 79}, 76, 12, 0.8);
    add(pn, {64, 69, 76}, 84, 13, 0.8);
    add(pn, {60, 64, 67, 72}, 80, 15, 0.8);
    // The trumpet section's mambo, a line down from the third in two voices, answering the clave's two
    // side: the lead trumpet over the second, the ninth ghosted and the root punched.
    Track br = chordTrack(Pitches, "Salsa Trumpet Section Mambo", 56, 1, LayerB, 16);
    br.vol = 84;
    br.breakLength = 2;
    add(br, 72, 92, 9, 0.8);
    add(br, 76, 100, 9, 0.8);
    add(br, 67, 80, 10, 0.8);
    add(br, 74, 84, 10, 0.8);
    add(br, 67, 104, 11, 2);
    add(br, 72, 110, 11, 2);
    s.tracks = {d, b, pn, br};
    return s;
}

Style chaCha() {
    Style s;
    s.number = 22;
    s.globalVol = 94;
    s.name = "Cha-Cha-Cha";
    s.bpm = 120;
    Track d = drumTrack("Cha-Cha Percussion", 64);
    grid(d, 36, "9.......8.......");
    grid(d, 56, "8...7...8...7...");
    grid(d, 62, "....6.......6...");
    grid(d, 63, "......8.......8.");
    grid(d, 65, "............8.8.|............8.8.|............8.8.|........8.8.8.8.");
    grid(d, 73, "..5...5...5...5.");
    grid(d, 74, "7.......7.......");
    // Root on one, the fifth below on the "and" of two and on three, then the cha-cha on four and its
    // "and": the third and the fifth below, all in the lowest octave of the bass.
    Track b = bassTrack("Cha-Cha Bass", 32, 16);
    b.key = -12;
    add(b, 48, 100, 0, 5.5);
    add(b, 43, 84, 6, 1.5);
    add(b, 43, 92, 8, 3.5);
    add(b, 52, 84, 12, 1.5);
    add(b, 43, 84, 14, 1.5);
    Track pn = chordTrack(Pitches, "Cha-Cha Piano", 0, 1, LayerB, 32);
    pn.vol = 83;
    hits(pn, {48, 64, 67, 72}, "9...............|9...............", 0.8);
    hits(pn, {64, 67, 72, 76}, "...6..7.8...7.7.|..6...7.8..6.7.7", 0.8);
    // The violins hold the third and the sixth or seventh as a double stop in their own register.
    Track str = chordTrack(Pitches, "Cha-Cha Violins", 40, 4, LayerA, 64);
    str.vol = 72;
    str.susVolume = 85;
    add(str, {64, 69}, 78, 0, 64);
    s.tracks = {d, b, pn, str};
    return s;
}

Style tango() {
    Style s;
    s.number = 23;
    s.globalVol = 146;
    s.name = "Tango Marcato";
    s.bpm = 116;
    Track d = drumTrack("Tango Pulse Phrase", 64);
    d.vol = 100;
    grid(d, 35, "8...5...6...5...|7...5...6...4...|8.....5.6.......|7.....5.....8.6.");
    // The marcato on four, then the syncopa in the third and fourth bars: roots and the fifth below, all
    // in the lowest octave of the bass, and the third leading into the next phrase.
    Track b = bassTrack("Tango Marcato And Syncopa", 32, 64);
    b.vol = 49;
    b.key = -12;
    hits(b, {48}, "x...............|x...............|x...............|x...............", 1.5);
    hits(b, {43}, "....9...........|....9...........|................|................", 1.5);
    hits(b, {48}, "........9.......|........9.......|........9.......|................", 1.5);
    hits(b, {43}, "............9...|............9...|................|............9...", 1.5);
    hits(b, {43}, "................|................|......9.........|......9.........", 2);
    hits(b, {40}, "................|................|................|..............9.", 1.5);
    // The bandoneon's marcato chords sit low and close; the piano answers above with the chord spread
    // over its left hand's root.
    Track bn = chordTrack(Pitches, "Tango Bandoneon", 23, 1, LayerB, 64);
    bn.vol = 42;
    hits(bn, {60, 64, 67}, "9...7...8...7...|9...6...8...6...|9.....8.9.......|9.....7.....8.9.", 1.5);
    Track pn = chordTrack(Pitches, "Tango Piano", 0, 1, LayerB, 32);
    pn.vol = 54;
    add(pn, 48, 90, 0, 2);
    add(pn, 48, 90, 16, 2);
    hits(pn, {67, 72, 76, 79}, "8...6...8...6...|8.....7.....8...", 1);
    // The tremolo strings hold the fifth and the sixth or seventh, bowed again every bar, over the third
    // and in every second bar over the root.
    Track str = chordTrack(Pitches, "Tango Tremolo Strings", 44, 2, LayerA, 32);
    str.vol = 40;
    str.susVolume = 85;
    add(str, {64, 67, 69}, 74, 0, 16);
    add(str, {60, 67, 69}, 70, 16, 16);
    s.tracks = {d, b, bn, pn, str};
    return s;
}

} // namespace

void addStylesJazzLatin(std::vector<Style>& out) {
    out.push_back(swing());
    out.push_back(jazzBallad());
    out.push_back(jazzWaltz());
    out.push_back(bossa());
    out.push_back(samba());
    out.push_back(salsa());
    out.push_back(chaCha());
    out.push_back(tango());
}

} // namespace stylegen
