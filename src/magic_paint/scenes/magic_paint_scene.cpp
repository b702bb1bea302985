/*
 * Builds the scratch screen in code: a world camera, a camera-space canvas with the picture
 * layers, the finger effects, the tutorial, the manager and the sounds. BuildMagicPaintScene makes
 * the camera first because the picture canvas renders through it, creates the layers and tutorial
 * inside the frame callback, then wires them into EraseMask and MagicPaintManager. Creation order
 * matters for the layers, as later ones draw over earlier ones: coloured picture, cover, outline.
 */
#include <memory>
#include <string>

#include "app_shell/canvas_setup.h"
#include "app_shell/game_frame.h"
#include "common_ui/tutorial_hand.h"
#include "common_ui/ui_builders.h"
#include "magic_paint/draw_sprites.h"
#include "magic_paint/effect_emitter.h"
#include "magic_paint/erase_mask.h"
#include "magic_paint/magic_paint_manager.h"
#include "magic_paint/mini_draw.h"
#include "magic_paint/scenes/magic_paint_scenes.h"
#include "magic_paint/scratch_sounds.h"
#include "magic_paint/touch_area.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/services/json_resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {
namespace {

constexpr const char* BACKGROUND = "Games/MagicPaint/Background";
constexpr const char* FRAME = "Games/MagicPaint/Frame";
constexpr const char* COVER = "Games/MagicPaint/Cover";
constexpr const char* SPARKLE = "Effects/Sparkle";
constexpr const char* GLITTER = "Games/MagicPaint/Glitter";
constexpr const char* WAND = "Games/MagicPaint/Wand";
constexpr const char* SHIMMER_SOUND = "Audio/Sfx/magic_scratch";
constexpr const char* TWINKLE_SOUND = "Audio/Sfx/magic_twinkle";

// The picture, its cover and outline share one place, clear of the back button.
constexpr zv::Vector2 PICTURE_SIZE{880.f, 600.f};
// Offset from the canvas centre, shared by the frame, the picture stack and the tutorial path so
// that they move together.
constexpr zv::Vector2 PICTURE_CENTRE{40.f, -22.f};
// Leaves a border of 30 units around the picture: (940 - 880) / 2 at the sides, (660 - 600) / 2
// above and below.
constexpr zv::Vector2 FRAME_SIZE{940.f, 660.f};
// Brush and rim in cover pixels (the cover has 2 pixels per canvas unit): a child's fingertip
// and a little more, with a rim that reads as soft paint rather than a cut.
constexpr int BRUSH_PIXELS = 84;
// The rim lies outside the brush, so a press reaches 84 + 18 = 102 cover pixels from its centre,
// which is 51 canvas units.
constexpr int SOFT_EDGE_PIXELS = 18;
// The world camera sees the 720-unit-high canvas as 7.2 world units, so art sprites (200 px per
// unit, 2 px per canvas unit) show at their canvas size.
constexpr float CAMERA_HALF_HEIGHT = 3.6f;
// Base of the effects' sorting: trails at 10, glitter at 11, sparkles at 12 and the wand at 13.
constexpr int EFFECTS_ORDER = 10;
// The wand picture's place beside the finger (world units), so its star tip is under it.
constexpr zv::Vector3 WAND_OFFSET{0.3f, -0.32f, 0.f};

// Colour channels run from 0 to 255 but alpha from 0 to 1: Rgb(255, 155, 189) gives about (1,
// 0.61, 0.74) with alpha 1.
zv::Color Rgb(int r, int g, int b, float a = 1.f) {
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f,
            static_cast<float>(b) / 255.f, a};
}

std::shared_ptr<zv::Material> MaterialOf(const char* sprite, zv::BlendMode blend) {
    std::shared_ptr<const zv::Sprite> picture = ui::LoadSprite(sprite);
    // A sprite that does not load still yields a material, just without a texture, so building the
    // effects goes on.
    auto material = std::make_shared<zv::Material>(picture ? picture->texture : nullptr);
    material->set_blendMode(blend);
    return material;
}

zv::Camera* WorldCamera() {
    zv::GameObject* go = zv::GameObject::Create("Main Camera");
    // EraseMask places the effects through Camera::main, and this tag marks the camera meant by
    // it.
    go->set_tag("MainCamera");
    go->transform()->set_position({0.f, 0.f, -10.f});
    auto* camera = go->AddComponent<zv::Camera>();
    camera->set_orthographicSize(CAMERA_HALF_HEIGHT);
    camera->set_backgroundColor(Rgb(201, 236, 255));
    return camera;
}

