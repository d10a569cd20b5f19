// The seven worlds, for the asset tests that hold each world's pictures to a
// measure: theme N's background, block and item are backgroundN.png,
// blockN.bmp and itemN.bmp.
#pragma once

#include <gtest/gtest.h>

#include <string>

struct World {
    int n;
    const char* name;
};

inline const World kWorlds[] = {{1, "Nebula"},       {2, "RubbleBelt"}, {3, "SunkenSea"}, {4, "EmeraldWilds"},
                                {5, "FrostCaverns"}, {6, "MagmaCore"},  {7, "IronCitadel"}};

inline std::string world_name(const testing::TestParamInfo<World>& i) { return i.param.name; }
