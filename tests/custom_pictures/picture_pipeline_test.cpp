/*
 * Follows a picture from the gallery or the camera to the cropped result, with fake sources and
 * the real screens. A test sets the global picker or camera, installs a pick component beside a
 * TextureLoader, starts it and steps frames until the cropper or viewfinder opens. Clicks on named
 * buttons then confirm or cancel, and a Receiver records what is reported. The fixture's
 * destructor clears both globals, so a fake does not stay behind for the next test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app_shell/shell_fixture.h"
#include "custom_pictures/camera.h"
#include "custom_pictures/camera_viewfinder.h"
#include "custom_pictures/gallery_picker.h"
#include "custom_pictures/image_cropper.h"
#include "custom_pictures/native_pickers.h"
#include "custom_pictures/pick_picture.h"
#include "custom_pictures/texture_loader.h"
#include "pictures/photo_loader.h"
#include "platform/services/files.h"
#include "platform/ui/button.h"

namespace zorvani::testing {
namespace {

namespace fs = std::filesystem;

// Stands in for the screen that wants the picture. Each result adds an entry, so an empty list
// shows that nothing was reported, which is different from a reported false.
class Receiver : public ICropResultable {
  public:
    void Setup(TextureLoader* loader) override { holder = loader; }
    void OnCropResult(bool success, std::shared_ptr<zv::Texture2D> texture) override {
        results.push_back(success);
        cropped = std::move(texture);
    }
    TextureLoader* holder = nullptr;
    std::vector<bool> results;
    std::shared_ptr<zv::Texture2D> cropped;
};

// Red rises along x and green along y, so a pixel's colour tells where in the photo it came from.
// At width 3000 the last column has red 2999 * 255 / 3000 = 254.
zv::DecodedImage Gradient(int w, int h) {
    zv::DecodedImage image;
    image.width = w;
    image.height = h;
    image.format = zv::TextureFormat::RGB24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.pixels.insert(image.pixels.end(),
                                {uint8_t(x * 255 / w), uint8_t(y * 255 / h), 90});
    return image;
}

class PicturePipelineTest : public ShellTest {
  protected:
    PicturePipelineTest() { zv::GameObject::CreateUI("Scene", nullptr); }
    ~PicturePipelineTest() override {
        GalleryPicker::Set(nullptr);
        Camera::Set(nullptr);
    }

    // Encodes a gradient as a real JPEG file, so the tests go through decoding as well. The
    // compression is lossy, so colours can be checked only against a bound.
    fs::path WritePhoto(int w, int h, const std::string& name = "photo.jpg") {
        std::string error;
        const fs::path file = data.path() / name;
        EXPECT_TRUE(zv::WriteFileAtomic(file, EncodeJpeg(Gradient(w, h), 90, error)));
        return file;
    }

    // The loader is added before the pick component. Init has called the receiver's Setup by the
    // time this returns, which the first test checks through holder.
    template <class Pick>
    Pick* Install(Receiver& receiver) {
        zv::GameObject* go = zv::GameObject::Create("Picker");
        go->AddComponent<TextureLoader>();
        auto* pick = go->AddComponent<Pick>();
        pick->Init(&receiver);
        return pick;
    }

    // Raises the button's event directly, without a pointer, and steps one frame. A failed ASSERT
    // leaves only this method, so the calling test would run on.
    void Click(const std::string& name) {
        zv::GameObject* go = zv::GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<zv::Button>()->onClick.Raise();
        Step();
    }
};

TEST_F(PicturePipelineTest, APickedPhotoOpensTheCropperAndEveryResultIs500Square) {
    const fs::path photo = WritePhoto(3000, 2000);
    GalleryPicker::Set(std::make_shared<FixedGalleryPicker>(photo.string()));
    Receiver receiver;
    auto* pick = Install<PickPictureImplementation>(receiver);
    ASSERT_NE(receiver.holder, nullptr);
    pick->PickImage();
    Step(2);
    ASSERT_TRUE(ImageCropper::IsOpen());
    const std::shared_ptr<zv::Texture2D> held = receiver.holder->Texture();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->width(), 2048);  // loaded at most 2048 on the longer side
    // 2000 * 2048 / 3000 is 1365.33, which is kept as 1365.
    EXPECT_EQ(held->height(), 1365);

    // The frame starts on the middle square of the picture, filling it top to bottom.
    ImageCropper* cropper = ImageCropper::Current();
    zv::Rect selection = cropper->Selection();
    EXPECT_NEAR(selection.height, 1365.f, 0.5f);
    // The largest square in a 2048 by 1365 picture has side 1365, so it starts at x = 341.5.
    EXPECT_NEAR(selection.x, (2048.f - 1365.f) / 2.f, 0.5f);
    cropper->Zoom(2.f);
    selection = cropper->Selection();
    // Zooming by 2 halves the selected side to 682.5 while the frame on screen stays the same.
    EXPECT_NEAR(selection.width, 1365.f / 2.f, 0.5f);
    cropper->Pan({-100000.f, 0.f});  // far to one side: the frame stays on the picture
    selection = cropper->Selection();
    // A negative pan moves the picture left under the frame, so the selection stops at the right
    // edge.
    EXPECT_NEAR(selection.xMax(), 2048.f, 0.5f);
    cropper->Zoom(0.01f);  // never smaller than the frame
    EXPECT_NEAR(cropper->Selection().height, 1365.f, 0.5f);

    Click("CropConfirm");
    EXPECT_FALSE(ImageCropper::IsOpen());
    ASSERT_EQ(receiver.results, std::vector<bool>{true});
    ASSERT_NE(receiver.cropped, nullptr);
    EXPECT_EQ(receiver.cropped->width(), 500);
    EXPECT_EQ(receiver.cropped->height(), 500);
    EXPECT_TRUE(receiver.cropped->isReadable());
    // The right edge of the gradient was under the frame: reds near their top.
    EXPECT_GT(receiver.cropped->GetPixel32(499, 250).r, 230);
}

TEST_F(PicturePipelineTest, CancellingThePickOrTheCropAddsNothing) {
    Receiver receiver;
    auto cancelled = std::make_shared<FixedGalleryPicker>(std::nullopt);
    GalleryPicker::Set(cancelled);
    auto* pick = Install<PickPictureImplementation>(receiver);
    pick->PickImage();
    Step(2);
    EXPECT_FALSE(ImageCropper::IsOpen());
    // A cancelled pick makes no report at all, while the cancelled crop further down reports
    // false.
    EXPECT_TRUE(receiver.results.empty());
    EXPECT_EQ(receiver.holder->Texture(), nullptr);

    cancelled->answer = WritePhoto(800, 600).string();
    pick->PickImage();
    Step(2);
    ASSERT_TRUE(ImageCropper::IsOpen());
    // A weak pointer watches the texture without keeping it alive; a shared one would stop it from
    // ever expiring.
    std::weak_ptr<zv::Texture2D> picked = receiver.holder->Texture();
    Click("CropCancel");
    EXPECT_EQ(receiver.results, std::vector<bool>{false});
    EXPECT_EQ(receiver.cropped, nullptr);
    // The holder lets go of the picked picture 2 s after the next pick replaces it.
    cancelled->answer = std::nullopt;
    // This pick brings no picture, and still it starts the release of the old one.
    pick->PickImage();
    Step(2);
    EXPECT_FALSE(picked.expired());
    // Two frames after the pick the texture still exists; 2.1 s more takes it past the 2 s limit.
    StepSeconds(2.1f);
    EXPECT_TRUE(picked.expired());
}

TEST_F(PicturePipelineTest, APickWhileTheCropperIsOpenOpensNoSecondOne) {
    auto picker = std::make_shared<FixedGalleryPicker>(WritePhoto(600, 600).string());
    GalleryPicker::Set(picker);
    Receiver receiver;
    auto* pick = Install<PickPictureImplementation>(receiver);
    pick->PickImage();
    Step(2);
    ImageCropper* first = ImageCropper::Current();
    ASSERT_NE(first, nullptr);
    pick->PickImage();
    Step(2);
    // The second pick does reach the picker, but its answer must leave the open cropper in place.
    EXPECT_EQ(picker->picks, 2);
    EXPECT_EQ(ImageCropper::Current(), first);
    EXPECT_EQ(zv::GameObject::Find("ImageCropper"), first->gameObject());
}

TEST_F(PicturePipelineTest, BadFilesOpenNoCropAndSayWhy) {
    const fs::path text = data.path() / "not-a-picture.png";
    ASSERT_TRUE(zv::WriteFileAtomic(text, std::string_view("hello")));
    // One file exists but holds plain text, the other is absent, so both a failed decode and a
    // failed read are tried.
    for (const fs::path& file : {text, data.path() / "missing.jpg"}) {
        GalleryPicker::Set(std::make_shared<FixedGalleryPicker>(file.string()));
        Receiver receiver;
        auto* pick = Install<PickPictureImplementation>(receiver);
        pick->PickImage();
        Step(2);
        EXPECT_FALSE(ImageCropper::IsOpen()) << file;
        EXPECT_TRUE(Logged("not taken")) << file;
    }
}

TEST_F(PicturePipelineTest, TheViewfinderKeepsTheShotAsAJpegInTheCache) {
    auto camera = std::make_shared<FakeCamera>(true);
    Camera::Set(camera);
    Receiver receiver;
    auto* photo = Install<TakePhotoImplementation>(receiver);
    photo->TakePhoto();
    Step(2);
    ASSERT_TRUE(CameraViewfinder::IsOpen());
    EXPECT_TRUE(camera->running);
    // The frame is supplied once the viewfinder is open, and gets one step to arrive before the
    // shutter is pressed.
    camera->frame = Gradient(640, 480);
    Step();
    Click("Shutter");
    Step(2);
    EXPECT_FALSE(CameraViewfinder::IsOpen());
    // Taking the shot must also stop the camera, not just close the viewfinder.
    EXPECT_FALSE(camera->running);
    EXPECT_TRUE(fs::exists(cache.path() / CameraViewfinder::SHOT_FILE));
    ASSERT_TRUE(ImageCropper::IsOpen());
    // 640 is below the 2048 limit, so the shot keeps its width.
    EXPECT_EQ(receiver.holder->Texture()->width(), 640);
}

TEST_F(PicturePipelineTest, ClosingTheViewfinderOrAMissingCameraTakesNothing) {
    auto camera = std::make_shared<FakeCamera>(true);
    Camera::Set(camera);
    Receiver receiver;
    auto* photo = Install<TakePhotoImplementation>(receiver);
    photo->TakePhoto();
    Step(2);
    Click("CloseCamera");
    Step(2);
    EXPECT_FALSE(CameraViewfinder::IsOpen());
    EXPECT_FALSE(ImageCropper::IsOpen());

    camera->available = false;  // unplugged: the viewfinder closes itself
    photo->TakePhoto();
    Step(3);
    EXPECT_FALSE(CameraViewfinder::IsOpen());
    EXPECT_FALSE(ImageCropper::IsOpen());
    // The list covers both tries: neither the closed viewfinder nor the missing camera reports a
    // result, not even false.
    EXPECT_TRUE(receiver.results.empty());
}

TEST(CameraTest, AMachineWithoutAVideoDeviceHasNoCamera) {
    // With a video device present the expectations below would not hold, so the test is skipped
    // there.
    if (!V4l2Camera::FindDevice().empty()) GTEST_SKIP() << "this machine has a camera";
    V4l2Camera camera;
    // The flag is global, so it is set here to keep the outcome independent of earlier tests.
    zv::Application::SetAutomatedRun(false);
    EXPECT_FALSE(camera.Available());
    EXPECT_FALSE(camera.Start());
    EXPECT_EQ(camera.TakeFrame(), std::nullopt);
}

}  // namespace
}  // namespace zorvani::testing
