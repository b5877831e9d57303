/*
 * Sets up, paints and hit-tests the Sc push, toggle and radio buttons and the image-based switch.
 * Each init call fixes the binding (none, a bool to flip, or an int to set to a value) and then
 * calls create, which parses the caption, places the button and renders its off and on faces once.
 * Later, paint picks one of those faces by the bound value and hands it to the shared button
 * painter, which also copies the button to the screen. Painting needs the context's ready flag,
 * its target image and both canvases. A click changes the bound value first and then repaints.
 */
#include "ui/scbutton.h"

#include "foundation/strutil.h"
#include "ui/aapen.h"
#include "ui/scfaces.h"

// Without a context, the face and text colours keep their member defaults.
ScControl::ScControl(ScContext* ctx) : context(ctx) {
    if (ctx != nullptr) {
        faceColour = ctx->scFaceColour;
        textColour = ctx->scTextColour;
    }
}

bool ScControl::canPaint() const {
    return context != nullptr && context->uiReady && context->scTarget != nullptr &&
           context->scTarget->isValid() && context->scTarget->canvas() != nullptr &&
           context->scCanvas != nullptr;
}

void ScButton::initPush(int x, int y, int width, int height, const std::string& caption) {
    toggleTarget = nullptr;
    radioTarget = nullptr;
    radioValue = -1;
    create(x, y, width, height, caption);
}

void ScButton::initToggle(int x, int y, int width, int height, const std::string& caption, bool* target) {
    toggleTarget = target;
    radioTarget = nullptr;
    radioValue = -1;
    create(x, y, width, height, caption);
}

void ScButton::initRadio(int x, int y, int width, int height, const std::string& caption, int* target,
                         int value) {
    toggleTarget = nullptr;
    radioTarget = target;
    radioValue = value;
    create(x, y, width, height, caption);
}

void ScButton::create(int x, int y, int width, int height, const std::string& caption) {
    const CaptionParts parts = parseCaption(caption);
    const std::string& text = parts.text;
    const bool bright = parts.bright;
    // placeButton stores symbol from the caption, so it must run before the symbol test below. A
    // width or height below 1 leaves both faces cleared and undrawn.
    if (!placeButton(*this, parts, x, y, width, height)) return;
    if (symbol) {
        drawSymbol(offFace, text, kFaceOff);
        drawSymbol(onFace, text, kFaceLit);
    } else {
        // A push button gets the same indicator-less face for both states.
        const bool push = toggleTarget == nullptr && radioTarget == nullptr;
        drawGlyph(offFace, text, push ? kFacePush : kFaceOff, bright);
        drawGlyph(onFace, text, push ? kFacePush : kFaceLit, bright);
    }
}

void ScButton::drawGlyph(Limage& face, const std::string& caption, int state, bool bright) {
    // 0x00FFFF is the LED colour used when there is no context, the same as FaceColours' default.
    FaceColours colours{faceColour, textColour, context ? context->scLedColour : 0x00FFFF};
    renderGlyphFace(face, caption, state, bright, colours, false);
}

void ScButton::drawSymbol(Limage& face, const std::string& name, int state) {
    FaceColours colours{faceColour, textColour, context ? context->scLedColour : 0x00FFFF};
    AaPen local;
    // Symbols use the context's shared pen when there is one; renderSymbolFace puts the pen's
    // target and colour back afterwards.
    AaPen& pen = context != nullptr && context->aaPen != nullptr ? *context->aaPen : local;
    renderSymbolFace(face, pen, name, state, colours);
}

bool ScButton::isOn() const {
    return boundButtonIsOn(*this);
}

void ScButton::paint() {
    if (!canPaint()) return;
    paintButtonLook(*context->scTarget, *context->scCanvas, buttonLookOf(*this));
}

bool ScButton::click(int x, int y) {
    // The hit area leaves out the rect's bottom row.
    const TRect hit{rect.Left, rect.Top, rect.Right, rect.Bottom - 1};
    if (!pointInRect(x, y, hit)) return false;
    pressed = true;
    // pressed stays true until the next create resets it.
    if (toggleTarget != nullptr) *toggleTarget = !*toggleTarget;
    if (radioTarget != nullptr) *radioTarget = radioValue;
    paint();
    return true;
}

void ScSwitch::paint() {
    if (toggleTarget == nullptr || !canPaint() || !onImage.isValid() || !offImage.isValid()) return;
    Limage& target = *context->scTarget;
    // The bound flag alone picks the image; inverted is not consulted here.
    Limage* image = *toggleTarget ? &onImage : &offImage;
    Limage::blitTransparent({.source = image, .target = &target, .x = rect.Left, .y = rect.Top});
    drawGraphicClipped(*target.bitmap(), *context->scCanvas, rect, 0, 0);
}

bool ScSwitch::click(int x, int y) {
    // Unlike ScButton, the whole rect is hit-tested and pressed is not set.
    if (toggleTarget == nullptr || !pointInRect(x, y, rect)) return false;
    *toggleTarget = !*toggleTarget;
    paint();
    return true;
}
