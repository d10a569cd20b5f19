// Checks of the generated pictures: every file the game opens is there in
// the size and format the game's geometry assumes, no opaque pixel turns
// transparent on the 16-bit display, backgrounds wrap without a seam, the
// light grey texts stay readable where the game writes them, and the
// generator gives the same bytes every time.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data_picture.h"

namespace {

const std::string kData = GAPRUNNER_DATA_DIR;

enum class Kind {
    FullScreen,  // opaque edge to edge
    Background,  // opaque, scrolls and wraps at 960
    Sprite,      // drawn over other pictures: cyan where transparent
    Block,       // stacked eight high into a column
    Option,      // a main-menu entry picture over the menu background
};

struct PictureFile {
    std::string name;
    int w, h;
    Kind kind;
};

std::ostream& operator<<(std::ostream& os, const PictureFile& f) { return os << f.name; }

std::vector<PictureFile> all_pictures()
{
    std::vector<PictureFile> list;
    for (const char* n : {"competition.png", "pause.png", "menu_background.png", "game_over.png", "high_score.png",
                          "score.png", "conclusion.png", "credits.png"})
        list.push_back({n, 320, 240, Kind::FullScreen});
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        list.push_back({"option" + n + ".png", 188, 98, Kind::Option});
        list.push_back({"ship_option" + n + ".png", 320, 240, Kind::FullScreen});
        list.push_back({"ship" + n + ".bmp", 32, 24, Kind::Sprite});
    }
    for (int i = 1; i <= 7; ++i) {
        const std::string n = std::to_string(i);
        list.push_back({"level_select" + n + ".png", 320, 240, Kind::FullScreen});
        list.push_back({"story" + n + ".png", 320, 240, Kind::FullScreen});
        list.push_back({"item" + n + ".bmp", 24, 24, Kind::Sprite});
        list.push_back({"block" + n + ".bmp", 40, 30, Kind::Block});
        list.push_back({"background" + n + ".png", 1280, 240, Kind::Background});
    }
    for (int n : {1, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16})
        list.push_back({"story_image" + std::to_string(n) + ".png", 320, 240, Kind::FullScreen});
    return list;
}

std::vector<PictureFile> pictures_of(Kind kind)
{
    std::vector<PictureFile> out;
    for (const PictureFile& f : all_pictures())
        if (f.kind == kind)
            out.push_back(f);
    return out;
}

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

