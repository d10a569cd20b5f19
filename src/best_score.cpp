#include "best_score.h"

#include <cctype>

#include "platform/kept_file.h"
#include "platform/player_files.h"

bool read_best_score(std::FILE* file, std::uint32_t* value)
{
    int ch = std::getc(file);
    while (ch != EOF && std::isspace(ch))
        ch = std::getc(file);
    if (ch == '+')
        ch = std::getc(file);
    if (ch == EOF || !std::isdigit(ch))
        return false;
    std::uint64_t number = 0;
    while (ch != EOF && std::isdigit(ch)) {
        number = number * 10 + static_cast<std::uint64_t>(ch - '0');
        if (number > 4294967295u)
            return false;
        ch = std::getc(file);
    }
    *value = static_cast<std::uint32_t>(number);
    return true;
}

bool load_best_score(const char* path, std::uint32_t* value)
{
    std::FILE* file = platform::open_kept_file(platform::player_file(path, false).c_str());
    if (!file)
        return false;
    const bool ok = read_best_score(file, value);
    std::fclose(file);
    return ok;
}

bool save_best_score(const char* path, std::uint32_t value)
{
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(value));
    return platform::replace_kept_file(platform::player_file(path, true).c_str(), digits,
                                       static_cast<std::size_t>(length));
}
