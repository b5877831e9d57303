#pragma once
// The main window's painting: the main object's layout, images and paint state, and the painters that
// compose the window in the back buffer and copy it to the form (mainlayout.cpp, pagepainter.cpp,
// rulerpainter.cpp, panels.cpp, hint.cpp, glyphs.cpp), with the selector overlay and the play-from
// marker as the windows around the form see them (dialoghost.cpp). Every painter draws into the back
// buffer and copies its region to the form unless deferBlit is set.
#include <string>

#include "app/menustate.h"
#include "app/paintstate.h"
#include "app/selectorcontents.h"
#include "app/transportstate.h"
#include "app/windowimages.h"
#include "app/windowlayout.h"

class Bitmap24;
class QvPage;

class WindowPainter : public SelectorContents,
                      public WindowLayout,
                      public WindowImages,
                      public PaintState,
                      public TransportState,
                      public MenuState {
  public:
    using SelectorContents::SelectorContents;

    // True while an edit holds the displayed page (selector kinds 4..6, a chord resize, a drag, a menu).
    bool isBusy() const;
    bool dragInProgress() const; // a chord or point drag armed or moving

    // Start-up and layout.
    void loadGlyphImages();
    void paintWindow(TFmain* host) override;
    void blitToForm();
    void buildControlPanels();
    void buildKeyStripImages();
    void paintMenuBar(bool force);
    void paintPanelBackground(Canvas& canvas, int x1, int x2, bool withReflection);
    void layoutPagePanel();
    void refreshPanels();
    // Copies a back-buffer rectangle (inclusive) to the form unless deferBlit.
    void present(const TRect& rect);
    // The same, shown at once (only where no events are pumped).
    void presentNow(const TRect& rect) override;
    // Copies graphic onto canvas clipped to rect in two halves with a playback tick between, then
    // shows it at once.
    void drawGraphicRect(const Bitmap24& graphic, Canvas& canvas, const TRect& rect, int x, int y);
    int clientWidth() const;

    // Chord page.
    void paintPage(bool skipUnderSelector);
    TRect paintChordCell(int left, int top, int right, int bottom, const QvChord* chord, bool highlighted,
                         bool hovered, bool playing);
    void repaintPageWithSelector();
    TColor keyColour(int pitchClass) const;
    double beatPulse() const;
    void shadeCell(Limage& image, bool tall) const;
    int pageZoom(const QvPage& page) const;
    // Ruler, strip, slots, bars box.
    void paintRuler(bool force);
    void paintArrangementStrip();
    void paintArrangementPoint(int x, int state, bool hovered, const QvAPoint& point);
    void paintPageSlots(bool skipUnderSelector);
    void drawSlotFrame(Limage& target, int x, int y, int w, int h, bool plus);
    void paintBarsPanel(bool toggleZoom);
    // Panels.
    void paintSessionPanel(bool hovered);
    TRect paintStatusBox(const TRect& rect, const std::string& label, const std::string& value, bool open,
                         bool enabled);
    void paintStyleBox();
    void paintTempoBox();
    void paintKeyBox();
    void paintRepeatBox();
    void paintPrecountBox();
    void paintMasterTuneBox();
    void paintTransposingInstrumentBox() override;
    void paintPositionCounter();
    void paintSessionLinks(int hoveredLink);
    void paintPlayButton(int state);
    void drawPlaySymbol(int cx, int cy, int radius, int state);
    void paintVisualiser();
    void paintKeyboardVisualiser(bool wide);
    void paintNoteMatrixVisualiser();
    void paintChordBassVisualiser();
    std::string tempoBoxText() const;
    std::string keyBoxText() const;
    std::string positionCounterText(std::string& total) const;
    // The display hint.
    void animateHint(bool start);
    std::string hintText() const;
    void clearHint();

    // For the windows around the main form (DialogHost).
    void markPopupMenuOpen(bool open) override;
    const Theme& windowTheme() const override { return theme; }
    void openChordEditorOver(int chord, const QvChord& target, Canvas* canvas) override;
    void openPointEditorAt(const QvAPoint& point, int x, Canvas* canvas) override;
    void openPageMenuOver(int slot, int page, Canvas* canvas, bool blit) override;
    void paintSelectorOverlay() override;
    TRect selectorOverlayRect() const override;
    MarkerGeometry markerGeometry() const override;
    int markerPosition() const override;
    bool markerAllowed() const override;
    void repaintPageUnderMarker() override;
    void blendMarkerBox(const TRect& rect, int grey) override;
};
