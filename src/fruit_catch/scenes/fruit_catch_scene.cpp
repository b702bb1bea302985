/*
 * Builds the whole scene in code and joins its parts. The builders run in a fixed order and pass
 * what they make through one Game struct, since later ones use earlier results: the level bar, for
 * instance, needs the worm that the basket builder made. The round manager comes after them, and
 * Wire then subscribes to the events through which the slots, basket, worm and round affect one
 * another. From there a round runs from the fruit's selection to a full basket, the win panel and
 * a restart.
 */
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app_shell/game_frame.h"
#include "app_shell/scenes/games_menu_scene.h"
#include "common_ui/congratulations.h"
#include "common_ui/effect_sound.h"
#include "common_ui/ui_builders.h"
#include "fruit_catch/catchable.h"
#include "fruit_catch/clickable_zone.h"
#include "fruit_catch/fruit_basket.h"
#include "fruit_catch/fruit_catch_data.h"
#include "fruit_catch/fruit_catch_mini_game.h"
#include "fruit_catch/fruit_generator.h"
#include "fruit_catch/fruit_level_bar.h"
#include "fruit_catch/scenes/fruit_catch_scenes.h"
#include "fruit_catch/slots_controller.h"
#include "fruit_catch/worm.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/physics2d.h"
#include "platform/render/texture.h"
#include "platform/services/json_resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {
namespace {

using zv::Vector2;

constexpr const char* ART = "Games/FruitCatch/";
// Juice colours, one per fruit, from the palette.
constexpr std::array<const char*, FRUIT_KINDS> JUICE_COLORS{"#ffd23f", "#f2554a", "#9a6cf0",
                                                            "#fff1a6", "#ff9a3c", "#b4e86a"};
constexpr int BASKET_SLOTS = 5;
constexpr float SLOT_SPACING = 46.f;
constexpr Vector2 BASKET_SIZE{300.f, 200.f};
constexpr float BASKET_Y = 118.f;
constexpr int SPAWN_POINTS = 7;
constexpr float SPAWN_SPACING = 130.f;
// The row of spawn points sits a little left of the middle, clear of the juice bar.
constexpr float SPAWN_CENTRE_X = -90.f;
// The basket rolls on a track that ends before the juice bar, so the worm on its rim never
// hides behind the bar; the track is what the basket's limits are measured in.
constexpr float TRACK_LEFT_INSET = 20.f;
constexpr float TRACK_RIGHT_INSET = 200.f;
constexpr float SPAWN_BELOW_TOP = 150.f;
constexpr Vector2 FRUIT_SIZE{112.f, 112.f};
constexpr Vector2 BAR_SIZE{110.f, 440.f};
constexpr float BAR_INNER_WIDTH = 62.f;
// Also the juice view's full height, so level 1 fills the masked window exactly.
constexpr float BAR_INNER_HEIGHT = 330.f;
constexpr int BUBBLES = 6;

std::string Art(std::string_view name) {
    return std::string(ART) + std::string(name);
}

std::shared_ptr<const zv::AudioClip> Sound(std::string_view name) {
    std::string path = "Audio/Sfx/";
    path += name;
    return zv::Resources::Load<zv::AudioClip>(path);
}

// The cast is not checked at run time, so pass only objects whose transform is a RectTransform,
// such as those made by the ui builders.
zv::RectTransform* Rect(zv::GameObject* go) {
    return static_cast<zv::RectTransform*>(go->transform());
}

// Keeps a decorative picture from taking pointer input, which is meant for the full-screen zone
// that moves the basket. A picture drawn above that zone would otherwise get in its way.
zv::Image* Still(zv::Image* image) {
    image->raycastTarget = false;
    return image;
}

// Entries are added in enum order, so entry i has type i and the worm, when wanted, lands at 6.
// The generator, the basket, the bar and the intro all look fruits up by this index, so the order
// must not change.
std::vector<FruitData> Kinds(bool withWorm) {
    std::vector<FruitData> kinds;
    for (int32_t i = 0; i < FRUIT_KINDS; ++i)
        kinds.push_back({static_cast<CATCHABLE_TYPE>(i),
                         ui::LoadSprite(Art(KindName(static_cast<CATCHABLE_TYPE>(i))))});
    if (withWorm) kinds.push_back({CATCHABLE_TYPE::WORM, ui::LoadSprite(Art("Worm"))});
    return kinds;
}

// One falling object: the trigger body at the root, the tumbling picture inside.
zv::GameObject* FallingObject(zv::Transform* parent) {
    zv::GameObject* go = ui::Panel("Fruit", parent, ui::Place::Centre({}, FRUIT_SIZE));
    go->set_tag(FRUIT_TAG);
    auto* body = go->AddComponent<zv::Rigidbody2D>();
    // Physics does not pull the object down; the fall is left to Catchable.
    body->set_gravityScale(0.f);
    auto* collider = go->AddComponent<zv::BoxCollider2D>();
    collider->set_isTrigger(true);
    // The trigger is smaller than the 112-wide picture by 21 on each side, so a fruit has to
    // overlap visibly before it counts as touching.
    collider->set_size({70.f, 70.f});
    zv::Image* picture =
        Still(ui::Picture("Picture", go->transform(), {}, ui::Place::Centre({}, FRUIT_SIZE)));
    picture->preserveAspect = true;
    auto* catchable = go->AddComponent<Catchable>();
    catchable->_spriteRenderer = picture;
    // Only the inner picture spins, so the trigger box on the root stays upright.
    catchable->_tumbler = picture->transform();
    // Some spin one way, some the other, none fast.
    float spin = zv::Random::Range(35.f, 80.f);
    catchable->tumble_degrees_per_second = zv::Random::Range(0, 2) == 0 ? spin : -spin;
    return go;
}

// Raw pointers handed from builder to builder. The struct is a local of the scene's build function
// and is gone once that returns, so a callback must copy what it needs into a Ref and never
// capture the struct.
struct Game {
    zv::Transform* canvas = nullptr;
    zv::Transform* playfield = nullptr;
    FruitGenerator* generator = nullptr;
    FruitBasket* basket = nullptr;
    zv::Transform* basketBody = nullptr;
    Worm* worm = nullptr;
    FruitLevelBar* bar = nullptr;
    JuiceView* juice = nullptr;
    SlotsController* slots = nullptr;
    FruitCatchMiniGame* game = nullptr;
    zv::Image* introFruit = nullptr;
    zv::CanvasGroup* intro = nullptr;
    zv::AudioSource* sound = nullptr;
};

void Generator(Game& g) {
    zv::GameObject* points =
        ui::Panel("SpawnPoints", g.playfield,
                  ui::Place::At({0.5f, 1.f}, {0.f, -SPAWN_BELOW_TOP}, {10.f, 10.f}));
    // Fruits get a parent of their own because FruitGenerator::stop_routine destroys every child
    // of it. Anything else placed here would vanish at the end of a round.
    zv::GameObject* fruits = ui::Panel("Fruits", g.playfield);
    auto* generator = g.playfield->gameObject()->AddComponent<FruitGenerator>();
    for (int i = 0; i < SPAWN_POINTS; ++i) {
        // The points are centred on SPAWN_CENTRE_X: with seven of them 130 apart, x runs from -90
        // - 390 = -480 to -90 + 390 = 300.
        float x =
            SPAWN_CENTRE_X + (static_cast<float>(i) - (SPAWN_POINTS - 1) * 0.5f) * SPAWN_SPACING;
        generator->spawn_points.emplace_back(ui::Panel("Spawn" + std::to_string(i),
                                                       points->transform(),
                                                       ui::Place::Centre({x, 0.f}, {10.f, 10.f}))
                                                 ->transform());
    }
    generator->fruit_data = Kinds(true);
    generator->fruits_parent = fruits->transform();
    // The template is a function and not a stored object, so each fruit is built anew and draws
    // its own spin.
    generator->fruit_template = FallingObject;
    g.generator = generator;
}

// The worm is a child of the basket and so travels with it. This also fills g.worm, which LevelBar
// and the scene's build function use without a check.
void WormOnBasket(Game& g, zv::Transform* basket) {
    zv::GameObject* go = ui::Panel("Worm", basket, ui::Place::Centre({150.f, 46.f}, {96.f, 96.f}));
    zv::Image* body = Still(
        ui::Picture("Body", go->transform(), Art("Worm"), ui::Place::Centre({}, {96.f, 96.f})));
    auto* worm = go->AddComponent<Worm>();
    worm->body = body->transform();
    g.worm = worm;
}

void Basket(Game& g) {
    ui::Place trackPlace = ui::Place::Fill();
    // The place stretches over the parent, so the negative size is the sum of both insets and the
    // shift is half their difference. In a playfield 1080 wide the track is 860 wide and centred
    // at -90, running from -520 to 340: 20 in from the left edge and 200 in from the right.
    trackPlace.position = {(TRACK_LEFT_INSET - TRACK_RIGHT_INSET) * 0.5f, 0.f};
    trackPlace.size = {-(TRACK_LEFT_INSET + TRACK_RIGHT_INSET), 0.f};
    zv::Transform* track = ui::Panel("Track", g.playfield, trackPlace)->transform();
    zv::GameObject* go =
        ui::Panel("Basket", track, ui::Place::At({0.5f, 0.f}, {0.f, BASKET_Y}, BASKET_SIZE));
    auto* collider = go->AddComponent<zv::BoxCollider2D>();
    collider->set_isTrigger(true);
    collider->set_size({230.f, 70.f});
    // The trigger covers only a band from 15 to 85 above the basket's origin, so fruits are caught
    // near the opening and not by the lower part of the basket.
    collider->set_offset({0.f, 50.f});
    // The basket's pictures sit under a child of their own. The squash and shake animate that
    // child, which leaves the root, its trigger and the slots unaffected.
    zv::Transform* look = ui::Panel("Look", go->transform())->transform();
    Still(ui::Picture("Back", look, Art("BasketBack"), ui::Place::Fill()));
    auto* basket = go->AddComponent<FruitBasket>();
    for (int i = 0; i < BASKET_SLOTS; ++i) {
        // Five holders 46 apart give x from -92 to 92. As each is 84 wide, neighbours overlap, and
        // every second one sits 8 higher so the fruits look heaped.
        float x = (static_cast<float>(i) - (BASKET_SLOTS - 1) * 0.5f) * SLOT_SPACING;
        zv::GameObject* holder =
            ui::Panel("Holder" + std::to_string(i), go->transform(),
                      ui::Place::Centre({x, 46.f + (i % 2) * 8.f}, {84.f, 84.f}));
        zv::Image* slot = Still(
            ui::Picture("Slot", holder->transform(), {}, ui::Place::Centre({}, {84.f, 84.f})));
        slot->preserveAspect = true;
        basket->slots.emplace_back(slot);
    }
    Still(ui::Picture("Front", look, Art("BasketFront"), ui::Place::Fill()));
    basket->catch_point =
        ui::Panel("CatchPoint", go->transform(), ui::Place::Centre({0.f, 40.f}, {10.f, 10.f}))
            ->transform();
    // The basket holds fruits only, so its list goes without the worm.
    basket->fruits_data = Kinds(false);
    g.basket = basket;
    g.basketBody = look;
    WormOnBasket(g, go->transform());

    // This trigger spans 280 to 160 below the bottom edge. A fruit's 70-high trigger first touches
    // it with its centre at -125, when the top of its 112-high picture is at -69, already out of
    // view. The great width leaves no gap at the sides.
    zv::GameObject* destroyer = ui::Panel("FruitDestroyer", g.playfield,
                                          ui::Place::At({0.5f, 0.f}, {0.f, -220.f}, {10.f, 10.f}));
    auto* floor = destroyer->AddComponent<zv::BoxCollider2D>();
    floor->set_isTrigger(true);
    floor->set_size({6000.f, 120.f});
    destroyer->AddComponent<FruitDestroyer>();
}

// Builds the tube and its two components, which share one material: FruitLevelBar writes the level
// and JuiceView draws it. Basket must have run before, because the last line sets a field of
// g.worm.
void LevelBar(Game& g) {
    zv::GameObject* go =
        ui::Panel("LevelBar", g.canvas, ui::Place::At({1.f, 0.5f}, {-96.f, -40.f}, BAR_SIZE));
    Still(ui::Picture("Tube", go->transform(), Art("LevelTube"), ui::Place::Fill()));
    zv::GameObject* inside =
        ui::Panel("Inside", go->transform(),
                  ui::Place::At({0.5f, 0.f}, {0.f, 30.f + BAR_INNER_HEIGHT * 0.5f},
                                {BAR_INNER_WIDTH, BAR_INNER_HEIGHT}));
    // The mask clips the liquid to the tube's window, which matters for the surface strip, as it
    // is wider than the window.
    inside->AddComponent<zv::RectMask2D>();
    auto material = std::make_shared<zv::Material>();
    auto* juice = go->AddComponent<JuiceView>();
    juice->liquid_material = material;
    juice->full_height = BAR_INNER_HEIGHT;
    for (const char* hex : JUICE_COLORS) juice->colors.push_back(zv::Color::FromHex(hex));

    zv::Image* body = Still(ui::Picture("Juice", inside->transform(), Art("Juice"),
                                        ui::Place::At({0.5f, 0.f}, {}, {BAR_INNER_WIDTH, 0.f})));
    // With the pivot on the bottom edge, a change of height moves only the top of the liquid.
    Rect(body->gameObject())->set_pivot({0.5f, 0.f});
    juice->body = Rect(body->gameObject());
    juice->tinted.emplace_back(body);
    zv::Image* wave =
        Still(ui::Picture("Surface", inside->transform(), Art("JuiceWave"),
                          ui::Place::At({0.5f, 0.f}, {}, {BAR_INNER_WIDTH * 2.4f, 28.f})));
    Rect(wave->gameObject())->set_pivot({0.5f, 0.7f});
    juice->surface = Rect(wave->gameObject());
    juice->tinted.emplace_back(wave);
    for (int i = 0; i < BUBBLES; ++i) {
        // Sizes repeat as 10, 14 and 18. JuiceView picks a bubble's speed and column by the same i
        // % 3, so the larger ones also rise faster.
        float size = 10.f + static_cast<float>(i % 3) * 4.f;
        zv::Image* bubble =
            Still(ui::Picture("Bubble" + std::to_string(i), inside->transform(), Art("Bubble"),
                              ui::Place::At({0.5f, 0.f}, {}, {size, size})));
        juice->bubbles.emplace_back(Rect(bubble->gameObject()));
    }
    Still(ui::Picture("Glass", go->transform(), Art("LevelGlass"), ui::Place::Fill()));
    // The badge starts without a picture and gets one from change_sprite when a fruit is selected.
    zv::Image* badge = Still(ui::Picture("Badge", go->transform(), {},
                                         ui::Place::At({0.5f, 1.f}, {0.f, -8.f}, {96.f, 96.f})));
    badge->preserveAspect = true;

    auto* bar = go->AddComponent<FruitLevelBar>();
    bar->liquid_material = material;
    bar->image_component = badge;
    for (const FruitData& kind : Kinds(false)) bar->sprites.push_back(kind.sprite);
    // OutBack runs past 1 before it settles. FruitLevelBar clamps the eased value, so the liquid
    // reaches its goal early and rests there instead of rising above it.
    bar->animation_curve = [](float t) { return zv::Ease(zv::EaseType::OutBack, t); };
    g.bar = bar;
    g.juice = juice;
    g.worm->fruit_level_bar = go->transform();
}

void ProgressRow(Game& g) {
    zv::GameObject* row =
        ui::Panel("Progress", g.canvas, ui::Place::At({0.5f, 1.f}, {0.f, -58.f}, {600.f, 90.f}));
    auto* slots = row->AddComponent<SlotsController>();
    for (int i = 0; i < FRUIT_KINDS; ++i) {
        // Six icons 92 apart are centred on the row: x runs from -230 to 230.
        float x = (static_cast<float>(i) - (FRUIT_KINDS - 1) * 0.5f) * 92.f;
        const char* name = KindName(static_cast<CATCHABLE_TYPE>(i));
        zv::Image* icon = Still(ui::Picture(std::string("Slot") + name, row->transform(), {},
                                            ui::Place::Centre({x, 0.f}, {76.f, 76.f})));
        icon->preserveAspect = true;
        auto* slot = icon->gameObject()->AddComponent<Slot>();
        slot->fruit_sprite = ui::LoadSprite(Art(name));
        slot->gray_fruit_sprite = ui::LoadSprite(Art(std::string(name) + "Gray"));
        slot->image_component = icon;
        slot->disable();
        // Slots are added in kind order, so a slot's position in the list is its fruit index.
        slots->slots.emplace_back(slot);
    }
    g.slots = slots;
}

// Builds the panel that FruitCatchMiniGame fades in and out through its canvas group. It is made
// last in the frame callback, so it is drawn over the playfield, the bar and the progress row.
void IntroPanel(Game& g) {
    zv::GameObject* go = ui::Panel("RoundIntro", g.canvas);
    auto* group = go->AddComponent<zv::CanvasGroup>();
    // Starts hidden; the first round's intro fades it in.
    group->alpha = 0.f;
    group->blocksRaycasts = false;
    Still(ui::FullScreenImage("Dim", go->transform(),
                              zv::Color::FromHex("#2e2346").WithAlpha(0.25f)));
    zv::Image* card = Still(ui::Picture("Card", go->transform(), Art("IntroCard"),
                                        ui::Place::Centre({0.f, 10.f}, {520.f, 400.f})));
    // The holder breathes while the fruit inside it pops in, so the two motions never fight.
    zv::GameObject* holder = ui::Panel("IntroFruitHolder", card->transform(),
                                       ui::Place::Centre({0.f, 62.f}, {200.f, 200.f}));
    ui::Breathe(holder->transform(), 1.06f, 1.4f, 0.f);
    zv::Image* fruit = Still(ui::Picture("IntroFruit", holder->transform(), {}, ui::Place::Fill()));
    fruit->preserveAspect = true;
    g.intro = group;
    g.introFruit = fruit;
}

// Sparkles burst from the catch and fade; the basket gives a little squash.
void CatchFeedback(zv::Transform* basket, zv::Transform* body) {
    for (int i = 0; i < 6; ++i) {
        zv::Image* sparkle = Still(ui::Picture("Sparkle", basket, "Effects/Sparkle",
                                               ui::Place::Centre({0.f, 70.f}, {44.f, 44.f})));
        zv::RectTransform* rt = Rect(sparkle->gameObject());
        // 1.047 radians is about 60 degrees, so six sparkles cover the circle. The jitter of 0.3
        // is about 17 degrees, less than half a step, so neighbours never swap places.
        float angle = static_cast<float>(i) * 1.047f + zv::Random::Range(-0.3f, 0.3f);
        float reach = zv::Random::Range(90.f, 140.f);
        // The burst is flattened to 0.8 of its height and its centre drifts up by 30. With angle 0
        // and reach 100, a sparkle goes from (0, 70) to (100, 100).
        zv::DOAnchorPos(rt, {std::cos(angle) * reach, 70.f + std::sin(angle) * reach * 0.8f + 30.f},
                        0.5f);
        zv::DOScale(rt, 0.3f, 0.5f).SetEase(zv::EaseType::InQuad);
        zv::DOFade(sparkle, 0.f, 0.5f).SetEase(zv::EaseType::InQuad);
        // The slightly longer delay lets the half-second tweens finish before their target goes.
        zv::Destroy(sparkle->gameObject(), 0.55f);
    }
    // A punch still running is ended first, so quick catches do not pile one squash on another.
    zv::KillTweensOf(body, true);
    zv::DOPunchScale(body, {0.1f, -0.12f, 0.f}, 0.35f, 6);
}

// Subscribes the game's reactions to its events. The callbacks outlive the Game struct, so they
// capture Ref copies and check them on each call, since an object may be gone by then. The
// builders must have filled the struct, because its events are reached here without a check.
void Wire(Game& g, const GameFrame& frame) {
    zv::Ref<FruitGenerator> generator = g.generator;
    zv::Ref<FruitBasket> basket = g.basket;
    zv::Ref<FruitLevelBar> bar = g.bar;
    zv::Ref<JuiceView> juice = g.juice;
    zv::Ref<Worm> worm = g.worm;
    zv::Ref<FruitCatchMiniGame> game = g.game;
    zv::Ref<zv::Image> introFruit = g.introFruit;
    zv::Ref<zv::AudioSource> source = g.sound;
    zv::Ref<Congratulations> win = frame.winPanel;
    // Makes a callback that plays one clip. The clip is loaded once during wiring and kept by the
    // callback, so nothing is loaded at the moment of a catch.
    auto play = [source](std::shared_ptr<const zv::AudioClip> clip) {
        return [source, clip] {
            if (source) PlayEffectSound(source.get(), clip);
        };
    };
    // Shared, so the callback below holds a pointer and not its own copy of the list.
    auto sprites = std::make_shared<std::vector<FruitData>>(Kinds(false));

    g.slots->selected_fruit.Subscribe([=](int32_t index) {
        // One event brings the same index to every listener. The generator and the basket must
        // agree on it, or the fruit forced in as the right one would be judged by a different
        // selection.
        if (generator) generator->set_selected_fruit(index);
        if (basket) basket->set_selected_fruit(index);
        if (bar) bar->change_sprite(index);
        if (juice) juice->set_fruit(index);
        if (zv::Image* fruit = introFruit.get();
            fruit && index >= 0 && index < static_cast<int32_t>(sprites->size())) {
            fruit->sprite = (*sprites)[static_cast<std::size_t>(index)].sprite;
            // Undoes the zero alpha set on a restart; without this the new fruit would pop in
            // unseen.
            fruit->color = fruit->color.WithAlpha(1.f);
            ui::PopIn(fruit->transform(), 0.f, 0.5f);
        }
    });
    g.basket->basket_percentage_changed.Subscribe([bar](float p) {
        if (bar) bar->change_liquid_level(p);
    });
    auto caught = play(Sound("fruit_catch"));
    zv::Ref<zv::Transform> basketBody = g.basketBody;
    g.basket->catched_right_fruit.Subscribe([caught, basket, basketBody] {
        caught();
        if (basket && basketBody) CatchFeedback(basket->transform(), basketBody.get());
    });
    auto wrong = play(Sound("fruit_wrong"));
    // A wrong fruit gets a gentle shake of the head, nothing more.
    g.basket->catched_wrong_fruit.Subscribe([wrong, basketBody] {
        wrong();
        if (zv::Transform* body = basketBody.get()) {
            // The shake and the catch squash act on the same transform, so whichever runs is ended
            // before the next begins.
            zv::KillTweensOf(body, true);
            zv::DOPunchRotation(body, {0.f, 0.f, 5.f}, 0.4f, 6);
        }
    });
    auto wormSound = play(Sound("fruit_worm"));
    g.basket->catched_worm.Subscribe([wormSound, worm] {
        zv::Log("Fruit catch: the worm fell in the basket");
        wormSound();
        if (worm) worm->eat_all_fruit_in_basket();
    });
    g.worm->fruit_eaten.Subscribe(play(Sound("fruit_eat")));
    auto full = play(Sound("fruit_full"));
    g.basket->basket_filled.Subscribe([full, generator, game] {
        full();
        // Spawning stops and the fruits in the air are removed before the round's end is reported,
        // so none lands in the full basket during the wait before the win panel.
        if (generator) generator->stop_routine();
        if (game) game->inform_round_ended();
    });
    g.game->on_round_ended.Subscribe([win] {
        if (win) win->Show();
    });
    // The window stays empty until the next fruit pops into it.
    g.game->on_restarted.Subscribe([basket, introFruit] {
        // restart_routine raises this event before its delay starts, so the basket is emptied well
        // ahead of the intro. The old fruit's picture stays set and is only made transparent.
        if (basket) basket->empty_slots();
        if (zv::Image* fruit = introFruit.get()) fruit->color = fruit->color.WithAlpha(0.f);
    });
    // Closes the loop: going on from the win panel restarts the round in the same scene, without
    // building it again.
    frame.winFlow->next = [game] {
        if (game) game->restart_routine();
    };
}

}  // namespace

