#pragma once
// The pattern engine of one style track: on every clock step it decides which pattern notes sound,
// how loud and how long, and on which pitches of the current chord, and queues them on its voice.
#include <vector>

#include "engine/qvapoint.h"
#include "engine/stylefile.h"
#include "foundation/llist.h"

class QvEngine;
class Instrument;

class Arpeggio {
  public:
    int instrument = 0;                     // index of its Instrument
    PartMode lastPartMode = kPartNormal;    // part mode seen on the previous step
    bool lastGroupOn = false;               // group switch seen on the previous step
    bool firstStep = true;                  // the next step does no part-change handling
    bool active = false;                    // the style track is in use
    TrackType type = kTrackBass;            // how the pattern turns into notes
    TrackMode mode = kTrackOnSteps;         // how the Normal part mode uses the pattern
    int transpose = 0;                      // semitones
    ChordLayer abc = kLayerNotSet;          // chord layer (set from the mode when the track has none)
    int breakLength = 0;                    // steps; below 1 automatic
    int breakVolume = 100;                  // percent
    int susVolume = 100;                    // percent
    StyleArp pattern;                       // copy of the style track's pattern
    Llist<StyleNote> upper{0, 4, true};     // notes with key >= split at their earliest position
    Llist<StyleNote> lower{0, 4, true};     // notes with key < split at their earliest position
    Llist<StyleNote> breakHits{0, 4, true}; // drum notes of a drum break
    QvEngine* engine = nullptr;

    // An engine without collaborators (the list's element constructor): it plays nothing.
    Arpeggio() = default;
    // Constructs and resets.
    Arpeggio(QvEngine* engine, int instrument);

    void reset();
    void restart() { firstStep = true; }
    // Takes the track's settings and pattern (the engine becomes active), then prepares.
    void loadTrack(const StyleTrack& track);
    // Rebuilds upper, lower and breakHits.
    void prepare();
    // kBassSplitKey for bass tracks (every note is low), kChordSplitKey for the others.
    int splitKey() const { return type == kTrackBass ? kBassSplitKey : kChordSplitKey; }

    void playStep(int patternStep, bool chordChanged, bool chordStart, bool pointApplied, bool pointHit);
    // The drum path; step is the pattern step within the pattern, patternStep the step before the
    // modulo (the automatic cymbal counts bars on it).
    void playDrumStep(int step, bool chordStart, bool pointApplied, bool pointHit, int patternStep);
    // Transposes, raises the pitch to at least 28 and queues the note.
    void playPitch(int pitch, int velocity, double length);

  private:
    struct Planned {
        int key;
        int vel;
        double len;
    };
    std::vector<Planned> work; // notes chosen for the current step (kept to avoid allocating per step)
    Llist<int> codePitches{0, 8, true};

    Instrument* voice() const;
    void playDrum(int note, int velocity);

    // The part mode of the track's part in the live arrangement (a tenor sax breaks where the others
    // sustain), and the switch of its chord layer (always on for a bass track).
    PartMode partMode(const Instrument& v) const;
    bool groupOn() const;
    // Keeps the step's part mode and group switch; true when either differs from the last step's or
    // the voice's volume came back from 0, never on the first step after a restart.
    bool takePartChange(Instrument& v, PartMode part, bool group);
    // Whether the part plays on this step: Normal always, Sustain at a chord start (also one forced by
    // a change) or an applied point, Break only at a real chord start or an applied point, Off never.
    static bool partPlays(PartMode part, bool chordStart, bool realStart, bool pointApplied);

    // The notes of the step into work: from the pattern by the track's mode (Normal), or the
    // pattern's first notes (Sustain and Break, with their own velocities and, for Break, lengths).
    void planNormal(int step, bool chordChanged, bool chordStart);
    bool takesNote(const StyleNote& n, int step, bool chordChanged, bool chordStart) const;
    void addFirstStepNotes(bool lowOnly);
    void alignBass(int step);
    void planSustainOrBreak(PartMode part);
    double breakNoteLength(int key) const;

    // A chord track whose layer's mix level is 0 plays nothing.
    bool layerMuted() const;
    void playPlanned(const Planned& p);
};
