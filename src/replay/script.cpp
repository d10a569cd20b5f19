/*
 * Turns the text of a replay script into a Script, and checks the names a run may write to. parse
 * and parse_file cut their input into lines and hand each to one LineParser, which drops comments,
 * splits the fields and lets the first word choose the directive's method. That object carries the
 * state that spans lines, and its finish must come last, since it checks for the end directive and
 * sorts. The first fault stops the reading with its line and message in the ParseError; the Script
 * may by then be partly filled.
 */
#include "replay/script.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace script {

namespace {

// The largest flip count a script may name: the flip counter's own limit.
// A count that a run never reaches is never acted on.
const std::uint64_t max_flip = std::numeric_limits<std::uint64_t>::max();

// Asked once parse_number has refused a field, to tell a number that is too large from text that
// is no number, such as "-1" or "5x".
bool all_digits(const std::string& field)
{
    return !field.empty() && field.find_first_not_of("0123456789") == std::string::npos;
}

// The game's pictures, which a shot would overwrite in a copy of the data
// (the rest of the data does not end in ".bmp" or ".png").
const char* const data_pictures[] = {
    "competition.png", "menu_background.png", "pause.png", "game_over.png", "high_score.png",
    "score.png", "option1.png", "option2.png", "option3.png", "ship_option1.png",
    "ship_option2.png", "ship_option3.png", "ship1.bmp", "ship2.bmp", "ship3.bmp",
    "level_select1.png", "level_select2.png", "level_select3.png", "level_select4.png",
    "level_select5.png", "level_select6.png", "level_select7.png", "item1.bmp", "item2.bmp",
    "item3.bmp", "item4.bmp", "item5.bmp", "item6.bmp", "item7.bmp", "block1.bmp", "block2.bmp",
    "block3.bmp", "block4.bmp", "block5.bmp", "block6.bmp", "block7.bmp", "background1.png",
    "background2.png", "background3.png", "background4.png", "background5.png",
    "background6.png", "background7.png", "story1.png", "story2.png", "story3.png",
    "story4.png", "story5.png", "story6.png", "story7.png", "story_image1.png",
    "story_image3.png", "story_image4.png", "story_image5.png", "story_image6.png",
    "story_image7.png", "story_image11.png", "story_image12.png", "story_image13.png",
    "story_image14.png", "story_image15.png", "story_image16.png", "conclusion.png",
    "credits.png",
};

// The rest of the data, and the best score: no output of a run takes their names.
const char* const data_others[] = {
    "score.sav",      "evanescent.ttf", "evanescent-LICENSE.txt", "get_item.wav", "use_item.wav",
    "win.wav",        "death.wav",      "level1.wav",             "level2.wav",   "level3.wav",
    "level4.wav",     "level5.wav",     "level6.wav",             "level7.wav",
};

bool ends_with(const std::string& s, const char* end)
{
    const size_t n = std::strlen(end);
    // The size test comes first: with a shorter string, s.size() - n would wrap and compare would
    // throw.
    return s.size() >= n && s.compare(s.size() - n, n, end) == 0;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// A run of blanks counts as one separator and blanks at either end add no field, so "  at 5  time
// 80 " gives four fields. A line of blanks gives none.
std::vector<std::string> split_fields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i]))
            ++i;
        size_t start = i;
        while (i < line.size() && !is_blank(line[i]))
            ++i;
        if (i > start)
            fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// A decimal integer from 0 to `max`, digits only.
bool parse_number(const std::string& field, std::uint64_t max, std::uint64_t* value)
{
    // Without this test the loop would be skipped and an empty field would read as 0.
    if (field.empty())
        return false;
    std::uint64_t number = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            return false;
        // Tested before the multiplication, which could otherwise wrap
        // past 2^64 and come back below `max`.
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // With max 255 and the field "256", number is 25 at the digit 6 and (255 - 6) / 10 is 24,
        // so it is refused; for "255" the quotient is 25 and it passes. `max` must be at least 9,
        // or max - digit could wrap.
        if (number > (max - digit) / 10)
            return false;
        number = number * 10 + digit;
    }
    *value = number;
    return true;
}

// One object serves one parse. It borrows the caller's Script and ParseError, and each directive's
// method returns true or the false that fail gives.
class LineParser {
public:
    LineParser(Script* out, ParseError* error) : out_(out), error_(error) {}

    // One line as the file holds it, without its line feed.
    bool take(int number, std::string& raw)
    {
        line_ = number;
        // Dropped before the length test, so that files with either line ending have the same
        // limit. Only one is dropped; another would stay as part of the last field, as it is not a
        // blank.
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        if (raw.size() > max_line_length)
            return too_long(number);
        return line(number, raw);
    }

