// The little note figures a struck key lets float up: a random shape, colour and tilt, an
// animation that ends by handing the figure back, and the pool that keeps them (25 made up
// front, one more whenever all are in flight), so quick playing never makes or frees objects.
// Leaves out the animation's keys (the scene builds the template) and when a figure is asked for.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "common_ui/pool.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"

namespace zv {
class Image;
class Sprite;
}  // namespace zv

namespace zorvani {

// The fill picture is the shape's silhouette itself, so it needs no mask to stay inside.
struct NotaShape {
    std::shared_ptr<const zv::Sprite> ShapeSprite;  // ink silhouette a little wider, drawn under
    std::shared_ptr<const zv::Sprite> BaseSprite;   // white silhouette, tinted
};

class IItemEffectPoolable {
  public:
    virtual ~IItemEffectPoolable() = default;
    virtual void SetRotation(zv::Quaternion Rotation) = 0;
    virtual void Use() = 0;
    virtual void OnEndAnimation() = 0;
};

class MusicalNote : public zv::Behaviour, public IItemEffectPoolable {
  public:
    static constexpr std::string_view END_ANIMATION_EVENT = "OnEndAnimation";
    static constexpr int MIN_TILT = -65;
    static constexpr int MAX_TILT = 64;
    // Sideways spread of a figure that is not centred, in the pool layer's units.
    static constexpr float OFFSET_RANGE = 150.f;

    // Scene data.
    zv::Ref<zv::Image> _shapeSprite;
    zv::Ref<zv::Image> _colorSprite;

    zv::Color ColorNote() const { return _colorNote; }
    void SetColorNote(zv::Color c);
    const NotaShape* shape() const { return _shape.get(); }

    void SetShape(std::shared_ptr<const NotaShape> newShape);
    // Tilts the figure at random and puts it at `newpos` (a world position), moved sideways
    // at random unless centred.
    void SetPosition(zv::Vector3 newpos, bool isCenter);
    // A random whole-degree tilt about the screen axis.
    void SetRotation();
    void SetRotation(zv::Quaternion Rotation) override;
    void Use() override;
    void OnEndAnimation() override;

  protected:
    void Awake() override;

  private:
    void ApplySprites();

    zv::Color _colorNote = zv::Color::white();
    std::shared_ptr<const NotaShape> _shape;
};

class NotesController : public Pool<MusicalNote> {
  public:
    static inline zv::Ref<NotesController> Instance;

    // Scene data.
    std::vector<std::shared_ptr<const NotaShape>> _shapes;
    std::vector<zv::Color> _colors;

    // A figure of random shape and colour at the caller's place, started.
    void PickItemAndUse(zv::Transform* transCaller, bool isCenter);
    // Every figure made so far, idle or in flight.
    int made() const { return _made; }

    void InstantiateAndEnqueue() override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    int _made = 0;
};

}  // namespace zorvani
