// The SDL window (or SDL's offscreen surface when headless) with an accelerated SDL_Renderer:
// frames composed in a frame target where only what changed is drawn again, events turned into
// InputEvents.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/backend/sdl_gpu.h"
#include "platform/core/log.h"
#include "platform/core/startup_trace.h"
#include "platform/render/display.h"
#include "platform/render/frame_cache.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/services/files.h"

namespace zv {

namespace {

constexpr const char* NO_DISPLAY = "No display found: run with --headless (or set DISPLAY)";
// The smallest window every screen still works in: at 640 x 480 each menu, game and gate keeps
// its buttons apart and large enough for a child's finger. Headless runs take any --size.
constexpr int MIN_WINDOW_WIDTH = 640;
constexpr int MIN_WINDOW_HEIGHT = 480;

// The result indexes SDL's list of built-in render drivers, which is what SDL_CreateRenderer
// expects. A name this SDL build lacks gives -1, and SDL reads -1 as "take the first driver that
// fits the flags".
int DriverIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == name) return i;
    }
    return -1;
}

// OpenGL first (Mesa's CPU rasteriser when headless), then GLES2, then SDL's software
// renderer, which samples nearest-neighbour and is only a last resort. SDL_RENDER_DRIVER,
// when set, is tried first.
SDL_Renderer* CreateRenderer(SDL_Window* window, bool vsync) {
    // Target textures are asked for here and again for the software renderer, since both
    // RenderTexture drawing and read-backs go through them.
    Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                         (vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : 0u);
    std::vector<std::string> names = {"opengl", "opengles2"};
    if (const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER); wanted && *wanted)
        names.insert(names.begin(), wanted);
    for (const std::string& name : names) {
        // Reaching "software" ends the search instead of skipping one entry. With
        // SDL_RENDER_DRIVER=software the list is software, opengl, opengles2, so neither OpenGL
        // driver is tried and the fallback below runs at once.
        if (name == "software") break;
        int index = DriverIndex(name.c_str());
        // Passing -1 on would let SDL choose some other driver under this name, so an unknown name
        // is skipped.
        if (index < 0) continue;
        if (SDL_Renderer* r = SDL_CreateRenderer(window, index, accelerated)) return r;
        Log("Display: " + name + " renderer unavailable: " + SDL_GetError());
    }
    int software = DriverIndex("software");
    SDL_Renderer* r =
        SDL_CreateRenderer(window, software, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (r) Log("Display: using SDL's software renderer (slow, nearest-neighbour sampling)");
    return r;
}

// Whether CreateRenderer tries desktop OpenGL first (GLES would make the window again).
bool FirstChoiceIsOpenGl() {
    const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return !wanted || !*wanted || std::string(wanted) == "opengl";
}

// The SDL renderer's name, and for OpenGL ones the driver's own (Mesa names its rasteriser).
std::string DescribeRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return "unknown";
    std::string name = info.name;
    if (name.rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return name;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* gl = get ? get(GL_RENDERER_NAME) : nullptr;
    return gl ? name + ": " + reinterpret_cast<const char*>(gl) : name;
}

class SdlDisplay final : public Display, public RenderDevice {
  public:
    // `early`: `renderer` is SDL's software renderer on the window's own framebuffer, which
    // draws the first frame only; the GPU renderer is created right after it is shown.
    SdlDisplay(SDL_Window* window, SDL_Renderer* renderer, bool early, bool vsync, bool warmUp)
        : _window(window), _vsync(vsync), _early(early), _warmUp(warmUp) {
        Adopt(renderer);
        UpdateSize();
        RenderDevice::SetCurrent(this);
        if (!_early) WarmUp();
    }

    ~SdlDisplay() override {
        if (RenderDevice::Current() == this) RenderDevice::SetCurrent(nullptr);
        _gpu.reset();
        if (_renderer) SDL_DestroyRenderer(_renderer);
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    Vector2Int size() const override { return {_width, _height}; }

    void PumpEvents(std::vector<InputEvent>& out) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Translate(e, out);
    }

