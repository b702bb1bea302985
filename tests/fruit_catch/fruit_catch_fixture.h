// A headless fruit-catch playfield made in code: a canvas with a basket (trigger, slot holders,
// a worm beside them), a floor destroyer, falling objects from the game's template shape and the
// tuning holder, with tweens, physics and an in-memory settings store.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fruit_catch/catchable.h"
#include "fruit_catch/fruit_basket.h"
#include "fruit_catch/fruit_catch_data.h"
#include "fruit_catch/worm.h"
#include "platform/anim/tween.h"
#include "platform/core/time.h"
#include "platform/physics/physics2d.h"
#include "platform/services/settings.h"
#include "platform/ui_fixture.h"

namespace zorvani::testing {

using zv::Vector2;
using zv::Vector3;

class FruitCatchTest : public zv::test::UITest {
  protected:
    static constexpr Vector2 BASKET_AT{640.f, 120.f};
    static constexpr int SLOTS = 5;

    FruitCatchTest() {
        zv::InstallTweens(world);
        zv::InstallPhysics2D(world);
        zv::PlayerPrefs::OpenInMemory();
        zv::World::BuildGuard guard(world);
        loader = zv::GameObject::Create("Settings")->AddComponent<FruitCatchSettingsLoader>();
        canvas = MakeCanvas();
    }
    ~FruitCatchTest() override {
        zv::Time::timeScale = 1.f;
        zv::PlayerPrefs::Close();
    }

    void SetTuning(int32_t toCatch, float fallSpeed = 4.f) {
        loader->settings.number_of_fruits_to_catch = toCatch;
        loader->settings.fruit_fall_speed = fallSpeed;
    }

    static std::shared_ptr<const zv::Sprite> SpriteFor(int32_t kind) {
        static std::vector<std::shared_ptr<const zv::Sprite>> sprites = [] {
            std::vector<std::shared_ptr<const zv::Sprite>> all;
            for (int i = 0; i <= 6; ++i)
                all.push_back(zv::Sprite::Create(zv::test::SolidTexture(4, 4), zv::Rect{0, 0, 4, 4},
                                                 {0.5f, 0.5f}, 100.f));
            return all;
        }();
        return sprites[static_cast<std::size_t>(kind)];
    }

    static std::vector<FruitData> Kinds(int32_t count) {
        std::vector<FruitData> kinds;
        for (int32_t i = 0; i < count; ++i)
            kinds.push_back({static_cast<CATCHABLE_TYPE>(i), SpriteFor(i)});
        return kinds;
    }

    // The basket with `slots` holders in a row, each holding a hidden fruit picture, and the
    // worm beside them in the same frame.
    void BuildBasket(int slots = SLOTS) {
        zv::World::BuildGuard guard(world);
        zv::RectTransform* rt = MakeRect("Basket", canvas->transform(), BASKET_AT, {300, 200});
        auto* collider = rt->gameObject()->AddComponent<zv::BoxCollider2D>();
        collider->set_isTrigger(true);
        collider->set_size({240.f, 80.f});
        basket = rt->gameObject()->AddComponent<FruitBasket>();
        basket->fruits_data = Kinds(6);
        for (int i = 0; i < slots; ++i) {
            zv::RectTransform* holder =
                MakeRect("Holder" + std::to_string(i), rt,
                         {30.f + 60.f * static_cast<float>(i), 150.f}, {60, 60});
            basket->slots.emplace_back(MakeImage("Slot", holder, {30, 30}, {60, 60}));
        }
        zv::RectTransform* wormRect = MakeRect("Worm", rt, {290, 150}, {80, 80});
        worm = wormRect->gameObject()->AddComponent<Worm>();
        worm->fruit_basket = basket;
        levelBar = MakeRect("LevelBar", canvas->transform(), {1200, 360}, {100, 400});
        worm->fruit_level_bar = levelBar;
        zv::RectTransform* floor =
            MakeRect("Destroyer", canvas->transform(), {640, -200}, {10, 10});
        auto* floorCollider = floor->gameObject()->AddComponent<zv::BoxCollider2D>();
        floorCollider->set_isTrigger(true);
        floorCollider->set_size({4000.f, 100.f});
        floor->gameObject()->AddComponent<FruitDestroyer>();
    }

    // A falling object of `kind` with its centre at `at`, already falling.
    Catchable* Drop(int32_t kind, Vector2 at) {
        zv::World::BuildGuard guard(world);
        zv::RectTransform* rt = MakeRect("Fruit", canvas->transform(), at, {100, 100});
        rt->gameObject()->set_tag(FRUIT_TAG);
        rt->gameObject()->AddComponent<zv::Rigidbody2D>()->set_gravityScale(0.f);
        auto* collider = rt->gameObject()->AddComponent<zv::BoxCollider2D>();
        collider->set_isTrigger(true);
        collider->set_size({70.f, 70.f});
        auto* catchable = rt->gameObject()->AddComponent<Catchable>();
        catchable->_spriteRenderer = MakeImage("Picture", rt, {50, 50}, {100, 100});
        catchable->type = static_cast<CATCHABLE_TYPE>(kind);
        catchable->spawn();
        return catchable;
    }

    // Drops an object right on the basket's mouth and lets the physics step see it.
    void Catch(int32_t kind) {
        Drop(kind, BASKET_AT);
        Step();
    }

    FruitCatchSettingsLoader* loader = nullptr;
    zv::Canvas* canvas = nullptr;
    FruitBasket* basket = nullptr;
    Worm* worm = nullptr;
    zv::RectTransform* levelBar = nullptr;
};

}  // namespace zorvani::testing
