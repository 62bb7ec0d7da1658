/*
 * Turns a model file into a mesh made of shared faces plus one list of vertex positions per frame.
 * After reading the scene it collects the triangle meshes with their nodes, builds faces and
 * texture coordinates once, then computes positions for one pose or for a series of animation
 * times. Files with whole key frames take another path, which reads the file again for each frame.
 * Faces and positions are built separately and agree only because both walk the same list of
 * placed meshes in the same order. Scaling, turning and centring come last, over all frames
 * together.
 */
#include "import.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>

namespace meshconv {
namespace {

// Texture coordinates stay as Assimp gives them: v = 0 at the picture's bottom
// row, the convention the engine uploads pictures in.
constexpr unsigned kSteps =
    aiProcess_Triangulate | aiProcess_JoinIdenticalVertices | aiProcess_SortByPType;
// Used when neither a frame count nor a rate is given.
constexpr int kDefaultFrames = 16;

// Keeps the message and returns what the caller reports failure with: false,
// or a null pointer.
template <typename Result = bool> Result fail(std::string& error, const std::string& text) {
    error = text;
    return Result{};
}

// A mesh of the scene with the node that places it.
struct Placed {
    const aiNode* node;
    const aiMesh* mesh;
};

// Walks the tree depth first, and the resulting order fixes vertex numbering and group order. A
// mesh used by two nodes is listed twice, so it gets two sets of vertices. Meshes of points or
// lines are dropped; the sort by primitive type in kSteps has already separated them from
// triangles.
void collect(const aiScene* scene, const aiNode* node, std::vector<Placed>& out) {
    for (unsigned i = 0; i < node->mNumMeshes; ++i) {
        const aiMesh* mesh = scene->mMeshes[node->mMeshes[i]];
        if (mesh->mPrimitiveTypes & aiPrimitiveType_TRIANGLE) out.push_back({node, mesh});
    }
    for (unsigned i = 0; i < node->mNumChildren; ++i) collect(scene, node->mChildren[i], out);
}

// Index of the last key at or before t, or 0 when t comes before them all. Needs keys in ascending
// time and n above 0. With keys at 0, 10 and 20, t = 10 gives 1 and t = 25 gives 2.
template <typename Key> size_t key_before(const Key* keys, unsigned n, double t) {
    size_t i = 0;
    while (i + 1 < n && keys[i + 1].mTime <= t) ++i;
    return i;
}

// Linear interpolation between the two keys around t. With keys at 10 and 20, t = 15 gives f =
// 0.5. The fallback is returned for a channel without keys.
aiVector3D sample(const aiVectorKey* keys, unsigned n, double t, aiVector3D fallback) {
    if (n == 0) return fallback;
    const size_t i = key_before(keys, n, t);
    // Before the first key and after the last one the value is held, not extrapolated.
    if (i + 1 >= n || t <= keys[i].mTime) return keys[i].mValue;
    const double span = keys[i + 1].mTime - keys[i].mTime;
    const float f = span > 0 ? float((t - keys[i].mTime) / span) : 0;
    return keys[i].mValue + (keys[i + 1].mValue - keys[i].mValue) * f;
}

aiQuaternion sample(const aiQuatKey* keys, unsigned n, double t, aiQuaternion fallback) {
    if (n == 0) return fallback;
    const size_t i = key_before(keys, n, t);
    if (i + 1 >= n || t <= keys[i].mTime) return keys[i].mValue;
    const double span = keys[i + 1].mTime - keys[i].mTime;
    const float f = span > 0 ? float((t - keys[i].mTime) / span) : 0;
    aiQuaternion out;
    // Rotations are interpolated along the sphere, since blending components as for vectors would
    // not keep unit length. Normalising removes what rounding adds.
    aiQuaternion::Interpolate(out, keys[i].mValue, keys[i + 1].mValue, f);
    return out.Normalize();
}

// Every node's transform to the scene at time t of animation (or at rest).
void place_nodes(const aiNode* node, const aiMatrix4x4& parent, const aiAnimation* animation,
                 double t, std::map<const aiNode*, aiMatrix4x4>& out) {
    aiMatrix4x4 local = node->mTransformation;
    if (animation)
        for (unsigned c = 0; c < animation->mNumChannels; ++c) {
            const aiNodeAnim* ch = animation->mChannels[c];
            // Channels are tied to nodes by name alone, and the first match is used.
            if (std::strcmp(ch->mNodeName.C_Str(), node->mName.C_Str()) != 0) continue;
            aiVector3D restScale, restPos;
            aiQuaternion restRot;
            // An animated transform replaces the node's own one entirely, so the rest pose is
            // split up to supply whichever of scale, rotation or position has no keys.
            node->mTransformation.Decompose(restScale, restRot, restPos);
            const aiVector3D s = sample(ch->mScalingKeys, ch->mNumScalingKeys, t, restScale);
            const aiQuaternion r = sample(ch->mRotationKeys, ch->mNumRotationKeys, t, restRot);
            const aiVector3D p = sample(ch->mPositionKeys, ch->mNumPositionKeys, t, restPos);
            local = aiMatrix4x4(s, r, p);
            break;
        }
    // A point goes through the node's own transform first and the parent's after it, so parents
    // must be placed before their children.
    const aiMatrix4x4 global = parent * local;
    out[node] = global;
    for (unsigned i = 0; i < node->mNumChildren; ++i)
        place_nodes(node->mChildren[i], global, animation, t, out);
}

// Depth-first search; the first node of that name is returned, or null if there is none.
const aiNode* find_node(const aiNode* node, const aiString& name) {
    if (node->mName == name) return node;
    for (unsigned i = 0; i < node->mNumChildren; ++i)
        if (const aiNode* found = find_node(node->mChildren[i], name)) return found;
    return nullptr;
}

// Positions of every placed mesh, in order, at one pose of the scene.
std::vector<meshio::Vec3> pose_positions(const aiScene* scene, const std::vector<Placed>& placed,
                                         const aiAnimation* animation, double t) {
    std::map<const aiNode*, aiMatrix4x4> nodes;
    // The whole tree is placed once per pose, because bones may refer to nodes anywhere in it, not
    // just to those that hold meshes.
    place_nodes(scene->mRootNode, aiMatrix4x4(), animation, t, nodes);
    std::vector<meshio::Vec3> out;
    for (const Placed& p : placed) {
        const aiMesh* m = p.mesh;
        std::vector<aiVector3D> moved(m->mNumVertices, aiVector3D(0, 0, 0));
        if (m->mNumBones == 0) {
            for (unsigned v = 0; v < m->mNumVertices; ++v)
                moved[v] = nodes[p.node] * m->mVertices[v];
        } else {
            // Skinned: each bone's pose times its inverse bind matrix, weighted.
            std::vector<float> weight(m->mNumVertices, 0);
            for (unsigned b = 0; b < m->mNumBones; ++b) {
                const aiBone* bone = m->mBones[b];
                const aiNode* node = find_node(scene->mRootNode, bone->mName);
                // The offset matrix takes a vertex from mesh space to the bone's space, and the
                // bone's node takes it on to the scene. The mesh's own node is therefore not
                // applied to skinned vertices. A bone without a node is treated as if its node
                // were the identity.
                const aiMatrix4x4 skin = (node ? nodes[node] : aiMatrix4x4()) * bone->mOffsetMatrix;
                for (unsigned w = 0; w < bone->mNumWeights; ++w) {
                    const aiVertexWeight& vw = bone->mWeights[w];
                    // An index past the mesh would write outside moved and weight.
                    if (vw.mVertexId >= m->mNumVertices) continue;
                    moved[vw.mVertexId] += (skin * m->mVertices[vw.mVertexId]) * vw.mWeight;
                    weight[vw.mVertexId] += vw.mWeight;
                }
            }
            // Dividing by the summed weight corrects vertices whose weights do not add up to 1:
            // two weights of 0.25 are divided by 0.5. A vertex without any weight follows the
            // mesh's node, as it would in an unskinned mesh.
            for (unsigned v = 0; v < m->mNumVertices; ++v)
                moved[v] = weight[v] > 0 ? moved[v] / weight[v] : nodes[p.node] * m->mVertices[v];
        }
        // Meshes are appended one after another, which is the numbering topology assumes when it
        // advances base.
        for (const aiVector3D& v : moved) out.push_back({v.x, v.y, v.z});
    }
    return out;
}

// Faces, groups and texture coordinates of the placed meshes: one group per mesh.
bool topology(const std::vector<Placed>& placed, meshio::Mesh& mesh, std::string& error) {
    size_t base = 0;
    bool anyUv = false;
    // Decided over all meshes first, because the output has a single list of texture coordinates:
    // if one mesh has them, the others need entries too.
    for (const Placed& p : placed) anyUv = anyUv || p.mesh->HasTextureCoords(0);
    for (const Placed& p : placed) {
        const aiMesh* m = p.mesh;
        // Checked before the indices are narrowed. Exactly 65536 vertices still fit, as the
        // highest index is then 65535.
        if (base + m->mNumVertices > 65536)
            return fail(error,
                        "the model has more than 65536 vertices; the format indexes 16 bits");
        std::vector<meshio::Face> group;
        for (unsigned f = 0; f < m->mNumFaces; ++f) {
            const aiFace& face = m->mFaces[f];
            if (face.mNumIndices != 3) continue;
            meshio::Face out;
            for (int k = 0; k < 3; ++k) {
                // Indices are local to their mesh: with base = 100, index 2 becomes 102.
                out.v[k] = uint16_t(base + face.mIndices[k]);
                // There is one texture coordinate per vertex, so the same index serves for both.
                out.t[k] = anyUv ? out.v[k] : 0;
            }
            group.push_back(out);
        }
        // A mesh without coordinates is padded with zeros; otherwise the texture indices of the
        // meshes after it would be shifted.
        if (anyUv)
            for (unsigned v = 0; v < m->mNumVertices; ++v) {
                const aiVector3D uv =
                    m->HasTextureCoords(0) ? m->mTextureCoords[0][v] : aiVector3D();
                mesh.texcoords.push_back({uv.x, uv.y});
            }
        mesh.groups.push_back(std::move(group));
        base += m->mNumVertices;
    }
    return true;
}

// Scale, turn Z-up to Y-up, turn about Y, then (optionally) stand the model on
// the floor, centred.
void adjust(meshio::Mesh& mesh, const ImportOptions& o) {
    const float c = std::cos(o.turn * float(M_PI) / 180), s = std::sin(o.turn * float(M_PI) / 180);
    for (auto& frame : mesh.frames)
        for (meshio::Vec3& p : frame) {
            meshio::Vec3 q{p.x * o.scale, p.y * o.scale, p.z * o.scale};
            // A quarter turn about X: (0, 0, 1) becomes (0, 1, 0). The sign on the last component
            // makes it a rotation and not a mirroring, so faces keep their winding.
            if (o.zUp) q = {q.x, q.z, -q.y};
            // With turn = 90, c is 0 and s is 1, so a point at +Z moves to +X.
            p = {c * q.x + s * q.z, q.y, -s * q.x + c * q.z}; // as glRotatef about +Y
        }
    if (!o.centre) return;
    // One box and one shift serve all frames, which keeps the movement between them; centring each
    // frame by itself would cancel jumps and steps. An x range of 2 to 6 gives a shift of -4.
    meshio::Vec3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
    for (const auto& frame : mesh.frames)
        for (const meshio::Vec3& p : frame) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    const meshio::Vec3 shift{-(lo.x + hi.x) / 2, -lo.y, -(lo.z + hi.z) / 2};
    for (auto& frame : mesh.frames)
        for (meshio::Vec3& p : frame) p = {p.x + shift.x, p.y + shift.y, p.z + shift.z};
}

// Key-frame formats (Quake's MD2 and MD3) keep whole frames of vertices; the
// importer reads one frame at a time, and the count is in the file's header.
struct Keyframes {
    int count = 0;
    bool md3 = false;
};
// Recognises the format by its first four bytes, whatever the file's extension. The byte counts
// tested make sure that the whole field was read: 40 + 4 = 44 and 76 + 4 = 80. An unreadable or
// other file gives a count of 0, which sends import_model down the general path.
Keyframes keyframes_of(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char header[80] = {};
    in.read(header, sizeof header);
    auto int_at = [&](int offset) {
        int32_t v;
        std::memcpy(&v, header + offset, 4);
        return v;
    };
    if (in.gcount() >= 44 && std::memcmp(header, "IDP2", 4) == 0) return {int_at(40), false};
    if (in.gcount() >= 80 && std::memcmp(header, "IDP3", 4) == 0) return {int_at(76), true};
    return {};
}

// Names are tried before numbers, so an animation called "2" wins over the one at index 2. The
// result belongs to the scene and lives no longer than its importer.
const aiAnimation* choose_animation(const aiScene* scene, const std::string& wanted,
                                    std::string& error) {
    if (scene->mNumAnimations == 0)
        return fail<const aiAnimation*>(error, "the file has no animation");
    if (wanted.empty()) return scene->mAnimations[0];
    for (unsigned i = 0; i < scene->mNumAnimations; ++i)
        if (wanted == scene->mAnimations[i]->mName.C_Str()) return scene->mAnimations[i];
    char* end = nullptr;
    const long index = std::strtol(wanted.c_str(), &end, 10);
    // The whole text has to be a number; "1x" stops at the x and is refused.
    if (end && *end == 0 && index >= 0 && index < long(scene->mNumAnimations))
        return scene->mAnimations[index];
    return fail<const aiAnimation*>(error, "no animation \"" + wanted + "\" in the file");
}

bool import_keyframes(const std::string& file, const Keyframes& keys, const ImportOptions& options,
                      meshio::Mesh& mesh, std::string& error, std::string& notes) {
    const int total = keys.count;
    // Asking for more frames than the file has gives each of them once.
    const int count = options.frames > 0 ? std::min(options.frames, total) : total;
    for (int i = 0; i < count; ++i) {
        // Spreads the picks evenly from frame 0. For 16 of 40, i = 1 takes frame 2 and i = 15
        // takes frame 37. The product is computed in 64 bits so that it cannot overflow.
        const int key = int(int64_t(i) * total / count);
        Assimp::Importer importer;
        importer.SetPropertyInteger(
            keys.md3 ? AI_CONFIG_IMPORT_MD3_KEYFRAME : AI_CONFIG_IMPORT_MD2_KEYFRAME, key);
        const aiScene* scene = importer.ReadFile(file, kSteps);
        if (!scene || !scene->mRootNode) return fail(error, importer.GetErrorString());
        std::vector<Placed> placed;
        collect(scene, scene->mRootNode, placed);
        // Faces come from the first key frame, and later frames add only positions. That is why
        // the vertex counts are compared below: the faces must stay in range for every frame.
        if (i == 0 && !topology(placed, mesh, error)) return false;
        // No animation is passed, since the importer has already loaded the vertices of the chosen
        // key frame.
        mesh.frames.push_back(pose_positions(scene, placed, nullptr, 0));
        if (mesh.frames.back().size() != mesh.frames.front().size())
            return fail(error, "key frames differ in vertex count");
    }
    notes += "key frames: " + std::to_string(total) + " in the file, " + std::to_string(count) +
             " taken\n";
    return true;
}

} // namespace

bool import_model(const std::string& file, const ImportOptions& options, meshio::Mesh& mesh,
                  std::string& error, std::string& notes) {
    // Starts from an empty mesh whatever the caller passed in. After a failure it may be partly
    // filled and should not be used.
    mesh = meshio::Mesh{};
    const Keyframes keys = keyframes_of(file);
    if (options.animated && keys.count > 0) {
        if (!import_keyframes(file, keys, options, mesh, error, notes)) return false;
        adjust(mesh, options);
        return true;
    }
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(file, kSteps);
    if (!scene || !scene->mRootNode) return fail(error, importer.GetErrorString());
    std::vector<Placed> placed;
    collect(scene, scene->mRootNode, placed);
    if (placed.empty()) return fail(error, "the file has no triangles");
    for (unsigned i = 0; i < scene->mNumAnimations; ++i) {
        const aiAnimation* a = scene->mAnimations[i];
        // A file may leave the tick rate at 0; 25 ticks per second is assumed then, so 50 ticks
        // last 2 s.
        const double tps = a->mTicksPerSecond > 0 ? a->mTicksPerSecond : 25;
        notes += "animation " + std::to_string(i) + " \"" + a->mName.C_Str() +
                 "\": " + std::to_string(a->mDuration / tps) + " s\n";
    }
    if (!topology(placed, mesh, error)) return false;
    if (!options.animated) {
        mesh.frames.push_back(pose_positions(scene, placed, nullptr, 0));
    } else {
        const aiAnimation* animation = choose_animation(scene, options.animation, error);
        if (!animation) return false;
        const double tps = animation->mTicksPerSecond > 0 ? animation->mTicksPerSecond : 25;
        int frames = options.frames;
        // An explicit frame count wins over the rate. An animation of 2 s at 12 frames per second
        // gives 24 frames, and a very short one still gives 1.
        if (frames <= 0 && options.fps > 0)
            frames = std::max(1, int(std::lround(animation->mDuration / tps * options.fps)));
        // With the default of 16, an animation of 40 ticks is sampled at 0, 2.5, 5 and so on up to
        // 37.5.
        if (frames <= 0) frames = kDefaultFrames;
        // A loop's last moment is its first, so the samples stop one step short.
        for (int f = 0; f < frames; ++f)
            mesh.frames.push_back(
                pose_positions(scene, placed, animation, animation->mDuration * f / frames));
        notes += "sampled " + std::to_string(frames) + " frames of \"" + animation->mName.C_Str() +
                 "\"\n";
    }
    adjust(mesh, options);
    return true;
}

} // namespace meshconv
