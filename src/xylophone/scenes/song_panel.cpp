/*
 * Builds the song pop-up as a tree of objects, once and hidden, and returns the component that
 * opens and closes it. BuildSongPanel lays out a masked window, a row inside it and the pages on
 * that row, and records pages, buttons and arrows in a single MusicList. SongButton appends to
 * that list's own button vector, so the vector's size gives both the next song number and the
 * point at which to stop. Labels are created without text here; only the header gets a
 * localization id.
 */
#include "xylophone/scenes/song_panel.h"

#include <string>
#include <vector>

#include "common_ui/effect_clips.h"
#include "common_ui/panel_animation.h"
#include "common_ui/ui_builders.h"
#include "localization/localize_widgets.h"
#include "platform/anim/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "xylophone/music_list.h"

namespace zorvani {
namespace {

using zv::Vector2;

constexpr Vector2 PANEL_SIZE{760.f, 700.f};
constexpr float PAGE_WIDTH = 640.f;
// Wider than PAGE_WIDTH, so neighbours stay outside the mask: with the first page centred, the
// second spans 380 to 1020 while the window ends at 320.
constexpr float PAGE_STEP = 700.f;
constexpr Vector2 SONG_BUTTON_SIZE{600.f, 110.f};
// Five rows fall at 236, 119, 2, -115 and -232; at 110 high they leave gaps of 7 and stay inside
// the 600 high page.
constexpr float FIRST_SONG_Y = 236.f;
constexpr float SONG_STEP = 117.f;
constexpr float ROUND_BUTTON = 150.f;

void SongButton(zv::Transform* page, int indexOnPage,
                std::vector<zv::Ref<XilofonButtonSong>>& out) {
    float y = FIRST_SONG_Y - SONG_STEP * static_cast<float>(indexOnPage);
    // The number is read before the append at the end, so it runs on across pages: with five to a
    // page, the second page starts at "Song6".
    zv::Button* button =
        ui::ImageButton("Song" + std::to_string(out.size() + 1), page, "Games/Xylophone/SongButton",
                        ui::Place::Centre({0.f, y}, SONG_BUTTON_SIZE));
    ui::LabelStyle style{
        .fontSize = 36, .alignment = zv::TextAnchor::MiddleLeft, .bold = true, .minFontSize = 22};
    zv::Text* label = ui::Label("Label", button->transform(),
                                ui::Place::Centre({40.f, 4.f}, {480.f, 90.f}), {}, style);
    label->horizontalOverflow = zv::HorizontalWrapMode::Wrap;
    auto* song = button->gameObject()->AddComponent<XilofonButtonSong>();
    song->_btn = button;
    song->_txt = label;
    out.emplace_back(song);
}

}  // namespace

PanelAnimation* BuildSongPanel(zv::Transform* canvas, std::size_t songs) {
    zv::GameObject* panel = ui::Panel("SongPanel", canvas, ui::Place::Centre({}, PANEL_SIZE));
    panel->AddComponent<zv::CanvasGroup>();
    // The dim over the game catches every tap outside the card.
    zv::Image* dim =
        ui::Picture("Dim", panel->transform(), {}, ui::Place::Centre({}, {5000.f, 5000.f}));
    dim->color = zv::Color{0.18f, 0.137f, 0.275f, 0.45f};
    ui::Picture("Card", panel->transform(), "Games/Xylophone/SongPanel", ui::Place::Fill());
    ui::LabelStyle header{.fontSize = 42, .bold = true, .minFontSize = 24};
    zv::Text* title =
        ui::Label("Header", panel->transform(),
                  ui::Place::At({0.5f, 1.f}, {0.f, -52.f}, {520.f, 90.f}), {}, header);
    title->gameObject()->AddComponent<LocalizeText>()->idList = LocalizationIds::Choose_a_Song;

    zv::GameObject* window = ui::Panel("Pages", panel->transform(),
                                       ui::Place::Centre({0.f, -38.f}, {PAGE_WIDTH, 620.f}));
    window->AddComponent<zv::RectMask2D>();
    // The row has no width, only a centre, so page 1 at x = 0 sits in the middle of the window.
    // Moving the row by -PAGE_STEP would bring page 2 there.
    zv::GameObject* row =
        ui::Panel("Row", window->transform(), ui::Place::Centre({}, {0.f, 600.f}));
    auto* list = panel->AddComponent<MusicList>();
    list->_layoutTransform = static_cast<zv::RectTransform*>(row->transform());
    // Rounds up: at five a page, 11 songs give (11 + 4) / 5 = 3 pages, and no songs give no pages.
    int pages = static_cast<int>((songs + MusicList::DEFAULT_MAX_PER_PAGE - 1) /
                                 MusicList::DEFAULT_MAX_PER_PAGE);
    for (int p = 0; p < pages; ++p) {
        zv::GameObject* page = ui::Panel(
            "Page" + std::to_string(p + 1), row->transform(),
            ui::Place::Centre({PAGE_STEP * static_cast<float>(p), 0.f}, {PAGE_WIDTH, 600.f}));
        list->pagesTransforms.emplace_back(static_cast<zv::RectTransform*>(page->transform()));
        for (int s = 0; s < MusicList::DEFAULT_MAX_PER_PAGE; ++s) {
            // Leaves the last page part filled; in the case of 11 songs it holds one button.
            if (list->_btns.size() == songs) break;
            SongButton(page->transform(), s, list->_btns);
        }
    }
    list->previous =
        ui::ImageButton("Previous", panel->transform(), "UI/Buttons/Previous",
                        ui::Place::Centre({-455.f, -38.f}, {ROUND_BUTTON, ROUND_BUTTON}));
    list->next = ui::ImageButton("Next", panel->transform(), "UI/Buttons/Next",
                                 ui::Place::Centre({455.f, -38.f}, {ROUND_BUTTON, ROUND_BUTTON}));
    auto* anim = panel->AddComponent<zv::Animator>();
    anim->set_controller(PanelAnimatorController());
    auto* animation = panel->AddComponent<PanelAnimation>();
    animation->_anim = anim;
    // The handler tests this Ref on each tap, so a tap with an empty Ref does nothing.
    zv::Ref<PanelAnimation> closing = animation;
    ui::ImageButton("CloseSongs", panel->transform(), "UI/Buttons/Close",
                    ui::Place::At({1.f, 1.f}, {-30.f, -30.f}, {130.f, 130.f}), [closing] {
                        if (closing) closing->CloseAnimation();
                    });
    panel->SetActive(false);
    return animation;
}

}  // namespace zorvani
