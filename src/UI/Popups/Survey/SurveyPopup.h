#pragma once
// SurveyPopup: the survey invitation: the rewards an answer earns, an answer button that opens the
// survey link in the browser and then turns into the claim button, and a close button. Closing
// after the link was opened counts as answered.

#include <functional>
#include <string>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Data/RewardData.h"
#include "engine/Core/Ref.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace UI::Popups::Survey {

struct SurveyPopupProperties {
    SurveyPopupProperties(std::string url, std::vector<Game::Data::RewardData> rewards,
                          std::function<void(bool answered)> onClosed)
        : OnClosed(std::move(onClosed)), SurveyUrl(std::move(url)), RewardsData(std::move(rewards)) {}
    std::function<void(bool answered)> OnClosed;
    std::string SurveyUrl;
    std::vector<Game::Data::RewardData> RewardsData;
};

class SurveyPopup : public Game::Core::GameBehaviour {
public:
    static constexpr const char* TemplateName = "UI/SurveyPopup";

    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Button> answerSurveyButton;
    Engine::Ref<Engine::UI::Button> claimRewardsButton;
    std::vector<Engine::Ref<Engine::UI::Text>> rewardUiElements;
    bool didAnswer = false;

    /// Makes the popup from its template and opens it; nothing (logged) without the template.
    static SurveyPopup* Open(SurveyPopupProperties properties);

    void Setup(SurveyPopupProperties properties);
    void Answer();
    void Close();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::function<void(bool)> _onClosed;
    std::string _url;
};

}  // namespace UI::Popups::Survey
