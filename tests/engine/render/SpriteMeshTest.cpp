// Sprite meshes: a picture whose mesh follows a rig's bones (capes and drapes).
#include "engine/render/SpriteMesh.h"
#include "engine/render/SpriteMeshRenderer.h"

#include "engine/base/Log.h"
#include "engine/content/ContentPack.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "support/ContentFiles.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using testsupport::ExpectColour;

namespace {

using Influences = std::vector<std::vector<SpriteMesh::Influence>>;

const Color32 kWhite(255, 255, 255), kBlue(0, 0, 255), kRed(255, 0, 0);

// Compares x and y only; a difference in z goes unnoticed.
void ExpectNear(Vector3 got, Vector3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

// A one-unit picture (10 pixels at 10 a unit) centred on its pivot.
std::shared_ptr<Sprite> Picture(Color32 colour = kWhite) {
    auto texture = std::make_shared<Texture>(10, 10, "picture");
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) texture->SetPixel(x, y, colour);
    return Sprite::Create(texture, Rect(0, 0, 10, 10), {0.5f, 0.5f}, 10);
}

// Builds a mesh with its picture at the origin, by default as a single triangle. `weights` holds
// one list per vertex, and each influence is a bone's index in `bones` followed by its weight. If
// creation fails, the test is marked as failed with the reason, but it runs on with a null mesh.
std::shared_ptr<SpriteMesh> Mesh(std::vector<Vector2> vertices, std::vector<SpriteMesh::Bone> bones, Influences weights,
                                 std::vector<int> triangles = {0, 1, 2}) {
    std::string error;
    auto mesh = SpriteMesh::Create("mesh", Picture(), {0, 0}, std::move(vertices), std::move(triangles),
                                   std::move(bones), weights, &error);
    EXPECT_TRUE(mesh) << error;
    return mesh;
}

class SpriteMeshTest : public testsupport::HeadlessTest {
protected:
    // A rig "Rig" at (1, 2) with bone A at its origin and bone B one unit along A, B turned 90 degrees.
    void SetUp() override {
        HeadlessTest::SetUp();
        // In world space A stands at (1, 2) and B at (2, 2). B's turn differs from its unturned
        // bind pose in `kStripBones`, so vertices weighted to B move away from their rest place
        // even before a test changes anything.
        rig = Make("Rig", nullptr, {1, 2, 0})->GetTransform();
        a = Make("A", rig)->GetTransform();
        b = Make("B", a, {1, 0, 0})->GetTransform();
        b->SetLocalRotation(Quaternion::FromEulerZ(90));
    }

    // Puts the renderer on a child of `root` and names `root` as the place its bones belong to.
    // The mesh's bones are matched by name with objects below it, so the names given to `Make`
    // count.
    SpriteMeshRenderer* Renderer(std::shared_ptr<SpriteMesh> mesh, Transform* root) {
        auto* r = Make("cape", root)->AddComponent<SpriteMeshRenderer>();
        r->spriteMesh = std::move(mesh);
        r->rootBone = Ref<Transform>(root);
        return r;
    }

    Transform* rig = nullptr;
    Transform* a = nullptr;
    Transform* b = nullptr;
};

// Bind places in the rig's space, without rotation. The position in this list is the index that
// influences use: 0 is A, 1 is B.
const std::vector<SpriteMesh::Bone> kStripBones = {{"A", {0, 0}}, {"B", {1, 0}}};

} // namespace

// The strip's far vertex at (2, 0.5) of the rig: A carries it unchanged, B turns it 90 degrees about
// B's bind place (1, 0) to (0.5, 1), and half of each lands half way; the rig adds its (1, 2).
TEST_F(SpriteMeshTest, VerticesGoWhereTheirWeightedBonesCarryThem) {
    struct Case {
        const char* what;
        std::vector<SpriteMesh::Influence> far;
        Vector3 expected;
    } cases[] = {
        {"all on A", {{0, 1}, {1, 0}}, {3, 2.5f, 0}},
        {"half on each", {{0, 0.5f}, {1, 0.5f}}, {2.25f, 2.75f, 0}},
        {"all on B", {{0, 0}, {1, 1}}, {1.5f, 3, 0}},
        {"weights summing to 4 count as shares", {{0, 2}, {1, 2}}, {2.25f, 2.75f, 0}},
    };
    for (const Case& c : cases) {
        // Only vertex 0 varies between cases. In the half case, A's (2, 0.5) and B's (0.5, 1)
        // average to (1.25, 0.75), and the rig's (1, 2) makes that (2.25, 2.75). Weights of 2 and
        // 2 must give the same result, each being half of their sum.
        auto mesh = Mesh({{2, 0.5f}, {0, 0}, {0, 1}}, kStripBones, {c.far, {{0, 1}}, {{0, 1}}});
        ASSERT_TRUE(mesh) << c.what;
        SpriteMeshRenderer* r = Renderer(mesh, rig);
        // Called directly, without a frame, so the case tests the arithmetic alone.
        r->Deform();
        ASSERT_EQ(r->DeformedVertices().size(), 3u);
        ExpectNear(r->DeformedVertices()[0], c.expected, c.what);
        ExpectNear(r->DeformedVertices()[1], {1, 2, 0}, std::string(c.what) + ": a vertex on A at A's place");
        // Removes this case's renderer at once, so that the next case starts with just the rig.
        World::DestroyImmediate(r->GetSceneObject());
    }
}

