/*
 * Tests sharing on two levels. ShareTest drives the Share component, and the parental gate in
 * front of it, against the recording sheet that ShellTest installs, so a share ends up as a
 * payload plus the file's bytes. Picture shares go out on a later frame, so those tests call
 * Step() between the request and the check. DesktopShareSheetTest builds the real desktop sheet on
 * scripted program answers and a made-up environment, then reads the command lines, clipboard and
 * opened folders it leaves behind. The final test starts real processes, with scripts in place of
 * the mail programs.
 */
#include "app_shell/sharing/share.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app_shell/main_menu/app_info.h"
#include "app_shell/parental/parental_responses.h"
#include "app_shell/sharing/share_sheet.h"
#include "pictures/file_system.h"
#include "pictures/picture_fixture.h"
#include "platform/render/texture.h"
#include "platform/services/files.h"
#include "platform/services/process.h"
#include "platform/ui/text.h"
#include "shell_fixture.h"

namespace zorvani::testing {
namespace {

namespace fs = std::filesystem;

// Texts that a shell would act on; they must arrive as plain text.
const std::string SHELL_TEXT =
    R"text(Look! $(touch MARK) `touch MARK`; rm -rf "$HOME" | cat > x && echo 'q' # \n)text";

// Runs the test body in `folder`, so anything a shell made would land where the test looks.
class ScopedCurrentPath {
  public:
    // The old folder is read in the initialiser list, before the body changes it; read afterwards,
    // it would be the new folder and the destructor would restore nothing.
    explicit ScopedCurrentPath(const fs::path& folder) : _previous(fs::current_path()) {
        fs::current_path(folder);
    }
    // Also runs when an ASSERT leaves the test early, so later tests start in the folder they
    // expect.
    ~ScopedCurrentPath() { fs::current_path(_previous); }
    ScopedCurrentPath(const ScopedCurrentPath&) = delete;
    ScopedCurrentPath& operator=(const ScopedCurrentPath&) = delete;

