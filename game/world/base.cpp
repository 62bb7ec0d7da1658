/*
 * Fills fixed tables of meshes and textures from the data folders and answers lookups by name from
 * hash indexes over those tables. LoadBase runs first: it fills the tables, indexes and measures
 * them through IndexBase, and drops old display lists; code that changes the tables must index
 * them again before a lookup can find the change. A mesh and its display lists share a slot
 * number, so a slot found by name serves both. At a level's start the two Settle functions keep
 * what the given models need and release the rest, while the draw calls and TextureOf bring back
 * on demand whatever is absent.
 */
#include "base.h"

#include "lists.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

// The tables are plain arrays that never grow, so a pointer to a slot stays valid while further
// slots are filled.
TBase Base;

namespace {

// The sight radius: the larger ground extent when it is the largest of the three;
// static meshes whose height dominates (or whose X and Z tie) get 1.0.
float SightRadius(const TVector3& box, bool staticMesh) {
    // The comparisons are strict: a box of (4, 1, 3) gives 4, while (3, 1, 3) and (2, 5, 3) match
    // neither test and leave 0, which stays 0 for an animated mesh.
    float radius = 0;
    if (box.X > box.Y && box.X > box.Z) radius = box.X;
    if (box.Z > box.X && box.Z > box.Y) radius = box.Z;
    if (staticMesh && radius == 0) radius = 1.0f;
    return radius;
}

void LoadStaticMesh(const std::string& folder, const std::string& file) {
    // Files beyond the table's capacity are skipped without a message.
    if (Base.StaticCount >= kBaseCapacity) return;
    PStaticMesh& entry = Base.StaticMeshes[Base.StaticCount];
    // A slot is taken even if Mesh is null afterwards: the name is then found, but with a zero
    // box, a radius of 1.0 and no mesh to draw.
    SMesh_LoadFromFile((folder + file).c_str(), &entry.Mesh);
    entry.Name = StripExt(file);
    entry.Box = {0, 0, 0};
    if (entry.Mesh) SMesh_GetBox(&entry.Box, entry.Mesh);
    entry.Radius = SightRadius(entry.Box, true);
    ++Base.StaticCount;
}

// Works as LoadStaticMesh does, except that a mesh left without a dominant ground extent keeps a
// radius of 0.
void LoadAnimMesh(const std::string& folder, const std::string& file) {
    if (Base.AnimCount >= kBaseCapacity) return;
    PFFAnimMesh& entry = Base.AnimMeshes[Base.AnimCount];
    FFAMesh_LoadFromFile((folder + file).c_str(), &entry.Mesh);
    entry.Name = StripExt(file);
    entry.Box = {0, 0, 0};
    if (entry.Mesh) FFAMesh_GetBox(&entry.Box, entry.Mesh);
    entry.Radius = SightRadius(entry.Box, false);
    ++Base.AnimCount;
}

// Every texture of the listing in its own slot, in listing order; the files are
// read when a texture is first asked for.
void LoadTextures(const std::string& folder, const std::vector<std::string>& files) {
    // The listing is cut to the free slots here, so the loop needs no capacity test of its own.
    const size_t count =
        std::min(files.size(), static_cast<size_t>(kBaseCapacity - Base.TextureCount));
    for (size_t i = 0; i < count; ++i) {
        PTexture& entry = Base.Textures[Base.TextureCount + i];
        entry.Name = StripExt(files[i]);
        entry.Pinned = false;
        // The blob shadow and the light pool are stretched over whole tiles: clamped
        // and without mipmaps their soft edges stay soft.
        const int32_t flags = entry.Name == "flash2" || entry.Name == "shadow" ? 258 : 1025;
        entry.Tex = Tex_Reserve((folder + files[i]).c_str(), -1, flags);
    }
    Base.TextureCount += static_cast<int32_t>(count);
}

// The texture entry TextureOf hands out for a name, or nullptr without textures.
PTexture* TextureEntry(std::string_view name) {
    // The key ends before the first dot, so "wall.big" looks up "wall"; a dot in first place does
    // not cut, as it would leave an empty key.
    const size_t dot = name.find('.');
    const std::string_view key =
        name.substr(0, dot != std::string::npos && dot >= 1 ? dot : name.size());
    const auto found = Base.TextureIndex.find(key);
    // The slot is also compared with the current count, so an index built before the table shrank
    // cannot hand out a slot past its end.
    if (found != Base.TextureIndex.end() && found->second < Base.TextureCount)
        return &Base.Textures[found->second];
    return Base.TextureCount > 0 ? &Base.Textures[0] : nullptr;
}

// The first entry of that name, or nullptr.
template <typename Entry>
Entry* Find(Entry* table, int32_t count, const NameIndex& index, std::string_view name) {
    // The index accepts a string_view directly, so a lookup builds no temporary string.
    const auto found = index.find(name);
    if (found == index.end() || found->second >= count) return nullptr;
    return &table[found->second];
}

// Needs at least one vertex, because the first one seeds both corners; MeasureMeshes checks that
// before calling.
MeshExtent Around(const TVector3* vertices, int32_t count) {
    MeshExtent e{vertices[0], vertices[0], 0};
    float reach = 0;
    for (int32_t i = 0; i < count; ++i) {
        const TVector3& v = vertices[i];
        e.Low = {std::min(e.Low.X, v.X), std::min(e.Low.Y, v.Y), std::min(e.Low.Z, v.Z)};
        e.High = {std::max(e.High.X, v.X), std::max(e.High.Y, v.Y), std::max(e.High.Z, v.Z)};
        // Squares are compared and the root is taken once at the end: a vertex at (3, 9, 4) gives
        // 25, hence a reach of 5, and its height plays no part.
        reach = std::max(reach, v.X * v.X + v.Z * v.Z);
    }
    e.Reach = std::sqrt(reach);
    return e;
}

void MeasureMeshes() {
    for (int32_t i = 0; i < Base.StaticCount; ++i) {
        PStaticMesh& entry = Base.StaticMeshes[i];
        // Cleared first, since IndexBase may run again over a slot that now holds another mesh or
        // none.
        entry.Extent.reset();
        if (entry.Mesh && entry.Mesh->VertexCount > 0)
            entry.Extent = Around(entry.Mesh->Vertices, entry.Mesh->VertexCount);
    }
    for (int32_t i = 0; i < Base.AnimCount; ++i) {
        PFFAnimMesh& entry = Base.AnimMeshes[i];
        entry.FrameExtents.clear();
        // The frame list stays empty here, which makes AnimFrameExtent answer nullptr for every
        // frame of this mesh.
        if (!entry.Mesh || entry.Mesh->VertexCount <= 0) continue;
        for (int32_t f = 0; f < entry.Mesh->FrameCount; ++f)
            entry.FrameExtents.push_back(Around(entry.Mesh->Vertices[f], entry.Mesh->VertexCount));
    }
}

// A list slot belongs to the mesh in the same slot; a new base forgets the lists of
// the old one (their context may be gone).
void ForgetLists() {
    for (SM_DL& entry : Base.StaticLists) entry = SM_DL{};
    for (FAM_DL& entry : Base.AnimLists) entry = FAM_DL{};
}

void RecordStatic(int32_t i) {
    SM_DL& entry = Base.StaticLists[i];
    if (entry.Recorded) return;
    entry.Name = Base.StaticMeshes[i].Name;
    // Set before the mesh test, so a slot without a mesh counts as done and is not tried again at
    // every draw.
    entry.Recorded = true;
    if (!Base.StaticMeshes[i].Mesh) return;
    entry.List = DrawList_Begin();
    SMesh_Draw(Base.StaticMeshes[i].Mesh);
    DrawList_End();
}

void RecordAnim(int32_t i) {
    FAM_DL& entry = Base.AnimLists[i];
    // A non-empty vector is the mark of a recorded mesh; there is no separate flag as for static
    // meshes.
    if (!entry.Lists.empty()) return;
    TFFAnimMesh* mesh = Base.AnimMeshes[i].Mesh;
    entry.Name = Base.AnimMeshes[i].Name;
    const int32_t frames = mesh && mesh->FrameCount > 0 ? mesh->FrameCount : 0;
    // The extra entry keeps the vector non-empty even for a mesh without frames. Three frames give
    // four entries, and the last one stays 0.
    entry.Lists.assign(static_cast<size_t>(frames) + 1, 0);
    for (int32_t f = 0; f < frames; ++f) {
        entry.Lists[f] = DrawList_Begin();
        FFAMesh_Draw(mesh, f);
        DrawList_End();
    }
}

void FreeStatic(int32_t i) {
    SM_DL& entry = Base.StaticLists[i];
    if (entry.List) DrawList_Free(entry.List);
    // Resetting the whole slot also clears Recorded, so the next draw or level that needs the mesh
    // records it afresh.
    entry = SM_DL{};
}

void FreeAnim(int32_t i) {
    FAM_DL& entry = Base.AnimLists[i];
    for (uint32_t list : entry.Lists)
        if (list) DrawList_Free(list);
    entry = FAM_DL{};
}

// "enemy1.walk" and "enemy1" share the stem "enemy1".
std::string_view StemOf(std::string_view name) {
    // Without a dot, find gives npos and substr returns the whole name.
    return name.substr(0, name.find('.'));
}

template <typename Entry> void IndexTable(const Entry* table, int32_t count, NameIndex& index) {
    index.clear();
    for (int32_t i = 0; i < count; ++i) index.emplace(table[i].Name, i); // the first one wins
}

} // namespace

