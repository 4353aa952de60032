/*
 * Turns a binary glTF file into a Model. Load() reads the bytes, LoadFromMemory() has tinygltf
 * parse them, and Converter walks the scene: nodes first, then bones, images, mesh primitives,
 * clips and bounds. That order matters, as bones need the nodes' rest placements and vertices need
 * the bones. Everything with a direction is mirrored in X on the way in, so positions, rotations,
 * matrices, animation keys and triangle winding have to change together. Indices from the file are
 * checked before use, and a failure returns false with a message in `error`.
 */
#include "engine/render/ModelLoader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

namespace engine {

namespace {

// glTF to our axes: mirror X.
Vec3 MirrorX(float x, float y, float z) { return {-x, y, z}; }
// Mirroring X keeps a turn about X and reverses turns about Y and Z: a quarter turn about +Y, (0,
// 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
Quat MirrorX(float x, float y, float z, float w) { return {x, -y, -z, w}; }

// The same as S * m * S with S = diag(-1, 1, 1, 1). Entries in either the first row or the first
// column change sign, such as the x translation at (0, 3), while (0, 0) would change twice and so
// stays.
Mat4 MirrorX(const Mat4& m) {
    Mat4 r = m;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            if ((row == 0) != (col == 0)) r.At(row, col) = -r.At(row, col);
    return r;
}

// An accessor's elements as floats, `components` per element (normalised integers to 0..1).
// The buffer an accessor reads, or null where its view or buffer is not in the file: the
// library leaves those numbers as the file gave them.
const tinygltf::Buffer* BufferOf(const tinygltf::Model& gltf, const tinygltf::Accessor& accessor) {
    if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(gltf.bufferViews.size())) return nullptr;
    const int buffer = gltf.bufferViews[accessor.bufferView].buffer;
    if (buffer < 0 || buffer >= static_cast<int>(gltf.buffers.size())) return nullptr;
    return &gltf.buffers[buffer];
}

// Whether `count` elements of `element` bytes, `stride` apart from `start`, lie in `bytes`,
// worked so that no product or sum can wrap round.
bool Fits(size_t start, size_t stride, size_t count, size_t element, size_t bytes) {
    if (count == 0) return true;
    if (start > bytes || element > bytes - start) return false;
    // The room left for the starts of the elements after the first. Three elements of 12 bytes, 16
    // apart from byte 8, end at 8 + 32 + 12 = 52: with 52 bytes room is 32 and 2 <= 32 / 16 holds,
    // with 51 it is 31 and 2 <= 1 fails.
    const size_t room = bytes - start - element;
    return stride == 0 || count - 1 <= room / stride;
}

// Fills `out` with count * components floats. An element with fewer components than asked leaves
// the rest 0, and one with more has them dropped. False may come after `out` was sized, as for
// signed integer types, so callers must not use it then.
bool ReadFloats(const tinygltf::Model& gltf, int accessorIndex, int components, std::vector<float>& out) {
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(gltf.accessors.size())) return false;
    const auto& accessor = gltf.accessors[accessorIndex];
    const tinygltf::Buffer* buffer = BufferOf(gltf, accessor);
    if (!buffer) return false;
    const auto& view = gltf.bufferViews[accessor.bufferView];
    const int have = tinygltf::GetNumComponentsInType(accessor.type);
    const int size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    if (have <= 0 || size <= 0) return false;
    // Without a usable stride the elements are taken as tightly packed: three floats are 12 bytes
    // apart.
    const size_t stride = accessor.ByteStride(view) > 0 ? accessor.ByteStride(view) : size_t(have * size);
    const size_t start = view.byteOffset + accessor.byteOffset;
    if (!Fits(start, stride, accessor.count, size_t(have * size), buffer->data.size())) return false;
    // Sized only after Fits() has passed, so a count the buffer cannot hold never decides how much
    // memory is asked for.
    out.assign(accessor.count * components, 0.0f);
    for (size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* p = buffer->data.data() + start + stride * i;
        for (int c = 0; c < std::min(have, components); ++c) {
            const unsigned char* q = p + c * size;
            float value = 0;
            switch (accessor.componentType) {
            // Copied byte by byte because the file's offsets need not be aligned for a float.
            case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&value, q, 4); break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: value = accessor.normalized ? *q / 255.0f : *q; break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, q, 2);
                // Normalised, 65535 becomes 1; otherwise the number is kept as it is, which joint
                // indices rely on.
                value = accessor.normalized ? v / 65535.0f : v;
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                uint32_t v;
                std::memcpy(&v, q, 4);
                value = static_cast<float>(v);
                break;
            }
            default: return false;
            }
            out[i * components + c] = value;
        }
    }
    return true;
}

