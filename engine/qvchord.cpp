/*
 * Keeps a chord's root and bass as pitch classes 0..11, derives the effective bass and display
 * offsets from them, and repairs values after reading them through TextStream.
 */
#include "engine/qvchord.h"

#include <algorithm>

QvChord::QvChord(int key_, int variant_, int inversion_, int bass_, bool bassOctave_, int len_)
    : variant(variant_), inversion(inversion_), bassOctave(bassOctave_) {
    setKey(key_);
    autoBass = bass_ == kAutoBassArg;
    setBass(autoBass ? key_ : bass_);
    // The comparison uses the normalised values, so key 14 with bass 2 also switches automatic
    // bass on.
    if (bass == key) autoBass = true;
    len = len_ == -1 ? kUnitsPerBar : len_;
}

// Raising by whole 1200s until the value is not negative is done in one step, so that any int is safe.
int QvChord::storePitchClass(long long value, int& target) {
    // For -5: (5 + 1199) / 1200 = 1, so value becomes 1195, target 7 and the result 99; multiples
    // of 1200 keep the pitch class.
    if (value < 0) value += (-value + 1199) / 1200 * 1200;
    target = static_cast<int>(value % 12);
    return static_cast<int>(value / 12);
}

int QvChord::setKey(int value) {
    return storePitchClass(value, key);
}

int QvChord::setBass(int value) {
    return storePitchClass(value, bass);
}

int QvChord::bassOffset() const {
    int b = effectiveBass();
    // Bass 7 gives -5; bass 3 stays 3.
    return b < 4 ? b : b - 12;
}

static int pitchClass(long long v) {
    long long m = v % 12;
    return static_cast<int>(m < 0 ? m + 12 : m);
}

int QvChord::visualKey(int shift) const {
    return pitchClass(static_cast<long long>(key) - shift);
}

int QvChord::visualBass(int shift) const {
    return pitchClass(static_cast<long long>(effectiveBass()) - shift);
}

bool QvChord::equals(const QvChord& other) const {
    return key == other.key && effectiveBass() == other.effectiveBass() && bassOctave == other.bassOctave &&
           variant == other.variant && inversion == other.inversion;
}

int QvChord::transpose(int semitones) {
    storePitchClass(static_cast<long long>(key) + semitones, key);
    // The stored bass moves even while autoBass is on, so it keeps its interval to the root if
    // automatic bass is later switched off.
    return storePitchClass(static_cast<long long>(bass) + semitones, bass);
}

int QvChord::serializeWith(int shortest) {
    serializeInt("key", key);
    serializeInt("variant", variant);
    serializeInt("inversion", inversion);
    serializeInt("bass", bass);
    serializeBool("autoBass", autoBass);
    serializeBool("bassOctave", bassOctave);
    serializeInt("len", len);
    const int stored = len;
    // Writing returns here unchanged. After reading, len 0 with shortest 16 becomes 16, and len
    // 1000 becomes 768.
    if (writing) return stored;
    setKey(key);
    setBass(bass);
    if (variant < 0 || variant >= kChordVariantCount) variant = 0;
    inversion = std::clamp(inversion, kMinInversion, kMaxInversion);
    len = len < 1 ? shortest : std::min(len, kMaxPageUnits);
    return stored;
}