    void Render(bool force) override {
        if (_early) {
            ShowEarlyPicture();
            LeaveEarlyRenderer();
        }
        if (!_renderer) return;
        if (!force && !_screenBehind && _drawn > 0 && !Renderer::AnythingDirty()) {
            _idle = true;
            return;
        }
        _idle = false;
        DrawScreen();
    }

    bool ReadEarlyPicture(std::vector<Color32>& out) const override {
        if (!_earlyShown) return false;
        SDL_Surface* surface = SDL_GetWindowSurface(_window);
        if (!surface || surface->w != _earlyWidth || surface->h != _earlyHeight) return false;
        out.resize(static_cast<std::size_t>(_earlyWidth) * static_cast<std::size_t>(_earlyHeight));
        // The window's rows run top-down; reads here are bottom row first.
        for (int y = 0; y < _earlyHeight; ++y) {
            const auto* row = static_cast<const uint8_t*>(surface->pixels) +
                              static_cast<std::ptrdiff_t>(_earlyHeight - 1 - y) * surface->pitch;
            for (int x = 0; x < _earlyWidth; ++x) {
                Uint32 pixel = 0;
                std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
                Uint8 r = 0, g = 0, b = 0;
                SDL_GetRGB(pixel, surface->format, &r, &g, &b);
                out[static_cast<std::size_t>(y) * static_cast<std::size_t>(_earlyWidth) +
                    static_cast<std::size_t>(x)] = {r, g, b, 255};
            }
        }
        return true;
    }

    bool Screenshot(const std::string& path) override {
        std::vector<Color32> pixels;
        if (!ReadPixels(nullptr, {0, 0, _width, _height}, pixels)) return false;
        Texture2D shot(_width, _height, TextureFormat::RGB24);
        shot.SetPixels32(pixels);
        std::vector<uint8_t> png = shot.EncodeToPNG();
        std::filesystem::path file(path);
        if (file.has_parent_path()) CreateDirectories(file.parent_path());
        if (png.empty() || !WriteOutputFile(file, png)) {
            Notice("Display: cannot write screenshot " + path);
            return false;
        }
        return true;
    }

    bool idle() const override { return _idle; }
    uint64_t framesDrawn() const override { return _drawn; }

    void WaitForEvents(float seconds) override {
        int ms = static_cast<int>(seconds * 1000.f);
        if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
    }
    std::string rendererName() const override { return _rendererName; }

