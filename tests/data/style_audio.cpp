/*
 * Plays captured style renders through an offline FluidSynth and measures the output as a plain
 * RMS level and as a K-weighted loudness. Listener::play renders audio up to each captured event's
 * time, then sends that event. Each stereo side runs through its own high-shelf and high-pass
 * pair, and squares are summed from the `from` point on. soloLevels plays each active track once
 * with the other channels' note-ons dropped, adding the raw samples into a shared buffer whose
 * loudness becomes the mix. levelsOf caches these results per SoundFont and render fingerprint,
 * using one Listener per font kept by balanceListener for the whole run.
 */
#include "tests/data/style_audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numbers>
#include <vector>

#include "platform/fluidsynthbackend.h"
#include "platform/paths.h"

namespace shipped {

namespace {

// A second-order filter section (direct form I), normalised so that a0 = 1.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // Filter memory of the last two inputs and outputs; it carries over between calls, so each
    // signal needs its own Biquad.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The two stages of the K-weighting at any sample rate: a high shelf of +4 dB above about 1.7 kHz
// (the head) and a high pass at about 38 Hz.
Biquad highShelf(double rate) {
    const double gainDb = 3.99984385397, q = 0.7071752369554193, fc = 1681.974450955533;
    // `a` is the square root of the linear shelf gain (about 1.259 for 4 dB); `w` is the corner
    // frequency in radians per sample.
    const double a = std::pow(10.0, gainDb / 40.0), w = 2.0 * std::numbers::pi * fc / rate;
    const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w), s = 2.0 * std::sqrt(a) * alpha;
    // Every coefficient below is divided by a0, so the stored form assumes a0 = 1.
    const double a0 = (a + 1) - (a - 1) * c + s;
    Biquad f;
    f.b0 = a * ((a + 1) + (a - 1) * c + s) / a0;
    f.b1 = -2 * a * ((a - 1) + (a + 1) * c) / a0;
    f.b2 = a * ((a + 1) + (a - 1) * c - s) / a0;
    f.a1 = 2 * ((a - 1) - (a + 1) * c) / a0;
    f.a2 = ((a + 1) - (a - 1) * c - s) / a0;
    return f;
}

// b0 + b1 + b2 is zero, so a constant (DC) input decays to zero output.
Biquad highPass(double rate) {
    const double q = 0.5003270373253953, fc = 38.13547087613982;
    const double w = 2.0 * std::numbers::pi * fc / rate, alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
    const double a0 = 1 + alpha;
    Biquad f;
    f.b0 = (1 + c) / 2 / a0;
    f.b1 = -(1 + c) / a0;
    f.b2 = (1 + c) / 2 / a0;
    f.a1 = -2 * c / a0;
    f.a2 = (1 - alpha) / a0;
    return f;
}

// Mean square relative to a full-scale 16-bit sample: a steady 3277 gives (3277/32768)² ≈ 0.01,
// about -20 dB. Empty, zero or NaN sums give the -200 silence value.
double toDb(double sumSquares, long long samples) {
    if (samples <= 0 || !(sumSquares > 0.0)) return -200.0;
    return 10.0 * std::log10(sumSquares / double(samples) / (32768.0 * 32768.0));
}

// The loudness of interleaved stereo samples.
double loudnessOf(const std::vector<double>& samples, int rate) {
    // Samples interleave left and right, and i % 2 picks the side, so each side keeps separate
    // filter state.
    Biquad shelf[2] = {highShelf(rate), highShelf(rate)};
    Biquad pass[2] = {highPass(rate), highPass(rate)};
    double squares = 0.0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double w = pass[i % 2].run(shelf[i % 2].run(samples[i]));
        squares += w * w;
    }
    return toDb(squares, static_cast<long long>(samples.size()));
}

} // namespace

Listener::Listener(const std::string& soundFont, int sampleRate)
    : synth(std::make_unique<FluidSynthBackend>(soundFont)), rate(sampleRate) {
    open = synth->openOffline(sampleRate) == kMidiOk;
}

Listener::~Listener() = default;