std::string describe(Rgb c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// A picture as the file holds it, read through SDL_image as the game reads it.
struct Pixels {
    int w = 0, h = 0;
    std::vector<Rgb> px;
    Rgb at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

Pixels load(const std::string& name)
{
    Pixels p;
    for_each_data_pixel(kData + "/" + name, &p.w, &p.h,
                        [&p](Uint8 r, Uint8 g, Uint8 b) { p.px.push_back({r, g, b}); });
    return p;
}

std::vector<unsigned char> read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game converts every picture to 5-6-5 and keys it on cyan's value there.
bool shows_as_cyan(Rgb c) { return (c.r >> 3) == 0 && (c.g >> 2) == 63 && (c.b >> 3) == 31; }
const Rgb kCyan{0, 255, 255};
const Rgb kTextGrey{200, 200, 200};

double channel(int v)
{
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// WCAG contrast ratio of two colours.
double contrast(Rgb a, Rgb b)
{
    const auto lum = [](Rgb c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); };
    const double la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The worst contrast of grey text over the rectangle, and where it is.
struct Worst {
    double ratio = 1e9;
    int x = -1, y = -1;
};

Worst worst_contrast(const Pixels& p, int x0, int y0, int w, int h)
{
    Worst worst;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const double r = contrast(p.at(x, y), kTextGrey);
            if (r < worst.ratio)
                worst = {r, x, y};
        }
    return worst;
}

// ------------------------------------------------------ files and formats

class EveryPicture : public testing::TestWithParam<PictureFile> {};

TEST_P(EveryPicture, LoadsAtTheSizeTheGameAssumes)
{
    const PictureFile& f = GetParam();
    const Pixels p = load(f.name);
    ASSERT_GT(p.w, 0) << f.name << " does not load: " << IMG_GetError();
    EXPECT_EQ(p.w, f.w) << f.name;
    EXPECT_EQ(p.h, f.h) << f.name;
}

TEST_P(EveryPicture, IsAn8BitRgbPngOrAnUncompressed24BitBmp)
{
    const PictureFile& f = GetParam();
    const std::vector<unsigned char> b = read_bytes(kData + "/" + f.name);
    ASSERT_GT(b.size(), 54u) << f.name;
    if (f.name.substr(f.name.size() - 4) == ".png") {
        const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        ASSERT_TRUE(std::equal(sig, sig + 8, b.begin())) << f.name;
        EXPECT_EQ(b[24], 8) << f.name << ": bit depth";
        EXPECT_TRUE(b[25] == 2 || b[25] == 6) << f.name << ": colour type " << int(b[25]);
    } else {
        ASSERT_EQ(b[0], 'B');
        ASSERT_EQ(b[1], 'M');
        const auto le16 = [&](int at) { return b[at] | (b[at + 1] << 8); };
        const auto le32 = [&](int at) { return le16(at) | (le16(at + 2) << 16); };
        EXPECT_EQ(le16(28), 24) << f.name << ": bits per pixel";
        EXPECT_EQ(le32(30), 0) << f.name << ": compression";
        EXPECT_EQ(static_cast<std::size_t>(le32(2)), b.size()) << f.name << ": file size field";
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, EveryPicture, testing::ValuesIn(all_pictures()),
                         [](const testing::TestParamInfo<PictureFile>& i) {
                             std::string n = i.param.name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });

// ------------------------------------------------------------ transparency

std::string base_name(const testing::TestParamInfo<PictureFile>& i)
{
    return i.param.name.substr(0, i.param.name.find('.'));
}

class OpaquePicture : public testing::TestWithParam<PictureFile> {};

// Screens, backgrounds and the menu entries are opaque: a pixel that lands
// on cyan in 16 bits would be a hole showing whatever was drawn before.
TEST_P(OpaquePicture, HasNoPixelThatTheDisplayWouldKeyOut)
{
    const Pixels p = load(GetParam().name);
    ASSERT_GT(p.w, 0);
    int holes = 0;
    std::string first;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (shows_as_cyan(p.at(x, y)) && holes++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") " + describe(p.at(x, y));
    EXPECT_EQ(holes, 0) << GetParam().name << ": first at " << first;
}

std::vector<PictureFile> opaque_pictures()
{
    std::vector<PictureFile> out;
    for (const PictureFile& f : all_pictures())
        if (f.kind != Kind::Sprite && f.kind != Kind::Block)
            out.push_back(f);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Pictures, OpaquePicture, testing::ValuesIn(opaque_pictures()), base_name);

// Transparency is drawn in exact cyan; a near-cyan pixel would be an
// accidental hole that the file itself does not show.
void expect_keyed_only_by_exact_cyan(const std::string& name)
{
    const Pixels p = load(name);
    ASSERT_GT(p.w, 0) << name;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            if (shows_as_cyan(p.at(x, y))) {
                ASSERT_EQ(p.at(x, y), kCyan) << name << " at (" << x << ", " << y << ") is " << describe(p.at(x, y));
            }
        }
}

class Sprite : public testing::TestWithParam<PictureFile> {};

TEST_P(Sprite, KeysOutOnlyExactCyan) { expect_keyed_only_by_exact_cyan(GetParam().name); }

// Ships and items float over the backgrounds: cyan all round them, and
// enough of a body to be seen.
TEST_P(Sprite, StandsOnACyanSurround)
{
    const PictureFile& f = GetParam();
    const Pixels p = load(f.name);
    ASSERT_GT(p.w, 0);
    for (int corner = 0; corner < 4; ++corner) {
        const int x = corner % 2 ? p.w - 1 : 0, y = corner / 2 ? p.h - 1 : 0;
        EXPECT_EQ(p.at(x, y), kCyan) << f.name << " corner (" << x << ", " << y << ")";
    }
    int opaque = 0;
    for (const Rgb& c : p.px)
        opaque += !(c == kCyan);
    EXPECT_GT(opaque, p.w * p.h / 4) << f.name << " is mostly empty";
    EXPECT_LT(opaque, p.w * p.h * 9 / 10) << f.name << " has almost no transparent surround";
}

INSTANTIATE_TEST_SUITE_P(Pictures, Sprite, testing::ValuesIn(pictures_of(Kind::Sprite)), base_name);

class Block : public testing::TestWithParam<PictureFile> {};

TEST_P(Block, KeysOutOnlyExactCyan) { expect_keyed_only_by_exact_cyan(GetParam().name); }

// A column is eight blocks stacked: a block with an empty row or a hole in
// its face would show the column broken.
TEST_P(Block, FillsEveryRowOfItsCell)
{
    const PictureFile& f = GetParam();
    const Pixels p = load(f.name);
    ASSERT_GT(p.w, 0);
    for (int y = 0; y < p.h; ++y) {
        int opaque = 0;
        for (int x = 0; x < p.w; ++x)
            opaque += !(p.at(x, y) == kCyan);
        EXPECT_GE(opaque, p.w - 8) << f.name << " row " << y;
    }
    for (int y = 4; y < p.h - 4; ++y)
        for (int x = 4; x < p.w - 4; ++x)
            ASSERT_FALSE(p.at(x, y) == kCyan) << f.name << " has a hole at (" << x << ", " << y << ")";
}

INSTANTIATE_TEST_SUITE_P(Pictures, Block, testing::ValuesIn(pictures_of(Kind::Block)), base_name);

// Three ships to choose from must look like three ships.
TEST(Ships, AreDistinctFromEachOther)
{
    const Pixels a = load("ship1.bmp"), b = load("ship2.bmp"), c = load("ship3.bmp");
    ASSERT_GT(a.w, 0);
    ASSERT_GT(b.w, 0);
    ASSERT_GT(c.w, 0);
    const auto differing = [](const Pixels& x, const Pixels& y) {
        int n = 0;
        for (std::size_t i = 0; i < x.px.size(); ++i)
            n += !(x.px[i] == y.px[i]);
        return n;
    };
    EXPECT_GT(differing(a, b), 200);
    EXPECT_GT(differing(a, c), 200);
    EXPECT_GT(differing(b, c), 200);
}

// ------------------------------------------------------------- backgrounds

class Background : public testing::TestWithParam<PictureFile> {};

// The game's window wraps from bgX 960 back to 0: the picture there must be
// the same, column for column.
TEST_P(Background, RepeatsEvery960Columns)
{
    const Pixels p = load(GetParam().name);
    ASSERT_EQ(p.w, 1280);
    for (int x = 0; x < 320; ++x)
        for (int y = 0; y < p.h; ++y)
            ASSERT_EQ(p.at(x, y), p.at(x + 960, y))
                << GetParam().name << ": column " << x << " differs from column " << x + 960 << " at row " << y;
}

// The HUD writes light grey over the top rows: every pixel there must give
// the text a WCAG contrast of at least 4.5 to 1.
TEST_P(Background, TopFortyRowsKeepTheHudReadable)
{
    const Pixels p = load(GetParam().name);
    ASSERT_EQ(p.w, 1280);
    const Worst w = worst_contrast(p, 0, 0, p.w, 40);
    EXPECT_GE(w.ratio, 4.5) << GetParam().name << ": " << describe(p.at(w.x, w.y)) << " at (" << w.x << ", " << w.y
                            << ")";
}

// A background of one flat colour, or nearly, is a painter that failed;
// a painted scene uses a few short ramps, a dozen colours or more.
TEST_P(Background, IsAPaintedSceneNotAFlatFill)
{
    const Pixels p = load(GetParam().name);
    ASSERT_EQ(p.w, 1280);
    std::set<int> colours;
    for (const Rgb& c : p.px)
        colours.insert(c.r << 16 | c.g << 8 | c.b);
    EXPECT_GE(colours.size(), 12u) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Pictures, Background, testing::ValuesIn(pictures_of(Kind::Background)), base_name);

// ------------------------------------------ where the game writes its text

struct TextArea {
    const char* picture;
    const char* what;
    int x, y, w, h;
};

std::ostream& operator<<(std::ostream& os, const TextArea& a) { return os << a.picture << " " << a.what; }

// The game's 40-point texts: "Loading..." over the splash, and the score and
// the best score over the results screens, where the digits' ink (rows 3 to
// 23 of the text, 18 px a digit) of up to ten digits lies, with a pixel
// round it.
const TextArea kTextAreas[] = {
    {"competition.png", "Loading...", 90, 90, 220, 47},
    {"score.png", "score", 0, 92, 181, 23},
    {"score.png", "best score", 0, 172, 181, 23},
    {"high_score.png", "score", 0, 92, 181, 23},
    {"high_score.png", "best score", 0, 172, 181, 23},
};

class TextBehind : public testing::TestWithParam<TextArea> {};

TEST_P(TextBehind, IsDarkEnoughForTheGreyText)
{
    const TextArea& a = GetParam();
    const Pixels p = load(a.picture);
    ASSERT_EQ(p.w, 320);
    const Worst w = worst_contrast(p, a.x, a.y, a.w, a.h);
    EXPECT_GE(w.ratio, 4.5) << a.picture << " behind the " << a.what << ": " << describe(p.at(w.x, w.y)) << " at ("
                            << w.x << ", " << w.y << ")";
}

INSTANTIATE_TEST_SUITE_P(Pictures, TextBehind, testing::ValuesIn(kTextAreas));

// ------------------------------------------------------------- the budget

TEST(GeneratedData, FitsInFortyMebibytes)
{
    DIR* d = opendir(kData.c_str());
    ASSERT_NE(d, nullptr) << kData;
    long long total = 0;
    while (dirent* e = readdir(d)) {
        struct stat st;
        if (stat((kData + "/" + e->d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            total += st.st_size;
    }
    closedir(d);
    EXPECT_LT(total, 40LL * 1024 * 1024);
}

// ------------------------------------------------------------- determinism

struct TempDir {
    std::string path;
    TempDir()
    {
        char tmpl[] = "/tmp/gaprunner-assets-XXXXXX";
        const char* p = mkdtemp(tmpl);
        path = p ? p : "";
    }
    ~TempDir()
    {
        if (!path.empty())
            std::system(("rm -rf '" + path + "'").c_str());
    }
};

std::set<std::string> files_in(const std::string& dir)
{
    std::set<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                names.insert(e->d_name);
        closedir(d);
    }
    return names;
}

TEST(Generator, GivesTheSameBytesOnEveryRun)
{
    TempDir a, b;
    ASSERT_FALSE(a.path.empty());
    ASSERT_FALSE(b.path.empty());
    ASSERT_EQ(std::system((std::string(ASSETGEN_PATH) + " " + a.path + " >/dev/null").c_str()), 0);
    ASSERT_EQ(std::system((std::string(ASSETGEN_PATH) + " " + b.path + " >/dev/null").c_str()), 0);
    const std::set<std::string> names = files_in(a.path);
    ASSERT_EQ(names, files_in(b.path));
    for (const PictureFile& f : all_pictures())
        EXPECT_EQ(names.count(f.name), 1u) << f.name << " is not written by the generator";
    for (const std::string& n : names)
        EXPECT_TRUE(read_bytes(a.path + "/" + n) == read_bytes(b.path + "/" + n)) << n << " differs between runs";
}

} // namespace