    void Finish() override {
        if (!GpuRenderer()) return;
        SDL_RenderFlush(_renderer);
        if (_glFinish) _glFinish();
        // Reading a pixel waits for the driver on every renderer, GL or not.
        uint32_t pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(_renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }

    bool ReadPixels(const RenderTexture* target, RectInt rect, std::vector<Color32>& out) override {
        if (!GpuRenderer()) return false;
        if (target) {
            // As for the screen: cameras rendering into it catch up first, so headless runs
            // that draw no frames still read what the target would show.
            Renderer::RefreshTarget(*this, *target);
            SDL_Texture* t = _gpu->TargetFor(*target);
            if (!t) return false;
            SDL_SetRenderTarget(_renderer, t);
            bool ok = _gpu->Read(target->width(), target->height(), rect, out);
            SDL_SetRenderTarget(_renderer, nullptr);
            return ok;
        }
        // The screen as it stands now, drawn into the frame target when that is not current.
        if (!EnsureFrame()) return false;
        if (!_frameCurrent || Renderer::AnythingDirty()) DrawIntoFrame();
        return ReadFrame(rect, out);
    }

    bool DrawToTarget(const RenderTexture& target, const DrawList& list,
                      std::optional<Color> clear) override {
        if (!GpuRenderer()) return false;
        SDL_Texture* t = _gpu->TargetFor(target);
        if (!t) return false;
        SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
        SDL_SetRenderTarget(_renderer, t);
        if (clear) _gpu->Clear(*clear);
        _gpu->Submit(list, target.height());
        SDL_SetRenderTarget(_renderer, previous);
        return true;
    }

  private:
    void Adopt(SDL_Renderer* renderer) {
        _renderer = renderer;
        _gpu = std::make_unique<SdlGpu>(renderer, _early);
        _rendererName = DescribeRenderer(renderer);
        _glFinish = _rendererName.rfind("opengl", 0) == 0
                        ? reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"))
                        : nullptr;
    }

    // The first frame, drawn on the CPU into the window and shown at once. A frame that shows
    // a render target waits for the GPU renderer, where targets live.
    void ShowEarlyPicture() {
        Renderer::BuildFrame(_list);
        for (const DrawCommand& c : _list.commands())
            if (c.texture && c.texture->isRenderTarget()) return;
        _gpu->Clear(Color::black());
        _gpu->Submit(_list, _height);
        SDL_RenderFlush(_renderer);
        if (SDL_UpdateWindowSurface(_window) != 0) {
            Log(std::string("Display: cannot show the first picture early: ") + SDL_GetError());
            return;
        }
        _earlyShown = true;
        _earlyWidth = _width;
        _earlyHeight = _height;
        StartupMark("first picture shown");
    }

    // Everything after the first picture draws on the GPU renderer; the early one goes (the
    // window keeps showing its picture until the GPU's first frame replaces it).
    void LeaveEarlyRenderer() {
        _early = false;
        _gpu.reset();
        SDL_DestroyRenderer(_renderer);
        _renderer = CreateRenderer(_window, _vsync);
        if (!_renderer) {
            Notice(std::string("Display: cannot create a renderer: ") + SDL_GetError());
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            return;
        }
        Adopt(_renderer);
        _cache.Reset();
        _frameCurrent = false;
        UpdateSize();
        StartupMark("gpu renderer ready");
        if (_earlyShown) WarmUp();
        Log("Display: " + _rendererName + " renderer after the first picture");
    }

    void WarmUp() {
        if (!_warmUp || !EnsureFrame()) return;
        _warmUp = false;
        _gpu->WarmUp(_frame);
        _cache.Reset();
        _frameCurrent = false;
        StartupMark("driver warmed up");
    }

    // The GPU renderer, set up first when something needs it before the first frame (a target
    // drawn or read while the first scene is built): targets made on the early renderer would
    // be lost with it.
    bool GpuRenderer() {
        if (_early) LeaveEarlyRenderer();
        return _renderer != nullptr;
    }

    // Sizes are kept in pixels, while SDL reports the window and mouse in window units that can be
    // larger on high-DPI screens. A window 1280 units wide with 2560 pixels of output gives a
    // scale of 2, so a click at x = 100 becomes 200. The floor of 1 keeps texture sizes valid when
    // SDL reports zero.
    void UpdateSize() {
        int w = 0, h = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(_renderer, &w, &h);
        SDL_GetWindowSize(_window, &ww, &wh);
        _width = std::max(w, 1);
        _height = std::max(h, 1);
        _pointScaleX = ww > 0 ? static_cast<float>(_width) / static_cast<float>(ww) : 1.f;
        _pointScaleY = wh > 0 ? static_cast<float>(_height) / static_cast<float>(wh) : 1.f;
        Screen::SetSize(_width, _height);
        float dpi = 0.f;
        // When the query fails or yields zero, Screen::dpi keeps its earlier value.
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &dpi, nullptr, nullptr) == 0 &&
            dpi > 0.f)
            Screen::dpi = dpi;
        Renderer::Invalidate();
    }

    bool EnsureFrame() {
        if (_frame && _frameWidth == _width && _frameHeight == _height) return true;
        if (_frame) SDL_DestroyTexture(_frame);
        _frame = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   _width, _height);
        if (!_frame) {
            Log(std::string("Display: cannot create the frame target: ") + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(_frame, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(_frame, SDL_ScaleModeNearest);
        _frameCurrent = false;
        _cache.Reset();
        _frameWidth = _width;
        _frameHeight = _height;
        return true;
    }

    // Brings the frame target up to date: cameras with targets render first, then the parts of
    // the frame that differ from what the target holds are drawn again.
    void UpdateFrame() {
        Renderer::RenderTargetCameras(*this);
        Renderer::BuildFrame(_list);
        ++_drawn;
        _gpu->DecodeFirstShown(_list);
        _cache.Plan(
            _list, _width, _height, [this](const Texture2D& t) { return _gpu->Facts(t); },
            _repaint);
        if (const DrawList* base = _cache.baseRebuild())
            DrawToTarget(*_cache.base(), *base, Color::black());
        SDL_SetRenderTarget(_renderer, _frame);
        _gpu->Submit(_repaint, _height);
        SDL_SetRenderTarget(_renderer, nullptr);
        _frameCurrent = true;
    }

    // The window's back buffer is not kept between presents, so every frame is composed in
    // the frame target and copied out whole; only what changed is drawn into the target, and a
    // fade is blended over the copy rather than kept in it.
    void DrawScreen() {
        if (!EnsureFrame()) {
            SDL_SetRenderTarget(_renderer, nullptr);
            Renderer::RenderTargetCameras(*this);
            Renderer::BuildFrame(_list);
            ++_drawn;
            _gpu->Clear(Color::black());
            _gpu->Submit(_list, _height);
        } else {
            UpdateFrame();
            SDL_RenderCopy(_renderer, _frame, nullptr, nullptr);
            if (const DrawList* overlay = _cache.overlay()) _gpu->Submit(*overlay, _height);
        }
        SDL_RenderPresent(_renderer);
        _screenBehind = false;
    }

    void DrawIntoFrame() {
        bool changed = _drawn == 0 || Renderer::AnythingDirty();
        UpdateFrame();
        // The window still shows the older state until the next Render.
        if (changed) _screenBehind = true;
    }

    bool ReadFrame(RectInt rect, std::vector<Color32>& out) {
        SDL_SetRenderTarget(_renderer, _frame);
        // A fade is blended over the window's copy only. A read wants it as well, and once it
        // is in the target the target no longer holds the cache's kept frame.
        if (const DrawList* overlay = _cache.overlay()) {
            _gpu->Submit(*overlay, _frameHeight);
            _cache.Reset();
        }
        bool ok = _gpu->Read(_frameWidth, _frameHeight, rect, out);
        SDL_SetRenderTarget(_renderer, nullptr);
        return ok;
    }

    Vector2 PointToPixels(float x, float y) const { return {x * _pointScaleX, y * _pointScaleY}; }

    // Maps SDL's finger ids to small numbers from 0 up. With fingers 0 and 1 down, lifting 0 frees
    // that id for the next touch while the other finger stays 1. Only a press may add an entry; a
    // move or release of an unknown finger gives -2, which TranslateFinger drops.
    int FingerId(SDL_FingerID finger, bool down) {
        auto it = _fingers.find(finger);
        if (it != _fingers.end()) return it->second;
        if (!down) return -2;
        // The smallest id no finger holds, so ids stay small and stable per finger.
        int id = 0;
        while (std::any_of(_fingers.begin(), _fingers.end(),
                           [id](const auto& f) { return f.second == id; }))
            ++id;
        _fingers[finger] = id;
        return id;
    }

    // Calls UpdateSize at once, so size() and the pointer scale are refreshed without waiting for
    // a window event.
    void ToggleFullscreen() {
        bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        Screen::fullScreen = !full;
        UpdateSize();
    }

    void Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
        using T = InputEvent::Type;
        switch (e.type) {
            case SDL_QUIT:
                out.push_back({T::Quit, -1, {}, 0});
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    UpdateSize();
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED) Renderer::Invalidate();
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // Target contents are gone: the frame is drawn whole again.
                _cache.Reset();
                _frameCurrent = false;
                Renderer::Invalidate();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                out.push_back(
                    {e.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp, -1,
                     PointToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                     0});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                out.push_back(
                    {T::MouseMove, -1,
                     PointToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                     0});
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                {
                    InputEvent wheel{T::Wheel, -1, {}, 0};
                    wheel.wheel = e.wheel.preciseY *
                                  (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
                    out.push_back(wheel);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                TranslateFinger(e.tfinger, e.type, out);
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) {
                    ToggleFullscreen();
                    break;
                }
                out.push_back({T::KeyDown, -1, {}, static_cast<int>(e.key.keysym.sym)});
                break;
            default:
                break;
        }
    }

    // Scales by the pixel size directly, without the point scale used for the mouse: f.x = 0.5 in
    // a 1920-pixel output gives 960.
    void TranslateFinger(const SDL_TouchFingerEvent& f, Uint32 type, std::vector<InputEvent>& out) {
        using T = InputEvent::Type;
        int id = FingerId(f.fingerId, type == SDL_FINGERDOWN);
        if (id < 0) return;
        // Finger positions come normalised to the window.
        Vector2 p{f.x * static_cast<float>(_width), f.y * static_cast<float>(_height)};
        T kind = type == SDL_FINGERDOWN ? T::TouchDown
                 : type == SDL_FINGERUP ? T::TouchUp
                                        : T::TouchMove;
        out.push_back({kind, id, p, 0});
        // Erased after the event is queued, so TouchUp carries the same id as the press and the id
        // is free for the next finger.
        if (type == SDL_FINGERUP) _fingers.erase(f.fingerId);
    }

    SDL_Window* _window;
    bool _vsync;
    bool _early;  // the renderer is the early one of the first picture
    bool _warmUp;
    bool _earlyShown = false;
    int _earlyWidth = 0, _earlyHeight = 0;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlGpu> _gpu;
    std::string _rendererName;
    void (*_glFinish)() = nullptr;
    SDL_Texture* _frame = nullptr;
    int _frameWidth = 0, _frameHeight = 0;
    int _width = 1, _height = 1;
    float _pointScaleX = 1.f, _pointScaleY = 1.f;
    bool _idle = false;
    uint64_t _drawn = 0;         // frames built so far
    bool _frameCurrent = false;  // the frame target holds the last built frame
    bool _screenBehind = false;
    DrawList _list;
    DrawList _repaint;  // what the frame cache draws into the frame target
    FrameCache _cache;
    std::map<SDL_FingerID, int> _fingers;
};

}  // namespace