TEST_F(SpriteMeshTest, TheFrameDeformsAfterTheAnimatorsAndLateUpdates) {
    SpriteMeshRenderer* r = Renderer(Mesh({{2, 0.5f}, {0, 0}, {0, 1}}, kStripBones, {{{1, 1}}, {{0, 1}}, {{0, 1}}}), rig);
    // No call to `Deform` here: the frame itself has to do it.
    Step();
    ExpectNear(r->DeformedVertices()[0], {1.5f, 3, 0}, "deformed in the frame");
    // With B straight again its pose equals the bind pose, so the vertex returns to its rest
    // place: (2, 0.5) plus the rig's (1, 2) is (3, 2.5).
    b->SetLocalRotation(Quaternion::Identity());
    Step();
    ExpectNear(r->DeformedVertices()[0], {3, 2.5f, 0}, "the bone's new pose shows the next frame");
}

// A bone the rig lacks: its vertices keep their rest place on the root, moved and turned with it.
TEST_F(SpriteMeshTest, ABoneMissingFromTheRigLeavesItsVerticesOnTheRootWithOneLogLine) {
    // Capturing starts before the renderer exists, so a message logged at any point from set-up to
    // the last frame is counted.
    LogCapture log;
    std::vector<SpriteMesh::Bone> bones = {{"A", {0, 0}}, {"Tail", {1, 0}}};
    SpriteMeshRenderer* r = Renderer(Mesh({{2, 0.5f}, {0, 0}, {0, 1}}, bones, {{{1, 1}}, {{0, 1}}, {{1, 0.5f}, {0, 0.5f}}}), rig);
    a->SetLocalPosition({0, 1, 0}); // A moves; the root does not
    // Turning the rig as well shows that the fallback follows the root and is not fixed in the
    // world. The expected values go through `TransformPoint` for the same reason.
    rig->SetLocalRotation(Quaternion::FromEulerZ(90));
    Step(5);
    ExpectNear(r->DeformedVertices()[0], rig->TransformPoint({2, 0.5f, 0}), "all on the missing bone: on the root");
    ExpectNear(r->DeformedVertices()[1], rig->TransformPoint({0, 1, 0}), "all on A: with A");
    // A has moved up by one and carries the vertex from (0, 1) to (0, 2). The missing bone's half
    // leaves it at (0, 1), so it lands at (0, 1.5).
    ExpectNear(r->DeformedVertices()[2], rig->TransformPoint({0, 1.5f, 0}), "half on each: half way");
    int lines = 0;
    for (const std::string& line : log.Lines())
        if (line.find("Tail") != std::string::npos) ++lines;
    // Five frames have passed, so a message repeated with each deformation would be counted five
    // times.
    EXPECT_EQ(lines, 1) << "one line for the renderer, not one a frame";
    EXPECT_TRUE(log.Contains("'cape'")) << "the line names the renderer";
}

