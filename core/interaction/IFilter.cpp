/*
 * Maps each kind id to a bit through a lookup table built at compile time, and keeps each id in
 * exactly one of two stores. Adding, removing and matching all ask BitOf first: an id with a bit
 * touches only the word array, and one without goes by binary search to the sorted list. Both
 * stores must follow the same split, or an added id would not be found again.
 */
#include "core/interaction/IFilter.h"

#include "core/interaction/ID.h"

#include <algorithm>
#include <limits>

namespace {

// Every kind id ID names; an id missing here still matches, through the filter's sorted list.
constexpr int kKinds[] = {
    ID::CHARACTER_PALETTE, ID::GROUND, ID::WALL, ID::FLOOR, ID::PALETTE, ID::GROUNDSURFACE, ID::SIMPLE,
    ID::HEAD_WEAR, ID::EYE_WEAR, ID::BED, ID::BODY_WEAR, ID::BABY_BODY_WEAR, ID::CHAIR, ID::CHARACTER_SPAWNER,
    ID::DUSTBIN, ID::DUSTBIN_TOP, ID::GLASS, ID::COUNTER_SURFACE, ID::BOUNDARIES, ID::BATHTUB, ID::BASKET,
    ID::EATABLE, ID::CHOPPING_PAD, ID::KNIFE, ID::JUICER, ID::MUG_HOLDER, ID::WATER_TAP, ID::OVEN,
    ID::SIMPLE_PLATE, ID::SLIDE, ID::TRAMPOLINE, ID::TV, ID::TV_REMOTE, ID::DELETE, ID::EMPTY, ID::TOILET,
    ID::HAIR_WEAR, ID::BUTTERFLY, ID::GAP, ID::GIFT_EGG, ID::CHARACTER, ID::CHARACTER_HAND,
    ID::CHARACTER_MOUTH, ID::BABY_CHARACTER, ID::PET, ID::FOUR_LEGGED, ID::FOUR_LEGGED_BACKSEAT,
    ID::FOUR_LEGGED_MOUTH, ID::BABY_WEAR, ID::TABLE_SHELF, ID::TISSUE, ID::PICTURE_FRAME, ID::BASKET_CONTAINER,
    ID::WALLPAPER, ID::FLOORPAPER, ID::CUTLERY, ID::DOUGH, ID::FRUIT, ID::TRASH, ID::HEAD_WEAR_SPECIAL,
    ID::PLATE_CONTAINER, ID::COOKING_VESSEL, ID::COOKING_VESSEL_LID, ID::CLOTH_WARDROBE, ID::PRINCESS_TOILET,
    ID::PRINCESS_BRUSHHOLDER, ID::PRINCESS_BRUSH, ID::SHOWERHANDLE, ID::TEAPOT, ID::CUP, ID::PLATE,
    ID::HOLDING_ROD, ID::TOWEL, ID::WASHING_MACHINE, ID::SIMPLE_CHAIR, ID::GRAMOPHONE, ID::CLOTHS_HOLDER,
    ID::TISSUE_PAPER, ID::MYSTERY_BOX, ID::MYSTERY_KEY, ID::SOAP, ID::GIFT, ID::MUSIC_INSTRUMENT,
    ID::GRAMOPHONE_CD, ID::CD_HOLDER, ID::GIFT_BOX, ID::OBJECT_SPAWNER, ID::COOKING_POT, ID::BIG_JAR,
    ID::LADLE, ID::LADLE_STAND, ID::SPATULA, ID::ICECREAM, ID::SPEARSHELF, ID::AirplaneShelf, ID::BONFIRE,
    ID::WATERFALL, ID::DINO, ID::DINOCHAIR, ID::CONVEYOR_BELT, ID::FOOD, ID::BAG, ID::TROLLEY, ID::SIDEWALL,
    ID::GIFTPAPER, ID::CC, ID::CHARACTER_SCAN_MACHINE, ID::CHILDREN_SERIALIZER, ID::LOGWOOD, ID::CAR,
    ID::IECLOTHS_HOLDER, ID::DRAW_COLOR, ID::PORTAL, ID::CHAMELEON, ID::HANGER, ID::TOYCAR, ID::TELESCOPE,
    ID::TELEPHONE, ID::TELEPHONEBASE, ID::SIMPLETROLLEY, ID::APPLYCOLOR, ID::COLORABLE, ID::WIPE, ID::STAIN,
    ID::AIRPUMP, ID::TIRE, ID::TOOL, ID::TOOLSTAND, ID::CRACK, ID::AIRPLANE, ID::SHUTTER, ID::GASHANDLE,
    ID::WATERSPRAY, ID::FUELBOX, ID::FOAM, ID::WATERFILL, ID::COLOR, ID::LUGGAGETROLLEY, ID::LUGGAGECARRIER,
    ID::HELICOPTER, ID::BLADE, ID::OILCAN, ID::COLORBOTTLE, ID::BUCKET, ID::SPOUNGE, ID::HANGERBUTTON,
    ID::CAMERA, ID::HELMET, ID::BANANA, ID::PINEAPPLE, ID::APPLE,
};
constexpr int kKindCount = int(std::size(kKinds));
// With three words the table may hold at most 192 entries; a longer one needs a larger WORDS, or
// the word index would run past the array.
static_assert(kKindCount <= IFilter::WORDS * 64, "the kind table outgrew the filter's bits");

// Sizes the lookup table. The search starts at 0, so a negative id in kKinds would index out of
// bounds below and stop compilation.
constexpr int kMaxKind = [] {
    int most = 0;
    for (int id : kKinds) most = std::max(most, id);
    return most;
}();

// Marks an id without a bit. The assertion keeps every real index below 255, so an index fits the
// byte and never equals the marker.
constexpr std::uint8_t kNoBit = std::numeric_limits<std::uint8_t>::max();
static_assert(kKindCount < kNoBit);

// Bit of each id up to the largest kind, so a match is one load and one test.
constexpr auto kBitOf = [] {
    std::array<std::uint8_t, kMaxKind + 1> bits{};
    bits.fill(kNoBit);
    // An entry's position is its bit. Should two names share a value, the later position wins and
    // the earlier bit stays unused, so Interactors still lists the id once.
    for (int i = 0; i < kKindCount; ++i) bits[size_t(kKinds[i])] = std::uint8_t(i);
    return bits;
}();

// The range test comes first because negative ids and ids above kMaxKind are legal input and must
// not index the table.
int BitOf(int id) { return id >= 0 && id <= kMaxKind ? kBitOf[size_t(id)] : kNoBit; }

} // namespace

