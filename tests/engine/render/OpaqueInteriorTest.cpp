/*
 * Draws small square pictures whose alpha is fully known and checks the rectangle
 * OpaqueInterior::Find returns for each. Panel makes the picture, the case table pairs it with the
 * expected rectangle, and one loop compares them. Rectangles are half-open: x1 and y1 lie one past
 * the last texel.
 */
#include "engine/render/OpaqueInterior.h"

#include <gtest/gtest.h>

namespace {

using engine::OpaqueInterior;
using engine::PixelRect;
using engine::PngReader;

// A side x side picture, opaque except within `rim` texels of the edge (alpha 128 there) and a
// see-through hole at (holeX, holeY) when holeX >= 0.
PngReader::Image Panel(int side, int rim, int holeX = -1, int holeY = -1) {
    PngReader::Image image{side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side * 4, 255)};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool edge = x < rim || y < rim || x >= side - rim || y >= side - rim;
            if (edge || (x == holeX && y == holeY)) image.rgba[(static_cast<size_t>(y) * side + x) * 4 + 3] = edge ? 128 : 0;
        }
    return image;
}

TEST(OpaqueInteriorTest, FindsTheBodyInsideTheRimOneTexelIn) {
    struct Case {
        const char* what;
        PngReader::Image image;
        PixelRect expected;
    };
    // With side 32 and rim 4 the opaque texels run from 4 to 27, and one texel further in gives 5
    // to 27 exclusive. Rim 9 leaves 14 x 14 = 196 texels, under a quarter of 1024, hence the empty
    // rectangle.
    const Case cases[] = {
        {"wholly opaque: all of it", Panel(32, 0), {0, 0, 32, 32}},
        {"a soft rim of 4 texels", Panel(32, 4), {5, 5, 27, 27}},
        {"a rim so wide the body is under a quarter", Panel(32, 9), {}},
        {"a hole near the corner is left out", Panel(32, 2, 4, 4), {3, 6, 29, 29}},
    };
    for (const Case& c : cases) {
        const PixelRect found = OpaqueInterior::Find(c.image);
        EXPECT_EQ(found, c.expected) << c.what << ": " << found.x0 << "," << found.y0 << " " << found.x1 << "," << found.y1;
    }
}

}  // namespace
