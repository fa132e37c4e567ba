/*
 * Covers a mesh as plain data, then as something drawn by a renderer that holds it through a
 * shared pointer. The data tests check validation, bounds, the version counter and clearing. The
 * drawing tests build a mesh with Quad, attach it with Show, change its vertices, texture
 * coordinates or colours in place, and call Step before reading pixels. Because the renderer and
 * the test share one mesh, an edit reaches the screen without assigning the mesh again.
 */
#include "engine/render/Mesh.h"

#include "engine/base/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testsupport::ExpectColour;

namespace {

const Color32 kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0);

// A quad from its four corners in the belt's order: top-left, bottom-left, bottom-right, top-right.
std::shared_ptr<Mesh> Quad(Vector2 min, Vector2 max) {
    auto mesh = std::make_shared<Mesh>("belt");
    mesh->SetVertices({{min.x, max.y, 0}, {min.x, min.y, 0}, {max.x, min.y, 0}, {max.x, max.y, 0}});
    mesh->SetUVs({{0, 1}, {0, 0}, {1, 0}, {1, 1}});
    // The two triangles share the diagonal from top-left (0) to bottom-right (2). Code that
    // replaces the vertices must keep the corner order, or these indices describe another shape.
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    return mesh;
}

// Left half red, right half blue.
std::shared_ptr<Texture> Split() {
    auto t = std::make_shared<Texture>(10, 10, "split");
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) t->SetPixel(x, y, x < 5 ? kRed : kBlue);
    // Point filtering keeps the border between the halves hard; blended texels would spoil the
    // exact colour checks.
    t->filterMode = FilterMode::Point;
    return t;
}

TEST(MeshTest, TrianglesMustFitTheVerticesAndBoundsFollowThem) {
    Mesh mesh("m");
    mesh.SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 3, 1}});
    EXPECT_EQ(mesh.GetBounds().min(), Vector3(0, 0, 0));
    EXPECT_EQ(mesh.GetBounds().max(), Vector3(2, 3, 1));
    std::uint64_t version = mesh.Version();
    mesh.SetTriangles({0, 1, 2});
    // An accepted edit must raise the version, which lets a holder of the mesh notice that its
    // data changed.
    EXPECT_GT(mesh.Version(), version);
    {
        LogCapture capture;
        // Index 3 is out of range for three vertices, and the next list is not a multiple of
        // three. Both are refused whole, with one log line each.
        mesh.SetTriangles({0, 1, 3});
        mesh.SetTriangles({0, 1});
        EXPECT_EQ(capture.Lines().size(), 2u);
    }
    EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 1, 2})) << "bad lists leave the old one";
    mesh.MarkDynamic();
    EXPECT_TRUE(mesh.IsDynamic());
    mesh.Clear();
    EXPECT_EQ(mesh.VertexCount(), 0);
    EXPECT_TRUE(mesh.Triangles().empty());
}

class MeshRendererTest : public testsupport::ScreenTest {
protected:
    MeshRenderer* Show(const char* name, std::shared_ptr<Mesh> mesh, Vector3 at = {}) {
        auto* r = Make(name, nullptr, at)->AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        return r;
    }
};

TEST_F(MeshRendererTest, DrawsTheMeshWhereItsVerticesAreEveryFrame) {
    // The quad spans -1 to 0 on both axes, and the object's offset of 0.5 centres it on the
    // origin.
    auto mesh = Quad({-1, -1}, {0, 0});
    auto* r = Show("surface", mesh, {0.5f, 0.5f, 0});
    r->texture = Solid(kGreen);
    Step();
    ExpectColour(At(0, 0), kGreen, "the quad, placed by the object");
    ExpectColour(At(1, 1), kBackground, "outside");

    // Same corner order as Quad, so the old triangles and texture coordinates still fit. With the
    // object's offset the quad now covers x 1.5 to 2.5 and y 0.5 to 1.5.
    mesh->SetVertices({{1, 1, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}});
    Step();
    ExpectColour(At(0, 0), kBackground, "the old place is empty");
    ExpectColour(At(2, 1), kGreen, "drawn where the new vertices are");

    ExpectColour(At(2, 2.2f), kBackground, "above the quad");
    r->GetTransform()->SetLocalScale({1, 2, 1});
    Step();
    // Scale applies before the offset: the top goes from 1 + 0.5 = 1.5 to 1 * 2 + 0.5 = 2.5, which
    // takes in y 2.2.
    ExpectColour(At(2, 2.2f), kGreen, "stretched up by the object's scale");
}

