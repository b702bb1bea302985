// The parental gate: numbers as words in the current language, pressed in order on a keypad.
// Leaves out what a pass or a failure leads to (parental_responses.h) and the panel's look.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "localization/localization_ids.h"
#include "platform/anim/animator.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zorvani {

class IParental {
  public:
    virtual ~IParental() = default;
    virtual void OnAllCorrect() = 0;
    virtual void OnAllFails() = 0;
};

// Where the gate's outcome goes; a concrete form sits in the gate's scene.
class ParentalResponses : public zv::Behaviour, public IParental {};

inline constexpr const char* PARENTAL_TRANSLATION_PATH = "Parental/ParentalTranslation";

// {"ids": ["one", ..., "nine"]}: the text id of each number's word, the first entry for 1.
struct ParentalTranslation {
    std::vector<LocalizationIds> ids;
    // The id of the word for `number`; null when the table has none.
    const LocalizationIds* IdFor(int number) const;
};
// An id that is not a text id makes the table malformed.
void from_json(const nlohmann::json& j, ParentalTranslation& out);
std::shared_ptr<const ParentalTranslation> LoadParentalTranslation();

// One key of the keypad.
class ParentalButtonCorrect : public zv::Behaviour {
  public:
    zv::Ref<zv::Image> _btnImage;
    zv::Ref<zv::Button> _btn;
    // Scene data: the digit this key enters.
    int NumberValue = 0;

    // Shown over the key's own picture (its override sprite).
    void SetImage(std::shared_ptr<const zv::Sprite> newImage);
    void SetInteractable(bool value);
    zv::Button* Btn() const { return _btn.get(); }
};

// The label that shows the question.
class ParentalTextNumbers : public zv::Behaviour {
  public:
    zv::Ref<zv::Text> NumbersText;
    // Scene data: a line break after each comma, for a narrow plate with a word per line.
    bool onePerLine = false;

    void SetText(const std::string& newValue);
};

class ParentalUI;

// The gate's logic, on the gate's panel beside its ParentalUI.
class ParentalControl : public zv::Behaviour {
  public:
    // However many numbers are asked, three correct keys in a row pass.
    static constexpr int NUMBERS_TO_ENTER = 3;
    static constexpr int MIN_TRIES = 3;
    static constexpr int MAX_TRIES_LIMIT = 9;  // no more numbers than distinct digits

    enum class State { Asking, Passed, Failed };

    // How many numbers are asked and how many wrong keys end an opening; kept within 3 to 9.
    int MaxTries = MIN_TRIES;
    std::vector<int> RandomValues;
    zv::Ref<ParentalUI> _parentalUi;
    zv::Ref<ParentalResponses> _responses;

    // Whether `value` was the expected digit. Reports the pass or the failure to the response.
    // Once an opening has passed or failed, keys count for nothing until the gate opens again.
    bool OnEnterValue(int value);

    State state() const { return _state; }
    bool IsAsking() const { return _state == State::Asking; }
    int currentIndex() const { return _currentIndex; }
    int counterTries() const { return _counterTries; }

  protected:
    // Every opening resets the keypad and asks a new question.
    void OnEnable() override;

  private:
    int Tries();
    void DrawNumbers(int count);
    bool Correct();
    bool Wrong();

    int _currentIndex = 0;
    int _counterTries = 0;
    State _state = State::Asking;
};

// The gate's display, on the same object as ParentalControl.
class ParentalUI : public zv::Behaviour {
  public:
    static constexpr const char* ERROR_TRIGGER = "ErrorTrigger";

    std::shared_ptr<const ParentalTranslation> _parentalTranslation;
    zv::Ref<zv::Animator> _parentalAnimator;
    // The keys in the order 1 to 9: a correct key is found at position digit - 1.
    std::vector<zv::Ref<ParentalButtonCorrect>> _numbersButtons;
    zv::Ref<ParentalTextNumbers> _numbersText;
    std::shared_ptr<const zv::Sprite> _normalButtonSprite;
    std::shared_ptr<const zv::Sprite> _correctButtonSprite;

    std::vector<int> currentNumbers;
    std::string builderString;

    void NumberButtonPressed(int valuePress);
    void OnChangeNumbers(const std::vector<int>& obj);
    void AllCorrect();
    void ToggleInteractableBtns(bool value);
    void ResetButtons();
    void OnCorrect(int index);
    void OnFail();
    void DisplayNumbers();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    zv::Ref<ParentalControl> _parentalControl;
    zv::EventToken _languageToken = 0;
    bool _languageSubscribed = false;
};

// The error shake: a short side-to-side wobble of the panel on "ErrorTrigger".
std::shared_ptr<const zv::AnimatorController> ParentalShakeController();

}  // namespace zorvani