std::unique_ptr<Display> Display::Create(const DisplayConfig& config, std::string* error) {
    auto fail = [error](const std::string& message) -> std::unique_ptr<Display> {
        if (error) *error = message;
        return nullptr;
    };
    // Headless runs use SDL's offscreen driver (EGL on Mesa); windowed runs let SDL choose.
    if (config.headless)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // Video drivers SDL probes may print to standard error (Wayland without XDG_RUNTIME_DIR).
    int initialised = -1;
    LogStandardErrorOf([&] { initialised = SDL_InitSubSystem(SDL_INIT_VIDEO); },
                       "Display driver: ");
    if (initialised != 0) {
        Log(std::string("Display: ") + SDL_GetError());
        return fail(NO_DISPLAY);
    }
    // With no screen SDL falls back to a driver that shows nothing; a windowed run must not
    // go on invisibly unless someone asked for that driver by name.
    if (!config.headless) {
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return fail(NO_DISPLAY);
        }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // The early picture needs the window's own framebuffer (not one drawn through a renderer),
    // and a window made for OpenGL from the start, which the GPU renderer then takes as it is
    // instead of making the window again (and losing the picture).
    bool early = config.earlyFirstPicture && FirstChoiceIsOpenGl();
    if (early) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        flags |= SDL_WINDOW_OPENGL;
    }
    if (config.fullscreen && !config.headless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (config.headless) flags |= SDL_WINDOW_HIDDEN;
    int w = config.width > 0 ? config.width : 1280, h = config.height > 0 ? config.height : 720;
    SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        Log(std::string("Display: cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(NO_DISPLAY);
    }
    if (!config.headless) SDL_SetWindowMinimumSize(window, MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT);
    bool vsync = config.vsync && !config.headless;
    SDL_Renderer* renderer = nullptr;
    if (early) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!renderer) Log(std::string("Display: no early first picture: ") + SDL_GetError());
    }
    early = renderer != nullptr;
    if (!renderer) renderer = CreateRenderer(window, vsync);
    if (!renderer) {
        std::string reason = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("Cannot create a renderer: " + reason);
    }
    Screen::fullScreen = config.fullscreen && !config.headless;
    // Windowed without an early picture, the warm-up would hold back the first one.
    bool warmUp = config.warmUpDriver && (early || config.headless);
    auto display = std::make_unique<SdlDisplay>(window, renderer, early, vsync, warmUp);
    Log(std::string("Display: ") + SDL_GetCurrentVideoDriver() + " video, " +
        (early ? std::string("the first picture on the CPU")
               : display->rendererName() + " renderer"));
    return display;
}

}  // namespace zv
