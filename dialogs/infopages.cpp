// The About, Sound Test and loop help pages, what they compute, and the installed pages.
#include "dialogs/infopages.h"

#include <algorithm>
#include <cmath>

#include "app/dialoghost.h"
#include "app/qvcontext.h"
#include "app/utilities.h"
#include "dialogs/infoart.h"
#include "dialogs/tfdialog.h"
#include "engine/midiout.h"
#include "foundation/strutil.h"
#include "platform/midiconstants.h"
#include "ui/geometry.h"
#include "ui/modalloop.h"

namespace {

// Function-local static holding the one installed InfoPages; returned by reference so the
// constructor and destructor can assign it, and null until an InfoPages is built.
InfoPages*& installed() {
    static InfoPages* pages = nullptr;
    return pages;
}

// The pass sleep of a page's wait: a scheduled message due within it is waited for exactly.
int passSleepMs() {
    // A shorter pass sleep while the modal loop reports playing, so a due message is waited for
    // more finely.
    return modalLoop().isPlaying() ? 2 : 20;
}

// Sends a timed sequence on the clock of the wait loop: every message whose time has come, in order.
class SequencePlayer {
  public:
    // The sequence is moved in; nothing is sent until start.
    SequencePlayer(MidiOutput& out, std::vector<TimedMidiMessage> messages)
        : midi(out), sequence(std::move(messages)) {}

    // start fixes the clock origin and sends the messages at 0 ms at once; for the sound test that
    // is the program, volume, pan and the first note.
    void start(std::int64_t now) {
        started = true;
        startMs = now;
        sendDue(now);
    }
    // One pass of the page's wait: the due messages, and the next one when it falls due within the
    // pass's sleep (so that the notes keep their spacing to the millisecond).
    void service() {
        // Before start (the page not yet shown) a pass sends nothing.
        if (!started) return;
        ModalLoop& loop = modalLoop();
        sendDue(loop.nowMs());
        if (next >= sequence.size()) return;
        // Example: startMs 1000, next atMs 130, now 1125 gives wait 5; with a 20 ms pass sleep the
        // loop sleeps 5 ms and sends the note then. A message due later than one pass sleep is
        // left for a later pass.
        const std::int64_t wait = startMs + sequence[next].atMs - loop.nowMs();
        if (wait > 0 && wait <= passSleepMs()) {
            loop.sleepMs(static_cast<int>(wait));
            sendDue(loop.nowMs());
        }
    }
    // The page closed: whatever is still sounding ends now (the sequence's last message, all notes
    // off, is sent at once when it has not been).
    void finish() {
        // Nothing to do when never started or when every message has gone out.
        if (!started || next >= sequence.size()) return;
        // Only the last message is sent, and any notes still pending are skipped; next is set to
        // the end so a second finish does nothing.
        const TimedMidiMessage& last = sequence.back();
        midi.sendMidiShort(last.status, last.data1, last.data2);
        next = sequence.size();
    }

  private:
    MidiOutput& midi;
    std::vector<TimedMidiMessage> sequence;
    std::size_t next = 0;
    std::int64_t startMs = 0;
    bool started = false;

