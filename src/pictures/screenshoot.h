// The snapshot of a drawing: an area of the finished frame copied into a full-size picture and
// a small one (with the screen's panels out of the way), and both written as PNG files.
// Leaves out what the pictures belong to: the screen names the area and the two file paths.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/render/texture.h"

namespace zv {
class Camera;
class RectTransform;
}  // namespace zv

namespace zorvani {

struct PicturePaths {
    std::string full;
    std::string mini;
};

class Screenshoot : public zv::Behaviour {
  public:
    static inline zv::Ref<Screenshoot> Instance;

    // The full picture is reduced to 70 % from this width up, keeping files and memory small.
    static constexpr int REDUCE_FROM_WIDTH = 1280;
    static constexpr float FULL_SCALE = 0.7f;
    // The small picture is 35 % of the area, or 15 % from this width up.
    static constexpr int SMALLER_MINI_FROM_WIDTH = 1000;
    static constexpr float MINI_SCALE = 0.35f;
    static constexpr float SMALL_MINI_SCALE = 0.15f;
    // The panels slide away in this time before the copy, and the picture shows this long after.
    static constexpr float HIDE_SECONDS = 0.3f;
    static constexpr float SETTLE_SECONDS = 0.2f;

    zv::Event<> CaptureStartEvent;
    zv::Event<> CaptureEndsEvent;

    // Scene data: the area to copy, and the camera of its canvas (none for an overlay canvas,
    // whose world units are screen pixels).
    zv::Ref<zv::RectTransform> rt;
    zv::Ref<zv::Camera> camera;
    // Where SavePicture writes, asked at each save.
    std::function<PicturePaths()> paths;

    // The area's lower-left corner and size on the screen, measured by the last Capture.
    int pointx = 0;
    int pointY = 0;
    float widht = 0.f;
    float height = 0.f;

    // Owned, so an image still showing an older capture keeps its pixels.
    std::shared_ptr<zv::Texture2D> fullTexture;
    std::shared_ptr<zv::Texture2D> miniTexture;

    // Starts a capture; a press while one runs is ignored (false).
    bool Capture();
    bool IsCapturing() const { return _capturing; }
    // False when the last capture could not read the screen (the pictures stay the older ones).
    bool LastCaptureWorked() const { return _captured; }
    // Both files, the full one first; false with a diagnostic line when either was not
    // written. Each file is replaced whole, so an older drawing is never left damaged.
    bool SavePicture();
    bool SaveMiniPic();

    // The sizes a capture of `width` x `height` pixels ends with.
    static zv::Vector2Int FullSize(int width, int height);
    static zv::Vector2Int MiniSize(int width, int height);

  protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Measure();
    zv::Routine CaptureRoutine();
    std::shared_ptr<zv::Texture2D> CopyArea() const;
    static bool Write(const std::shared_ptr<zv::Texture2D>& texture, const std::string& path);

    bool _capturing = false;
    bool _captured = false;
};

}  // namespace zorvani
