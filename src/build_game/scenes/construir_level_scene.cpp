/*
 * Builds one level of the build game from its layout data: the framed screen, the figure with its
 * outlines, the tray of draggable parts and the object that runs the game. The frame's callback
 * does most of the work, passing a Level record from step to step: the figure step fills in the
 * view of placed parts, and the tray step gives that view to each part. Badge offsets are worked
 * out once and used for both the outlines and the tray parts, so a number sits on the same spot of
 * both. Without layout data the frame and the game object are still built, but there is no figure
 * and no tray.
 */
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app_shell/game_frame.h"
#include "audio/trigger_sound.h"
#include "build_game/construir_game.h"
#include "build_game/parts.h"
#include "build_game/scenes/build_game_scenes.h"
#include "build_game/scenes/construir_clips.h"
#include "build_game/scenes/construir_layout.h"
#include "build_game/scenes/construir_scene_support.h"
#include "common_ui/congratulations.h"
#include "common_ui/drag_and_drop.h"
#include "common_ui/ui_builders.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/services/json_resources.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zorvani {
namespace {

using zv::Vector2;

constexpr const char* BOARD_SPRITE = "Games/Construir/Board";
constexpr const char* BADGE_SPRITE = "UI/Dots/DotSunOn";
constexpr const char* CORRECT_SOUND = "Audio/Sfx/correct";
constexpr const char* INCORRECT_SOUND = "Audio/Sfx/incorrect";
constexpr const char* PICKUP_SOUND = "Audio/Sfx/pickup";
constexpr Vector2 BADGE_SIZE{58.f, 58.f};
constexpr int BADGE_FONT_SIZE = 34;
// Outline numbers are quieter than the parts' own, so the eye goes to the part first.
constexpr float OUTLINE_BADGE_ALPHA = 0.75f;

// Scene objects shared by the building steps. The canvas, drag layer and pickup sound are set
// before Figure runs; Figure sets placed, which TrayPart then reads.
struct Level {
    zv::Transform* canvas = nullptr;
    zv::GameObject* dragLayer = nullptr;
    PartsCorrectOrderView* placed = nullptr;
    std::shared_ptr<const TriggerSoundConfig> pickup;
};

// The number is a child of the dot, so switching the returned object off hides both. Alpha is
// applied to the dot and the text separately because each has its own colour.
zv::GameObject* NumberBadge(zv::Transform* parent, int32_t id, Vector2 position, float alpha) {
    zv::Image* dot = ui::Picture("Badge" + std::to_string(id), parent, BADGE_SPRITE,
                                 ui::Place::Centre(position, BADGE_SIZE));
    // The badge lies over its part or outline and must not catch the pointer in their place.
    dot->raycastTarget = false;
    dot->color = zv::Color::white().WithAlpha(alpha);
    ui::LabelStyle style;
    style.fontSize = BADGE_FONT_SIZE;
    style.bold = true;
    style.color = style.color.WithAlpha(alpha);
    ui::Label("Number", dot->transform(), ui::Place::Fill(), std::to_string(id), style);
    return dot->gameObject();
}

// Both comparisons are strict, so a point exactly on the edge counts as outside: a part 100 wide
// centred at x = 0 covers -50 to 50 without the ends.
bool Inside(Vector2 point, const ConstruirPartLayout& p) {
    Vector2 d = point - p.position;
    return std::fabs(d.x) < p.size.x / 2.f && std::fabs(d.y) < p.size.y / 2.f;
}

// Where each part's number goes, from the part's centre. Nested parts (a door in the walls, a
// panel on the robot's body) would hide their host's number, so a host's badge moves to the
// first spot outside the parts drawn over it and clear of their badges, else clear of badges.
std::vector<Vector2> BadgeOffsets(const std::vector<ConstruirPartLayout>& parts) {
    // Shares of the part's size, in order of preference, since the search stops at the first good
    // one: the centre, then a quarter of the way out, then further out, then the diagonals.
    static constexpr Vector2 SPOTS[] = {{0.f, 0.f},   {0.f, 0.25f},  {0.f, -0.25f}, {-0.25f, 0.f},
                                        {0.25f, 0.f}, {0.f, 0.38f},  {0.f, -0.38f}, {-0.38f, 0.f},
                                        {0.38f, 0.f}, {-0.3f, 0.3f}, {0.3f, 0.3f},  {-0.3f, -0.3f},
                                        {0.3f, -0.3f}};
    std::vector<Vector2> spots(parts.size());
    // Later parts are drawn over earlier ones, so they are placed first.
    for (std::size_t i = parts.size(); i-- > 0;) {
        const ConstruirPartLayout& p = parts[i];
        std::optional<Vector2> clearOfBadges;
        std::optional<Vector2> best;
        for (Vector2 spot : SPOTS) {
            // For a part at (10, 20) sized 200 by 120, the spot (0, 0.25) gives (10, 50).
            Vector2 at = p.position + spot * p.size;
            bool covered = false;
            bool crowded = false;
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                covered = covered || Inside(at, parts[j]);
                // Badge centres must be at least 58 + 6 = 64 units apart, which leaves a gap of 6
                // between two dots. spots[j] is already final here, because parts with a higher
                // index were settled first.
                crowded = crowded ||
                          (at - (parts[j].position + spots[j])).magnitude() < BADGE_SIZE.x + 6.f;
            }
            if (crowded) continue;
            // The first uncrowded spot is kept as a fallback even when a later part covers it; a
            // spot that is also uncovered wins and ends the search.
            if (!clearOfBadges) clearOfBadges = at;
            if (!covered) {
                best = at;
                break;
            }
        }
        // When every spot is crowded, both optionals are empty and the badge stays at the centre,
        // an offset of zero. Subtracting the part's position turns the chosen point back into an
        // offset.
        spots[i] = best.value_or(clearOfBadges.value_or(p.position)) - p.position;
    }
    return spots;
}

