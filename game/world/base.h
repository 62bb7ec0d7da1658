// The resource base: every mesh and texture under "data", found by name, with the
// boxes, sight radii and display lists the drawing and collision code ask for.
#pragma once

#include <navro.h>
#include <navro3d.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A mesh's extent in its own frame: its box corners and its farthest reach from
// the upright axis. Worked out once by IndexBase, as the drawing asks for it per
// object and frame.
struct MeshExtent {
    TVector3 Low = {0, 0, 0}, High = {0, 0, 0};
    float Reach = 0;
};

struct PStaticMesh {
    std::string Name;
    TStaticMesh* Mesh = nullptr;
    TVector3 Box = {0, 0, 0}; // the largest X, Y and Z over the vertices
    float Radius = 0;
    std::optional<MeshExtent> Extent; // none for a mesh without vertices
};

struct PFFAnimMesh {
    std::string Name;
    TFFAnimMesh* Mesh = nullptr;
    TVector3 Box = {0, 0, 0};
    float Radius = 0;
    std::vector<MeshExtent> FrameExtents; // per frame, none for a mesh without vertices
};

// The engine's record stays for the whole run; its texels are loaded while they
// can be drawn (see SettleTextures).
struct PTexture {
    std::string Name;
    TTexture* Tex = nullptr;
    bool Pinned = false; // handed out before the first level: its texels always stay
};

// A mesh's display lists are recorded when it is first drawn or when a level that
// names it starts, and freed when a level that does not name it starts.
struct SM_DL {
    std::string Name;
    uint32_t List = 0; // stays 0 for a slot without a mesh
    bool Recorded = false;
};

struct FAM_DL {
    std::string Name;
    // Once recorded: one list per frame, plus a last entry that stays 0.
    std::vector<uint32_t> Lists;
};

constexpr int32_t kBaseCapacity = 4097;

// Name to the first slot of that name, so the drawing and the game step find a
// model in constant time however many the base holds.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
using NameIndex = std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>>;

struct TBase {
    PStaticMesh StaticMeshes[kBaseCapacity];
    PFFAnimMesh AnimMeshes[kBaseCapacity];
    PTexture Textures[kBaseCapacity];
    int32_t StaticCount = 0;
    int32_t AnimCount = 0;
    int32_t TextureCount = 0;
    SM_DL StaticLists[kBaseCapacity];
    FAM_DL AnimLists[kBaseCapacity];
    // Built by IndexBase; the display lists share the slots of their meshes.
    NameIndex StaticIndex, AnimIndex, TextureIndex;
    // A level has chosen its textures: the ones first handed out from now on are
    // the levels' and may be unloaded at the next level.
    bool LevelTextures = false;
};

extern TBase Base;

// Loads every "data/sm/*.sm", "data/fam/*.fam", then "data/tex/*.tga" and "*.jpg".
void LoadBase();
// Records the display lists not recorded yet: one per static mesh and one per frame
// of every animated mesh.
void BuildLists();
// At a level's start: keeps or records the lists of the given models (the static
// mesh of each name, and the animated meshes whose name up to its first "." is the
// model's, as an enemy's walk and top) and frees every other, so a level holds the
// lists it draws. A model drawn later (a decoration, the editor's) records its own.
void SettleLists(const std::vector<std::string>& modelNames);
// Meshes whose display lists are recorded now.
int32_t RecordedListCount();
// Rebuilds the name index and the meshes' extents from the tables; LoadBase does it,
// and so must code that fills the tables by hand.
void IndexBase();

TStaticMesh* StaticMeshOf(const std::string& name);
TFFAnimMesh* AnimMeshOf(const std::string& name);
float StaticRadius(const std::string& name);
float AnimRadius(const std::string& name);
// A component that is exactly 0 reads (and is stored) as 6.0; a miss gives (6, 6, 6).
TVector3 StaticBox(const std::string& name);
TVector3 AnimBox(const std::string& name); // a miss gives (0, 0, 0)
// nullptr for a name that is not loaded, a mesh without vertices or a frame it lacks.
const MeshExtent* StaticExtent(std::string_view name);
const MeshExtent* AnimFrameExtent(std::string_view name, int32_t frame);
// By the name cut at its first "."; a miss gives the first texture. The texture's
// texels are loaded by then, whenever it was last unloaded.
TTexture* TextureOf(const std::string& name);
// Textures are read from their files when first asked for. The ones handed out
// before the first level (the menus, the sky, the GUI: some are kept by pointer)
// stay; at a level's start this unloads every other texture that none of the given
// model names uses, and loads the ones they use, side by side. What the drawing
// asks for later (decorations, effects, the HUD) TextureOf loads on the spot.
void SettleTextures(const std::vector<std::string>& modelNames);
// Every texture loaded and kept, as if all were handed out before the first level.
void KeepAllTextures();
// Textures whose texels are loaded now.
int32_t ResidentTextureCount();
void DrawStatic(const std::string& name);
// Draws nothing for a name that is not loaded or a frame outside the mesh.
void DrawAnim(const std::string& name, int32_t frame);
