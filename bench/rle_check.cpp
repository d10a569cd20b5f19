// bench_rle_check: what a picture keyed with SDL_SRCCOLORKEY | SDL_RLEACCEL
// must do, whichever SDL 1.2 library runs it. Classic SDL 1.2 run-length
// encodes such a picture at its first blit (its pixels go, SDL_MUSTLOCK
// says to lock it); locking gives the pixels back, SDL_DisplayFormat and
// SDL_ConvertSurface keep the encoding, a new key decodes with the old one.
// Every blit must draw exactly what the same picture keyed without
// SDL_RLEACCEL draws. Run in the data directory: the game's own pictures
// and font are checked too. Prints a line a check; exits 1 if one fails.
#include "reference.h"

#include <SDL_ttf.h>

#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Set once by main before the first check runs; backdrop and several checks read its format, so
// nothing here may be called earlier.
SDL_Surface* screen = nullptr;

// The pixels of a surface, row by row without the padding; locks it.
std::vector<std::uint8_t> pixels_of(SDL_Surface* s)
{
    // An empty result means the surface could not be locked or had no pixels, and same() reports
    // that as a failure. On a run-length encoded picture the lock decodes and the unlock encodes
    // again, so calling this also exercises that round trip.
    std::vector<std::uint8_t> out;
    if (SDL_LockSurface(s) != 0 || !s->pixels)
        return out;
    // Only the visible part of a row is copied. The pitch may be wider, and padding bytes could
    // differ between two surfaces that show the same picture.
    const int row = s->w * s->format->BytesPerPixel;
    for (int y = 0; y < s->h; ++y) {
        const auto* line = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        out.insert(out.end(), line, line + row);
    }
    SDL_UnlockSurface(s);
    return out;
}

// A screen-format surface filled with a pattern that every key colour shows
// through: no two neighbours alike.
SDL_Surface* backdrop(int w, int h)
{
    // Taking the screen's depth and masks gives pictures and targets one pixel format, so their
    // bytes can be compared directly.
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, screen->format->BitsPerPixel,
                                          screen->format->Rmask, screen->format->Gmask,
                                          screen->format->Bmask, 0);
    for (int y = 0; y < h; y += 3)
        for (int x = 0; x < w; x += 5) {
            // Cells are 5x3 pixels, and SDL clips those that cross the edge: at width 96 the last
            // cell starts at x = 95 and is one pixel wide. The casts to Uint8 wrap, so x = 40
            // gives red 280 - 256 = 24.
            SDL_Rect r = {static_cast<Sint16>(x), static_cast<Sint16>(y), 5, 3};
            SDL_FillRect(s, &r, SDL_MapRGB(s->format, static_cast<Uint8>(x * 7), static_cast<Uint8>(y * 11),
                                           static_cast<Uint8>((x + y) * 3)));
        }
    return s;
}

// What a picture draws onto the backdrop at (x, y), clipped as the game clips.
std::vector<std::uint8_t> drawn(SDL_Surface* picture, int x, int y, int w = 96, int h = 64)
{
    // Each call draws on a fresh, identical backdrop, so two results differ only if the pictures
    // were drawn differently. Some checks drop the result and call this just for its side effect:
    // the first blit is what encodes an SDL_RLEACCEL picture.
    SDL_Surface* target = backdrop(w, h);
    SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    std::vector<std::uint8_t> out;
    // A failed blit leaves the result empty, which same() turns into an error message.
    if (SDL_BlitSurface(picture, nullptr, target, &at) == 0)
        out = pixels_of(target);
    SDL_FreeSurface(target);
    return out;
}

// The cyan that reference::load_keyed uses; the two must agree, because the check of the game's
// pictures keys its plain copies with this one.
const Uint32 key_rgb[3] = {0, 0xFF, 0xFF};

Uint32 key_of(SDL_Surface* s) { return SDL_MapRGB(s->format, key_rgb[0], key_rgb[1], key_rgb[2]); }