void Outline(zv::Transform* outlines, zv::Transform* badges, const ConstruirPartLayout& p,
             Vector2 badgeOffset) {
    zv::Image* image =
        ui::Picture(p.name + "Outline", outlines, p.outline, ui::Place::Centre(p.position, p.size));
    zv::GameObject* go = image->gameObject();
    go->AddComponent<TakeADrop>();
    // TrayPart gives the same id to the matching Part, which is what pairs an outline with its
    // piece.
    go->AddComponent<PartContainer>()->part = p.id;
    // This badge is not a child of the outline, so it needs the part's position added to the
    // offset, and ShowWhileActive has to carry the outline's active state over to it.
    go->AddComponent<ShowWhileActive>()->target =
        NumberBadge(badges, p.id, p.position + badgeOffset, OUTLINE_BADGE_ALPHA);
}

void TrayPart(zv::Transform* tray, const ConstruirPartLayout& p, Vector2 badgeOffset,
              const Level& level) {
    zv::GameObject* go = ui::Panel(p.name, tray, ui::Place::Centre(p.tray, p.size));
    // Scaling the root shrinks the picture, the badge and the badge's offset together, so the
    // number keeps its place on the part at any scale.
    go->transform()->set_localScale({Part::TRAY_SCALE, Part::TRAY_SCALE, 1.f});
    // The child must keep the name "Picture": the Error clip's colour track finds it by that path.
    ui::Picture("Picture", go->transform(), p.sprite, ui::Place::Fill());
    auto* drag = go->AddComponent<IsDragOnZone>();
    drag->ParentTo = level.dragLayer;
    drag->UnParent = true;
    auto* part = go->AddComponent<Part>();
    part->part = p.id;
    part->partsCorrectOrder = level.placed;
    part->badge = NumberBadge(go->transform(), p.id, badgeOffset, 1.f);
    auto* anim = go->AddComponent<zv::Animator>();
    anim->set_controller(PartAnimatorController());
    // The animator starts switched off, so it has to be enabled before the Error clip can play.
    anim->set_enabled(false);
    auto* sound = go->AddComponent<TriggerSound>();
    sound->_sound = level.pickup;
    // The captured sound sits on the same object as the part that raises the event, so the two
    // share a lifetime. The part's id is not needed, as every part uses the same pickup sound.
    part->OnPickupEvent.Subscribe(sound, [sound](int32_t) { sound->PlaySound(); });
}

