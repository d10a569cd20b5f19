// A data directory whose game pictures are flat colours, so that a
// screenshot can be checked pixel by pixel: the three ships, the item and
// block of level theme 1 (also the story's first level), and a background
// of 16-px vertical stripes that shows which window of it is drawn. Every
// other file stays the generated one, the font included.
#pragma once

#include <string>

#include "support/game_frame.h"
#include "support/pictures.h"
#include "support/replay.h"

namespace flat {

using pictures::Rgba;

// None of them is near another, near the text grey or near cyan, also after
// a trip through the 16-bit display.
constexpr Rgba stripe_even{0, 0, 0, 255};
constexpr Rgba stripe_odd{0, 0, 160, 255};
constexpr Rgba ship1{255, 0, 0, 255};
constexpr Rgba ship2{255, 0, 255, 255};
constexpr Rgba ship3{255, 128, 0, 255};
constexpr Rgba item{255, 255, 0, 255};
constexpr Rgba block{0, 200, 0, 255};

// Writes ship1.bmp, ship2.bmp, ship3.bmp (32x24), item1.bmp (24x24),
// block1.bmp (40x30) and background1.png (1280x240) into the sandbox.
void write_pictures(const replay::Sandbox& box);

// The background picture's colour in column x (0..1279).
Rgba background_at(int x);

// Compares a screenshot of a game frame with what that frame, as its trace
// line describes it, shows with these pictures (`ship` being the colour of
// the ship chosen): the background window at bgX, the ship, the item, the
// blocks of every column but its gap slots, the stock row along the bottom
// and the lives row along the top, exactly; and the HUD texts and the banner
// in their boxes at (0, 0), (200, 0) and (40, 80), where each must show
// some text grey and nothing else but what lies beneath. Returns "" when
// they agree, else what differs.
std::string compare_with_frame(const pictures::Picture& shot, const replay::GameFrame& f, Rgba ship);

}  // namespace flat
