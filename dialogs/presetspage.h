#pragma once
// The Preset Chord Progressions page: the catalogue's names in three columns, with "Replace Page",
// "Add To Page" and "Cancel". A separator or no selection never replaces or adds.
#include <string>

#include "foundation/llist.h"

// names: the preset names in list order ("-" separators). Returns kPresetReplace ("Replace Page"),
// kPresetAdd ("Add To Page"), kPresetCancel ("Cancel") or -1 (closed); chosenIndex is the selected
// list index. Replace and add come only with a progression selected; otherwise the result is
// kPresetCancel or -1. The Edit menu reaches it through
// hooks.choosePresetProgression (installSettingsPages), with QuoVelanta::presetProgressionMenuNames.
int choosePresetProgression(const Llist<std::string>& names, int& chosenIndex);