    // Public because both readers also call it themselves, for a line they refuse before it has
    // been gathered.
    bool too_long(int number)
    {
        line_ = number;
        return fail("too long, at most " + std::to_string(max_line_length) + " bytes a line");
    }

    bool line(int number, const std::string& raw)
    {
        line_ = number;
        std::string body = raw;
        // A '#' cuts the line wherever it stands, even inside a field: "shot 5 a#b.png" becomes
        // "shot 5 a", whose name then fails its ending test.
        const size_t hash = body.find('#');
        if (hash != std::string::npos)
            body.erase(hash);
        const std::vector<std::string> f = split_fields(body);
        if (f.empty())
            return true;
        // Blank and comment lines have returned by now and cost nothing; a line with an unknown
        // word still counts.
        if (++directives_ > max_directives)
            return fail("too many directives, at most " + std::to_string(max_directives));
        const std::string& word = f[0];
        if (word == "tick")
            return tick(f);
        if (word == "at")
            return at(f);
        if (word == "shot")
            return shot(f);
        if (word == "end")
            return end(f);
        return fail("unknown directive \"" + printable(word) + "\"");
    }

    // Runs after the last line, because directives may come in any order and `end` need not be the
    // last one.
    bool finish(int last_line)
    {
        line_ = last_line;
        if (!seen_end_)
            return fail("no end directive");
        // Same flip: the order of the file.
        std::stable_sort(out_->actions.begin(), out_->actions.end(),
                         [](const Action& a, const Action& b) { return a.flip < b.flip; });
        // ScriptedPlatform::flip walks the shots with an index that never goes back, so a shot out
        // of order would be passed over.
        std::stable_sort(out_->shots.begin(), out_->shots.end(),
                         [](const Shot& a, const Shot& b) { return a.flip < b.flip; });
        return true;
    }

private:
    bool tick(const std::vector<std::string>& f)
    {
        std::uint64_t ms;
        if (f.size() != 2)
            return fail("tick takes one number: tick MS");
        // A flag is needed because a script without the directive keeps Script's default tick,
        // which a script may also name itself.
        if (seen_tick_)
            return fail("tick given a second time");
        if (!parse_number(f[1], 1000, &ms))
            return fail("tick must be a whole number from 0 to 1000");
        seen_tick_ = true;
        out_->tick = static_cast<std::uint32_t>(ms);
        return true;
    }

    bool at(const std::vector<std::string>& f)
    {
        std::uint64_t flip, value;
        if (f.size() != 4)
            return fail("expected: at F press B, at F release B or at F time MS");
        // flip_number has already filled the error, so false is passed on as it is.
        if (!flip_number(f[1], &flip))
            return false;
        // The kind here is only a start value; both accepted branches below set it.
        Action action{Action::press, flip, 0};
        if (f[2] == "press" || f[2] == "release") {
            if (!parse_number(f[3], 255, &value))
                return fail("a button is a whole number from 0 to 255");
            action.kind = f[2] == "press" ? Action::press : Action::release;
        } else if (f[2] == "time") {
            if (!parse_number(f[3], 2147483647u, &value))
                return fail("a time is a whole number from 0 to 2147483647");
            action.kind = Action::time;
        } else {
            return fail("unknown action \"" + printable(f[2]) + "\" (press, release or time)");
        }
        // Both limits above fit in 32 bits, so the cast loses nothing.
        action.value = static_cast<std::uint32_t>(value);
        out_->actions.push_back(action);
        return true;
    }

    bool shot(const std::vector<std::string>& f)
    {
        std::uint64_t flip;
        if (f.size() != 3)
            return fail("expected: shot F FILE");
        if (!flip_number(f[1], &flip))
            return false;
        // Flips are numbered from 1 when shots are matched, so a shot at 0 would never be taken.
        // `at 0` is accepted, as it gives the state before the first flip.
        if (flip < 1)
            return fail("a shot is taken after a flip: F must be 1 or more");
        std::string why;
        if (!shot_name_allowed(f[2], &why))
            return fail(why);
        if (out_->shots.size() >= max_shots)
            return fail("too many shots, at most " + std::to_string(max_shots));
        out_->shots.push_back({flip, f[2]});
        return true;
    }

    bool end(const std::vector<std::string>& f)
    {
        std::uint64_t flip;
        if (f.size() != 2)
            return fail("expected: end F");
        if (seen_end_)
            return fail("end given a second time");
        if (!flip_number(f[1], &flip))
            return false;
        // `end 0` is valid and 0 is also the field's default, so the value alone could not show
        // that the directive was given.
        seen_end_ = true;
        out_->end = flip;
        return true;
    }

