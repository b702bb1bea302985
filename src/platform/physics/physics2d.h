// 2D physics on Box2D: colliders, rigid bodies, and trigger and contact callbacks per fixed step.
// Leaves out joints, polygon and edge colliders, layers, raycasts and physics materials.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/gameobject.h"
#include "platform/core/math.h"

namespace zv {

class Collider2D;
class Rigidbody2D;

// Implemented by components that want to hear about trigger overlaps of colliders on
// their own object; `other` is the collider on the other object.
class ITriggerHandler2D {
  public:
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

// The same for solid colliders that touch.
class ICollisionHandler2D {
  public:
    virtual ~ICollisionHandler2D() = default;
    virtual void OnCollisionEnter2D(Collider2D* /*other*/) {}
    virtual void OnCollisionExit2D(Collider2D* /*other*/) {}
};

// The shape a collider gives the simulation, in the object's local units (scaled by the
// transform when the body is built).
struct ColliderShape2D {
    enum class Kind { Box, Circle } kind = Kind::Box;
    Vector2 size;      // box
    float radius = 0;  // circle
    Vector2 offset;
};

// A shape on an object. Without a Rigidbody2D on the same object it is static: it follows
// its transform and is never pushed.
class Collider2D : public Behaviour {
  public:
    Collider2D();

    bool isTrigger() const { return _isTrigger; }
    void set_isTrigger(bool value);
    Vector2 offset() const { return _offset; }
    void set_offset(Vector2 value);

    Rigidbody2D* attachedRigidbody() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    // True when the world point lies inside the shape as the last physics step placed it.
    bool OverlapPoint(Vector2 point) const;

    virtual ColliderShape2D shape() const = 0;
    // Never reused within a run; pairs of touching colliders are keyed by it.
    std::uint64_t serial() const { return _serial; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // Shape setters call this so the body is rebuilt before the next step.
    void ShapeChanged();

  private:
    bool _isTrigger = false;
    Vector2 _offset;
    std::uint64_t _serial;
};

class BoxCollider2D : public Collider2D {
  public:
    Vector2 size() const { return _size; }
    void set_size(Vector2 value);
    ColliderShape2D shape() const override;

  private:
    Vector2 _size{1.f, 1.f};
};

class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return _radius; }
    void set_radius(float value);
    ColliderShape2D shape() const override;

  private:
    float _radius = 0.5f;
};

// Makes the colliders on its object move as one body. Dynamic bodies fall and are pushed,
// and write their pose back to the transform; kinematic and static ones follow their
// transform at each step.
class Rigidbody2D : public Component {
  public:
    enum class BodyType { Dynamic, Kinematic, Static };

    BodyType bodyType() const { return _bodyType; }
    void set_bodyType(BodyType value);
    float gravityScale() const { return _gravityScale; }
    void set_gravityScale(float value);
    // An unsimulated body has no contacts and does not move.
    bool simulated() const { return _simulated; }
    void set_simulated(bool value);
    Vector2 velocity() const;
    void set_velocity(Vector2 value);
    Vector2 position() const;
    // Moves the object to `target` at the next physics step.
    void MovePosition(Vector2 target);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld2D;
    BodyType _bodyType = BodyType::Dynamic;
    float _gravityScale = 1.f;
    bool _simulated = true;
    Vector2 _velocity;
    bool _velocityChanged = false;
    bool _hasMoveTarget = false;
    Vector2 _moveTarget;
};

struct Physics2D {
    static constexpr float FIXED_STEP = 1.f / 60.f;
    // Sub-steps one frame may run; a longer frame drops the rest.
    static constexpr int MAX_STEPS_PER_FRAME = 8;

    static Vector2 gravity();
    static void set_gravity(Vector2 value);
    // The first enabled collider containing the world point, or null.
    static Collider2D* OverlapPoint(Vector2 point);
};

// Steps `world`'s physics in FramePhase::Physics by Time::deltaTime, in fixed sub-steps, so a
// time scale of 0 steps and reports nothing. A second install is ignored.
void InstallPhysics2D(World& world);

}  // namespace zv