// Indices are whole numbers of their own type: read through a float, one past 2^24 would lose its
// low bits and one past 2^32 would not convert back at all.
bool ReadIndices(const tinygltf::Model& gltf, int accessorIndex, size_t vertexCount, std::vector<uint32_t>& out) {
    // Without an index accessor the vertices are drawn in their stored order, so the indices are
    // simply 0, 1, 2 and so on.
    if (accessorIndex < 0) {
        out.resize(vertexCount);
        for (size_t i = 0; i < vertexCount; ++i) out[i] = static_cast<uint32_t>(i);
        return true;
    }
    if (accessorIndex >= static_cast<int>(gltf.accessors.size())) return false;
    const auto& accessor = gltf.accessors[accessorIndex];
    const tinygltf::Buffer* buffer = BufferOf(gltf, accessor);
    if (!buffer || accessor.type != TINYGLTF_TYPE_SCALAR) return false;
    const auto& view = gltf.bufferViews[accessor.bufferView];
    const int size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    if (size <= 0) return false;
    const size_t stride = accessor.ByteStride(view) > 0 ? accessor.ByteStride(view) : size_t(size);
    const size_t start = view.byteOffset + accessor.byteOffset;
    if (!Fits(start, stride, accessor.count, size_t(size), buffer->data.size())) return false;
    out.resize(accessor.count);
    for (size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* p = buffer->data.data() + start + stride * i;
        switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out[i] = *p; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t v;
            std::memcpy(&v, p, 2);
            out[i] = v;
            break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: std::memcpy(&out[i], p, 4); break;
        default: return false;
        }
        // Every index is checked against the primitive's own vertices; AddPrimitive then adds its
        // base without reaching past them.
        if (out[i] >= vertexCount) return false;
    }
    return true;
}

// The image callback for tinygltf: decodes PNG bytes with PngReader and reports its reason on
// failure. `image` is filled in only when the decoding worked.
bool DecodeImage(tinygltf::Image* image, const int, std::string* error, std::string*, int, int, const unsigned char* bytes,
                 int size, void*) {
    PngReader::Image decoded;
    const char* why = "";
    if (!PngReader::Decode(bytes, static_cast<size_t>(size), decoded, why)) {
        if (error) *error = why;
        return false;
    }
    image->width = decoded.width;
    image->height = decoded.height;
    // PngReader gives four 8-bit channels per pixel, and the fields here have to describe just
    // that.
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = std::move(decoded.rgba);
    return true;
}

Mat4 NodeMatrix(const Model::Node& n) { return Mat4::FromTrs(n.translation, n.rotation, n.scale); }