void LoadBase() {
    const TF_list statics = ListFiles("data/sm/*.sm");
    for (int32_t i = 0; i < statics.Count; ++i) LoadStaticMesh("data/sm/", statics.Items[i]);
    const TF_list anims = ListFiles("data/fam/*.fam");
    for (int32_t i = 0; i < anims.Count; ++i) LoadAnimMesh("data/fam/", anims.Items[i]);
    // All TGA files before all JPEG files, so that a TGA wins a shared name.
    std::vector<std::string> textures;
    for (const char* mask : {"data/tex/*.tga", "data/tex/*.jpg"}) {
        const TF_list listed = ListFiles(mask);
        textures.insert(textures.end(), listed.Items, listed.Items + listed.Count);
    }
    LoadTextures("data/tex/", textures);
    // Must follow the loading, because every lookup by name goes through the indexes built here.
    IndexBase();
    ForgetLists();
    // From here until the first SettleTextures, each texture that TextureOf hands out is pinned.
    Base.LevelTextures = false;
}

void IndexBase() {
    IndexTable(Base.StaticMeshes, Base.StaticCount, Base.StaticIndex);
    IndexTable(Base.AnimMeshes, Base.AnimCount, Base.AnimIndex);
    IndexTable(Base.Textures, Base.TextureCount, Base.TextureIndex);
    MeasureMeshes();
}

