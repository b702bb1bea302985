/*
 * Builds the tutorial in layers: HandPicture makes one image, BuildHand joins the ring with the
 * open and pressed hands, BuildPressHand adds the clip and its end handler, and BuildTutorial puts
 * a hand under a controller. Both hand pictures have their pivot at the fingertip and sit on the
 * hand object's origin, so moving or scaling that object keeps the fingertip on the point it
 * shows.
 */
#include "common_ui/tutorial_hand.h"

#include "common_ui/effect_clips.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/render/texture.h"
#include "platform/services/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {
namespace {

constexpr zv::Vector2 HAND_SIZE{160.f, 160.f};
// Fingertips in the pictures, from their bottom-left corner as a share of their size.
constexpr zv::Vector2 HAND_TIP{60.f / 160.f, 1.f - 12.f / 160.f};
// This tip lies 10 units lower in its picture than the open hand's, giving a pivot height of
// 0.8625 against 0.925. With one shared pivot the fingertip would jump when the pictures swap.
constexpr zv::Vector2 HAND_PRESSED_TIP{60.f / 160.f, 1.f - 22.f / 160.f};
constexpr zv::Vector2 RING_SIZE{120.f, 120.f};

zv::Image* HandPicture(zv::Transform* parent, std::string name, const char* sprite,
                       zv::Vector2 pivot, zv::Vector2 size) {
    zv::GameObject* go = zv::GameObject::CreateUI(std::move(name), parent);
    auto* rect = static_cast<zv::RectTransform*>(go->transform());
    rect->SetAnchors({0.5f, 0.5f});
    rect->set_pivot(pivot);
    rect->set_sizeDelta(size);
    // No offset from the parent's centre, so the pivot itself lands on the hand's origin.
    rect->set_anchoredPosition({});
    auto* image = go->AddComponent<zv::Image>();
    image->sprite = zv::Resources::Load<zv::Sprite>(sprite);
    // The hand lies over the button it points at and must not take its presses.
    image->raycastTarget = false;
    return image;
}

}  // namespace

zv::GameObject* BuildHand(zv::Transform* parent, std::string name) {
    zv::World::BuildGuard guard(zv::World::Current());
    zv::GameObject* hand = zv::GameObject::CreateUI(std::move(name), parent);
    auto* rect = static_cast<zv::RectTransform*>(hand->transform());
    rect->SetAnchors({0.5f, 0.5f});
    rect->set_sizeDelta({});
    zv::Image* ring =
        HandPicture(hand->transform(), "Ring", PRESS_RING_SPRITE, {0.5f, 0.5f}, RING_SIZE);
    // Starts clear, and stays so on a hand without the press clip.
    ring->color = zv::Color::white().WithAlpha(0.f);
    // The press clip finds "Ring", "Up" and "Down" by name, and BuildTutorial looks up "Up", so a
    // rename must be made in all these places.
    HandPicture(hand->transform(), "Up", HAND_SPRITE, HAND_TIP, HAND_SIZE);
    HandPicture(hand->transform(), "Down", HAND_PRESSED_SPRITE, HAND_PRESSED_TIP, HAND_SIZE)
        ->gameObject()
        ->SetActive(false);
    return hand;
}

zv::GameObject* BuildPressHand(zv::Transform* parent, std::string name) {
    zv::World::BuildGuard guard(zv::World::Current());
    zv::GameObject* hand = BuildHand(parent, std::move(name));
    hand->AddComponent<zv::Animator>()->set_controller(HandPressAnimatorController());
    hand->AddComponent<HandPress>();
    // Inactive until PressTutorial shows it; otherwise the clip would play before the wait is
    // over.
    hand->SetActive(false);
    return hand;
}

TutorialController* BuildTutorial(zv::Transform* parent, TypeTutorial type,
                                  zv::Transform* initPoint, zv::Transform* endPoint,
                                  zv::Button* btnToPress) {
    zv::World::BuildGuard guard(zv::World::Current());
    zv::GameObject* go = zv::GameObject::CreateUI("Tutorial", parent);
    static_cast<zv::RectTransform*>(go->transform())->Stretch();
    bool press = type == TypeTutorial::Press;
    zv::GameObject* hand = press ? BuildPressHand(go->transform()) : BuildHand(go->transform());
    auto* tutorial = go->AddComponent<TutorialController>();
    tutorial->type = type;
    // The points and the button may be null here, since they are tested when the gesture runs.
    // Press and Pixel need no end point, and only Pixel presses the button.
    tutorial->initPoint = initPoint;
    tutorial->endPoint = endPoint;
    tutorial->handTransform = hand->transform();
    tutorial->btnToPress = btnToPress;
    if (type == TypeTutorial::Pixel) {
        auto* picture = hand->transform()->Find("Up")->gameObject()->GetComponent<zv::Image>();
        tutorial->HandImage = picture;
        // Pixel shows its hand by enabling this image, so the hand object stays active. Nothing is
        // visible until then, as the ring is clear and "Down" is inactive.
        picture->set_enabled(false);
    } else if (!press) {
        // Move and MagicPaint show the hand themselves when they are ready; a press hand is
        // already inactive.
        hand->SetActive(false);
    }
    return tutorial;
}

}  // namespace zorvani