// Reads a node's placement; a matrix is split into translation, rotation and scale.
void ReadPlacement(const tinygltf::Node& in, Model::Node& out) {
    // A matrix takes the place of the separate fields. glTF stores it by columns like Mat4, so the
    // numbers copy straight across.
    if (in.matrix.size() == 16) {
        Mat4 m;
        for (int i = 0; i < 16; ++i) m.m[i] = static_cast<float>(in.matrix[i]);
        // Mirrored before it is split, so translation, scale and rotation all come out in our
        // axes.
        m = MirrorX(m);
        out.translation = m.Translation();
        Vec3 cols[3];
        for (int c = 0; c < 3; ++c) {
            cols[c] = {m.At(0, c), m.At(1, c), m.At(2, c)};
            // The length of a basis column is the scale along its axis: a second column of (0, 2,
            // 0) gives scale.y = 2.
            out.scale.x = c == 0 ? cols[c].Length() : out.scale.x;
            out.scale.y = c == 1 ? cols[c].Length() : out.scale.y;
            out.scale.z = c == 2 ? cols[c].Length() : out.scale.z;
        }
        const Vec3 x = cols[0].Normalized(), y = cols[1].Normalized(), z = cols[2].Normalized();
        // The rotation is read from the unit columns. Each branch divides by four times a
        // quaternion component that is not near zero there. No rotation has trace 3, so s = 4 and
        // q = (0, 0, 0, 1); a half turn about X has trace -1, takes the x branch with s = 4 and
        // gives (1, 0, 0, 0).
        const float trace = x.x + y.y + z.z;
        Quat q;
        if (trace > 0) {
            float s = std::sqrt(trace + 1) * 2;
            q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, s / 4};
        } else if (x.x > y.y && x.x > z.z) {
            float s = std::sqrt(1 + x.x - y.y - z.z) * 2;
            q = {s / 4, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
        } else if (y.y > z.z) {
            float s = std::sqrt(1 + y.y - x.x - z.z) * 2;
            q = {(y.x + x.y) / s, s / 4, (z.y + y.z) / s, (z.x - x.z) / s};
        } else {
            float s = std::sqrt(1 + z.z - x.x - y.y) * 2;
            q = {(z.x + x.z) / s, (z.y + y.z) / s, s / 4, (x.y - y.x) / s};
        }
        out.rotation = q.Normalized();
        return;
    }
    // Fields the file leaves out keep the defaults of Model::Node.
    if (in.translation.size() == 3)
        out.translation = MirrorX(float(in.translation[0]), float(in.translation[1]), float(in.translation[2]));
    if (in.rotation.size() == 4)
        out.rotation = MirrorX(float(in.rotation[0]), float(in.rotation[1]), float(in.rotation[2]), float(in.rotation[3]));
    // Scale has no handedness, so mirroring leaves it alone.
    if (in.scale.size() == 3) out.scale = {float(in.scale[0]), float(in.scale[1]), float(in.scale[2])};
}

// One conversion from a parsed glTF to a Model. It keeps references to both, so they must outlive
// it, and its lookup tables are filled by AddNode() and FindBones() for the later steps; Run() is
// meant to be called once.
class Converter {
public:
    Converter(const tinygltf::Model& gltf, Model& out) : gltf_(gltf), out_(out) {}

    bool Run(std::string& error) {
        // A file that names no default scene has -1 here and gets its first one.
        const int sceneIndex = gltf_.defaultScene >= 0 ? gltf_.defaultScene : 0;
        if (gltf_.scenes.empty() || sceneIndex >= static_cast<int>(gltf_.scenes.size())) {
            error = "no scene";
            return false;
        }
        for (int root : gltf_.scenes[sceneIndex].nodes)
            if (!AddNode(root, -1, error)) return false;
        FindBones();
        // The root bone counts towards the limit, so with kMaxBones at 32 a model can have 31
        // moving nodes and joints.
        if (out_.bones.size() > size_t(Model::kMaxBones)) {
            error = "more than " + std::to_string(Model::kMaxBones) + " moving nodes and joints";
            return false;
        }
        // Images keep the file's order, unused ones included, because a part's image number is the
        // glTF index.
        for (const auto& image : gltf_.images) {
            PngReader::Image copy;
            copy.width = image.width;
            copy.height = image.height;
            copy.rgba = image.image;
            out_.images.push_back(std::move(copy));
        }
        for (size_t i = 0; i < out_.nodes.size(); ++i)
            if (!AddMeshOf(static_cast<int>(i), error)) return false;
        // Grown a primitive at a time; the model is kept for the run (batches merge from it).
        for (Model::Part& part : out_.parts) {
            part.mesh.vertices.shrink_to_fit();
            part.mesh.indices.shrink_to_fit();
        }
        if (!ReadClips(error)) return false;
        Measure();
        return true;
    }

private:
    // Adds a node and then its children, depth first, so a parent's index is always lower than its
    // children's. A node met twice, through a loop or a second parent, is refused, which also ends
    // the recursion.
    bool AddNode(int index, int parent, std::string& error) {
        if (index < 0 || index >= static_cast<int>(gltf_.nodes.size()) || ourIndex_.count(index)) {
            error = "bad node hierarchy";
            return false;
        }
        const int ours = static_cast<int>(out_.nodes.size());
        // Entered before the children are visited, so a loop back to this node is noticed.
        ourIndex_[index] = ours;
        gltfIndex_.push_back(index);
        // This reference holds only until the children are added, as growing the vector can move
        // the nodes.
        Model::Node& node = out_.nodes.emplace_back();
        node.name = gltf_.nodes[index].name;
        node.parent = parent;
        ReadPlacement(gltf_.nodes[index], node);
        // The node's placement in the model at rest. The parent's is already in rest_ because
        // parents come first.
        const Mat4 world = parent >= 0 ? rest_[parent] * NodeMatrix(node) : NodeMatrix(node);
        rest_.push_back(world);
        for (int child : gltf_.nodes[index].children)
            if (!AddNode(child, ours, error)) return false;
        return true;
    }

