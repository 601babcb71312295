// The mesh merger: which meshes it takes, where their points land, and what it leaves on.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "toolkit/dev/MeshCombiner.h"

namespace {

using namespace ad;

// A unit quad around the pivot: two triangles.
std::shared_ptr<Mesh> Quad(float half = 1.0f) {
    // Corners run from the lower left, and both triangles share the diagonal from 0 to 2. With
    // half = 1 the points are (-1, -1), (1, -1), (1, 1) and (-1, 1).
    auto m = std::make_shared<Mesh>();
    m->vertices = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    m->subMeshes = {{0, 1, 2, 0, 2, 3}};
    return m;
}

// Field
//   A        quad, at (100, 0), scale 2
//   Off      quad, inactive: left out and left inactive
//   B        quad, at (0, 50)
//     B1     triangle, at (10, 10) under B
//   Bare     no filter
class MeshCombinerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene.Build([this](Scene& s) {
            field = s.CreateNode("Field");
            // Without a size, the field adds no offset of its own, so a child's anchoredPosition
            // can be read as its distance from the field's pivot.
            field->rect().sizeDelta = {0.0f, 0.0f};
            Node* a = Child(field, "A", {100.0f, 0.0f}, Quad());
            a->rect().localScale = {2.0f, 2.0f};
            // Has a mesh of its own, so only its inactive state can keep it out of the merge.
            Child(field, "Off", {-100.0f, 0.0f}, Quad())->SetActive(false);
            Node* b = Child(field, "B", {0.0f, 50.0f}, Quad());
            auto tri = std::make_shared<Mesh>();
            tri->vertices = {{0, 0}, {1, 0}, {0, 1}};
            tri->subMeshes = {{0, 1, 2}};
            // B1 hangs under B, so its place adds up: (0, 50) + (10, 10) = (10, 60) from the
            // pivot.
            Child(b, "B1", {10.0f, 10.0f}, tri);
            field->CreateChild("Bare");
            combiner = s.CreateNode("Tools")->AddComponent<MeshCombiner>();
        });
        combiner->fieldParent = field;
        combiner->combinedMat = std::make_shared<Material>(Material{gfx::Color::Rgb(0x70A933), 3});
    }
    static Node* Child(Node* parent, const char* name, Vec2 at, std::shared_ptr<Mesh> mesh) {
        Node* n = parent->CreateChild(name);
        n->rect().anchoredPosition = at;
        n->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
        // Filter and renderer make two components per mesh child, the count that the removal test
        // expects to find untouched.
        n->AddComponent<MeshRenderer>();
        return n;
    }
    // Valid only after a merge, or once the field has a filter with a mesh; both pointers are
    // followed unchecked.
    const Mesh& Merged() const { return *field->GetComponent<MeshFilter>()->sharedMesh; }

    Scene scene{"Dev"};
    Node* field = nullptr;
    MeshCombiner* combiner = nullptr;
};

TEST_F(MeshCombinerTest, MergesTheActiveChildrenInHierarchyOrderInWorldPlaces) {
    // Expected points are offsets from this pivot. A's corner (-1, -1) is scaled to (-2, -2) and
    // moved by 100, which gives (98, -2).
    const Vec2 origin = field->frame().pivot;  // the field sits in the middle of the canvas
    combiner->OnPressedCombineButton();

    const Mesh& m = Merged();
    EXPECT_EQ(m.indexFormat, IndexFormat::UInt32);
    ASSERT_EQ(m.subMeshCount(), 1);  // one sub-mesh for the lot
    // A (scaled 2 about its pivot), then B, then B1 under B: Off and Bare give nothing.
    const std::vector<Vec2> expected = {
        origin + Vec2{98, -2}, origin + Vec2{102, -2}, origin + Vec2{102, 2}, origin + Vec2{98, 2},
        origin + Vec2{-1, 49}, origin + Vec2{1, 49},   origin + Vec2{1, 51},  origin + Vec2{-1, 51},
        origin + Vec2{10, 60}, origin + Vec2{11, 60},  origin + Vec2{10, 61},
    };
    // Must stop the test on a mismatch, since the loop below indexes both vectors by the expected
    // size.
    ASSERT_EQ(m.vertices.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(m.vertices[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(m.vertices[i].y, expected[i].y) << i;
    }
    // Each mesh's indices are raised by the number of vertices before it: A by 0, B by 4, B1 by 8.
    // B's 0, 2, 3 become 4, 6, 7.
    EXPECT_EQ(m.subMeshes[0], (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10}));

    // The merged objects are switched off; the rest stay as they were.
    struct State {
        const char* path;
        bool active;
    };
    const State states[] = {{"Field", true},       {"Field/A", false},   {"Field/B", false},
                            {"Field/B/B1", false}, {"Field/Off", false}, {"Field/Bare", true}};
    // activeSelf is the object's own flag, so B1 must be switched off itself; hiding B would not
    // be enough.
    for (const State& s : states) EXPECT_EQ(scene.Find(s.path)->activeSelf(), s.active) << s.path;
    auto* renderer = field->GetComponent<MeshRenderer>();
    // The field starts without a renderer, so the merge has to add one.
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->material, combiner->combinedMat);
    // The children keep their own meshes.
    EXPECT_EQ(scene.Find("Field/A")->GetComponent<MeshFilter>()->sharedMesh->vertices.size(), 4u);
}

