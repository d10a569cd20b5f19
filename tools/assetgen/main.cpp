// assetgen OUTDIR [LIST]: writes every picture, sound and piece of music
// that the game loads into OUTDIR, and the names of those files, one a
// line, into LIST: the list that says what the data is when it is
// installed or linked into a player's directory, whatever else a game run
// in OUTDIR may have left there. The output depends on nothing but this
// code, so two builds give the same bytes.
#include <cstdio>
#include <string>
#include <vector>

#include "assetgen.h"

namespace {

bool write_list(const char* path)
{
    std::FILE* f = std::fopen(path, "w");
    if (!f) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path);
        return false;
    }
    bool ok = true;
    for (const auto& names : {picture_files(), sound_files()})
        for (const std::string& name : names)
            ok = ok && std::fprintf(f, "%s\n", name.c_str()) > 0;
    if (std::fclose(f) != 0 || !ok) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path);
        std::remove(path);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: assetgen OUTDIR [LIST]\n");
        return 2;
    }
    const std::string dir = argv[1];
    if (!generate_pictures(dir) || !generate_sounds(dir))
        return 1;
    if (argc == 3 && !write_list(argv[2]))
        return 1;
    return 0;
}