// A 64x48 screen-format picture with runs of the key colour of every length,
// at the start, the middle and the end of its rows, and whole keyed rows.
SDL_Surface* striped_picture()
{
    SDL_Surface* s = backdrop(64, 48);
    for (int y = 0; y < 48; ++y) {
        // Runs grow from 1 to 13 pixels with the row, with 3 unkeyed pixels between them. Row 12,
        // for example, has runs of 13 from x = 9, 25, 41 and 57, and the last is clipped to 7
        // pixels at the right edge.
        const int run = 1 + y % 13;
        for (int x = (y * 5) % 17; x < 64; x += run + 3) {
            SDL_Rect r = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(run), 1};
            SDL_FillRect(s, &r, key_of(s));
        }
    }
    // Rows 20 to 22 are wholly transparent. The check that changes pixels under the lock writes
    // into row 21 and relies on this.
    SDL_Rect rows = {0, 20, 64, 3};
    SDL_FillRect(s, &rows, key_of(s));
    return s;
}

SDL_Surface* copy_of(SDL_Surface* s) { return SDL_ConvertSurface(s, s->format, SDL_SWSURFACE); }

SDL_Surface* keyed(SDL_Surface* s, Uint32 flags)
{
    // Sets the key on the surface itself and hands the same surface back, so the call can wrap
    // striped_picture(); the caller still has to free it.
    SDL_SetColorKey(s, flags, key_of(s));
    return s;
}

// Both halves are needed: SDL_MUSTLOCK is also true for other kinds of surface, such as hardware
// ones, and the missing pixels show that only the encoded form is left.
bool encoded(SDL_Surface* s) { return SDL_MUSTLOCK(s) && s->pixels == nullptr; }

// One check: its name, and what it finds wrong (empty when nothing).
struct Check {
    const char* name;
    std::function<std::string()> run;
};

std::string same(const std::vector<std::uint8_t>& got, const std::vector<std::uint8_t>& want, const char* what)
{
    // Tested first, so that a failed blit or lock is reported with SDL's own error and not as a
    // difference.
    if (got.empty())
        return std::string(what) + ": nothing drawn or no pixels (" + SDL_GetError() + ")";
    if (got != want) {
        // The walk covers the length of got, so want must be at least as long; callers compare
        // surfaces of equal size. The offset counts packed rows: on a 96-pixel target at 16 bits a
        // row is 192 bytes, so byte 200 is row 1, column 4.
        const auto at = std::mismatch(got.begin(), got.end(), want.begin()).first - got.begin();
        return std::string(what) + ": differs from the picture keyed without SDL_RLEACCEL at byte " +
               std::to_string(at);
    }
    return "";
}

