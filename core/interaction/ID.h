/*
 * Gives names to the numbers that mark an entity's kind, and keeps merge ingredients in an enum of
 * their own. The kinds are plain int constants, so they compare directly with an id read from
 * data, while a MergeID needs a cast to be compared with an int. The two sets overlap in value, so
 * a number means something only together with the set it comes from.
 */
#pragma once
// Kind ids: the small integers by which entities find each other and release filters match.
// The values are fixed: scenes, templates and filters depend on them, and the gaps stay unassigned.
#include "engine/base/Json.h"

// A new kind needs a number no other constant here has. The compiler accepts two constants with
// the same value without a word, and the two kinds could then not be told apart.
class ID {
public:
    // The class only scopes its constants and static tests, so no object of it can be made.
    ID() = delete;

    // Framework and worn items.
    static constexpr int CHARACTER_PALETTE = 3;
    // GROUND (4), FLOOR (6) and GROUNDSURFACE (8) are separate kinds, and a test for one does not
    // match the others.
    static constexpr int GROUND = 4;
    static constexpr int WALL = 5;
    static constexpr int FLOOR = 6;
    // Not the same kind as CHARACTER_PALETTE (3).
    static constexpr int PALETTE = 7;
    static constexpr int GROUNDSURFACE = 8;
    static constexpr int SIMPLE = 9;
    // One of the three ids that IsCharacterAsset accepts, with EYE_WEAR (11) and BODY_WEAR (13).
    // The test compares single values, not a range, so BED (12), which lies between them, is
    // refused.
    static constexpr int HEAD_WEAR = 10;
    static constexpr int EYE_WEAR = 11;
    static constexpr int BED = 12;
    static constexpr int BODY_WEAR = 13;
    // Refused by IsCharacterAsset, as are HAIR_WEAR (44), BABY_WEAR (110) and HEAD_WEAR_SPECIAL
    // (1011). Code that wants these must test for them itself.
    static constexpr int BABY_BODY_WEAR = 14;

    // Household objects.
    static constexpr int CHAIR = 20;
    static constexpr int CHARACTER_SPAWNER = 21;
    static constexpr int DUSTBIN = 22;
    static constexpr int DUSTBIN_TOP = 23;
    static constexpr int GLASS = 24;
    static constexpr int COUNTER_SURFACE = 25;
    static constexpr int BOUNDARIES = 26;
    static constexpr int BATHTUB = 27;
    static constexpr int BASKET = 28;
    static constexpr int EATABLE = 29;
    static constexpr int CHOPPING_PAD = 30;
    static constexpr int KNIFE = 31;
    static constexpr int JUICER = 32;
    static constexpr int MUG_HOLDER = 33;
    static constexpr int WATER_TAP = 34;
    static constexpr int OVEN = 35;
    // Three plate kinds exist side by side: this one (36), PLATE_CONTAINER (1012) and PLATE
    // (2003).
    static constexpr int SIMPLE_PLATE = 36;
    static constexpr int SLIDE = 37;
    static constexpr int TRAMPOLINE = 38;
    static constexpr int TV = 39;
    static constexpr int TV_REMOTE = 40;
    static constexpr int DELETE = 41;
    // A kind id like any other; unrelated to IEntity::EMPTY (-999, no pointer).
    static constexpr int EMPTY = 42;
    static constexpr int TOILET = 43;
    static constexpr int HAIR_WEAR = 44;
    static constexpr int BUTTERFLY = 45;
    static constexpr int GAP = 46;
    static constexpr int GIFT_EGG = 47;

    // Characters and their parts.
    static constexpr int CHARACTER = 100;
    static constexpr int CHARACTER_HAND = 101;
    // 102 and 103 before it are no kind ids, yet MergeID uses both, for EGG3 and SOAP. The whole
    // range of MergeID, 100 to 106, falls among the character ids: 104 is CHARACTER_MOUTH here and
    // CLOTH there.
    static constexpr int CHARACTER_MOUTH = 104;
    static constexpr int BABY_CHARACTER = 105;
    static constexpr int PET = 106;
    static constexpr int FOUR_LEGGED = 107;
    static constexpr int FOUR_LEGGED_BACKSEAT = 108;
    static constexpr int FOUR_LEGGED_MOUTH = 109;
    static constexpr int BABY_WEAR = 110;

    // World objects.
    static constexpr int TABLE_SHELF = 1001;
    static constexpr int TISSUE = 1002;
    static constexpr int PICTURE_FRAME = 1003;
    static constexpr int BASKET_CONTAINER = 1004;
    static constexpr int WALLPAPER = 1005;
    static constexpr int FLOORPAPER = 1006;
    static constexpr int CUTLERY = 1007;
    static constexpr int DOUGH = 1008;
    // The general kind; BANANA, PINEAPPLE and APPLE have ids of their own from 5001 on, so a test
    // for FRUIT does not match them.
    static constexpr int FRUIT = 1009;
    static constexpr int TRASH = 1010;
    static constexpr int HEAD_WEAR_SPECIAL = 1011;
    static constexpr int PLATE_CONTAINER = 1012;
    static constexpr int COOKING_VESSEL = 1013;
    static constexpr int COOKING_VESSEL_LID = 1014;
    static constexpr int CLOTH_WARDROBE = 1015;
    static constexpr int PRINCESS_TOILET = 1016;
    static constexpr int PRINCESS_BRUSHHOLDER = 1017;
    static constexpr int PRINCESS_BRUSH = 1018;
    static constexpr int SHOWERHANDLE = 1019;
    static constexpr int TEAPOT = 1020;
    static constexpr int CUP = 1021;