TEST_F(SpriteMeshTest, AnotherRigOrAssetRebindsAndNoAssetDrawsNothing) {
    auto mesh = Mesh({{2, 0.5f}, {0, 0}, {0, 1}}, kStripBones, {{{1, 1}}, {{0, 1}}, {{0, 1}}});
    SpriteMeshRenderer* r = Renderer(mesh, rig);
    Step();
    ExpectNear(r->DeformedVertices()[0], {1.5f, 3, 0}, "on the first rig");

    // A second rig with the same bones, standing elsewhere with B straight.
    Transform* other = Make("Rig", nullptr, {-4, 0, 0})->GetTransform();
    // The bones have the same names as on the first rig, which is what lets the same asset bind
    // here.
    Transform* otherA = Make("A", other)->GetTransform();
    Make("B", otherA, {1, 0, 0});
    r->GetTransform()->SetParent(other, false);
    // From here on the renderer must let go of the first rig's bones. B is straight on this rig,
    // so the vertex is at rest: (2, 0.5) plus (-4, 0) is (-2, 0.5).
    r->rootBone = Ref<Transform>(other);
    Step();
    ExpectNear(r->DeformedVertices()[0], {-2, 0.5f, 0}, "the same asset deforms with the second rig");
    // Only A is turned, and B goes round with it as its child. The rest place (2, 0.5) turns to
    // (-2, -0.5), and the rig's -4 makes it (-6, -0.5).
    otherA->SetLocalRotation(Quaternion::FromEulerZ(180));
    Step();
    ExpectNear(r->DeformedVertices()[0], {-6, -0.5f, 0}, "and follows its bones");

    // An asset on B only, set at run time, binds to the second rig's B.
    r->spriteMesh = Mesh({{2, 0.5f}, {1, 0}, {1, 1}}, {{"B", {1, 0}}}, {{{0, 1}}, {{0, 1}}, {{0, 1}}});
    Step();
    // Index 0 now means B, where it meant A in the old asset, so bones kept from before would give
    // a wrong place. Vertex 1 sits on B's bind place and must land on B itself, which A's half
    // turn has put at (-5, 0).
    ExpectNear(r->DeformedVertices()[1], {-5, 0, 0}, "the new asset's bone B, turned with A");

    r->spriteMesh = nullptr;
    Step();
    // The old vertices must be cleared, not left over from the last asset.
    EXPECT_TRUE(r->DeformedVertices().empty());
}

namespace {

class SpriteMeshScreenTest : public testsupport::ScreenTest {};

// A mesh of two triangles over its whole picture, its rest place a unit square centred at centre.
std::shared_ptr<SpriteMesh> Square(Vector2 centre, Color32 colour) {
    std::string error;
    // The corners run counter-clockwise from the lower left, and the two triangles share the
    // diagonal from corner 0 to corner 2. Every corner hangs fully on the one bone, so the square
    // moves as a stiff whole.
    auto mesh = SpriteMesh::Create("square", Picture(colour), centre, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}},
                                   {0, 1, 2, 0, 2, 3}, {{"Root", {0, 0}}}, {{{0, 1}}, {{0, 1}}, {{0, 1}}, {{0, 1}}}, &error);
    EXPECT_TRUE(mesh) << error;
    return mesh;
}

} // namespace

// Each case draws a sprite mesh and, as the reference, a sprite renderer in the same place with the
// same fields; a blue sprite of order 3 overlaps both, and the pixels must agree.
TEST_F(SpriteMeshScreenTest, ColourSortingOrderAndSortingGroupDrawAsASpriteRendererWould) {
    struct Case {
        const char* what;
        Color colour;
        int order;
        bool group; // a sorting group of order 10 around the renderer
        // Half-transparent white over blue gives (128, 128, 255); beside the blue sprite the same
        // blend is made with the background instead.
        Color32 overBlue, beside; // where the blue sprite overlaps it, and where it does not
    } cases[] = {
        {"tinted, above the blue sprite", Color(1, 0, 0, 1), 5, false, kRed, kRed},
        {"below the blue sprite", Color(1, 0, 0, 1), 1, false, kBlue, kRed},
        {"below it, but in a group above it", Color(1, 0, 0, 1), 1, true, kRed, kRed},
        {"half transparent", Color(1, 1, 1, 0.5f), 5, false, Color32(128, 128, 255), Color32(148, 148, 148)},
    };
    for (const Case& c : cases) {
        SceneObject* meshRig = Make("Rig", nullptr, {-1.5f, 0, 0});
        // Gives the mesh's only bone an object to bind to, at the rig's own place.
        Make("Root", meshRig->GetTransform());
        auto* mesh = Make("cape", meshRig->GetTransform())->AddComponent<SpriteMeshRenderer>();
        mesh->spriteMesh = Square({0, 0}, kWhite);
        mesh->rootBone = Ref<Transform>(meshRig->GetTransform());
        mesh->color = c.colour;
        mesh->sortingOrder = c.order;
        SceneObject* spriteRig = Make("Reference", nullptr, {1.5f, 0, 0});
        auto* sprite = Make("sprite", spriteRig->GetTransform())->AddComponent<SpriteRenderer>();
        sprite->sprite = Picture(kWhite);
        sprite->color = c.colour;
        sprite->sortingOrder = c.order;
        // Inside the group the order 1 no longer meets the blue sprite's 3; the group's 10 does,
        // so the red comes out on top.
        if (c.group) {
            meshRig->AddComponent<SortingGroup>()->sortingOrder = 10;
            spriteRig->AddComponent<SortingGroup>()->sortingOrder = 10;
        }
        std::vector<SceneObject*> blues;
        for (float x : {-1.5f, 1.5f}) {
            // Shifted right by a quarter, the blue square covers -0.25 to 0.75 of the shape's -0.5
            // to 0.5. That leaves a strip on the left where the shape is seen alone.
            auto* blue = Make("blue", nullptr, {x + 0.25f, 0, 0})->AddComponent<SpriteRenderer>();
            blue->sprite = Picture(kBlue);
            blue->sortingOrder = 3;
            blues.push_back(blue->GetSceneObject());
        }
        Step();
        // The first and third points lie on the diagonal shared by the mesh's two triangles, where
        // a gap or a pixel blended twice would differ from the sprite. The other two lie inside
        // one triangle each. The first and last are under the blue square.
        for (Vector2 p : {Vector2(0.05f, 0.05f), Vector2(-0.35f, 0.35f), Vector2(-0.45f, -0.45f), Vector2(0.45f, 0.2f)}) {
            Color32 fromMesh = At(-1.5f + p.x, p.y), fromSprite = At(1.5f + p.x, p.y);
            ExpectColour(fromMesh, fromSprite, std::string(c.what) + ": the same as the sprite renderer");
        }
        ExpectColour(At(-1.5f + 0.05f, 0.05f), c.overBlue, std::string(c.what) + ": over the blue sprite");
        ExpectColour(At(-1.5f - 0.4f, 0.05f), c.beside, std::string(c.what) + ": where the blue sprite does not reach");
        // All cases use the same two places, so anything left behind would show up in the next
        // case's pixels.
        for (SceneObject* o : {meshRig, spriteRig, blues[0], blues[1]}) World::DestroyImmediate(o);
    }
}

