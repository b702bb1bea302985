// A headless magic-paint cover made in code: an opaque texture shown pixel for pixel in a
// 1280 x 720 overlay canvas (one screen pixel is one cover pixel, origin at the cover's
// centre) with a touch area 40 pixels wider on every side, the cover's EraseMask and the
// finger effects, driven by mouse input.
#pragma once

#include <cstdint>
#include <memory>

#include "magic_paint/effect_emitter.h"
#include "magic_paint/erase_mask.h"
#include "magic_paint/touch_area.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/services/settings.h"
#include "platform/ui_fixture.h"

namespace zorvani::testing {

using zv::Vector2;

class MagicPaintTest : public zv::test::UITest {
  protected:
    static constexpr Vector2 COVER_CENTRE{640.f, 360.f};

    MagicPaintTest() {
        zv::InstallTweens(world);
        zv::InstallAnimators(world);
        zv::InstallAudio(world, true);
        zv::PlayerPrefs::OpenInMemory();
    }
    ~MagicPaintTest() override { zv::PlayerPrefs::Close(); }

    EffectEmitter* BuildEffects() {
        zv::GameObject* go = zv::GameObject::Create("FingerEffects");
        auto* emitter = go->AddComponent<EffectEmitter>();
        auto* sparkles =
            zv::GameObject::Create("Sparkles", go->transform())->AddComponent<zv::ParticleSystem>();
        sparkles->main.playOnAwake = false;
        emitter->_ParticleSystems.emplace_back(sparkles);
        for (int i = 0; i < 2; ++i)
            emitter->_TrailRenderers[static_cast<std::size_t>(i)] =
                zv::GameObject::Create(i == 0 ? "TrailA" : "TrailB", go->transform())
                    ->AddComponent<zv::TrailRenderer>();
        emitter->_pointerSprite =
            zv::GameObject::Create("Pointer", go->transform())->AddComponent<zv::SpriteRenderer>();
        return emitter;
    }

    // A `width` x `height` cover of opaque pixels; `readable` false gives it a texture that has
    // given its pixels up, as an asset picture does.
    void BuildCover(int width, int height, int brush = 10, int soft = 0, bool readable = true) {
        zv::World::BuildGuard guard(world);
        zv::Canvas* canvas = MakeCanvas();
        zv::RectTransform* rect = MakeRect("Cover", canvas->transform(), COVER_CENTRE,
                                           {static_cast<float>(width), static_cast<float>(height)});
        auto* image = rect->gameObject()->AddComponent<zv::RawImage>();
        // As in the scene, presses around the cover reach it too.
        MakeRect("TouchArea", rect,
                 {static_cast<float>(width) / 2.f, static_cast<float>(height) / 2.f},
                 {static_cast<float>(width) + 80.f, static_cast<float>(height) + 80.f})
            ->gameObject()
            ->AddComponent<TouchArea>();
        source = zv::test::SolidTexture(width, height, {120, 130, 150, 255});
        if (!readable) source->Apply(true);
        image->texture = source;
        emitter = BuildEffects();
        mask = rect->gameObject()->AddComponent<EraseMask>();
        mask->uiTex = image;
        mask->brushSize = brush;
        mask->softEdge = soft;
        mask->_particleObject = emitter;
        mask->eraserStartEvent.Subscribe([this] { ++starts; });
    }

    // Screen position of cover-local pixel coordinates.
    static Vector2 Screen(Vector2 local) { return COVER_CENTRE + local; }
    // Alpha of the pixel at cover-local integer coordinates (i, j).
    uint8_t AlphaAt(int i, int j) const {
        return mask->MyTex()->GetAlpha(i + mask->mWidth() / 2, j + mask->mHeight() / 2);
    }
    int64_t ClearPixels() const {
        int64_t n = 0;
        for (int y = 0; y < mask->mHeight(); ++y)
            for (int x = 0; x < mask->mWidth(); ++x) n += mask->MyTex()->GetAlpha(x, y) == 0;
        return n;
    }

    void Press(Vector2 screen) {
        MouseMove(screen);
        Step();
        MouseDown(screen);
        Step();
    }
    void Release(Vector2 screen) {
        MouseUp(screen);
        Step();
    }

    std::shared_ptr<zv::Texture2D> source;
    EraseMask* mask = nullptr;
    EffectEmitter* emitter = nullptr;
    int starts = 0;
};

}  // namespace zorvani::testing