    // Numbers in this group are not continuous (2013 and 2017 are free, and 2020 is followed by
    // 2051), so a loop from the first to the last would pass through values that are no kind.
    static constexpr int PLATE = 2003;
    static constexpr int HOLDING_ROD = 2004;
    static constexpr int TOWEL = 2005;
    static constexpr int WASHING_MACHINE = 2006;
    static constexpr int SIMPLE_CHAIR = 2007;
    static constexpr int GRAMOPHONE = 2008;
    static constexpr int CLOTHS_HOLDER = 2009;
    static constexpr int TISSUE_PAPER = 2010;
    static constexpr int MYSTERY_BOX = 2011;
    static constexpr int MYSTERY_KEY = 2012;
    // The kind of a soap entity. The ingredient MergeID::SOAP is 103, and neither value can stand
    // in for the other.
    static constexpr int SOAP = 2014;
    static constexpr int GIFT = 2015;
    static constexpr int MUSIC_INSTRUMENT = 2016;
    static constexpr int GRAMOPHONE_CD = 2018;
    static constexpr int CD_HOLDER = 2019;
    static constexpr int GIFT_BOX = 2020;
    static constexpr int OBJECT_SPAWNER = 2051;
    static constexpr int COOKING_POT = 2052;
    static constexpr int BIG_JAR = 2053;
    static constexpr int LADLE = 2054;
    static constexpr int LADLE_STAND = 2055;
    static constexpr int SPATULA = 2056;
    static constexpr int ICECREAM = 2101;

    static constexpr int SPEARSHELF = 3001;
    static constexpr int AirplaneShelf = 3002;
    static constexpr int BONFIRE = 3003;
    static constexpr int WATERFALL = 3004;
    static constexpr int DINO = 3005;
    static constexpr int DINOCHAIR = 3006;
    static constexpr int CONVEYOR_BELT = 3007;
    static constexpr int FOOD = 3008;
    static constexpr int BAG = 3009;
    static constexpr int TROLLEY = 3010;
    static constexpr int SIDEWALL = 3011;
    static constexpr int GIFTPAPER = 3012;
    static constexpr int CC = 3013;
    static constexpr int CHARACTER_SCAN_MACHINE = 3014;
    static constexpr int CHILDREN_SERIALIZER = 3015;
    static constexpr int LOGWOOD = 3016;
    static constexpr int CAR = 3017;
    // A kind apart from CLOTHS_HOLDER (2009); 3018 before it is free.
    static constexpr int IECLOTHS_HOLDER = 3019;

    static constexpr int DRAW_COLOR = 4001;
    static constexpr int PORTAL = 4002;
    static constexpr int CHAMELEON = 4003;
    static constexpr int HANGER = 4004;
    static constexpr int TOYCAR = 4005;
    static constexpr int TELESCOPE = 4006;
    static constexpr int TELEPHONE = 4007;
    static constexpr int TELEPHONEBASE = 4008;
    static constexpr int SIMPLETROLLEY = 4009;
    static constexpr int APPLYCOLOR = 4010;
    static constexpr int COLORABLE = 4011;
    static constexpr int WIPE = 4012;
    static constexpr int STAIN = 4013;
    static constexpr int AIRPUMP = 4014;
    static constexpr int TIRE = 4015;
    static constexpr int TOOL = 4016;
    static constexpr int TOOLSTAND = 4017;
    static constexpr int CRACK = 4018;
    static constexpr int AIRPLANE = 4019;
    static constexpr int SHUTTER = 4020;
    static constexpr int GASHANDLE = 4021;
    static constexpr int WATERSPRAY = 4022;
    static constexpr int FUELBOX = 4023;
    static constexpr int FOAM = 4024;
    static constexpr int WATERFILL = 4025;
    static constexpr int COLOR = 4026;
    static constexpr int LUGGAGETROLLEY = 4027;
    static constexpr int LUGGAGECARRIER = 4028;
    // 4029 before it is free, and so are 4038 to 4049 before HELMET.
    static constexpr int HELICOPTER = 4030;
    static constexpr int BLADE = 4031;
    static constexpr int OILCAN = 4032;
    static constexpr int COLORBOTTLE = 4033;
    static constexpr int BUCKET = 4034;
    static constexpr int SPOUNGE = 4035;
    static constexpr int HANGERBUTTON = 4036;
    static constexpr int CAMERA = 4037;
    static constexpr int HELMET = 4050;

    // Fruit.
    static constexpr int BANANA = 5001;
    static constexpr int PINEAPPLE = 5002;
    static constexpr int APPLE = 5003;

    // Merge ingredients, read by the merge resolver; independent of the kind ids (SOAP differs).
    enum class MergeID { EGG1 = 100, EGG2 = 101, EGG3 = 102, SOAP = 103, CLOTH = 104, FISH = 105, BREAD = 106 };

    // True for the worn items a character puts on: HEAD_WEAR, EYE_WEAR and BODY_WEAR only.
    static constexpr bool IsCharacterAsset(int id) { return id == HEAD_WEAR || id == EYE_WEAR || id == BODY_WEAR; }
    // False for every id, EATABLE included.
    static constexpr bool IsEatableItem(int) { return false; }
};

// Pairs each MergeID with its name as text. A new enumerator needs its own pair here, as the list
// is written by hand and does not follow the enum.
ENGINE_ENUM_NAMES(ID::MergeID, {ID::MergeID::EGG1, "EGG1"}, {ID::MergeID::EGG2, "EGG2"}, {ID::MergeID::EGG3, "EGG3"},
                  {ID::MergeID::SOAP, "SOAP"}, {ID::MergeID::CLOTH, "CLOTH"}, {ID::MergeID::FISH, "FISH"},
                  {ID::MergeID::BREAD, "BREAD"})
