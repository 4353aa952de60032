#pragma once
#include <string_view>

namespace platform {

// The game's one way to send an analytics event: a named design event without parameters.
class CustomAnalytics {
public:
    // Spaces become underscores ("Main Menu Play" is sent as "Main_Menu_Play").
    static void LogDesignEvent(std::string_view name);
};

}  // namespace platform
