// libFuzzer target: the settings file's parser on any bytes. Whatever the
// file, the parser names its bad lines as "FILE:LINE: ..." or the whole
// file as "FILE: ...", no key or pad button presses two buttons, and what
// it gives survives being written out: the file written from it, and the
// file updated with it, read back to the very same controls, without a
// complaint in the first.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/settings_file.h"

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "settings_fuzz: %s\n", what);
    std::abort();
}

bool same_controls(const platform::ControlMap& a, const platform::ControlMap& b)
{
    for (int i = 0; i < button::count; ++i) {
        if (a.keys[i] != b.keys[i] || a.pad[i] != b.pad[i])
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> complaints;
    const platform::Settings s = platform::parse_settings(text, "f.ini", &complaints);
    for (const std::string& c : complaints) {
        if (c.compare(0, 6, "f.ini:") != 0 || c.find('\n') != std::string::npos)
            fail("a complaint that names no file, or is more than a line");
    }
    if (complaints.size() > 21)
        fail("more complaints than the limit");
    std::vector<int> key_owner(SDLK_LAST, -1), pad_owner(platform::pad_button_count, -1);
    for (int b = 0; b < button::count; ++b) {
        for (SDLKey k : s.controls.keys[b]) {
            if (k <= SDLK_UNKNOWN || k >= SDLK_LAST || key_owner[k] >= 0 || !platform::key_name(k))
                fail("a key out of range, without a name, or given to two buttons");
            key_owner[k] = b;
        }
        for (int p : s.controls.pad[b]) {
            if (p < 0 || p >= platform::pad_button_count || pad_owner[p] >= 0)
                fail("a pad button out of range or given to two buttons");
            pad_owner[p] = b;
        }
    }
    if (s.scale < 0 || s.scale > 16)
        fail("a scale out of range");

    std::vector<std::string> again;
    const platform::Settings written = platform::parse_settings(platform::settings_text(s), "f.ini", &again);
    if (!again.empty() || !same_controls(written.controls, s.controls) || written.scale != s.scale ||
        written.fullscreen != s.fullscreen)
        fail("the file written from the settings reads back otherwise");

    if (complaints.empty() || complaints[0].compare(0, 7, "f.ini: ") != 0) {
        const platform::Settings updated =
            platform::parse_settings(platform::update_settings_text(text, s), "f.ini", nullptr);
        if (!same_controls(updated.controls, s.controls))
            fail("the file updated with its own settings reads back otherwise");
    }
    return 0;
}
