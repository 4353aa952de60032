#pragma once
#include <string_view>

#include "engine/log/DebugLog.h"

// Guard clauses that log where they fired and leave the function with a safe result, so a bad
// call is reported once and the frame goes on:
//   CC_FAIL_COND(car == nullptr, "no car to park");
//   CC_FAIL_COND_V(fare < 0, 0, fmt::format("negative fare {}", fare));

namespace engine {

// The file name alone: full build paths make the line long and differ between machines.
constexpr std::string_view CheckFileName(std::string_view path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace engine

#define CC_FAIL_COND(cond, msg)                                                                         \
    do {                                                                                                \
        if (cond) [[unlikely]] {                                                                        \
            ::engine::DebugLog::Error("{}:{}: {}", ::engine::CheckFileName(__FILE__), __LINE__, (msg)); \
            return;                                                                                     \
        }                                                                                               \
    } while (false)

#define CC_FAIL_COND_V(cond, retval, msg)                                                               \
    do {                                                                                                \
        if (cond) [[unlikely]] {                                                                        \
            ::engine::DebugLog::Error("{}:{}: {}", ::engine::CheckFileName(__FILE__), __LINE__, (msg)); \
            return retval;                                                                              \
        }                                                                                               \
    } while (false)
