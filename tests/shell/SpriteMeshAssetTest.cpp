// The asset loader finds a pack's sprite meshes (catalogue type "spritemesh") by guid, name and path.
#include "ShellFixture.h"

#include "shell/assets/AssetLoader.h"

#include "engine/render/SpriteMesh.h"
#include "support/ContentFiles.h"

#include <gtest/gtest.h>

namespace {
class SpriteMeshAssetTest : public shelltest::ShellTest {};
} // namespace

// Builds a pack with one mesh and checks that all three lookups lead to it.
TEST_F(SpriteMeshAssetTest, ASpriteMeshIsFoundByItsGuidNameAndPath) {
    // The catalogue entry ties the guid, the name and the path together; its type is what marks
    // the JSON file as a mesh.
    engine::Json assets = engine::Json::array({{{"name", "cape"}, {"guid", "mesh-cape"}, {"path", "meshes/cape.json"},
                                                {"type", "spritemesh"}}});
    std::filesystem::path folder = testsupport::WritePack(packsDir, "wear", assets);
    testsupport::WritePng(folder, "sprites/cape.png", 20, 40);
    // One triangle, 0.2 by 0.4, in the proportions of the 20 by 40 picture. Each of its three
    // vertices has a single weight entry, for the only bone.
    testsupport::WriteText(folder, "meshes/cape.json", R"({"sprite": "sprites/cape.png",
        "vertices": [[-0.1, 0.2], [0.1, 0.2], [0, -0.2]], "triangles": [0, 1, 2],
        "bones": [{"name": "Body_Anim"}], "weights": [[[0, 1]], [[0, 1]], [[0, 1]]]})");

    auto* loader = Make("SceneBuilder")->AddComponent<AssetLoader>();
    // Set before Init, which fetches the packs listed here.
    loader->requiredContentPacks = {"wear"};
    loader->Init();
    for (int i = 0; i < 100 && !loader->IsReady; ++i) Step();
    ASSERT_TRUE(loader->IsReady);

    std::shared_ptr<engine::SpriteMesh> byGuid = loader->LoadAssetByGUID<engine::SpriteMesh>("mesh-cape");
    ASSERT_TRUE(byGuid);
    EXPECT_EQ(byGuid->Bones().front().name, "Body_Anim");
    // Shared pointers compare by address, so an equal second copy would fail.
    EXPECT_EQ(loader->LoadAssetByName<engine::SpriteMesh>("cape"), byGuid) << "one shared asset";
    EXPECT_EQ(loader->LoadAssetByPath<engine::SpriteMesh>("meshes/cape.json"), byGuid);
    EXPECT_FALSE(loader->LoadAssetByGUID<engine::SpriteMesh>("none", nullptr)) << "\"none\" is no mesh";
}