// Outlines sit over the placed parts: they are see-through, so a waiting outline still reads
// over what is already built. Their numbers sit over every outline.
void Figure(const ConstruirLayout& layout, const std::vector<Vector2>& badges, Level& level) {
    // The outlines and their badges are placed from this panel's centre, so moving canvasPosition
    // moves the whole figure without touching the parts' data.
    zv::GameObject* figure =
        ui::Panel("Figure", level.canvas, ui::Place::Centre(layout.canvasPosition, layout.size));
    // The guide is only a backdrop, so it takes no raycasts.
    ui::Picture("Guide", figure->transform(), layout.guide, ui::Place::Fill())->raycastTarget =
        false;
    level.placed = ui::Panel("Placed", figure->transform())->AddComponent<PartsCorrectOrderView>();
    zv::GameObject* outlines = ui::Panel("Outlines", figure->transform());
    zv::GameObject* numbers = ui::Panel("OutlineNumbers", figure->transform());
    for (std::size_t i = 0; i < layout.parts.size(); ++i)
        Outline(outlines->transform(), numbers->transform(), layout.parts[i], badges[i]);
}

void Tray(const ConstruirLayout& layout, const std::vector<Vector2>& badges, const Level& level) {
    zv::Image* tray = ui::Picture("Tray", level.canvas, layout.tray.sprite,
                                  ui::Place::Centre(layout.tray.position, layout.tray.size));
    // Dropping a part back on the tray sends it home like any other wrong drop.
    tray->gameObject()->AddComponent<TakeADrop>();
    tray->gameObject()->AddComponent<ContainerNull>();
    // Made after the tray picture and beside it, not under it: the parts are drawn over the tray,
    // and their places count from the canvas centre rather than the tray's.
    zv::GameObject* parts = ui::Panel("TrayParts", level.canvas);
    for (std::size_t i = 0; i < layout.parts.size(); ++i)
        TrayPart(parts->transform(), layout.parts[i], badges[i], level);
}

void Game(Congratulations* panel) {
    zv::GameObject* go = zv::GameObject::Create("ConstruirGame");
    auto* source = go->AddComponent<zv::AudioSource>();
    // The source stays silent when the scene opens; its clips are held by the game, not by the
    // source.
    source->set_playOnAwake(false);
    auto* game = go->AddComponent<ConstruirGame>();
    game->congratulationsPanel = panel;
    game->_audioSource = source;
    game->_correctSound = zv::Resources::Load<zv::AudioClip>(CORRECT_SOUND);
    game->_incorrectSound = zv::Resources::Load<zv::AudioClip>(INCORRECT_SOUND);
}

}  // namespace

void BuildConstruirLevelScene(int32_t level) {
    std::string path = ConstruirLayoutPath(level);
    // A level that does not exist has an empty path, which skips the load and gives a null layout.
    std::shared_ptr<const ConstruirLayout> layout =
        path.empty() ? nullptr : zv::Resources::Load<ConstruirLayout>(path);
    if (!layout) zv::Log("Build level " + std::to_string(level) + " has no layout data");
    // A mismatch is only logged: the scene still shows the figure that was loaded.
    if (layout && layout->level != level)
        zv::Log("Build level " + std::to_string(level) + " shows " + layout->figure +
                ", whose data says level " + std::to_string(layout->level));

    GameFrameSetup setup{.background = BOARD_SPRITE,
                         .backScene = CONSTRUIR_SELECTION_SCENE,
                         .gameName = "Build game"};
    // The callback holds the local layout by reference, so it must not be kept or run after this
    // function returns.
    GameFrame frame = BuildGameFrame(setup, [&layout](GameFrame& f) {
        Level parts;
        parts.canvas = f.canvas;
        // Created before the tray because each part stores a pointer to it, and created even
        // without a layout because the reordering at the end of this callback uses it
        // unconditionally.
        parts.dragLayer = ui::Panel("DragLayer", f.canvas);
        if (layout) {
            parts.pickup = LoadTriggerSoundConfig(PICKUP_SOUND);
            std::vector<Vector2> badges = BadgeOffsets(layout->parts);
            // Figure must come before Tray: it sets parts.placed, and in the other order each tray
            // part would store a null view.
            Figure(*layout, badges, parts);
            Tray(*layout, badges, parts);
        }
        // A dragged part goes over the figure and the tray.
        parts.dragLayer->transform()->SetAsLastSibling();
    });
    // Runs after the frame is built, since the win panel comes from it.
    Game(frame.winPanel);
}

}  // namespace zorvani
