#include "core/interaction/ID.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct Kind {
    const char* name;
    int value;
    int expected;
};

#define K(name, value) Kind{#name, ID::name, value}

// Every kind id with the value that scenes and filters rely on.
const std::vector<Kind> kKinds = {
        K(CHARACTER_PALETTE, 3), K(GROUND, 4), K(WALL, 5), K(FLOOR, 6), K(PALETTE, 7), K(GROUNDSURFACE, 8),
        K(SIMPLE, 9), K(HEAD_WEAR, 10), K(EYE_WEAR, 11), K(BED, 12), K(BODY_WEAR, 13), K(BABY_BODY_WEAR, 14),
        K(CHAIR, 20), K(CHARACTER_SPAWNER, 21), K(DUSTBIN, 22), K(DUSTBIN_TOP, 23), K(GLASS, 24),
        K(COUNTER_SURFACE, 25), K(BOUNDARIES, 26), K(BATHTUB, 27), K(BASKET, 28), K(EATABLE, 29),
        K(CHOPPING_PAD, 30), K(KNIFE, 31), K(JUICER, 32), K(MUG_HOLDER, 33), K(WATER_TAP, 34), K(OVEN, 35),
        K(SIMPLE_PLATE, 36), K(SLIDE, 37), K(TRAMPOLINE, 38), K(TV, 39), K(TV_REMOTE, 40), K(DELETE, 41),
        K(EMPTY, 42), K(TOILET, 43), K(HAIR_WEAR, 44), K(BUTTERFLY, 45), K(GAP, 46), K(GIFT_EGG, 47),
        K(CHARACTER, 100), K(CHARACTER_HAND, 101), K(CHARACTER_MOUTH, 104), K(BABY_CHARACTER, 105), K(PET, 106),
        K(FOUR_LEGGED, 107), K(FOUR_LEGGED_BACKSEAT, 108), K(FOUR_LEGGED_MOUTH, 109), K(BABY_WEAR, 110),
        K(TABLE_SHELF, 1001), K(TISSUE, 1002), K(PICTURE_FRAME, 1003), K(BASKET_CONTAINER, 1004),
        K(WALLPAPER, 1005), K(FLOORPAPER, 1006), K(CUTLERY, 1007), K(DOUGH, 1008), K(FRUIT, 1009),
        K(TRASH, 1010), K(HEAD_WEAR_SPECIAL, 1011), K(PLATE_CONTAINER, 1012), K(COOKING_VESSEL, 1013),
        K(COOKING_VESSEL_LID, 1014), K(CLOTH_WARDROBE, 1015), K(PRINCESS_TOILET, 1016),
        K(PRINCESS_BRUSHHOLDER, 1017), K(PRINCESS_BRUSH, 1018), K(SHOWERHANDLE, 1019), K(TEAPOT, 1020),
        K(CUP, 1021), K(PLATE, 2003), K(HOLDING_ROD, 2004), K(TOWEL, 2005), K(WASHING_MACHINE, 2006),
        K(SIMPLE_CHAIR, 2007), K(GRAMOPHONE, 2008), K(CLOTHS_HOLDER, 2009), K(TISSUE_PAPER, 2010),
        K(MYSTERY_BOX, 2011), K(MYSTERY_KEY, 2012), K(SOAP, 2014), K(GIFT, 2015), K(MUSIC_INSTRUMENT, 2016),
        K(GRAMOPHONE_CD, 2018), K(CD_HOLDER, 2019), K(GIFT_BOX, 2020), K(OBJECT_SPAWNER, 2051),
        K(COOKING_POT, 2052), K(BIG_JAR, 2053), K(LADLE, 2054), K(LADLE_STAND, 2055), K(SPATULA, 2056),
        K(ICECREAM, 2101), K(SPEARSHELF, 3001), K(AirplaneShelf, 3002), K(BONFIRE, 3003), K(WATERFALL, 3004),
        K(DINO, 3005), K(DINOCHAIR, 3006), K(CONVEYOR_BELT, 3007), K(FOOD, 3008), K(BAG, 3009),
        K(TROLLEY, 3010), K(SIDEWALL, 3011), K(GIFTPAPER, 3012), K(CC, 3013), K(CHARACTER_SCAN_MACHINE, 3014),
        K(CHILDREN_SERIALIZER, 3015), K(LOGWOOD, 3016), K(CAR, 3017), K(IECLOTHS_HOLDER, 3019),
        K(DRAW_COLOR, 4001), K(PORTAL, 4002), K(CHAMELEON, 4003), K(HANGER, 4004), K(TOYCAR, 4005),
        K(TELESCOPE, 4006), K(TELEPHONE, 4007), K(TELEPHONEBASE, 4008), K(SIMPLETROLLEY, 4009),
        K(APPLYCOLOR, 4010), K(COLORABLE, 4011), K(WIPE, 4012), K(STAIN, 4013), K(AIRPUMP, 4014), K(TIRE, 4015),
        K(TOOL, 4016), K(TOOLSTAND, 4017), K(CRACK, 4018), K(AIRPLANE, 4019), K(SHUTTER, 4020),
        K(GASHANDLE, 4021), K(WATERSPRAY, 4022), K(FUELBOX, 4023), K(FOAM, 4024), K(WATERFILL, 4025),
        K(COLOR, 4026), K(LUGGAGETROLLEY, 4027), K(LUGGAGECARRIER, 4028), K(HELICOPTER, 4030), K(BLADE, 4031),
        K(OILCAN, 4032), K(COLORBOTTLE, 4033), K(BUCKET, 4034), K(SPOUNGE, 4035), K(HANGERBUTTON, 4036),
        K(CAMERA, 4037), K(HELMET, 4050), K(BANANA, 5001), K(PINEAPPLE, 5002), K(APPLE, 5003),};
