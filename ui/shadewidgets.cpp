/*
 * Implements Shade buttons and faders drawn into a shared target image. A button is set up as a
 * push button with an id or as a toggle bound to a bool; create pre-renders an off face and an on
 * face, and click changes the bound value and repaints. A fader pre-renders its track and knob,
 * paints from its bound double, and drag updates that value while recording which fader holds the
 * mouse grab. Painting does nothing unless the target image, its canvas and the control's canvas
 * all exist.
 */
#include "ui/shadewidgets.h"

#include "foundation/strutil.h"
#include "ui/scfaces.h"

bool ShadeControl::canPaint() const {
    return target != nullptr && target->isValid() && target->canvas() != nullptr && canvas != nullptr;
}

void ShadeButton::initPush(int x, int y, int width, int height, const std::string& caption, int buttonId) {
    toggleTarget = nullptr;
    radioTarget = nullptr;
    // A null radioTarget with radioValue -1 marks the button as not a radio.
    radioValue = -1;
    id = buttonId;
    create(x, y, width, height, caption);
}

void ShadeButton::initToggle(int x, int y, int width, int height, const std::string& caption, bool* bound) {
    toggleTarget = bound;
    radioTarget = nullptr;
    radioValue = -1;
    id = -1;
    create(x, y, width, height, caption);
}

void ShadeButton::create(int x, int y, int width, int height, const std::string& caption) {
    const CaptionParts parts = parseCaption(caption);
    // A "$" caption only names the label; the face stays plain.
    const std::string text = parts.symbol ? " " : parts.text;
    const bool bright = parts.bright;
    // If placement fails, neither face is rendered.
    if (!placeButton(*this, parts, x, y, width, height)) return;
    // Push buttons render the push face for both states, so only toggles and radios look different
    // when on.
    const bool push = toggleTarget == nullptr && radioTarget == nullptr;
    renderFace(offFace, text, push ? kFacePush : kFaceOff, bright);
    renderFace(onFace, text, push ? kFacePush : kFaceLit, bright);
}

void ShadeButton::renderFace(Limage& face, const std::string& caption, int state, bool bright) {
    renderGlyphFace(face, caption, state, bright, {faceColour, textColour, ledColour}, true);
}

bool ShadeButton::isOn() const {
    return boundButtonIsOn(*this);
}

void ShadeButton::paint() {
    if (!canPaint()) return;
    paintButtonLook(*target, *canvas, buttonLookOf(*this));
}

bool ShadeButton::click(int x, int y) {
    // The bottom edge is pulled up one pixel for hit testing.
    const TRect hit{rect.Left, rect.Top, rect.Right, rect.Bottom - 1};
    if (!pointInRect(x, y, hit)) return false;
    pressed = true;
    // A toggle inverts its bool and a radio stores its value; a push button is only marked
    // pressed.
    if (toggleTarget != nullptr) *toggleTarget = !*toggleTarget;
    if (radioTarget != nullptr) *radioTarget = radioValue;
    paint();
    return true;
}

void ShadeFader::create(int x, int y, int length, const std::string& text, double* bound, int ticks) {
    label = text;
    value = bound;
    track.clear();
    knob.clear();
    const int width = faderTrackWidth(narrow != 0);
    // Computed in long long and clamped to INT32_MAX so y + length + 51 cannot overflow. Example:
    // y 10 and length 100 give a bottom of 161.
    const long long bottom = static_cast<long long>(y) + length + 51;
    rect = {x, y, x + width, static_cast<int>(bottom > INT32_MAX ? INT32_MAX : bottom)};
    // The knob is rendered, at the track's width, only when the track rendered.
    if (renderFaderTrack(track, length, narrow != 0, ticks, centreTick, faceColour))
        renderFaderKnob(knob, track.width(), knobColour);
}

void ShadeFader::paint() {
    if (value == nullptr || !canPaint()) return;
    VerticalFaderLook look{rect, label, *value, &track, &knob, faceColour, textColour};
    paintVerticalFader(*target, *canvas, look);
}

bool ShadeFader::drag(int x, int y, bool down, ShadeFader*& grabbed) {
    if (value == nullptr) return false;
    // The last field tells faderDrag whether this fader already holds the grab.
    FaderDrag f{rect, false, value, &grabValue, &grabCoord, grabbed == this};
    bool grabNow = false;
    const bool changed = faderDrag(f, x, y, down, grabNow);
    // drag only ever takes the grab here; it never clears grabbed.
    if (grabNow) grabbed = this;
    if (changed) paint();
    return changed;
}
