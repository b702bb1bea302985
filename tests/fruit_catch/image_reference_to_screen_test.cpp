/*
 * Checks that the component sets an object's x scale to the reference picture's width divided by
 * the screen's width, and that without a reference it leaves the scale alone and logs the fact.
 */
#include "fruit_catch/image_reference_to_screen.h"

#include <gtest/gtest.h>

#include "fruit_catch_fixture.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"

namespace zorvani::testing {
namespace {

class ImageReferenceToScreenTest : public FruitCatchTest {};

TEST_F(ImageReferenceToScreenTest, TakesTheReferencesWidthOverTheScreensAsItsXScale) {
    // The screen is 1600 wide and the picture 2400, so x becomes 2400 / 1600 = 1.5. The y scale
    // starts at 2 to show that it is kept.
    zv::Screen::SetSize(1600, 720);
    zv::GameObject* go = nullptr;
    {
        zv::World::BuildGuard guard(world);
        go = MakeRect("Wide", canvas->transform(), {640, 360}, {100, 100})->gameObject();
        go->transform()->set_localScale({1.f, 2.f, 1.f});
        go->AddComponent<ImageReferenceToScreen>()->sprite_reference =
            zv::Sprite::Create(zv::test::SolidTexture(2400, 4));
    }
    Step();
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(go->transform()->localScale().y, 2.f);
}

TEST_F(ImageReferenceToScreenTest, WithoutAReferenceTheScaleStays) {
    // Declared outside the block so that the object can still be reached after the guard has been
    // released, which has to happen before the step.
    zv::GameObject* go = nullptr;
    {
        zv::World::BuildGuard guard(world);
        go = MakeRect("Plain", canvas->transform(), {640, 360}, {100, 100})->gameObject();
        go->AddComponent<ImageReferenceToScreen>();
    }
    Step();
    EXPECT_EQ(go->transform()->localScale().x, 1.f);
    EXPECT_TRUE(Logged("no reference picture"));
}

}  // namespace
}  // namespace zorvani::testing
