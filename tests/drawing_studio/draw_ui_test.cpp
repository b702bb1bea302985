/*
 * Opens the studio's paint scenes with a chosen drawing and checks which layer shows what, and
 * what a snapshot, save, share or delete leaves on screen and on disk. Most cases drive the scene
 * through its own buttons, found by name, and step frames or seconds so that delayed work can
 * finish before the checks. A saved picture has to be written before the scene is opened for the
 * scene to show it. The last case needs no scene and checks only the pixel blend of the framed
 * picture.
 */
#include "drawing_studio/draw_ui.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "drawing_studio/studio_fixture.h"
#include "pictures/file_system.h"
#include "pictures/picture_fixture.h"

namespace zorvani::testing {
namespace {

namespace fs = std::filesystem;

class DrawUITest : public StudioTest {
  protected:
    // Looked up anew on each call. Last() and Original() dereference it unchecked, so it must be
    // non-null before either is used; several cases assert this straight after Open.
    PaintDrawManager* Manager() const { return PaintDrawManager::Instance.get(); }
    zv::Image* Last() const { return Manager()->_lastImage.get(); }
    zv::Image* Original() const { return Manager()->_originalImage.get(); }
    // Writes a picture as the drawing's saved one, both files.
    static void SaveAs(const DrawData& draw, zv::Color32 colour) {
        // A throwaway module works out both paths from a copy of the drawing. The two sizes differ
        // so that a check on the width tells which file was loaded. A failed ASSERT ends only this
        // helper, not the calling test.
        DrawModule module;
        module.Draw = std::make_shared<DrawData>(draw);
        ASSERT_TRUE(FileSystem::SaveFile(module.FilePath(), Png(colour, 50, 30)));
        ASSERT_TRUE(FileSystem::SaveFile(module.FilePathMini(), Png(colour, 10, 6)));
    }
    // Counts Play events only; a clip started as PlayOneShot is not included.
    std::size_t Plays(const std::string& clip) const {
        std::size_t n = 0;
        for (const zv::AudioEvent& e : recorder->Events())
            if (e.kind == zv::AudioEventKind::Play && e.clip == clip) ++n;
        return n;
    }
    // Returns the panel that the snapshot opens, or null when there is no button or no panel. The
    // full second is needed: one frame after the press the panel is not there yet.
    SnapShotPanel* Snap() {
        zv::Button* shot = ButtonNamed("SnapshotButton");
        if (!shot) return nullptr;
        shot->Press();
        StepSeconds(1.f);
        return zv::FindObjectOfType<SnapShotPanel>();
    }
};

TEST_F(DrawUITest, APageNeverSavedShowsItsLineArtOverAnEmptySavedLayer) {
    auto draw = Drawing(CategoryIds::Animals, 2);
    ASSERT_NE(draw, nullptr);
    Open(DRAW_PAINT_SCENE, draw);
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(Original()->sprite, draw->Sprite);
    EXPECT_TRUE(Original()->enabled());
    EXPECT_EQ(Last()->sprite, nullptr);
    EXPECT_FALSE(Last()->enabled());
    // The line art lies over the strokes, the saved layer under them.
    zv::Transform* paper = zv::GameObject::Find("DrawArea")->transform();
    EXPECT_EQ(paper->GetChild(paper->childCount() - 1), Original()->transform());
    EXPECT_EQ(paper->GetChild(0), Last()->transform());
}

TEST_F(DrawUITest, ANeonCanvasNeverSavedStartsBlack) {
    Open(DRAW_NEON_SCENE, Drawing(CategoryIds::Neon, 0));
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(Last()->sprite, nullptr);
    EXPECT_EQ(Last()->color, zv::Color(0.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(zv::GameObject::Find("DrawArea")->GetComponent<zv::Image>()->color,
              zv::Color(0.f, 0.f, 0.f, 1.f));
}

TEST_F(DrawUITest, ASavedDecoratingSceneShowsItsPictureInPlaceOfTheBlankScene) {
    auto draw = Drawing(CategoryIds::Decoring, 0);
    ASSERT_NE(draw, nullptr);
    SaveAs(*draw, {10, 200, 30, 255});
    Open(DRAW_DECOR_SCENE, draw);
    ASSERT_NE(Last()->sprite, nullptr);
    EXPECT_EQ(Original()->sprite, Last()->sprite);
    // 50 is the width of the full picture from SaveAs; the mini would give 10.
    EXPECT_EQ(Original()->sprite->texture->width(), 50);
    // Its stamps are the scene's own theme.
    EXPECT_EQ(DrawModule::Shared().Stamps,
              zv::Resources::Load<StampsSprites>(std::string(DRAWING_DATA_ROOT) +
                                                 DrawModule::StampSetPath(draw->TypeStamps)));
}

TEST_F(DrawUITest, DeletingASavedNeonDrawingTurnsItBlackAndTheGalleryBlank) {
    auto draw = Drawing(CategoryIds::Neon, 1);
    SaveAs(*draw, {240, 240, 240, 255});
    Open(DRAW_NEON_SCENE, draw);
    ASSERT_NE(Last()->sprite, nullptr);
    EXPECT_EQ(Last()->color, zv::Color::white());
    // A short stroke gives the delete something unsaved to clear as well as the files.
    Vector2 c{640.f, 400.f};
    MouseStroke({c, c + Vector2{60, 10}, c + Vector2{120, 30}});
    auto* contents = zv::FindObjectOfType<DrawingContents>();
    ASSERT_FALSE(contents->gameObject()->children().empty());

    ButtonNamed("DeleteButton")->Press();
    StepSeconds(0.6f);
    zv::Button* confirm = ButtonNamed("ConfirmDelete");
    ASSERT_NE(confirm, nullptr);
    confirm->Press();
    StepSeconds(0.6f);
    EXPECT_FALSE(fs::exists(Saved("Neon", draw->Id + ".png")));
    EXPECT_FALSE(fs::exists(Saved("Neon", draw->Id + "_mini.png")));
    EXPECT_EQ(Last()->sprite, nullptr);
    EXPECT_EQ(Last()->color, zv::Color(0.f, 0.f, 0.f, 1.f));
    EXPECT_TRUE(contents->gameObject()->children().empty());
    EXPECT_EQ(contents->GetHistory()->Pointer(), -1);

    // The gallery is loaded after the delete, so its entry reflects the files now on disk. Entry 1
    // is the drawing opened above, and a null mini sprite means no saved picture was found for it.
    GalleryModule& gallery = GalleryModule::Shared();
    gallery.idSelected = CategoryIds::Neon;
    gallery.NeedLoadLastGallery = false;
    gallery.LoadGallery();
    gallery.LoadSaveDraws();
    EXPECT_EQ(gallery.GalleryData->Draws[1]->SavedMinSprite, nullptr);
}

TEST_F(DrawUITest, ASnapshotHidesThePanelsAndBringsThemBackBeforeItsPanelOpens) {
    Open(DRAW_PAINT_SCENE, Drawing(CategoryIds::Animals, 0));
    // Collected before the press so that the same panels are checked while hidden and after their
    // return. An empty list would let both loops pass without checking anything.
    std::vector<ToolsContainer*> panels = zv::FindObjectsOfType<ToolsContainer>();
    ASSERT_FALSE(panels.empty());
    ButtonNamed("SnapshotButton")->Press();
    Step();
    for (ToolsContainer* p : panels) EXPECT_FALSE(p->ShowValue());
    auto* panel = zv::FindObjectOfType<SnapShotPanel>();
    EXPECT_EQ(panel, nullptr);  // not open yet
    StepSeconds(1.f);
    for (ToolsContainer* p : panels) EXPECT_TRUE(p->ShowValue());
    panel = zv::FindObjectOfType<SnapShotPanel>();
    ASSERT_NE(panel, nullptr);
    const DrawData& draw = *DrawModule::Shared().Draw;
    ASSERT_NE(draw.SavedSprite, nullptr);
    EXPECT_EQ(panel->_snapShot->sprite, draw.SavedSprite);
    EXPECT_EQ(draw.SavedSprite->pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(screen.reads, 2);
    EXPECT_FALSE(fs::exists(Saved("Animals", "Animals1.png")));  // nothing until save
}

TEST_F(DrawUITest, SavingTwiceWritesOnceAndReopeningThePanelOffersSaveAgain) {
    Open(DRAW_PAINT_SCENE, Drawing(CategoryIds::Animals, 0));
    SnapShotPanel* panel = Snap();
    ASSERT_NE(panel, nullptr);
    zv::Button* save = panel->_saveBtn.get();
    save->Press();
    Step();
    // One of two probes for a second write. The other is the mini file removed below, which a
    // repeated save would bring back even if the clock were too coarse to move this time.
    const auto written = fs::last_write_time(Saved("Animals", "Animals1.png"));
    EXPECT_TRUE(fs::exists(Saved("Animals", "Animals1_mini.png")));
    EXPECT_FALSE(save->interactable());
    EXPECT_TRUE(panel->_saveDisableObject->activeSelf());
    fs::remove(Saved("Animals", "Animals1_mini.png"));
    save->Press();
    // Called directly, since a disabled button alone would not show that SavePicture itself
    // refuses a repeat.
    EXPECT_FALSE(panel->SavePicture());
    Step();
    EXPECT_FALSE(fs::exists(Saved("Animals", "Animals1_mini.png")));
    EXPECT_EQ(fs::last_write_time(Saved("Animals", "Animals1.png")), written);
    EXPECT_EQ(Plays("draw_saved"), 1u);

    ButtonNamed("SnapShotClose")->Press();
    StepSeconds(1.f);
    // A new snapshot can be saved again, so the saved state must not carry over from the earlier
    // opening.
    panel = Snap();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->_saveBtn->interactable());
    EXPECT_FALSE(panel->_saveDisableObject->activeSelf());
}

TEST_F(DrawUITest, ASaveThatFailsKeepsSaveOfferedWithAGentleCue) {
    Open(DRAW_PAINT_SCENE, Drawing(CategoryIds::Animals, 0));
    // A directory standing where the picture should go makes the file write fail. It is empty, so
    // fs::remove can clear it later.
    fs::create_directories(Saved("Animals", "Animals1.png"));
    SnapShotPanel* panel = Snap();
    ASSERT_NE(panel, nullptr);
    logs.clear();
    panel->_saveBtn->Press();
    Step();
    EXPECT_TRUE(panel->_saveBtn->interactable());
    EXPECT_FALSE(panel->_saveDisableObject->activeSelf());
    EXPECT_TRUE(Logged("the drawing was not saved"));
    EXPECT_EQ(Plays("draw_save_failed"), 1u);
    EXPECT_EQ(Plays("draw_saved"), 0u);
    // Once the way is clear, the same snapshot saves.
    fs::remove(Saved("Animals", "Animals1.png"));
    panel->_saveBtn->Press();
    Step();
    EXPECT_TRUE(fs::is_regular_file(Saved("Animals", "Animals1.png")));
    EXPECT_FALSE(panel->_saveBtn->interactable());
}

TEST_F(DrawUITest, TheShareImageIsTheSnapshotInItsFrame) {
    Open(DRAW_PAINT_SCENE, Drawing(CategoryIds::Animals, 0));
    ASSERT_NE(Snap(), nullptr);
    // Snap() alone has to produce this file; Share is not pressed in this case.
    const fs::path share = dir / "cache" / "ShareDraw.png";
    ASSERT_TRUE(fs::is_regular_file(share));
    auto image = FileSystem::LoadTexture(share.string(), false);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 1280);
    EXPECT_EQ(image->height(), 840);
    // The middle of the window is the captured colour.
    zv::Color32 middle = image->GetPixel32(640, 424);
    EXPECT_EQ(middle.r, 200);
    EXPECT_EQ(middle.g, 120);
    EXPECT_EQ(middle.b, 40);
}

TEST_F(DrawUITest, SharingAsksTheParentalGateFirst) {
    Open(DRAW_PAINT_SCENE, Drawing(CategoryIds::Animals, 0));
    SnapShotPanel* panel = Snap();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->_parental, nullptr);
    zv::GameObject* gate = panel->_parental->parentalPanel.get();
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(gate->activeSelf());
    panel->_shareBtn->Press();
    Step();
    EXPECT_TRUE(gate->activeSelf());
    EXPECT_FALSE(Logged("Share:"));  // nothing goes out before the gate is passed
}

TEST(SnapShotFrameTest, TheFrameLiesOverThePictureWhichFillsTheWindow) {
    zv::Texture2D picture(4, 2, zv::TextureFormat::RGB24);
    picture.Fill({0, 0, 255, 255});
    zv::Texture2D frame(6, 4);
    frame.Fill({255, 0, 0, 255});
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 5; ++x) frame.SetPixel32(x, y, {0, 0, 0, 0});
    frame.SetPixel32(2, 1, {64, 0, 0, 128});  // half see-through, premultiplied
    // The window starts at (1, 1) and is 4 x 2, so the picture's pixel (0, 0) lands on the frame's
    // pixel (1, 1).
    auto out = SnapShotPanel::FramePicture(picture, frame, {1, 1, 4, 2});
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->format(), zv::TextureFormat::RGB24);
    EXPECT_EQ(out->GetPixel32(0, 0), (zv::Color32{255, 0, 0, 255}));
    EXPECT_EQ(out->GetPixel32(1, 1), (zv::Color32{0, 0, 255, 255}));
    // Premultiplied blend: the frame's 64 red is added as it is, and the picture's blue keeps (255
    // - 128) / 255 of its 255, which is 127. Scaling the red by alpha again would give about 32.
    EXPECT_EQ(out->GetPixel32(2, 1), (zv::Color32{64, 0, 127, 255}));
    // From x = 3 a window 4 wide ends at 7, past the frame's width of 6, so no picture is made.
    EXPECT_EQ(SnapShotPanel::FramePicture(picture, frame, {3, 1, 4, 2}), nullptr);
}

}  // namespace
}  // namespace zorvani::testing
