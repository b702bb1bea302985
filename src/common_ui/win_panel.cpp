/*
 * Assembles the win screen as two siblings under one canvas: a full-size layer with backdrop,
 * balloons and pop bursts, and after it the card with title, sparkles and close button.
 * BuildWinPanel runs the steps in an order that matters, since later ones look up components and
 * child names set by earlier ones. Closing runs from the button to PanelAnimation, whose finish
 * event reaches Congratulations through the card's animator. Both halves are left inactive. Two
 * small behaviours work at run time: one switches between title picture and text, the other pulses
 * the sparkles.
 */
#include "common_ui/win_panel.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "audio/trigger_sound.h"
#include "common_ui/balloons.h"
#include "common_ui/effect_clips.h"
#include "common_ui/effect_sound.h"
#include "common_ui/panel_animation.h"
#include "common_ui/ui_builders.h"
#include "localization/localize_widgets.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/core/world.h"
#include "platform/render/texture.h"
#include "platform/services/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {
namespace {

using zv::Vector2;

// Card layout, from the card's centre (y up), after the art's notes.
constexpr Vector2 PANEL_SIZE{760.f, 540.f};
constexpr Vector2 TITLE_POSITION{0.f, 184.f};
// The picture carries a margin of its own around the lettering.
constexpr Vector2 TITLE_BOX{600.f, 140.f};
// The card reaches 270 below its centre and the button's lower edge is at -182 - 60 = -242, so 28
// units of card remain under it.
constexpr Vector2 CLOSE_POSITION{0.f, -182.f};
constexpr Vector2 CLOSE_SIZE{120.f, 120.f};
constexpr int TITLE_FONT_SIZE = 60;

const zv::Color INK = zv::Color::FromHex("#2e2346");
const zv::Color SUN_LIGHT = zv::Color::FromHex("#fff1a6");
constexpr float BACKDROP_ALPHA = 0.45f;
constexpr float BACKDROP_FADE_SECONDS = 0.3f;

// Where one balloon starts. x becomes the horizontal anchor, so the spread follows the layer's
// width, while depth is a fixed distance that decides how late the balloon comes into view.
struct BalloonPlace {
    float x;      // share of the layer's width
    float depth;  // canvas units below the bottom edge it starts at
    const char* sprite;
    float size;  // share of the picture's size
};
// Start places in rows, so the balloons come up in waves across the whole width.
constexpr std::array<BalloonPlace, 16> BALLOONS{{
    {0.06f, 0.f, "Effects/BalloonRound", 1.f},
    {0.14f, 380.f, "Effects/BalloonHeart", 0.9f},
    {0.22f, 110.f, "Effects/BalloonStar", 0.95f},
    {0.31f, 520.f, "Effects/BalloonOval", 1.f},
    {0.39f, 60.f, "Effects/BalloonLong", 0.9f},
    {0.48f, 300.f, "Effects/BalloonDrop", 1.f},
    {0.56f, 640.f, "Effects/BalloonRound", 0.95f},
    {0.64f, 160.f, "Effects/BalloonHeart", 1.f},
    {0.72f, 440.f, "Effects/BalloonOval", 0.9f},
    {0.81f, 20.f, "Effects/BalloonStar", 1.f},
    {0.89f, 250.f, "Effects/BalloonLong", 0.95f},
    {0.94f, 560.f, "Effects/BalloonDrop", 0.9f},
    {0.09f, 760.f, "Effects/BalloonOval", 0.9f},
    {0.35f, 880.f, "Effects/BalloonRound", 1.f},
    {0.67f, 820.f, "Effects/BalloonHeart", 0.95f},
    {0.92f, 900.f, "Effects/BalloonStar", 1.f},
}};
// A balloon of share 1 reaches 110 above its centre, so starting 130 below the edge hides it with
// 20 units to spare. A taller size or a share above 1 needs a larger start distance.
constexpr Vector2 BALLOON_SIZE{140.f, 220.f};
// Far enough below the edge that the tallest balloon starts out of sight.
constexpr float BALLOON_START_BELOW = 130.f;

// Bursts are built ahead and handed to BalloonPopEffect as a fixed set, so popping a balloon needs
// no new objects from this code.
constexpr int POP_BURSTS = 4;
constexpr Vector2 POP_BURST_SIZE{160.f, 160.f};

// One star on the card, placed from the card's centre. The delay goes to its Twinkle in seconds;
// the values differ so that the stars do not swell in step.
struct SparklePlace {
    Vector2 position;
    float size;
    float delay;
};
constexpr std::array<SparklePlace, 6> SPARKLES{{
    {{-262.f, 92.f}, 56.f, 0.f},
    {{254.f, 100.f}, 48.f, 0.35f},
    {{-168.f, -126.f}, 44.f, 0.6f},
    {{182.f, -118.f}, 52.f, 0.15f},
    {{-300.f, -40.f}, 36.f, 0.8f},
    {{304.f, -30.f}, 40.f, 0.5f},
}};

std::shared_ptr<const zv::AudioClip> Sound(std::string_view path) {
    return zv::Resources::Load<zv::AudioClip>(path);
}

// The cast is unchecked, so pass only objects made with a layout rectangle, as CreateUI and the ui
// builders do.
zv::RectTransform* Rect(zv::GameObject* go) {
    return static_cast<zv::RectTransform*>(go->transform());
}

zv::GameObject* Place(std::string name, zv::Transform* parent, Vector2 anchor, Vector2 position,
                      Vector2 size) {
    return ui::Panel(std::move(name), parent, ui::Place::At(anchor, position, size));
}

// The panel's pictures take no hits unless asked.
zv::Image* Picture(std::string name, zv::Transform* parent, std::string_view sprite,
                   Vector2 position, Vector2 size, bool hits = false) {
    zv::Image* image =
        ui::Picture(std::move(name), parent, sprite, ui::Place::Centre(position, size));
    image->raycastTarget = hits;
    return image;
}

zv::Image* Backdrop(zv::Transform* layer) {
    zv::GameObject* go = zv::GameObject::CreateUI("Backdrop", layer);
    Rect(go)->Stretch();
    auto* image = go->AddComponent<zv::Image>();
    // Takes the taps meant for the game below while the panel is up.
    image->color = INK.WithAlpha(0.f);
    // The image starts fully transparent, and this controller is given the final alpha and the
    // fade time, so the dimming comes in gradually.
    go->AddComponent<zv::Animator>()->set_controller(
        FadeInAnimatorController(BACKDROP_ALPHA, BACKDROP_FADE_SECONDS));
    return image;
}

void Balloons(zv::Transform* layer) {
    for (std::size_t i = 0; i < BALLOONS.size(); ++i) {
        const BalloonPlace& b = BALLOONS[i];
        Vector2 size = BALLOON_SIZE * b.size;
        // Anchored to the bottom edge, with y pointing up. Balloon4 has x 0.31 and depth 520, so
        // its centre starts 31% across the layer and 650 units below the edge.
        zv::GameObject* go = Place("Balloon" + std::to_string(i + 1), layer, {b.x, 0.f},
                                   {0.f, -(BALLOON_START_BELOW + b.depth)}, size);
        go->AddComponent<zv::Image>()->sprite = ui::LoadSprite(b.sprite);
        go->AddComponent<Globo>();
    }
}

// Pieces fly out on a ring, confetti and sparkles in turn.
std::vector<PopPiece> PopPieces() {
    constexpr int COUNT = 8;
    std::vector<PopPiece> pieces;
    for (int i = 0; i < COUNT; ++i) {
        // The half step keeps pieces off the axes: they sit at 22.5, 67.5, 112.5 degrees and so
        // on. Piece1 has reach 150 and ends near (138.6, 57.4); odd indexes stop at 115, which
        // makes the ring uneven.
        float angle = (static_cast<float>(i) + 0.5f) * 2.f * zv::Mathf::PI / COUNT;
        float reach = i % 2 == 0 ? 150.f : 115.f;
        // PopBursts names its child objects from this same string, so the clip built from the list
        // and the objects it moves must keep matching names.
        pieces.push_back({"Piece" + std::to_string(i + 1),
                          {std::cos(angle) * reach, std::sin(angle) * reach, 0.f},
                          i % 2 == 0 ? 1.f : -0.5f});
    }
    return pieces;
}

std::vector<zv::Ref<zv::GameObject>> PopBursts(zv::Transform* layer,
                                               const AvailableColors& colors) {
    std::vector<PopPiece> pieces = PopPieces();
    // One controller serves the whole set, because every burst has the same child names and the
    // same flight paths.
    auto controller = PopBurstAnimatorController(pieces);
    std::vector<zv::Ref<zv::GameObject>> bursts;
    for (int i = 0; i < POP_BURSTS; ++i) {
        zv::GameObject* go = Place("Pop" + std::to_string(i + 1), layer, {0.5f, 0.5f}, {}, {});
        Picture("Burst", go->transform(), "Effects/PopBurst", {}, POP_BURST_SIZE);
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            bool confetti = p % 2 == 0;
            zv::Image* piece = Picture(pieces[p].path, go->transform(),
                                       confetti ? "Effects/Confetti" : "Effects/Sparkle", {},
                                       confetti ? Vector2{30.f, 30.f} : Vector2{44.f, 44.f});
            std::size_t n = colors.Colors().size();
            // Even pieces are confetti, so p / 2 counts them 0 to 3, and each burst starts 3
            // colours further on. With 9 colours, Pop1 takes 0 to 3, Pop2 takes 3 to 6 and Pop3
            // takes 6, 7, 8, 0. An empty palette falls back to the light yellow, which also avoids
            // a remainder by zero.
            piece->color = confetti && n > 0
                               ? colors.Colors()[(p / 2 + static_cast<std::size_t>(i) * 3) % n]
                               : SUN_LIGHT;
        }
        go->AddComponent<zv::Animator>()->set_controller(controller);
        go->AddComponent<AnimatorDisableAtEnd>();
        go->SetActive(false);
        bursts.emplace_back(go);
    }
    return bursts;
}