    // Sends in order and stops at the first message not yet due, so it relies on atMs not
    // decreasing along the sequence, as soundTestSequence builds it.
    void sendDue(std::int64_t now) {
        while (next < sequence.size() && startMs + sequence[next].atMs <= now) {
            const TimedMidiMessage& m = sequence[next++];
            midi.sendMidiShort(m.status, m.data1, m.data2);
        }
    }
};

// Top-left corner of the animation area in page pixels.
constexpr int kLoopAreaX = 25;
constexpr int kLoopAreaY = 121;

// Draws one pose of the loop help into the page and shows it.
void drawLoopHelpPose(TFdialog& page, const LoopHelpPose& pose) {
    Limage& image = page.dialogImage;
    Canvas* canvas = image.canvas();
    if (canvas == nullptr) return;
    const Limage& first = infoart::loopFrame(1);
    // The area's size is taken from frame 1.
    const int w = first.width(), h = first.height();
    // A blank pose only fills the area black and shows the page.
    if (pose.blank) {
        canvas->brush = {0x000000, false};
        canvas->fillRect({kLoopAreaX, kLoopAreaY, kLoopAreaX + w, kLoopAreaY + h});
        page.present();
        return;
    }
    BlitArgs frame;
    frame.source = const_cast<Limage*>(&infoart::loopFrame(pose.frame));
    frame.target = &image;
    frame.x = kLoopAreaX;
    frame.y = kLoopAreaY;
    Limage::blitTransparent(frame);

    // Clipped to the area so a pointer placed below it (cursorY up to 288 at the cycle's ends) is
    // cut off at the area's edge; the clip is reset afterwards so later drawing is not limited.
    image.setClip(kLoopAreaX, kLoopAreaY, kLoopAreaX + w - 1, kLoopAreaY + h - 1);
    BlitArgs cursor;
    cursor.source = const_cast<Limage*>(&infoart::cursorPicture());
    cursor.target = &image;
    cursor.x = kLoopAreaX + pose.cursorX;
    cursor.y = kLoopAreaY + pose.cursorY;
    cursor.transparent = infoart::kCursorTransparent;
    Limage::blitTransparent(cursor);
    image.resetClip();

    if (pose.showDrag) {
        Canvas& c = *canvas;
        c.setClipRect({kLoopAreaX, kLoopAreaY, kLoopAreaX + w, kLoopAreaY + h});
        c.font = Font{};
        c.font.height = -11;
        c.font.color = 0xD0D0D0;
        // The word is centred at 43.5% of the area's width, 2 px below the bottom of the pointer
        // picture; the font is reset afterwards.
        const int cx = kLoopAreaX + static_cast<int>(w * 0.435);
        c.textOut(cx - c.textWidth("drag") / 2, kLoopAreaY + pose.cursorY + cursor.source->height() + 2,
                  "drag");
        c.clearClip();
        c.font = Font{};
    }
    page.present();
}

} // namespace

// ---- What the pages compute ---------------------------------------------------------------------------

int referenceTonePitch(int row, int customPitch, bool octave) {
    // MIDI notes of the six strings, row 0 first.
    static const int kStrings[6] = {64, 59, 55, 50, 45, 40};
    row = std::clamp(row, 0, kSilenceRow);
    if (row == kSilenceRow) return -1;
    // Example: row 6 with customPitch 40 clamps to 35 and gives 71, or 83 with octave; any row of
    // 7 or more is Silence.
    const int pitch = row < kCustomToneRow ? kStrings[row] : 36 + std::clamp(customPitch, 0, 35);
    return pitch + (octave ? 12 : 0);
}

int a440FaderCents(double value) {
    // NaN is caught first because clamp would pass it through.
    if (std::isnan(value)) return 0;
    // Example: 0.745 gives 24.5 cents, truncated to 24; 0.25 gives -25.
    const double cents = std::clamp((value - 0.5) * 2.0 * 50.0, -50.0, 50.0);
    // Truncated toward zero; a whole cent missed only by the binary fraction (0.7 gives 19.999...)
    // counts as that cent.
    const double whole = std::round(cents);
    return truncToInt(std::abs(cents - whole) < 1e-6 ? whole : cents);
}

double a440FaderValue(int cents) {
    // Cents are clamped first; 20 cents gives 0.7.
    return std::clamp(cents, -50, 50) * 0.01 + 0.5;
}

int tuneItemValue(const std::string& item) {
    // The marker character is dropped and the rest parsed by textToInt; an empty item gives 0
    // without parsing.
    return item.empty() ? 0 : textToInt(item.substr(1));
}

std::vector<TimedMidiMessage> soundTestSequence(int channel) {
    std::vector<TimedMidiMessage> s;
    const int cc = midiStatus(kMidiControlChange, channel);
    s.push_back({0, midiStatus(kMidiProgramChange, channel), 0, 0});
    s.push_back({0, cc, kCcVolume, 80});
    s.push_back({0, cc, kCcPan, 64});
    const int notes[7] = {36, 48, 55, 60, 62, 64, 67};
    // Notes at 0, 130, ..., 780 ms with no note-offs of their own; the all-notes-off at 910 + 1040
    // = 1950 ms ends them.
    for (int i = 0; i < 7; ++i) s.push_back({130 * i, midiStatus(kMidiNoteOn, channel), notes[i], 100});
    s.push_back({7 * 130 + 1040, cc, kCcAllNotesOff, 0});
    return s;
}

double loopHelpPhase(std::int64_t elapsedMs) {
    if (elapsedMs < 0) elapsedMs = 0;
    // 0.0014 phase per ms modulo 10, plus 1, gives 1..11; one cycle is 10 / 0.0014, about 7143 ms.
    // Negative times count as 0.
    return std::fmod(static_cast<double>(elapsedMs) * 0.0014, 10.0) + 1.0;
}

