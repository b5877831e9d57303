#pragma once
// The most recently opened or saved session files, newest first, kept in a small tagged-text file.
#include <string>

#include "foundation/llist.h"
#include "foundation/storefile.h"

class RecentFiles : public StoreFile {
  public:
    Llist<std::string> entries{0, 1, true}; // newest first
    int maximum = 20;                       // the largest number of entries kept (at least 1)

    // Loads the list from path (an empty list when it cannot be read); bare names in it refer to the
    // executable's folder.
    RecentFiles(const std::string& path, int maximum);
    // Saves the list (unless the program has saved it at exit).
    ~RecentFiles() override;

    // Puts a path first (an equal entry moves up), drops the oldest beyond the maximum and saves.
    // A path that a line of the file cannot hold (empty, with a line break or leading blanks) is ignored.
    void add(const std::string& file);
    // Removes the first entry equal to file, if any, and saves in either case.
    void remove(const std::string& file);
    void serialize() override;
};
