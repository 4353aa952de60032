#include "engine/render/ModelLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "engine/render/GlbFile.h"

namespace engine {

namespace {

// glTF to our axes: mirror X.
Vec3 MirrorX(float x, float y, float z) { return {-x, y, z}; }
Quat MirrorX(float x, float y, float z, float w) { return {x, -y, -z, w}; }

Mat4 MirrorX(const Mat4& m) {
    Mat4 r = m;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            if ((row == 0) != (col == 0)) r.At(row, col) = -r.At(row, col);
    return r;
}

using nlohmann::json;

bool ReadIndices(const GlbFile& glb, int accessorIndex, size_t vertexCount, std::vector<uint32_t>& out) {
    std::vector<float> values;
    if (accessorIndex < 0) {
        out.resize(vertexCount);
        for (size_t i = 0; i < vertexCount; ++i) out[i] = static_cast<uint32_t>(i);
        return true;
    }
    if (!glb.ReadFloats(accessorIndex, 1, values)) return false;
    out.resize(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        out[i] = static_cast<uint32_t>(values[i]);
        if (out[i] >= vertexCount) return false;
    }
    return true;
}

Mat4 NodeMatrix(const Model::Node& n) { return Mat4::FromTrs(n.translation, n.rotation, n.scale); }

// Reads a node's placement; a matrix is split into translation, rotation and scale.
void ReadPlacement(const json& in, Model::Node& out) {
    if (const std::vector<double> matrix = GlbFile::Numbers(in, "matrix"); matrix.size() == 16) {
        Mat4 m;
        for (int i = 0; i < 16; ++i) m.m[i] = static_cast<float>(matrix[i]);
        m = MirrorX(m);
        out.translation = m.Translation();
        Vec3 cols[3];
        for (int c = 0; c < 3; ++c) {
            cols[c] = {m.At(0, c), m.At(1, c), m.At(2, c)};
            out.scale.x = c == 0 ? cols[c].Length() : out.scale.x;
            out.scale.y = c == 1 ? cols[c].Length() : out.scale.y;
            out.scale.z = c == 2 ? cols[c].Length() : out.scale.z;
        }
        const Vec3 x = cols[0].Normalized(), y = cols[1].Normalized(), z = cols[2].Normalized();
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
    if (const auto t = GlbFile::Numbers(in, "translation"); t.size() == 3) out.translation = MirrorX(float(t[0]), float(t[1]), float(t[2]));
    if (const auto r = GlbFile::Numbers(in, "rotation"); r.size() == 4)
        out.rotation = MirrorX(float(r[0]), float(r[1]), float(r[2]), float(r[3]));
    if (const auto k = GlbFile::Numbers(in, "scale"); k.size() == 3) out.scale = {float(k[0]), float(k[1]), float(k[2])};
}

class Converter {
public:
    Converter(const GlbFile& glb, Model& out)
        : glb_(glb), json_(glb.Json()), nodes_(GlbFile::Array(json_, "nodes")), out_(out) {}

    bool Run(std::string& error) {
        const int defaultScene = GlbFile::Int(json_, "scene", -1);
        const json* scene = GlbFile::Element(json_, "scenes", defaultScene >= 0 ? defaultScene : 0);
        if (!scene) {
            error = "no scene";
            return false;
        }
        for (int root : GlbFile::Ints(*scene, "nodes"))
            if (!AddNode(root, -1, error)) return false;
        FindBones();
        if (out_.bones.size() > size_t(Model::kMaxBones)) {
            error = "more than " + std::to_string(Model::kMaxBones) + " moving nodes and joints";
            return false;
        }
        for (const json& image : GlbFile::Array(json_, "images"))
            if (!ReadImage(image, error)) return false;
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
    bool AddNode(int index, int parent, std::string& error) {
        if (index < 0 || index >= static_cast<int>(nodes_.size()) || ourIndex_.count(index)) {
            error = "bad node hierarchy";
            return false;
        }
        const int ours = static_cast<int>(out_.nodes.size());
        ourIndex_[index] = ours;
        gltfIndex_.push_back(index);
        Model::Node& node = out_.nodes.emplace_back();
        const json& in = nodes_[size_t(index)];
        node.name = GlbFile::String(in, "name");
        node.parent = parent;
        ReadPlacement(in, node);
        const Mat4 world = parent >= 0 ? rest_[parent] * NodeMatrix(node) : NodeMatrix(node);
        rest_.push_back(world);
        for (int child : GlbFile::Ints(in, "children"))
            if (!AddNode(child, ours, error)) return false;
        return true;
    }

    int Ours(int gltfNode) const {
        auto it = ourIndex_.find(gltfNode);
        return it == ourIndex_.end() ? -1 : it->second;
    }

    void FindBones() {
        out_.bones.push_back({});  // the root
        boneOfNode_.assign(out_.nodes.size(), -1);
        std::vector<bool> movable(out_.nodes.size(), false);
        for (size_t i = 0; i < out_.nodes.size(); ++i) {
            if (GlbFile::Bool(GlbFile::Object(nodes_[size_t(gltfIndex_[i])], "extras"), "movable", false)) movable[i] = true;
        }
        for (const json& animation : GlbFile::Array(json_, "animations"))
            for (const json& channel : GlbFile::Array(animation, "channels"))
                if (int n = Ours(GlbFile::Int(GlbFile::Object(channel, "target"), "node", -1)); n >= 0) movable[n] = true;
        for (const json& skin : GlbFile::Array(json_, "skins")) {
            std::vector<float> inverseBinds;
            glb_.ReadFloats(GlbFile::Int(skin, "inverseBindMatrices", -1), 16, inverseBinds);
            const std::vector<int> joints = GlbFile::Ints(skin, "joints");
            for (size_t j = 0; j < joints.size(); ++j) {
                const int n = Ours(joints[j]);
                if (n < 0 || boneOfNode_[n] >= 0) continue;
                Mat4 inverseBind;
                if (inverseBinds.size() >= (j + 1) * 16)
                    for (int k = 0; k < 16; ++k) inverseBind.m[k] = inverseBinds[j * 16 + k];
                boneOfNode_[n] = static_cast<int>(out_.bones.size());
                out_.bones.push_back({n, MirrorX(inverseBind)});
            }
        }
        for (size_t i = 0; i < out_.nodes.size(); ++i)
            if (movable[i] && boneOfNode_[i] < 0) {
                boneOfNode_[i] = static_cast<int>(out_.bones.size());
                out_.bones.push_back({static_cast<int>(i), rest_[i].AffineInverse()});
            }
    }

    // The bone that carries a rigid node: its own or its nearest moving ancestor's (0: the root).
    int CarrierBone(int node) const {
        for (int n = node; n >= 0; n = out_.nodes[n].parent)
            if (boneOfNode_[n] >= 0) return boneOfNode_[n];
        return 0;
    }

    Model::Part& PartFor(int image) {
        for (auto& part : out_.parts)
            if (part.image == image) return part;
        Model::Part& part = out_.parts.emplace_back();
        part.image = image;
        return part;
    }

    bool AddMeshOf(int node, std::string& error) {
        const json& in = nodes_[size_t(gltfIndex_[node])];
        const int meshIndex = GlbFile::Int(in, "mesh", -1);
        if (meshIndex < 0) return true;
        const json* mesh = GlbFile::Element(json_, "meshes", meshIndex);
        if (!mesh) {
            error = "bad mesh index";
            return false;
        }
        for (const json& primitive : GlbFile::Array(*mesh, "primitives"))
            if (!AddPrimitive(node, GlbFile::Int(in, "skin", -1), primitive, error)) return false;
        return true;
    }

    bool AddPrimitive(int node, int skin, const json& primitive, std::string& error) {
        constexpr int kTriangles = 4;
        if (GlbFile::Int(primitive, "mode", kTriangles) != kTriangles) return true;  // lines and points are not drawn
        const json& attributes = GlbFile::Object(primitive, "attributes");
        auto attribute = [&](const char* name) { return GlbFile::Int(attributes, name, -1); };
        std::vector<float> positions, normals, uvs, colors, joints, weights;
        if (!glb_.ReadFloats(attribute("POSITION"), 3, positions)) {
            error = "a primitive without positions";
            return false;
        }
        const size_t count = positions.size() / 3;
        auto optional = [&](const char* name, int components, std::vector<float>& values) {
            return attribute(name) < 0 || (glb_.ReadFloats(attribute(name), components, values) && values.size() == count * components);
        };
        if (!optional("NORMAL", 3, normals) || !optional("TEXCOORD_0", 2, uvs) || !optional("COLOR_0", 4, colors) ||
            !optional("JOINTS_0", 4, joints) || !optional("WEIGHTS_0", 4, weights)) {
            error = "a primitive's attribute does not match its positions";
            return false;
        }
        if (const json* accessor = GlbFile::Element(json_, "accessors", attribute("COLOR_0"));
            accessor && GlbFile::String(*accessor, "type") == "VEC3")
            for (size_t i = 0; i < count; ++i) colors[i * 4 + 3] = 1;
        std::vector<uint32_t> indices;
        if (!ReadIndices(glb_, GlbFile::Int(primitive, "indices", -1), count, indices) || indices.size() % 3 != 0) {
            error = "bad triangle indices";
            return false;
        }

        const int material = GlbFile::Int(primitive, "material", -1);
        Surface surface = SurfaceOf(material);
        Model::Part& part = PartFor(surface.image);
        const json* skinJson = GlbFile::Element(json_, "skins", skin);
        const bool skinned = skinJson && !joints.empty() && !weights.empty();
        const std::vector<int> skinJoints = skinned ? GlbFile::Ints(*skinJson, "joints") : std::vector<int>{};
        const int carrier = CarrierBone(node);
        // Rigid vertices are stored in the model's rest pose, like a skin's bind pose: their bone
        // (the root, or a moving node with the inverse of its rest placement) moves them from there.
        const Mat4 place = skinned ? Mat4{} : rest_[node];
        const auto base = static_cast<uint32_t>(part.mesh.vertices.size());
        for (size_t i = 0; i < count; ++i) {
            MeshVertex& v = part.mesh.vertices.emplace_back();
            const Vec3 p = place.TransformPoint(MirrorX(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]));
            v.px = p.x, v.py = p.y, v.pz = p.z;
            if (!normals.empty()) {
                const Vec3 n = place.TransformDirection(MirrorX(normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2])).Normalized();
                v.nx = n.x, v.ny = n.y, v.nz = n.z;
            }
            if (!uvs.empty()) v.u = uvs[i * 2], v.v = 1 - uvs[i * 2 + 1];  // glTF's v runs down the image
            const float* c = colors.empty() ? nullptr : &colors[i * 4];
            v.r = surface.color[0] * (c ? c[0] : 1);
            v.g = surface.color[1] * (c ? c[1] : 1);
            v.b = surface.color[2] * (c ? c[2] : 1);
            v.paint = surface.paint ? 1.0f : 0.0f;
            v.glow = surface.glow;
            if (skinned) {
                for (int k = 0; k < 4; ++k) {
                    const auto j = static_cast<size_t>(joints[i * 4 + k]);
                    const int n = j < skinJoints.size() ? Ours(skinJoints[j]) : -1;
                    v.joints[k] = static_cast<float>(n >= 0 && boneOfNode_[n] >= 0 ? boneOfNode_[n] : 0);
                    v.weights[k] = weights[i * 4 + k];
                }
            } else {
                v.joints[0] = static_cast<float>(carrier);
            }
        }
        // Mirroring X turns every face over: wind them back.
        for (size_t t = 0; t + 2 < indices.size(); t += 3)
            part.mesh.indices.insert(part.mesh.indices.end(), {base + indices[t], base + indices[t + 2], base + indices[t + 1]});
        if (const json* m = GlbFile::Element(json_, "materials", material); m && GlbFile::Bool(*m, "doubleSided", false))
            part.mesh.doubleSided = true;
        return true;
    }

    struct Surface {
        float color[3] = {1, 1, 1};
        int image = -1;
        bool paint = false;
        float glow = 0;
    };

    Surface SurfaceOf(int materialIndex) const {
        Surface s;
        const json* m = GlbFile::Element(json_, "materials", materialIndex);
        if (!m) return s;
        const json& pbr = GlbFile::Object(*m, "pbrMetallicRoughness");
        const std::vector<double> factor = GlbFile::Numbers(pbr, "baseColorFactor");
        for (int i = 0; i < 3 && i < static_cast<int>(factor.size()); ++i) s.color[i] = static_cast<float>(factor[i]);
        const int texture = GlbFile::Int(GlbFile::Object(pbr, "baseColorTexture"), "index", -1);
        if (const json* t = GlbFile::Element(json_, "textures", texture)) s.image = GlbFile::Int(*t, "source", -1);
        const std::string name = GlbFile::String(*m, "name");
        s.paint = name.rfind("Paint", 0) == 0;
        const std::vector<double> glow = GlbFile::Numbers(*m, "emissiveFactor");
        const bool emissive = glow.size() == 3 && (glow[0] > 0 || glow[1] > 0 || glow[2] > 0);
        if (emissive) {
            // A glowing surface shows its emissive colour.
            for (int i = 0; i < 3; ++i) s.color[i] = std::max(s.color[i], static_cast<float>(glow[i]));
            const bool switched = name.size() >= 8 && name.compare(name.size() - 8, 8, "Switched") == 0;
            s.glow = switched ? 2.0f : 1.0f;
        }
        return s;
    }

    bool ReadClips(std::string& error) {
        for (const json& animation : GlbFile::Array(json_, "animations")) {
            Model::Clip& clip = out_.clips.emplace_back();
            clip.name = GlbFile::String(animation, "name");
            for (const json& channel : GlbFile::Array(animation, "channels")) {
                const json& target = GlbFile::Object(channel, "target");
                const int node = Ours(GlbFile::Int(target, "node", -1));
                const json* sampler = GlbFile::Element(animation, "samplers", GlbFile::Int(channel, "sampler", -1));
                if (node < 0 || !sampler) continue;
                Model::Channel& out = clip.channels.emplace_back();
                out.node = node;
                const std::string path = GlbFile::String(target, "path");
                const int components = path == "rotation" ? 4 : 3;
                out.path = path == "rotation" ? Model::Path::Rotation : path == "scale" ? Model::Path::Scale : Model::Path::Translation;
                if (path != "rotation" && path != "scale" && path != "translation") {
                    clip.channels.pop_back();
                    continue;
                }
                if (!glb_.ReadFloats(GlbFile::Int(*sampler, "input", -1), 1, out.times) ||
                    !glb_.ReadFloats(GlbFile::Int(*sampler, "output", -1), components, out.values) ||
                    out.values.size() != out.times.size() * components || out.times.empty()) {
                    error = "bad clip \"" + clip.name + "\"";
                    return false;
                }
                for (size_t k = 0; k < out.times.size(); ++k) {
                    float* v = &out.values[k * components];
                    if (out.path == Model::Path::Translation) v[0] = -v[0];
                    if (out.path == Model::Path::Rotation) v[1] = -v[1], v[2] = -v[2];
                }
                clip.duration = std::max(clip.duration, out.times.back());
            }
        }
        return true;
    }

    void Measure() {
        bool first = true;
        float radius2 = 0;
        std::vector<Mat4> bones(out_.bones.size());
        for (size_t b = 0; b < bones.size(); ++b)
            bones[b] = out_.bones[b].node >= 0 ? rest_[out_.bones[b].node] * out_.bones[b].inverseBind : Mat4{};
        for (const auto& part : out_.parts)
            for (const auto& v : part.mesh.vertices) {
                const Vec3 p = bones[static_cast<size_t>(v.joints[0])].TransformPoint({v.px, v.py, v.pz});
                if (first) out_.boundsMin = out_.boundsMax = p;
                first = false;
                out_.boundsMin = {std::min(out_.boundsMin.x, p.x), std::min(out_.boundsMin.y, p.y), std::min(out_.boundsMin.z, p.z)};
                out_.boundsMax = {std::max(out_.boundsMax.x, p.x), std::max(out_.boundsMax.y, p.y), std::max(out_.boundsMax.z, p.z)};
                radius2 = std::max(radius2, p.Dot(p));
            }
        out_.radius = std::sqrt(radius2);
    }

    // Images decoded in the file's order: a texture's source indexes them.
    bool ReadImage(const json& image, std::string& error) {
        const uint8_t* bytes = nullptr;
        size_t size = 0;
        if (!glb_.ViewBytes(GlbFile::Int(image, "bufferView", -1), bytes, size)) {
            error = "an image outside the file";
            return false;
        }
        PngReader::Image& decoded = out_.images.emplace_back();
        const char* why = "";
        if (!PngReader::Decode(bytes, size, decoded, why)) {
            error = std::string("an image: ") + why;
            return false;
        }
        return true;
    }

    const GlbFile& glb_;
    const json& json_;
    const json& nodes_;
    Model& out_;
    std::map<int, int> ourIndex_;
    std::vector<int> gltfIndex_;
    std::vector<Mat4> rest_;
    std::vector<int> boneOfNode_;
};

}  // namespace

bool ModelLoader::LoadFromMemory(const uint8_t* bytes, size_t size, Model& out, std::string& error) {
    GlbFile glb;
    if (!glb.Open(bytes, size, error)) return false;
    out = Model{};
    Converter converter(glb, out);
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
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0 || !in) {
        error = "cannot read the file";
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    bytes.resize(static_cast<size_t>(in.gcount()));
    return LoadFromMemory(bytes.data(), bytes.size(), out, error);
}

}  // namespace engine
