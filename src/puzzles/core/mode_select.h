// The puzzle mode screen: one button per mode, the pressed one shown as selected, and the
// choice stored in the selection data before the screen moves on one second later.
// Leaves out the buttons' look and clips (scene data) and the fade (the scene-flow controller).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "puzzles/core/puzzle_selected_data.h"

namespace zv {
class Animator;
class Button;
}  // namespace zv

namespace zorvani {

class SelectModeButton : public zv::Behaviour {
  public:
    // The animation bool that shows the button as chosen.
    static constexpr const char* IsSelected = "IsSelected";
    static inline zv::Event<int> SelectModeEvent;

    // Scene data.
    zv::Ref<zv::Button> _selectBtn;

    zv::Button* SelectBtn() const { return _selectBtn.get(); }
    int id() const { return _id; }
    void SetId(int id) { _id = id; }
    void ButtonPress();
    void SelectOrDeselect(int id);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    zv::Ref<zv::Animator> _animator;
    int _id = 0;
    zv::EventToken _clickToken = 0;
    zv::EventToken _selectToken = 0;
};

class ModeSelectManager : public zv::Behaviour {
  public:
    static constexpr float CHANGE_SCENE_DELAY = 1.f;

    // Scene data.
    std::shared_ptr<PuzzleSelectedData> _puzzleSelectedData;
    std::vector<std::shared_ptr<const ModeGame>> _modeGames;
    std::vector<zv::Ref<SelectModeButton>> _selectModeButtonsGroup;

    // Null before a choice or for a button without a mode.
    std::shared_ptr<const ModeGame> CurrentMode() const;
    int currentIdSelected() const { return _currentIdSelected; }
    void OnSelectModeButton(int idButton);
    void ChangeScene();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    int _currentIdSelected = -1;
    zv::EventToken _selectToken = 0;
};

}  // namespace zorvani