// A camera-space canvas, so the finger effects (world renderers of a higher order) draw over
// the picture while the frame's overlay (back button, tutorial hand) stays on top of them.
zv::Transform* PictureCanvas(zv::Camera* camera) {
    zv::GameObject* go = MakeStandardCanvas("PictureCanvas", 0, false);
    auto* canvas = go->GetComponent<zv::Canvas>();
    canvas->renderMode = zv::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    // Nearer to the camera than the effects, which lie 10 units away at z = 0, so it is the
    // sorting order and not the depth that puts them on top.
    canvas->planeDistance = 5.f;
    return go->transform();
}

zv::RawImage* Layer(std::string name, zv::Transform* parent, std::shared_ptr<zv::Texture2D> texture,
                    bool hits) {
    zv::GameObject* go = ui::Panel(std::move(name), parent, ui::Place::Fill());
    auto* image = go->AddComponent<zv::RawImage>();
    image->texture = std::move(texture);
    // The outline lies over the cover, so it must not be a raycast target or it would take the
    // presses meant for the cover.
    image->raycastTarget = hits;
    return image;
}

struct Pictures {
    zv::RawImage* colored = nullptr;
    zv::RawImage* cover = nullptr;
    zv::RawImage* outline = nullptr;
};

// The scene's own images show the first picture of the selection, so a chosen picture that
// cannot load still leaves something to reveal.
Pictures PictureStack(zv::Transform* canvas) {
    zv::Image* background =
        ui::Picture("Background", canvas, BACKGROUND, ui::Place::Centre({}, {1600.f, 720.f}));
    background->raycastTarget = false;
    background->gameObject()->AddComponent<BackgroundCover>();
    zv::Image* frame =
        ui::Picture("Frame", canvas, FRAME, ui::Place::Centre(PICTURE_CENTRE, FRAME_SIZE));
    frame->raycastTarget = false;
    zv::GameObject* stack =
        ui::Panel("Picture", canvas, ui::Place::Centre(PICTURE_CENTRE, PICTURE_SIZE));

    // Stays null when the list is missing or empty or its first picture does not load; the two
    // picture layers then start without a texture.
    std::shared_ptr<const DrawSprites> fallback;
    if (auto list = zv::Resources::Load<MiniDrawList>(MAGIC_PAINT_PICTURES_PATH);
        list && !list->pictures.empty())
        fallback = LoadDrawSprites(list->pictures.front()->ID());
    Pictures p;
    p.colored = Layer("Colored", stack->transform(),
                      fallback ? fallback->ColoredSprite()->texture : nullptr, false);
    // Loaded as readable because EraseMask::Awake refuses a texture it cannot read, and nothing
    // could then be scratched.
    p.cover =
        Layer("Cover", stack->transform(),
              zv::LoadTextureAsset(zv::Resources::Root(), COVER, zv::AssetPixels::Readable), true);
    // The finger may start on the frame: the sparkles follow it there, and the cover comes
    // away once it slides in.
    zv::GameObject* touch = ui::Panel("TouchArea", p.cover->transform(),
                                      ui::Place::Fill(-(FRAME_SIZE.x - PICTURE_SIZE.x) / 2.f));
    // The margin above is negative, -(940 - 880) / 2 = -30, which pushes the area 30 units past
    // the cover on each side, out to the frame's edge.
    touch->AddComponent<TouchArea>();
    // Made after the cover so that its lines show above it while the colours are still hidden.
    p.outline = Layer("Outline", stack->transform(),
                      fallback ? fallback->TransparentSprite()->texture : nullptr, false);
    return p;
}