    // The index in out_.nodes of a glTF node, or -1 for one the chosen scene does not reach.
    int Ours(int gltfNode) const {
        auto it = ourIndex_.find(gltfNode);
        return it == ourIndex_.end() ? -1 : it->second;
    }

    // Numbers the bones: the root, then the joints of the skins, then the movable nodes that are
    // not joints already. Vertices store these numbers, so this has to run before any mesh is
    // added.
    void FindBones() {
        out_.bones.push_back({});  // the root
        boneOfNode_.assign(out_.nodes.size(), -1);
        std::vector<bool> movable(out_.nodes.size(), false);
        for (size_t i = 0; i < out_.nodes.size(); ++i) {
            // The mark counts only as a boolean true in the node's extras; a number or a string is
            // ignored.
            const auto& extras = gltf_.nodes[gltfIndex_[i]].extras;
            if (extras.IsObject() && extras.Has("movable") && extras.Get("movable").IsBool() && extras.Get("movable").Get<bool>())
                movable[i] = true;
        }
        // A node that a clip targets has to move, whatever the channel changes, so it becomes a
        // bone without a mark.
        for (const auto& animation : gltf_.animations)
            for (const auto& channel : animation.channels)
                if (int n = Ours(channel.target_node); n >= 0) movable[n] = true;
        for (const auto& skin : gltf_.skins) {
            std::vector<float> inverseBinds;
            ReadFloats(gltf_, skin.inverseBindMatrices, 16, inverseBinds);
            for (size_t j = 0; j < skin.joints.size(); ++j) {
                const int n = Ours(skin.joints[j]);
                // Joints outside the scene are passed over, and so is one that an earlier skin
                // made a bone: it keeps that skin's bind matrix.
                if (n < 0 || boneOfNode_[n] >= 0) continue;
                Mat4 inverseBind;
                // Stays the identity when the skin gives no matrix for this joint, as glTF defines
                // it.
                if (inverseBinds.size() >= (j + 1) * 16)
                    for (int k = 0; k < 16; ++k) inverseBind.m[k] = inverseBinds[j * 16 + k];
                boneOfNode_[n] = static_cast<int>(out_.bones.size());
                out_.bones.push_back({n, MirrorX(inverseBind)});
            }
        }
        for (size_t i = 0; i < out_.nodes.size(); ++i)
            if (movable[i] && boneOfNode_[i] < 0) {
                boneOfNode_[i] = static_cast<int>(out_.bones.size());
                // Rigid vertices are stored in model space, so the bone first undoes its rest
                // placement. At rest the two cancel: placement * inverse is the identity.
                out_.bones.push_back({static_cast<int>(i), rest_[i].AffineInverse()});
            }
    }

    // The bone that carries a rigid node: its own or its nearest moving ancestor's (0: the root).
    int CarrierBone(int node) const {
        for (int n = node; n >= 0; n = out_.nodes[n].parent)
            if (boneOfNode_[n] >= 0) return boneOfNode_[n];
        return 0;
    }

    // Finds or makes the part that collects the triangles of one texture; untextured ones share
    // the part with image -1. The reference holds until another part is added.
    Model::Part& PartFor(int image) {
        for (auto& part : out_.parts)
            if (part.image == image) return part;
        Model::Part& part = out_.parts.emplace_back();
        part.image = image;
        return part;
    }

    bool AddMeshOf(int node, std::string& error) {
        const auto& in = gltf_.nodes[gltfIndex_[node]];
        if (in.mesh < 0) return true;
        if (in.mesh >= static_cast<int>(gltf_.meshes.size())) {
            error = "bad mesh index";
            return false;
        }
        // A mesh used by several nodes is added once for each of them, since its vertices are
        // stored with the node's placement worked in.
        for (const auto& primitive : gltf_.meshes[in.mesh].primitives)
            if (!AddPrimitive(node, in.skin, primitive, error)) return false;
        return true;
    }

