// The names of the analytics service's user properties. No flow sets one today.
#pragma once

struct UserProperties {
    static constexpr const char* VERSION_INSTALL = "version_install";
    static constexpr const char* GEM = "gem";
    static constexpr const char* TIME_PLAY = "time_play";
    static constexpr const char* DAY_PLAY = "day_play";
    static constexpr const char* UserID = "user_profile_id";
};
