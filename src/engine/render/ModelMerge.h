#pragma once
#include <memory>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Mat4.h"

namespace engine {

struct Model;

// How a merged model is made: models at rest, each placed and with its paint colour baked in,
// merged into one model of a part per texture (every untextured surface shares one part). A
// merged model keeps this recipe instead of its triangles: they are made again whenever the GL
// needs them (its first draw, a new context), so the GL holds the only lasting copy.
class ModelMerge {
public:
    struct Piece {
        const Model* model = nullptr;  // kept by the ModelLibrary for the run
        Mat4 placement;
        Color paint;
    };

    void Add(const Model& model, const Mat4& placement, const Color& paint) { pieces_.push_back({&model, placement, paint}); }
    bool Empty() const { return pieces_.empty(); }
    // The merged model with its triangles, bounds and images.
    std::unique_ptr<Model> Make() const;

private:
    std::vector<Piece> pieces_;
};

}  // namespace engine