AudioLevel Listener::play(const StyleRender& r, const ListenOptions& options) {
    AudioLevel level;
    if (!open) return level;
    std::vector<std::int16_t> buffer;
    if (used) {
        // Silence every voice and controller, then let reverb and chorus die away unheard.
        for (std::uint8_t ch = 0; ch < 16; ++ch) {
            synth->send(0xB0 | ch, 120, 0);
            synth->send(0xB0 | ch, 121, 0);
        }
        // One second of stereo frames (rate frames, two samples each) is rendered and discarded.
        buffer.assign(size_t(rate) * 2, 0);
        if (!synth->renderS16(rate, buffer.data())) return level;
    }
    used = true;
    // Capture time counts eighths of a step. At 22050 Hz, 120 bpm and 4 steps per beat:
    // 22050·60/3840 ≈ 344.5 frames per tick.
    const double framesPerEighth = rate * 60.0 / (double(r.style.bpm) * double(r.style.stepsPerBeat) * 8.0);
    const int end = options.until >= 0 ? std::min(options.until, r.songEnd) : r.songEnd;
    // Fresh filters each play, so no filter state leaks from the previous render.
    Biquad shelf[2] = {highShelf(rate), highShelf(rate)};
    Biquad pass[2] = {highPass(rate), highPass(rate)};
    const long long from = std::llround(options.from * framesPerEighth);
    long long rendered = 0, samples = 0;
    double sumSquares = 0.0, weightedSquares = 0.0;
    bool ok = true;
    auto renderTo = [&](int time) {
        // The target is rounded from absolute time rather than by adding frame counts, so rounding
        // never drifts.
        const long long target = std::llround(time * framesPerEighth);
        const int frames = int(target - rendered);
        // Events at the same time render nothing; after one failed render no more is rendered.
        if (frames <= 0 || !ok) return;
        buffer.assign(size_t(frames) * 2, 0);
        ok = synth->renderS16(frames, buffer.data());
        for (size_t i = 0; i < buffer.size(); ++i) {
            const double s = buffer[i];
            // Filtering runs before the `from` test, so the filters settle on the unheard lead-in.
            const double w = pass[i % 2].run(shelf[i % 2].run(s));
            if (rendered + static_cast<long long>(i / 2) < from) continue;
            sumSquares += s * s;
            weightedSquares += w * w;
            level.peak = std::max(level.peak, std::abs(int(buffer[i])));
            // `samples` counts only measured samples, so successive plays add into the same
            // indices from zero.
            if (options.sum && options.sum->size() <= size_t(samples))
                options.sum->resize(size_t(samples) + 1);
            if (options.sum) (*options.sum)[size_t(samples)] += s;
            ++samples;
        }
        rendered = target;
    };
    for (const MidiEvent& e : r.events) {
        if (e.time > end) break;
        renderTo(e.time);
        const bool noteOn = (e.status & 0xF0) == 0x90 && e.data2 > 0;
        // Only other channels' note-ons are dropped; note-offs, controllers and program changes
        // still pass.
        if (noteOn && options.soloChannel >= 0 && e.channel() != options.soloChannel) continue;
        synth->send(e.status, e.data1, e.data2);
    }
    renderTo(end);
    if (!ok) return AudioLevel{};
    level.rmsDb = toDb(sumSquares, samples);
    level.loudnessDb = toDb(weightedSquares, samples);
    return level;
}

int timeOfBar(const StyleRender& r, int bars) {
    // Eight capture ticks per step: with 16 steps per bar, bar 4 begins at 512.
    return bars * r.style.stepsPerBar * 8;
}

std::vector<PartLevel> soloLevels(Listener& listener, const StyleRender& r, int bars, double* mix) {
    std::vector<PartLevel> levels;
    std::vector<double> sum;
    for (int t = 0; t < 7; ++t) {
        const StyleTrack& track = r.style.tracks.at(t);
        if (track.mode == 0) continue;
        ListenOptions o;
        o.soloChannel = r.channelOfTrack[t];
        o.until = timeOfBar(r, bars);
        o.sum = mix ? &sum : nullptr;
        levels.push_back(PartLevel{t, track.type, listener.play(r, o).loudnessDb});
    }
    // The mix is measured on the summed raw solo samples, with no further play and no clipping.
    if (mix) *mix = loudnessOf(sum, listener.sampleRate());
    return levels;
}

Listener& balanceListener(size_t font) {
    static std::map<size_t, std::unique_ptr<Listener>> listeners;
    std::unique_ptr<Listener>& listener = listeners[font];
    const std::vector<std::string> fonts = balanceFonts();
    // An index past the font list opens with an empty name.
    if (!listener) listener = std::make_unique<Listener>(font < fonts.size() ? fonts[font] : std::string());
    return *listener;
}

const StyleLevels& levelsOf(const StyleRender& r, size_t font) {
    // Map nodes never move, so returned references stay valid; an entry made when the listener is
    // not ready stays unheard and is never retried.
    static std::map<std::pair<size_t, std::uint64_t>, StyleLevels> measured;
    // The render's fingerprint: what the listener plays and which parts it solos.
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](long long v) { hash = (hash ^ std::uint64_t(v)) * 1099511628211ull; };
    for (long long v : {r.style.id, r.style.bpm, r.style.stepsPerBeat, r.style.stepsPerBar, r.songEnd})
        mix(v);
    for (int t = 0; t < 7; ++t)
        mix(r.channelOfTrack[t] * 64 + r.style.tracks.at(t).mode * 8 + r.style.tracks.at(t).type);
    for (const MidiEvent& e : r.events)
        mix((long long)e.time << 24 | e.status << 16 | e.data1 << 8 | e.data2);
    const auto [it, fresh] = measured.try_emplace({font, hash});
    if (!fresh) return it->second;
    Listener& listener = balanceListener(font);
    if (!listener.ready()) return it->second;
    it->second.heard = true;
    it->second.parts = soloLevels(listener, r, 4, &it->second.mix);
    return it->second;
}

std::vector<std::string> balanceFonts() {
    if (const char* font = std::getenv("QV_TEST_SOUNDFONT")) return {font};
    std::vector<std::string> fonts;
    // For each name, the first folder that holds it wins; the break leaves only the folder loop.
    for (const char* name : {"FluidR3_GM.sf2", "TimGM6mb.sf2"})
        for (const char* folder : {"/usr/share/sounds/sf2/", "/usr/share/soundfonts/"})
            if (std::filesystem::exists(std::string(folder) + name)) {
                fonts.push_back(std::string(folder) + name);
                break;
            }
    if (fonts.empty() && !findGmSoundFont().empty()) fonts.push_back(findGmSoundFont());
    return fonts;
}

} // namespace shipped
