// The web build draws the game's texts from the pixel font's design (its
// SDL has no TrueType renderer): every text must come out as SDL_ttf draws
// it from "evanescent.ttf" natively, the same size and the same pixels.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "platform/web/web_text.h"

namespace {

class PixelText : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

std::vector<std::string> texts()
{
    std::vector<std::string> all = {
        "COMBO: 12345", "speed: 9", "Loading...", "0", "4294967295", "Ag|_~'`",
        "\x10 START", "a b", "\x7f", "\xe9t\xe9",  // outside the font: drawn as '?'
    };
    for (char c = 32; c < 127; ++c)
        all.push_back(std::string(1, c));
    std::string printable;
    for (char c = 32; c < 127; ++c)
        printable += c;
    all.push_back(printable);
    return all;
}

TEST_P(PixelText, MatchesSdlTtfPixelForPixel)
{
    const int points = GetParam();
    TTF_Font* font = TTF_OpenFont(GAPRUNNER_DATA_DIR "/evanescent.ttf", points);
    ASSERT_NE(font, nullptr);
    const SDL_Color color = {200, 200, 200, 0};
    for (const std::string& text : texts()) {
        SDL_Surface* native = TTF_RenderText_Solid(font, text.c_str(), color);
        ASSERT_NE(native, nullptr) << "'" << text << "'";
        const platform::PixelText ours = platform::render_pixel_text(points, text.c_str());
        ASSERT_EQ(ours.width, native->w) << "'" << text << "' at " << points;
        ASSERT_EQ(ours.height, native->h) << "'" << text << "' at " << points;
        int differing = 0;
        for (int y = 0; y < native->h; ++y) {
            for (int x = 0; x < native->w; ++x) {
                const Uint8 index = static_cast<Uint8*>(native->pixels)[y * native->pitch + x];
                differing += (index != 0) != (ours.ink[static_cast<size_t>(y) * ours.width + x] != 0);
            }
        }
        EXPECT_EQ(differing, 0) << "'" << text << "' at " << points;
        SDL_FreeSurface(native);
    }
    TTF_CloseFont(font);
}

// The three sizes the game opens the font at.
INSTANTIATE_TEST_SUITE_P(GameSizes, PixelText, ::testing::Values(28, 40, 60));

}  // namespace