TEST_F(SpriteMeshScreenTest, NoAssetDrawsNothing) {
    SceneObject* rig = Make("Rig");
    auto* mesh = Make("cape", rig->GetTransform())->AddComponent<SpriteMeshRenderer>();
    // `rootBone` is not set and the rig has no object called Root, yet the square is expected at
    // its rest place around the origin.
    mesh->spriteMesh = Square({0, 0}, kRed);
    Step();
    ExpectColour(At(0, 0), kRed, "drawn with its asset");
    // The first check proves that something was drawn, so the empty screen after this line can
    // only come from taking the asset away.
    mesh->spriteMesh = nullptr;
    Step();
    ExpectColour(At(0, 0), kBackground, "nothing without one");
}

namespace {

// Gives each test a pack called "rigs" on disk, holding one picture; the tests add their own mesh
// files.
class SpriteMeshFileTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The pack registry is reached through static calls and so outlives a single test. It is
        // reset before the new root is set, and again in `TearDown`, so no pack carries over.
        ContentPacks::Reset();
        ContentPacks::SetRoot(dataDir / "packs");
        folder = testsupport::WritePack(dataDir / "packs", "rigs");
        testsupport::WritePng(folder, "sprites/cape.png", 20, 40);
    }
    void TearDown() override {
        ContentPacks::Reset();
        HeadlessTest::TearDown();
    }
    std::filesystem::path folder;
};

// A good file, changed by each case into unusable content.
Json GoodMesh() {
    // Parsed afresh on each call, so a case may spoil its copy freely. Vertices are given relative
    // to `spritePosition`, bones in the root's space, and each weight entry is a bone index with
    // its weight.
    return Json::parse(R"({"sprite": "sprites/cape.png", "spritePosition": [0, 0.5],
        "vertices": [[-0.1, 0.2], [0.1, 0.2], [0.1, -0.2], [-0.1, -0.2]],
        "triangles": [0, 1, 2, 0, 2, 3],
        "bones": [{"name": "Body", "position": [0, 0.5]}, {"name": "Cape", "position": [0, 0.3], "rotation": 0, "scale": [1, 1]}],
        "weights": [[[0, 1]], [[0, 1]], [[1, 0.5], [0, 0.5]], [[1, 1]]]})");
}

} // namespace

