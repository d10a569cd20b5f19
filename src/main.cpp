#include "main.h"

#include "draw.h"
#include "game.h"
#include "globals.h"
#include "menus.h"
#include "startup.h"

// Every way a game ends comes back to this one loop, which enters the main
// menu afresh: no screen calls the menu itself, however many games are played.
int run_game()
{
    const int status = start_up();
    if (status != 0)
        return status;
    for (;;) {
        switch (run_main_menu()) {
        case MenuChoice::leave:
            leave_sequence();
            return 0;
        case MenuChoice::story:
            load_into(ship_image, "ship1.bmp");
            break;
        case MenuChoice::arcade:
            run_ship_selection();
            run_theme_selection();
            break;
        }
        play_game();
    }
}
