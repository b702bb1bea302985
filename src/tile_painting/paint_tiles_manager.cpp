/*
 * Drives a painting session. Start begins the first picture and decides on the tutorial; the
 * board's completion event then saves the result, brings up the win panel and moves on the picture
 * index. OnNewGame starts whichever picture the index points to, so the index has to move before
 * it is called.
 */
#include "tile_painting/paint_tiles_manager.h"

#include "common_ui/congratulations.h"
#include "platform/services/settings.h"
#include "tile_painting/board_manager.h"
#include "tile_painting/save_picture.h"

namespace zorvani {

void PaintTilesManager::Awake() {
    Instance = this;
}

void PaintTilesManager::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void PaintTilesManager::OnEnable() {
    _completeToken =
        BoardManager::OnPictureIsCompleteEvent.Subscribe(this, [this] { OnCompletePicture(); });
}

void PaintTilesManager::OnDisable() {
    BoardManager::OnPictureIsCompleteEvent.Unsubscribe(_completeToken);
}

void PaintTilesManager::Start() {
    OnNewGame();
    CheckTutorial();
}

void PaintTilesManager::OnNewGame() {
    _isHelping = false;
    BoardManager* board = _boardManager.get();
    if (!board) return;
    board->ShowHelp(false);
    board->OnNewGame();
}

void PaintTilesManager::OnCompletePicture() {
    BoardManager* board = _boardManager.get();
    if (!board) return;
    // Saving comes before the index moves below, because currentPicture() must still be the one
    // just painted.
    if (SavePicture* save = _savePicture.get())
        if (const PictureData* picture = board->currentPicture())
            save->Save(*picture, board->board);
    if (Congratulations* panel = _congratulations.get()) panel->ShowWithDelay(WIN_PANEL_DELAY);
    // Painting stops here, so the finished board does not change behind the win panel.
    board->AllowToPaint(false);
    board->IncreaseDecreaseIndexPicture(true);
}

void PaintTilesManager::ChangeHelp() {
    _isHelping = !_isHelping;
    if (BoardManager* board = _boardManager.get()) board->ShowHelp(_isHelping);
}

void PaintTilesManager::ChangeNextDraw(bool value) {
    _isHelping = false;
    BoardManager* board = _boardManager.get();
    if (!board) return;
    board->IncreaseDecreaseIndexPicture(value);
    OnNewGame();
}

// Each mode has its own key, so its tutorial visits are counted apart.
std::string PaintTilesManager::TutorialKey() const {
    std::string key = TUTORIAL_TAG;
    key += _isModeTen ? '1' : '2';
    return key;
}

void PaintTilesManager::CheckTutorial() {
    zv::GameObject* tutorial = _tutorialObject.get();
    std::string key = TutorialKey();
    int shown = zv::PlayerPrefs::GetInt(key, 0);
    // With a limit of 2, stored counts 0 and 1 show the hand and are raised to 1 and 2; from then
    // on it stays hidden.
    bool show = shown < _limitTutorial;
    if (show) zv::PlayerPrefs::SetInt(key, shown + 1);
    if (tutorial) tutorial->SetActive(show);
}

}  // namespace zorvani
