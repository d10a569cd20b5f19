// The three ships the player can fly, 32x24 on cyan, facing right.
#pragma once
#include <array>

#include "image.h"

struct ShipModel {
    const char* name;
    const char* line;  // what it is, on its selection screen
    Image (*paint)();
};

Image kestrel_ship();
Image bulwark_ship();
Image wisp_ship();

// Ship N (1..3) is "shipN.bmp"; ship 1 also flies the story.
const std::array<ShipModel, 3>& ship_models();
