/*
 * Drives one picture button through its life: an entrance that scales it up, a bounce on each
 * press, and a shrink that ends in its destruction. Callbacks come from outside and are run by the
 * button's own click handlers. `_displayed` lets a re-enabled button replay its entrance, and
 * `_disposing` mutes new presses once the shrink has begun.
 */
#include "custom_pictures/select_custom_picture_button.h"

#include "platform/anim/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace zorvani {

void SelectCustomPictureButton::Awake() {
    if (_selectBtn) {
        _selectBtn->onClick.Subscribe(this, [this] {
            if (_disposing) return;
            zv::Transform* t = gameObject()->transform();
            zv::Sequence::Create(this)
                .Append(zv::DOScale(t, 0.7f, 0.15f))
                .Append(zv::DOScale(t, 1.1f, 0.2f))
                .Append(zv::DOScale(t, 1.f, 0.15f))
                .OnComplete([this] {
                    // The callback is read when the 0.5 s bounce (0.15 + 0.2 + 0.15) ends, so one
                    // set after Awake, or even during the bounce, is the one that runs.
                    if (_action) _action();
                });
        });
    }
}

void SelectCustomPictureButton::OnEnable() {
    // Opening the panel again replays the entrance.
    if (_displayed) Display(true);
}

void SelectCustomPictureButton::SetTexture(std::shared_ptr<zv::Texture2D> textureNew) {
    _texture = std::move(textureNew);
    if (_image) {
        _image->sprite = _texture ? zv::Sprite::Create(_texture) : nullptr;
        _image->SetVerticesDirty();
    }
}

void SelectCustomPictureButton::Display(bool animate) {
    _displayed = true;
    zv::Transform* t = gameObject()->transform();
    zv::Transform* del = _deleteBtn ? _deleteBtn->gameObject()->transform() : nullptr;
    gameObject()->SetActive(true);
    if (!animate) {
        t->set_localScale(zv::Vector3::one());
        if (del) del->set_localScale(zv::Vector3::one());
        return;
    }
    // Both scales start at zero so nothing shows during the first wait. With a delete button the
    // entrance takes 0.5 + 0.55 + 0.2 + 0.5 = 1.75 s, without one 1.25 s.
    t->set_localScale(zv::Vector3::zero());
    if (del) del->set_localScale(zv::Vector3::zero());
    zv::Sequence sequence = zv::Sequence::Create(this);
    sequence.AppendInterval(POP_DELAY)
        .Append(zv::DOScale(t, 1.f, POP_SECONDS).SetEase(zv::EaseType::OutBack))
        .AppendInterval(DELETE_DELAY);
    if (del)
        sequence.Append(zv::DOScale(del, 1.f, DELETE_POP_SECONDS).SetEase(zv::EaseType::OutBack));
    sequence.OnComplete([del] {
        if (del) del->set_localScale(zv::Vector3::one());
    });
}

void SelectCustomPictureButton::SetDeleteButtonCallback(std::function<void()> action) {
    if (!_deleteBtn) return;
    // Clearing first makes a second call replace the callback; otherwise one press would run both.
    _deleteBtn->onClick.Clear();
    _deleteBtn->onClick.Subscribe(this, [this, action = std::move(action)] {
        if (!_disposing && action) action();
    });
}

void SelectCustomPictureButton::SetSelectButtonCallback(std::function<void()> action) {
    _action = std::move(action);
}

zv::Task<> SelectCustomPictureButton::DisposeMe() {
    // Shared with the routine, which runs on after this call returns and completes the task once
    // the shrink is over.
    auto done = std::make_shared<zv::TaskCompletionSource<void>>();
    if (_disposing) {
        done->SetResult();
        return done->task();
    }
    _disposing = true;
    StartRoutine(Dispose(done));
    return done->task();
}

zv::Routine SelectCustomPictureButton::Dispose(
    std::shared_ptr<zv::TaskCompletionSource<void>> done) {
    if (_selectBtn) _selectBtn->set_interactable(false);
    co_await zv::DOScale(gameObject()->transform(), 0.f, DISPOSE_SECONDS)
        .SetEase(zv::EaseType::InBack);
    // The button lets go of its share; whoever else shows the picture keeps it.
    SetTexture(nullptr);
    done->SetResult();
    zv::Destroy(gameObject());
}

}  // namespace zorvani
