/*
 * Turns pointer events into key strikes. The press surface records which pointers are down and
 * strikes the keys under a new one; a key entered later by a held pointer strikes itself. Both
 * ways end in Press, which animates the key, raises a note figure and hands the note to the
 * manager. The set of held pointers is static, so the keys can ask about it without knowing the
 * surface.
 */
#include "xylophone/xilofone_key.h"

#include <algorithm>
#include <string>

#include "localization/localization_manager.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "xylophone/musical_note.h"
#include "xylophone/xilofon_manager.h"

namespace zorvani {
namespace {

// Upper case for the letters the note names use: ASCII, and the accented Latin-1 letters
// (two UTF-8 bytes, 0xC3 then 0xA0 ... 0xBE) whose capitals sit 0x20 lower.
std::string UpperCase(std::string text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') {
            text[i] = static_cast<char>(c - 0x20);
        } else if (c == 0xC3 && i + 1 < text.size()) {
            auto next = static_cast<unsigned char>(text[i + 1]);
            // For é the bytes 0xC3 0xA9 become 0xC3 0x89, which is É. 0xB7 is the division sign,
            // which has no capital.
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7)
                text[i + 1] = static_cast<char>(next - 0x20);
            ++i;
        }
    }
    return text;
}

}  // namespace

void XilofoneKey::Awake() {
    if (!_anim) _anim = GetComponent<zv::Animator>();
}

void XilofoneKey::Start() {
    if (zv::Transform* first = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr)
        if (auto* image = first->GetComponent<zv::Image>(); image && _noteSprite)
            image->sprite = _noteSprite;
    LocalizationManager* l10n = LocalizationManager::Instance.get();
    if (_label && l10n) {
        std::string id(NOTES_TRANSLATION_PREFIX);
        id += NoteName(_note);
        _label->text = UpperCase(l10n->FindTextForId(id));
    }
}

void XilofoneKey::Strike() {
    if (!_anim) return;
    _anim->Play(STRIKE_STATE);
}

void XilofoneKey::Press() {
    // When the press arrives first, this stamp stops the entering event of the same frame from
    // striking again. When entering arrives first, the pointer is not yet in the pressing set, so
    // only the press strikes.
    _struckFrame = zv::Time::frameCount;
    if (_anim) _anim->SetBool(IS_PRESS, true);
    Strike();
    if (NotesController* notes = NotesController::Instance.get())
        notes->PickItemAndUse(transform(), true);
    if (XilofonManager* manager = XilofonManager::Instance.get()) manager->PlayMe(_note);
}

void XilofoneKey::Release() {
    if (_anim) _anim->SetBool(IS_PRESS, false);
}

void XilofoneKey::ShowStar(bool value) {
    if (Star) Star->SetActive(value);
}

void XilofoneKey::PressByTutorial() {
    if (!_anim) return;
    // Playback has its own flag, so its timed release does not clear the one that shows the child
    // holding the key.
    _anim->SetBool(TUTORIAL_PRESS, true);
    Strike();
    // The delayed call keeps its own reference and tests it, as the animator may be gone after 0.2
    // s.
    zv::Ref<zv::Animator> anim = _anim;
    Invoke(
        "TutorialRelease",
        [anim] {
            if (anim) anim->SetBool(TUTORIAL_PRESS, false);
        },
        TUTORIAL_PRESS_SECONDS);
}

void XilofoneKey::OnPointerEnter(zv::PointerEventData& eventData) {
    if (XilofoneKeyClick::isPressing && XilofoneKeyClick::IsPointerPressing(eventData.pointerId) &&
        _struckFrame != zv::Time::frameCount)
        Press();
}

void XilofoneKey::OnPointerExit(zv::PointerEventData&) {
    Release();
}

// ---- XilofoneKeyClick ----

void XilofoneKeyClick::Awake() {
    // The list is static, so keys left from an earlier keyboard are dropped before this one's are
    // added.
    XilofonesKeys.clear();
    for (XilofoneKey* key : gameObject()->GetComponentsInChildren<XilofoneKey>(true))
        XilofonesKeys.emplace_back(key);
}

void XilofoneKeyClick::OnDisable() {
    // A pointer id left in this static set would go on counting as held, and keys would sound when
    // that pointer merely passed over them.
    _pressingPointers.clear();
    isPressing = false;
}

void XilofoneKeyClick::OnDestroy() {
    XilofonesKeys.clear();
}

bool XilofoneKeyClick::IsPointerPressing(int pointerId) {
    return _pressingPointers.contains(pointerId);
}

void XilofoneKeyClick::OnPointerDown(zv::PointerEventData& eventData) {
    _pressingPointers.insert(eventData.pointerId);
    isPressing = true;
    // Several hits can lead to the same parent key, for instance its image and its label.
    // Collecting the keys first makes such a key strike once, while overlapping keys each strike.
    std::vector<XilofoneKey*> struck;
    for (const zv::RaycastResult& hit : zv::EventSystem::current()->RaycastAll(eventData.position))
        if (zv::GameObject* go = hit.gameObject.get())
            if (XilofoneKey* key = go->GetComponentInParent<XilofoneKey>();
                key && std::find(struck.begin(), struck.end(), key) == struck.end())
                struck.push_back(key);
    for (XilofoneKey* key : struck) key->Press();
}

void XilofoneKeyClick::OnPointerUp(zv::PointerEventData& eventData) {
    _pressingPointers.erase(eventData.pointerId);
    isPressing = !_pressingPointers.empty();
    if (!isPressing) {
        // Once the last finger is up every listed key is released, wherever the finger was lifted.
        // While others are held, only the keys under the lifted one are.
        for (const zv::Ref<XilofoneKey>& key : XilofonesKeys)
            if (key) key->Release();
        return;
    }
    for (const zv::RaycastResult& hit : zv::EventSystem::current()->RaycastAll(eventData.position))
        if (zv::GameObject* go = hit.gameObject.get())
            if (XilofoneKey* key = go->GetComponentInParent<XilofoneKey>()) key->Release();
}

}  // namespace zorvani
