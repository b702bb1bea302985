// A headless UI world with tweens, animators and recorded audio, for the feedback effects.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui_fixture.h"

namespace zorvani::testing {

class EffectsTest : public zv::test::UITest {
  protected:
    EffectsTest() {
        zv::InstallTweens(world);
        zv::InstallAnimators(world);
        zv::InstallAudio(world, true);
    }

    static zv::RectTransform* Rect(zv::Component* c) {
        return static_cast<zv::RectTransform*>(c->transform());
    }

    // Sounds started (played or played once) with `clip` since the start.
    static int Started(const std::string& clip) {
        int n = 0;
        if (auto* rec = zv::AudioRecorder::Current())
            for (const zv::AudioEvent& e : rec->Events())
                if (e.clip == clip && (e.kind == zv::AudioEventKind::Play ||
                                       e.kind == zv::AudioEventKind::PlayOneShot))
                    ++n;
        return n;
    }
};

}  // namespace zorvani::testing