    bool AddPrimitive(int node, int skin, const tinygltf::Primitive& primitive, std::string& error) {
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES) return true;  // lines and points are not drawn
        auto attribute = [&](const char* name) {
            auto it = primitive.attributes.find(name);
            return it == primitive.attributes.end() ? -1 : it->second;
        };
        std::vector<float> positions, normals, uvs, colors, joints, weights;
        if (!ReadFloats(gltf_, attribute("POSITION"), 3, positions)) {
            error = "a primitive without positions";
            return false;
        }
        const size_t count = positions.size() / 3;
        auto optional = [&](const char* name, int components, std::vector<float>& values) {
            // An absent attribute passes and leaves its vector empty, which the code below takes
            // as "use the default". One that is present must have a value for every position.
            return attribute(name) < 0 || (ReadFloats(gltf_, attribute(name), components, values) && values.size() == count * components);
        };
        if (!optional("NORMAL", 3, normals) || !optional("TEXCOORD_0", 2, uvs) || !optional("COLOR_0", 4, colors) ||
            !optional("JOINTS_0", 4, joints) || !optional("WEIGHTS_0", 4, weights)) {
            error = "a primitive's attribute does not match its positions";
            return false;
        }
        if (attribute("COLOR_0") >= 0 && gltf_.accessors[attribute("COLOR_0")].type == TINYGLTF_TYPE_VEC3)
            for (size_t i = 0; i < count; ++i) colors[i * 4 + 3] = 1;
        std::vector<uint32_t> indices;
        // The count must be a multiple of three, as the winding loop below takes whole triangles.
        if (!ReadIndices(gltf_, primitive.indices, count, indices) || indices.size() % 3 != 0) {
            error = "bad triangle indices";
            return false;
        }