TEST_F(MeshCombinerTest, TheParentsOwnMeshIsNotMergedAndItsFilterIsReused) {
    auto* own = field->AddComponent<MeshFilter>();
    // Its corners lie 500 from the pivot, far outside the limit of 200 below, while the farthest
    // merged point lies at 102. One corner taken in by mistake would be noticed.
    own->sharedMesh = Quad(500.0f);
    combiner->CombineMesh();
    EXPECT_EQ(field->GetComponents<MeshFilter>().size(), 1u);
    EXPECT_EQ(field->GetComponent<MeshFilter>(), own);
    EXPECT_EQ(Merged().vertices.size(), 11u);  // A, B and B1 only
    for (Vec2 v : Merged().vertices) EXPECT_LT(std::abs(v.x - field->frame().pivot.x), 200.0f);
}

// The first merge switched A, B and B1 off, so the second finds no active child. It puts a new
// mesh in the filter instead of emptying the old one, and the field's own merged mesh is not taken
// in again.
TEST_F(MeshCombinerTest, ASecondMergeFindsNothingAndLeavesAnEmptyMesh) {
    combiner->CombineMesh();
    const auto first = field->GetComponent<MeshFilter>()->sharedMesh;
    ASSERT_EQ(first->vertices.size(), 11u);
    combiner->CombineMesh();
    const auto second = field->GetComponent<MeshFilter>()->sharedMesh;
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->vertices.empty());
    EXPECT_EQ(second->indexCount(), 0u);
    EXPECT_EQ(first->vertices.size(), 11u);  // whoever still holds the first keeps it whole
    EXPECT_FALSE(scene.Find("Field/A")->activeSelf());
}

// Three stages on one field, in this order: no children, an inactive field with a child, and no
// field at all. The second stage starts with the filter and renderer that the first one added.
TEST(MeshCombinerEdgeTest, AParentWithoutChildrenGetsAnEmptyMeshTheMaterialAndIsActivated) {
    Scene scene("Dev");
    Node* field = nullptr;
    MeshCombiner* mc = nullptr;
    scene.Build([&](Scene& s) {
        field = s.CreateNode("Field");
        mc = s.CreateNode("Tools")->AddComponent<MeshCombiner>();
    });
    mc->fieldParent = field;
    mc->combinedMat = std::make_shared<Material>();
    mc->CombineMesh();
    auto* filter = field->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->sharedMesh, nullptr);
    EXPECT_TRUE(filter->sharedMesh->vertices.empty());
    EXPECT_EQ(filter->sharedMesh->indexFormat, IndexFormat::UInt32);
    EXPECT_EQ(field->GetComponent<MeshRenderer>()->material, mc->combinedMat);
    EXPECT_TRUE(field->activeSelf());

    // An inactive parent sees no children, merges nothing, and is switched on.
    Node* kid = field->CreateChild("Kid");
    kid->AddComponent<MeshFilter>()->sharedMesh = Quad();
    // Kid's own flag stays on, but under an inactive field it does not count as active. It is not
    // merged, and so it is not switched off either.
    field->SetActive(false);
    mc->CombineMesh();
    EXPECT_TRUE(field->activeSelf());
    EXPECT_TRUE(kid->activeSelf());
    EXPECT_TRUE(field->GetComponent<MeshFilter>()->sharedMesh->vertices.empty());

    // Without a parent set there is nothing to merge into.
    log::LogCapture cap;
    // The capture has to exist before this call, as the log line is the only result to check.
    mc->fieldParent = nullptr;
    mc->CombineMesh();
    EXPECT_TRUE(cap.Contains("MeshCombiner: no fieldParent"));
}

