// Funk, disco, soul, reggae, ska, country, gospel and folk: styles 007-012 and 027-030.
#include "tools/stylegen/stylegen.h"

namespace stylegen {

namespace {

Style funk() {
    Style s;
    s.number = 7;
    s.globalVol = 106;
    s.name = "Funk Sixteenths";
    s.bpm = 102;
    s.autoCymbal = 8;
    Track d = drumTrack("Funk Ghost Notes Phrase", 64);
    grid(d, 36, "9..7......9..6..|9..7......9.7...");
    grid(d, 38, "....9..3.3..9.3.");
    grid(d, 42, "747474747474747.");
    grid(d, 46, "...............6");
    clearSteps(d, 60, 64);
    add(d, 38, 90, 60, 0.5);
    add(d, 38, 70, 61, 0.5);
    add(d, 47, 104, 62, 0.5);
    add(d, 43, 116, 63, 0.5);
    // Slapped roots in the bass's lowest octave with the octave popped above them; before each beat a
    // chord may change on (and the off-beats a chart may push one to) the line is back on the root or
    // under it, on the fifth or third below, so a new root is never an octave and more away.
    Track b = bassTrack("Funk Slap Octaves", 36, 32);
    b.key = -12;
    b.vol = 100;
    const Note slaps[] = {{48, 112, 0, 0.75},  {60, 96, 3, 0.5},    {48, 62, 4, 0.25},  {43, 84, 5, 0.5},
                          {48, 98, 6, 0.5},    {48, 106, 8, 0.75},  {60, 92, 10, 0.5},  {55, 80, 11, 0.5},
                          {52, 86, 12, 0.5},   {48, 72, 13, 0.5},   {43, 88, 14, 0.5},  {40, 70, 15, 0.5},
                          {48, 110, 16, 0.75}, {60, 94, 18, 0.5},   {48, 64, 19, 0.25}, {43, 86, 21, 0.5},
                          {48, 92, 22, 0.5},   {48, 104, 24, 0.75}, {60, 90, 26, 0.5},  {48, 66, 27, 0.25},
                          {55, 88, 28, 0.5},   {48, 80, 29, 0.5},   {43, 84, 30, 0.5},  {40, 76, 31, 0.5}};
    for (const Note& n : slaps) add(b, n.key, n.vel, n.pos, n.len);
    // The guitar scratches sixteenths on the triad high over a muted root on the one, the backbeats
    // struck hard and the muted strokes between them ghosted; the clavinet answers under it with third,
    // fifth and the sixth (the seventh where the chord has one); the horns hit the triad with its third
    // on top, pushing harder into each phrase.
    Track g = chordTrack(Pitches, "Funk Scratch Guitar", 28, 1, LayerB, 32);
    g.vol = 84;
    hits(g, {72, 76, 79}, "7.369.36.7369.53|7.36937..7369.75", 0.5);
    add(g, 48, 92, 0, 0.75);
    add(g, 48, 88, 16, 0.75);
    Track c = chordTrack(Pitches, "Funk Clavinet", 7, 1, LayerB, 32);
    c.vol = 83;
    hits(c, {64, 67, 69}, "...6..6...8..6..|...6..6.5.8...6.", 0.5);
    add(c, {64, 67, 69}, 100, 0, 0.5);
    add(c, {64, 67, 69}, 100, 16, 0.5);
    Track h = chordTrack(Pitches, "Funk Horn Hits", 61, 1, LayerB, 64);
    h.vol = 84;
    h.breakLength = 2;
    h.breakVolume = 120;
    add(h, {64, 67, 72, 76}, 90, 6, 0.5);
    add(h, {64, 67, 72, 76}, 86, 22, 1);
    add(h, {64, 67, 72, 76}, 100, 24, 2);
    add(h, {64, 67, 72, 76}, 96, 52, 0.5);
    add(h, {64, 67, 72, 76}, 104, 54, 0.5);
    add(h, {64, 67, 72, 76}, 110, 58, 0.5);
    add(h, {64, 67, 72, 76}, 118, 60, 2);
    s.tracks = {d, b, g, c, h};
    return s;
}

Style disco() {
    Style s;
    s.number = 8;
    s.globalVol = 92;
    s.name = "Disco Floor Filler";
    s.bpm = 120;
    s.autoCymbal = 8;
    Track d = drumTrack("Disco Open Hats Phrase", 64);
    d.vol = 88;
    grid(d, 36, "9...9...9...9...");
    grid(d, 38, "....9.......9...");
    grid(d, 42, "6..56..56..56..5");
    grid(d, 46, "..8...8...8...8.");
    grid(d, 54, "....7.......7...");
    clearSteps(d, 56, 64, {38, 42, 46, 54});
    for (int i = 56; i < 64; ++i) add(d, 38, 70 + 6 * (i - 56), i, 0.5);
    // Roots on the beats in the bass's lowest octave, the octave above on the "and" of one and three;
    // the "and" of two and four drops to the fifth or third below, so whichever beat a chord changes on
    // the new root lies within an octave. The fourth bar's last beat runs down the chord in sixteenths
    // into the next phrase.
    Track b = bassTrack("Disco Octave Bass", 33, 64);
    b.key = -12;
    b.vol = 100;
    const int andOfTwo[4] = {43, 40, 43, 43}, andOfFour[3] = {43, 43, 40};
    for (int bar = 0; bar < 4; ++bar) {
        const int at = 16 * bar;
        add(b, 48, bar == 0 ? 112 : 106, at, 0.75);
        add(b, 60, 90, at + 2, 0.75);
        add(b, 48, 98, at + 4, 0.75);
        add(b, andOfTwo[bar], 84, at + 6, 0.75);
        add(b, 48, 104, at + 8, 0.75);
        add(b, 60, 88, at + 10, 0.75);
        if (bar < 3) {
            add(b, 48, 96, at + 12, 0.75);
            add(b, andOfFour[bar], 84, at + 14, 0.75);
        }
    }
    add(b, 52, 96, 60, 0.5);
    add(b, 48, 84, 61, 0.5);
    add(b, 43, 90, 62, 0.5);
    add(b, 40, 82, 63, 0.5);
    // The guitar's double stop high on the third and the sixth (the seventh where the chord has one),
    // scratched on the off-beats and ghosted on the beats; the piano's off-beat triad round middle C over
    // the root on the one; the strings hold the triad above it, brass kicks lead into the phrase's second
    // half and climb into the next phrase.
    Track g = chordTrack(Pitches, "Disco Chicken Scratch", 27, 1, LayerB, 32);
    g.vol = 68;
    hits(g, {69, 76}, "3.7.6.8.3.7.6.9.|3.7.6.8.3.7.5.9.", 0.5);
    Track ep = chordTrack(Pitches, "Disco Piano Offbeats", 4, 1, LayerB, 64);
    ep.vol = 66;
    hits(ep, {60, 64, 67}, "..8...7...8...7.|..8...7...8...7.|..8...7...8...7.|..8...7.6.8.8.9.", 1);
    for (int bar = 0; bar < 64; bar += 16) add(ep, 48, bar == 0 ? 80 : 74, bar, 1);
    Track str = pitchPad("Disco Strings", 49, 4, 64, {64, 67, 72}, 72);
    str.vol = 81;
    str.susVolume = 90;
    Track br = chordTrack(Pitches, "Disco Brass Kicks", 61, 1, LayerB, 64);
    br.vol = 92;
    br.breakVolume = 115;
    add(br, {64, 67, 72, 76}, 92, 28, 1);
    add(br, {64, 67, 72, 76}, 108, 30, 2);
    add(br, {64, 67, 72, 76}, 88, 56, 1);
    add(br, {64, 67, 72, 76}, 96, 58, 1);
    add(br, {64, 67, 72, 76}, 104, 60, 1);
    add(br, {64, 67, 72, 76}, 116, 62, 1);
    s.tracks = {d, b, g, ep, str, br};
    return s;
}

Style soul() {
    Style s;
    s.number = 9;
    s.globalVol = 89;
    s.name = "Soul R&B Groove";
    s.bpm = 92;
    s.autoCymbal = 4;
    Track d = drumTrack("Soul Backbeat Phrase", 64);
    grid(d, 36, "9.....6...8.....|9.....6...8...6.");
    grid(d, 38, "....9.......9...");
    grid(d, 42, "7.5.7.5.7.5.7.5.");
    grid(d, 54, "..5...5...5...5.");
    tomFill(d, 60, 64, 1);
    // A melodic line over four bars in the bass's lowest octave: the root held, a pickup from the third
    // and fifth below into beat three, then up the chord and back down to the root or under it before the
    // bar line and the off-beat before it, so a new root on either half of the bar, or pushed, is never an
    // octave away. Chord tones only: a passing second would rub against the strings' minor third.
    Track b = bassTrack("Soul Melodic Bass", 33, 64);
    b.key = -12;
    const Note line[] = {
        {48, 104, 0, 2.5}, {40, 78, 6, 1},     {43, 86, 7, 1},    {48, 94, 8, 1.5},   {52, 80, 10, 1},
        {55, 90, 12, 1.5}, {48, 74, 14, 1},    {43, 84, 15, 1},   {48, 102, 16, 2.5}, {43, 76, 19, 1},
        {40, 80, 22, 1},   {43, 86, 23, 1},    {55, 94, 24, 1.5}, {52, 80, 26, 1},    {48, 84, 28, 1.5},
        {43, 80, 30, 1.5}, {48, 104, 32, 2.5}, {40, 78, 38, 1},   {43, 86, 39, 1},    {52, 94, 40, 1.5},
        {55, 76, 42, 1},   {48, 90, 44, 1.5},  {43, 80, 46, 1.5}, {48, 106, 48, 2.5}, {43, 78, 51, 1},
        {40, 82, 54, 1},   {43, 88, 55, 1},    {48, 96, 56, 1.5}, {55, 84, 58, 1},    {52, 92, 60, 1},
        {48, 84, 61, 1},   {43, 88, 62, 1},    {40, 84, 63, 1}};
    for (const Note& n : line) add(b, n.key, n.vel, n.pos, n.len);
    // The electric piano's sixths without the root (fifth, sixth or seventh, third, fifth on top; or
    // fifth, sixth and the ninth) high over the tenors' open triad; the strings hold the triad and its
    // octave between them.
    Track ep = chordTrack(Pitches, "Soul Electric Piano Sixths", 4, 1, LayerB, 32);
    ep.vol = 65;
    add(ep, {67, 69, 76, 79}, 92, 0, 3);
    add(ep, {67, 69, 76}, 76, 6, 1.5);
    add(ep, {67, 69, 76, 79}, 86, 8, 3);
    add(ep, {67, 69, 74}, 72, 14, 2);
    add(ep, {67, 69, 76, 79}, 92, 16, 2);
    add(ep, {67, 69, 76}, 80, 19, 1.5);
    add(ep, {67, 69, 76}, 76, 22, 1.5);
    add(ep, {67, 69, 76, 79}, 86, 26, 3);
    // Tenor saxes: a sustain on this part turns into a short, punchy break. Their answers on the fourth
    // beat grow through the phrase into a push on every off-beat of its last bar.
    Track sax = chordTrack(Pitches, "Soul Tenor Section", 66, 1, LayerB, 64);
    sax.key = -12;
    sax.vol = 82;
    sax.breakLength = 6;
    sax.breakVolume = 115;
    add(sax, {67, 72, 76}, 88, 12, 1);
    add(sax, {67, 72, 76}, 100, 14, 2);
    add(sax, {67, 72, 76}, 84, 28, 1);
    add(sax, {67, 72, 76}, 96, 30, 2);
    add(sax, {67, 72, 76}, 90, 44, 1);
    add(sax, {67, 72, 76}, 102, 46, 2);
    add(sax, {67, 72, 76}, 92, 54, 1);
    add(sax, {67, 72, 76}, 100, 58, 1);
    add(sax, {67, 72, 76}, 108, 60, 1);
    add(sax, {67, 72, 76}, 116, 62, 2);
    // The strings alone (layer B off) still give a chord its third.
    Track str = pitchPad("Soul Strings", 49, 3, 64, {60, 64, 67, 72}, 76);
    str.vol = 75;
    str.susVolume = 80;
    s.tracks = {d, b, ep, sax, str};
    return s;
}

Style reggae() {
    Style s;
    s.number = 10;
    s.globalVol = 128;
    s.name = "Reggae One Drop";
    s.bpm = 76;
    s.autoCymbal = 8;
    // The drop: kick and rim shot together on three and nothing on one; the hi-hat leans on the beats,
    // two and four hardest, the off-beats lighter; ghosted rim clicks lead into the drop of the second
    // and fourth bars and into the third bar; the fourth bar rolls on the snare and toms into the next
    // phrase.
    Track d = drumTrack("One Drop Phrase", 64);
    d.vol = 100;
    grid(d, 36, "........9.......");
    grid(d, 37, "........9.......|......3.9......3|........9.......|......3.9.......");
    grid(d, 42, "7.5.8.5.7.5.8.5.|7.5.8.5.7.5.8.6.|7.5.8.5.7.5.8.5.|7.5.8.5.7.5.8.5.");
    clearSteps(d, 58, 64, {37, 42});
    add(d, 38, 80, 58, 0.5);
    add(d, 38, 70, 59, 0.5);
    add(d, 45, 96, 60, 0.5);
    add(d, 45, 84, 61, 0.5);
    add(d, 43, 104, 62, 0.5);
    add(d, 41, 114, 63, 0.5);
    // The bass deep in its lowest octave, leaving the downbeat open after the first bar (a chord
    // change there still gets its root). Root, fifth and third around the drop, and before each beat a
    // chord may change on the line is on the root or under it, so the new root lies within an octave.
    Track b = bassTrack("One Drop Bass", 33, 32);
    b.key = -12;
    b.vol = 80;
    const Note line[] = {{48, 100, 0, 2.5}, {48, 76, 3, 1},    {43, 88, 6, 1.5},  {48, 94, 8, 1.5},
                         {55, 84, 10, 1},   {52, 88, 12, 1.5}, {48, 78, 14, 1.5}, {55, 88, 18, 1.5},
                         {52, 84, 20, 1},   {48, 80, 22, 1},   {48, 92, 24, 1.5}, {43, 80, 26, 1},
                         {40, 84, 28, 1.5}, {43, 78, 30, 1}};
    for (const Note& n : line) add(b, n.key, n.vel, n.pos, n.len);
    // The guitar skanks the triad high, the piano the open triad under middle C with it, both chopping
    // two and four harder in the phrase's last bar; the organ bubbles on third, fifth and sixth (the
    // seventh where the chord has one) between them, a ghost after each off-beat, with a pushed answer
    // in the fourth bar.
    Track g = chordTrack(Pitches, "Reggae Skank", 27, 1, LayerB, 64);
    g.vol = 50;
    hits(g, {72, 76, 79}, "....8.......7...|....8.......7.4.|....8.......7...|....8...5...9.6.", 0.75);
    Track org = chordTrack(Pitches, "Reggae Organ Bubble", 16, 1, LayerB, 64);
    org.vol = 64;
    hits(org, {64, 67, 69}, "..43..76..43..76|..43..76..43..76|..43..76..43..76|..43..76..4.6.7.", 0.5);
    Track pn = chordTrack(Pitches, "Reggae Piano Skank", 0, 1, LayerB, 64);
    pn.key = -12;
    pn.vol = 88;
    hits(pn, {67, 72, 76}, "....7.......6...|....7.......6.3.|....7.......6...|....7...4...8.5.", 0.5);
    s.tracks = {d, b, g, pn, org};
    return s;
}

Style ska() {
    Style s;
    s.number = 11;
    s.globalVol = 101;
    s.name = "Ska Upbeat";
    s.bpm = 152;
    s.autoCymbal = 8;
    Track d = drumTrack("Ska Rim Drive", 64);
    d.vol = 94;
    grid(d, 36, "9...9...9...9...");
    grid(d, 37, "....9.......9...");
    grid(d, 42, "..7...7...7...7.");
    clearSteps(d, 56, 64, {37, 42});
    add(d, 38, 80, 56, 0.5);
    add(d, 38, 90, 58, 0.5);
    add(d, 50, 96, 60, 0.5);
    add(d, 45, 100, 62, 0.5);
    // Quarters in the bass's lowest octave: the root, the fifth below, up to the third or the fifth on
    // beat three and down again, the second bar stepping on to the third below; the beats before a
    // likely change stay on or under the root, so a new root is never an octave away.
    Track b = bassTrack("Ska Quarter Bass", 33, 32);
    b.key = -12;
    b.vol = 94;
    const Note walk[] = {{48, 100, 0, 3.5}, {43, 84, 4, 3.5},   {52, 92, 8, 3.5},
                         {43, 86, 12, 3.5}, {48, 100, 16, 3.5}, {43, 84, 20, 3.5},
                         {55, 92, 24, 3.5}, {43, 86, 28, 1.5},  {40, 82, 30, 1.5}};
    for (const Note& n : walk) add(b, n.key, n.vel, n.pos, n.len);
    // The guitar's upstrokes on the triad high over a muted root on the one, harder on the "and" of one
    // and three, a ghosted stroke pushing the second bar's end; the organ's off-beats under them on
    // third, fifth and the sixth (the seventh where the chord has one); the horns' triad, a call in the
    // phrase's first half and a climb through its last bar.
    Track g = chordTrack(Pitches, "Ska Guitar Upstrokes", 27, 1, LayerB, 32);
    g.vol = 54;
    hits(g, {72, 76, 79}, "..8...7...8...7.|..8...7...8.5.9.", 0.75);
    add(g, 48, 70, 0, 0.75);
    add(g, 48, 70, 16, 0.75);
    Track org = chordTrack(Pitches, "Ska Organ Offbeats", 16, 1, LayerB, 32);
    org.vol = 82;
    hits(org, {64, 67, 69}, "..7...6...7...6.|..7...6...7.5.8.", 1);
    Track br = chordTrack(Pitches, "Ska Horn Line", 61, 1, LayerB, 64);
    br.vol = 98;
    br.breakLength = 2;
    add(br, {64, 67, 72}, 96, 0, 2);
    add(br, {64, 67, 72}, 86, 20, 1);
    add(br, {64, 67, 72}, 100, 22, 2);
    add(br, {64, 67, 72}, 88, 52, 1);
    add(br, {64, 67, 72}, 96, 54, 1);
    add(br, {64, 67, 72}, 104, 56, 1);
    add(br, {64, 67, 72}, 112, 58, 2);
    s.tracks = {d, b, g, org, br};
    return s;
}

Style countryTwoStep() {
    Style s;
    s.number = 12;
    s.globalVol = 100;
    s.name = "Country 2-Step";
    s.bpm = 112;
    s.autoCymbal = 8;
    Track d = drumTrack("Two-Step Beat", 16);
    grid(d, 36, "9.......8.......");
    grid(d, 38, "....9..3....9...");
    grid(d, 42, "7.4.6.4.7.4.6.5.");
    // Root and fifth on one and three in the bass's lowest octave: the first bar walks down from the
    // fifth through the third to the root, the second drops to the fifth below and walks up from the
    // third below, so each bar line (and the phrase's last beat, the third below) meets the new root
    // from within an octave.
    Track b = bassTrack("Two-Step Bass", 32, 32);
    b.key = -12;
    add(b, 48, 100, 0, 3.5);
    add(b, 55, 94, 8, 3.5);
    add(b, 52, 82, 12, 1.5);
    add(b, 48, 80, 14, 1.5);
    add(b, 48, 98, 16, 3.5);
    add(b, 43, 92, 24, 3.5);
    add(b, 40, 84, 28, 1.5);
    add(b, 43, 80, 30, 1.5);
    // Boom-chick on the steel-string guitar: root and fifth alone, the open chord (fifth, root, third,
    // fifth) on the off-beats, with a strummed push into the fourth bar. The piano answers on two and
    // four with the triad, the third on top, leaning into the phrase's end; the banjo rolls the chord
    // (its seventh too) above them.
    Track g = chordTrack(Pitches, "Two-Step Steel Strum", 25, 1, LayerB, 64);
    g.key = -12;
    g.vol = 58;
    for (int bar = 0; bar < 64; bar += 16) {
        add(g, 60, 90, bar, 1.5);
        if (bar < 48) add(g, 67, 84, bar + 8, 1.5);
    }
    hits(g, {67, 72, 76, 79}, "....9.......9...|....9.......9...|....9.......9.7.|....9...9...9...", 1.5);
    hits(g, {72, 76, 79}, "......7.......7.|......7.......7.|......7.........|......7...7...7.", 1);
    Track pn = chordTrack(Pitches, "Two-Step Honky Piano", 3, 1, LayerB, 64);
    pn.vol = 84;
    hits(pn, {64, 67, 72, 76}, "....8.......7...|....8.......7.5.|....8.......7...|....8...6...9...", 2);
    Track bj = chordTrack(Codes, "Two-Step Banjo Roll", 105, 2, LayerC, 16, 2);
    bj.vol = 100;
    add(bj, {73, 75}, 84, 0, 2);
    add(bj, 74, 70, 2, 2);
    add(bj, 76, 76, 4, 2);
    add(bj, 75, 70, 6, 2);
    add(bj, 74, 80, 8, 2);
    add(bj, 76, 70, 10, 2);
    add(bj, 75, 76, 12, 2);
    add(bj, 74, 68, 14, 2);
    s.tracks = {d, b, g, pn, bj};
    fourBarPhrase(s, 4, false);
    return s;
}

Style gospel128() {
    Style s;
    s.number = 27;
    s.globalVol = 100;
    s.name = "Gospel 12/8";
    s.bpm = 66;
    s.stepsPerBeat = 6;
    s.stepsPerBar = 24;
    s.autoCymbal = 4;
    Track d = drumTrack("Gospel Triplet Beat", 96);
    grid(d, 36, "9.........8.9...........");
    grid(d, 38, "......9...........9.....");
    grid(d, 42, "7.4.4.7.4.4.7.4.4.7.4.4.");
    grid(d, 54, "......7.5.5.......7.5.5.");
    tomFill(d, 84, 96, 2);
    // In the bass's lowest octave: the root, a triplet pickup from the third and fifth below into beat
    // three, up the chord and down again (first bar), or the fifth below, the third on beat three and a
    // run down the chord (second bar). Before each beat a chord may change on, and the last triplet of
    // the bar, the line is on the root or under it, so the new root is never an octave away.
    Track b = bassTrack("Gospel Triplet Bass", 33, 48);
    b.key = -12;
    const Note line[] = {{48, 100, 0, 5},  {40, 74, 8, 2},  {43, 82, 10, 2}, {48, 96, 12, 4},
                         {52, 80, 16, 2},  {55, 90, 18, 2}, {48, 76, 20, 2}, {43, 84, 22, 2},
                         {48, 100, 24, 5}, {43, 82, 30, 4}, {52, 92, 36, 4}, {55, 80, 40, 2},
                         {52, 86, 42, 2},  {48, 72, 44, 2}, {43, 82, 46, 2}};
    for (const Note& n : line) add(b, n.key, n.vel, n.pos, n.len);
    // The piano rolls triplets on fifth, sixth (the seventh where the chord has one), third and fifth,
    // each beat struck and the triplet after it lightest, and lifts into the second bar's last beat; the
    // organ swells on the triad with the root on top round middle C (no major seventh under a root on
    // top), the choir sings the open triad below it.
    Track pn = chordTrack(Pitches, "Gospel Piano Triplets", 0, 1, LayerB, 48);
    pn.vol = 72;
    hits(pn, {67, 69, 76, 79}, "8.4.5.7.4.5.8.4.5.7.4.5.|8.4.5.7.4.5.8.4.5.9...9.", 1.8);
    Track org = pitchPad("Gospel Organ Swell", 16, 3, 24, {64, 67, 72}, 82);
    org.vol = 62;
    org.susVolume = 100;
    Track ch = pitchPad("Gospel Choir", 52, 4, 96, {67, 72, 76}, 78);
    ch.key = -12;
    ch.vol = 66;
    ch.susVolume = 80;
    s.tracks = {d, b, pn, org, ch};
    return s;
}

Style gospelOrgan() {
    Style s;
    s.number = 28;
    s.globalVol = 89;
    s.name = "Gospel Organ";
    s.bpm = 112;
    s.autoCymbal = 4;
    Track d = drumTrack("Gospel Claps", 16);
    grid(d, 36, "9..7..8...9..6..");
    grid(d, 39, "....9.......9...");
    grid(d, 42, "7.5.7.5.7.5.7.5.");
    grid(d, 54, "..6...6...6...6.");
    // In the bass's lowest octave: root, third and fifth up and back to the root, the fifth below into
    // beat three, then the run down the chord from the fifth through third, root and fifth below to the
    // third below before the bar line (the fourth bar ends on the third below, see fourBarPhrase). Before
    // each beat a chord may change on the line is on the root or under it; chord tones only, so no
    // passing note rubs against the held organ's third.
    Track b = bassTrack("Gospel Runs", 33, 16);
    b.key = -12;
    const Note runs[] = {{48, 104, 0, 1.5}, {52, 78, 2, 0.5}, {55, 84, 3, 0.5},  {52, 88, 4, 1},
                         {48, 76, 5, 0.5},  {43, 86, 6, 1.5}, {48, 96, 8, 1.5},  {55, 80, 10, 0.5},
                         {52, 84, 11, 0.5}, {48, 86, 12, 1},  {43, 76, 13, 0.5}, {40, 84, 14, 1.5}};
    for (const Note& n : runs) add(b, n.key, n.vel, n.pos, n.len);
    // The organ stabs fifth, sixth (the seventh where the chord has one), third and fifth high;
    // a second organ holds the triad round middle C (a written shape, not the chord's nearest voices:
    // those put a major seventh right under the root on top when the root is F sharp); the piano answers
    // on the off-beats over the root struck low on the one.
    Track org = chordTrack(Pitches, "Gospel Organ Stabs", 16, 1, LayerB, 64);
    org.vol = 80;
    hits(org, {67, 69, 76, 79}, "9.6...8.9..7..8.|9.6...8.9..7....|9.6...8.9..7..8.|9.6.8.6.9.8.9.8.", 0.8);
    Track hold = pitchPad("Gospel Organ Hold", 17, 4, 64, {60, 64, 67}, 74);
    hold.vol = 74;
    // Voices of strum height 7, the top one the lowest chord tone from F#4 up: the piano rocks between
    // two spread shapes, every other chord tone (voices 3 and 5, then 4 and 6), so across the bar it
    // sounds the whole chord and its top two notes are never neighbours in the chord.
    Track pn = chordTrack(Codes, "Gospel Piano Answers", 1, 2, LayerC, 16, 7);
    pn.vol = 82;
    add(pn, {48, 76, 78}, 82, 0, 1);
    hits(pn, {75, 77}, "..7.......7.....", 0.8);
    hits(pn, {76, 78}, "......6.......6.", 0.8);
    s.tracks = {d, b, org, hold, pn};
    fourBarPhrase(s, 4, true);
    return s;
}

Style folkStrum() {
    Style s;
    s.number = 29;
    s.globalVol = 110;
    s.name = "Folk Strum";
    s.bpm = 100;
    Track d = drumTrack("Folk Shaker", 16);
    d.vol = 100;
    grid(d, 36, "9.......8.......");
    grid(d, 54, "....8.......8...");
    grid(d, 70, "7.4.6.4.7.4.6.5.");
    // Root and fifth below in the bass's lowest octave, the second bar stepping down to the third below
    // before the next root; each bar line meets the new root from within an octave.
    Track b = bassTrack("Folk Root Fifth", 32, 32);
    b.key = -12;
    b.vol = 94;
    add(b, 48, 98, 0, 7.5);
    add(b, 43, 88, 8, 7.5);
    add(b, 48, 94, 16, 7.5);
    add(b, 43, 86, 24, 3.5);
    add(b, 40, 80, 28, 3.5);
    // Down-up strumming on the top three strings that changes its pattern every bar and stops short in
    // the fourth; the nylon guitar's thumb strikes the chord's bass note (the slash bass of a slash chord)
    // an octave over the bass on one and the fifth on three, its fingers picking the voicing above.
    Track g = chordTrack(Pitches, "Folk Down Up Strum", 25, 2, LayerB, 64);
    g.key = -12;
    g.vol = 62;
    for (int bar = 0; bar < 64; bar += 16) add(g, {72, 76, 79}, 96, bar, 2);
    hits(g, {72, 76, 79}, "....8.......8...|....8...8.......|....8.......8...|....8...9.......", 2);
    hits(g, {72, 76, 79}, "......6...7...6.|......6.....7.6.|......6...7...6.|..........6.6.6.", 1);
    Track n = chordTrack(Codes, "Folk Nylon Picking", 24, 2, LayerC, 16, 3);
    n.vol = 80;
    add(n, 48, 86, 0, 2);
    add(n, {72, 74}, 80, 0, 2);
    add(n, 73, 66, 2, 2);
    add(n, 75, 72, 4, 2);
    add(n, 74, 66, 6, 2);
    add(n, 55, 80, 8, 2);
    add(n, 73, 74, 8, 2);
    add(n, 75, 66, 10, 2);
    add(n, 76, 70, 12, 2);
    add(n, 77, 64, 14, 2);
    // The strings hold root and third round middle C.
    Track pad = pitchPad("Folk String Bed", 49, 4, 64, {60, 64}, 70);
    pad.vol = 84;
    s.tracks = {d, b, g, n, pad};
    fourBarPhrase(s, 4, false);
    return s;
}

Style fingerpicking() {
    Style s;
    s.number = 30;
    s.globalVol = 133;
    s.name = "Fingerpicking";
    s.bpm = 92;
    Track d = drumTrack("Fingerpicking Brush Time", 64);
    grid(d, 36, "7.......6.......");
    grid(d, 37, "....6.......6...|....6.......6...|....6.......6...|....6...5...6.5.");
    grid(d, 70, "..4...4...4...4.");
    Track b = bassTrack("Fingerpicking Upright", 32, 16);
    b.vol = 81;
    add(b, 36, 92, 0, 7.5);
    add(b, 36, 80, 8, 7.5);
    // Travis picking: the thumb alternates root and fifth over the upright's roots, the fingers pick
    // the voicing's top; the fourth bar rolls the chord instead.
    Track g = chordTrack(Codes, "Alternating Thumb Pattern", 25, 1, LayerB, 64, 4);
    g.vol = 75;
    add(g, 48, 96, 0, 2);
    add(g, 75, 70, 0, 2);
    add(g, 77, 80, 0, 2);
    add(g, 75, 70, 2, 2);
    add(g, 55, 84, 4, 2);
    add(g, 76, 72, 6, 2);
    add(g, 48, 90, 8, 2);
    add(g, 77, 74, 10, 2);
    add(g, 55, 84, 12, 2);
    add(g, 75, 66, 14, 2);
    add(g, 48, 94, 16, 2);
    add(g, 76, 78, 16, 2);
    add(g, 77, 70, 18, 2);
    add(g, 52, 84, 20, 2);
    add(g, 75, 72, 22, 2);
    add(g, 48, 90, 24, 2);
    add(g, 76, 74, 26, 2);
    add(g, 55, 84, 28, 2);
    add(g, 74, 66, 30, 2);
    add(g, 48, 96, 32, 2);
    add(g, {75, 77}, 80, 32, 2);
    add(g, 76, 70, 35, 2);
    add(g, 55, 84, 36, 2);
    add(g, 75, 72, 38, 2);
    add(g, 48, 90, 40, 2);
    add(g, 78, 74, 42, 2);
    add(g, 55, 84, 44, 2);
    add(g, 76, 66, 46, 2);
    add(g, 48, 94, 48, 4);
    add(g, 73, 70, 49, 3);
    add(g, 74, 72, 50, 2);
    add(g, 75, 74, 51, 1);
    add(g, 76, 78, 52, 4);
    add(g, 52, 84, 56, 2);
    add(g, 78, 72, 56, 2);
    add(g, 55, 80, 58, 2);
    add(g, 76, 70, 60, 2);
    add(g, 75, 66, 62, 2);
    // A second guitar strums the triad softly round middle C at each change and lets it ring.
    Track st = chordTrack(Pitches, "Fingerpicking Soft Strum", 25, 4, LayerC, 64);
    add(st, {72, 76, 79}, 68, 0, 64);
    st.key = -12;
    st.vol = 80;
    st.susVolume = 90;
    s.tracks = {d, b, g, st};
    return s;
}

} // namespace

void addStylesSoulFolk(std::vector<Style>& out) {
    out.push_back(funk());
    out.push_back(disco());
    out.push_back(soul());
    out.push_back(reggae());
    out.push_back(ska());
    out.push_back(countryTwoStep());
    out.push_back(gospel128());
    out.push_back(gospelOrgan());
    out.push_back(folkStrum());
    out.push_back(fingerpicking());
}

} // namespace stylegen
