#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/render/Mat4.h"
#include "engine/render/Mesh.h"
#include "engine/render/PngReader.h"

namespace engine {

class ModelMerge;

// A model file on the CPU, ready to draw in few calls: its triangles merged into one part per
// texture, each vertex carrying the bone that moves it. Nodes that never move are baked into
// their vertices (bone 0, the model's root); a node that can move (marked movable in the file,
// or animated by a clip) is a bone of its own, and a skin's joints are bones with their inverse
// bind matrices. Nodes come parents first, so a pose is computed in one pass.
struct Model {
    static constexpr int kMaxBones = 32;

    struct Node {
        std::string name;
        int parent = -1;
        Vec3 translation;
        Quat rotation;
        Vec3 scale = Vec3::One();
    };
    struct Bone {
        int node = -1;  // -1: the model's root (bone 0)
        Mat4 inverseBind;
    };
    struct Part {
        Mesh mesh;
        int image = -1;  // index into images, -1 for none
    };
    enum class Path { Translation, Rotation, Scale };
    struct Channel {
        int node = 0;
        Path path = Path::Translation;
        std::vector<float> times;
        std::vector<float> values;  // 3 or 4 floats per time
    };
    struct Clip {
        std::string name;
        float duration = 0;
        std::vector<Channel> channels;
    };

    std::vector<Node> nodes;
    std::vector<Bone> bones;
    std::vector<Part> parts;
    std::vector<PngReader::Image> images;
    std::vector<Clip> clips;
    Vec3 boundsMin, boundsMax;
    float radius = 0;  // of the sphere around the origin that holds the rest pose
    // A merged model (StaticBatch) keeps how it is made instead of its triangles and images:
    // its parts' meshes are empty here and made from the recipe each time they are uploaded.
    std::shared_ptr<const ModelMerge> recipe;

    int NodeIndex(std::string_view name) const;
    int ClipIndex(std::string_view name) const;
    size_t TriangleCount() const;
};

}  // namespace engine