    bool flip_number(const std::string& field, std::uint64_t* flip)
    {
        if (parse_number(field, max_flip, flip))
            return true;
        // 18446744073709551616, one past the limit, gets this message; "ten" gets the next one.
        if (all_digits(field))
            return fail("flip count too large, at most " + std::to_string(max_flip));
        return fail("a flip count is a whole number, 0 or more");
    }

    // Keeps messages to one printable line whatever bytes the script holds.
    static std::string printable(const std::string& s)
    {
        std::string p;
        // The test holds whether char is signed or not: a byte from 0x80 up is either negative or
        // above 0x7e, and becomes '?'.
        for (char c : s.substr(0, 40))
            p += (c >= 0x20 && c < 0x7f) ? c : '?';
        return p;
    }

    // Returns false so that a check can report and leave in one statement. The line reported is
    // line_, which the public methods set before they can fail.
    bool fail(const std::string& message)
    {
        error_->line = line_;
        error_->message = message;
        return false;
    }

    Script* out_;
    ParseError* error_;
    int line_ = 0;
    size_t directives_ = 0;
    bool seen_tick_ = false;
    bool seen_end_ = false;
};

}  // namespace

bool parse(const std::string& text, Script* out, ParseError* error)
{
    *out = Script();
    LineParser parser(out, error);
    int number = 0;
    size_t start = 0;
    // Text ending in a line feed leaves start at the size, so no empty line is counted after it.
    while (start < text.size()) {
        size_t stop = text.find('\n', start);
        if (stop == std::string::npos)
            stop = text.size();
        ++number;
        // A carriage return before the line feed may go past the limit.
        if (stop - start > max_line_length + 1)
            return parser.too_long(number);
        std::string line = text.substr(start, stop - start);
        if (!parser.take(number, line))
            return false;
        start = stop + 1;
    }
    return parser.finish(number > 0 ? number : 1);
}

// A line may run across chunks, so line and open_line live outside the read loop.
bool parse_file(std::FILE* in, Script* out, ParseError* error)
{
    *out = Script();
    LineParser parser(out, error);
    int number = 0;
    std::string line;
    bool open_line = false;  // bytes read since the last line feed
    char chunk[8192];
    for (;;) {
        const size_t n = std::fread(chunk, 1, sizeof chunk, in);
        for (size_t i = 0; i < n; ++i) {
            if (!open_line) {
                // Stops before the increment could overflow the int.
                if (number == std::numeric_limits<int>::max())
                    return parser.too_long(number);
                ++number;
                open_line = true;
                line.clear();
            }
            if (chunk[i] == '\n') {
                open_line = false;
                if (!parser.take(number, line))
                    return false;
            } else if (line.size() > max_line_length) {
                // Reached when 4097 bytes are held and another comes that is no line feed, the
                // same limit as in parse. This bounds the memory a line can take.
                return parser.too_long(number);
            } else {
                line += chunk[i];
            }
        }
        // fread gives a short count only at the end of the file or on an error, which ferror then
        // tells apart.
        if (n < sizeof chunk)
            break;
    }
    // Tested before the open line is taken, so that a line cut short by a failed read is not
    // reported as a fault of the script.
    if (std::ferror(in)) {
        error->line = 0;
        error->message = std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    // The last line may lack its line feed.
    if (open_line && !parser.take(number, line))
        return false;
    return parser.finish(number > 0 ? number : 1);
}

bool shot_name_allowed(const std::string& name, std::string* why)
{
    if (name.find('/') != std::string::npos) {
        *why = "a shot is a file name in the current directory, without \"/\"";
        return false;
    }
    // The match is exact in case, so "a.PNG" is refused. It also keeps out the names in
    // data_others, none of which has these endings.
    if (!ends_with(name, ".bmp") && !ends_with(name, ".png")) {
        *why = "a shot's file name ends in \".bmp\" or \".png\"";
        return false;
    }
    for (const char* data : data_pictures) {
        if (name == data) {
            *why = "a shot cannot take the name of the game's picture \"" + name + "\"";
            return false;
        }
    }
    return true;
}

bool output_name_allowed(const std::string& path, std::string* why)
{
    const size_t slash = path.rfind('/');
    // Only the last part is compared: "out/score.sav" is refused like "score.sav". A path ending
    // in "/" leaves an empty name, which matches nothing here.
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Also in data_others, but tested first to get a message of its own.
    if (name == "score.sav") {
        *why = "it is the game's best score";
        return false;
    }
    bool data = false;
    for (const char* file : data_pictures)
        data = data || name == file;
    for (const char* file : data_others)
        data = data || name == file;
    if (data) {
        *why = "it is the name of one of the game's data files";
        return false;
    }
    return true;
}

}  // namespace script
