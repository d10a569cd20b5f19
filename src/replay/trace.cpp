#include "replay/trace.h"

#include "globals.h"
#include "replay/checked_output.h"
#include "objects.h"

namespace {

const char* screen_name(platform::Screen screen)
{
    switch (screen) {
    case platform::Screen::splash: return "splash";
    case platform::Screen::menu: return "menu";
    case platform::Screen::ships: return "ships";
    case platform::Screen::themes: return "themes";
    case platform::Screen::picture: return "picture";
    case platform::Screen::pause: return "pause";
    case platform::Screen::game: return "game";
    }
    return "game";
}

const char* call_name(platform::MixerCall call)
{
    switch (call) {
    case platform::MixerCall::effect: return "effect";
    case platform::MixerCall::music_load: return "music_load";
    case platform::MixerCall::music_play: return "music_play";
    case platform::MixerCall::music_pause: return "music_pause";
    case platform::MixerCall::music_resume: return "music_resume";
    case platform::MixerCall::music_halt: return "music_halt";
    }
    return "effect";
}

}  // namespace

// A JSON string, or null for none. Bytes from 0x80 up pass as they are.
void TraceWriter::string(const char* s)
{
    if (!s) {
        std::fputs("null", out_);
        return;
    }
    std::fputc('"', out_);
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p; ++p) {
        if (*p == '"' || *p == '\\')
            std::fprintf(out_, "\\%c", *p);
        else if (*p < 0x20)
            std::fprintf(out_, "\\u%04x", *p);
        else
            std::fputc(*p, out_);
    }
    std::fputc('"', out_);
}

void TraceWriter::frame(std::uint64_t flip, std::uint32_t t, const platform::Frame& frame)
{
    std::fprintf(out_, "{\"flip\":%llu,\"t\":%lu,\"screen\":\"%s\"",
                 static_cast<unsigned long long>(flip), static_cast<unsigned long>(t),
                 screen_name(frame.screen));
    switch (frame.screen) {
    case platform::Screen::splash:
        std::fprintf(out_, ",\"text\":%d", frame.value);
        break;
    case platform::Screen::menu:
    case platform::Screen::ships:
    case platform::Screen::themes:
        std::fprintf(out_, ",\"sel\":%d", frame.value);
        break;
    case platform::Screen::picture:
        std::fputs(",\"file\":", out_);
        string(frame.file);
        std::fputs(",\"texts\":[", out_);
        for (int i = 0; i < frame.text_count; ++i) {
            if (i > 0)
                std::fputc(',', out_);
            string(frame.texts[i]);
        }
        std::fputc(']', out_);
        break;
    case platform::Screen::pause:
        break;
    case platform::Screen::game:
        game_state(frame);
        break;
    }
    std::fputs("}\n", out_);
    line_done();
}

void TraceWriter::line_done()
{
    if (path_)
        platform::check_output(out_, path_);
}

void TraceWriter::game_state(const platform::Frame& frame)
{
    std::fprintf(out_,
                 ",\"mode\":%d,\"level\":%d,\"speed\":%d,\"ship_speed\":%d,\"original_speed\":%d"
                 ",\"item_use\":%d,\"items\":%d,\"item_freq\":%d,\"life\":%d,\"columns\":%d"
                 ",\"gapState\":%d,\"combo\":%d,\"combo_state\":%d,\"score\":%lu"
                 ",\"high_score\":%lu,\"bgX\":%d,\"sound_state\":%d",
                 mode, level, speed, ship_speed, original_speed, item_use, items, item_freq, life,
                 columns, gapState, combo, combo_state, static_cast<unsigned long>(score),
                 static_cast<unsigned long>(high_score), bgX, sound_state);
    const GameState& g = *frame.game;
    std::fprintf(out_, ",\"ship\":[%d,%d],\"item\":[%d,%d],\"cols\":[", g.player.x, g.player.y,
                 g.pickup.x, g.pickup.y);
    for (int k = 0; k < 4; ++k) {
        const column_position& c = g.cols[k];
        std::fprintf(out_, "%s[%d,%d,%d]", k ? "," : "", c.wall.x, c.first.slot, c.second.slot);
    }
    std::fputs("],\"dirs\":[", out_);
    for (int d = 0; d < direction_count; ++d)
        std::fprintf(out_, "%s%d", d ? "," : "", g.dirs[d] ? 1 : 0);
    std::fputs("],\"hud\":[", out_);
    for (int i = 0; i < frame.hud_count; ++i) {
        if (i > 0)
            std::fputc(',', out_);
        string(frame.hud[i]);
    }
    std::fputs("],\"banner\":", out_);
    string(frame.banner);
}

void TraceWriter::sound(std::uint64_t flip, platform::MixerCall call, const char* file)
{
    std::fprintf(out_, "{\"flip\":%llu,\"sound\":\"%s\"", static_cast<unsigned long long>(flip),
                 call_name(call));
    if (call == platform::MixerCall::effect || call == platform::MixerCall::music_load) {
        std::fputs(",\"file\":", out_);
        string(file);
    }
    std::fputs("}\n", out_);
    line_done();
}

void TraceWriter::end(std::uint64_t flip, const char* why)
{
    std::fprintf(out_, "{\"flip\":%llu,\"end\":\"%s\"}\n", static_cast<unsigned long long>(flip),
                 why);
    line_done();
}

void TraceWriter::flush()
{
    std::fflush(out_);
    line_done();
}