  private:
    fs::path _previous;
};

// One colour fills the whole picture, so its first pixel is enough to tell which picture a file
// holds.
std::shared_ptr<zv::Texture2D> Solid(zv::Color32 colour) {
    auto texture = std::make_shared<zv::Texture2D>(3, 2);
    texture->Fill(colour);
    texture->Apply();
    return texture;
}

class ShareTest : public ShellTest {
  protected:
    // The guard lives until the function returns, so the label's text and the textTranslation link
    // are both set while it is still held. The caller steps the world afterwards if the test needs
    // a frame to pass.
    Share* MakeShare(const std::string& shareText = "Come and play!") {
        zv::World::BuildGuard guard(world);
        zv::GameObject* go = zv::GameObject::CreateUI("Share", nullptr);
        label = go->AddComponent<zv::Text>();
        label->text = shareText;
        auto* share = go->AddComponent<Share>();
        share->textTranslation = label;
        return share;
    }
    // Read from the packaged app info, so the expected texts follow the data. The first test
    // spells the address out instead and so pins the data itself.
    std::string StorePage() const { return LoadAppInfo()->storePageLink; }
    zv::Text* label = nullptr;
};

TEST_F(ShareTest, TheMessageIsTheTextASpaceAndTheStorePageOfThisApp) {
    Share* share = MakeShare("Come and play Zorvani with us!");
    Step();
    EXPECT_EQ(share->LINK, "https://play.google.com/store/apps/details?id=");
    // The parts in order: the label's text, one space, the store page, then the application id
    // straight after "id=" with nothing between them.
    EXPECT_EQ(share->BuildShareMessage(),
              "Come and play Zorvani with us! "
              "https://play.google.com/store/apps/details?id=com.zorvani.kids");
    EXPECT_EQ(share->TextTOShare, share->BuildShareMessage());
}

TEST_F(ShareTest, APictureShareStartsOnTheNextFrameAndTwoSharesOverwriteTheFile) {
    Share* share = MakeShare();
    Step();
    share->MonsterShare(Solid({255, 0, 0, 255}));
    // The call only requests the share; without a Step() nothing may have reached the sheet.
    EXPECT_TRUE(sheet->shares.empty());
    Step();
    ASSERT_EQ(sheet->shares.size(), 1u);
    share->MonsterShare(Solid({0, 0, 255, 255}));
    Step();
    ASSERT_EQ(sheet->shares.size(), 2u);
    for (const SharePayload& payload : sheet->shares) {
        // Both shares name the same path, so the second picture replaces the first on disk.
        EXPECT_EQ(payload.file, (cache.path() / "ImageShare.png").string());
        EXPECT_EQ(payload.text, "Come and play! " + StorePage() + "com.zorvani.kids");
    }
    // The sheet keeps the bytes of each share separately: red for the first and blue for the
    // second, although the file itself holds only blue by now. This shows that each picture was
    // written before its own share went out.
    EXPECT_EQ(FirstPixel(sheet->fileBytes[0]), (zv::Color32{255, 0, 0, 255}));
    EXPECT_EQ(FirstPixel(sheet->fileBytes[1]), (zv::Color32{0, 0, 255, 255}));
    EXPECT_EQ(FirstPixel(*FileSystem::LoadFile(Share::ImageSharePath())),
              (zv::Color32{0, 0, 255, 255}));
}

TEST_F(ShareTest, APictureThatCannotBeWrittenSharesNothing) {
    Share* share = MakeShare();
    Step();
    // A folder in the way of the file: the write fails, and no older picture may go out instead.
    fs::create_directories(cache.path() / "ImageShare.png");
    share->MonsterShare(Solid({255, 0, 0, 255}));
    Step();
    EXPECT_TRUE(sheet->shares.empty());
    EXPECT_TRUE(Logged("the picture could not be written, nothing was shared"));

    // The folder still blocks the file at this point, so an empty sheet alone would prove little.
    // The different log text shows that the missing picture itself was noticed.
    share->spriteImage = nullptr;
    share->ShareImageAndText();
    Step();
    EXPECT_TRUE(sheet->shares.empty());
    EXPECT_TRUE(Logged("no picture to share"));
}

TEST_F(ShareTest, TheDrawingShareSendsTheExistingSnapshotOnlyWhenThereIsOne) {
    Share* share = MakeShare();
    Step();
    // No snapshot has been saved yet in this test's fresh folders, so the request must end in a
    // log line and not in a payload with a dead path.
    share->ShareEmbedImage();
    Step();
    EXPECT_TRUE(sheet->shares.empty());
    EXPECT_TRUE(Logged("ShareDraw.png is missing"));

    // The test writes the snapshot itself, because this share sends a file that is already there
    // instead of making one from a texture.
    ASSERT_TRUE(FileSystem::SaveFile(Share::ShareDrawPath(), Png({0, 255, 0, 255})));
    share->ShareEmbedImage();
    Step();
    ASSERT_EQ(sheet->shares.size(), 1u);
    EXPECT_EQ(sheet->shares[0].file, Share::ShareDrawPath());
    EXPECT_EQ(sheet->shares[0].text, share->TextTOShare);
}

TEST_F(ShareTest, TextAndLinkSharesGoAtOnceWithoutAFile) {
    Share* share = MakeShare();
    share->TextTOShare = "hello";
    share->Link = "https://example.org/app";
    // There is no Step() in this test: both payloads must have arrived by the time the calls
    // return, in the order of the calls.
    share->ShareText();
    share->ShareLink();
    ASSERT_EQ(sheet->shares.size(), 2u);
    EXPECT_EQ(sheet->shares[0].text, "hello");
    EXPECT_EQ(sheet->shares[1].text, "https://example.org/app");
    EXPECT_TRUE(sheet->shares[0].file.empty());
}

TEST_F(ShareTest, AResourcePictureIsSharedWithoutText) {
    zv::test::TempDir assets;
    ASSERT_TRUE(zv::WriteFileAtomic(assets / "Share.png", Png({9, 9, 9, 255})));
    // Replaces the packaged data root set by the fixture, so the name "Share", given without an
    // extension, can only resolve to the picture written above.
    zv::Resources::SetRoot(assets.path());
    Share* share = MakeShare();
    share->LINK = "https://example.org/?id=";
    share->ImageSource = "Share";
    share->ShareImage();
    Step();
    ASSERT_EQ(sheet->shares.size(), 1u);
    // The component has a label and a link, yet a resource picture must travel without either of
    // them.
    EXPECT_TRUE(sheet->shares[0].text.empty());
    EXPECT_EQ(FirstPixel(sheet->fileBytes[0]), (zv::Color32{9, 9, 9, 255}));
    zv::Resources::Clear();
}

TEST_F(ShareTest, AShellLikeTextReachesTheSheetUnchangedAndRunsNothing) {
    ScopedCurrentPath inCache(cache.path());
    Share* share = MakeShare(SHELL_TEXT);
    Step();
    share->MonsterShare(Solid({1, 2, 3, 255}));
    Step();
    ASSERT_EQ(sheet->shares.size(), 1u);
    // The expected text is put together from the same constant, so an added escape, a lost quote
    // or a cut at the pipe sign would show up here.
    EXPECT_EQ(sheet->shares[0].text, SHELL_TEXT + " " + StorePage() + "com.zorvani.kids");
    EXPECT_FALSE(fs::exists(cache.path() / "MARK"));
}

TEST_F(ShareTest, TheShareGateSharesTheDrawingOnlyAfterAPass) {
    Share* share = MakeShare();
    // The drawing exists from the start, so an empty sheet after the failed gate is due to the
    // gate and not to a missing file.
    ASSERT_TRUE(FileSystem::SaveFile(Share::ShareDrawPath(), Png({0, 255, 0, 255})));
    // Declared outside the block so that it outlives the build guard, which must be gone before
    // the gate is used.
    ParentalShare* response = nullptr;
    {
        zv::World::BuildGuard guard(world);
        zv::GameObject* panel = zv::GameObject::Create("Gate");
        response = zv::GameObject::Create("Response")->AddComponent<ParentalShare>();
        response->parentalPanel = panel;
        response->shareComponent = share;
        // The panel starts closed, so the check after Show() proves that Show() opened it.
        panel->SetActive(false);
    }
    response->Show();
    EXPECT_TRUE(response->parentalPanel->activeSelf());
    // A failed gate closes the panel and shares nothing, even after a further frame. The same
    // response object is then shown again, so a failure must leave it usable.
    response->OnAllFails();
    Step();
    EXPECT_FALSE(response->parentalPanel->activeSelf());
    EXPECT_TRUE(sheet->shares.empty());
    response->Show();
    response->OnAllCorrect();
    Step();
    EXPECT_FALSE(response->parentalPanel->activeSelf());
    ASSERT_EQ(sheet->shares.size(), 1u);
    EXPECT_EQ(sheet->shares[0].file, Share::ShareDrawPath());
}

// Answers the queries by program name and keeps every command line.
class ScriptedRunner : public IProgramRunner {
  public:
    // The command line is kept before the result is returned, so even a start that is reported as
    // failed can be inspected.
    bool Spawn(const std::vector<std::string>& argv) override {
        spawned.push_back(argv);
        return spawnWorks;
    }
    // Only argv[0] picks the answer; the other arguments are recorded but not compared. A program
    // without an entry yields PROCESS_FAILED and leaves output untouched, which is how a test
    // plays a program that is not installed.
    int Run(const std::vector<std::string>& argv, std::string& output) override {
        ran.push_back(argv);
        auto answer = answers.find(argv[0]);
        if (answer == answers.end()) return zv::PROCESS_FAILED;
        output = answer->second.second;
        return answer->second.first;
    }
    // Program name to exit code and standard output.
    std::map<std::string, std::pair<int, std::string>> answers;
    std::vector<std::vector<std::string>> spawned;
    std::vector<std::vector<std::string>> ran;
    bool spawnWorks = true;
};

// By default xdg-user-dir answers with a folder under home and xdg-mime has no answer, so a test
// has no mail client until it calls ConfigureMail().
class DesktopShareSheetTest : public ShellTest {
  protected:
    DesktopShareSheetTest() {
        EXPECT_TRUE(FileSystem::SaveFile(picture.string(), Png({5, 6, 7, 255})));
        // The line break belongs to the answer, as command output ends with one; the sheet has to
        // strip it before using the path.
        runner->answers["xdg-user-dir"] = {0, (home.path() / "Bilder").string() + "\n"};
    }
    // Each call makes a new sheet on the same runner. The lookup captures the fixture and reads
    // env when it is called, so a test can change the variables beforehand, and an unset name
    // comes back as nullopt rather than as an empty text.
    DesktopShareSheet Sheet() {
        return DesktopShareSheet(runner,
                                 [this](std::string_view name) -> std::optional<std::string> {
                                     auto found = env.find(std::string(name));
                                     if (found == env.end()) return std::nullopt;
                                     return found->second;
                                 });
    }
    void ConfigureMail() { runner->answers["xdg-mime"] = {0, "thunderbird.desktop\n"}; }

