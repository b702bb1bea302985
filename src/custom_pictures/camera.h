// The camera for the family's photos: a V4L2 webcam read through libv4l2 (which turns every
// pixel format into RGB) on a thread of its own, handing the newest frame to the viewfinder.
// Leaves out choosing among several cameras, resolutions and exposure: the first capture device
// at its default settings is what a parent expects.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/render/image_codec.h"

namespace zorvani {

class ICamera {
  public:
    virtual ~ICamera() = default;
    // A capture device is there (checked once; an automated run never touches devices).
    virtual bool Available() = 0;
    // Starts streaming; false with a diagnostic line when the device will not start.
    virtual bool Start() = 0;
    // The newest frame since the last call (RGB, rows bottom first), or nothing.
    virtual std::optional<zv::DecodedImage> TakeFrame() = 0;
    virtual void Stop() = 0;
};

// Test double: a camera that is there or not, and hands out the frames it is given.
class FakeCamera : public ICamera {
  public:
    explicit FakeCamera(bool available = true) : available(available) {}
    bool Available() override { return available; }
    bool Start() override;
    std::optional<zv::DecodedImage> TakeFrame() override;
    void Stop() override { running = false; }

    bool available;
    bool running = false;
    std::optional<zv::DecodedImage> frame;  // handed out once, like a fresh frame
};

class V4l2Camera : public ICamera {
  public:
    ~V4l2Camera() override;
    bool Available() override;
    bool Start() override;
    std::optional<zv::DecodedImage> TakeFrame() override;
    void Stop() override;

    // The first /dev/videoN (N < 10) that is a video capture device, or empty.
    static std::string FindDevice();

  private:
    void Capture(int fd, int width, int height, std::size_t frameBytes);

    std::optional<bool> _available;
    std::thread _worker;
    std::atomic<bool> _running{false};
    std::mutex _mutex;
    std::optional<zv::DecodedImage> _latest;
};

class Camera {
  public:
    static ICamera& Current();
    // Null restores the V4L2 camera.
    static void Set(std::shared_ptr<ICamera> camera);
};

}  // namespace zorvani
