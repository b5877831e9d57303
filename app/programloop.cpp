/*
 * Runs the program's main loop and the tick, event, sleep and input steps every wait uses, and
 * turns any exception that leaves them into one recorded failure. Each step wraps its work in
 * try/catch and calls recordFailure, which keeps only the first reason until reportFailure, run
 * once per main pass, stops playback and shows it in a message box. The constructor attaches the
 * loop to the program's application and to Bitmap24's out-of-memory handler, and the destructor
 * puts both previous values back. keepMemoryRoom watches memory shortages and undo steps given up,
 * and sets a notice that the same report shows.
 */
#include "app/programloop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <new>

#include "app/mainform.h"
#include "app/quovelanta.h"
#include "engine/qvhistory.h"
#include "foundation/strutil.h"
#include "platform/memoryreserve.h"
#include "platform/qt/bitmap24.h"

namespace {

const char* const kNotEnoughMemory = "Not enough memory.";

// What the history gave up to make room, for the user.
std::string givenUpText(int steps) {
    // Zero or fewer steps gets its own sentence; for steps 3 the text reads "The oldest 3 undo
    // steps were given up to make room; more will go as you edit."
    if (steps <= 0) return "No undo steps are left to give up for room.";
    return (steps == 1 ? std::string("The oldest undo step was")
                       : "The oldest " + intToText(steps) + " undo steps were") +
           " given up to make room; more will go as you edit.";
}

} // namespace

ProgramLoop::ProgramLoop(QuoVelanta& app_, Clock& clock_) : app(app_), clock(clock_) {
    // Handles Qt events for at most 4 ms, then delivers posted events and pending deferred
    // deletes; without a Qt application instance it does nothing.
    pump = [] {
        if (QCoreApplication::instance() == nullptr) return;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 4);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // False when the application is not a QGuiApplication, so the minimise request is then
    // dropped.
    isActive = [] {
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr &&
               QGuiApplication::applicationState() == Qt::ApplicationActive;
    };
    minimise = [this] {
        if (app.hostForm != nullptr && !app.hostForm->isMinimized()) app.hostForm->showMinimized();
    };
    // Attached, this loop receives the failures that notify catches; the loop it replaces is kept
    // for the destructor.
    if (ProgramApplication* application = ProgramApplication::instance()) {
        previousLoop = application->loop;
        application->loop = this;
    }
    // A failed image allocation in Bitmap24 now records a failure here; the replaced handler comes
    // back on destruction.
    previousMemoryHandler = Bitmap24::setOutOfMemoryHandler([this] { recordOutOfMemory(); });
}

ProgramLoop::~ProgramLoop() {
    Bitmap24::setOutOfMemoryHandler(std::move(previousMemoryHandler));
    // Detaches only when this loop is still the attached one, so a loop attached later keeps its
    // place.
    if (ProgramApplication* application = ProgramApplication::instance();
        application && application->loop == this)
        application->loop = previousLoop;
}

ProgramApplication* ProgramApplication::instance() {
    return dynamic_cast<ProgramApplication*>(QCoreApplication::instance());
}

// Returning false marks the event as unhandled, and no exception goes on into Qt's frames. Without
// a loop the exception is rethrown inside the catch only to print its text on stderr.
bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (loop != nullptr) {
            loop->recordFailure();
        } else {
            try {
                throw;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "QuoVelanta: an event failed: %s\n", e.what());
            } catch (...) {
                std::fputs("QuoVelanta: an event failed with an unexpected error\n", stderr);
            }
        }
        return false;
    }
}

void ProgramLoop::tick(bool idle) {
    // A tick never runs inside another: a painter or a window event reached from a tick that waits
    // would otherwise advance playback from the middle of a step.
    if (tickDepth > 0) return;
    // The catch does not rethrow, so the depth always comes back down; a depth left above zero
    // would block every later tick and every event delivery.
    ++tickDepth;
    try {
        if (idle)
            app.idleTick();
        else
            app.playbackTick();
    } catch (...) {
        recordFailure();
    }
    --tickDepth;
}

void ProgramLoop::nativeTick() {
    tick(false);
}

bool ProgramLoop::mayDeliverEvents() const {
    // Events are never delivered from inside a paint event or from inside a tick (handlers that wait
    // pump again from their own loops, which nest as the waits do).
    return tickDepth == 0 && (app.hostForm == nullptr || !app.hostForm->isPainting());
}

void ProgramLoop::pumpEvents() {
    if (!mayDeliverEvents() || !pump) return;
    // A handler that fails ends its own command here, in the innermost wait that delivered the event.
    try {
        pump();
    } catch (...) {
        recordFailure();
    }
}

void ProgramLoop::waitForEvents(int ms) {
    // Inside a tick or a paint, or with no eventWait, the pass only sleeps on the clock and
    // delivers nothing.
    if (!eventWait || !mayDeliverEvents()) {
        clock.sleepMs(ms);
        return;
    }
    try {
        eventWait(ms);
    } catch (...) {
        recordFailure();
    }
}

void ProgramLoop::settleInput() {
    if (!settle || !mayDeliverEvents()) return;
    try {
        settle();
    } catch (...) {
        recordFailure();
    }
}

// Must run while an exception is being handled: the bare rethrow sorts it (bad_alloc becomes the
// fixed memory text, a std::exception its what(), anything else an empty reason), and with no
// exception active it calls std::terminate. The outer try keeps a failed string copy from leaving
// this noexcept function.
void ProgramLoop::recordFailure() noexcept {
    if (failureCaught) return;
    failureCaught = true;
    try {
        try {
            throw;
        } catch (const std::bad_alloc&) {
            reason = kNotEnoughMemory;
        } catch (const std::exception& e) {
            reason = e.what();
        } catch (...) {
            reason.clear();
        }
    } catch (...) {
        reason.clear();
    }
}