        Surface surface = SurfaceOf(primitive.material);
        // Looked up only after the checks above, so a refused primitive adds no vertices to a
        // part.
        Model::Part& part = PartFor(surface.image);
        // Skinning needs both joints and weights; with either missing the mesh is treated as rigid
        // and follows its node.
        const bool skinned = skin >= 0 && skin < static_cast<int>(gltf_.skins.size()) && !joints.empty() && !weights.empty();
        const int carrier = CarrierBone(node);
        // Rigid vertices are stored in the model's rest pose, like a skin's bind pose: their bone
        // (the root, or a moving node with the inverse of its rest placement) moves them from there.
        const Mat4 place = skinned ? Mat4{} : rest_[node];
        // Earlier primitives may already be in this part, so this one's indices are moved up by
        // the vertices before it.
        const auto base = static_cast<uint32_t>(part.mesh.vertices.size());
        for (size_t i = 0; i < count; ++i) {
            MeshVertex& v = part.mesh.vertices.emplace_back();
            // Mirrored first and placed second, because rest_ is already in our axes.
            const Vec3 p = place.TransformPoint(MirrorX(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]));
            v.px = p.x, v.py = p.y, v.pz = p.z;
            // Without normals in the file a vertex keeps MeshVertex's default, straight up.
            if (!normals.empty()) {
                const Vec3 n = place.TransformDirection(MirrorX(normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2])).Normalized();
                v.nx = n.x, v.ny = n.y, v.nz = n.z;
            }
            if (!uvs.empty()) v.u = uvs[i * 2], v.v = 1 - uvs[i * 2 + 1];  // glTF's v runs down the image
            const float* c = colors.empty() ? nullptr : &colors[i * 4];
            // The material's colour and the vertex colour multiply: 0.5 and 0.8 give 0.4.
            v.r = surface.color[0] * (c ? c[0] : 1);
            v.g = surface.color[1] * (c ? c[1] : 1);
            v.b = surface.color[2] * (c ? c[2] : 1);
            v.paint = surface.paint ? 1.0f : 0.0f;
            v.glow = surface.glow;
            if (skinned) {
                const auto& skinJoints = gltf_.skins[skin].joints;
                for (int k = 0; k < 4; ++k) {
                    // The file's number is a place in the skin's joint list, not a node or a bone.
                    // A 2 might lead to glTF node 7 there, which is our node 4 and carries bone 3,
                    // and the 3 is stored. A number outside the list falls back to the root bone.
                    const float j = joints[i * 4 + k];
                    const bool listed = j >= 0 && j < static_cast<float>(skinJoints.size());
                    const int n = listed ? Ours(skinJoints[static_cast<size_t>(j)]) : -1;
                    v.joints[k] = static_cast<float>(n >= 0 && boneOfNode_[n] >= 0 ? boneOfNode_[n] : 0);
                    v.weights[k] = weights[i * 4 + k];
                }
            } else {
                // The default weights 1 0 0 0 stay, so this one bone moves the vertex fully.
                v.joints[0] = static_cast<float>(carrier);
            }
        }
        // Mirroring X turns every face over: wind them back.
        for (size_t t = 0; t + 2 < indices.size(); t += 3)
            part.mesh.indices.insert(part.mesh.indices.end(), {base + indices[t], base + indices[t + 2], base + indices[t + 1]});
        const bool known = primitive.material >= 0 && primitive.material < static_cast<int>(gltf_.materials.size());
        // The flag belongs to the whole part: one double-sided primitive makes everything with the
        // same texture double-sided.
        if (known && gltf_.materials[primitive.material].doubleSided) part.mesh.doubleSided = true;
        return true;
    }

    // What is kept of a glTF material. The defaults, plain white with no image, paint or glow,
    // serve primitives without a valid material.
    struct Surface {
        float color[3] = {1, 1, 1};
        int image = -1;
        bool paint = false;
        float glow = 0;
    };

    Surface SurfaceOf(int materialIndex) const {
        Surface s;
        if (materialIndex < 0 || materialIndex >= static_cast<int>(gltf_.materials.size())) return s;
        const auto& m = gltf_.materials[materialIndex];
        const auto& factor = m.pbrMetallicRoughness.baseColorFactor;
        for (int i = 0; i < 3 && i < static_cast<int>(factor.size()); ++i) s.color[i] = static_cast<float>(factor[i]);
        const int texture = m.pbrMetallicRoughness.baseColorTexture.index;
        if (texture >= 0 && texture < static_cast<int>(gltf_.textures.size())) {
            // A material names a texture and the texture names an image, so both steps are
            // checked; a bad one leaves the surface untextured.
            const int source = gltf_.textures[texture].source;
            if (source >= 0 && source < static_cast<int>(gltf_.images.size())) s.image = source;
        }
        // True when the name begins with "Paint": "PaintRed" counts, "CarPaint" does not.
        s.paint = m.name.rfind("Paint", 0) == 0;
        const bool emissive = m.emissiveFactor.size() == 3 &&
                              (m.emissiveFactor[0] > 0 || m.emissiveFactor[1] > 0 || m.emissiveFactor[2] > 0);
        if (emissive) {
            // A glowing surface shows its emissive colour.
            for (int i = 0; i < 3; ++i) s.color[i] = std::max(s.color[i], static_cast<float>(m.emissiveFactor[i]));
            // Tests the end of the name: for "BrakeSwitched" it compares the 8 letters from
            // position 5. The length test comes first because the subtraction would wrap round on
            // a shorter name.
            const bool switched = m.name.size() >= 8 && m.name.compare(m.name.size() - 8, 8, "Switched") == 0;
            s.glow = switched ? 2.0f : 1.0f;
        }
        return s;
    }

    bool ReadClips(std::string& error) {
        for (const auto& animation : gltf_.animations) {
            Model::Clip& clip = out_.clips.emplace_back();
            clip.name = animation.name;
            for (const auto& channel : animation.channels) {
                const int node = Ours(channel.target_node);
                // A channel whose node is outside the scene or whose sampler is missing is left
                // out, and the clip keeps its others.
                if (node < 0 || channel.sampler < 0 || channel.sampler >= static_cast<int>(animation.samplers.size())) continue;
                Model::Channel& out = clip.channels.emplace_back();
                out.node = node;
                const std::string& path = channel.target_path;
                const int components = path == "rotation" ? 4 : 3;
                out.path = path == "rotation" ? Model::Path::Rotation : path == "scale" ? Model::Path::Scale : Model::Path::Translation;
                if (path != "rotation" && path != "scale" && path != "translation") {
                    // Other paths, such as morph weights, are not played, so the channel just
                    // added is taken off again; `out` must not be used after this.
                    clip.channels.pop_back();
                    continue;
                }
                const auto& sampler = animation.samplers[channel.sampler];
                // There must be exactly one value per key. A cubic spline sampler stores three per
                // key, so it ends up here and fails the whole load.
                if (!ReadFloats(gltf_, sampler.input, 1, out.times) || !ReadFloats(gltf_, sampler.output, components, out.values) ||
                    out.values.size() != out.times.size() * components || out.times.empty()) {
                    error = "bad clip \"" + animation.name + "\"";
                    return false;
                }
                for (size_t k = 0; k < out.times.size(); ++k) {
                    float* v = &out.values[k * components];
                    // The same mirroring as the nodes' own placements; without it a clip would
                    // move nodes in the file's axes. Scale keys need no change.
                    if (out.path == Model::Path::Translation) v[0] = -v[0];
                    if (out.path == Model::Path::Rotation) v[1] = -v[1], v[2] = -v[2];
                }
                // A clip lasts as long as its longest channel, going by each channel's last key:
                // channels ending at 1.5 and 2 give 2.
                clip.duration = std::max(clip.duration, out.times.back());
            }
        }
        return true;
    }

    // Works out the bounds and the radius of the rest pose from the finished parts, each vertex
    // placed by its first joint alone.
    void Measure() {
        bool first = true;
        float radius2 = 0;
        std::vector<Mat4> bones(out_.bones.size());
        for (size_t b = 0; b < bones.size(); ++b)
            bones[b] = out_.bones[b].node >= 0 ? rest_[out_.bones[b].node] * out_.bones[b].inverseBind : Mat4{};
        for (const auto& part : out_.parts)
            for (const auto& v : part.mesh.vertices) {
                const Vec3 p = bones[static_cast<size_t>(v.joints[0])].TransformPoint({v.px, v.py, v.pz});
                // The first vertex starts both corners, so the origin is not counted in by
                // mistake. A model without vertices keeps the default corners and radius 0.
                if (first) out_.boundsMin = out_.boundsMax = p;
                first = false;
                out_.boundsMin = {std::min(out_.boundsMin.x, p.x), std::min(out_.boundsMin.y, p.y), std::min(out_.boundsMin.z, p.z)};
                out_.boundsMax = {std::max(out_.boundsMax.x, p.x), std::max(out_.boundsMax.y, p.y), std::max(out_.boundsMax.z, p.z)};
                // Squared lengths are compared and one root is taken at the end: (3, 4, 0) gives
                // 25, then 5.
                radius2 = std::max(radius2, p.Dot(p));
            }
        out_.radius = std::sqrt(radius2);
    }

    const tinygltf::Model& gltf_;
    Model& out_;
    // From glTF node index to ours; a node missing here was not reached by the scene.
    std::map<int, int> ourIndex_;
    // The way back, from our node index to the glTF one. It grows in step with out_.nodes and
    // rest_.
    std::vector<int> gltfIndex_;
    // Rest placements in model space, by our node index.
    std::vector<Mat4> rest_;
    // The bone of each of our nodes, or -1 for one that does not move by itself.
    std::vector<int> boneOfNode_;
};

}  // namespace

