/*
 * Keeps one static set of settings-window repaint hooks, and wires the History page, the Visual
 * Transpose page and the preset chooser into the dialog host's hooks. It also gives the dialog
 * services the engine options, unless some were already set.
 */
#include "dialogs/settingspages.h"

#include "app/qvcontext.h"
#include "dialogs/accompanimentpages.h"
#include "dialogs/historypage.h"
#include "dialogs/presetspage.h"
#include "dialogs/tfdialog.h"

SettingsWindowHooks& settingsWindowHooks() {
    static SettingsWindowHooks hooks;
    return hooks;
}

void relayoutMainWindow(DialogHost& app) {
    if (settingsWindowHooks().relayoutMainWindow)
        settingsWindowHooks().relayoutMainWindow();
    else
        app.host.refreshPanels();
}

void installSettingsPages(QvContext& context) {
    DialogHost& app = context.app;
    QvHistory& history = context.history;
    if (dialogServices().options == nullptr) dialogServices().options = &context.engine.options;
    // These lambdas capture references into the context, so the context must outlive app.hooks.
    app.hooks.showHistory = [&history] { showHistoryPage(history); };
    app.hooks.showVisualTranspose = [&app] { showVisualTransposePage(app); };
    app.hooks.choosePresetProgression = choosePresetProgression;
}