TEST_F(SpriteMeshFileTest, AGoodFileLoadsByPathWithItsPictureAndRestPlace) {
    testsupport::WriteJson(folder, "meshes/cape.json", GoodMesh());
    auto pack = ContentPacks::RetrieveNow("rigs");
    ASSERT_TRUE(pack);
    auto mesh = pack->LoadAsset<SpriteMesh>("meshes/cape.json");
    ASSERT_TRUE(mesh);
    // The name is taken from the file name, without folder or extension.
    EXPECT_EQ(mesh->Name(), "cape");
    ASSERT_TRUE(mesh->GetSprite());
    EXPECT_EQ(mesh->GetSprite()->texture, pack->LoadAsset<Texture>("sprites/cape.png")) << "the pack's picture";
    ASSERT_EQ(mesh->Vertices().size(), 4u);
    // The file's (-0.1, 0.2) is moved by the picture's position (0, 0.5) to (-0.1, 0.7).
    ExpectNear(mesh->Vertices()[0], {-0.1f, 0.7f, 0}, "in the root's space");
    EXPECT_NEAR(mesh->UV()[0].x, 0.0f, 1e-5f);
    // The v coordinate runs upwards, so the top edge is 1. The 20 by 40 pixel picture exactly
    // spans the vertices' 0.2 by 0.4 units, which puts this vertex in its corner.
    EXPECT_NEAR(mesh->UV()[0].y, 1.0f, 1e-5f) << "the top left of the picture";
    EXPECT_NEAR(mesh->VertexWeights()[2].weights[0], 0.5f, 1e-6f);
}

TEST_F(SpriteMeshFileTest, UnusableContentIsRefusedWithALogLineNamingTheFile) {
    struct Case {
        const char* what;
        // Makes one change to a good document, so that the refusal can be put down to that change.
        std::function<void(Json&)> spoil;
        // Must occur word for word in the log, so rewording a message in the loader means changing
        // it here too.
        const char* reason;
    } cases[] = {
        {"a bone index outside the bones", [](Json& j) { j["weights"][1] = Json::parse("[[2, 1]]"); }, "names bone 2"},
        {"weights summing to 0", [](Json& j) { j["weights"][2] = Json::parse("[[0, 0], [1, 0]]"); }, "sum to 0"},
        {"a negative weight", [](Json& j) { j["weights"][0] = Json::parse("[[0, 2], [1, -1]]"); }, "below 0"},
        {"fewer weight lists than vertices", [](Json& j) { j["weights"].erase(3); }, "3 weight lists for 4 vertices"},
        {"five influences", [](Json& j) { j["weights"][0] = Json::parse("[[0,1],[0,1],[0,1],[0,1],[0,1]]"); }, "up to four"},
        {"a vertex without influences", [](Json& j) { j["weights"][0] = Json::array(); }, "0 bone influences"},
        {"a triangle beyond the vertices", [](Json& j) { j["triangles"][5] = 4; }, "names vertex 4"},
        {"half a triangle", [](Json& j) { j["triangles"].erase(5); }, "5 triangle indices"},
        {"a vertex that is no point", [](Json& j) { j["vertices"][1] = "up"; }, "vertex 1"},
        {"a zero bind scale", [](Json& j) { j["bones"][1]["scale"] = Json::parse("[0, 1]"); }, "bind pose"},
        {"no picture", [](Json& j) { j["sprite"] = "sprites/missing.png"; }, "no picture"},
        {"a picture outside the pack", [](Json& j) { j["sprite"] = "../rigs/sprites/cape.png"; }, "no picture"},
        {"more vertices than the limit",
         [](Json& j) {
             j["vertices"] = Json::array();
             // The `<=` makes one vertex more than the limit. There are still only four weight
             // lists, so the log has to name the limit and not merely the mismatch.
             for (size_t i = 0; i <= SpriteMesh::MaxVertices; ++i) j["vertices"].push_back(Json::array({0, 0}));
         },
         "more than 10000 vertices"},
        {"more bones than the limit",
         [](Json& j) {
             // These come on top of the two bones already in the file, so the total is two over
             // the limit.
             for (size_t i = 0; i < SpriteMesh::MaxBones; ++i) j["bones"].push_back(Json{{"name", "b"}});
         },
         "more than 128 bones"},
        {"not a mesh", [](Json& j) { j = Json::array({1, 2}); }, "not a JSON object"},
    };
    int n = 0;
    for (const Case& c : cases) {
        Json doc = GoodMesh();
        c.spoil(doc);
        // Each case gets a path of its own, so no result for an earlier file can stand in for this
        // one.
        std::string path = "meshes/bad" + std::to_string(n++) + ".json";
        testsupport::WriteJson(folder, path, doc);
        auto pack = ContentPacks::RetrieveNow("rigs");
        ASSERT_TRUE(pack);
        // Started only after the pack is there, so the lines checked below come from loading the
        // mesh.
        LogCapture log;
        EXPECT_FALSE(pack->LoadAsset<SpriteMesh>(path)) << c.what;
        EXPECT_TRUE(log.Contains("rigs/" + path)) << c.what << ": the line names the file";
        EXPECT_TRUE(log.Contains(c.reason)) << c.what << ": the line says why";
    }
}
