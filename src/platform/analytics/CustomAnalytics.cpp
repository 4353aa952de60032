/*
 * Rewrites an event name, passes it to AnalyticsService and logs the outcome: the name as sent, or
 * the error.
 */
#include "platform/analytics/CustomAnalytics.h"

#include <algorithm>
#include <string>

#include "engine/log/DebugLog.h"
#include "platform/analytics/AnalyticsService.h"

namespace platform {

void CustomAnalytics::LogDesignEvent(std::string_view name) {
    // A copy, because a string_view gives no write access to its characters.
    std::string sent(name);
    std::replace(sent.begin(), sent.end(), ' ', '_');
    if (auto error = AnalyticsService::Instance().LogEvent(sent)) {
        engine::DebugLog::Error("Analytics: Error in Analytics: " + *error);
        return;
    }
    engine::DebugLog::Info("Analytics: " + sent);
}

}  // namespace platform