    // Must stay above env, whose initialiser reads its path; members are initialised in the order
    // they are declared.
    zv::test::TempDir home;
    std::map<std::string, std::string> env{{"HOME", home.path().string()}};
    std::shared_ptr<ScriptedRunner> runner = std::make_shared<ScriptedRunner>();
    fs::path picture = cache.path() / "ImageShare.png";
};

TEST_F(DesktopShareSheetTest, WithAMailClientThePictureGoesAsAnAttachmentAndTheTextAsTheBody) {
    ConfigureMail();
    Sheet().Show({picture.string(), SHELL_TEXT});
    ASSERT_EQ(runner->spawned.size(), 1u);
    // The text is a single element after --body with no quoting added, because the arguments go to
    // the program as a list. The picture's path follows --attach in the same way.
    EXPECT_EQ(runner->spawned[0],
              (std::vector<std::string>{"xdg-email", "--utf8", "--body", SHELL_TEXT, "--attach",
                                        picture.string()}));
    // Mail and the folder fallback exclude each other: once the mail program has started, neither
    // the clipboard nor the opener is used.
    EXPECT_TRUE(clipboard->texts.empty());
    EXPECT_TRUE(opener->urls.empty());
}

TEST_F(DesktopShareSheetTest, WithoutMailThePictureIsSavedUnderAFreeNameAndTheTextCopied) {
    DesktopShareSheet sheetUnderTest = Sheet();
    sheetUnderTest.Show({picture.string(), "first"});
    // Other pixels at the same source path, so the two saved copies can be told apart. The first
    // Show() must have copied the old ones already.
    ASSERT_TRUE(FileSystem::SaveFile(picture.string(), Png({8, 8, 8, 255})));
    sheetUnderTest.Show({picture.string(), "second"});

    // The test never creates this folder, so the first share has to make it.
    const fs::path pictures = home.path() / "Bilder";
    EXPECT_EQ(FirstPixel(*FileSystem::LoadFile((pictures / "Zorvani.png").string())),
              (zv::Color32{5, 6, 7, 255}));
    EXPECT_EQ(FirstPixel(*FileSystem::LoadFile((pictures / "Zorvani-2.png").string())),
              (zv::Color32{8, 8, 8, 255}));
    EXPECT_EQ(clipboard->texts, (std::vector<std::string>{"first", "second"}));
    // The opener gets the folder, not the picture, once for each share.
    EXPECT_EQ(opener->urls, (std::vector<std::string>{pictures.string(), pictures.string()}));
    EXPECT_TRUE(runner->spawned.empty());
}

TEST_F(DesktopShareSheetTest, AMailClientThatWillNotStartFallsBackToThePicturesFolder) {
    ConfigureMail();
    // The query still finds a mail client, but Spawn now reports failure, so the fallback has to
    // begin after the mail route was already chosen.
    runner->spawnWorks = false;
    Sheet().Show({picture.string(), "hello"});
    EXPECT_TRUE(fs::exists(home.path() / "Bilder" / "Zorvani.png"));
    EXPECT_EQ(clipboard->texts, std::vector<std::string>{"hello"});
}

TEST_F(DesktopShareSheetTest, ATextAloneGoesToTheClipboardWithoutMail) {
    // An empty file path means there is nothing to save, so no folder is made or opened and only
    // the clipboard is used.
    Sheet().Show({{}, "just words"});
    EXPECT_EQ(clipboard->texts, std::vector<std::string>{"just words"});
    EXPECT_TRUE(opener->urls.empty());
    EXPECT_FALSE(fs::exists(home.path() / "Bilder"));
}

TEST_F(DesktopShareSheetTest, AnAutomatedRunStartsNothingAndSaysWhatItWouldHaveShared) {
    ConfigureMail();
    zv::Application::SetAutomatedRun(true);
    Sheet().Show({picture.string(), "hello"});
    // The flag is global to the application, so it is cleared right after the call, before any
    // check.
    zv::Application::SetAutomatedRun(false);
    EXPECT_TRUE(runner->spawned.empty());
    // Not even the harmless queries may run: the automated-run check has to come before the search
    // for a mail client.
    EXPECT_TRUE(runner->ran.empty());
    EXPECT_TRUE(clipboard->texts.empty());
    EXPECT_TRUE(opener->urls.empty());
    EXPECT_FALSE(fs::exists(home.path() / "Bilder"));
    EXPECT_TRUE(Logged("would have shared file \"" + picture.string() + "\" and text \"hello\""));
}

TEST_F(DesktopShareSheetTest, ThePicturesFolderComesFromXdgThenTheEnvironmentThenHome) {
    const std::string h = home.path().string();
    // userDir is the exit code and output of xdg-user-dir, or nullopt if the program cannot be
    // run. An expected nullopt means that no folder can be named at all.
    struct Case {
        std::optional<std::pair<int, std::string>> userDir;
        std::optional<std::string> variable;
        bool hasHome;
        std::optional<fs::path> expected;
    };
    // Row by row: a good answer beats the variable; an answer equal to home is skipped and
    // "$HOME/Bilder" is expanded; exit code 1 falls through to the variable; a relative variable
    // is refused in favour of home's Pictures; with no variable the same default applies; without
    // HOME there is no result.
    const Case cases[] = {
        {std::pair{0, h + "/Fotos\n"}, "/elsewhere", true, fs::path(h) / "Fotos"},
        // xdg-user-dir answers the home folder when none is set up.
        {std::pair{0, h + "\n"}, "$HOME/Bilder", true, fs::path(h) / "Bilder"},
        {std::pair{1, ""}, h + "/Images", true, fs::path(h) / "Images"},
        {std::nullopt, "relative/dir", true, fs::path(h) / "Pictures"},
        {std::nullopt, std::nullopt, true, fs::path(h) / "Pictures"},
        {std::nullopt, std::nullopt, false, std::nullopt},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so the constructor's answer and the previous case's
        // variables must go first, or a nullopt row would still find them.
        runner->answers.erase("xdg-user-dir");
        if (c.userDir) runner->answers["xdg-user-dir"] = *c.userDir;
        env.clear();
        if (c.variable) env["XDG_PICTURES_DIR"] = *c.variable;
        if (c.hasHome) env["HOME"] = h;
        EXPECT_EQ(Sheet().PicturesFolder(), c.expected);
    }
}

TEST_F(DesktopShareSheetTest, ATakenNameIsNeverOverwritten) {
    const fs::path folder = home.path() / "Bilder";
    ASSERT_TRUE(FileSystem::SaveFile((folder / "Zorvani.png").string(), Png({1, 1, 1, 255})));
    ASSERT_TRUE(FileSystem::SaveFile((folder / "Zorvani-2.png").string(), Png({2, 2, 2, 255})));
    // Zorvani.png and Zorvani-2.png are taken, so the search moves on to 3. The suffix counts from
    // 2, as the plain name is the first.
    const std::optional<fs::path> saved = DesktopShareSheet::CopyWithFreeName(picture, folder);
    EXPECT_EQ(saved, folder / "Zorvani-3.png");
    EXPECT_EQ(FirstPixel(*FileSystem::LoadFile((folder / "Zorvani.png").string())),
              (zv::Color32{1, 1, 1, 255}));
}

// The real programs are replaced by scripts on PATH that write their arguments down.
TEST_F(DesktopShareSheetTest, TheMailProgramGetsTheTextAsOneArgumentAndNoShellSeesIt) {
    zv::test::TempDir bin;
    const fs::path argsFile = bin / "args.txt";
    auto script = [&](const char* name, const std::string& body) {
        const fs::path file = bin / name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before it is made executable and run.
        std::ofstream(file) << "#!/bin/sh\n" << body;
        fs::permissions(file, fs::perms::owner_all);
    };
    script("xdg-mime", "echo fake-mail.desktop\n");
    // Writes each argument followed by an --END-- line, so an argument may itself contain line
    // breaks. The list is built under a temporary name and then moved, so the waiting loop below
    // never sees a half-written file.
    script("xdg-email",
           "for a in \"$@\"; do printf '%s\\n--END--\\n' \"$a\"; done > \"$ZV_FAKE_ARGS.tmp\"\n"
           "mv \"$ZV_FAKE_ARGS.tmp\" \"$ZV_FAKE_ARGS\"\n");
    // The scripts' folder comes first so they win over installed programs, while the system
    // folders stay reachable because the script needs mv.
    zv::test::ScopedEnv path("PATH", bin.path().string() + ":/usr/bin:/bin");
    zv::test::ScopedEnv out("ZV_FAKE_ARGS", argsFile.string());
    // Declared after bin and therefore destroyed before it, so the process has left the folder by
    // the time it is removed.
    ScopedCurrentPath inBin(bin.path());

    // Built without arguments, so it uses the real program runner and environment in place of the
    // doubles.
    DesktopShareSheet real;
    real.Show({picture.string(), SHELL_TEXT});
    // Show() does not promise that the mail script has finished, so the test polls for its output
    // and gives up after ten seconds instead of hanging.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(argsFile) && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(fs::exists(argsFile));

    std::ifstream in(argsFile);
    std::vector<std::string> args;
    std::string arg;
    // Rebuilds the arguments from the marked lines. The lines "a", "b", "--END--" become one
    // argument "a\nb", and the marker then starts the next one empty.
    for (std::string line; std::getline(in, line);) {
        if (line == "--END--") {
            args.push_back(arg);
            arg.clear();
            continue;
        }
        arg += arg.empty() ? line : "\n" + line;
    }
    // The program's own name is missing because "$@" leaves it out; the list otherwise matches the
    // one in the scripted mail test.
    EXPECT_EQ(args, (std::vector<std::string>{"--utf8", "--body", SHELL_TEXT, "--attach",
                                              picture.string()}));
    EXPECT_FALSE(fs::exists(bin / "MARK"));
    // The text also holds a redirection to x, which a shell would have created here even if the
    // touch commands had failed.
    EXPECT_FALSE(fs::exists(bin / "x"));
}

}  // namespace
}  // namespace zorvani::testing
