/*
 * Checks how a picker turns a photo choice into a file path, with the desktop around it replaced
 * by fakes. The fixture's Picker wires in a portal, a dialog runner that records its calls, an
 * environment and a list of installed programs. PickNow is called directly to follow the order of
 * the choosers, while PickImage hands back an answer object that is polled with Ready and emptied
 * with Take. A separate table at the end covers the conversion from file addresses to paths.
 */
#include "custom_pictures/gallery_picker.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/services/application.h"

namespace zorvani::testing {
namespace {

namespace fs = std::filesystem;

// Gives a fixed answer and records the start folder and the number of calls. The tests use three
// kinds of answer: an address for a chosen file, an empty string for a cancel, and nullopt to send
// the pick on to the dialogs.
class FakePortal : public IPortalChooser {
  public:
    explicit FakePortal(std::optional<std::string> answer) : answer(std::move(answer)) {}
    std::optional<std::string> OpenFile(const std::string&, const fs::path& folder) override {
        ++calls;
        startFolder = folder;
        return answer;
    }
    std::optional<std::string> answer;
    fs::path startFolder;
    int calls = 0;
};

// Answers the Pictures-folder query like a desktop without one set up.
class NoQueries : public IProgramRunner {
  public:
    bool Spawn(const std::vector<std::string>&) override { return false; }
    // Status 1 with the output left untouched; the tests then expect choosers to start in Pictures
    // under HOME.
    int Run(const std::vector<std::string>&, std::string&) override { return 1; }
};

// Holds what the dialog runner returns and the argument vectors it was given. The runner refers to
// it by reference, so it must outlive the pickers made with it.
struct Dialog {
    int status = 0;
    std::string output;
    std::vector<std::vector<std::string>> runs;
};

class GalleryPickerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        home = fs::temp_directory_path() / ("zv-picker-" + std::to_string(::getpid()));
        fs::create_directories(home / "Pictures");
        // The flag is global and would stop the choosers from opening, so it is cleared before and
        // after each test.
        zv::Application::SetAutomatedRun(false);
    }
    void TearDown() override {
        zv::Application::SetAutomatedRun(false);
        fs::remove_all(home);
    }

    // Makes a new picker on each call, so a test can change the installed programs and keep the
    // same portal and dialog. The environment lambda reads home and scriptPhoto when it is asked,
    // not when the picker is built.
    DesktopGalleryPicker Picker(std::shared_ptr<FakePortal> portal, Dialog& dialog,
                                std::vector<std::string> installed) {
        return DesktopGalleryPicker(
            portal,
            [&dialog](const std::vector<std::string>& argv, std::string& out) {
                dialog.runs.push_back(argv);
                out = dialog.output;
                return dialog.status;
            },
            std::make_shared<NoQueries>(),
            [this](std::string_view name) -> std::optional<std::string> {
                if (name == "HOME") return home.string();
                if (name == DesktopGalleryPicker::SCRIPT_PHOTO_VARIABLE) return scriptPhoto;
                return std::nullopt;
            },
            [installed](const std::string& program) {
                return std::find(installed.begin(), installed.end(), program) != installed.end();
            });
    }

    fs::path home;
    std::optional<std::string> scriptPhoto;
};

TEST_F(GalleryPickerTest, ThePortalIsAskedFirstInThePicturesFolder) {
    auto portal = std::make_shared<FakePortal>("file:///home/ana/Fotos/Abuela%20y%20yo.jpg");
    Dialog dialog;
    EXPECT_EQ(Picker(portal, dialog, {"zenity"}).PickNow("Photo"),
              "/home/ana/Fotos/Abuela y yo.jpg");
    EXPECT_EQ(portal->startFolder, home / "Pictures");
    EXPECT_TRUE(dialog.runs.empty());

    portal->answer = "";  // cancelled in the portal: no dialog after it
    EXPECT_EQ(Picker(portal, dialog, {"zenity"}).PickNow("Photo"), std::nullopt);
    EXPECT_TRUE(dialog.runs.empty());
}

