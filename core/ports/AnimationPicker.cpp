/*
 * Registers the animation catalogue's six lists and its puff effect as fields, and finds a list by
 * its field name.
 */
#include "core/ports/AnimationPicker.h"

ENGINE_REGISTER(AnimationPicker, ENGINE_FIELD(danceAnimations) ENGINE_FIELD(exerciseAnimations)
                                       ENGINE_FIELD(fightAnimations) ENGINE_FIELD(musicalAnimations)
                                           ENGINE_FIELD(superHeroAnimations) ENGINE_FIELD(expressionAnimations) ENGINE_FIELD(poofEffect))

const std::vector<AnimationInfo>* AnimationPicker::List(std::string_view name) const {
    // The match is exact, case included, and the answer points at the member itself, so it must
    // not outlive the picker.
    if (name == "danceAnimations") return &danceAnimations;
    if (name == "exerciseAnimations") return &exerciseAnimations;
    if (name == "fightAnimations") return &fightAnimations;
    if (name == "musicalAnimations") return &musicalAnimations;
    if (name == "superHeroAnimations") return &superHeroAnimations;
    if (name == "expressionAnimations") return &expressionAnimations;
    // "poofEffect" ends here too: it is a registered field but no list.
    return nullptr;
}