std::vector<Check> checks(const std::vector<std::string>& pictures)
{
    // Each check builds and frees its own pictures, so no encoding state passes from one to the
    // next. Within a check, why keeps the first failure: later comparisons are skipped once it is
    // set, but the surfaces are still freed.
    return {
        {"a keyed picture is run-length encoded at its first blit, and draws the same",
         [] {
             SDL_Surface* plain = keyed(striped_picture(), SDL_SRCCOLORKEY);
             SDL_Surface* rle = keyed(striped_picture(), SDL_SRCCOLORKEY | SDL_RLEACCEL);
             std::string why = same(drawn(rle, 10, 7), drawn(plain, 10, 7), "first blit");
             // Must come after the blit above, since setting the key alone does not encode the
             // picture.
             if (why.empty() && !encoded(rle))
                 why = "after a blit the picture is not encoded (SDL_MUSTLOCK false or pixels left)";
             // At (-9, -4) the first 9 columns and 4 rows fall outside the target, so the blit has
             // to start partway through the encoded rows.
             if (why.empty())
                 why = same(drawn(rle, -9, -4), drawn(plain, -9, -4), "second blit, clipped");
             SDL_FreeSurface(plain);
             SDL_FreeSurface(rle);
             return why;
         }},
        {"locking an encoded picture gives its pixels back; unlocking encodes it again",
         [] {
             SDL_Surface* plain = keyed(striped_picture(), SDL_SRCCOLORKEY);
             SDL_Surface* rle = keyed(striped_picture(), SDL_SRCCOLORKEY | SDL_RLEACCEL);
             // Drawn only to get the picture encoded, so that the lock below has something to
             // decode.
             drawn(rle, 0, 0);
             std::string why = same(pixels_of(rle), pixels_of(plain), "pixels under the lock");
             // pixels_of has already unlocked the picture. Pixels still present count as wrong
             // only while SDL_RLEACCEL marks the surface as encoded.
             if (why.empty() && rle->pixels != nullptr && (rle->flags & SDL_RLEACCEL))
                 why = "after the unlock the pixels are still there";
             if (why.empty())
                 why = same(drawn(rle, 3, 2), drawn(plain, 3, 2), "blit after the unlock");
             SDL_FreeSurface(plain);
             SDL_FreeSurface(rle);
             return why;
         }},
        {"a change made under the lock is drawn",
         [] {
             SDL_Surface* plain = keyed(striped_picture(), SDL_SRCCOLORKEY);
             SDL_Surface* rle = keyed(striped_picture(), SDL_SRCCOLORKEY | SDL_RLEACCEL);
             drawn(rle, 0, 0);
             for (SDL_Surface* s : {plain, rle}) {
                 SDL_LockSurface(s);
                 // The offset is in 16-bit units, so this holds for a 16-bit screen format: with a
                 // pitch of 128 bytes, 21 * 128 / 2 = 1344 pixels, the start of row 21.
                 auto* row = static_cast<Uint16*>(s->pixels) + 21 * s->pitch / 2;
                 // These 36 pixels were transparent before. If the unlock kept the old encoding,
                 // the backdrop would show through them and the comparison would fail.
                 for (int x = 4; x < 40; ++x)
                     row[x] = static_cast<Uint16>(SDL_MapRGB(s->format, 200, 40, 90));
                 SDL_UnlockSurface(s);
             }
             std::string why = same(drawn(rle, 5, 5), drawn(plain, 5, 5), "blit after the change");
             SDL_FreeSurface(plain);
             SDL_FreeSurface(rle);
             return why;
         }},
        {"SDL_DisplayFormat keeps the run-length encoded key",
         [] {
             SDL_Surface* plain = keyed(striped_picture(), SDL_SRCCOLORKEY);
             SDL_Surface* rle = keyed(striped_picture(), SDL_SRCCOLORKEY | SDL_RLEACCEL);
             // Copied before its first blit, so the source is not encoded yet; the next check
             // converts one that is.
             SDL_Surface* copy = SDL_DisplayFormat(rle);
             std::string why;
             // SDL_RLEACCELOK says the key may be encoded, SDL_RLEACCEL that it is now. The copy
             // has not been blitted, so only the former can be expected here.
             if (!copy || !(copy->flags & SDL_SRCCOLORKEY) || !(copy->flags & SDL_RLEACCELOK))
                 why = "the copy has lost its key or SDL_RLEACCELOK";
             if (why.empty())
                 why = same(drawn(copy, 10, 7), drawn(plain, 10, 7), "the copy's blit");
             if (why.empty() && !encoded(copy))
                 why = "after a blit the copy is not encoded";
             SDL_FreeSurface(copy);
             SDL_FreeSurface(plain);
             SDL_FreeSurface(rle);
             return why;
         }},
        {"SDL_ConvertSurface keeps the encoding, of an encoded picture too, which stays whole",
         [] {
             SDL_Surface* plain = keyed(striped_picture(), SDL_SRCCOLORKEY);
             SDL_Surface* rle = keyed(striped_picture(), SDL_SRCCOLORKEY | SDL_RLEACCEL);
             const auto want = drawn(plain, 10, 7);
             std::string why;
             // Encodes the source first, so the conversion has to work from a picture whose plain
             // pixels are gone.
             drawn(rle, 0, 0);
             // The flags ask for the key alone, so SDL_RLEACCELOK on the copy can only have come
             // from the source.
             SDL_Surface* copy = SDL_ConvertSurface(rle, screen->format, SDL_SRCCOLORKEY);
             if (!copy || !(copy->flags & SDL_RLEACCELOK))
                 why = "the copy of an encoded picture has lost SDL_RLEACCELOK";
             if (why.empty())
                 why = same(drawn(copy, 10, 7), want, "the copy's blit");
             if (why.empty() && !encoded(copy))
                 why = "after a blit the copy is not encoded";
             if (why.empty())
                 why = same(drawn(rle, 10, 7), want, "the source's blit after the conversion");
             if (why.empty())
                 why = same(pixels_of(rle), pixels_of(plain), "the source's pixels after the conversion");
             SDL_FreeSurface(copy);
             // The reverse case: plain was keyed without run-length encoding, so here the flag
             // must come from the conversion's arguments.
             copy = SDL_ConvertSurface(plain, screen->format, SDL_SRCCOLORKEY | SDL_RLEACCELOK);
             if (why.empty() && (!copy || !(copy->flags & SDL_RLEACCELOK)))
                 why = "SDL_RLEACCELOK asked of the conversion was not given";
             // The order matters: same() does the blit that encodes the copy, and encoded() looks
             // at it afterwards. The label is empty because only the presence of a message counts.
             if (why.empty() && (same(drawn(copy, 1, 1), drawn(plain, 1, 1), "").size() || !encoded(copy)))
                 why = "the copy made with SDL_RLEACCELOK is not encoded or draws otherwise";
             SDL_FreeSurface(copy);
             SDL_FreeSurface(plain);
             SDL_FreeSurface(rle);
             return why;
         }},
        {"a new key, or none, on an encoded picture keeps its pixels",
         [] {
             const Uint32 other = SDL_MapRGB(screen->format, 0xFF, 0, 0xFF);
             std::string why;
             // The first round swaps cyan for magenta and keeps the encoding; the second, with
             // flags 0, removes the key.
             for (Uint32 flags : {Uint32(SDL_SRCCOLORKEY | SDL_RLEACCEL), Uint32(0)}) {
                 SDL_Surface* plain = keyed(striped_picture(), SDL_SRCCOLORKEY);
                 SDL_Surface* rle = keyed(striped_picture(), SDL_SRCCOLORKEY | SDL_RLEACCEL);
                 drawn(rle, 0, 0);
                 // The picture was encoded with cyan as the key. Its transparent runs must come
                 // back as cyan; filled with the new key they would turn magenta and differ from
                 // plain.
                 SDL_SetColorKey(rle, flags, other);
                 // The mask drops SDL_RLEACCEL, so the reference is never encoded, and leaves 0 as
                 // 0.
                 SDL_SetColorKey(plain, flags & SDL_SRCCOLORKEY, other);
                 if (why.empty())
                     why = same(pixels_of(rle), pixels_of(plain), flags ? "pixels after a new key" : "pixels after the key is taken off");
                 if (why.empty())
                     why = same(drawn(rle, 6, 6), drawn(plain, 6, 6), flags ? "blit with the new key" : "blit without a key");
                 SDL_FreeSurface(plain);
                 SDL_FreeSurface(rle);
             }
             return why;
         }},
        {"the game's pictures, loaded by SDL_image and keyed as the game keys them, draw the same",
         [pictures] {
             std::string why;
             // Finding no pictures is a failure; otherwise a run in the wrong directory would pass
             // without testing anything.
             if (pictures.empty())
                 return std::string("no pictures in this directory: run in the data directory");
             for (const auto& file : pictures) {
                 SDL_Surface* rle = reference::load_keyed(file.c_str());
                 // Copied before rle is first drawn, so the reference comes from pixels that have
                 // never been encoded.
                 SDL_Surface* plain = copy_of(rle);
                 // The conversion can carry over the key along with its run-length flag, so the
                 // copy is keyed again without it.
                 SDL_SetColorKey(plain, SDL_SRCCOLORKEY, key_of(plain));
                 // Pass 0 draws at (0, 0), encoding the picture, then locks and unlocks it. Pass 1
                 // draws the re-encoded picture at (-7, -5), clipped at the top and left.
                 for (int pass = 0; pass < 2 && why.empty(); ++pass) {
                     why = same(drawn(rle, -pass * 7, -pass * 5, 320, 240), drawn(plain, -pass * 7, -pass * 5, 320, 240),
                                (file + " blit").c_str());
                     if (why.empty())
                         why = same(pixels_of(rle), pixels_of(plain), (file + " locked").c_str());
                 }
                 SDL_FreeSurface(plain);
                 SDL_FreeSurface(rle);
                 if (!why.empty())
                     break;
             }
             return why;
         }},
        {"SDL_ttf's texts, keyed with SDL_RLEACCEL too, draw the same",
         [] {
             TTF_Font* font = TTF_OpenFont("evanescent.ttf", 16);
             if (!font)
                 return std::string("cannot open evanescent.ttf: run in the data directory");
             const SDL_Color white = {0xFF, 0xFF, 0xFF, 0};
             SDL_Surface* plain = TTF_RenderText_Solid(font, "COMBO: 12", white);
             SDL_Surface* rle = TTF_RenderText_Solid(font, "COMBO: 12", white);
             // Solid text is an 8-bit palettized surface whose background is pixel value 0,
             // already set as its key. The 0 here is therefore a palette index, and the call only
             // adds run-length encoding to the same key.
             SDL_SetColorKey(rle, SDL_SRCCOLORKEY | SDL_RLEACCEL, 0);
             std::string why = same(drawn(rle, 4, 9), drawn(plain, 4, 9), "text blit");
             if (why.empty())
                 why = same(pixels_of(rle), pixels_of(plain), "text locked");
             if (why.empty())
                 why = same(drawn(rle, -3, 2), drawn(plain, -3, 2), "text blit after the lock");
             SDL_FreeSurface(plain);
             SDL_FreeSurface(rle);
             TTF_CloseFont(font);
             return why;
         }},
    };
}

