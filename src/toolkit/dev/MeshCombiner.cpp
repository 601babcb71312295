/*
 * Flattens the meshes under a parent into one mesh held by the parent. CombineMesh turns each
 * child filter into an entry with a world matrix and passes the list to CombineMeshes, which
 * appends vertices and shifts indices into a fresh mesh. That mesh and the shared material then go
 * onto the parent's own filter and renderer. RemoveMeshes is a separate path that strips a node of
 * its components.
 */
#include "toolkit/dev/MeshCombiner.h"

#include <limits>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace ad {

std::size_t Mesh::indexCount() const {
    std::size_t n = 0;
    for (const auto& s : subMeshes) n += s.size();
    return n;
}

// Scale goes on the diagonal and the pivot becomes the offset; the cross terms stay 0, so no
// rotation is carried. With scale (2, 2) and pivot (100, 50), the point (10, 5) maps to (120, 60).
Matrix2D LocalToWorld(const Node& node) {
    const RectFrame f = node.frame();
    Matrix2D m;
    m.m00 = f.scale.x;
    m.m11 = f.scale.y;
    m.m02 = f.pivot.x;
    m.m12 = f.pivot.y;
    return m;
}

bool CombineMeshes(Mesh& target, const std::vector<CombineInstance>& entries, bool mergeSubMeshes,
                   bool useMatrices) {
    // The total is taken before anything is appended, so a refusal leaves target as it was. It
    // also counts entries that are skipped later for a missing sub-mesh, which makes it an upper
    // bound.
    std::size_t vertices = target.vertices.size();
    for (const CombineInstance& e : entries)
        if (e.mesh) vertices += e.mesh->vertices.size();
    const std::size_t limit = target.indexFormat == IndexFormat::UInt16
                                  ? std::size_t{std::numeric_limits<std::uint16_t>::max()}
                                  : std::size_t{std::numeric_limits<std::uint32_t>::max()};
    if (vertices > limit) {
        log::Error(fmt::format("CombineMeshes: {} vertices do not fit {}-bit indices", vertices,
                               target.indexFormat == IndexFormat::UInt16 ? 16 : 32));
        return false;
    }
    // The loop writes to subMeshes.back(), which needs at least one list. A target that already
    // has sub-meshes gets the new triangles in its last one.
    if (mergeSubMeshes && target.subMeshes.empty()) target.subMeshes.emplace_back();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CombineInstance& e = entries[i];
        if (!e.mesh) {
            log::Warn(fmt::format("CombineMeshes: entry {} has no mesh", i));
            continue;
        }
        if (e.subMeshIndex < 0 || e.subMeshIndex >= e.mesh->subMeshCount()) {
            log::Warn(fmt::format("CombineMeshes: entry {} has no sub-mesh {}", i, e.subMeshIndex));
            continue;
        }
        // Must be read before the vertices go in. With 4 vertices already in target, the entry's
        // index 2 becomes 6.
        const auto base = static_cast<std::uint32_t>(target.vertices.size());
        for (Vec2 v : e.mesh->vertices) target.vertices.push_back(useMatrices ? e.transform.Apply(v) : v);
        if (!mergeSubMeshes) target.subMeshes.emplace_back();
        auto& out = target.subMeshes.back();
        for (std::uint32_t idx : e.mesh->subMeshes[static_cast<std::size_t>(e.subMeshIndex)]) {
            // An index past the mesh's own vertices would point into another mesh.
            if (idx >= e.mesh->vertices.size()) {
                log::Warn(fmt::format("CombineMeshes: entry {} index {} past its {} vertices", i, idx,
                                      e.mesh->vertices.size()));
                continue;
            }
            out.push_back(base + idx);
        }
    }
    return true;
}

void MeshCombiner::CombineMesh() {
    Node* parent = fieldParent.get();
    if (!parent) {
        log::Warn("MeshCombiner: no fieldParent");
        return;
    }
    // The parent's filter has to exist before the search below, because the loop skips slot 0 as
    // the parent's own.
    MeshFilter* parentFilter = CheckParentComponent<MeshFilter>(parent);
    MeshRenderer* renderer = CheckParentComponent<MeshRenderer>(parent);

    // Active objects only, in hierarchy order; the first is the parent's own filter.
    std::vector<MeshFilter*> filters = parent->GetComponentsInChildren<MeshFilter>();
    std::vector<CombineInstance> entries;
    for (std::size_t i = 1; i < filters.size(); ++i) {
        MeshFilter* f = filters[i];
        // Only sub-mesh 0 of each child is merged. A child whose filter holds no mesh is switched
        // off too, and CombineMeshes logs it.
        entries.push_back({f->sharedMesh, 0, LocalToWorld(*f->node())});
        f->node()->SetActive(false);
    }

    auto merged = std::make_shared<Mesh>();
    // Wide indices lift the vertex limit from 65535 to 4294967295.
    merged->indexFormat = IndexFormat::UInt32;
    CombineMeshes(*merged, entries, true, true);
    parentFilter->sharedMesh = std::move(merged);
    renderer->material = combinedMat;
    parent->SetActive(true);
}

void MeshCombiner::OnPressedRemoveButton() {
    if (Node* parent = fieldParent.get()) RemoveMeshes(parent);
}

void MeshCombiner::RemoveMeshes(Node* obj) {
    if (!obj) return;
    // The pointers are copied first so that the loop does not walk the node's own list while
    // components are being destroyed.
    std::vector<Component*> all;
    for (const auto& c : obj->components()) all.push_back(c.get());
    for (Component* c : all) Destroy(c);
}

}  // namespace ad