TEST_F(MeshCombinerTest, RemoveDestroysEveryComponentOfTheParentAndNothingBelow) {
    combiner->CombineMesh();
    ASSERT_EQ(field->components().size(), 2u);
    // With the component present, the helper returns that very component, not a copy or a new one.
    EXPECT_EQ(MeshCombiner::CheckParentComponent<MeshFilter>(field), field->GetComponent<MeshFilter>());
    combiner->OnPressedRemoveButton();
    // Removal is checked after a full frame, so the test also holds if components are destroyed
    // only at the end of a frame.
    scene.RunFrame();
    EXPECT_TRUE(field->components().empty());
    EXPECT_EQ(scene.Find("Field/A")->components().size(), 2u);
    EXPECT_NE(scene.Find("Field"), nullptr);  // the object (and its place) stays
}

TEST(CombineMeshesTest, SubMeshChoiceMergingAndIndexLimits) {
    auto two = std::make_shared<Mesh>();
    // Both sub-meshes share these four vertices. Each entry still brings all four, so the second
    // entry's 1, 3, 2 become 5, 7, 6 although its sub-mesh uses only three of them.
    two->vertices = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    two->subMeshes = {{0, 1, 2}, {1, 3, 2}};
    Matrix2D move;
    // m02 is the shift along x: the first vertex, at x = 0, lands at 10, or stays at 0 when
    // matrices are ignored.
    move.m02 = 10.0f;

    struct Case {
        const char* what;
        std::vector<CombineInstance> entries;
        bool merge, matrices;
        std::vector<std::vector<std::uint32_t>> subMeshes;
        float firstX;
    };
    // In the two cases with a skipped entry the next one still starts at index 0, so a skipped
    // entry adds no vertices.
    const Case cases[] = {
        {"each entry brings its chosen sub-mesh",
         {{two, 0, move}, {two, 1, move}},
         true,
         true,
         {{0, 1, 2, 5, 7, 6}},
         10.0f},
        {"kept apart without merging",
         {{two, 0, move}, {two, 1, move}},
         false,
         true,
         {{0, 1, 2}, {5, 7, 6}},
         10.0f},
        {"matrices ignored when asked", {{two, 1, move}}, true, false, {{1, 3, 2}}, 0.0f},
        {"a missing sub-mesh is skipped", {{two, 2, move}, {two, 0, move}}, true, true, {{0, 1, 2}}, 10.0f},
        {"a missing mesh is skipped", {{nullptr, 0, move}, {two, 0, move}}, true, true, {{0, 1, 2}}, 10.0f},
    };
    for (const Case& c : cases) {
        log::LogCapture cap;
        Mesh target;
        target.indexFormat = IndexFormat::UInt32;
        // A skipped entry is not a failure: the call returns true for these cases too.
        ASSERT_TRUE(CombineMeshes(target, c.entries, c.merge, c.matrices)) << c.what;
        EXPECT_EQ(target.subMeshes, c.subMeshes) << c.what;
        ASSERT_FALSE(target.vertices.empty()) << c.what;
        EXPECT_FLOAT_EQ(target.vertices[0].x, c.firstX) << c.what;
    }

    // A bad index would reach into the next mesh's points: it is dropped.
    auto bad = std::make_shared<Mesh>(*two);
    bad->subMeshes = {{0, 1, 9}};
    Mesh target;
    log::LogCapture cap;
    // Only the 9 is left out. The four vertices of the bad mesh are still added, so the next
    // mesh's 0, 1, 2 become 4, 5, 6.
    CombineMeshes(target, {{bad, 0, {}}, {two, 0, {}}});
    EXPECT_EQ(target.subMeshes[0], (std::vector<std::uint32_t>{0, 1, 4, 5, 6}));
    EXPECT_TRUE(cap.ContainsPart("index 9 past its 4 vertices"));

    // 16-bit indices hold 65535 vertices; the merger's own mesh has 32-bit ones.
    auto big = std::make_shared<Mesh>();
    // One such mesh fits 16-bit indices, but two make 80000 vertices, so the limit must be checked
    // on the sum.
    big->vertices.resize(40000);
    big->subMeshes = {{0, 1, 39999}};
    Mesh small;
    EXPECT_FALSE(CombineMeshes(small, {{big, 0, {}}, {big, 0, {}}}));
    // A refused merge leaves the target without any points, not with the first mesh only.
    EXPECT_TRUE(small.vertices.empty());
    EXPECT_TRUE(cap.ContainsPart("80000 vertices do not fit 16-bit indices"));
    Mesh wide;
    // The format has to be set before the call, which goes by the target's format and does not
    // widen it.
    wide.indexFormat = IndexFormat::UInt32;
    ASSERT_TRUE(CombineMeshes(wide, {{big, 0, {}}, {big, 0, {}}}));
    // The second copy starts at 40000, so its last index is 40000 + 39999 = 79999.
    EXPECT_EQ(wide.subMeshes[0].back(), 79999u);
}

}  // namespace
