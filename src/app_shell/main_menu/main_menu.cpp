/*
 * Decides at opening which popups the main menu shows, and drives the entrance animation and the
 * privacy link. The popup checks share turnAnimator: either may clear it, and Awake applies it to
 * the scene animator once both have run. Their memory between openings is in PlayerPrefs. The
 * link's label is written from localized texts, and a tap on it leads to the configured page,
 * through the parental gate if one is set.
 */
#include "app_shell/main_menu/main_menu.h"

#include "app_shell/main_menu/store_links.h"
#include "app_shell/parental/parental_responses.h"
#include "localization/localization_ids.h"
#include "platform/core/log.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"

namespace zorvani {
namespace {

// An unset popup is passed over, so the checks work in a scene without one.
void SetShown(const zv::Ref<zv::GameObject>& popup, bool shown) {
    if (popup) popup->SetActive(shown);
}

// Gives empty text while there is no localization manager.
std::string TextFor(LocalizationIds id) {
    return LocalizationManager::Instance ? LocalizationManager::Instance->FindTextForId(NameOf(id))
                                         : std::string();
}

}  // namespace

void MainMenu::Awake() {
    zv::Resources::UnloadUnusedAssets();
    // Must be set before the two checks, which only ever clear it.
    turnAnimator = true;
    CheckWelcome();
    CheckRating();
    if (AnimatorScene) AnimatorScene->set_enabled(turnAnimator);
    // SelectionMenu reads this setting through its own constant of the same text; the two must
    // stay equal for the games menu to open on its first page.
    zv::PlayerPrefs::SetInt(SELECTION_MENU_LAST_PAGE, 0);
}

// The notice is shown once, whatever the user does with it.
void MainMenu::CheckWelcome() {
    if (zv::PlayerPrefs::GetInt(PLAYERPREF_FIRST_TIME, 0) != 0) {
        SetShown(WelcomePopup, false);
        return;
    }
    turnAnimator = false;
    SetShown(WelcomePopup, true);
    // Stored as the notice appears, so closing the app without an answer does not bring it back.
    zv::PlayerPrefs::SetInt(PLAYERPREF_FIRST_TIME, 1);
}

void MainMenu::CheckRating() {
    if (zv::PlayerPrefs::GetInt(PLAYERPREF_RATED, 0) != 0) {
        SetShown(RatePopup, false);
        return;
    }
    // Counts this opening too: with a limit of 4 the stored value goes 1, 2, 3, and the fourth
    // opening shows the request and stores 0, so it returns four openings later unless
    // PLAYERPREF_RATED is set.
    int count = zv::PlayerPrefs::GetInt(PLAYERPREF_TIMESOPENMENU, 0) + 1;
    if (count < TimesToShowPopupRate) {
        SetShown(RatePopup, false);
    } else {
        turnAnimator = false;
        zv::Log("Poput rate open");
        SetShown(RatePopup, true);
        count = 0;
    }
    zv::PlayerPrefs::SetInt(PLAYERPREF_TIMESOPENMENU, count);
}

void MainMenu::ClickRate() {
    zv::PlayerPrefs::SetInt(PLAYERPREF_RATED, 1);
}

void MainMenuAnimatorManager::Awake() {
    _myAnim = GetComponent<zv::Animator>();
    // The handler is tied to the event by name, so the animation's event must carry the text of
    // FINISH_EVENT.
    if (_myAnim) _myAnim->AddEventHandler(FINISH_EVENT, this, [this] { OnFinishAnimation(); });
}

void MainMenuAnimatorManager::OnFinishAnimation() {
    // The entrance animator is switched off before the idle ones are switched on.
    if (_myAnim) _myAnim->set_enabled(false);
    for (const zv::Ref<zv::Animator>& idle : _animators)
        if (idle) idle->set_enabled(true);
}

void OpenLink::Awake() {
    pRichText = GetComponent<zv::RichText>();
}

void OpenLink::OnPointerClick(zv::PointerEventData& eventData) {
    TapAt(eventData.position);
}

void OpenLink::TapAt(zv::Vector2 screenPoint) {
    // A missing label counts as a tap beside the link.
    const int index = pRichText ? pRichText->FindLinkIndexAt(screenPoint) : -1;
    zv::Log("Try to open link");
    zv::Log("Link index: " + std::to_string(index));
    if (index == -1) return;
    zv::Log("Opening link");
    if (!gate) {
        OpenPrivacyPolicy();
        return;
    }
    // The action may run well after the tap, so it holds a Ref and checks that the object is still
    // there. The trailing call starts the guarded action at once.
    Guarded(gate, [self = zv::Ref<OpenLink>(this)] {
        if (self) self->OpenPrivacyPolicy();
    })();
}

void OpenLink::OpenPrivacyPolicy() {
    if (_info)
        OpenAddress(_info->PRIVACY_POLICY_LINK);
    else
        zv::Log("Privacy link: no app info, nothing opened");
}

namespace {

// The text layout measures word by word and rounds each word, so a run of several words is
// drawn a few pixels wider than measured; before a change of style that eats the space. The
// lead-in and the link words are each kept one measured piece by no-break spaces; the breakable
// spaces around the link stay.
std::string OnePiece(const std::string& text) {
    std::string out;
    // In UTF-8 a no-break space takes two bytes where a space takes one, so the extra 8 covers
    // eight replaced spaces without growing.
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == ' ')
            out += "\u00a0";
        else
            out += c;
    }
    return out;
}

}  // namespace

void TermsLinkText::SetLocalizedResource() {
    auto* label = GetComponent<zv::RichText>();
    if (!label) return;
    // The spaces outside the link tags are ordinary ones, so the line can break before and after
    // the link but not within it. The last text keeps its own spaces.
    label->text = OnePiece(TextFor(LocalizationIds::Terms_See)) + " <link=\"" + LINK_ID +
                  "\"><b><color=" + linkColor + ">" +
                  OnePiece(TextFor(LocalizationIds::TermsPoput_LinkText)) + "</color></b></link> " +
                  TextFor(LocalizationIds::Terms_Learn);
}

}  // namespace zorvani