bool ModelLoader::LoadFromMemory(const uint8_t* bytes, size_t size, Model& out, std::string& error) {
    tinygltf::TinyGLTF reader;
    // Has to be set before parsing, since the images are decoded while the file is read.
    reader.SetImageLoader(DecodeImage, nullptr);
    tinygltf::Model gltf;
    std::string warning;
    if (!reader.LoadBinaryFromMemory(&gltf, &error, &warning, bytes, static_cast<unsigned int>(size))) {
        // The parser can fail without saying why, and callers log this text.
        if (error.empty()) error = "not a glTF binary";
        return false;
    }
    // Emptied only once the parse has worked, so an unreadable file leaves `out` as it was. A
    // failure in Run() can leave it partly filled, so it is to be used only on true.
    out = Model{};
    Converter converter(gltf, out);
    return converter.Run(error);
}

bool ModelLoader::Load(const std::filesystem::path& file, Model& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    // Read whole: a stream iterator costs a call per byte.
    in.seekg(0, std::ios::end);
    // tellg() answers -1 on failure, which the size test below catches before the number is used
    // for an allocation.
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0 || !in) {
        error = "cannot read the file";
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // Cut to what was really read, so a short read does not pass trailing zeros to the parser as
    // file content.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return LoadFromMemory(bytes.data(), bytes.size(), out, error);
}

}  // namespace engine
