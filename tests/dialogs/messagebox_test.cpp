// The message box page: its size from its lines, the button sets and their results, the Prompt over
// it, and the questions of the document commands answered on the real page with clicks on its buttons.
#include <gtest/gtest.h>

#include "app/qvcontext.h"
#include "dialog_rig.h"
#include "dialogs/messagebox.h"
#include "engine/qvhistory.h"
#include "tests/app/play_harness.h"
#include "tests/common/fakeclock.h"
#include "tests/common/scratchsetup.h"

using namespace dlg;

namespace {

// Builds the line list the message box functions take, keeping the order given, so each test can
// write its lines inline.
Llist<std::string> linesOf(std::initializer_list<std::string> texts) {
    Llist<std::string> l(0, 1, true);
    for (const std::string& t : texts) l.add(t);
    return l;
}

// Measures the text on a scratch 10×10 canvas with the default font. The test then expects page
// widths equal to these measurements plus 50, so this must measure the way the page does.
int textWidth(const std::string& text, bool bold) {
    Limage scratch;
    scratch.setSize(10, 10, true);
    Canvas& c = *scratch.canvas();
    // Resets the font before setting bold, so the plain and bold measurements differ only in
    // boldness.
    c.font = Font{};
    c.font.bold = bold;
    return c.textWidth(text);
}

// What the top page showed when a step looked at it.
struct Seen {
    // Stays -1 when no page was open, which tells a step that found nothing apart from one that
    // saw the message box.
    int id = -1;
    QSize size;
    std::array<std::string, 3> texts{};
};
// Copies what the top page shows at the moment of the call. The steps call it before clicking,
// because after the click the page is gone.
Seen look() {
    Seen s;
    if (TFdialog* top = topDialogPage()) {
        s.id = top->dialogPageId;
        s.size = top->size();
        s.texts = top->bottomButtonTexts;
    }
    return s;
}

} // namespace

TEST(MessageBox, SizeFollowsTheLinesMeasuredInTheirOwnFont) {
    ensureQtApp();
    const QSize screen(1000, 700);
    // An empty list gives the bare page of 500×124. Each line adds 16, and an empty line counts
    // too: three lines give 124 + 48 = 172.
    EXPECT_EQ(messageBoxPageSize(Llist<std::string>(), screen), QSize(500, 124));
    EXPECT_EQ(messageBoxPageSize(linesOf({"short", "", "lines"}), screen), QSize(500, 124 + 48));

    // A line long enough to widen the page: bold lines are measured bold, markers are not measured.
    std::string text;
    while (textWidth(text, false) < 560) text += "Wide words ";
    // The text is at least 560 wide, so plain + 50 is over the 500 minimum and the measured width
    // shows in the result.
    const int plain = textWidth(text, false), bold = textWidth(text, true);
    ASSERT_GT(bold, plain);
    EXPECT_EQ(messageBoxPageSize(linesOf({text}), screen).width(), plain + 50);
    // A "^" line is measured in bold. A "~" line is measured plain, and the marker itself is left
    // out of the measurement.
    EXPECT_EQ(messageBoxPageSize(linesOf({"^" + text}), screen).width(), bold + 50);
    EXPECT_EQ(messageBoxPageSize(linesOf({"~" + text}), screen).width(), plain + 50);

    // Held within the screen both ways; a long line, words or one 400-digit number, is broken into
    // lines that fit a box no wider than 900.
    std::string huge;
    while (textWidth(huge, false) < 1200) huge += "Very wide line ";
    const QSize wrapped = messageBoxPageSize(linesOf({huge}), screen);
    EXPECT_LE(wrapped.width(), 900);
    EXPECT_EQ(wrapped.height(), 124 + 2 * 16);
    // Four hundred digits have no space to break at, yet they still become at least three lines,
    // even on a 2000×1200 screen.
    const QSize digits = messageBoxPageSize(linesOf({std::string(400, '7')}), QSize(2000, 1200));
    EXPECT_LE(digits.width(), 900);
    EXPECT_GE(digits.height(), 124 + 3 * 16);
    EXPECT_LE(messageBoxPageSize(linesOf({huge}), QSize(600, 700)).width(), 600);
    Llist<std::string> many(0, 1, true);
    for (int i = 0; i < 60; ++i) many.add("line");
    // Sixty lines would need 60 × 16 + 124 = 1084, so the height is clamped to the 700 screen.
    // With an empty QSize nothing clamps, and the full 1084 comes back.
    EXPECT_EQ(messageBoxPageSize(many, screen).height(), 700);
    EXPECT_EQ(messageBoxPageSize(many, QSize()).height(), 60 * 16 + 124);
}

