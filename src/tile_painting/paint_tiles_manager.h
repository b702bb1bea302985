// The flow of a tile-painting scene: a new picture, the win when it is done (the next picture
// follows once the win panel closes), the help overlay, the picture buttons and the tutorial
// hand on the first visits. Leaves out the board and its rules (board_manager.h) and the way
// the win panel's closing reaches OnNewGame (the scene's win flow calls it).
#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/core/gameobject.h"

namespace zorvani {

class BoardManager;
class Congratulations;
class SavePicture;

class PaintTilesManager : public zv::Behaviour {
  public:
    static inline zv::Ref<PaintTilesManager> Instance;
    static constexpr const char* TUTORIAL_TAG = "TutorialPixels";
    static constexpr float WIN_PANEL_DELAY = 0.5f;

    // Scene data.
    zv::Ref<BoardManager> _boardManager;
    zv::Ref<Congratulations> _congratulations;
    zv::Ref<zv::GameObject> _tutorialObject;
    zv::Ref<SavePicture> _savePicture;
    int _limitTutorial = 2;
    bool _isModeTen = true;

    bool _isHelping = false;

    void OnNewGame();
    // True: the next picture; false: the previous one. The current painting is dropped.
    void ChangeNextDraw(bool value);
    void ChangeHelp();
    void OnCompletePicture();
    // "TutorialPixels1" or "TutorialPixels2".
    std::string TutorialKey() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void CheckTutorial();

    zv::EventToken _completeToken = 0;
};

}  // namespace zorvani