std::vector<std::string> pictures_here()
{
    std::vector<std::string> out;
    if (DIR* dir = opendir(".")) {
        while (const dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            // The length test keeps size() - 4 in range and leaves out a file named only ".png" or
            // ".bmp". The match is case-sensitive.
            if (name.size() > 4 && (name.compare(name.size() - 4, 4, ".png") == 0 ||
                                    name.compare(name.size() - 4, 4, ".bmp") == 0))
                out.push_back(name);
        }
        closedir(dir);
    }
    // readdir gives no fixed order; sorting makes runs check the pictures, and stop at the first
    // bad one, in the same order.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

int main()
{
    // Ends the process itself if the display cannot be opened, so screen is not null from here on.
    screen = reference::open_display();
    if (TTF_Init() != 0)
        return 1;
    int failed = 0;
    const auto all = checks(pictures_here());
    for (const auto& check : all) {
        const std::string why = check.run();
        std::printf("%s %s%s%s\n", why.empty() ? "ok  " : "FAIL", check.name, why.empty() ? "" : ": ", why.c_str());
        // Adds 1 for a check that returned a message and 0 for one that returned an empty string.
        failed += !why.empty();
    }
    std::printf("%d passed, %d failed\n", static_cast<int>(all.size()) - failed, failed);
    TTF_Quit();
    SDL_Quit();
    return failed ? 1 : 0;
}