zv::GameObject* BalloonsLayer(zv::Transform* canvas) {
    zv::GameObject* layer = zv::GameObject::CreateUI("GlobosCanvas", canvas);
    Rect(layer)->Stretch();
    // Sibling order is drawing order: the backdrop goes first to lie under the balloons, and the
    // bursts are added last to show over them.
    Backdrop(layer->transform());
    Balloons(layer->transform());
    // The panel and the bursts share one palette, so the confetti comes in the balloons' colours.
    auto colors = BalloonColors();
    auto* panel = layer->AddComponent<GlobosPanel>();
    panel->colors = colors;
    auto* pop = layer->AddComponent<BalloonPopEffect>();
    pop->popClip = Sound(POP_SOUND);
    pop->bursts = PopBursts(layer->transform(), *colors);
    layer->AddComponent<zv::AudioSource>()->set_playOnAwake(false);
    layer->SetActive(false);
    return layer;
}

void Title(zv::Transform* panel) {
    zv::GameObject* go = Place("Title", panel, {0.5f, 0.5f}, TITLE_POSITION, TITLE_BOX);
    auto* picture = go->AddComponent<zv::Image>();
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    go->AddComponent<LocalizeImage>(LocalizationSpritesIds::GoodJob);

    // The label is a child of the picture's object, so the two must be switched by enabling
    // components; deactivating the picture's object would hide the text as well.
    zv::GameObject* label = zv::GameObject::CreateUI("TitleText", go->transform());
    Rect(label)->Stretch();
    auto* text = label->AddComponent<zv::Text>();
    text->fontSize = TITLE_FONT_SIZE;
    text->fontStyle = zv::FontStyle::Bold;
    text->alignment = zv::TextAnchor::MiddleCenter;
    text->horizontalOverflow = zv::HorizontalWrapMode::Overflow;
    text->color = zv::Color::white();
    text->raycastTarget = false;
    label->AddComponent<zv::Outline>()->effectColor = INK;
    label->AddComponent<LocalizeText>(LocalizationIds::Good_Job);

    auto* chooser = go->AddComponent<TitlePictureOrText>();
    chooser->picture = picture;
    chooser->text = text;
}