TEST_F(MeshRendererTest, TextureSlidesAndRepeatsAsCoordinatesMove) {
    auto mesh = Quad({-2, -1}, {2, 1});
    auto* r = Show("belt", mesh);
    r->texture = Split();
    Step();
    ExpectColour(At(-1, 0), kRed, "left half");
    ExpectColour(At(1, 0), kBlue, "right half");

    // The belt moves: every u grows by a half.
    std::vector<Vector2> uv = mesh->UV();
    for (Vector2& c : uv) c.x += 0.5f;
    mesh->SetUVs(uv);
    Step();
    // World x -1 is a quarter of the way along, so its u goes from 0.25 to 0.75, into the blue
    // half. At x 1 it goes from 0.75 to 1.25, which wraps to 0.25 and is red.
    ExpectColour(At(-1, 0), kBlue, "the right half slid left");
    ExpectColour(At(1, 0), kRed, "the texture repeats beyond u = 1");

    // Far along: u runs from 7.75 at the left end to 8.75 at the right end.
    for (Vector2& c : uv) c.x += 7.25f;
    mesh->SetUVs(uv);
    Step();
    // Only the fraction of u picks the colour: 0.875 is in the blue half, 0.125 in the red one.
    ExpectColour(At(-1.5f, 0), kBlue, "u 7.875");
    ExpectColour(At(-0.5f, 0), kRed, "u 8.125");
    ExpectColour(At(0.75f, 0), kRed, "u 8.44");
    ExpectColour(At(1.5f, 0), kBlue, "u 8.625");
}

TEST_F(MeshRendererTest, VertexColoursAndTintWithoutATexture) {
    auto mesh = Quad({-1, -1}, {1, 1});
    mesh->SetColors({Color(1, 0, 0, 1), Color(1, 0, 0, 1), Color(1, 0, 0, 1), Color(1, 0, 0, 1)});
    auto* r = Show("tinted", mesh);
    Step();
    ExpectColour(At(0, 0), kRed, "vertex colours");
    // Tint and vertex colour multiply, so a black tint turns red into black whatever the vertices
    // hold.
    r->color = Color(0, 0, 0, 1);
    Step();
    ExpectColour(At(0, 0), {0, 0, 0}, "times the tint");
}

TEST_F(MeshRendererTest, AMeshCutBelowItsTrianglesDrawsNothingAndWarnsOnce) {
    auto mesh = Quad({-1, -1}, {1, 1});
    Show("broken", mesh)->texture = Solid(kGreen);
    // SetVertices accepts this although the triangles still refer to indices up to 3, so the
    // mismatch has to be caught when drawing.
    mesh->SetVertices({{0, 0, 0}});
    // Opened after the edit, so it counts only what the three drawn frames log: one warning in
    // total, not one per frame.
    LogCapture capture;
    Step(3);
    ExpectColour(At(0.5f, 0.5f), kBackground, "nothing drawn");
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(MeshRendererTest, InstantiateSharesTheMeshAndCopiesTheLooks) {
    auto* source = SceneObject::CreateTemplate("conveyor");
    auto* tpl = source->AddComponent<MeshRenderer>();
    tpl->mesh = Quad({0, 0}, {1, 1});
    tpl->texture = Solid(kRed);
    tpl->color = Color(0.5f, 0.5f, 0.5f, 1);
    tpl->sortingLayerName = "Front";
    tpl->sortingOrder = 2;
    auto* copy = World::Instantiate(tpl);
    // The pointers are equal: copy and template use the same mesh object, so editing its vertices
    // through one changes the other too.
    EXPECT_EQ(copy->mesh, tpl->mesh);
    EXPECT_EQ(copy->texture, tpl->texture);
    EXPECT_EQ(copy->color, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(copy->sortingLayerName, "Front");
    EXPECT_EQ(copy->sortingOrder, 2);
}

} // namespace
