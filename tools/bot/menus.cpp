/*
 * Turns a commander's wishes into button orders, frame by frame, and remembers the last confirm so
 * that the screen's extra flip does not draw a second one. The policy made here carries its
 * picture memory along, while a user of Menus asks resting() before each step.
 */
#include "bot/menus.h"

namespace bot {

// Asking clears the mark, so call it once a flip.
bool Menus::resting()
{
    const bool rest = rest_;
    rest_ = false;
    return rest;
}

void Menus::choose(const Moment& m, int entry, Controls& c)
{
    if (m.value < entry) {
        c.press(button::down);
    } else if (m.value > entry) {
        c.press(button::up);
    } else {
        end_screen(button::Y, c);
    }
}

void Menus::end_screen(int button, Controls& c)
{
    c.press(button);
    rest_ = true;
}

// With one picture shown for three frames and `wanted` set, the answers are yes, no, yes: only the
// frame right after a press is skipped, so a picture still there later is confirmed again.
bool Pictures::confirm(const Moment& m, bool wanted)
{
    const std::string file = m.file ? m.file : "";
    const bool same_screen = last_was_picture_ && last_confirmed_ && file == last_file_;
    const bool press = wanted && !same_screen;
    last_was_picture_ = true;
    last_confirmed_ = press;
    last_file_ = file;
    return press;
}

Policy obey(const Commander& commander)
{
    // `mutable` lets the picture memory change between calls; each copy of the policy has its own.
    return [commander, pictures = Pictures()](const Moment& m, Controls& c) mutable {
        const Orders orders = commander(m);
        if (orders.stop) {
            c.stop();
            return;
        }
        if (m.game) {
            const Aim aim{orders.stick, orders.collect_items ? Items::detour : Items::pass, false};
            steer(direction(*m.game, aim), *m.game, c);
            pictures.left();
        } else if (m.screen == shown::Screen::picture) {
            if (pictures.confirm(m, orders.confirm_pictures))
                c.press(button::Y);
        } else {
            pictures.left();
        }
        for (int button : orders.presses)
            c.press(button);
        for (int button : orders.releases)
            c.release(button);
        if (!orders.shot.empty())
            c.shot(orders.shot);
    };
}

void walk_menus(const Moment& m, int entry, Orders& orders)
{
    switch (m.screen) {
    case shown::Screen::menu:
        orders.presses.push_back(m.value < entry ? button::down : button::Y);
        break;
    case shown::Screen::ships:
    case shown::Screen::themes:
        orders.presses.push_back(button::Y);
        break;
    default:
        break;
    }
}

}  // namespace bot