void ProgramLoop::recordOutOfMemory() noexcept {
    // While the report is showing, or within kMemoryReportPauseMs after a memory report, the
    // shortage goes only to stderr. Example: report closed at 5000 ms, shortage at 12000 ms: 7000
    // < 10000, so only stderr.
    if (reporting || (memoryReported && clock.nowMs() - memoryReportedAt < kMemoryReportPauseMs)) {
        std::fputs("QuoVelanta: not enough memory for an image\n", stderr);
        return;
    }
    if (failureCaught) return;
    failureCaught = true;
    try {
        reason = kNotEnoughMemory;
    } catch (...) {
        reason.clear();
    }
}

void ProgramLoop::keepMemoryRoom() noexcept {
    try {
        const int shortages = MemoryReserve::shortages();
        const std::int64_t now = clock.nowMs();
        const bool gaveUp = app.history != nullptr && app.history->stepsGivenUp() != stepsGivenUpSeen;
        // Nothing happens unless the shortage count changed, the history gave up steps since the
        // last look, or kRoomCheckMs passed since the last check.
        if (shortages == shortagesSeen && !gaveUp && now - roomCheckedAt < kRoomCheckMs) return;
        roomCheckedAt = now;
        int steps = 0;
        if (app.history != nullptr) {
            app.history->makeRoom();
            steps = app.history->stepsGivenUp();
        } else {
            (void)MemoryReserve::haveRoom(); // takes the set-aside memory back when it can
        }
        if (steps < stepsGivenUpSeen) memoryShortTold = false; // the history began anew: a new session
        // Example: 2 steps seen before, 5 now: short, and the notice is due unless the user was
        // already told in this session.
        const bool shortNow = shortages != shortagesSeen || steps > stepsGivenUpSeen;
        shortagesSeen = shortages;
        stepsGivenUpSeen = steps;
        if (shortNow && !memoryShortTold) memoryNoticeDue = true;
    } catch (...) {
        recordFailure();
    }
}

void ProgramLoop::reportFailure() noexcept {
    if (!failureCaught && !memoryNoticeDue) return;
    // Decided before the flags are cleared, because it chooses whether the memory pause starts
    // after the box.
    const bool memory = memoryNoticeDue || reason == kNotEnoughMemory;
    // recordOutOfMemory only logs while this is set, so the box cannot bring a second report of
    // itself.
    reporting = true;
    try {
        if (isPlaying()) app.togglePlay();
        const int steps = app.history != nullptr ? app.history->stepsGivenUp() : 0;
        Llist<std::string> lines(0, 4, true);
        if (failureCaught) {
            lines.add("The last command failed with an unexpected error and was not completed.");
            if (!reason.empty()) lines.add(reason);
            if (memoryNoticeDue) lines.add(givenUpText(steps));
            lines.add("Your session is still open; save it to keep your work.");
        } else {
            lines.add("Memory is running short.");
            lines.add(givenUpText(steps));
            lines.add("Save your session now to keep your work.");
        }
        if (memoryNoticeDue) memoryShortTold = true;
        // Cleared before the box shows, so a failure recorded while it is open is reported on a
        // later pass instead of being lost.
        failureCaught = false;
        memoryNoticeDue = false;
        reason.clear();
        app.prompt.messageBox(lines, PromptButtons::Ok, "");
    } catch (...) {
        failureCaught = false;
        memoryNoticeDue = false;
        reason.clear();
        std::fputs("QuoVelanta: an unexpected error could not be reported\n", stderr);
    }
    reporting = false;
    if (memory) {
        memoryReported = true;
        // Taken after the box closed, so the pause counts from when the user dismissed the report.
        memoryReportedAt = clock.nowMs();
    }
}

bool ProgramLoop::isPlaying() const {
    return app.engine.stepControl.isPlaying();
}

bool ProgramLoop::abortWaits() const {
    return app.quitRequested || app.closeRequestPending;
}

void ProgramLoop::handleCloseRequest() {
    // Cleared first: abortWaits is true while it is set, which would end the quit question's own
    // waits.
    app.closeRequestPending = false;
    if (app.hooks.closeDialog) app.hooks.closeDialog();
    app.requestQuit();
}

// The report runs after every other step of the pass, where no wait is running, and the pass then
// sleeps 2 ms while playing or 20 ms when stopped.
void ProgramLoop::mainPass() {
    tick(true);
    pumpEvents();
    try {
        if (app.closeRequestPending) handleCloseRequest();
    } catch (...) {
        recordFailure();
    }
    tick(false);
    try {
        app.animateHint(true);
        app.idleFlash();
        if (app.hooks.titleCardsIdle) app.hooks.titleCardsIdle();
    } catch (...) {
        recordFailure();
    }
    keepMemoryRoom();
    reportFailure();
    waitForEvents(isPlaying() ? 2 : 20);
    // The minimise request is repeated on every pass while the program is still the active one, and
    // dropped once it is not.
    if (app.minimiseRequested) {
        try {
            // An empty isActive counts as not active, so the request is dropped.
            if (isActive && isActive()) {
                if (minimise) minimise();
            } else {
                app.minimiseRequested = false;
            }
        } catch (...) {
            app.minimiseRequested = false;
            recordFailure();
        }
    }
}

void ProgramLoop::runMainLoop() {
    clock.beginPeriod(1);
    while (!app.quitRequested) mainPass();
    clock.endPeriod(1);
    // Set only after the loop and the clock period ended; the window may then close without
    // asking.
    app.mainLoopEnded = true;
}
