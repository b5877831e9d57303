// The context menu of an arrangement point, and the pointer helpers of the main window.
#include <algorithm>

#include "app/flagscope.h"
#include "app/menubar.h"
#include "app/menutable.h"
#include "app/quovelanta.h"
#include "foundation/strutil.h"
#include "ui/menumarkup.h"
#include "ui/qvselector.h"

namespace {

// Used both in the menu texts and in the names of the recorded steps.
const char* const kPoint = "Arrangement Point";

// Kinds listed here get a leading "-" in kindRow, which puts a separator before them.
bool startsGroup(int kind) {
    return kind == kArrangementNormal || kind == kArrangementSustainBass || kind == kArrangementDrumBreak ||
           kind == kArrangementDrumsAndBass || kind == kArrangementSilence;
}

// True when the current page holds a point at the call's position.
bool pointHere(const ArrangementPointMenuCall& c) {
    return c.at() >= 0;
}

// After a cut, a paste or a preset: the arrangement follows, the strip, ruler and counter show it,
// and the step is recorded.
void pointChanged(QuoVelanta& a, const std::string& step) {
    // The arrangement is applied before the strip, ruler and counter are repainted, so they show
    // the new state. Only then is the step recorded.
    a.engine.core.applyArrangementAtPosition();
    a.host.repaintArrangementStrip();
    a.host.repaintRuler(false);
    a.host.repaintPositionCounter();
    a.recordStep(step, false);
}

// The clipboard's point at the position (added there when none lies there yet).
void pastePoint(ArrangementPointMenuCall& c) {
    // Without a clipboard point, done is cleared and nothing changes. The point is looked up again
    // after adding, and the index that setAPoint returns is the one used afterward. The copied
    // point takes the menu's position, so the paste lands here rather than at the position it was
    // copied from.
    QuoVelanta& a = c.app;
    QvPage& page = a.engine.core.pageAt(false);
    if (!a.pointClipboard) {
        c.done = false;
        return;
    }
    if (!pointHere(c)) page.addAPoint(c.position);
    int at = page.findAPoint(c.position);
    if (at < 0) {
        c.done = false;
        return;
    }
    QvAPoint p = *a.pointClipboard;
    p.pos = c.position;
    at = page.setAPoint(p, at);
    if (a.selectorKind == kSelectorArrangement && a.selectedPoint >= 0)
        a.rebuildArrangementSelector(page.apointAt(at));
    pointChanged(a, std::string("Paste ") + kPoint);
}

// The preset kind applied to the point at the position (added there when none lies there yet).
void applyPointKind(ArrangementPointMenuCall& c, int kind) {
    // here is read before the point is added; it chooses the "Edit" or "Add" step name. An open
    // arrangement selector with a selected point is rebuilt from the point as stored.
    QuoVelanta& a = c.app;
    QvPage& page = a.engine.core.pageAt(false);
    const bool here = pointHere(c);
    if (!here) page.addAPoint(c.position);
    int at = page.findAPoint(c.position);
    if (at < 0) {
        c.done = false;
        return;
    }
    QvAPoint p = page.apointAt(at);
    p.applyKind(kind, true, false);
    at = page.setAPoint(p, at);
    if (a.selectorKind == kSelectorArrangement && a.selectedPoint >= 0)
        a.rebuildArrangementSelector(page.apointAt(at));
    pointChanged(a, std::string(here ? "Edit" : "Add") + " " + kPoint + " (select preset)");
}

// A preset kind, ticked when the point there matches it; separators divide the kinds into groups.
MenuRow<ArrangementPointMenuCall> kindRow(int kind) {
    // The row's text is the kind's name, as returned by applyKind on a default point. The tick is
    // set when applyKind, run with its third argument set on a copy of the point, returns text
    // beginning with '#'.
    return {.text = (startsGroup(kind) ? "-" : "") + QvAPoint().applyKind(kind, false, false),
            .mark =
                [kind](const ArrangementPointMenuCall& c) {
                    const int at = c.at();
                    if (at < 0) return MenuMark::None;
                    QvAPoint p = c.app.engine.core.pageAt(false).apointAt(at);
                    return p.applyKind(kind, false, true).rfind('#', 0) == 0 ? MenuMark::Tick
                                                                             : MenuMark::None;
                },
            .run = [kind](ArrangementPointMenuCall& c) { applyPointKind(c, kind); }};
}

} // namespace

int ArrangementPointMenuCall::at() const {
    // A negative result means the current page holds no point at this position.
    return app.engine.core.pageAt(false).findAPoint(position);
}

