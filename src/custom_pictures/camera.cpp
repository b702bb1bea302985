/*
 * Supplies camera pictures through one shared ICamera, either a real Video4Linux device or a fake
 * fed with frames by its user. The real camera's Start picks the first capture device, agrees on
 * an RGB format and starts a worker thread. The worker keeps only the newest frame, guarded by the
 * mutex, and TakeFrame moves it out, so the caller never waits for the device. Stop ends the
 * worker through the running flag and joins it.
 */
#include "custom_pictures/camera.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/select.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/application.h"

namespace zorvani {
namespace {

constexpr int PREFERRED_WIDTH = 1280;
constexpr int PREFERRED_HEIGHT = 720;
constexpr int MAX_DEVICES = 10;

// Returns a reference to the pointer itself, so that Set can replace the camera that Current hands
// out.
std::shared_ptr<ICamera>& CurrentCamera() {
    static std::shared_ptr<ICamera> camera = std::make_shared<V4l2Camera>();
    return camera;
}

// A signal can interrupt the call before it does its work, so that case is repeated; other
// failures return -1 with errno set.
int Ioctl(int fd, unsigned long request, void* arg) {
    int result;
    do {
        result = v4l2_ioctl(fd, request, arg);
    } while (result == -1 && errno == EINTR);
    return result;
}

bool IsCaptureDevice(int fd) {
    v4l2_capability caps{};
    if (Ioctl(fd, VIDIOC_QUERYCAP, &caps) != 0) return false;
    // The general capabilities cover the whole physical device, while device_caps covers just this
    // node. One webcam may own several nodes, and some of them give no video.
    const uint32_t flags =
        (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
    return (flags & V4L2_CAP_VIDEO_CAPTURE) != 0;
}

}  // namespace

bool FakeCamera::Start() {
    running = available;
    return running;
}

std::optional<zv::DecodedImage> FakeCamera::TakeFrame() {
    if (!running) return std::nullopt;
    // A frame is handed out once; the next call gives nothing until a new one is set.
    return std::exchange(frame, std::nullopt);
}

V4l2Camera::~V4l2Camera() {
    // Destroying a thread that is still joinable would end the program.
    Stop();
}

std::string V4l2Camera::FindDevice() {
    for (int i = 0; i < MAX_DEVICES; ++i) {
        const std::string path = "/dev/video" + std::to_string(i);
        const int fd = v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK);
        // Numbers can have gaps, so a failed open moves on to the next one.
        if (fd < 0) continue;
        const bool capture = IsCaptureDevice(fd);
        v4l2_close(fd);
        if (capture) return path;
    }
    return {};
}

bool V4l2Camera::Available() {
    if (zv::Application::isAutomatedRun()) return false;
    // The first scan's answer is kept, while Start searches again for itself.
    if (!_available) _available = !FindDevice().empty();
    return *_available;
}

bool V4l2Camera::Start() {
    if (_running) return true;
    // A worker that stopped after a read error is finished but still joinable, and assigning a new
    // thread over it would end the program.
    if (_worker.joinable()) _worker.join();
    const std::string device = FindDevice();
    if (device.empty()) {
        zv::Log("Camera: no video capture device");
        return false;
    }
    const int fd = v4l2_open(device.c_str(), O_RDWR | O_NONBLOCK);
    if (fd < 0) {
        zv::Log("Camera: cannot open " + device + ": " + std::strerror(errno));
        return false;
    }
    // libv4l2 converts whatever the webcam sends (YUYV, MJPEG...) into the RGB asked for.
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = PREFERRED_WIDTH;
    format.fmt.pix.height = PREFERRED_HEIGHT;
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
    format.fmt.pix.field = V4L2_FIELD_NONE;
    // The driver may change the size or format it was asked for and still report success, so the
    // returned values are checked and used from here on.
    if (Ioctl(fd, VIDIOC_S_FMT, &format) != 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24 ||
        format.fmt.pix.width == 0 || format.fmt.pix.height == 0) {
        zv::Log("Camera: " + device + " gives no RGB picture");
        v4l2_close(fd);
        return false;
    }
    const int width = static_cast<int>(format.fmt.pix.width);
    const int height = static_cast<int>(format.fmt.pix.height);
    // Three bytes a pixel: 1280 x 720 needs 2,764,800.
    const std::size_t bytes = std::size_t{3} * width * height;
    zv::Log("Camera: " + device + " at " + std::to_string(width) + "x" + std::to_string(height));
    // Set before the thread starts, or Capture could see false and leave at once.
    _running = true;
    _worker = std::thread([this, fd, width, height, bytes] { Capture(fd, width, height, bytes); });
    return true;
}

// Runs on the worker thread and owns fd, closing it on the way out.
void V4l2Camera::Capture(int fd, int width, int height, std::size_t frameBytes) {
    std::vector<uint8_t> buffer(frameBytes);
    while (_running) {
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(fd, &ready);
        timeval wait{0, 200'000};  // wakes to notice Stop()
        const int seen = select(fd + 1, &ready, nullptr, nullptr, &wait);
        if (seen < 0 && errno != EINTR) break;
        // A timeout or a signal goes back to the loop condition, so Stop is noticed within about
        // 0.2 seconds.
        if (seen <= 0) continue;
        const ssize_t got = v4l2_read(fd, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            zv::Log(std::string("Camera: reading a frame failed: ") + std::strerror(errno));
            break;
        }
        // A partial picture is dropped.
        if (static_cast<std::size_t>(got) < frameBytes) continue;
        zv::DecodedImage frame;
        frame.width = width;
        frame.height = height;
        frame.format = zv::TextureFormat::RGB24;
        frame.pixels.resize(frameBytes);
        // The device sends the top row first; the engine keeps the bottom row first.
        const std::size_t stride = std::size_t{3} * width;
        // With 720 rows, row 0 goes to 719 and row 719 to 0.
        for (int y = 0; y < height; ++y)
            std::memcpy(frame.pixels.data() + stride * (height - 1 - y), buffer.data() + stride * y,
                        stride);
        // Locked only for the move; a frame nobody took is replaced.
        std::lock_guard lock(_mutex);
        _latest = std::move(frame);
    }
    v4l2_close(fd);
    _running = false;
}

std::optional<zv::DecodedImage> V4l2Camera::TakeFrame() {
    std::lock_guard lock(_mutex);
    return std::exchange(_latest, std::nullopt);
}

void V4l2Camera::Stop() {
    _running = false;
    // Joined before locking, since the worker may need the mutex to finish; the reset then also
    // clears its last frame.
    if (_worker.joinable()) _worker.join();
    std::lock_guard lock(_mutex);
    _latest.reset();
}

ICamera& Camera::Current() {
    return *CurrentCamera();
}

void Camera::Set(std::shared_ptr<ICamera> camera) {
    // Null brings back a new device camera. References from Current last only while something
    // still owns the old one.
    CurrentCamera() = camera ? std::move(camera) : std::make_shared<V4l2Camera>();
}

}  // namespace zorvani