TEST(MessageBox, TheShownPageTakesTheScreenClamp) {
    LoopScope s;
    // Kept so the real screen size is put back at the end for the tests that follow.
    DialogServices saved = dialogServices();
    dialogServices().screenSize = [] { return QSize(640, 480); };
    Llist<std::string> many(0, 1, true);
    // Forty lines need 40 × 16 + 124 = 764, which is over the 480 screen. The page is therefore
    // clamped to 500×480 and placed at x = (640 − 500) / 2 = 70, y = 0.
    for (int i = 0; i < 40; ++i) many.add("^Line " + std::to_string(i));
    Seen seen;
    QPoint pos;
    int buttonRow = 0, textUnderButtons = 0;
    // The step runs while messageBox below is waiting. Its click ends the box, so the call returns
    // 0.
    s.then([&] {
        seen = look();
        TFdialog* top = topDialogPage();
        pos = top->pos();
        buttonRow = top->bottomButtonRects[0].Top;
        // Between the buttons' row and the bottom there is only the page's own colour and frame.
        for (int y = buttonRow - 4; y < buttonRow + 26; ++y)
            for (int x = 25; x < 100; ++x)
                textUnderButtons += top->dialogImage.pixel(x, y) != top->dialogImage.pixel(24, y);
        clickTopButton(0);
    });
    EXPECT_EQ(messageBox(many, false, false, ""), 0);
    EXPECT_EQ(seen.size, QSize(500, 480));
    // 480 − 48 = 432.
    EXPECT_EQ(buttonRow, 480 - 48);
    EXPECT_EQ(textUnderButtons, 0); // the lines that do not fit are left out, not drawn under the buttons
    EXPECT_EQ(pos, QPoint(70, 0));  // centred
    dialogServices() = saved;
}

// The piece of a broken line is plain text even where it starts like a link; a link line that does
// not fit is shortened with "…" inside the box, not cut at its edge.
TEST(MessageBox, BrokenLinesAreNoLinksAndLongLinksAreShortened) {
    LoopScope s;
    DialogServices saved = dialogServices();
    dialogServices().screenSize = [] { return QSize(1000, 700); };
    std::string words = "see";
    while (textWidth(words, false) < 2000) words += " www.example.org";
    const std::string link = "www.example.org/" + std::string(300, 'x');
    TRect linkRect[2];
    int width[2] = {};
    for (int i = 0; i < 2; ++i) {
        // i is copied into the step so each run writes its own slot.
        s.then([&, i] {
            TFdialog* top = topDialogPage();
            linkRect[i] = top->linkRect;
            width[i] = top->width();
            clickTopButton(0);
        });
        EXPECT_EQ(messageBox(linesOf({i == 0 ? words : link}), false, false, ""), 0);
    }
    // A Left of -1 means the page has no link.
    EXPECT_EQ(linkRect[0].Left, -1);
    EXPECT_EQ(linkRect[1].Left, 25);
    EXPECT_LE(linkRect[1].Right, width[1] - 25);
    EXPECT_GT(linkRect[1].Right, width[1] - 60);
    dialogServices() = saved;
}

TEST(MessageBox, ButtonSetsAndResults) {
    LoopScope s;
    struct Case {
        bool withCancel, yesNo;
        std::array<std::string, 3> texts;
    };
    const Case cases[] = {{false, false, {"OK", "", ""}},
                          {true, false, {"OK", "Cancel", ""}},
                          {false, true, {"Yes", "No", ""}},
                          {true, true, {"Yes", "No", "Cancel"}}};
    for (const Case& c : cases) {
        // Counts the buttons from the expected texts: a third text means 3, else a second text
        // means 2, else 1.
        const int buttons = c.texts[2].empty() ? (c.texts[1].empty() ? 1 : 2) : 3;
        for (int i = 0; i < buttons; ++i) {
            Seen seen;
            s.then([&, i] {
                seen = look();
                clickTopButton(i);
            });
            // Each button returns its own index.
            EXPECT_EQ(messageBoxLine("Question", c.withCancel, c.yesNo, "Title"), i);
            EXPECT_EQ(seen.id, kPageMessageBox);
            EXPECT_EQ(seen.texts, c.texts);
        }
        // Esc gives -1 in every set, even one with only OK; Return gives 0, the first button.
        s.then([] { pressTopKey(Qt::Key_Escape); });
        EXPECT_EQ(messageBoxLine("Question", c.withCancel, c.yesNo, ""), -1);
        s.then([] { pressTopKey(Qt::Key_Return); });
        EXPECT_EQ(messageBoxLine("Question", c.withCancel, c.yesNo, ""), 0);
    }
}

