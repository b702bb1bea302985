/*
 * Checks the widgets that put localized texts and pictures into the label component on the same
 * object. MakeLabel builds such an object, and the service from the fixture supplies the content,
 * before or after the widget wakes. The tests vary that order, switch languages and toggle
 * widgets, then read the label to see whether it was refreshed. The last test stands apart and
 * compares the id enums with the dictionary keys.
 */
#include "localization/localize_widgets.h"

#include <gtest/gtest.h>

#include "localization_fixture.h"

namespace zorvani::testing {
namespace {

class LocalizeWidgetsTest : public LocalizationTest {
  protected:
    // A label object with its widget, woken together as a scene builder would.
    template <class Label, class Widget, class Id>
    std::pair<zv::Ref<Label>, zv::Ref<Widget>> MakeLabel(Id id, bool active = true) {
        // The handles are declared before the guard, so on return the guard ends first, with the
        // label and widget both attached. An inactive object is built the same way but stays
        // asleep.
        zv::Ref<Label> label;
        zv::Ref<Widget> widget;
        zv::World::BuildGuard guard(world);
        zv::GameObject* go = zv::GameObject::CreateUI("Label", nullptr);
        go->SetActive(active);
        label = go->AddComponent<Label>();
        widget = go->AddComponent<Widget>(id);
        return {label, widget};
    }
};

TEST_F(LocalizeWidgetsTest, TextWidgetsShowTheirTextAndFollowALanguageChange) {
    auto service = StartService();
    auto [text, plain] = MakeLabel<zv::Text, LocalizeText>(LocalizationIds::Good_Job);
    auto [rich, fancy] = MakeLabel<zv::RichText, LocalizeRichText>(LocalizationIds::Good_Job);
    EXPECT_EQ(plain->id(), "Good_Job");
    EXPECT_EQ(text->text, "Good job!");
    EXPECT_EQ(rich->text, "Good job!");

    service->ChangeToNextLanguage();
    EXPECT_EQ(text->text, "¡Buen trabajo!");
    EXPECT_EQ(rich->text, "¡Buen trabajo!");
}

TEST_F(LocalizeWidgetsTest, ImageWidgetShowsThePictureOrNone) {
    auto service = StartService();
    auto [image, flag] = MakeLabel<zv::Image, LocalizeImage>(LocalizationSpritesIds::FlagImage);
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite, service->FindImageForId("FlagImage"));

    EXPECT_TRUE(image->enabled());

    // TitleImage has no dictionary entry, so besides having no sprite the image component is
    // switched off.
    auto [other, title] = MakeLabel<zv::Image, LocalizeImage>(LocalizationSpritesIds::TitleImage);
    EXPECT_EQ(other->sprite, nullptr);
    EXPECT_FALSE(other->enabled());
}

// SetId changes idList only, while lookups keep using the id given at creation. Spanish has no
// Welcome entry, so using the new id would show the placeholder here, both after the language
// change and after re-enabling.
TEST_F(LocalizeWidgetsTest, SetIdKeepsTheIdTheWidgetWasCreatedWith) {
    auto service = StartService();
    auto [text, widget] = MakeLabel<zv::Text, LocalizeText>(LocalizationIds::Good_Job);
    widget->SetId(LocalizationIds::Welcome);
    EXPECT_EQ(widget->idList, LocalizationIds::Welcome);
    EXPECT_EQ(widget->id(), "Good_Job");

    service->ChangeToNextLanguage();
    EXPECT_EQ(text->text, "¡Buen trabajo!");
    widget->set_enabled(false);
    widget->set_enabled(true);
    EXPECT_EQ(text->text, "¡Buen trabajo!");
}

TEST_F(LocalizeWidgetsTest, WithoutAServiceTextsAreEmptyAndPicturesNone) {
    auto [text, plain] = MakeLabel<zv::Text, LocalizeText>(LocalizationIds::Good_Job);
    auto [image, flag] = MakeLabel<zv::Image, LocalizeImage>(LocalizationSpritesIds::FlagImage);
    // Without a service the text is empty, not the "Not found translation" placeholder that a
    // service returns.
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_FALSE(image->enabled());
}

TEST_F(LocalizeWidgetsTest, WidgetsWokenBeforeTheServiceAreFilledWhenItStarts) {
    auto [text, plain] = MakeLabel<zv::Text, LocalizeText>(LocalizationIds::Good_Job);
    StartService();
    EXPECT_EQ(text->text, "Good job!");
}

// The language change passes the inactive widget by, leaving its text empty. Activation alone
// fetches the current language's text, with no frame run in between.
TEST_F(LocalizeWidgetsTest, InactiveWidgetsCatchUpWhenEnabled) {
    auto service = StartService();
    auto [text, widget] = MakeLabel<zv::Text, LocalizeText>(LocalizationIds::Good_Job, false);
    service->ChangeToNextLanguage();
    EXPECT_EQ(text->text, "");
    text->gameObject()->SetActive(true);
    EXPECT_EQ(text->text, "¡Buen trabajo!");
}

TEST_F(LocalizeWidgetsTest, WidgetWithoutItsLabelDoesNothing) {
    StartService();
    zv::Ref<LocalizeText> widget;
    {
        // The inner scope ends the guard, so the widget has already woken without a label before
        // it is checked and called directly.
        zv::World::BuildGuard guard(world);
        widget = zv::GameObject::CreateUI("Bare", nullptr)
                     ->AddComponent<LocalizeText>(LocalizationIds::Good_Job);
    }
    ASSERT_TRUE(widget);
    widget->SetLocalizedResource();
    EXPECT_EQ(widget->id(), "Good_Job");
}

TEST(LocalizationIdNames, AreTheDictionaryKeys) {
    EXPECT_EQ(NameOf(LocalizationIds::Zorvani), "Zorvani");
    EXPECT_EQ(NameOf(LocalizationIds::buencompañero), "buencompañero");
    EXPECT_EQ(NameOf(LocalizationIds::New), "New");
    EXPECT_EQ(NameOf(LocalizationIds::GameName_ShapesGame), "GameName_ShapesGame");
    EXPECT_EQ(NameOf(LocalizationSpritesIds::TitleImage), "TitleImage");
    EXPECT_EQ(NameOf(LocalizationSpritesIds::Game_Title_FruitsCatch), "Game_Title_FruitsCatch");
    // The count value cast to an id is not a real entry and must give an empty name.
    EXPECT_EQ(NameOf(static_cast<LocalizationIds>(LOCALIZATION_ID_COUNT)), "");
    // These totals have to change together with the enums when ids are added or removed.
    EXPECT_EQ(AllLocalizationIds().size(), 103u);
    EXPECT_EQ(AllLocalizationSpritesIds().size(), 30u);
}

}  // namespace
}  // namespace zorvani::testing