zv::ParticleSystem* Sparkles(zv::Transform* parent) {
    zv::GameObject* go = zv::GameObject::Create("Sparkles", parent);
    auto* ps = go->AddComponent<zv::ParticleSystem>();
    ps->main.startLifetime = {0.3f, 0.55f};
    ps->main.startSpeed = {0.2f, 0.6f};
    ps->main.startSize = {0.18f, 0.36f};
    ps->main.startRotation = {0.f, 90.f};
    // Sun to rose stars, drawn over the silver rather than added to it, so they keep colour.
    ps->main.startColor = {Rgb(255, 210, 63), Rgb(255, 155, 189)};
    // Slightly negative, so the stars drift upwards.
    ps->main.gravityModifier = -0.04f;
    // In world space the stars stay where they were born while the emitter moves on; in local
    // space the whole cloud would slide along with the finger.
    ps->main.simulationSpace = zv::ParticleSystemSimulationSpace::World;
    ps->main.maxParticles = 100;
    // EffectEmitter plays and stops the system, so it must not start by itself before a press.
    ps->main.playOnAwake = false;
    ps->emission.rateOverTime = 8.f;
    // Adds to the rate over time: a finger moving 2 world units per second gives 8 + 2 * 6 = 20
    // stars per second, a resting one 8.
    ps->emission.rateOverDistance = 6.f;
    ps->shape.shapeType = zv::ParticleShapeType::Circle;
    ps->shape.radius = 0.3f;
    ps->sizeOverLifetime.enabled = true;
    // Each star swells from 0.4 to its full size in the first quarter of its life, then shrinks to
    // nothing instead of popping out.
    ps->sizeOverLifetime.size = zv::LinearCurve({{0.f, 0.4f}, {0.25f, 1.f}, {1.f, 0.f}});
    ps->rotationOverLifetime.enabled = true;
    ps->rotationOverLifetime.angularVelocity = {-180.f, 180.f};
    ps->set_material(MaterialOf(SPARKLE, zv::BlendMode::Alpha));
    ps->set_sortingOrder(EFFECTS_ORDER + 2);
    return ps;
}

zv::ParticleSystem* Glitter(zv::Transform* parent) {
    zv::GameObject* go = zv::GameObject::Create("Glitter", parent);
    auto* ps = go->AddComponent<zv::ParticleSystem>();
    ps->main.startLifetime = {0.2f, 0.4f};
    ps->main.startSpeed = {0.1f, 0.4f};
    ps->main.startSize = {0.05f, 0.12f};
    ps->main.startColor = {Rgb(201, 236, 255), Rgb(212, 191, 255)};
    ps->main.simulationSpace = zv::ParticleSystemSimulationSpace::World;
    // A resting finger keeps at most about 16 * 0.4 = 6.4 grains alive, so the cap matters for
    // quick movement, where the rate over distance dominates.
    ps->main.maxParticles = 120;
    ps->main.playOnAwake = false;
    ps->emission.rateOverTime = 16.f;
    ps->emission.rateOverDistance = 10.f;
    ps->shape.shapeType = zv::ParticleShapeType::Circle;
    ps->shape.radius = 0.4f;
    ps->colorOverLifetime.enabled = true;
    // White leaves the start colour unchanged; the alpha holds at 1 for 60% of the life and then
    // fades to 0.
    ps->colorOverLifetime.color =
        zv::Gradient({{zv::Color::white(), 0.f}, {zv::Color::white(), 1.f}},
                     {{1.f, 0.f}, {1.f, 0.6f}, {0.f, 1.f}});
    ps->set_material(MaterialOf(GLITTER, zv::BlendMode::Additive));
    ps->set_sortingOrder(EFFECTS_ORDER + 1);
    return ps;
}

zv::TrailRenderer* Trail(std::string name, zv::Transform* parent, zv::Color head, zv::Color tail) {
    zv::GameObject* go = zv::GameObject::Create(std::move(name), parent);
    auto* trail = go->AddComponent<zv::TrailRenderer>();
    trail->time = 0.4f;
    // At 100 canvas units per world unit (720 / 7.2), a new trail point is added after 3 canvas
    // units of movement.
    trail->minVertexDistance = 0.03f;
    // Tapers from 16 canvas units at the finger to 2 at the far end.
    trail->set_widthCurve(zv::LinearCurve({{0.f, 0.16f}, {1.f, 0.02f}}));
    // Opacity comes from the second list, 0.85 at the finger down to 0, and not from the alpha of
    // the head and tail colours.
    trail->set_colorGradient(zv::Gradient({{head, 0.f}, {tail, 1.f}}, {{0.85f, 0.f}, {0.f, 1.f}}));
    trail->set_numCapVertices(6);
    trail->set_numCornerVertices(4);
    trail->set_sortingOrder(EFFECTS_ORDER);
    return trail;
}