LoopHelpPose loopHelpPose(double phase) {
    LoopHelpPose p;
    // The last tenth of the cycle (about 714 ms) is blank.
    if (phase > 10.0) {
        p.blank = true;
        return p;
    }
    // The integer part picks the picture; phases 8..10 all keep picture 8.
    p.frame = std::clamp(static_cast<int>(phase), 1, 8);
    double cy = 88.0;
    // The pointer rises from below: phase 1 gives y 288, phase 2 gives 88; after phase 8 it sinks
    // again, 288 at phase 9.
    if (phase < 2.0) cy = 88.0 - (phase - 2.0) * 200.0;
    if (phase > 8.0) cy = 88.0 + (phase - 8.0) * 200.0;
    double cx = 49.0;
    // x runs from 49 at phase 3.5 to 49 + 74 * 3 = 271 at 6.5 and stays at 271, since 12 + 74 *
    // 3.5 is also 271.
    if (phase >= 3.5 && phase <= 6.5) cx = 12.0 + 37.0 + (phase - 3.5) * 74.0;
    if (phase > 6.5) cx = 12.0 + 74.0 * 3.5;
    p.cursorX = truncToInt(cx);
    p.cursorY = truncToInt(cy);
    p.showDrag = phase >= 3.0 && phase <= 7.0;
    return p;
}

std::string aboutLibraryLine(int styles, int notes, int tracks) {
    return "Library: " + intToText(styles) + " music styles" + " (" + intToText(notes) + " notes" + " in " +
           intToText(tracks) + " tracks" + ")";
}

std::string aboutHostName() {
    std::string site = kMakerWebSite;
    for (const char* scheme : {"http://", "https://"}) {
        const std::string s = scheme;
        if (site.rfind(s, 0) == 0) site.erase(0, s.size());
    }
    const std::size_t slash = site.find('/');
    if (slash != std::string::npos) site.erase(slash);
    if (site.rfind("www.", 0) != 0) site = "www." + site;
    return site;
}

std::string aboutLinkAddress() {
    return "http://" + aboutHostName() + "/index.html";
}

// ---- The pages ----------------------------------------------------------------------------------------

InfoPages::InfoPages(DialogHost& app_, const std::string& tonesPath)
    : app(app_), tones(tonesPath.empty() ? ReferenceTones::defaultPath() : tonesPath) {
    // The hook captures this; the destructor clears it.
    app.hooks.showReferenceTones = [this] { showReferenceTonesPage(); };
    DialogServices& services = dialogServices();
    // The options slot is taken only when empty, and the destructor releases only what is still
    // its own.
    if (services.options == nullptr) services.options = &app.engine.options;
    services.soundTestPicture = &infoart::soundTestPicture();
    // The last InfoPages built replaces any earlier one.
    installed() = this;
}

InfoPages::~InfoPages() {
    // Cleared only when this is the installed one, so destroying an older object leaves a newer
    // one installed.
    if (installed() == this) installed() = nullptr;
    app.hooks.showReferenceTones = nullptr;
    DialogServices& services = dialogServices();
    if (services.options == &app.engine.options) services.options = nullptr;
    if (services.soundTestPicture == &infoart::soundTestPicture()) services.soundTestPicture = nullptr;
}

void InfoPages::reselectStyle() {
    // The pages played on part 1's channel: the style's programs, volumes and pans are sent again
    // (through selectStyle, which keeps the Style Programmer's unsaved edits of the style).
    app.selectStyle(DialogHost::kSessionStyle, false, false, false);
}

std::string InfoPages::aboutLibraryText() const {
    const Styles& styles = app.engine.styles;
    return aboutLibraryLine(styles.styleCount, styles.noteCount, styles.trackCount);
}

void InfoPages::showAboutPage() {
    // openPage_ points at the local page only while showPage runs and is cleared after it.
    TFdialog page(kPageAbout);
    openPage_ = &page;
    page.beginPage(425, 316, "About");
    page.drawPageText(25, 24, kApplicationTitle, 24);
    page.drawPageText(41, 50, std::string("Version ") + kProgramVersion);
    page.drawPageText(25, 146, aboutLibraryText());
    page.drawPageText(25, 178, "For news, updates, support, and more visit:");
    page.drawPageText(25, 194, aboutHostName());
    // The earth beside the title, over the page's white.
    Limage earth = infoart::earthPicture(0xFFFFFF, 72);
    BlitArgs a;
    a.source = &earth;
    a.target = &page.dialogImage;
    // Right-aligned 25 px from the right edge of the 425 px page.
    a.x = 425 - 25 - earth.width();
    a.y = 30;
    Limage::blitTransparent(a);
    // The lambda refers to the local page, which lives until showPage returns; a click opens the
    // address only when linkRect has been set (Left not negative) and contains the point.
    page.onMouseUp = [this, &page](int x, int y, const TRect&) {
        if (page.linkRect.Left >= 0 && pointInRect(x, y, page.linkRect))
            shellOpen(aboutLinkAddress(), app.hooks.urlOpener);
    };
    page.showPage("OK", "", "");
    openPage_ = nullptr;
}

