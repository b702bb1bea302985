// The xylophone's keys and the press surface under them: a press sounds every key under the
// finger, a finger held down plays each key it slides onto, lifting it lets the keys go.
// Leaves out what a note sounds like and the guidance: the manager decides both.
#pragma once

#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/gameobject.h"
#include "platform/ui/event_system.h"
#include "xylophone/xilofon_data.h"

namespace zv {
class Image;
class Sprite;
class Text;
}  // namespace zv

namespace zorvani {

class XilofoneKey : public zv::Behaviour,
                    public zv::IPointerEnterHandler,
                    public zv::IPointerExitHandler {
  public:
    static constexpr std::string_view NOTES_TRANSLATION_PREFIX = "Notes_";
    static constexpr std::string_view IS_PRESS = "IsPress";
    static constexpr std::string_view TUTORIAL_PRESS = "TutorialPress";
    // The strike state every press enters, so each strike shows even when the finger lifts
    // within the same frame.
    static constexpr std::string_view STRIKE_STATE = "Down";
    static constexpr float TUTORIAL_PRESS_SECONDS = 0.2f;

    // Scene data.
    zv::Ref<zv::Animator> _anim;
    XilofonEnumNotes _note = XilofonEnumNotes::Do;
    zv::Ref<zv::GameObject> Star;
    std::shared_ptr<const zv::Sprite> _noteSprite;
    zv::Ref<zv::Text> _label;

    XilofonEnumNotes note() const { return _note; }
    bool pressed() const { return _anim && _anim->GetBool(IS_PRESS); }

    // A strike by the child: the key goes down, a note figure rises from it, the note sounds.
    void Press();
    void Release();
    void ShowStar(bool value);
    // A strike by the song playback: the key shows it and lets go by itself.
    void PressByTutorial();

    void OnPointerEnter(zv::PointerEventData& eventData) override;
    void OnPointerExit(zv::PointerEventData& eventData) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void Strike();

    // The frame of the last strike: a press that lands on a key reports both the press and
    // the pointer's entering it, in either order, and that is one strike.
    int _struckFrame = -1;
};

class XilofoneKeyClick : public zv::Behaviour,
                         public zv::IPointerDownHandler,
                         public zv::IPointerUpHandler {
  public:
    // A press is held on the keyboard (by any finger).
    static inline bool isPressing = false;
    static inline std::vector<zv::Ref<XilofoneKey>> XilofonesKeys;

    // Each finger counts on its own: lifting one does not stop another's glissando.
    static bool IsPointerPressing(int pointerId);

    void OnPointerDown(zv::PointerEventData& eventData) override;
    void OnPointerUp(zv::PointerEventData& eventData) override;

  protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    static inline std::set<int> _pressingPointers;
};

}  // namespace zorvani