// Can be called repeatedly: slots already recorded return at once.
void BuildLists() {
    for (int32_t i = 0; i < Base.StaticCount; ++i) RecordStatic(i);
    for (int32_t i = 0; i < Base.AnimCount; ++i) RecordAnim(i);
}

void SettleLists(const std::vector<std::string>& modelNames) {
    std::vector<char> statics(static_cast<size_t>(Base.StaticCount), 0);
    // The stems are views into the strings of modelNames, which outlive this set.
    std::unordered_set<std::string_view> stems;
    for (const std::string& name : modelNames) {
        // Static meshes are matched by full name and through the index, so of two slots with the
        // same name only the first is kept.
        const auto found = Base.StaticIndex.find(name);
        if (found != Base.StaticIndex.end() && found->second < Base.StaticCount)
            statics[found->second] = 1;
        stems.insert(StemOf(name));
    }
    for (int32_t i = 0; i < Base.StaticCount; ++i) statics[i] ? RecordStatic(i) : FreeStatic(i);
    // Animated meshes are matched by stem over the whole table: the model "enemy1" keeps both
    // "enemy1.walk" and "enemy1.top".
    for (int32_t i = 0; i < Base.AnimCount; ++i)
        stems.count(StemOf(Base.AnimMeshes[i].Name)) ? RecordAnim(i) : FreeAnim(i);
}

// Counts slots, not lists: an animated mesh adds one however many frames it has, and a slot
// recorded without a mesh counts too.
int32_t RecordedListCount() {
    int32_t count = 0;
    for (int32_t i = 0; i < Base.StaticCount; ++i) count += Base.StaticLists[i].Recorded;
    for (int32_t i = 0; i < Base.AnimCount; ++i) count += !Base.AnimLists[i].Lists.empty();
    return count;
}

// nullptr means either an unknown name or a slot whose mesh is null.
TStaticMesh* StaticMeshOf(const std::string& name) {
    const PStaticMesh* entry = Find(Base.StaticMeshes, Base.StaticCount, Base.StaticIndex, name);
    return entry ? entry->Mesh : nullptr;
}

TFFAnimMesh* AnimMeshOf(const std::string& name) {
    const PFFAnimMesh* entry = Find(Base.AnimMeshes, Base.AnimCount, Base.AnimIndex, name);
    return entry ? entry->Mesh : nullptr;
}

float StaticRadius(const std::string& name) {
    const PStaticMesh* entry = Find(Base.StaticMeshes, Base.StaticCount, Base.StaticIndex, name);
    return entry ? entry->Radius : 0.0f;
}

float AnimRadius(const std::string& name) {
    const PFFAnimMesh* entry = Find(Base.AnimMeshes, Base.AnimCount, Base.AnimIndex, name);
    return entry ? entry->Radius : 0.0f;
}

