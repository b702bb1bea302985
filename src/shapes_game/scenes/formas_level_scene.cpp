/*
 * Builds one playable shapes level from its layout data. BuildFormasLevelScene loads the layout
 * and hands BuildGameFrame a callback, which fills the canvas with the picture and its clear drop
 * targets, the bar of pieces and the hidden flyers. Manager then creates the object that holds the
 * win panel, the sounds and the flyers' layer. A hole and its piece are tied together only by the
 * layout id that both receive. The drag layer has to exist before the bar, because each piece
 * stores a pointer to it.
 */
#include <memory>
#include <string>
#include <vector>

#include "app_shell/game_frame.h"
#include "common_ui/congratulations.h"
#include "common_ui/drag_and_drop.h"
#include "common_ui/ui_builders.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/services/json_resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "shapes_game/flyer_launcher.h"
#include "shapes_game/formas_manager.h"
#include "shapes_game/image_animation.h"
#include "shapes_game/pieze.h"
#include "shapes_game/scenes/formas_layout.h"
#include "shapes_game/scenes/shapes_game_scenes.h"

namespace zorvani {
namespace {

using zv::Vector2;

constexpr const char* BOARD_SPRITE = "Games/Construir/Board";
constexpr const char* CORRECT_SOUND = "Audio/Sfx/correct";
constexpr const char* INCORRECT_SOUND = "Audio/Sfx/incorrect";

struct Level {
    zv::Transform* canvas = nullptr;
    zv::GameObject* dragLayer = nullptr;
};

void Picture(const FormasLayout& layout, const Level& level) {
    zv::Image* picture = ui::Picture("Picture", level.canvas, layout.sprite,
                                     ui::Place::Centre(layout.canvasPosition, layout.size));
    picture->raycastTarget = false;
    // The holes are drawn in the picture; each target is a clear box over its hole.
    for (const FormasHoleLayout& h : layout.holes) {
        zv::Image* hole = ui::Picture(h.shape + "Hole", picture->transform(), {},
                                      ui::Place::Centre(h.position, h.size));
        // Zero alpha hides the box without disabling it; unlike the picture above, its
        // raycastTarget is not switched off.
        hole->color = zv::Color::white().WithAlpha(0.f);
        hole->gameObject()->AddComponent<TakeADrop>();
        // Piece gives the same id to the Pieze made from this layout entry, so the two numbers
        // must come from the same field.
        hole->gameObject()->AddComponent<PiezeContainer>()->id = h.id;
    }
}

// The slot places of the layout, dealt to the pieces in a shuffled order, so the bar never
// lists the shapes in the picture's order.
std::vector<Vector2> ShuffledSlots(const FormasLayout& layout) {
    std::vector<Vector2> slots;
    // Slots are measured from the canvas centre but become children of the bar, so the bar's own
    // offset is taken out. With the bar at x 100, a slot at x 300 ends up at x 200 inside it.
    for (const FormasHoleLayout& h : layout.holes) slots.push_back(h.slot - layout.barPosition);
    // Swaps the last open place with a random one among those still open, then shrinks the range.
    // This relies on Range leaving out its upper bound: with three slots the first draw must be 0,
    // 1 or 2, since 3 would index past the end. Zero or one slot skips the loop.
    for (std::size_t i = slots.size(); i > 1; --i)
        std::swap(slots[i - 1],
                  slots[static_cast<std::size_t>(zv::Random::Range(0, static_cast<int>(i)))]);
    return slots;
}

void Piece(zv::Transform* bar, const FormasHoleLayout& h, Vector2 slotPlace,
           const FormasLayout& layout, const Level& level) {
    zv::Image* slot = ui::Picture(h.shape + "Slot", bar, layout.slotSprite,
                                  ui::Place::Centre(slotPlace, {layout.slotSize, layout.slotSize}));
    slot->raycastTarget = false;
    // The draggable object is a fixed 120 x 120 panel, while the picture inside it takes the
    // hole's size, so a piece is drawn as large as the hole it belongs to.
    zv::GameObject* go =
        ui::Panel(h.shape, slot->transform(), ui::Place::Centre({}, {120.f, 120.f}));
    ui::Picture("Picture", go->transform(), h.piece, ui::Place::Centre({}, h.size));
    auto* drag = go->AddComponent<IsDragOnZone>();
    // The bar has a RectMask2D, which clips its children, so a piece must hang under another
    // parent to be seen outside the bar. The drag layer is that parent.
    drag->ParentTo = level.dragLayer;
    drag->UnParent = true;
    go->AddComponent<Pieze>()->Id = h.id;
}

void Bar(const FormasLayout& layout, const Level& level) {
    zv::Image* bar = ui::Picture("Bar", level.canvas, layout.barSprite,
                                 ui::Place::Centre(layout.barPosition, layout.barSize));
    bar->raycastTarget = false;
    bar->gameObject()->AddComponent<zv::RectMask2D>();
    std::vector<Vector2> slots = ShuffledSlots(layout);
    // ShuffledSlots returns one place per hole, which keeps slots[i] in range. The piece order
    // follows the layout and only the places are shuffled.
    for (std::size_t i = 0; i < layout.holes.size(); ++i)
        Piece(bar->transform(), layout.holes[i], slots[i], layout, level);
}

// The flying pictures wait, hidden, for the holes to be filled; they fly in a layer at the
// top-right corner, so their stack rises beside the picture.
zv::GameObject* Flyers(const FormasLayout& layout, const Level& level, FlyerLauncher& launcher) {
    zv::GameObject* layer =
        ui::Panel("FlyingLayer", level.canvas, ui::Place::At({1.f, 1.f}, {}, {}));
    zv::GameObject* waiting = ui::Panel("Flyers", level.canvas);
    for (const std::string& path : layout.flyers) {
        // Keeps what follows the last slash: "A/B/Bird" gives "Bird". Without a slash,
        // find_last_of returns npos, adding 1 wraps to 0 and the whole path is kept.
        std::string name = path.substr(path.find_last_of('/') + 1);
        zv::Image* flyer =
            ui::Picture(name, waiting->transform(), path, ui::Place::Native({0.5f, 0.5f}, {}));
        flyer->raycastTarget = false;
        flyer->gameObject()->AddComponent<ImageAnimation>();
        flyer->gameObject()->SetActive(false);
        // The launcher gets the flyers in layout order. They are parented to the waiting panel,
        // not to the layer this function returns.
        launcher.flyers.emplace_back(flyer->gameObject());
    }
    return layer;
}

void Manager(Congratulations* panel, zv::GameObject* animationParent) {
    zv::GameObject* go = zv::GameObject::Create("FormasManager");
    auto* source = go->AddComponent<zv::AudioSource>();
    source->set_playOnAwake(false);
    auto* manager = go->AddComponent<FormasManager>();
    manager->congratulationsPanel = panel;
    manager->_audioSource = source;
    manager->_correctSound = zv::Resources::Load<zv::AudioClip>(CORRECT_SOUND);
    manager->_incorrectSound = zv::Resources::Load<zv::AudioClip>(INCORRECT_SOUND);
    manager->AnimationParent = animationParent;
}

}  // namespace

void BuildFormasLevelScene(int32_t level) {
    std::string path = FormasLayoutPath(level);
    // A level outside the range gives an empty path, so no load is tried and layout stays null,
    // just as when the load itself yields nothing.
    std::shared_ptr<const FormasLayout> layout =
        path.empty() ? nullptr : zv::Resources::Load<FormasLayout>(path);
    if (!layout) zv::Log("Shapes level " + std::to_string(level) + " has no layout data");

    zv::GameObject* animationParent = nullptr;
    GameFrameSetup setup{.background = BOARD_SPRITE,
                         .backScene = FORMAS_SELECTION_SCENE,
                         .gameName = "Shapes game",
                         .winAd = EventsToShowAds::FormasGeometricasCongratulations};
    // The callback captures locals by reference and sets animationParent, which is read after
    // BuildGameFrame returns. It therefore has to run during this call and must not be kept for
    // later.
    GameFrame frame = BuildGameFrame(setup, [&](GameFrame& f) {
        Level parts;
        parts.canvas = f.canvas;
        parts.dragLayer = ui::Panel("DragLayer", f.canvas);
        if (layout) {
            Picture(*layout, parts);
            Bar(*layout, parts);
        }
        // A dragged piece goes over the picture and the bar.
        parts.dragLayer->transform()->SetAsLastSibling();
        auto* launcher = f.canvas->gameObject()->AddComponent<FlyerLauncher>();
        if (layout) animationParent = Flyers(*layout, parts, *launcher);
    });
    // Without a layout the manager is still created, with a null AnimationParent.
    Manager(frame.winPanel, animationParent);
}

}  // namespace zorvani