// Built once, on the first call, and shared afterward. The edit, cut, copy and delete rows are
// shown only when a point lies at the position. Paste is always shown, is enabled only with a
// clipboard point, and says "(Replace)" over an existing point. The preset rows follow, one per
// kind.
const MenuTable<ArrangementPointMenuCall>& arrangementPointMenuTable() {
    using Row = MenuRow<ArrangementPointMenuCall>;
    static const MenuTable<ArrangementPointMenuCall> table([] {
        std::vector<Row> rows = {
            Row{.text = std::string("Edit ") + kPoint + "...",
                .run =
                    [](ArrangementPointMenuCall& c) {
                        c.app.selectedPoint = c.at();
                        c.app.openArrangementPointEditor();
                    },
                .shown = pointHere},
            Row{.text = std::string("-Cut ") + kPoint,
                .run =
                    [](ArrangementPointMenuCall& c) {
                        QuoVelanta& a = c.app;
                        QvPage& page = a.engine.core.pageAt(false);
                        const int at = c.at();
                        // The point is copied to the clipboard before removeAPoint deletes it from
                        // the page.
                        a.pointClipboard = page.apointAt(at);
                        a.closeSelectorOverlay();
                        page.removeAPoint(at);
                        a.cancelInteractions();
                        pointChanged(a, std::string("Cut ") + kPoint);
                    },
                .shown = pointHere},
            Row{.text = std::string("Copy ") + kPoint,
                .run =
                    [](ArrangementPointMenuCall& c) {
                        c.app.pointClipboard = c.app.engine.core.pageAt(false).apointAt(c.at());
                    },
                .shown = pointHere},
            Row{.text = std::string("Paste ") + kPoint,
                .label =
                    [](const ArrangementPointMenuCall& c) {
                        return std::string("Paste ") + (pointHere(c) ? "(Replace) " : "") + kPoint;
                    },
                .enabled = [](const ArrangementPointMenuCall& c) { return c.app.pointClipboard.has_value(); },
                .run = pastePoint},
            Row{.text = std::string("-Delete ") + kPoint,
                .run =
                    [](ArrangementPointMenuCall& c) {
                        // The point at the position is selected before the delete is called, as
                        // with the edit row.
                        c.app.selectedPoint = c.at();
                        c.app.deleteArrangementPoint();
                    },
                .shown = pointHere},
            Row{.text = "-^A r r a n g e m e n t   P r e s e t s :"},
        };
        for (int k = 0; k < kArrangementKindCount; ++k) rows.push_back(kindRow(k));
        return rows;
    }());
    return table;
}

Llist<std::string> QuoVelanta::arrangementPointMenuItems(int position) const {
    // The table's calls carry the main object its items act on; listing the items only reads it.
    return arrangementPointMenuTable().items({const_cast<QuoVelanta&>(*this), position});
}

bool QuoVelanta::showArrangementPointMenu(int position, bool fromEditor) {
    // The page area is repainted before the menu opens. The menu goes to (-1000, -1000) unless it
    // comes from an open editor; then it is placed under the selector, at the mouse x but not left
    // of the selector's edge.
    const Llist<std::string> items = arrangementPointMenuItems(position);
    host.repaintPageArea(false);
    int x = -1000, y = -1000;
    if (fromEditor && selector && selector->isOpen()) {
        const TRect r = selector->bounds();
        TPoint at{std::max(r.Left, mouseX), r.Bottom};
        if (hooks.clientToScreen) at = hooks.clientToScreen(at);
        x = at.x;
        y = at.y;
    }
    MenuPresenter& menus = menuPresenter ? *menuPresenter : defaultMenuPresenter();
    int chosen = -1;
    {
        // popupMenuOpen is held only for the duration of the show call by the scope object.
        FlagScope busy(popupMenuOpen);
        chosen = menus.show(items, x, y);
    }
    if (chosen < 0) {
        // A click elsewhere closed the menu: it goes on to what was clicked.
        const DismissClick click = menus.dismissClick();
        // A menu closed by a key replays nothing. A menu closed by a click passes that click,
        // converted to client coordinates when the hook exists, to the window.
        if (!menus.closedByKey() && click.valid && hooks.replayMouseDown) {
            TPoint p = click.global;
            if (hooks.screenToClient) p = hooks.screenToClient(p);
            hooks.replayMouseDown(p.x, p.y, click.button, click.modifiers);
        }
        return false;
    }
    return runArrangementPointItem(position, chosen);
}

bool QuoVelanta::runArrangementPointItem(int position, int item) {
    // The items are listed again so the chosen index is checked against the same table. The
    // position is clamped into 0..kMaxPointPos. The result is the call's done flag, which the
    // paste and preset rows clear when they fail.
    const Llist<std::string> items = arrangementPointMenuItems(position);
    if (!menuItemActs(items, item)) return false;
    ArrangementPointMenuCall call{*this, std::clamp(position, 0, kMaxPointPos)};
    arrangementPointMenuTable().run(call, item);
    return call.done;
}
