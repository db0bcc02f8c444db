/*
 * Turns the command line into an InstallRequest by looking up each argument in a table that pairs
 * an option's name with pointers to the members it sets. One loop therefore serves flags, values
 * and the option that is both. An argument found in no row is skipped, and a repeated value
 * replaces the earlier one.
 */
#include "setup/install/request.h"

#include <algorithm>
#include <string_view>

#include "common/text.h"

namespace vantral {
namespace {

// An option that has both a flag and a value can do without the value.
struct Option {
    std::string_view name;
    bool InstallRequest::*flag;
    std::string InstallRequest::*value;
};

constexpr Option optionTable[] = {
    {"--source", nullptr, &InstallRequest::source},
    {"--dest", nullptr, &InstallRequest::destination},
    {"--language", nullptr, &InstallRequest::language},
    {"--migrate", &InstallRequest::migrateSaves, nullptr},
    {"--plans", &InstallRequest::migratePlans, nullptr},
    {"--ewmigrate", &InstallRequest::ewMigrateSaves, nullptr},
    {"--ewplans", &InstallRequest::ewMigratePlans, nullptr},
    {"--eaglewatch", &InstallRequest::installEagleWatch, &InstallRequest::eagleWatchSource},
};

}  // namespace

InstallRequest ParseCommandLine(std::span<const std::string> arguments) {
    InstallRequest request;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const Option* option = std::ranges::find(optionTable, *next++, &Option::name);
        if (option == std::end(optionTable)) {
            continue;
        }
        if (option->flag != nullptr) {
            request.*option->flag = true;
        }
        // An option that is only a value takes the next argument whatever it looks like.
        // `--eaglewatch /cd` sets both the flag and the folder, while `--eaglewatch --plans` sets
        // the flag and leaves `--plans` for the next turn.
        const bool hasValue = option->value != nullptr && next != arguments.end() &&
                              (option->flag == nullptr || !next->starts_with("--"));
        if (hasValue) {
            request.*option->value = *next++;
        }
    }
    request.language = ToLower(request.language);
    return request;
}

}  // namespace vantral
