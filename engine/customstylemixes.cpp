/*
 * Keeps stored mixes keyed by style and persists them in a header-tagged store file, by default
 * customStyleMixes.dat beside the executable. A store that does not load starts empty, and the
 * destructor saves through saveOnExit. Lookups find the first mix whose forStyle matches. Storing
 * replaces that entry or appends one, and applying copies the stored mix over the live one while
 * keeping the live writeForStyle flag.
 */
#include "engine/customstylemixes.h"

#include "foundation/textfile.h"

namespace {
const char* const kMixesHeader = "QuoVelanta Custom Style Mixes";
const char* const kMixKey = "Mix";
} // namespace

CustomStyleMixes::CustomStyleMixes(const std::string& p)
    : StoreFile(kMixesHeader, p.empty() ? exeFolder() + "customStyleMixes.dat" : p) {
    if (loadStore() != TaggedLoad::Loaded) mixes.clear();
}

CustomStyleMixes::~CustomStyleMixes() {
    saveOnExit();
}

int CustomStyleMixes::indexOf(int style) const {
    for (int i = 0; i < mixes.count(); ++i)
        if (mixes.items[i].forStyle == style) return i;
    return -1;
}

QvSessionMix& CustomStyleMixes::storeCurrentMix(const QvSessionMix& liveMix, int style) {
    int i = indexOf(style);
    if (i < 0) {
        mixes.add(liveMix);
        i = mixes.top;
    } else {
        mixes.items[i] = liveMix;
    }
    QvSessionMix& stored = mixes.items[i];
    // The stored copy is marked for its style, whatever flags the live mix carried.
    stored.writeForStyle = true;
    stored.forStyle = style;
    return stored;
}

bool CustomStyleMixes::applyMix(int style, QvSessionMix& liveMix) const {
    int i = indexOf(style);
    if (i < 0) return false;
    // The live mix keeps its own writeForStyle, so applying a style's mix does not change whether
    // the session writes one.
    bool keepWriteFlag = liveMix.writeForStyle;
    liveMix = mixes.items[i];
    liveMix.writeForStyle = keepWriteFlag;
    return true;
}

bool CustomStyleMixes::hasMix(int style) const {
    return indexOf(style) >= 0;
}

void CustomStyleMixes::removeMix(int style) {
    int i = indexOf(style);
    if (i >= 0) mixes.remove(i);
}

void CustomStyleMixes::serialize() {
    // Writing marks each mix for its style, serializes it under the Mix key, then drops the text
    // lines that serialization left in it.
    if (writing) {
        for (int i = 0; i < mixes.count(); ++i) {
            QvSessionMix& m = mixes.items[i];
            m.writeForStyle = true;
            serializeObject(kMixKey, m);
            m.lines.clear();
        }
        return;
    }
    // Reading rebuilds the list from the Mix sections of the loaded lines, each parsed by the
    // mix's own serialize in read mode.
    mixes.clear();
    Llist<Text_> blocks;
    extractSections(lines, kMixKey, blocks);
    if (blocks.count() > 0) mixes.setCapacity(blocks.count(), false);
    for (int i = 0; i < blocks.count(); ++i) {
        QvSessionMix m;
        m.lines = blocks.items[i];
        m.writing = false;
        m.serialize();
        m.lines.clear(); // a mix applied to the session would carry its text into every undo step
        mixes.add(m);
    }
}

bool CustomStyleMixes::writeStore() {
    // With no mixes the file is removed instead of written; the result is true when there was no
    // file or deleting it succeeded.
    if (mixes.count() == 0) return !fileExists(path) || deleteFile(path);
    return StoreFile::writeStore();
}