// The entry is not const because zeros are replaced in the table itself: a tile of (8, 0, 8)
// becomes (8, 6, 8). The radius keeps the value worked out at loading.
TVector3 StaticBox(const std::string& name) {
    PStaticMesh* entry = Find(Base.StaticMeshes, Base.StaticCount, Base.StaticIndex, name);
    if (!entry) return {6.0f, 6.0f, 6.0f};
    // Flat models (floor tiles, decals) still need a volume to be culled and
    // outlined; the rewrite is kept so every later lookup agrees.
    for (float* component : {&entry->Box.X, &entry->Box.Y, &entry->Box.Z})
        if (*component == 0.0f) *component = 6.0f;
    return entry->Box;
}

TVector3 AnimBox(const std::string& name) {
    const PFFAnimMesh* entry = Find(Base.AnimMeshes, Base.AnimCount, Base.AnimIndex, name);
    return entry ? entry->Box : TVector3{0, 0, 0};
}

// The pointer leads into the table and holds only until IndexBase next measures the meshes.
const MeshExtent* StaticExtent(std::string_view name) {
    const PStaticMesh* entry = Find(Base.StaticMeshes, Base.StaticCount, Base.StaticIndex, name);
    return entry && entry->Extent ? &*entry->Extent : nullptr;
}

const MeshExtent* AnimFrameExtent(std::string_view name, int32_t frame) {
    const PFFAnimMesh* entry = Find(Base.AnimMeshes, Base.AnimCount, Base.AnimIndex, name);
    if (!entry || frame < 0 || frame >= static_cast<int32_t>(entry->FrameExtents.size()))
        return nullptr;
    return &entry->FrameExtents[frame];
}

TTexture* TextureOf(const std::string& name) {
    PTexture* entry = TextureEntry(name);
    // Reached only when no texture is loaded; slot 0 exists even then, so reading it stays within
    // the array.
    if (!entry) return Base.Textures[0].Tex;
    if (!Base.LevelTextures) entry->Pinned = true;
    // An ID of 0 marks a texture whose texels are not loaded, so they are brought in before the
    // pointer is handed out.
    if (entry->Tex && entry->Tex->ID == 0) Tex_Restore(1, &entry->Tex);
    return entry->Tex;
}

void SettleTextures(const std::vector<std::string>& modelNames) {
    // Set before anything else, so textures first requested from now on are no longer pinned.
    Base.LevelTextures = true;
    std::vector<char> wanted(static_cast<size_t>(Base.TextureCount), 0);
    // TextureEntry is used instead of TextureOf, which would load each texture one by one. An
    // unknown name marks the first texture, the same one the drawing will fall back to.
    for (const std::string& name : modelNames)
        if (const PTexture* entry = TextureEntry(name)) wanted[entry - Base.Textures] = 1;
    std::vector<TTexture*> load;
    for (int32_t i = 0; i < Base.TextureCount; ++i) {
        PTexture& entry = Base.Textures[i];
        if (wanted[i] || entry.Pinned)
            load.push_back(entry.Tex);
        else
            Tex_Unload(entry.Tex);
    }
    // Unloaded first, so that the new level's texels can take the freed memory.
    Tex_Restore(static_cast<int32_t>(load.size()), load.data());
    // A level start pauses the game anyway: the pages the last level's textures and
    // frames left free go back to the system.
    malloc_trim(0);
}

// The pins outlast later calls of SettleTextures, which then finds nothing to unload among these
// textures.
void KeepAllTextures() {
    std::vector<TTexture*> all;
    for (int32_t i = 0; i < Base.TextureCount; ++i) {
        Base.Textures[i].Pinned = true;
        all.push_back(Base.Textures[i].Tex);
    }
    Tex_Restore(static_cast<int32_t>(all.size()), all.data());
}

int32_t ResidentTextureCount() {
    int32_t count = 0;
    for (int32_t i = 0; i < Base.TextureCount; ++i)
        count += Base.Textures[i].Tex && Base.Textures[i].Tex->ID != 0;
    return count;
}

// Looks up the slot number itself, since the display list is reached by slot and not through the
// mesh entry.
void DrawStatic(const std::string& name) {
    const auto found = Base.StaticIndex.find(name);
    if (found == Base.StaticIndex.end() || found->second >= Base.StaticCount) return;
    RecordStatic(found->second);
    DrawList_Draw(Base.StaticLists[found->second].List);
}

void DrawAnim(const std::string& name, int32_t frame) {
    const auto found = Base.AnimIndex.find(name);
    if (found == Base.AnimIndex.end() || found->second >= Base.AnimCount) return;
    RecordAnim(found->second);
    const FAM_DL& entry = Base.AnimLists[found->second];
    // The last entry is no frame: with three frames the vector holds four, so frame 2 is drawn and
    // frame 3 is refused.
    if (frame < 0 || frame + 1 >= static_cast<int32_t>(entry.Lists.size())) return;
    DrawList_Draw(entry.Lists[frame]);
}
