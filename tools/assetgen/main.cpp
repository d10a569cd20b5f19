// assetgen OUTDIR: writes every picture, sound and piece of music that the
// game loads into OUTDIR. The output depends on nothing but this code, so
// two builds give the same bytes.
#include <cstdio>

#include "assetgen.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    if (!generate_pictures(dir) || !generate_sounds(dir))
        return 1;
    return 0;
}
