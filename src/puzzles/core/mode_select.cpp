/*
 * Links the mode buttons to the stored game mode through one static event. A press raises the
 * button's id; each enabled button compares it with its own to show or drop its selection, while
 * the manager stores the matching mode and schedules the scene change. Both classes subscribe in
 * OnEnable and unsubscribe in OnDisable.
 */
#include "puzzles/core/mode_select.h"

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani {

void SelectModeButton::Awake() {
    _animator = GetComponent<zv::Animator>();
}

void SelectModeButton::OnEnable() {
    if (zv::Button* button = _selectBtn.get())
        _clickToken = button->onClick.Subscribe(this, [this] { ButtonPress(); });
    _selectToken = SelectModeEvent.Subscribe(this, [this](int id) { SelectOrDeselect(id); });
}

void SelectModeButton::OnDisable() {
    if (zv::Button* button = _selectBtn.get()) button->onClick.Unsubscribe(_clickToken);
    SelectModeEvent.Unsubscribe(_selectToken);
}

void SelectModeButton::ButtonPress() {
    SelectModeEvent.Raise(_id);
}

void SelectModeButton::SelectOrDeselect(int id) {
    // Sets false as well as true, so the button chosen before is deselected by the same event.
    if (zv::Animator* animator = _animator.get()) animator->SetBool(IsSelected, id == _id);
}

void ModeSelectManager::Awake() {
    // The id is the slot in the group and later indexes `_modeGames`, so both lists must share one
    // order; an empty slot still uses up its number.
    for (std::size_t i = 0; i < _selectModeButtonsGroup.size(); ++i)
        if (SelectModeButton* button = _selectModeButtonsGroup[i].get())
            button->SetId(static_cast<int>(i));
}

void ModeSelectManager::OnEnable() {
    _selectToken = SelectModeButton::SelectModeEvent.Subscribe(
        this, [this](int id) { OnSelectModeButton(id); });
}

void ModeSelectManager::OnDisable() {
    SelectModeButton::SelectModeEvent.Unsubscribe(_selectToken);
}

std::shared_ptr<const ModeGame> ModeSelectManager::CurrentMode() const {
    // Covers the initial -1 as well as a button beyond the last mode.
    if (_currentIdSelected < 0 || _currentIdSelected >= static_cast<int>(_modeGames.size()))
        return nullptr;
    return _modeGames[static_cast<std::size_t>(_currentIdSelected)];
}

void ModeSelectManager::OnSelectModeButton(int idButton) {
    // Set first because CurrentMode reads it; it keeps the new id even when no mode matches.
    _currentIdSelected = idButton;
    std::shared_ptr<const ModeGame> mode = CurrentMode();
    if (!mode) {
        zv::Log("Puzzle mode button " + std::to_string(idButton) + " has no mode");
        return;
    }
    if (_puzzleSelectedData) {
        _puzzleSelectedData->SetGameMode(mode);
        _puzzleSelectedData->SetHasExtraSprites(mode->_hasExtraPictures);
    }
    // Each press makes its own change; the flow keeps the first fade going.
    Invoke([this] { ChangeScene(); }, CHANGE_SCENE_DELAY);
}

void ModeSelectManager::ChangeScene() {
    if (SceneManagerController::Instance) SceneManagerController::Instance->ChangeNext();
}

}  // namespace zorvani
