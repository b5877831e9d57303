#pragma once
// Lines of text the user keeps across sessions, stored in globalNotes.cfg beside the executable.
#include <string>

#include "foundation/llist.h"
#include "foundation/storefile.h"

class GlobalNotes : public StoreFile {
  public:
    Llist<std::string> notes{0, 1, true};

    // Loads the file (header "QuoVelanta Global Notes"); a missing, foreign or damaged file leaves
    // the list empty. An empty path means the executable's folder + "globalNotes.cfg".
    explicit GlobalNotes(const std::string& path = "");
    // Saves (unless the program has saved it at exit). The file is written also when the list is
    // empty.
    ~GlobalNotes() override;

    void serialize() override;
};
