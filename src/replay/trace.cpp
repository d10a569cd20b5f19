/*
 * Writes each frame, mixer call and run end as one line of JSON, straight to the stream with no
 * tree built first. A frame line opens with its common keys, then the screen decides which others
 * follow; a game screen hands a TraceFields on the same stream to write_game_fields. Since commas
 * are written by hand, the order of the calls is what keeps a line valid JSON.
 */
#include "replay/trace.h"

#include "replay/checked_output.h"

namespace {

const char* screen_name(shown::Screen screen)
{
    switch (screen) {
    case shown::Screen::splash: return "splash";
    case shown::Screen::menu: return "menu";
    case shown::Screen::ships: return "ships";
    case shown::Screen::themes: return "themes";
    case shown::Screen::picture: return "picture";
    case shown::Screen::pause: return "pause";
    case shown::Screen::game: return "game";
    }
    // Reached only by a value outside the enumerators.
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

// The leading comma means a member must already stand in the object. The name is not escaped.
void TraceFields::key(const char* name) { std::fprintf(out_, ",\"%s\":", name); }

void TraceFields::values(std::initializer_list<long long> values)
{
    std::fputc('[', out_);
    // Empty before the first value only: {3, 5} gives [3,5] and an empty list gives [].
    const char* separator = "";
    for (long long v : values) {
        std::fprintf(out_, "%s%lld", separator, v);
        separator = ",";
    }
    std::fputc(']', out_);
}

void TraceFields::number(const char* name, long long value)
{
    key(name);
    std::fprintf(out_, "%lld", value);
}

void TraceFields::list(const char* name, std::initializer_list<long long> values)
{
    key(name);
    this->values(values);
}

void TraceFields::begin_rows(const char* name)
{
    key(name);
    std::fputc('[', out_);
    // Reset here so that a second table on the same line does not start with a comma.
    first_row_ = true;
}

// Belongs between begin_rows and end_rows: rows {1, 2} and {3, 4} come out as [1,2],[3,4] inside
// the outer brackets.
void TraceFields::row(std::initializer_list<long long> values)
{
    if (!first_row_)
        std::fputc(',', out_);
    first_row_ = false;
    this->values(values);
}

void TraceFields::end_rows() { std::fputc(']', out_); }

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

// A null item becomes null in the list, and a count of 0 gives [] without reading items.
void TraceWriter::strings(const char* const* items, int count)
{
    std::fputc('[', out_);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            std::fputc(',', out_);
        string(items[i]);
    }
    std::fputc(']', out_);
}

void TraceWriter::frame(std::uint64_t flip, std::uint32_t t, const shown::Frame& frame)
{
    std::fprintf(out_, "{\"flip\":%llu,\"t\":%lu,\"screen\":\"%s\"",
                 static_cast<unsigned long long>(flip), static_cast<unsigned long>(t),
                 screen_name(frame.screen));
    // Menu with value 2 at flip 7, time 112 gives {"flip":7,"t":112,"screen":"menu","sel":2}.
    switch (frame.screen) {
    case shown::Screen::splash:
        std::fprintf(out_, ",\"text\":%d", frame.value);
        break;
    case shown::Screen::menu:
    case shown::Screen::ships:
    case shown::Screen::themes:
        std::fprintf(out_, ",\"sel\":%d", frame.value);
        break;
    case shown::Screen::picture:
        std::fputs(",\"file\":", out_);
        string(frame.file);
        std::fputs(",\"texts\":", out_);
        strings(frame.texts, frame.text_count);
        break;
    case shown::Screen::pause:
        break;
    case shown::Screen::game:
        game_state(frame);
        break;
    }
    std::fputs("}\n", out_);
    line_done();
}

void TraceWriter::line_done()
{
    // Without a path there is no name to report, so failed writes are passed over.
    if (path_)
        platform::check_output(out_, path_);
}

void TraceWriter::game_state(const shown::Frame& frame)
{
    TraceFields fields(out_);
    // A game frame must carry a non-null game, as it is dereferenced here.
    write_game_fields(*frame.game, fields);
    std::fputs(",\"hud\":", out_);
    strings(frame.hud, frame.hud_count);
    std::fputs(",\"banner\":", out_);
    string(frame.banner);
}

void TraceWriter::sound(std::uint64_t flip, platform::MixerCall call, const char* file)
{
    std::fprintf(out_, "{\"flip\":%llu,\"sound\":\"%s\"", static_cast<unsigned long long>(flip),
                 call_name(call));
    // The other calls leave out the key, whatever file holds.
    if (call == platform::MixerCall::effect || call == platform::MixerCall::music_load) {
        std::fputs(",\"file\":", out_);
        string(file);
    }
    std::fputs("}\n", out_);
    line_done();
}

// The reason goes out unescaped, so it must hold no quote, backslash or control character.
void TraceWriter::end(std::uint64_t flip, const char* why)
{
    std::fprintf(out_, "{\"flip\":%llu,\"end\":\"%s\"}\n", static_cast<unsigned long long>(flip),
                 why);
    line_done();
}

void TraceWriter::flush()
{
    // Buffered bytes may fail only when pushed out, so the flush comes before the check.
    std::fflush(out_);
    line_done();
}
