/*
 * Reads the command line from left to right into one DesktopOptions and supplies the help text.
 * The first argument that cannot be understood ends the reading with a refusal, even after --help.
 * Nothing is printed or acted on here: the caller learns what to do from action and error.
 */
#include "platform/desktop/options.h"

#include <cstring>

namespace platform {

namespace {

// A whole number from 1 to max_scale, written plainly: "3", not "+3" or "3x".
bool parse_scale(const char* text, int* scale)
{
    // Two characters at most, so the value built below cannot pass 99 and never overflows.
    if (!text || !*text || std::strlen(text) > 2)
        return false;
    int value = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9')
            return false;
        value = value * 10 + (*c - '0');
    }
    if (value < 1 || value > max_scale)
        return false;
    *scale = value;
    return true;
}

// Starts from fresh options, so nothing read before the bad argument survives beside the error.
DesktopOptions refuse(std::string why)
{
    DesktopOptions o;
    o.action = DesktopOptions::Action::refuse;
    o.error = std::move(why);
    return o;
}

}  // namespace

DesktopOptions parse_options(int argc, const char* const* argv)
{
    DesktopOptions o;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // The action does not depend on the order of the arguments: help replaces whatever was
        // chosen, version gives way only to help, and controls replaces only play. For
        // --fullscreen and --window the last one given wins.
        if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
            o.action = DesktopOptions::Action::help;
        } else if (std::strcmp(arg, "--version") == 0) {
            if (o.action == DesktopOptions::Action::play || o.action == DesktopOptions::Action::controls)
                o.action = DesktopOptions::Action::version;
        } else if (std::strcmp(arg, "--controls") == 0) {
            if (o.action == DesktopOptions::Action::play)
                o.action = DesktopOptions::Action::controls;
        } else if (std::strcmp(arg, "--fullscreen") == 0) {
            o.fullscreen = true;
            o.fullscreen_given = true;
        } else if (std::strcmp(arg, "--window") == 0) {
            o.fullscreen = false;
            o.fullscreen_given = true;
        } else if (std::strcmp(arg, "--scale") == 0 || std::strncmp(arg, "--scale=", 8) == 0) {
            // In a plain "--scale" arg[7] is the ending zero, so the next argument is taken and
            // skipped by the loop; with "--scale=4" the value starts at arg + 8. "--scale=" gives
            // an empty value, which parse_scale refuses.
            const char* value = arg[7] == '=' ? arg + 8 : (i + 1 < argc ? argv[++i] : nullptr);
            if (!value)
                return refuse("--scale needs a number");
            if (!parse_scale(value, &o.scale))
                return refuse("--scale takes a whole number from 1 to " + std::to_string(max_scale) +
                              ", not \"" + value + "\"");
        } else {
            return refuse(std::string("unknown ") + (arg[0] == '-' ? "option" : "argument") + " \"" + arg + "\"");
        }
    }
    return o;
}

const char* usage_text()
{
    return "usage: gaprunner [--fullscreen | --window] [--scale N]\n"
           "       gaprunner --controls [--fullscreen | --window] [--scale N]\n"
           "       gaprunner --help | --version\n"
           "Plays gaprunner with the data and \"score.sav\" of the current directory.\n"
           "The controls and the window's defaults are in the settings file,\n"
           "$XDG_CONFIG_HOME/gaprunner/gaprunner.ini (~/.config/gaprunner/gaprunner.ini);\n"
           "the options win over it.\n"
           "  --controls    ask for the key or pad button of each action, and save them\n"
           "  --fullscreen  start fullscreen (Alt+Enter switches)\n"
           "  --window      start in a window (the default)\n"
           "  --scale N     show each game pixel as N x N window pixels, N from 1 to 16\n"
           "                (default: the largest that fits the desktop)\n"
           "  -h, --help    print this help and exit\n"
           "  --version     print the version and exit\n";
}

}  // namespace platform
