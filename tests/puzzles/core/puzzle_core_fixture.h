// A headless world with the scene's flow controller, tweens and animators, for the puzzle
// selection screens' components built in code.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/render/texture.h"
#include "platform/ui_fixture.h"
#include "puzzles/core/puzzle_selected_data.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani::testing {

// The picture data is the fixture's own object, not PuzzleSelectedData::Shared(), so what one test
// stores there does not reach the next. Components have to be handed it explicitly.
class PuzzleCoreTest : public zv::test::UITest {
  protected:
    PuzzleCoreTest() {
        zv::InstallTweens(world);
        zv::InstallAnimators(world);
        data = std::make_shared<PuzzleSelectedData>();
        zv::GameObject* go = zv::GameObject::Create("SceneManager");
        flow = go->AddComponent<SceneManagerController>();
        canvas = MakeCanvas();
    }

    // Each sprite gets a texture of its own, so two pictures can be told apart by identity; a
    // count of 0 gives an empty list.
    static std::vector<PuzzleSprite> Pictures(int count) {
        std::vector<PuzzleSprite> out;
        for (int i = 0; i < count; ++i)
            out.push_back(zv::Sprite::Create(zv::test::SolidTexture(4, 4)));
        return out;
    }
    // The fields are filled while the mode is still writable; the caller gets it as const.
    static std::shared_ptr<const ModeGame> Mode(std::string id, std::string scene, bool extras) {
        auto mode = std::make_shared<ModeGame>();
        mode->_id = std::move(id);
        mode->_sceneName = std::move(scene);
        mode->_hasExtraPictures = extras;
        return mode;
    }

    std::shared_ptr<PuzzleSelectedData> data;
    SceneManagerController* flow = nullptr;
    zv::Canvas* canvas = nullptr;
};

}  // namespace zorvani::testing
