#pragma once
#include "engine/render/PixelRect.h"
#include "engine/render/PngReader.h"

namespace engine {

// The large rectangle inside a picture where every texel, and every texel bilinear filtering
// reaches from it, is fully opaque: a panel's body inside its rounded, soft edge. Drawn at full
// alpha, that part of the picture hides what is under it and needs no blending.
class OpaqueInterior {
public:
    // In texels of the image (top row 0); empty when the picture has no opaque interior worth
    // using (less than a quarter of it). A wholly opaque picture answers all of itself.
    static PixelRect Find(const PngReader::Image& image);
};

}  // namespace engine