TEST(MessageBox, ThePromptMapsEveryButtonKind) {
    LoopScope s;
    DialogPrompt prompt;
    struct Case {
        PromptButtons kind;
        std::array<std::string, 3> texts;
    };
    const Case cases[] = {{PromptButtons::Ok, {"OK", "", ""}},
                          {PromptButtons::OkCancel, {"OK", "Cancel", ""}},
                          {PromptButtons::YesNo, {"Yes", "No", ""}},
                          {PromptButtons::YesNoCancel, {"Yes", "No", "Cancel"}}};
    for (const Case& c : cases) {
        // Index of the rightmost button: 0, 1 or 2.
        const int last = c.texts[2].empty() ? (c.texts[1].empty() ? 0 : 1) : 2;
        Seen seen;
        s.then([&] {
            seen = look();
            clickTopButton(last);
        });
        EXPECT_EQ(prompt.messageBox(linesOf({"A", "B"}), c.kind, ""), last);
        EXPECT_EQ(seen.texts, c.texts);
        // Two lines give 2 × 16 + 124 = 156, the same rule as messageBoxPageSize.
        EXPECT_EQ(seen.size.height(), 2 * 16 + 124);
        // Closing the page without a button also gives -1.
        s.then([] { topDialogPage()->close(); });
        EXPECT_EQ(prompt.messageBox(linesOf({"A"}), c.kind, ""), -1);
    }
}

namespace {

// The program context with the real message box as its prompt.
struct DocRig {
    // These members are declared before ctx because the context is handed the clock and the
    // prompt. Being declared earlier, they are built before ctx and destroyed after it.
    LoopScope loop;
    FakeClock clock{100000};
    DialogPrompt prompt;
    TempDir dir;
    std::vector<play::TimedMessage> live;
    std::unique_ptr<QvContext> ctx;
    DocRig() {
        QvContext::Setup s = scratchSetup(dir, &clock, nullptr, &prompt);
        // Sound goes to a timed backend that writes into live, driven by the fake clock.
        s.synth = std::make_unique<play::TimedBackend>(clock, live);
        ctx = std::make_unique<QvContext>(std::move(s));
        play::startWithTestStyles(*ctx);
    }
    QvCore& core() { return ctx->engine.core; }
    // Leaves page 0 with exactly five chords and records a history step, which marks the session
    // as modified.
    void edit() {
        QvPage& page = core().pages.at(0);
        while (page.chordCount() > 0) page.chords.remove(0);
        for (int i = 0; i < 4; ++i) page.addChord(QvChord(i * 2, 0, 0, kAutoBassArg, false, 12), -1);
        page.addChord(QvChord(7, 0, 0, kAutoBassArg, false, 48), -1);
        ctx->history.record("Edit chord", false);
    }
};

} // namespace

TEST(MessageBox, TheSaveChangesQuestionIsAnsweredOnThePage) {
    DocRig rig;
    rig.edit();
    ASSERT_TRUE(rig.ctx->history.modified);
    Seen seen;
    // Cancel, a closed box and Esc stop; No goes on.
    rig.loop.then([&] {
        seen = look();
        // Button 2 is Cancel in the Yes/No/Cancel set shown above.
        clickTopButton(2);
    });
    EXPECT_FALSE(rig.ctx->app.querySaveChanges());
    EXPECT_EQ(seen.id, kPageMessageBox);
    EXPECT_EQ(seen.texts, (std::array<std::string, 3>{"Yes", "No", "Cancel"}));
    rig.loop.then([] { topDialogPage()->close(); });
    EXPECT_FALSE(rig.ctx->app.querySaveChanges());
    rig.loop.then([] { pressTopKey(Qt::Key_Escape); });
    // newSession asks the same question; Esc stops it and the five chords remain.
    EXPECT_FALSE(rig.ctx->app.newSession(false));
    EXPECT_EQ(rig.core().pages.at(0).chordCount(), 5);
    // Yes on an untitled session runs Save As, which is cancelled here: nothing goes on.
    rig.loop.then([] { clickTopButton(0); });
    EXPECT_FALSE(rig.ctx->app.newSession(false));
    EXPECT_EQ(rig.core().pages.at(0).chordCount(), 5);
    // No goes on without saving: the new session empties page 0 and leaves no dialog open.
    rig.loop.then([] { clickTopButton(1); });
    EXPECT_TRUE(rig.ctx->app.newSession(false));
    EXPECT_EQ(rig.core().pages.at(0).chordCount(), 0);
    EXPECT_FALSE(isDialogVisible());
}