#undef K

TEST(IDTest, EveryKindIdKeepsItsValue) {
    std::set<int> seen;
    for (const Kind& k : kKinds) {
        EXPECT_EQ(k.value, k.expected) << k.name;
        EXPECT_TRUE(seen.insert(k.value).second) << k.name << " repeats a value";
    }
    EXPECT_EQ(kKinds.size(), 151u);
}

TEST(IDTest, MergeIdsKeepTheirValuesAndNames) {
    struct Merge {
        ID::MergeID id;
        int value;
        const char* name;
    };
    const Merge merges[] = {{ID::MergeID::EGG1, 100, "EGG1"},   {ID::MergeID::EGG2, 101, "EGG2"},
                            {ID::MergeID::EGG3, 102, "EGG3"},   {ID::MergeID::SOAP, 103, "SOAP"},
                            {ID::MergeID::CLOTH, 104, "CLOTH"}, {ID::MergeID::FISH, 105, "FISH"},
                            {ID::MergeID::BREAD, 106, "BREAD"}};
    for (const Merge& m : merges) {
        EXPECT_EQ(static_cast<int>(m.id), m.value) << m.name;
        EXPECT_EQ(engine::json::EnumName(m.id), m.name);
        EXPECT_EQ(engine::json::EnumFromName<ID::MergeID>(m.name), m.id);
    }
    // The merge soap and the kind soap are different numbers.
    EXPECT_NE(static_cast<int>(ID::MergeID::SOAP), ID::SOAP);
}

TEST(IDTest, OnlyHeadEyeAndBodyWearAreCharacterAssets) {
    for (const Kind& k : kKinds) {
        bool asset = k.value == ID::HEAD_WEAR || k.value == ID::EYE_WEAR || k.value == ID::BODY_WEAR;
        EXPECT_EQ(ID::IsCharacterAsset(k.value), asset) << k.name;
        EXPECT_FALSE(ID::IsEatableItem(k.value)) << k.name;
    }
}

} // namespace
