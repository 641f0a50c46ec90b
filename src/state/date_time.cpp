/*
 * Converts between wall-clock times and the fixed 19-character text of the save through the C++20
 * calendar types, with no time zone step. Both directions work in whole seconds, so a time with a
 * fraction comes back from a round trip as the start of its second.
 */
#include "state/date_time.hpp"

#include <cstdio>

#include <fmt/format.h>

namespace quorbel::qarn::db {

std::string formatDateTime(eng::Clock::WallTime t) {
    using namespace std::chrono;
    // floor rounds towards the past, unlike duration_cast, so a time before 1970 still gets its
    // own day and a time of day that is not negative.
    const auto secs = floor<seconds>(t);
    const auto day = floor<days>(secs);
    const year_month_day ymd{day};
    const hh_mm_ss hms{secs - day};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), hms.hours().count(),
                       hms.minutes().count(), static_cast<long>(hms.seconds().count()));
}

std::optional<eng::Clock::WallTime> parseDateTime(std::string_view text) {
    using namespace std::chrono;
    // A fraction of a second (as SQLite's own functions may write) is dropped.
    if (text.size() > 20 && text[19] == '.' && text.find_first_not_of("0123456789", 20) == std::string_view::npos)
        text = text.substr(0, 19);
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    // Gives -1 at the first character that is not a digit, which no valid field can equal.
    auto num = [&](std::size_t at, std::size_t n) -> int {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    const int y = num(0, 4), mo = num(5, 2), d = num(8, 2), h = num(11, 2), mi = num(14, 2), s = num(17, 2);
    if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || s < 0 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Refuses dates such as 2023-02-29, which pass the digit checks.
    if (!ymd.ok()) return std::nullopt;
    return eng::Clock::WallTime{sys_days{ymd}.time_since_epoch() + hours{h} + minutes{mi} + seconds{s}};
}

}  // namespace quorbel::qarn::db
