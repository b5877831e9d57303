#pragma once
// A menu as one table of rows, one row an item: its text, the shortcut shown at its right, when it is
// enabled and what it does. The item texts shown, the row an item index stands for and the tests' view
// of the menu all come from the table, so an item's place in the menu is its place in the table and
// nowhere else. Call is what the rows read and act on: the main object, or a small record of the main
// object and the place a context menu was opened for.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/llist.h"
#include "ui/menumarkup.h"

// A tick ("#") or a bullet ("$") before an item's label.
enum class MenuMark { None, Tick, Bullet };

template <class Call> struct MenuRow {
    // The label after the markers of the item's place (">" indented, "-" a line above, "^" a heading).
    // Without its markers it also names the row (MenuTable::indexOf).
    std::string text{};
    // The label when it follows the state ("Undo: " + the step); empty: the text's own.
    std::function<std::string(const Call&)> label{};
    std::function<MenuMark(const Call&)> mark{};       // empty: none
    std::string shortcut{};                            // shown at the right; "" none
    std::function<bool(const Call&)> shortcutDimmed{}; // empty: never
    // Empty: always enabled. A disabled item is shown dimmed ("@") and never acts.
    std::function<bool(const Call&)> enabled{};
    std::function<void(Call&)> run{};         // what choosing the item does (empty: nothing, a heading)
    std::function<bool(const Call&)> shown{}; // empty: the item is always in the menu

    // The item in menu markup: the place markers, "@" when disabled, the mark, the label, "|" and the
    // shortcut.
    std::string itemText(const Call& c) const {
        const std::size_t place = std::min(text.find_first_not_of(">-~"), text.size());
        std::string out = text.substr(0, place);
        if (enabled && !enabled(c)) out += '@';
        const MenuMark m = mark ? mark(c) : MenuMark::None;
        if (m != MenuMark::None) out += m == MenuMark::Tick ? '#' : '$';
        out += label ? label(c) : text.substr(place);
        if (!shortcut.empty())
            out += "|" + std::string(shortcutDimmed && shortcutDimmed(c) ? "@" : "") + shortcut;
        return out;
    }
};

// Item i of a menu acts: it exists and is neither dimmed, a heading nor a line.
inline bool menuItemActs(const Llist<std::string>& items, int i) {
    return i >= 0 && i < items.count() && parseMenuItem(items.at(i)).acts();
}

template <class Call> class MenuTable {
  public:
    explicit MenuTable(std::vector<MenuRow<Call>> rows) : rows_(std::move(rows)) {}

    // The items in menu markup, one for each row shown, in table order.
    Llist<std::string> items(const Call& c) const {
        Llist<std::string> out(0, static_cast<int>(rows_.size()), true);
        for (const MenuRow<Call>& r : rows_)
            if (!r.shown || r.shown(c)) out.add(r.itemText(c));
        return out;
    }
    // The row that item i stands for; null when the menu shows no item i.
    const MenuRow<Call>* row(const Call& c, int i) const {
        for (const MenuRow<Call>& r : rows_) {
            if (r.shown && !r.shown(c)) continue;
            if (i-- == 0) return &r;
        }
        return nullptr;
    }
    // The item index of the row whose text, markers left out, is text; -1 when the menu shows none.
    int indexOf(const Call& c, const std::string& text) const {
        int i = 0;
        for (const MenuRow<Call>& r : rows_) {
            if (r.shown && !r.shown(c)) continue;
            if (parseMenuItem(r.text).label == text) return i;
            ++i;
        }
        return -1;
    }
    // Runs item i of items shown earlier, once the caller has found that it acts.
    void run(Call& c, int i) const {
        const MenuRow<Call>* r = row(c, i);
        if (r && r->run) r->run(c);
    }
    // Item i as if chosen now: nothing when, on the menu as it is now, it does not act (dimmed, a
    // heading, a line, or no such item). True when it ran.
    bool choose(Call& c, int i) const {
        if (!menuItemActs(items(c), i)) return false;
        run(c, i);
        return true;
    }

  private:
    std::vector<MenuRow<Call>> rows_;
};
