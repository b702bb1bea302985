// The main menu's manager (welcome notice, rating request, entrance) and its privacy link.
// Leaves out the store buttons (store_links.h) and the screen's layout (its scene builder).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app_shell/main_menu/app_info.h"
#include "localization/localization_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/gameobject.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rich_text.h"

namespace zorvani {

class ParentalGuardedAction;

class MainMenu : public zv::Behaviour {
  public:
    static constexpr const char* PLAYERPREF_TIMESOPENMENU = "TimesOpenMenu";
    static constexpr const char* PLAYERPREF_FIRST_TIME = "AcceptTerms";
    static constexpr const char* PLAYERPREF_RATED = "WasRated";
    static constexpr const char* SELECTION_MENU_LAST_PAGE = "SelectionMenuLastPage";

    zv::Ref<zv::GameObject> WelcomePopup;
    zv::Ref<zv::GameObject> RatePopup;
    zv::Ref<zv::Animator> AnimatorScene;
    int TimesToShowPopupRate = 4;
    bool turnAnimator = true;

    // The rating request's button: no request is shown again.
    void ClickRate();

  protected:
    // Everything is decided once, as the menu opens.
    void Awake() override;

  private:
    void CheckWelcome();
    void CheckRating();
};

// Runs the entrance animation, then hands over to the buttons' idle animations.
class MainMenuAnimatorManager : public zv::Behaviour {
  public:
    static constexpr const char* FINISH_EVENT = "OnFinishAnimation";

    std::vector<zv::Ref<zv::Animator>> _animators;

    void OnFinishAnimation();

  protected:
    void Awake() override;

  private:
    zv::Ref<zv::Animator> _myAnim;
};

// The welcome notice's rich-text label: a tap on a link opens the privacy-policy page. Every
// link opens that one configured page, whatever the translated text names as its target.
class OpenLink : public zv::Behaviour, public zv::IPointerClickHandler {
  public:
    std::shared_ptr<const AppInfo> _info;
    // Scene data: when set, the page opens only after the parental gate.
    zv::Ref<ParentalGuardedAction> gate;

    void OnPointerClick(zv::PointerEventData& eventData) override;
    // The tap at `screenPoint` (pixels, bottom-left origin).
    void TapAt(zv::Vector2 screenPoint);

  protected:
    void Awake() override;

  private:
    void OpenPrivacyPolicy();
    zv::Ref<zv::RichText> pRichText;
};

// Writes the notice's privacy sentence into the rich-text label on its object: the lead-in,
// the link words marked as a link, and the rest, each from the current language.
class TermsLinkText : public zv::Behaviour, public ILocalized {
  public:
    static constexpr const char* LINK_ID = "privacy";
    // The link words' colour, as markup.
    std::string linkColor = "#2f7fd0";

    void SetLocalizedResource() override;

  protected:
    void OnEnable() override { SetLocalizedResource(); }
};

}  // namespace zorvani