bool InfoPages::showSoundTestPage() {
    TFdialog page(kPageSoundTest);
    openPage_ = &page;
    page.beginPage(500, 271, "Sound Test");
    page.drawPageText(93, 50, "Did you hear a piano chord?");
    page.drawPageText(16, 92,
                      "If not, please check the volume and mute controls in your desktop's sound settings");
    page.drawPageText(16, 106,
                      "(the output device and the 'QuoVelanta' application), and that the speakers are on.");
    page.drawPageText(16, 134,
                      "If there is still no sound, select 'More...' from the QuoVelanta Options menu.");
    page.drawPageText(16, 148, "Set 'Midi Mapper' (the built-in synthesizer) as the midi output device,");
    page.drawPageText(16, 162, "or choose another working ALSA midi port you may have connected.");

    // The chord is played once per showing, on the clock, while the page takes clicks and keys.
    SequencePlayer chord(app.engine.midi, soundTestSequence(app.partMidiChannel(1)));
    // Starting on onShown lets the 0 ms messages sound as the page appears; each pass of the wait
    // sends what is due.
    page.onShown = [&chord] { chord.start(modalLoop().nowMs()); };
    page.eachPass = [&chord] { chord.service(); };
    const int result = page.showPage("OK", "Play Again", "");
    // A page closed before 1950 ms still gets its all-notes-off.
    chord.finish();
    openPage_ = nullptr;
    // Part 1's sound is restored after the program change the test sent.
    reselectStyle();
    return result == 1;
}

void InfoPages::showLoopHelpPage() {
    TFdialog page(kPageLoopHelp);
    openPage_ = &page;
    page.beginPage(395, 370, "");
    const char* const lines[6] = {"Defining a loop:",
                                  "",
                                  "Click on the bar (below the chords) where you want the loop to start",
                                  "and drag the mouse to the bar where you want the loop to end.",
                                  "",
                                  "Right-click on any bar to access further functions."};
    for (int i = 0; i < 6; ++i) page.drawPageText(25, i < 5 ? 50 + 14 * i : 50 + 14 * (i + 10), lines[i]);

    // -1 marks not yet set; the first call fixes the start time.
    std::int64_t startMs = -1, lastFrameMs = -1;
    auto animateLoopHelp = [&] {
        const std::int64_t now = modalLoop().nowMs();
        if (startMs < 0) startMs = now;
        // At most one frame every 15 ms.
        if (lastFrameMs >= 0 && now - lastFrameMs < 15) return;
        lastFrameMs = now;
        drawLoopHelpPose(page, loopHelpPose(loopHelpPhase(now - startMs)));
    };
    // The same lambda on show and on each pass, so the first frame is drawn as the page appears.
    page.onShown = animateLoopHelp;
    page.eachPass = animateLoopHelp;
    page.showPage("OK", "", "");
    openPage_ = nullptr;
}

bool InfoPages::showLoopHelpOnFirstRulerClick() {
    Options& options = app.engine.options;
    if (options.loopHintShown) return false;
    // The flag is set before the page opens.
    options.loopHintShown = true;
    showLoopHelpPage();
    return true;
}

// ---- The installed pages ------------------------------------------------------------------------------

InfoPages* installedInfoPages() {
    return installed();
}

void showReferenceTonesPage() {
    // Through the command, which closes a selector first and gives part 1 its sound back afterwards.
    if (InfoPages* p = installed()) p->app.showReferenceTones();
}

void showAboutPage() {
    if (InfoPages* p = installed()) p->showAboutPage();
}

bool showSoundTestPage() {
    InfoPages* p = installed();
    // False when no InfoPages is installed.
    return p != nullptr && p->showSoundTestPage();
}

void showLoopHelpPage() {
    if (InfoPages* p = installed()) p->showLoopHelpPage();
}

bool showLoopHelpOnFirstRulerClick() {
    InfoPages* p = installed();
    return p != nullptr && p->showLoopHelpOnFirstRulerClick();
}

std::unique_ptr<InfoPages> installInfoPages(QvContext& context) {
    // No tonesPath is given, so the default settings path is used.
    return std::make_unique<InfoPages>(context.app);
}
