// The session document of the main object: the file body, and the new, open, save and save-as flows
// with the unsaved-changes question.
#include "engine/sessionfile.h"
#include "app/documentdialogs.h"
#include "app/quovelanta.h"
#include "app/utilities.h"
#include "engine/qvhistory.h"
#include "foundation/recentfiles.h"
#include "foundation/strutil.h"
#include "foundation/textfile.h"

namespace {

const char* const kSessionFilter = "QuoVelanta Session (*.qvs)| *.qvs";
const char* const kOpenFailedKeeps = "The session that was open is still open, as it was.";

// Shows a single line in a message box with only an Ok button.
void tell(Prompt& prompt, const std::string& line) {
    Llist<std::string> lines(0, 1, true);
    lines.add(line);
    prompt.messageBox(lines, PromptButtons::Ok, "");
}

void tell(Prompt& prompt, std::initializer_list<std::string> text) {
    Llist<std::string> lines(0, 1, true);
    for (const std::string& l : text) lines.add(l);
    prompt.messageBox(lines, PromptButtons::Ok, "");
}

// A failed open or save: the program's own first line, the file, and why.
void tellFileFailure(Prompt& prompt, const std::string& first, const std::string& path, FileProblem problem) {
    // Unreadable content gets a session-specific reason; every other problem uses the generic text
    // for that problem.
    std::string reason = problem == FileProblem::WrongContent
                             ? "It is not a session file, or it is incomplete."
                             : fileProblemText(problem);
    tell(prompt, {first, "File: " + path, reason});
}

// An open or save that memory was too short for: nothing of it happened.
void tellNoMemory(Prompt& prompt, const std::string& what, const std::string& path, const std::string& kept) {
    // The first line names only the file's name part, while the second gives the full path.
    tell(prompt, {"Not enough memory to " + what + " " + fileNamePart(path) + ".", "File: " + path, kept});
}

// The folder part of a path, with its trailing separator.
std::string folderOf(const std::string& path) {
    // Splits at the last slash or backslash, so "C:\a\b.qvs" gives "C:\a\". A bare file name gives
    // an empty folder, which makes the next dialog start in the Samples folder again.
    std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

} // namespace

void QuoVelanta::serialize() {
    bool waltzNotice = false;
    serializeSession(*this, engine.core, fileVersion, waltzNotice, &readCuts);
    // The notice appears only when serializeSession reports the waltz case; otherwise nothing is
    // shown.
    if (!waltzNotice) return;
    tell(
        prompt,
        {"The session you are opening is saved in 'Waltz' style with version 1.1 of QuoVelanta. The time "
         "signature of this style",
         "has changed from 6/4 to 3/4 due to standardization, made necessary by the addition of several "
         "new 3/4 music styles.",
         "In addition, chords are aligned to beats in 3/4 too, so extra conversion may be needed.", "",
         "We would like to ask you to do one of the following:", "",
         "A. Resize the chords as required by your music and then save the session.", "or",
         std::string("B. Send your session file to ") + kSupportAddress + ", and we will convert it for you.",
         "",
         "We are sorry for the inconvenience. There will be no similar problems in the future. Thank you."});
}

bool QuoVelanta::querySaveChanges() {
    // Pending edits are stored first so that the modified flag and history include them.
    if (hooks.storePendingEdits) hooks.storePendingEdits();
    // Returning true means the caller may go on: no warning is wanted, there is no history, or
    // nothing changed.
    if (!engine.options.warnSessionDelete || !history || !history->modified) return true;
    // Undo steps given up for memory were changes too, even when no more than one entry is left.
    if (history->count() <= 1 && !openedWithCuts && history->stepsGivenUp() == 0) return true;
    std::string question = "Save changes to session";
    if (!sessionPath.empty()) {
        question += ' ';
        question += fileBaseName(sessionPath);
    }
    question += "?";
    Llist<std::string> lines(0, 1, true);
    lines.add(question);
    int answer = prompt.messageBox(lines, PromptButtons::YesNoCancel, "");
    // Yes (0) goes on only if the save succeeds, No (1) goes on without saving, and Cancel or
    // anything else stops the caller.
    if (answer == 0) return saveSession(); // go on only when the changes are safe
    return answer == 1;
}

void QuoVelanta::afterNewSession() {
    host.refreshPanels();
    host.refreshMixer();
    host.reloadNotes();
    if (history) history->reset("[New session]");
}

void QuoVelanta::stopAndCloseSelector() {
    closeSelectorOverlay();
    if (engine.stepControl.isPlaying()) togglePlay();
}

bool QuoVelanta::openSession(const std::string& path) {
    if (!querySaveChanges()) return false;
    if (!confirmStyleEdits(-1)) return false;
    Options& options = engine.options;
    std::string opening;
    if (path.empty()) {
        // Only the dialog path closes the selector and stops playback. A given path goes straight
        // to reading.
        stopAndCloseSelector();
        std::string start =
            options.lastSessionFolder.empty() ? exeFolder() + "Samples/" : options.lastSessionFolder;
        if (!fileDialogs || !fileDialogs->runOpenDialog(opening, "Open", kSessionFilter, start)) return false;
        options.lastSessionFolder = folderOf(opening);
    } else if (pathEntryExists(path)) {
        opening = path;
    } else {
        // A missing file is dropped from the recent list before the user is told.
        if (recentFiles) recentFiles->remove(path);
        tell(prompt,
             {"Sorry, the file does not exist. Maybe it has been moved to another folder.", "File: " + path});
        return false;
    }
    // The file is read and checked whole before the session is touched: a file that cannot be
    // opened leaves the current session exactly as it was.
    Text_ text;
    FileProblem problem = FileProblem::None;
    try {
        // A memory failure while reading happens before the session is replaced, so there is
        // nothing to restore.
        problem = readSessionText(opening, text);
    } catch (const std::bad_alloc&) {
        tellNoMemory(prompt, "open", opening, kOpenFailedKeeps);
        return false;
    }
    if (problem != FileProblem::None) {
        tellFileFailure(prompt, "Failed to open file.", opening, problem);
        return false;
    }
    // The session that was open is kept aside while the file replaces it: without memory to read the
    // file whole, it comes back as it was.
    QvCore kept = std::move(engine.core);
    std::string keptPath = sessionPath, keptVersion = fileVersion;
    const SessionCuts keptCuts = readCuts;
    const bool keptWithCuts = openedWithCuts;
    bool loaded = false;
    try {
        newSession(true);
        sessionPath = opening;
        // loadFile reads from lines, so the text is moved there first. It is cleared afterwards to
        // free the memory.
        lines = std::move(text);
        readCuts = SessionCuts();
        loaded = loadFile(kSessionHeader, "");
        lines.clear();
    } catch (const std::bad_alloc&) {
        lines.clear();
        engine.core = std::move(kept);
        sessionPath = std::move(keptPath);
        fileVersion = std::move(keptVersion);
        // Every saved part is put back before afterHistoryRestore, which rebuilds voices, mix and
        // panels from the restored core.
        readCuts = keptCuts;
        openedWithCuts = keptWithCuts;
        afterHistoryRestore(); // voices, mix and windows follow the session that came back
        tellNoMemory(prompt, "open", opening, kOpenFailedKeeps);
        return false;
    }
    // The function returns loaded at the end, and the steps below run whether or not it is true.
    if (loaded && recentFiles) recentFiles->add(sessionPath);
    if (isVersionNewer(kDocumentVersion, fileVersion)) {
        tell(prompt, {"This file has been created with a higher version (v" + fileVersion + ") of " +
                          kApplicationTitle + " than you are currently running (v" + kDocumentVersion + ").",
                      std::string(kApplicationTitle) +
                          " can still open the file, but note that some musical elements or functions may be "
                          "different or missing.",
                      std::string("Please update your software at ") + kMakerWebSite +
                          " to take advantage of the latest features."});
        // After the notice, the version is set to the running one, so a later save writes that
        // version.
        fileVersion = kDocumentVersion;
    }
    // A missing style is only reported; selectStyle still runs with the session's style choice.
    if (engine.styles.indexOfId(engine.core.styleNumber) < 0)
        tell(prompt, "Music style " + intToText(engine.core.styleNumber) + " not found.");
    selectStyle(kSessionStyle, false, true, false);
    cancelInteractions();
    mixAtDefaults = !isSoundMixChanged();
    host.refreshMixer();
    host.reloadNotes();
    if (history) history->reset("[Open session]");
    if (readCuts.any()) {
        // Saving would write the session without what was left out: it counts as changed.
        openedWithCuts = true;
        // modified is set after the history reset, which comes before it, so that querySaveChanges
        // asks before this session is left.
        if (history) history->modified = true;
        Llist<std::string> report(0, 1, true);
        report.add("Not all of " + fileNamePart(opening) +
                   " fits a session; this was left out or shortened:");
        report.appendAll(readCuts.describe());
        report.add("Saving over the file loses it for good; Save As keeps the file as it is.");
        prompt.messageBox(report, PromptButtons::Ok, "");
    }
    return loaded;
}

FileProblem QuoVelanta::writeSessionFile(const std::string& path) {
    saveFile(kSessionHeader, "");
    std::string bytes;
    try {
        // saveFile fills lines. If joining them runs out of memory, lines is emptied before the
        // exception goes on to writeSessionFileOrTell.
        bytes = lines.joined();
    } catch (const std::bad_alloc&) {
        lines.clear();
        throw;
    }
    lines.clear();
    FileProblem problem = FileProblem::None;
    writeFileAtomic(path, bytes, &problem);
    return problem;
}

// Returns false only after a memory failure, which it reports itself. A file problem returns true,
// with the problem left in problem for the caller.
bool QuoVelanta::writeSessionFileOrTell(const std::string& path, FileProblem& problem) {
    try {
        problem = writeSessionFile(path);
        return true;
    } catch (const std::bad_alloc&) {
        tellNoMemory(prompt, "save", path, "The file was left as it was; the session is still open.");
        return false;
    }
}

bool QuoVelanta::offerSaveAs(const std::string& path, FileProblem problem) {
    Llist<std::string> text(0, 1, true);
    for (const char* l : {"Failed to save file.", "", "", "", "Save the session under another name?"})
        text.add(l);
    text.at(1) = "File: " + path;
    text.at(2) = fileProblemText(problem);
    return prompt.messageBox(text, PromptButtons::YesNo, "") == 0;
}

bool QuoVelanta::saveSession() {
    if (hooks.storePendingEdits) hooks.storePendingEdits();
    if (sessionPath.empty()) return saveSessionAs();
    FileProblem problem = FileProblem::None;
    if (!writeSessionFileOrTell(sessionPath, problem)) return false;
    if (problem != FileProblem::None)
        // The session keeps its unsaved changes unless it is saved under another name.
        return offerSaveAs(sessionPath, problem) && saveSessionAs();
    // The session counts as saved only after a write with no problem; then a file opened with cuts
    // no longer counts as changed.
    if (history) history->modified = false;
    openedWithCuts = false;
    return true;
}

bool QuoVelanta::saveSessionAs() {
    stopAndCloseSelector();
    Options& options = engine.options;
    // The dialog starts with the current path. After a failed write, it starts with the last name
    // tried.
    std::string chosen = sessionPath;
    for (;;) {
        std::string start =
            options.lastSessionFolder.empty() ? exeFolder() + "Samples/" : options.lastSessionFolder;
        if (!fileDialogs || !fileDialogs->runSaveDialog(chosen, "Save As", kSessionFilter, start)) break;
        options.lastSessionFolder = folderOf(chosen);
        // Pending edits are stored again right before each write.
        if (hooks.storePendingEdits) hooks.storePendingEdits();
        FileProblem problem = FileProblem::None;
        if (!writeSessionFileOrTell(chosen, problem)) break;
        if (problem == FileProblem::None) {
            // The session's path changes only after a successful write, so a failed attempt leaves
            // it tied to its old file.
            sessionPath = chosen;
            if (recentFiles) recentFiles->add(sessionPath);
            if (history) history->modified = false;
            openedWithCuts = false;
            host.refreshPanels();
            return true;
        }
        // The session still belongs to the file it came from; another name may be tried.
        if (!offerSaveAs(chosen, problem)) break;
    }
    // Panels are refreshed on every exit, including a cancelled dialog.
    host.refreshPanels();
    return false;
}

void QuoVelanta::afterHistoryRestore() {
    // Brings everything that mirrors the core back in line after the core was replaced:
    // interactions, mix state, play button, style, panels, mixer and notes.
    cancelInteractions();
    mixAtDefaults = !isSoundMixChanged();
    playButtonOn = engine.stepControl.isPlaying();
    selectStyle(kSessionStyle, false, false, false);
    host.refreshPanels();
    host.refreshMixer();
    host.reloadNotes();
}
