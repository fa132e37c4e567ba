// The garden and hall's templates and scene wire their parts: the car's headlight and puff, the
// garments' hanging pictures, the shakers' animator, the soap's states, the sauna's steam and the
// hillside's two ends; every picture loads.
#include "characters/entity/StandInBodyWear.h"
#include "objects/props/IOHanger.h"
#include "objects/props/IOToyCar.h"
#include "objects/props/SmallProps.h"
#include "objects/surfaces/SideWall.h"
#include "objects/surfaces/SmokeChamber.h"

#include "support/HeadlessFixture.h"

#include "engine/content/ContentPack.h"
#include "engine/content/SceneFile.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using GardenTemplatesTest = testsupport::DemoPackTest;

// Builds each file from the pack in turn, runs its own check on the root and then the picture
// check they all share. A new template needs only another row.
TEST_F(GardenTemplatesTest, TemplatesWireTheirPartsAndPictures) {
    struct Case {
        const char* path;
        // An ASSERT inside one of these lambdas leaves only the lambda. The loop then still checks
        // the pictures and destroys the object.
        std::function<void(engine::SceneObject*)> check;
    };
    const Case cases[] = {
        {"prefabs/garden_toy_car.json",
         [](engine::SceneObject* o) {
             auto* car = o->GetComponent<IOToyCar>();
             ASSERT_TRUE(car);
             // Root is asked for as well, so a smoke prefab that is set but holds no object does
             // not pass.
             EXPECT_TRUE(car->headLight && car->smoke && car->smoke->Root());
             EXPECT_FALSE(car->isHeavyCar);
         }},
        {"prefabs/garden_toy_truck.json", [](engine::SceneObject* o) { EXPECT_TRUE(o->GetComponent<IOToyCar>()->isHeavyCar); }},
        {"prefabs/garden_coat.json", [](engine::SceneObject* o) { EXPECT_TRUE(o->GetComponent<StandInBodyWear>()->hanged); }},
        {"prefabs/garden_scarf.json", [](engine::SceneObject* o) { EXPECT_TRUE(o->GetComponent<StandInBodyWear>()->hanged); }},
        {"prefabs/garden_coat_stand.json",
         [](engine::SceneObject* o) { EXPECT_TRUE(o->GetComponentInChildren<IOHanger>()); }},
        {"prefabs/garden_salt.json",
         [](engine::SceneObject* o) { EXPECT_TRUE(o->GetComponent<engine::Animator>()->controller); }},
        {"prefabs/garden_soap_bottle.json",
         [](engine::SceneObject* o) {
             auto* soap = o->GetComponent<IOSoapBottle>();
             ASSERT_TRUE(soap);
             // The size comes first as an ASSERT because the next line indexes both states.
             ASSERT_EQ(soap->States.size(), 2u);
             EXPECT_TRUE(soap->States[0] && soap->States[1]);
         }},
        {"prefabs/garden_cloth.json",
         [](engine::SceneObject* o) { EXPECT_EQ(o->GetComponent<IOSimple>()->MergeId, ID::MergeID::CLOTH); }},
        {"prefabs/garden_sauna.json",
         [](engine::SceneObject* o) {
             // Searched for among the children too, since the chamber need not sit on the root;
             // the toy car and the soap are expected on the root itself.
             auto* chamber = o->GetComponentInChildren<SmokeChamber>();
             ASSERT_TRUE(chamber);
             EXPECT_TRUE(chamber->smoke);
         }},
        {"scenes/garden_and_hall.json",
         [](engine::SceneObject* o) {
             auto* hill = o->GetComponentInChildren<SideWall>();
             ASSERT_TRUE(hill);
             ASSERT_TRUE(hill->p1 && hill->p2);
             EXPECT_GT(hill->p1->Position().y, hill->p2->Position().y) << "p1 is the upper end";
             // The ends must differ in x as well as in height, so the hillside is a slope and not
             // a vertical line.
             EXPECT_NE(hill->p1->Position().x, hill->p2->Position().x);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto roots = engine::SceneFile::Instantiate(pack, c.path, engine::World::ActiveScene());
        // One root is required of every file, the scene included, because only roots[0] is checked
        // and destroyed. Unlike the ASSERTs in the lambdas, this one ends the whole test.
        ASSERT_EQ(roots.size(), 1u);
        c.check(roots[0]);
        for (auto* r : roots[0]->GetComponentsInChildren<engine::SpriteRenderer>(true))
            EXPECT_TRUE(r->sprite) << r->GetSceneObject()->Name();
        // Removed before the next file is built, so that the cases do not share the scene.
        engine::World::DestroyImmediate(roots[0]);
    }
}

} // namespace