TEST_F(GalleryPickerTest, WithoutAPortalZenityThenKdialogRunFromAnArgumentVector) {
    auto portal = std::make_shared<FakePortal>(std::nullopt);
    // A shell would act on the semicolon and split at the spaces; the name must come back whole,
    // less its final newline.
    Dialog dialog{0, "/home/ana/dog; rm -rf ~.png\n", {}};
    EXPECT_EQ(Picker(portal, dialog, {"zenity", "kdialog"}).PickNow("Photo"),
              "/home/ana/dog; rm -rf ~.png");
    ASSERT_EQ(dialog.runs.size(), 1u);
    EXPECT_EQ(dialog.runs[0], DesktopGalleryPicker::ZenityArguments("Photo", home / "Pictures"));
    EXPECT_EQ(dialog.runs[0][0], "zenity");

    EXPECT_EQ(Picker(portal, dialog, {"kdialog"}).PickNow("Photo"), "/home/ana/dog; rm -rf ~.png");
    EXPECT_EQ(dialog.runs.back()[0], "kdialog");

    dialog.status = 1;  // cancelled
    // The output still holds a full path here, so the status alone turns the answer into nullopt.
    EXPECT_EQ(Picker(portal, dialog, {"zenity"}).PickNow("Photo"), std::nullopt);
    dialog.status = 0;
    dialog.output = "relative/path.png";
    // Status 0 is not enough either: this path is relative and is refused.
    EXPECT_EQ(Picker(portal, dialog, {"zenity"}).PickNow("Photo"), std::nullopt);

    const std::size_t runs = dialog.runs.size();
    // With neither program installed the runner must not be called, so the count of runs stays the
    // same.
    EXPECT_EQ(Picker(portal, dialog, {}).PickNow("Photo"), std::nullopt);
    EXPECT_EQ(dialog.runs.size(), runs);
}

TEST_F(GalleryPickerTest, AnAutomatedRunOpensNothingAndPicksNothing) {
    zv::Application::SetAutomatedRun(true);
    auto portal = std::make_shared<FakePortal>("file:///x.png");
    Dialog dialog;
    DesktopGalleryPicker picker = Picker(portal, dialog, {"zenity"});
    std::shared_ptr<PendingPath> answer = picker.PickImage("", "image/*");
    // Ready without any waiting, because an automated run settles the answer at once.
    ASSERT_TRUE(answer->Ready());
    EXPECT_EQ(answer->Take(), std::nullopt);

    // A script's photo comes from the environment, still without any chooser.
    scriptPhoto = "/scripts/grandma.jpg";
    answer = Picker(portal, dialog, {"zenity"}).PickImage("", "image/*");
    EXPECT_EQ(answer->Take(), "/scripts/grandma.jpg");
    EXPECT_EQ(portal->calls, 0);
    EXPECT_TRUE(dialog.runs.empty());
}

TEST_F(GalleryPickerTest, ThePickRunsOffTheCallingThread) {
    auto portal = std::make_shared<FakePortal>("file:///pics/cat.png");
    Dialog dialog;
    std::shared_ptr<PendingPath> answer;
    {
        DesktopGalleryPicker picker = Picker(portal, dialog, {});
        answer = picker.PickImage("", "image/*");
    }  // the picker may go before the answer comes
    // Polls up to 500 times with 2 ms between, about a second in all, and leaves as soon as the
    // answer is there.
    for (int i = 0; i < 500 && !answer->Ready(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(answer->Ready());
    EXPECT_EQ(answer->Take(), "/pics/cat.png");
}

TEST(PathFromFileUriTest, OnlyLocalFileAddressesBecomePaths) {
    // An empty host and localhost are accepted, another host is not. An escape that is cut short,
    // is not hexadecimal or stands for a zero byte refuses the whole address. %C3%B1 becomes two
    // bytes, the UTF-8 form of one letter.
    const std::map<std::string, std::optional<std::string>> cases = {
        {"file:///a/b.png", "/a/b.png"},
        {"file://localhost/a/b.png", "/a/b.png"},
        {"file:///a%20b/%C3%B1.jpg", "/a b/\xC3\xB1.jpg"},
        {"file:///a%2", std::nullopt},
        {"file:///a%zz", std::nullopt},
        {"file:///a%00.png", std::nullopt},
        {"https://example.org/x.png", std::nullopt},
        {"file://server/share/x.png", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [uri, path] : cases) EXPECT_EQ(PathFromFileUri(uri), path) << uri;
}

}  // namespace
}  // namespace zorvani::testing