void Sparkles(zv::Transform* panel) {
    for (std::size_t i = 0; i < SPARKLES.size(); ++i) {
        const SparklePlace& s = SPARKLES[i];
        zv::Image* image = Picture("Sparkle" + std::to_string(i + 1), panel, "Effects/Sparkle",
                                   s.position, {s.size, s.size});
        image->color = i % 2 == 0 ? zv::Color::white() : SUN_LIGHT;
        // Twinkle reads its delay when it is enabled, so a change made while the star is showing
        // counts only from the next time it appears.
        image->gameObject()->AddComponent<Twinkle>()->delay = s.delay;
    }
}

void CloseButton(zv::GameObject* panel) {
    // The one picture on the card that asks for hits; without the last argument the button would
    // get no presses.
    zv::Image* image = Picture("CloseButton", panel->transform(), CLOSE_BUTTON_SPRITE,
                               CLOSE_POSITION, CLOSE_SIZE, true);
    zv::GameObject* go = image->gameObject();
    auto* button = go->AddComponent<zv::Button>();
    go->AddComponent<zv::Animator>()->set_controller(ButtonClickAnimatorController());
    go->AddComponent<ButtonClickAnimate>();
    go->AddComponent<ButtonTriggerSound>();
    // Looked up once, here, so PanelAnimation must already be on the card. Called earlier, this
    // would hold an empty reference and the click would do nothing.
    zv::Ref<PanelAnimation> animation = panel->GetComponent<PanelAnimation>();
    button->onClick.Subscribe(button, [animation] {
        if (animation) animation->CloseAnimation();
    });
}

}  // namespace

