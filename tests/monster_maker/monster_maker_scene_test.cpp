/*
 * Plays the monster maker scene without a display and checks the parts, sounds, scene loads and
 * picture files that come of it. SetUp opens the maker scene and finds the layer handler, which
 * the helpers then ask for layers and parts. Category and part choices raise a button's click
 * event directly, while taps and drags are fed as pointer events and so depend on where things lie
 * on screen. Shrinks, pop-ins and captures need frames to pass, so the steps between an action and
 * its check are part of the test. The picked part, the gallery picker and the render device are
 * reached through statics and outlive a scene, which is why letting go of them is tested or done
 * by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app_shell/analytics/time_controller.h"
#include "app_shell/scenes/parents_scenes.h"
#include "custom_pictures/gallery_picker.h"
#include "custom_pictures/image_cropper.h"
#include "monster_maker/category_selection.h"
#include "monster_maker/monster_layers.h"
#include "monster_maker/part_view.h"
#include "monster_maker_fixture.h"
#include "platform/core/scene.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/services/files.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zorvani::testing {
namespace {

namespace fs = std::filesystem;

class MonsterMakerSceneTest : public MonsterMakerTest {
  protected:
    void SetUp() override {
        UseAssets();
        // GTEST_SKIP inside UseAssets returns from that helper alone, so SetUp has to ask again
        // here; otherwise it would go on to open a scene that was not registered.
        if (IsSkipped()) return;
        Open(MONSTER_GAME_SCENE, 1.f);
        handler = zv::FindObjectOfType<MonsterLayerHandler>();
        ASSERT_NE(handler, nullptr);
    }
    void TearDown() override {
        // The picker is static: one installed by a test would still answer in the next test.
        GalleryPicker::Set(nullptr);
        MonsterMakerTest::TearDown();
    }

    // Raises the button's click event without a pointer, then steps time so the new category's
    // part buttons are there for ChoosePart.
    void ChooseCategory(Category category) {
        auto* button = zv::GameObject::Find("Category" + std::string(CategoryName(category)));
        // A fatal assertion in a helper ends the helper, not the test, so the caller runs on after
        // a missing button.
        ASSERT_NE(button, nullptr);
        button->GetComponent<zv::Button>()->onClick.Raise();
        StepSeconds(0.7f);
    }
    // Part `id` of the selected category, through its button.
    void ChoosePart(int id, float settle = 0.5f) {
        // The id is the part's index in the category's item list. The lookup goes by object name
        // and sees active objects, so the part's category has to be selected first.
        auto* button = zv::GameObject::Find("PartButton" + std::to_string(id));
        ASSERT_NE(button, nullptr);
        button->GetComponent<zv::Button>()->onClick.Raise();
        StepSeconds(settle);
    }
    std::vector<PartView*> PartsOf(Category category) const {
        std::vector<PartView*> parts;
        // The name test matters as much as the category: a PartView on an object not called "Part"
        // is not counted as placed on the monster.
        for (PartView* p : zv::FindObjectsOfType<PartView>())
            if (p->CategoryId() == category && p->gameObject()->name() == "Part")
                parts.push_back(p);
        return parts;
    }
    // Null means either no part or more than one, so a leftover duplicate fails the caller's check
    // instead of being hidden behind the first match.
    PartView* OnlyPart(Category category) const {
        std::vector<PartView*> parts = PartsOf(category);
        return parts.size() == 1 ? parts[0] : nullptr;
    }
    // A solid picture, so every touch on the part lands whatever its art.
    static void Solid(PartView* part) {
        auto texture = std::make_shared<zv::Texture2D>(200, 200);
        texture->Fill({255, 255, 255, 255});
        texture->Apply();
        part->SetSprite(zv::Sprite::Create(texture, 200.f));
    }
    // The first body on the monster, made solid; null when it did not come.
    PartView* PlaceSolidBody() {
        // Presses a body button only while Body is the selected category, as it is when the scene
        // opens.
        ChoosePart(0);
        PartView* body = OnlyPart(Category::Body);
        if (body) Solid(body);
        return body;
    }
    zv::Vector2 TrashCentre() const { return CentreOf(zv::GameObject::Find("Trash")->transform()); }
    MonsterBackgroundLayer* Background() const {
        return dynamic_cast<MonsterBackgroundLayer*>(handler->LayerOf(Category::Backgrounds));
    }

    // Belongs to the scene opened in SetUp. A test that loads a scene again must look up a new
    // handler before using one.
    MonsterLayerHandler* handler = nullptr;
};

TEST_F(MonsterMakerSceneTest, TheMakerOpensOnTheBodiesWithOneButtonPerPart) {
    auto* categories = zv::FindObjectOfType<SelectCategoryManager>();
    ASSERT_NE(categories, nullptr);
    EXPECT_EQ(categories->CategorySelected(), Category::Body);
    EXPECT_EQ(handler->GetItems(Category::Body).size(), 12u);
    // Only active buttons are found: one per part of the category.
    EXPECT_EQ(zv::FindObjectsOfType<PartChooseButton>().size(), 12u);
    ChooseCategory(Category::Accessory);
    EXPECT_EQ(zv::FindObjectsOfType<PartChooseButton>().size(), 16u);
    std::size_t parts = 0;
    // Casting the counter relies on the categories being numbered from 0 to CATEGORY_COUNT - 1
    // without gaps. The total is a lower bound, so more parts may be added, but the 12 bodies and
    // 16 accessories above are exact.
    for (int c = 0; c < CATEGORY_COUNT; ++c)
        parts += handler->GetItems(static_cast<Category>(c)).size();
    EXPECT_GE(parts, 60u);
}

TEST_F(MonsterMakerSceneTest, ThePlayTimeIsCountedUnderANameTheParentsCornerLists) {
    auto* timer = zv::FindObjectOfType<TimeController>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GameName, "Monster maker");
    // A name without an id here would have its time counted but would match no entry in the
    // parents' list.
    EXPECT_TRUE(PlayTimeNameId(timer->GameName).has_value());
}

TEST_F(MonsterMakerSceneTest, AFirstBodyPopsInAtOnceAndASecondTakesItsPlaceAfterTheShrink) {
    // With no settle time, the single step below shows the state right after the choice, before
    // the pop-in has run.
    ChoosePart(0, 0.f);
    Step();
    PartView* first = OnlyPart(Category::Body);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject()->activeSelf()) << "a first part shows at once";
    StepSeconds(0.3f);
    EXPECT_NEAR(first->transform()->localScale().x, 1.f, 1e-3f);
    // Moved and set to another size step so the checks at the end can tell what the second body
    // takes over: the position (40, -20) is kept, the size step goes back to 0.
    first->transform()->set_localPosition({40.f, -20.f, 0.f});
    first->ChangeScaleByValue(2);
    ChoosePart(3, 0.f);
    auto* layer = dynamic_cast<MonsterLayer*>(handler->LayerOf(Category::Body));
    ASSERT_NE(layer, nullptr);
    // Read from the layer because the waiting body is still inactive, and PartsOf finds active
    // objects.
    PartView* second = layer->_part.get();
    ASSERT_TRUE(second && second != first);
    EXPECT_TRUE(first->IsDeleting());
    EXPECT_FALSE(second->gameObject()->activeSelf()) << "waits for the old one to go";
    // The raw pointer cannot tell that its object is gone; the Ref turns false once the old body
    // is destroyed.
    zv::Ref<PartView> old = first;
    StepSeconds(0.2f);
    EXPECT_FALSE(old) << "the old body shrank away in 0.1 s";
    // The swap is bracketed, not tied to one frame: 0.2 s after the choice the new body still
    // waits, and at 0.35 s it must be showing.
    EXPECT_FALSE(second->gameObject()->activeSelf());
    StepSeconds(0.15f);
    EXPECT_TRUE(second->gameObject()->activeSelf());
    StepSeconds(0.3f);
    EXPECT_EQ(second->ID(), 3);
    EXPECT_EQ(second->_scaleAmount, 0);
    EXPECT_NEAR(second->transform()->localScale().x, second->_scaleConfig.Scales[0], 1e-3f);
    EXPECT_EQ(second->transform()->localPosition(), (zv::Vector3{40.f, -20.f, 0.f}));
    EXPECT_GE(Plays("monster_place"), 2);
}

TEST_F(MonsterMakerSceneTest, PartsStartAtTheirStandardSpotsOnTheBody) {
    ChoosePart(0);
    ChooseCategory(Category::Eyes);
    ChoosePart(1);
    ChooseCategory(Category::Mouth);
    ChoosePart(2);
    PartView* eyes = OnlyPart(Category::Eyes);
    PartView* mouth = OnlyPart(Category::Mouth);
    ASSERT_TRUE(eyes && mouth);
    // Compares the two heights instead of fixing them, so the standard spots can be tuned as long
    // as the eyes stay above the mouth.
    EXPECT_GT(eyes->transform()->localPosition().y, mouth->transform()->localPosition().y);
    EXPECT_EQ(eyes->transform()->localPosition().x, 0.f);
}

TEST_F(MonsterMakerSceneTest, AccessoriesPileUpOnePerKindAndTheSameKindReplacesInPlace) {
    ChooseCategory(Category::Accessory);
    const std::vector<ItemData>& items = handler->GetItems(Category::Accessory);
    // Finds the index of an item of one kind, passing over the first `skip` matches, or gives -1.
    // The countdown runs only when the kind matches, because && stops early: with skip 1 the first
    // hat lowers it to 0 and the second hat is returned.
    auto firstOf = [&](const std::string& kind, int skip = 0) {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i]._subCategory.Id() == kind && skip-- == 0) return static_cast<int>(i);
        return -1;
    };
    ChoosePart(firstOf("Hat"));
    ChoosePart(firstOf("Glasses"));
    ChoosePart(firstOf("Bow"));
    ASSERT_EQ(PartsOf(Category::Accessory).size(), 3u);
    PartView* hat = nullptr;
    for (PartView* p : PartsOf(Category::Accessory))
        if (p->SubCategoryValue() == "Hat") hat = p;
    ASSERT_NE(hat, nullptr);
    // An unusual spot, so a replacement that went to the standard hat position would be noticed.
    hat->transform()->set_localPosition({-30.f, 250.f, 0.f});
    // Long enough for the old hat to shrink away and the new one to appear, so the count of three
    // below holds no part that is on its way out.
    ChoosePart(firstOf("Hat", 1), 0.6f);
    std::vector<PartView*> worn = PartsOf(Category::Accessory);
    ASSERT_EQ(worn.size(), 3u);
    int hats = 0;
    for (PartView* p : worn)
        if (p->SubCategoryValue() == "Hat") {
            ++hats;
            EXPECT_EQ(p->ID(), firstOf("Hat", 1));
            EXPECT_EQ(p->transform()->localPosition(), (zv::Vector3{-30.f, 250.f, 0.f}));
        }
    EXPECT_EQ(hats, 1);
    // The wait after it lets the removed parts finish shrinking; until then they may still be
    // found.
    handler->Clear();
    StepSeconds(0.3f);
    EXPECT_TRUE(PartsOf(Category::Accessory).empty());
    ASSERT_NE(Background(), nullptr);
    EXPECT_TRUE(Background()->_part) << "clearing keeps the background";
}

TEST_F(MonsterMakerSceneTest, ATapCyclesThroughThreeSizesWithASoundAndTheBackgroundIgnoresTaps) {
    PartView* body = PlaceSolidBody();
    ASSERT_NE(body, nullptr);
    const zv::Vector2 at = CentreOf(body);
    const int before = Plays("monster_size");
    // The size step starts at 0 and wraps after the third tap: 1, 2, then 3 % 3 = 0. The 0.3 s
    // pause lets the scale reach its new value before it is compared.
    for (int tap = 1; tap <= 3; ++tap) {
        TapAt(at);
        StepSeconds(0.3f);
        EXPECT_EQ(body->_scaleAmount, tap % 3);
        EXPECT_NEAR(body->transform()->localScale().x, body->CurrentScale(), 1e-3f);
    }
    EXPECT_EQ(Plays("monster_size"), before + 3);
    PartView* background = Background()->_part.get();
    ASSERT_NE(background, nullptr);
    EXPECT_FALSE(background->_isScalable);
    // The sound count is the evidence that the tap did nothing: it must still be the three plays
    // made by the body.
    TapAt({250.f, 300.f});
    EXPECT_EQ(Plays("monster_size"), before + 3);
    EXPECT_EQ(background->transform()->localScale(), zv::Vector3::one());
    background->DeletePart();
    StepSeconds(0.3f);
    EXPECT_TRUE(Background()->_part) << "the background cannot be thrown away";
}

TEST_F(MonsterMakerSceneTest, ADragMovesAPartOverTheBackgroundOnlyAndTheTrashTakesIt) {
    PartView* body = PlaceSolidBody();
    ASSERT_NE(body, nullptr);
    zv::Vector2 start = CentreOf(body);
    const zv::Vector3 before = body->transform()->localPosition();
    // Drag makes 12 moves of 5 by 2.5 pixels, with a frame after each, so the part is dragged
    // along the way and does not jump to the end.
    Drag(start, start + zv::Vector2{60.f, 30.f});
    EXPECT_GT(body->transform()->localPosition().x, before.x + 40.f);
    // The part follows the finger one to one once the drag has started (the first few pixels
    // only tell a drag from a tap), though the monster is drawn smaller than its art.
    const zv::Vector2 moved = CentreOf(body) - start;
    EXPECT_NEAR(moved.x, 60.f, 6.f);
    EXPECT_NEAR(moved.y, 30.f, 3.f);
    EXPECT_FALSE(PartMovable::IsPick);
    EXPECT_EQ(body->GetComponent<zv::CanvasGroup>()->alpha, 1.f) << "opaque again after a drop";

    auto* trash = zv::GameObject::Find("Trash");
    // Taken again because the first drag moved the body; the old point might no longer touch it.
    start = CentreOf(body);
    // Held over the trash without letting go, so the pick and the grown trash can be checked
    // before the drop.
    Drag(start, TrashCentre(), false);
    EXPECT_TRUE(PartMovable::IsPick);
    EXPECT_EQ(PartMovable::CurrentPartView.get(), body);
    StepSeconds(0.2f);
    EXPECT_NEAR(trash->transform()->localScale().x, Trasher::GROWN, 1e-3f);
    // Counted before the release, so the check below sees the sound of this drop alone.
    const int trashed = Plays("monster_trash");
    MouseUp(TrashCentre());
    Step();
    EXPECT_FALSE(PartMovable::IsPick);
    EXPECT_EQ(Plays("monster_trash"), trashed + 1);
    EXPECT_FALSE(zv::FindObjectsOfType<PartBurst>().empty()) << "a burst where the part was";
    StepSeconds(0.6f);
    EXPECT_EQ(OnlyPart(Category::Body), nullptr);
    EXPECT_TRUE(zv::FindObjectsOfType<PartBurst>().empty());
    EXPECT_NEAR(trash->transform()->localScale().x, 1.f, 1e-3f);
    // An empty layer takes the next body at once again.
    ChoosePart(1, 0.f);
    Step();
    ASSERT_NE(OnlyPart(Category::Body), nullptr);
    EXPECT_TRUE(OnlyPart(Category::Body)->gameObject()->activeSelf());
}

TEST_F(MonsterMakerSceneTest, TheTrashOnlyGrowsUnderADraggedPart) {
    const zv::Vector2 at = TrashCentre();
    // Starts 200 pixels to the side and then moves on, so the pointer really enters the trash;
    // without a picked part that must not make it grow.
    MouseMove(at + zv::Vector2{200.f, 0.f});
    Step();
    MouseMove(at);
    StepSeconds(0.2f);
    EXPECT_NEAR(zv::GameObject::Find("Trash")->transform()->localScale().x, 1.f, 1e-3f);
}

TEST_F(MonsterMakerSceneTest, ThePickIsLetGoWhenTheDraggedPartGoesOrTheSceneIsLeft) {
    PartView* body = PlaceSolidBody();
    ASSERT_NE(body, nullptr);
    zv::Vector2 start = CentreOf(body);
    Drag(start, start + zv::Vector2{40.f, 0.f}, false);
    ASSERT_TRUE(PartMovable::IsPick);
    // Another body chosen mid-drag replaces the dragged one: the pick goes with it, so a drop
    // on the trash right after takes nothing, not the new body.
    ChoosePart(2, 0.f);
    // Checked with no settle time: the pick has to go when the replacement is chosen, not when the
    // old body has finished shrinking.
    EXPECT_FALSE(PartMovable::IsPick);
    EXPECT_FALSE(PartMovable::CurrentPartView);
    const zv::Vector2 trash = TrashCentre();
    for (int i = 1; i <= 6; ++i) {
        MouseMove(start + (trash - start) * (static_cast<float>(i) / 6.f));
        Step();
    }
    MouseUp(trash);
    StepSeconds(0.5f);
    auto* layer = dynamic_cast<MonsterLayer*>(handler->LayerOf(Category::Body));
    ASSERT_TRUE(layer && layer->_part);
    // The wait outlasts the swap, so a body taken by mistake would be deleted or on its way out by
    // now.
    EXPECT_EQ(layer->_part->ID(), 2);
    EXPECT_FALSE(layer->_part->IsDeleting());

    // Fetched again because the earlier pointer was to the replaced body, which no longer exists.
    body = OnlyPart(Category::Body);
    ASSERT_NE(body, nullptr);
    Solid(body);
    start = CentreOf(body);
    Drag(start, start + zv::Vector2{40.f, 0.f}, false);
    ASSERT_TRUE(PartMovable::IsPick);
    // The scene is left with the button still down, so no release event ever ends this drag. The
    // statics outlive the scene and would otherwise go on naming a part that went with it.
    world.LoadNow(MONSTER_SELECTION_SCENE);
    Step();
    EXPECT_FALSE(PartMovable::IsPick);
    EXPECT_FALSE(PartMovable::CurrentPartView);
}

TEST_F(MonsterMakerSceneTest, APhotoBackgroundStaysValidWhileAnotherIsPickedOrCancelled) {
    const fs::path photo = data.path() / "photo.png";
    {
        auto picture = Picture(64, 48, {200, 40, 40, 255});
        ASSERT_TRUE(zv::WriteFileAtomic(photo, picture->EncodeToPNG()));
    }
    // Answers the pick with this path, so the flow goes straight on to the cropper.
    GalleryPicker::Set(std::make_shared<FixedGalleryPicker>(photo.string()));
    ChooseCategory(Category::Backgrounds);
    MonsterBackgroundLayer* layer = Background();
    ASSERT_NE(layer, nullptr);
    auto* image = layer->_part->GetComponent<zv::Image>();
    // Kept to show that opening the cropper leaves the picture alone until Confirm.
    const auto stock = image->sprite;
    ChoosePart(MonsterBackgroundLayer::PHOTO_ENTRY);
    ASSERT_TRUE(ImageCropper::IsOpen());
    EXPECT_EQ(image->sprite, stock) << "the background waits for the crop";
    ImageCropper::Current()->Confirm();
    StepSeconds(0.2f);
    ASSERT_TRUE(layer->_texture);
    std::shared_ptr<zv::Texture2D> shown = layer->_texture;
    EXPECT_EQ(image->sprite->texture, shown);

    // A second pick, cancelled in the cropper: the photo stays, and stays alive past the
    // holder's release of what it held.
    ChoosePart(MonsterBackgroundLayer::PHOTO_ENTRY);
    ASSERT_TRUE(ImageCropper::IsOpen());
    ImageCropper::Current()->Cancel();
    // Goes a second past the delayed release, so a release that wrongly covered the shown photo
    // would have happened by now.
    StepSeconds(TextureLoader::RELEASE_DELAY + 1.f);
    EXPECT_EQ(image->sprite->texture, shown);
    EXPECT_EQ(layer->_texture, shown);
    // The local pointer keeps the texture object alive by itself, so its width is what tells that
    // the picture was not emptied.
    EXPECT_GT(shown->width(), 0);

    // A cancelled gallery pick changes nothing either.
    GalleryPicker::Set(std::make_shared<FixedGalleryPicker>(std::nullopt));
    // With no path picked the flow ends before the cropper, and the earlier photo has to outlast
    // the release delay here too.
    ChoosePart(MonsterBackgroundLayer::PHOTO_ENTRY);
    StepSeconds(TextureLoader::RELEASE_DELAY + 1.f);
    EXPECT_EQ(image->sprite->texture, shown);

    ChoosePart(2);
    EXPECT_FALSE(layer->_texture) << "a stock background lets the photo go";
    EXPECT_EQ(image->sprite, handler->GetItems(Category::Backgrounds)[2].ItemSprite());
}

// A display whose screen is one colour, noting what was read.
class ScreenOfOneColour : public zv::RenderDevice {
  public:
    // Fills exactly width times height pixels, as a real read would. The sides are widened before
    // multiplying, so the product is not worked out in int.
    bool ReadPixels(const zv::RenderTexture*, zv::RectInt rect,
                    std::vector<zv::Color32>& out) override {
        reads.push_back(rect);
        out.assign(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height),
                   {30, 200, 90, 255});
        return true;
    }
    // Reports success without drawing, so a capture can go on to the read.
    bool DrawToTarget(const zv::RenderTexture&, const zv::DrawList&,
                      std::optional<zv::Color>) override {
        return true;
    }
    std::vector<zv::RectInt> reads;
};

TEST_F(MonsterMakerSceneTest, TheCaptureIsTheMonsterAreaKeptAtSeventyPercentFromWideScreensOn) {
    const struct {
        int screenWidth, screenHeight, keptWidth;
    } cases[] = {{1280, 720, 760}, {2400, 1080, 1140}, {3200, 1800, 1330}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screenWidth);
        ScreenOfOneColour screen;
        zv::RenderDevice::SetCurrent(&screen);
        zv::Screen::SetSize(c.screenWidth, c.screenHeight);
        // Opened again after the device and size are set, so the layout is made for this screen.
        Open(MONSTER_GAME_SCENE, 0.5f);
        auto* shot = zv::FindObjectOfType<MonsterScreenshoot>();
        ASSERT_NE(shot, nullptr);
        // Measured before the capture, because a kept capture moves on to the viewer scene and the
        // area goes with the maker.
        const zv::Rect area = zv::UIRaycast::ScreenRectOf(shot->rt.get());
        shot->Capture();
        StepSeconds(0.8f);
        // The device is a local of this loop pass, so it has to be unset before it goes out of
        // scope.
        zv::RenderDevice::SetCurrent(nullptr);
        ASSERT_EQ(screen.reads.size(), 1u);
        EXPECT_EQ(screen.reads[0].x, static_cast<int>(area.x));
        EXPECT_EQ(screen.reads[0].width, static_cast<int>(area.width));
        std::shared_ptr<zv::Texture2D> kept = files.LoadByName(files.GetFileNameSelected());
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->width(), c.keptWidth);
        // The green of the faked screen, which shows that the file holds what was read and not a
        // blank picture.
        EXPECT_EQ(kept->GetPixel32(kept->width() / 2, kept->height() / 2).g, 200);
        EXPECT_EQ(loads.back(), MONSTER_DISPLAY_SCENE);
    }
    // The size is static, so later tests would otherwise be laid out for the last case.
    zv::Screen::SetSize(1280, 720);
}

TEST_F(MonsterMakerSceneTest, ACaptureThatCannotBeKeptStaysInTheMakerWithAGentleCue) {
    ChoosePart(0);
    auto* save = zv::GameObject::Find("SaveButton");
    ASSERT_NE(save, nullptr);
    // No display here: the screen cannot be read back, as a failed capture.
    save->GetComponent<zv::Button>()->onClick.Raise();
    Step();
    // Find passes over inactive objects, so null here means hidden, not destroyed.
    EXPECT_EQ(zv::GameObject::Find("SaveButton"), nullptr) << "hidden for the capture";
    StepSeconds(1.f);
    EXPECT_EQ(zv::SceneManager::ActiveSceneName(), MONSTER_GAME_SCENE);
    EXPECT_NE(zv::GameObject::Find("SaveButton"), nullptr) << "the buttons come back";
    EXPECT_NE(zv::GameObject::Find("Categories"), nullptr);
    EXPECT_EQ(Plays("monster_oops"), 1);
    // A failed capture must stop before anything touches the disk, even the making of the folder.
    EXPECT_FALSE(fs::exists(Folder()));
    EXPECT_TRUE(Logged("the monster was not kept"));
}

TEST_F(MonsterMakerSceneTest, AFailedWriteStaysInTheMakerAndAGoodOneOpensTheViewer) {
    auto* saver = zv::FindObjectOfType<MonsterSavePicture>();
    ASSERT_NE(saver, nullptr);
    // Puts the picture where the saver looks for it, so writing is tested without a capture.
    MonsterModulePicture::Shared().SaveTexture = Picture(76, 46);
    // The folder cannot be made: a file sits where it goes.
    { std::ofstream(Folder()) << "in the way"; }
    EXPECT_FALSE(saver->SaveTexture());
    StepSeconds(0.5f);
    EXPECT_EQ(zv::SceneManager::ActiveSceneName(), MONSTER_GAME_SCENE);
    // A failed write must leave the selection empty and the index at 0, so that the next try still
    // becomes Monster0.
    EXPECT_EQ(files.GetFileNameSelected(), "");
    EXPECT_EQ(index.LastIndexSaved(), 0);
    fs::remove(Folder());
    // The picture is not set again, so this also shows that the failed try kept it for another go.
    EXPECT_TRUE(saver->SaveTexture());
    StepSeconds(0.3f);
    EXPECT_EQ(files.GetFileNameSelected(), "Monster0.png");
    // The stored value is the next number to use, one past the file just written.
    EXPECT_EQ(index.LastIndexSaved(), 1);
    EXPECT_TRUE(fs::is_regular_file(Folder() / "Monster0.png"));
    EXPECT_EQ(loads.back(), MONSTER_DISPLAY_SCENE);
    EXPECT_EQ(Plays("monster_save"), 1);
}

}  // namespace
}  // namespace zorvani::testing