EffectEmitter* FingerEffects() {
    zv::GameObject* go = zv::GameObject::Create("FingerEffects");
    // The effects must be children of this transform, since EffectEmitter::SetPos moves nothing
    // else.
    zv::Transform* root = go->transform();
    auto* emitter = go->AddComponent<EffectEmitter>();
    emitter->_ParticleSystems.emplace_back(Glitter(root));
    emitter->_ParticleSystems.emplace_back(Sparkles(root));
    // StartEmite takes index 0 on the first press and then alternates, so successive strokes
    // switch between these two colour pairs.
    emitter->_TrailRenderers[0] = Trail("TrailA", root, Rgb(255, 241, 166), Rgb(255, 155, 189));
    emitter->_TrailRenderers[1] = Trail("TrailB", root, Rgb(201, 236, 255), Rgb(154, 108, 240));
    zv::GameObject* pointer = zv::GameObject::Create("Pointer", root);
    pointer->transform()->set_localPosition(WAND_OFFSET);
    auto* wand = pointer->AddComponent<zv::SpriteRenderer>();
    wand->set_sprite(ui::LoadSprite(WAND));
    wand->set_sortingOrder(EFFECTS_ORDER + 3);
    emitter->_pointerSprite = wand;
    return emitter;
}

zv::GameObject* Tutorial(zv::Transform* canvas) {
    // Two markers without size give the hand its path across the picture: from (40 - 240, -22 +
    // 60) = (-200, 38) to (280, -82), measured from the canvas centre.
    zv::GameObject* from = ui::Panel(
        "TutorialFrom", canvas, ui::Place::Centre(PICTURE_CENTRE + zv::Vector2{-240.f, 60.f}, {}));
    zv::GameObject* to = ui::Panel(
        "TutorialTo", canvas, ui::Place::Centre(PICTURE_CENTRE + zv::Vector2{240.f, -60.f}, {}));
    TutorialController* tutorial =
        BuildTutorial(canvas, TypeTutorial::MagicPaint, from->transform(), to->transform());
    // Hidden until MagicPaintManager::ShowTutorial activates it, which depends on the stored count
    // of showings.
    tutorial->gameObject()->SetActive(false);
    return tutorial->gameObject();
}

void Sounds(zv::GameObject* host, EraseMask* mask) {
    // Each sound gets a source of its own, so one can be played or stopped without touching the
    // other.
    auto* shimmer = host->AddComponent<zv::AudioSource>();
    shimmer->set_playOnAwake(false);
    auto* twinkle = host->AddComponent<zv::AudioSource>();
    twinkle->set_playOnAwake(false);
    auto* sounds = host->AddComponent<ScratchSounds>();
    sounds->mask = mask;
    sounds->_shimmerSource = shimmer;
    sounds->_twinkleSource = twinkle;
    sounds->shimmer = zv::Resources::Load<zv::AudioClip>(SHIMMER_SOUND);
    sounds->twinkle = zv::Resources::Load<zv::AudioClip>(TWINKLE_SOUND);
}

}  // namespace

void BuildMagicPaintScene() {
    zv::Camera* camera = WorldCamera();
    // The callback below fills these through its by-reference capture, so it has to run before
    // BuildGameFrame returns: the cover is dereferenced right after.
    Pictures pictures;
    zv::GameObject* tutorial = nullptr;
    GameFrameSetup setup{.background = BACKGROUND,
                         .backScene = MAGIC_PAINT_SELECTION_SCENE,
                         .gameName = MAGIC_PAINT_GAME_NAME,
                         .winPanel = false};
    BuildGameFrame(setup, [&](GameFrame& f) {
        // The picture canvas shows the background; the overlay keeps only the controls.
        f.background->gameObject()->SetActive(false);
        pictures = PictureStack(PictureCanvas(camera));
        tutorial = Tutorial(f.canvas);
    });

    // Sits on the cover's own object, so pointer events that hit the cover reach it and its Awake
    // can find the image through GetComponent if uiTex is not set yet.
    auto* mask = pictures.cover->gameObject()->AddComponent<EraseMask>();
    mask->uiTex = pictures.cover;
    mask->brushSize = BRUSH_PIXELS;
    mask->softEdge = SOFT_EDGE_PIXELS;
    mask->_particleObject = FingerEffects();

    zv::GameObject* go = zv::GameObject::Create("MagicPaintManager");
    auto* manager = go->AddComponent<MagicPaintManager>();
    // These references must be in place before the manager's Start, which swaps the chosen picture
    // into the two images and may show the tutorial.
    manager->_coloredImage = pictures.colored;
    manager->_transparentImage = pictures.outline;
    manager->tutorialObject = tutorial;
    Sounds(go, mask);
}

}  // namespace zorvani
