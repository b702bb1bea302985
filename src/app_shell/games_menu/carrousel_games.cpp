/*
 * Fills a page's buttons from its entries, stores the page number when one of them is pressed, and
 * moves the button strip and the background to a shared x. A page needs its gamesData before its
 * buttons are updated. Placement is either a jump to a page index or a slide spread over frames.
 */
#include "app_shell/games_menu/carrousel_games.h"

#include <cstdio>
#include <string>

#include "app_shell/games_menu/selection_menu.h"
#include "platform/core/log.h"
#include "platform/services/settings.h"

namespace zorvani {
namespace {

std::string Describe(zv::Vector3 p) {
    // A longer text is cut to fit; snprintf never writes past the buffer.
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return text;
}

}  // namespace

void CarrouselGamesItem::UpdateDataInButtons() {
    for (std::size_t i = 0; i < Items.size(); ++i) {
        SelectGameButton* button = Items[i].get();
        if (!button) continue;
        const GameScriptable* entry = i < gamesData.size() ? gamesData[i].get() : nullptr;
        if (!entry) {
            button->Hide();
            continue;
        }
        // The handler reads IndexPage when the press comes, not now.
        if (zv::Button* pressable = button->Btn())
            pressable->onClick.Subscribe(this, [this] { OnChangeScene(); });
        button->SetData(*entry);
        button->ShowButton();
    }
}

void CarrouselGamesItem::OnChangeScene() {
    zv::PlayerPrefs::SetInt(SelectionMenu::SELECTION_MENU_LAST_PAGE, IndexPage);
}

void CarrouselGames::SetPositionByIndex(int index) {
    CarrouselPaged::SetPositionByIndex(index);
    // The strip moves left to bring a page in: index 2 gives 2 * 1280 + 640 = 3200, so x becomes
    // -3200.
    const float a = static_cast<float>(index) * PAGE_WIDTH + FIRST_PAGE_X;
    transform()->set_localPosition({-a, transform()->localPosition().y, 0.f});
    zv::Transform* background = _backgroundTransform.get();
    if (!background) return;
    background->set_localPosition({-a, 0.f, 0.f});
    zv::Log("Background position changed: " + Describe(background->localPosition()));
}

zv::Routine CarrouselGames::StartMove(zv::Vector3 newPos) {
    isMoving = true;
    zv::Transform* strip = transform();
    const zv::Vector3 start = strip->localPosition();
    const float duration = timeToMove;
    float elapsed = 0.f;
    // Time is added before placing, so the last pass runs past the duration: with 0.5 s and frames
    // of 0.2 s it places at 0.2, 0.4 and 0.6. A zero duration still gets one pass.
    while (elapsed <= duration) {
        elapsed += zv::Time::deltaTime;
        const zv::Vector3 position =
            carrousel_detail::Along(start, newPos, carrousel_detail::Progress(elapsed, duration));
        strip->set_localPosition(position);
        if (zv::Transform* background = _backgroundTransform.get())
            background->set_localPosition({position.x, 0.f, 0.f});
        co_await zv::NextFrame();
    }
    isMoving = false;
}

}  // namespace zorvani
