#pragma once
// Mesh merging for the developers' field layouts. The engine draws sprites, not meshes:
// a MeshFilter holds a 2D mesh and a MeshRenderer its material, so a layout can be merged
// into one mesh and measured, but nothing here is drawn.
//
//   auto* mc = scene.CreateNode("Tools")->AddComponent<MeshCombiner>();
//   mc->fieldParent = field;                      // its active children's meshes get merged
//   mc->combinedMat = std::make_shared<Material>(Material{gfx::Color::Rgb(0x70A933), 3});
//   mc->OnPressedCombineButton();                 // children off, field on with one mesh
//   mc->OnPressedRemoveButton();                  // the field's components all gone
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/render/Color.h"

namespace ad {

enum class IndexFormat { UInt16, UInt32 };

struct Mesh {
    std::vector<Vec2> vertices;
    std::vector<std::vector<std::uint32_t>> subMeshes;  // triangle lists into vertices
    IndexFormat indexFormat = IndexFormat::UInt16;

    int subMeshCount() const { return static_cast<int>(subMeshes.size()); }
    std::size_t indexCount() const;
};

// What a renderer would draw a mesh with: a colour and a texture of the sprite lists.
struct Material {
    gfx::Color color = gfx::Color::White();
    int textureId = -1;  // -1: plain colour
};

// A 2D affine map: (x, y) -> (m00 x + m01 y + m02, m10 x + m11 y + m12).
struct Matrix2D {
    float m00 = 1.0f, m01 = 0.0f, m02 = 0.0f;
    float m10 = 0.0f, m11 = 1.0f, m12 = 0.0f;
    Vec2 Apply(Vec2 p) const { return {m00 * p.x + m01 * p.y + m02, m10 * p.x + m11 * p.y + m12}; }
};

// A node's local-to-world map: mesh points are relative to its pivot, in its own units,
// and every scale above it applies.
Matrix2D LocalToWorld(const Node& node);

class MeshFilter : public Component {
  public:
    std::shared_ptr<Mesh> sharedMesh;
};

class MeshRenderer : public Component {
  public:
    std::shared_ptr<Material> material;
};

// One mesh to merge: one of its sub-meshes and where it goes.
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    int subMeshIndex = 0;
    Matrix2D transform;
};

// Appends the entries' vertices (through their matrices when asked) and their chosen
// sub-meshes' triangles to `target`: as one sub-mesh when merging, else one each. An entry
// without a mesh, or whose sub-mesh does not exist, is skipped with a log line; with
// 16-bit indices a target that would pass 65535 vertices is refused whole (logged).
bool CombineMeshes(Mesh& target, const std::vector<CombineInstance>& entries, bool mergeSubMeshes = true,
                   bool useMatrices = true);

class MeshCombiner : public Component {
  public:
    NodeRef fieldParent;                    // the parent whose children are merged
    std::shared_ptr<Material> combinedMat;  // given to the merged mesh

    void OnPressedCombineButton() { CombineMesh(); }
    void OnPressedRemoveButton();

    // Merges the meshes of the active objects under fieldParent into fieldParent's own
    // filter, deactivating each merged object and activating fieldParent.
    void CombineMesh();
    // Destroys every component of obj (its transform is not one here; it stays).
    static void RemoveMeshes(Node* obj);
    // The T on obj, added when there is none.
    template <class T>
    static T* CheckParentComponent(Node* obj) {
        if (T* t = obj->GetComponent<T>()) return t;
        return obj->AddComponent<T>();
    }
};

}  // namespace ad