TEST(MessageBox, ADeclinedConversionTo34ChangesNothing) {
    DocRig rig;
    rig.edit();
    QvSessionMix& mix = rig.core().mix;
    mix.volDrums = 0.33;
    mix.mixSnare = 0.7;
    mix.mixB = 0.4;
    // Gathers every mix level, plus forStyle as a double, so one comparison shows that none of
    // them moved.
    auto levels = [&] {
        return std::vector<double>{mix.volDrums, mix.mixKick,         mix.mixSnare, mix.mixHihat,
                                   mix.mixExtra, mix.mixRide,         mix.mixCrash, mix.mixFxCym,
                                   mix.volBass,  mix.volChords,       mix.mixA,     mix.mixB,
                                   mix.mixC,     double(mix.forStyle)};
    };
    const std::vector<double> mixBefore = levels();
    const int historyBefore = rig.ctx->history.count();
    Seen seen;
    rig.loop.then([&] {
        seen = look();
        clickTopButton(1); // Cancel
    });
    // Choosing style 2 with chords on the page asks before converting.
    rig.ctx->app.selectStyle(2, false, true, true);
    EXPECT_EQ(seen.texts, (std::array<std::string, 3>{"OK", "Cancel", ""}));
    // The question is taller than six lines.
    EXPECT_GT(seen.size.height(), 124 + 16 * 6);
    rig.loop.then([] { pressTopKey(Qt::Key_Escape); }); // closed without an answer
    rig.ctx->app.selectStyle(2, false, true, true);
    rig.loop.then([] { topDialogPage()->close(); });
    rig.ctx->app.selectStyle(2, false, true, true);
    // After three answers that are not OK, the style, its 16 steps, the chords, the history and
    // the mix are all as before.
    EXPECT_EQ(rig.core().styleNumber, 1);
    EXPECT_EQ(rig.core().stepsPerBar(), 16);
    EXPECT_EQ(rig.core().pages.at(0).chordCount(), 5);
    EXPECT_EQ(rig.ctx->history.count(), historyBefore);
    EXPECT_EQ(levels(), mixBefore);

    rig.loop.then([] { clickTopButton(0); }); // OK converts
    rig.ctx->app.selectStyle(2, false, true, true);
    EXPECT_EQ(rig.core().styleNumber, 2);
    // The conversion leaves four chords out of five.
    EXPECT_EQ(rig.core().pages.at(0).chordCount(), 4);
}

TEST(MessageBox, OpenAndSaveFailuresAreTold) {
    DocRig rig;
    Seen seen;
    rig.loop.then([&] {
        seen = look();
        clickTopButton(0);
    });
    // A missing file makes openSession fail and tells so in an OK box.
    EXPECT_FALSE(rig.ctx->app.openSession(rig.dir.file("missing.qvs")));
    EXPECT_EQ(seen.id, kPageMessageBox);
    EXPECT_EQ(seen.texts[0], "OK");
    // A folder that does not exist makes the save fail.
    rig.ctx->app.sessionPath = rig.dir.file("no/such/folder/x.qvs");
    rig.loop.then([&] {
        seen = look();
        pressTopKey(Qt::Key_Return);
    });
    // Cleared so the check below proves the save showed its own box, not what the open left
    // behind.
    seen = {};
    EXPECT_FALSE(rig.ctx->app.saveSession());
    EXPECT_EQ(seen.id, kPageMessageBox);
}

TEST(MessageBox, PastingFourFourChordsIntoThreeFourAsksOnThePage) {
    DocRig rig;
    // With no chords there is nothing to convert, so no step is queued for a box.
    rig.ctx->app.selectStyle(2, false, false, true); // empty pages: nothing to ask
    ASSERT_TRUE(rig.core().isTripleMeter());
    QvEngine& engine = rig.ctx->engine;
    engine.clipboard.clear();
    for (int i = 0; i < 4; ++i) engine.clipboard.addChord(QvChord(i, 0, 0, kAutoBassArg, false, 12), -1);
    // Marks the clipboard as not 3/4, so pasting into the triple-meter page asks first.
    engine.clipboardIs34 = false;
    QvPage& page = rig.core().pages.at(3);
    Seen seen;
    rig.loop.then([&] {
        seen = look();
        clickTopButton(1); // Cancel
    });
    // Cancel pastes nothing and keeps the clipboard's four chords.
    EXPECT_FALSE(page.paste(-1, false, false, engine.pageContext()));
    EXPECT_EQ(seen.texts, (std::array<std::string, 3>{"OK", "Cancel", ""}));
    EXPECT_EQ(page.chordCount(), 0);
    EXPECT_EQ(engine.clipboard.chordCount(), 4);
    rig.loop.then([] { pressTopKey(Qt::Key_Escape); }); // closed: as Cancel
    EXPECT_FALSE(page.paste(-1, false, false, engine.pageContext()));
    EXPECT_EQ(page.chordCount(), 0);
    rig.loop.then([] { clickTopButton(0); }); // OK
    // OK pastes converted chords: more than none but fewer than the four copied.
    EXPECT_TRUE(page.paste(-1, false, false, engine.pageContext()));
    EXPECT_GT(page.chordCount(), 0);
    EXPECT_LT(page.chordCount(), 4);
}
