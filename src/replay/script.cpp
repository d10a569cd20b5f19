#include "replay/script.h"

#include <algorithm>
#include <limits>

namespace script {

namespace {

// The largest flip count a script may name: the flip counter's own limit.
// A count that a run never reaches is never acted on.
const std::uint64_t max_flip = std::numeric_limits<std::uint64_t>::max();

bool all_digits(const std::string& field)
{
    return !field.empty() && field.find_first_not_of("0123456789") == std::string::npos;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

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
    if (field.empty())
        return false;
    std::uint64_t number = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            return false;
        // Tested before the multiplication, which could otherwise wrap
        // past 2^64 and come back below `max`.
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        if (number > (max - digit) / 10)
            return false;
        number = number * 10 + digit;
    }
    *value = number;
    return true;
}

class LineParser {
public:
    LineParser(Script* out, ParseError* error) : out_(out), error_(error) {}

    bool line(int number, const std::string& raw)
    {
        line_ = number;
        std::string body = raw;
        const size_t hash = body.find('#');
        if (hash != std::string::npos)
            body.erase(hash);
        const std::vector<std::string> f = split_fields(body);
        if (f.empty())
            return true;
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

    bool finish(int last_line)
    {
        line_ = last_line;
        if (!seen_end_)
            return fail("no end directive");
        // Same flip: the order of the file.
        std::stable_sort(out_->actions.begin(), out_->actions.end(),
                         [](const Action& a, const Action& b) { return a.flip < b.flip; });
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
        if (!flip_number(f[1], &flip))
            return false;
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
        if (flip < 1)
            return fail("a shot is taken after a flip: F must be 1 or more");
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
        seen_end_ = true;
        out_->end = flip;
        return true;
    }

    bool flip_number(const std::string& field, std::uint64_t* flip)
    {
        if (parse_number(field, max_flip, flip))
            return true;
        if (all_digits(field))
            return fail("flip count too large, at most " + std::to_string(max_flip));
        return fail("a flip count is a whole number, 0 or more");
    }

    // Keeps messages to one printable line whatever bytes the script holds.
    static std::string printable(const std::string& s)
    {
        std::string p;
        for (char c : s.substr(0, 40))
            p += (c >= 0x20 && c < 0x7f) ? c : '?';
        return p;
    }

    bool fail(const std::string& message)
    {
        error_->line = line_;
        error_->message = message;
        return false;
    }

    Script* out_;
    ParseError* error_;
    int line_ = 0;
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
    while (start < text.size()) {
        size_t stop = text.find('\n', start);
        if (stop == std::string::npos)
            stop = text.size();
        std::string line = text.substr(start, stop - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ++number;
        if (!parser.line(number, line))
            return false;
        start = stop + 1;
    }
    return parser.finish(number > 0 ? number : 1);
}

}  // namespace script
