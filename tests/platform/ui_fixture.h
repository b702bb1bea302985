// A headless world with input and the UI passes installed, a 1280 x 720 screen, and helpers
// to build canvases and images and to send pointer input in engine coordinates.
#pragma once

#include <memory>
#include <string>

#include "platform/core/input.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/services/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/world_fixture.h"

namespace zv::test {

class UITest : public WorldTest {
  protected:
    UITest() {
        Screen::SetSize(1280, 720);
        Application::SetMobilePlatform(false);
        Input::multiTouchEnabled = true;
        InstallInput(world);
        InstallUI(world);
    }
    ~UITest() override {
        Screen::SetSize(1280, 720);
        Application::SetMobilePlatform(false);
        Input::Reset();
    }

    // A root overlay canvas with the 1280 x 720 scaler.
    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0,
                       float match = 0.f) {
        GameObject* go = GameObject::CreateUI(name, nullptr);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->matchWidthOrHeight = match;
        scaler->Handle();
        return canvas;
    }

    // A rectangle of `size` whose centre sits at `center`, in the parent's units from its
    // bottom-left corner.
    static RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 center,
                                   Vector2 size) {
        GameObject* go = GameObject::CreateUI(name, parent);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetAnchors({0, 0});
        rt->set_sizeDelta(size);
        rt->set_anchoredPosition(center);
        return rt;
    }

    static Image* MakeImage(const std::string& name, Transform* parent, Vector2 center,
                            Vector2 size, Color color = Color::white()) {
        auto* img = MakeRect(name, parent, center, size)->gameObject()->AddComponent<Image>();
        img->color = color;
        return img;
    }

    static InputEvent Event(InputEvent::Type type, int id, Vector2 p) {
        InputEvent e;
        e.type = type;
        e.id = id;
        e.position = {p.x, static_cast<float>(Screen::height) - p.y};
        return e;
    }
    // Pointer helpers take engine coordinates (pixels, bottom-left origin).
    void MouseDown(Vector2 p) { Input::Feed(Event(InputEvent::Type::MouseDown, -1, p)); }
    void MouseMove(Vector2 p) { Input::Feed(Event(InputEvent::Type::MouseMove, -1, p)); }
    void MouseUp(Vector2 p) { Input::Feed(Event(InputEvent::Type::MouseUp, -1, p)); }
    void TouchDown(int id, Vector2 p) { Input::Feed(Event(InputEvent::Type::TouchDown, id, p)); }
    void TouchMove(int id, Vector2 p) { Input::Feed(Event(InputEvent::Type::TouchMove, id, p)); }
    void TouchUp(int id, Vector2 p) { Input::Feed(Event(InputEvent::Type::TouchUp, id, p)); }
    void Tap(Vector2 p) {
        TouchDown(0, p);
        Step();
        TouchUp(0, p);
        Step();
    }
};

// A texture filled with one colour, for sprites in tests.
inline std::shared_ptr<Texture2D> SolidTexture(int w, int h, Color32 c = {255, 255, 255, 255}) {
    auto tex = std::make_shared<Texture2D>(w, h);
    tex->Fill(c);
    tex->Apply();
    return tex;
}

}  // namespace zv::test