std::shared_ptr<const AvailableColors> BalloonColors() {
    // Made on the first call and shared afterwards, so every caller gets the same palette object.
    static const auto colors = std::make_shared<const AvailableColors>(std::vector<zv::Color>{
        zv::Color::FromHex("#f2554a"), zv::Color::FromHex("#ff9a3c"), zv::Color::FromHex("#ffd23f"),
        zv::Color::FromHex("#7cc84a"), zv::Color::FromHex("#4fa8e8"), zv::Color::FromHex("#9a6cf0"),
        zv::Color::FromHex("#ff9bbd"), zv::Color::FromHex("#e0417f"),
        zv::Color::FromHex("#6fd6a8")});
    return colors;
}

Congratulations* BuildWinPanel(zv::Transform* canvas) {
    zv::World::BuildGuard guard(zv::World::Current());
    // Built before the card so that the card, a later sibling, is drawn over the balloons.
    zv::GameObject* layer = BalloonsLayer(canvas);

    zv::GameObject* panel = Place("WinPanel", canvas, {0.5f, 0.5f}, {}, PANEL_SIZE);
    auto* frame = panel->AddComponent<zv::Image>();
    frame->sprite = ui::LoadSprite(WIN_PANEL_SPRITE);
    panel->AddComponent<zv::CanvasGroup>();
    panel->AddComponent<zv::AudioSource>()->set_playOnAwake(false);
    panel->AddComponent<EffectSoundOnEnable>()->clip = Sound(WIN_SOUND);
    Title(panel->transform());
    Sparkles(panel->transform());

    auto* animator = panel->AddComponent<zv::Animator>();
    // These are the names given to the children by Title and CloseButton; rename them in both
    // places together. The close button itself is added a few steps later, before the card is ever
    // shown.
    animator->set_controller(PanelAnimatorController({"Title", "CloseButton"}));
    panel->AddComponent<PanelAnimation>();
    auto* congratulations = panel->AddComponent<Congratulations>();
    congratulations->GlobosCanvas = layer;
    // Has to follow the PanelAnimation added above, which the click handler captures.
    CloseButton(panel);
    // The close clip's end closes the panel for real; this handler runs before the panel's own.
    animator->AddEventHandler(std::string(PanelAnimation::FINISH_CLOSE_EVENT), congratulations,
                              [c = zv::Ref<Congratulations>(congratulations)] {
                                  // The handler holds a checked reference, so an event arriving
                                  // after the component is gone does nothing.
                                  if (c) c->CloseWindows();
                              });
    panel->SetActive(false);
    return congratulations;
}

// Each use builds a new card and a new balloons layer. Only the card is returned; the layer stands
// beside it under the same parent, not inside it.
zv::Prefab WinPanelPrefab() {
    return [](zv::Transform* parent) -> zv::GameObject* {
        return BuildWinPanel(parent)->gameObject();
    };
}

// Checked every frame, because the sprite may be set or cleared at any time after the build.
// Without a picture reference the text is shown.
void TitlePictureOrText::LateUpdate() {
    bool hasPicture = picture && picture->sprite;
    if (picture && picture->enabled() != hasPicture) picture->set_enabled(hasPicture);
    // Equal values mean the text is in the wrong state: enabled with a picture, or disabled
    // without one. The setter runs only then.
    if (text && text->enabled() == hasPicture) text->set_enabled(!hasPicture);
}

void Twinkle::OnEnable() {
    // A tween killed halfway leaves the star at some middle scale, so each showing starts again
    // from fromScale.
    transform()->set_localScale({fromScale, fromScale, fromScale});
    // Half a period each way: with period 0.9 the star grows from 0.4 to 1.1 in 0.45 seconds and
    // shrinks back in the same time, without end.
    _tween = zv::DOScale(transform(), toScale, period * 0.5f)
                 .SetEase(zv::EaseType::InOutSine)
                 .SetLoops(-1, zv::LoopType::Yoyo)
                 .SetDelay(delay);
}

void Twinkle::OnDisable() {
    // The loop has no end of its own; left running, it would compete with the one started at the
    // next showing.
    _tween.Kill();
}

}  // namespace zorvani
