// One family picture in the paged row: its picture, a select button that bounces before it
// acts, and a delete button that pops in after it. The button shares the picture, so a delete
// or a new pick elsewhere never leaves it drawing freed pixels.
// Leaves out what selecting and deleting do: the panel hands those in.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/gameobject.h"
#include "platform/core/routine.h"
#include "platform/render/texture.h"

namespace zv {
class Button;
class Image;
}  // namespace zv

namespace zorvani {

class SelectCustomPictureButton : public zv::Behaviour {
  public:
    static constexpr float POP_DELAY = 0.5f;
    static constexpr float POP_SECONDS = 0.55f;
    static constexpr float DELETE_DELAY = 0.2f;
    static constexpr float DELETE_POP_SECONDS = 0.5f;
    static constexpr float DISPOSE_SECONDS = 0.7f;

    zv::Image* _image = nullptr;
    zv::Button* _deleteBtn = nullptr;
    zv::Button* _selectBtn = nullptr;

    void SetTexture(std::shared_ptr<zv::Texture2D> textureNew);
    const std::shared_ptr<zv::Texture2D>& texture() const { return _texture; }
    // Pops in (button, then its delete button) or shows at once.
    void Display(bool animate);
    void SetDeleteButtonCallback(std::function<void()> action);
    void SetSelectButtonCallback(std::function<void()> action);
    // Shrinks away and destroys the button; done when it is gone.
    zv::Task<> DisposeMe();

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    zv::Routine Dispose(std::shared_ptr<zv::TaskCompletionSource<void>> done);

    std::shared_ptr<zv::Texture2D> _texture;
    std::function<void()> _action;
    bool _displayed = false;
    bool _disposing = false;
};

}  // namespace zorvani