void BuildFruitCatchScene() {
    auto settingsObject = zv::GameObject::Create("FruitCatchSettings");
    auto* loader = settingsObject->AddComponent<FruitCatchSettingsLoader>();
    // Without the settings asset the loader keeps the defaults of FruitCatchData.
    if (auto data = zv::Resources::Load<FruitCatchData>(FRUIT_CATCH_SETTINGS))
        loader->settings = *data;

    Game g;
    GameFrameSetup setup{.background = "Games/FruitCatch/Orchard",
                         .backScene = GAMES_MENU_SCENE,
                         .gameName = FRUIT_CATCH_GAME_NAME};
    // The callback fills g by reference, and the code below uses those pointers at once. Inside
    // it, Basket comes after Generator's playfield pieces and before LevelBar, which needs the
    // worm.
    GameFrame frame = BuildGameFrame(setup, [&](GameFrame& f) {
        g.canvas = f.canvas;
        g.playfield = ui::Panel("Playfield", f.canvas)->transform();
        Generator(g);
        Basket(g);
        LevelBar(g);
        ProgressRow(g);
        // Fully transparent but still a pointer target, unlike the pictures passed through Still.
        // It moves the basket's root, so the trigger, the slots and the worm go along.
        zv::Image* zone =
            ui::FullScreenImage("BasketZone", f.canvas, zv::Color::white().WithAlpha(0.f));
        zone->gameObject()->AddComponent<ClickableZone>()->character = Rect(g.basket->gameObject());
        IntroPanel(g);
    });
    zv::GameObject* manager = zv::GameObject::Create("FruitCatchMiniGame");
    g.sound = manager->AddComponent<zv::AudioSource>();
    g.sound->set_playOnAwake(false);
    g.game = manager->AddComponent<FruitCatchMiniGame>();
    // These references must be in place before the component's Start runs. Start and the intro
    // skip whatever is null, so a missing one would quietly leave out the slots, the panel or the
    // spawning.
    g.game->slots_controller = g.slots;
    g.game->main_canvas_group = g.intro;
    g.game->fruit_generator = g.generator;
    g.worm->fruit_basket = g.basket;
    Wire(g, frame);
}

// Has to run before the scene is asked for by name, as it ties that name to its builder.
void RegisterFruitCatchScenes() {
    zv::SceneManager::Register(FRUIT_CATCH_SCENE, BuildFruitCatchScene);
}

}  // namespace zorvani
