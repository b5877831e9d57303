/*
 * Loads the note lines from the store file on construction, empties them unless loading succeeded,
 * saves at destruction and serializes them as one text list.
 */
#include "engine/globalnotes.h"

#include "engine/valuelists.h"
#include "foundation/textfile.h"

namespace {
const char* const kGlobalNotesHeader = "QuoVelanta Global Notes";
}

GlobalNotes::GlobalNotes(const std::string& p)
    : StoreFile(kGlobalNotesHeader, p.empty() ? exeFolder() + "globalNotes.cfg" : p) {
    if (loadStore() != TaggedLoad::Loaded) notes.clear();
}

GlobalNotes::~GlobalNotes() {
    saveOnExit();
}

void GlobalNotes::serialize() {
    serializeTextList(*this, "globalNotes", notes);
}