void IFilter::AddInteractors(std::initializer_list<int> ids) { AddInteractors(std::span<const int>(ids.begin(), ids.size())); }

void IFilter::AddInteractors(std::span<const int> ids) {
    for (int id : ids) {
        int bit = BitOf(id);
        if (bit != kNoBit) {
            // Bit 70, for example, is bit 6 of word 1. The one must be 64 bits wide, since shifts
            // go up to 63.
            known[size_t(bit / 64)] |= std::uint64_t(1) << (bit % 64);
            continue;
        }
        auto at = std::lower_bound(others.begin(), others.end(), id);
        // Inserting at the lower bound keeps the list ascending, which the binary searches rely
        // on.
        if (at == others.end() || *at != id) others.insert(at, id);
    }
}

void IFilter::RemoveInteractors(std::initializer_list<int> ids) {
    RemoveInteractors(std::span<const int>(ids.begin(), ids.size()));
}

void IFilter::RemoveInteractors(std::span<const int> ids) {
    for (int id : ids) {
        int bit = BitOf(id);
        if (bit != kNoBit) {
            known[size_t(bit / 64)] &= ~(std::uint64_t(1) << (bit % 64));
            continue;
        }
        auto at = std::lower_bound(others.begin(), others.end(), id);
        if (at != others.end() && *at == id) others.erase(at);
    }
}

void IFilter::Reset() {
    known.fill(0);
    others.clear();
}

bool IFilter::IsMatch(int id) const {
    int bit = BitOf(id);
    // The bit alone decides here, since an id with a bit is never put in others.
    if (bit != kNoBit) return (known[size_t(bit / 64)] >> (bit % 64)) & 1u;
    return std::binary_search(others.begin(), others.end(), id);
}

bool IFilter::IsEmpty() const {
    return others.empty() && std::all_of(known.begin(), known.end(), [](std::uint64_t w) { return w == 0; });
}

std::vector<int> IFilter::Interactors() const {
    std::vector<int> ids = others;
    for (int i = 0; i < kKindCount; ++i)
        if ((known[size_t(i / 64)] >> (i % 64)) & 1u) ids.push_back(kKinds[i]);
    // Table ids were appended in table order after the others, so the joined list needs sorting.
    std::sort(ids.begin(), ids.end());
    return ids;
}
