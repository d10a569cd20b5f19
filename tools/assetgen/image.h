// The canvas every picture is painted on, and the two file formats the game
// loads: PNG (8-bit RGB) and uncompressed 24-bit BMP.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

// The game keys every picture on cyan after converting it to the 16-bit
// display format (5-6-5), so any colour that lands on cyan's 16-bit value is
// transparent too.
constexpr Rgb kKey{0, 255, 255};
inline bool converts_to_key(Rgb c) { return c.r < 8 && c.g >= 252 && c.b >= 248; }

class Image {
public:
    Image() = default;
    Image(int w, int h, Rgb fill = Rgb{});

    int width() const { return w_; }
    int height() const { return h_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

    Rgb get(int x, int y) const { return px_[static_cast<std::size_t>(y) * w_ + x]; }
    // Clipped: painting helpers may reach past the edges.
    void set(int x, int y, Rgb c)
    {
        if (inside(x, y))
            px_[static_cast<std::size_t>(y) * w_ + x] = c;
    }
    Rgb& at(int x, int y) { return px_[static_cast<std::size_t>(y) * w_ + x]; }

    Image crop(int x, int y, int w, int h) const;

private:
    int w_ = 0, h_ = 0;
    std::vector<Rgb> px_;
};

// Opaque colours that would collapse onto the key in 16 bits are nudged off
// it; exact cyan stays, as it only ever means "transparent" in our pictures.
void keep_off_key(Image& img, bool keyed);

// Both return false after a message on stderr.
bool write_png(const Image& img, const std::string& path);
bool write_bmp(const Image& img, const std::string& path);
