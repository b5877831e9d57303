/*
 * Reads and writes the program's stores, which are tagged-text files, and sorts each load into
 * Missing, Loaded or Failed. A file that fails is moved aside when it can be. Messages for the
 * user build up in one shared list until takeStoreNotices hands them over. StoreFile keeps its
 * load result, and save refuses to write while that result is Failed.
 */
#include "foundation/storefile.h"

#include "foundation/textfile.h"

namespace {

// Built on first use, so any caller during start-up finds the list ready.
Llist<std::string>& notices() {
    static Llist<std::string> list(0, 1, true);
    return list;
}

} // namespace

bool hasClosingHeader(const Text_& lines, const std::string& header) {
    const std::string closing = "</" + header + ">";
    for (int i = 1; i < lines.count(); ++i)
        if (lines.items[i] == closing) return true;
    return false;
}

TaggedLoad loadTaggedFile(TextStream& ts, const std::string& header, const std::string& path) {
    if (path.empty() || !pathEntryExists(path)) return TaggedLoad::Missing;
    Text_ text;
    if (!text.load(path, true)) return TaggedLoad::Failed;
    if (text.count() == 0 || text.items[0] != "<" + header + ">") return TaggedLoad::Failed;
    if (!hasClosingHeader(text, header)) return TaggedLoad::Failed;
    ts.lines = std::move(text);
    bool loaded = ts.loadFile(header, "");
    ts.lines.clear(); // the store keeps what it read, not the file's text
    return loaded ? TaggedLoad::Loaded : TaggedLoad::Failed;
}

TaggedLoad loadStoreFile(TextStream& ts, const std::string& header, const std::string& path) {
    TaggedLoad result = loadTaggedFile(ts, header, path);
    // Only Failed goes on to be moved aside; Missing and Loaded pass through unchanged.
    if (result != TaggedLoad::Failed) return result;
    ts.lines.clear();
    const std::string aside = setFileAside(path);
    if (aside.empty()) {
        notices().add(path + " could not be read and is left as it is; it will not be replaced.");
        return TaggedLoad::Failed;
    }
    notices().add(path + " could not be read; it was kept as " + fileNamePart(aside) +
                  " and the defaults are used.");
    // Counts as Missing now that the file is aside, so a later save may write a fresh one.
    return TaggedLoad::Missing;
}

void noteStoreNotWritten(const std::string& path) {
    notices().add(path + " could not be written.");
}

Llist<std::string> takeStoreNotices() {
    // If the copy throws, the notices stay in place for a later take.
    Llist<std::string> taken = notices();
    notices().clear();
    return taken;
}

StoreFile::StoreFile(std::string header_, std::string path_)
    : path(std::move(path_)), header(std::move(header_)) {}

TaggedLoad StoreFile::loadStore() {
    loaded = loadStoreFile(*this, header, path);
    return loaded;
}

bool StoreFile::save() {
    // Failed means the unreadable file could not be moved aside, so it must never be written over.
    if (path.empty() || loaded == TaggedLoad::Failed) return false;
    return writeStore();
}

bool StoreFile::writeStore() {
    return saveFile(header, path);
}

void StoreFile::saveOnExit() {
    if (saveOnDestroy) save();
}
