/*
 * Runs a note figure from the pool to the screen and back. The controller takes a figure, gives it
 * a colour and shape, places it and activates it; the event at the end of its animation
 * deactivates it and queues it again. Figures are reused, so whatever a pick does not set carries
 * over from the last flight.
 */
#include "xylophone/musical_note.h"

#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/ui/image.h"

namespace zorvani {

void MusicalNote::Awake() {
    if (auto* anim = GetComponent<zv::Animator>())
        anim->AddEventHandler(std::string(END_ANIMATION_EVENT), this, [this] { OnEndAnimation(); });
}

void MusicalNote::SetColorNote(zv::Color c) {
    // Kept as well as applied, because ApplySprites tints the fill again whenever the shape
    // changes.
    _colorNote = c;
    if (zv::Image* fill = _colorSprite.get()) fill->color = c;
}

void MusicalNote::SetShape(std::shared_ptr<const NotaShape> newShape) {
    _shape = std::move(newShape);
    ApplySprites();
}

void MusicalNote::ApplySprites() {
    if (!_shape) return;
    if (zv::Image* outline = _shapeSprite.get()) outline->sprite = _shape->ShapeSprite;
    if (zv::Image* fill = _colorSprite.get()) {
        fill->sprite = _shape->BaseSprite;
        fill->color = _colorNote;
    }
}

void MusicalNote::SetRotation() {
    // The upper bound is exclusive for whole numbers, so the + 1 lets MAX_TILT itself come up.
    int tilt = zv::Random::Range(MIN_TILT, MAX_TILT + 1);
    SetRotation(zv::Quaternion::Euler({0.f, 0.f, static_cast<float>(tilt)}));
}

void MusicalNote::SetRotation(zv::Quaternion Rotation) {
    transform()->set_localRotation(Rotation);
}

// The pool's layer sits at the world origin unscaled in the scenes; placing in world space
// keeps a figure on its key even if a layer ever does not.
void MusicalNote::SetPosition(zv::Vector3 newpos, bool isCenter) {
    // Tilts anew on each placement, so a rotation set before this call is replaced.
    SetRotation();
    float offset = isCenter ? 0.f : zv::Random::Range(-OFFSET_RANGE, OFFSET_RANGE);
    zv::Transform* parent = transform()->parent();
    // The offset is in the parent's units and is turned into a world vector before it is added to
    // the world position; with no parent it is used as it is.
    zv::Vector3 right =
        parent ? parent->TransformVector({offset, 0.f, 0.f}) : zv::Vector3{offset, 0.f, 0.f};
    transform()->set_position(newpos + right);
}

void MusicalNote::Use() {
    gameObject()->SetActive(true);
}

void MusicalNote::OnEndAnimation() {
    // Deactivated before it is queued, so the pool gets it back already hidden; without a pool it
    // just stays inactive.
    gameObject()->SetActive(false);
    if (NotesController* pool = NotesController::Instance.get()) pool->Enqueue(this);
}

// ---- NotesController ----

void NotesController::Awake() {
    Instance = this;
    Pool<MusicalNote>::Awake();
}

void NotesController::OnDestroy() {
    // Clears the shared reference only if it still points here, so destroying an old controller
    // does not drop a newer one.
    if (Instance.get() == this) Instance.reset();
}

void NotesController::InstantiateAndEnqueue() {
    std::size_t before = FreeCount();
    Pool<MusicalNote>::InstantiateAndEnqueue();
    // Compares the free count instead of assuming success, so a call that added nothing to the
    // pool is not counted as a figure made.
    if (FreeCount() > before) ++_made;
}

void NotesController::PickItemAndUse(zv::Transform* transCaller, bool isCenter) {
    if (!transCaller) return;
    MusicalNote* note = GetItemFromPool();
    if (!note) return;
    itemPicked = note;
    // With an empty colour list the figure keeps the colour it had; the shape list below works the
    // same way.
    if (!_colors.empty())
        note->SetColorNote(_colors[static_cast<std::size_t>(
            zv::Random::Range(0, static_cast<int>(_colors.size())))]);
    if (!_shapes.empty())
        note->SetShape(_shapes[static_cast<std::size_t>(
            zv::Random::Range(0, static_cast<int>(_shapes.size())))]);
    // Look and place are set before Use activates the figure, so it does not appear with its
    // previous colour, shape or position.
    note->SetPosition(transCaller->position(), isCenter);
    note->Use();
}

}  // namespace zorvani
