#pragma once

namespace platform {

// Where the large banner sits on screen; any other value places it at the top-left corner.
enum class BigBannerPosition { Left = 0, Right = 1 };

}  // namespace platform
