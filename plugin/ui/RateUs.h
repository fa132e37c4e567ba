#pragma once
// The star dialog of the rate-us prompt (template PluginResources.RateUsStar). The child taps a star
// ("Star" with its 0-based index), which enables the two buttons. Submit: more than three stars pass
// the parental gate to the store page (answer true); one or two open the feedback form and three say
// nothing more (answer false); no star, the later button, the backdrop or a closed gate close it
// without an answer.
#include "engine/base/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace OvraPlugin::UI::RateUs {

class RateUs : public engine::Behaviour {
    ENGINE_COMPONENT(RateUs, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::UiImage>> stars;
    std::shared_ptr<engine::Sprite> hollowStar, ratedStar;
    engine::Ref<engine::UiButton> submit, later;
    engine::Ref<engine::UiText> title, submitText, laterText;
    engine::Color enabledColor{0.1137255f, 0.5176471f, 0.3254902f, 1};
    bool alreadyEnabled = false;
    int starsGiven = 0;
    std::function<void(bool)> handler;

    void SetButtonText(const std::string& title, const std::string& submitText, const std::string& notNowText,
                       std::function<void(bool)> handler);
    void Star(int index);
    void EnableButtons();
    void Submit();
    void Rate();
    void Feedback();
    void NotNow();
    void Background();

    // The star buttons' message: the index as text.
    void StarText(const std::string& index);

private:
    void Close();
    void Answer(bool status);
    bool waitingForGate = false;
};

} // namespace OvraPlugin::UI::RateUs
