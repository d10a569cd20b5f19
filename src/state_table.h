// The game's state, listed once. Everything that walks over it is made from
// these two lists: the globals' declarations and definitions, the game keys
// of the scripted runs' trace, clean_up's releases, and the tests' save and
// restore and invariant checks.
//
// The lists are X-macros: a list of variables of different types has to
// declare and define them, which a table of values cannot do.
#pragma once

#include <cstdint>

// The program-wide values, in the trace's order:
// X(type, name, lowest, highest, highest_in_story). The range is what every
// drawn game frame shows; the story, with its seven levels and no combo
// banner, lowers two of the highest values. Signed 32-bit, compared as
// signed, except score and high_score; 1LL << 31 stands for no limit.
#define GAME_VALUES(X)                                                        \
    X(int, mode, 0, 1, 1)                 /* 0 story, 1 arcade */             \
    X(int, level, 1, 9, 7)                /* 0 until the mode sets up */      \
    X(int, speed, 1, 6, 6)                /* scroll speed, pixels per step */ \
    X(int, ship_speed, 2, 6, 6)           /* vertical, pixels per step */     \
    X(int, original_speed, 0, 6, 6)       /* restored when an effect ends */  \
    X(int, item_use, 0, 1, 1)             /* 1 while an item effect runs */   \
    X(int, items, 0, 6, 6)                /* the item stock */                \
    X(int, item_freq, 5, 1LL << 31, 1LL << 31) /* spread of placement */      \
    X(int, life, 1, 1LL << 31, 1LL << 31) /* the last one ends the step */    \
    X(int, columns, 0, 120, 120)          /* columns passed in this level */  \
    X(int, gapState, 0, 1, 1)             /* 1 while the ship is in a gap */  \
    X(int, combo, 0, 1LL << 31, 1LL << 31)                                    \
    X(int, combo_state, 0, 1, 0)          /* 1 while the banner is shown */   \
    X(std::uint32_t, score, 0, 4294967295LL, 4294967295LL)                    \
    X(std::uint32_t, high_score, 0, 4294967295LL, 4294967295LL)               \
    X(int, bgX, 0, 960, 960)              /* background scroll offset */      \
    X(int, sound_state, 0, 1, 1)          /* 1 sound on, 0 off */

// The asset slots, X(handle type, name), in the order clean_up releases
// them: pictures, effects, music, and the fonts last, while their libraries
// are still open.
#define ASSET_SLOTS(X)                                                                     \
    X(SDL_Surface, pause_image) X(SDL_Surface, option1_image) X(SDL_Surface, option2_image) \
    X(SDL_Surface, option3_image) X(SDL_Surface, menu)                                     \
    X(SDL_Surface, ship_option1_image) X(SDL_Surface, ship_option2_image)                  \
    X(SDL_Surface, ship_option3_image)                                                     \
    X(SDL_Surface, level_select1) X(SDL_Surface, level_select2)                            \
    X(SDL_Surface, level_select3) X(SDL_Surface, level_select4)                            \
    X(SDL_Surface, level_select5) X(SDL_Surface, level_select6)                            \
    X(SDL_Surface, level_select7)                                                          \
    X(SDL_Surface, story_image) X(SDL_Surface, ship_image) X(SDL_Surface, item_image)      \
    X(SDL_Surface, block) X(SDL_Surface, background)                                       \
    X(SDL_Surface, text) X(SDL_Surface, text2) X(SDL_Surface, combo_display)               \
    X(SDL_Surface, temp_surface1) X(SDL_Surface, temp_surface2)                            \
    X(Mix_Chunk, win_sound) X(Mix_Chunk, get_item_sound) X(Mix_Chunk, use_item_sound)      \
    X(Mix_Chunk, death_sound)                                                              \
    X(Mix_Music, music)                                                                    \
    X(TTF_Font, evanescent) X(TTF_Font, evanescent_large) X(TTF_Font, evanescent_small)

// A value's range as a drawn game frame shows it.
struct GameValueRange {
    const char* name;
    long long lowest;
    long long highest;
    long long highest_in_story;

    // Any mode but the arcade's counts as the story's.
    constexpr long long highest_in(long long mode) const
    {
        return mode == 1 ? highest : highest_in_story;
    }
};

#define GAPRUNNER_VALUE_RANGE(type, name, lowest, highest, highest_in_story) \
    {#name, lowest, highest, highest_in_story},
constexpr GameValueRange game_value_ranges[] = {GAME_VALUES(GAPRUNNER_VALUE_RANGE)};
#undef GAPRUNNER_VALUE_RANGE
