#include "best_score.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/kept_file.h"
#include "platform/player_files.h"
#include "platform/regular_file.h"

// Why the last save stored nothing, where errno does not say it.
static const char* failure = nullptr;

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

// The best that the file at `path` itself holds (no player folder).
static bool load_kept_best(const char* path, std::uint32_t* value)
{
    std::string why;
    std::FILE* file = platform::open_regular_file(path, &why);
    if (!file)
        return false;
    const bool ok = read_best_score(file, value);
    std::fclose(file);
    return ok;
}

bool load_best_score(const char* path, std::uint32_t* value)
{
    return load_kept_best(platform::player_file(path, false).c_str(), value);
}

// Two games that save at once take turns, and the second one reads what the
// first stored: with only_if_higher, a higher best stays.
static bool save(const char* path, std::uint32_t value, bool only_if_higher)
{
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(value));
    const auto still_higher = [value](const char* target) {
        std::uint32_t stored = 0;
        return !(load_kept_best(target, &stored) && stored >= value);
    };
    failure = nullptr;
    return platform::replace_kept_file(platform::player_file(path, true).c_str(), digits,
                                       static_cast<std::size_t>(length),
                                       only_if_higher ? std::function<bool(const char*)>(still_higher) : nullptr,
                                       best_score_lock_wait_ms, &failure);
}

bool save_best_score(const char* path, std::uint32_t value)
{
    return save(path, value, false);
}

bool save_new_best_score(const char* path, std::uint32_t value, std::string* why)
{
    failure = nullptr;
    errno = 0;
    if (save(path, value, true))
        return true;
    *why = failure ? failure : std::strerror(errno != 0 ? errno : EIO);
    return false;
}
