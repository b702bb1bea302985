// The panel that shows a fresh snapshot: save it once into the drawing's files (save is given
// back when the writing fails), or share it framed, behind the parental gate. Leaves out the
// capture (pictures/screenshoot.h) and the sharing itself (app_shell/sharing/share.h).
#pragma once

#include <memory>
#include <string>

#include "app_shell/parental/parental_responses.h"
#include "app_shell/sharing/share.h"
#include "common_ui/panel_animation.h"
#include "pictures/screenshoot.h"
#include "platform/audio/audio.h"
#include "platform/core/gameobject.h"
#include "platform/core/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace zorvani {

class SnapShotPanel : public zv::Behaviour {
  public:
    // Scene data.
    zv::Ref<zv::Image> _snapShot;
    zv::Ref<PanelAnimation> _animationPanel;
    zv::Ref<zv::Button> _shareBtn;
    zv::Ref<zv::Button> _saveBtn;
    zv::Ref<zv::GameObject> _saveDisableObject;
    zv::Ref<zv::GameObject> _blockerButton;
    zv::Ref<zorvani::Share> _share;
    zv::Ref<ParentalShare> _parental;
    zv::Ref<Screenshoot> _screenshoot;
    zv::Ref<zv::AudioSource> savedSound;
    zv::Ref<zv::AudioSource> failedSound;
    // The share frame: a picture file under the asset folder (colours premultiplied by alpha,
    // as the asset build stores them) and the window the snapshot fills, in its pixels from
    // the bottom-left.
    std::string _framePath;
    zv::RectInt _frameWindow;

    PanelAnimation* AnimationPanel() const { return _animationPanel.get(); }
    bool Saved() const { return _saved; }

    void SetImage(std::shared_ptr<const zv::Sprite> newSprite);
    // Writes both files once per snapshot; true only when both were written.
    bool SavePicture();
    void Share();

    // The snapshot inside the frame, as an RGB picture of the frame's size; null without one.
    static std::shared_ptr<zv::Texture2D> FramePicture(const zv::Texture2D& picture,
                                                       const zv::Texture2D& frame,
                                                       zv::RectInt window);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    zv::Routine ShareImageRoutine();
    void ShowSaved(bool saved);

    bool _saved = false;
};

}  // namespace zorvani
