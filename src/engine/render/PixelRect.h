#pragma once
#include <algorithm>

namespace engine {

// A rectangle of whole pixels, [x0, x1) x [y0, y1), y down like the UI's coordinates.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long Area() const { return Empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
    bool Contains(const PixelRect& r) const { return r.Empty() || (r.x0 >= x0 && r.y0 >= y0 && r.x1 <= x1 && r.y1 <= y1); }
    PixelRect Intersect(const PixelRect& r) const {
        return {std::max(x0, r.x0), std::max(y0, r.y0), std::min(x1, r.x1), std::min(y1, r.y1)};
    }
    // The parts of this rectangle outside `hole`: at most four bands (above, below, left,
    // right) written to `out`; their count is returned.
    int Subtract(const PixelRect& hole, PixelRect out[4]) const {
        const PixelRect h = Intersect(hole);
        if (h.Empty()) {
            out[0] = *this;
            return Empty() ? 0 : 1;
        }
        int n = 0;
        const PixelRect bands[4] = {{x0, y0, x1, h.y0}, {x0, h.y1, x1, y1}, {x0, h.y0, h.x0, h.y1}, {h.x1, h.y0, x1, h.y1}};
        for (const PixelRect& band : bands)
            if (!band.Empty()) out[n++] = band;
        return n;
    }
    bool operator==(const PixelRect&) const = default;
};

}  // namespace engine
