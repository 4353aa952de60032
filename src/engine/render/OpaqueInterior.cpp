#include "engine/render/OpaqueInterior.h"

#include <vector>

namespace engine {

namespace {

// Counts of see-through texels over every rectangle from the origin, so any rectangle's count
// is four lookups.
class SeeThroughCounts {
public:
    explicit SeeThroughCounts(const PngReader::Image& image)
        : width_(image.width), sums_(static_cast<size_t>(image.width + 1) * (image.height + 1), 0) {
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const int clear = image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] != 255;
                At(x + 1, y + 1) = clear + At(x, y + 1) + At(x + 1, y) - At(x, y);
            }
    }
    int In(const PixelRect& r) const { return At(r.x1, r.y1) - At(r.x0, r.y1) - At(r.x1, r.y0) + At(r.x0, r.y0); }

private:
    int& At(int x, int y) { return sums_[static_cast<size_t>(y) * (width_ + 1) + x]; }
    int At(int x, int y) const { return sums_[static_cast<size_t>(y) * (width_ + 1) + x]; }
    int width_;
    std::vector<int> sums_;
};

}  // namespace

PixelRect OpaqueInterior::Find(const PngReader::Image& image) {
    const PixelRect whole{0, 0, image.width, image.height};
    if (whole.Empty() || image.rgba.size() < static_cast<size_t>(whole.Area()) * 4) return {};
    const SeeThroughCounts counts(image);
    if (counts.In(whole) == 0) return whole;
    // Shrink from the whole picture, each time moving in the side whose edge holds the most
    // see-through texels, until none is left inside.
    PixelRect r = whole;
    while (!r.Empty() && counts.In(r) > 0) {
        const int top = counts.In({r.x0, r.y0, r.x1, r.y0 + 1}), bottom = counts.In({r.x0, r.y1 - 1, r.x1, r.y1});
        const int left = counts.In({r.x0, r.y0, r.x0 + 1, r.y1}), right = counts.In({r.x1 - 1, r.y0, r.x1, r.y1});
        const int most = std::max({top, bottom, left, right});
        if (most == top) ++r.y0;
        else if (most == bottom) --r.y1;
        else if (most == left) ++r.x0;
        else --r.x1;
    }
    // One texel in from each side: a bilinear sample near the edge reads its outer neighbour too.
    r = {r.x0 + 1, r.y0 + 1, r.x1 - 1, r.y1 - 1};
    return r.Area() * 4 >= whole.Area() ? r : PixelRect{};
}

}  // namespace engine
