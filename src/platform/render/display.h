// The window (or the offscreen surface of headless runs) that frames are drawn into.
// The frame loop owns one; everything SDL-specific lives behind it in backend/.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/input_event.h"
#include "platform/core/math.h"

namespace zv {

struct DisplayConfig {
    int width = 1280;
    int height = 720;
    bool headless = false;  // no window: SDL's offscreen driver, drawn only on request
    bool fullscreen = false;
    bool vsync = true;
    // The first frame is drawn on the CPU straight into the window while the GPU renderer is
    // set up behind it (the driver's start, its first shaders), then every frame on the GPU.
    // Windowed runs only, unless asked for; skipped where the video driver has no window
    // framebuffer of its own.
    bool earlyFirstPicture = false;
    // Before the first GPU frame, one draw in each combination of drawing state the frames use,
    // so shaders a driver builds on first use are built then (behind the early picture, or in
    // headless timing runs) instead of in some later frame. Windowed runs without an early
    // picture leave it out: it would hold back their first picture.
    bool warmUpDriver = false;
    std::string title = "Zorvani";
};

class Display {
  public:
    virtual ~Display() = default;
    // The SDL window, or the offscreen surface when headless. Null with `error` set when no
    // display can be opened (for example no X server and not headless).
    static std::unique_ptr<Display> Create(const DisplayConfig& config, std::string* error);

    virtual Vector2Int size() const = 0;
    // Appends the events that arrived since the last call (pointer, touch, keys, quit).
    virtual void PumpEvents(std::vector<InputEvent>& out) = 0;
    // Draws every registered draw source and presents. Skips work when nothing changed,
    // unless `force`.
    virtual void Render(bool force) = 0;
    // Draws the current frame and writes it as PNG. False with a diagnostic line on failure.
    virtual bool Screenshot(const std::string& path) = 0;
    // True while the last Render found nothing to redraw (the loop may sleep).
    virtual bool idle() const = 0;
    // Sleeps until an event arrives or `seconds` pass; the event stays for PumpEvents.
    virtual void WaitForEvents(float seconds) = 0;
    // Frames drawn so far; frames skipped as unchanged do not count.
    virtual uint64_t framesDrawn() const = 0;
    // Waits until the driver has finished everything handed to it, so frame timing measures
    // finished frames rather than queued ones. Costs a stall: only timing runs call it.
    virtual void Finish() = 0;
    // The renderer that draws, for figures ("opengl: llvmpipe (LLVM 15.0.7, 256 bits)").
    virtual std::string rendererName() const = 0;
    // The first frame as the CPU drew it before the GPU renderer took over (earlyFirstPicture);
    // false when there was none.
    virtual bool ReadEarlyPicture(std::vector<Color32>& out) const {
        (void)out;
        return false;
    }
};

}  // namespace zv
