// Walking the menus and the pictures, and the orders of a commander: what
// a test or a script writer asks of the bot flip by flip.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bot/bot.h"
#include "bot/pilot.h"

namespace bot {

// The main menu and the ship and theme selections take one event a pass;
// the pass that takes a confirm flips its screen once more, and that flip
// wants nothing.
class Menus {
public:
    // True, once, at the flip after a confirm.
    bool resting();
    // One step towards `entry` (down or up), or its confirm.
    void choose(const Moment& m, int entry, Controls& c);
    // A press that ends the screen: a picture's 15, the pause screen's 8 or 9.
    void end_screen(int button, Controls& c);

private:
    bool rest_ = false;
};

// One press a picture screen: a screen that polls before it draws shows its
// picture once more after taking the press, and that flip needs none.
class Pictures {
public:
    // On a picture frame: whether to press now, when `wanted`.
    bool confirm(const Moment& m, bool wanted);
    // On any other frame.
    void left() { last_was_picture_ = false; }

private:
    bool last_was_picture_ = false;
    bool last_confirmed_ = false;
    std::string last_file_;
};

// The commander's orders for one flip.
struct Orders {
    Stick stick = Stick::steer;
    bool collect_items = true;     // detour for the item in front when it is safe
    bool confirm_pictures = true;  // press 15 once on each picture screen
    std::vector<int> presses;      // further buttons pressed at this flip, in order
    std::vector<int> releases;     // further buttons released after them
    std::string shot;              // non-empty: the script saves what this flip displayed
    bool stop = false;             // the run ends here; nothing of this flip is ordered
};

using Commander = std::function<Orders(const Moment&)>;

// A policy that carries the commander's orders out: the stick held as the
// game's own direction flags show, pictures confirmed, then the further
// presses and releases, then the shot.
Policy obey(const Commander& commander);

// On the main menu, presses that move to `entry` (1 story, 2 arcade) and
// confirm it; on the ship and theme selections, a press that confirms the
// entry shown. One press a flip, the confirming pass's second flip included.
void walk_menus(const Moment& m, int entry, Orders& orders);

}  // namespace bot
