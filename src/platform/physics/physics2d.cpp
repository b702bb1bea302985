/*
 * Simulates 2D bodies with Box2D and keeps them in step with the engine's components and
 * transforms. Component setters leave the bodies alone and only leave a mark; the next fixed step
 * rebuilds or moves what was marked, runs Box2D, writes dynamic bodies back to their transforms
 * and then calls the contact handlers. Box2D's own contact callbacks merely count touches per pair
 * of collider serials, so game code does not run while Box2D is in the middle of its work.
 * InstallPhysics2D ties a simulation to a world through a phase hook and a wake query, and
 * components find it through a registry.
 */
#include "platform/physics/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/time.h"
#include "platform/core/world.h"

namespace zv {
namespace {

// Also the answer of Physics2D::gravity() when the current world has no simulation.
constexpr Vector2 DEFAULT_GRAVITY{0.f, -9.81f};
// Shapes scaled towards zero (a fruit popping in) keep a sliver Box2D can still compute.
constexpr float MIN_HALF_EXTENT = 0.0025f;
// Repeated float additions can end a hair short of a full step; this lets such a step run in its
// own frame instead of one frame late.
constexpr float STEP_TOLERANCE = 1e-6f;
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;

// Serials are not reused, so a pair key cannot be mistaken for that of a new collider at a
// recycled address. They start at 1, which leaves 0 for a tag that is not filled in.
std::uint64_t NextColliderSerial() {
    static std::uint64_t next = 1;
    return next++;
}

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}

// The z angle of a full 3D rotation, read from where it turns the x axis.
float PlanarAngle(const Transform& t) {
    // A quarter turn about z takes the axis to (0, 1) and gives pi/2. The result is in radians
    // between -pi and pi.
    Vector3 right = t.rotation() * Vector3(1.f, 0.f, 0.f);
    return std::atan2(right.y, right.x);
}

// The tolerance grows with the scale but has a floor: 0.001 at scale 100, 0.00001 at scale 1 and
// below. The z scale is ignored because the shapes are flat.
bool SameScale(Vector3 a, Vector3 b) {
    return std::fabs(a.x - b.x) <= 1e-5f * std::max(1.f, std::fabs(a.x)) &&
           std::fabs(a.y - b.y) <= 1e-5f * std::max(1.f, std::fabs(a.y));
}

}  // namespace

// One Box2D world per engine world. Every object with colliders has a record; its bodies
// are rebuilt from the components whenever they change, and touching pairs are counted
// per collider, so a rebuild that ends and begins the same contact reports nothing.
class PhysicsWorld2D final : public b2ContactListener, public b2ContactFilter {
  public:
    explicit PhysicsWorld2D(World& world);
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    static PhysicsWorld2D* Current();

    // Rebuilds the object's bodies before the next step.
    void MarkDirty(GameObject* object) { Track(object).dirty = true; }
    // Makes sure the object is looked at in the next step (a pending MovePosition).
    void Watch(GameObject* object) { Track(object); }
    void Advance(float deltaTime);
    // Bodies that move (awake, not static) need steps; Box2D sends resting ones to sleep.
    bool Busy() {
        // The constructor turns sleeping off, so a single dynamic, kinematic or trigger body is
        // enough to keep frames coming.
        for (b2Body* b = _world.GetBodyList(); b; b = b->GetNext())
            if (b->GetType() != b2_staticBody && b->IsAwake()) return true;
        return false;
    }
    Collider2D* OverlapPoint(Vector2 point);
    bool Contains(const Collider2D& collider, Vector2 point);
    Vector2 gravity() const {
        b2Vec2 g = _world.GetGravity();
        return {g.x, g.y};
    }
    void set_gravity(Vector2 g) { _world.SetGravity(ToB2(g)); }

    void BeginContact(b2Contact* contact) override { Touch(contact, +1); }
    void EndContact(b2Contact* contact) override { Touch(contact, -1); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  private:
    struct Record;
    // Box2D keeps a raw pointer to this in the fixture's user data, so a tag needs a fixed address
    // and has to outlive its fixture. That is why records hold tags by unique_ptr.
    struct FixtureTag {
        Ref<Collider2D> collider;
        std::uint64_t serial = 0;
        // Compared as an identity in ShouldCollide; records are held by unique_ptr, so the address
        // stays the same when the record list shifts.
        const Record* record = nullptr;
        b2Fixture* fixture = nullptr;
    };
    // Dynamic bodies carry every fixture. Otherwise triggers ride a gravity-free dynamic
    // body placed at the transform (Box2D reports nothing between two non-dynamic bodies)
    // and solid shapes a static or kinematic one.
    struct Record {
        Ref<GameObject> object;
        b2Body* dynamicBody = nullptr;
        b2Body* sensorBody = nullptr;
        b2Body* solidBody = nullptr;
        std::vector<std::unique_ptr<FixtureTag>> tags;
        // The transform version the bodies were last matched to. A different one means the
        // transform changed outside WriteBack.
        std::uint64_t seenVersion = 0;
        // The scale built into the fixtures; Box2D cannot rescale them, so a change means a
        // rebuild.
        Vector3 scale;
        // Starts true, so a new record builds its bodies at its first sync.
        bool dirty = true;
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct Pair {
        Ref<Collider2D> a, b;
        // Contacts begun minus contacts ended; above 0 the two colliders touch.
        int touching = 0;
        // What the handlers were last told, which Dispatch compares with the present state.
        bool reported = false;
        // Fixed at the enter, so the exit goes to the same kind of handler even if isTrigger has
        // changed in between.
        bool trigger = false;
        // True while the key waits in _changed, which keeps it from being listed twice.
        bool queued = false;
    };

    Record& Track(GameObject* object);
    void Step();
    void Sync();
    bool SyncRecord(Record& rec);
    bool Rebuild(Record& rec);
    void DestroyBodies(Record& rec);
    b2Body* CreateBody(b2BodyType type, const Transform& t, float gravityScale);
    void AddFixture(Record& rec, b2Body* body, Collider2D* collider, Vector3 scale, float density);
    void Place(Record& rec, const Transform& t);
    void WriteBack();
    void Dispatch();
    void Notify(Collider2D* self, Collider2D* other, bool enter, bool trigger);
    void Touch(b2Contact* contact, int delta);
    static FixtureTag* TagOf(b2Fixture* f) {
        return reinterpret_cast<FixtureTag*>(f->GetUserData().pointer);
    }

    b2World _world;
    std::vector<std::unique_ptr<Record>> _records;
    std::map<PairKey, Pair> _pairs;
    std::vector<PairKey> _changed;
    std::vector<PairKey> _dispatching;
    // Game time not yet simulated, carried over to the next frame.
    float _accumulator = 0.f;
};

namespace {

struct InstalledPhysics {
    World* world;
    PhysicsWorld2D* physics;
};
std::vector<InstalledPhysics>& Registry() {
    static std::vector<InstalledPhysics> r;
    return r;
}

}  // namespace

PhysicsWorld2D::PhysicsWorld2D(World& world) : _world(ToB2(DEFAULT_GRAVITY)) {
    _world.SetContactListener(this);
    _world.SetContactFilter(this);
    // Bodies placed by their transforms never build up motion to stay awake, and a sleeping
    // pair is never re-checked; the scenes are small enough to keep everything awake.
    _world.SetAllowSleeping(false);
    Registry().push_back({&world, this});
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // _world is declared before the records and so is destroyed after them; with the listener
    // gone, Box2D cannot report contacts whose tags no longer exist.
    _world.SetContactListener(nullptr);
    std::erase_if(Registry(), [&](const InstalledPhysics& i) { return i.physics == this; });
}

PhysicsWorld2D* PhysicsWorld2D::Current() {
    // Asked first because World::Current() would create a fallback world, and a mere query should
    // not.
    if (!World::Exists()) return nullptr;
    World* w = &World::Current();
    for (const InstalledPhysics& i : Registry())
        if (i.world == w) return i.physics;
    return nullptr;
}

PhysicsWorld2D::Record& PhysicsWorld2D::Track(GameObject* object) {
    // One record per object, found by a linear search. The object must not be null, since that
    // would match a record whose object has been destroyed.
    for (auto& rec : _records)
        if (rec->object.get() == object) return *rec;
    _records.push_back(std::make_unique<Record>());
    _records.back()->object = object;
    return *_records.back();
}

// Game time in fixed steps: a paused game (time scale 0) neither moves nor reports.
void PhysicsWorld2D::Advance(float deltaTime) {
    if (deltaTime <= 0.f) return;
    _accumulator += deltaTime;
    int steps = 0;
    // If the step were 0.02 s, a frame of 0.05 s would run two steps and carry 0.01 s over. The
    // tolerance can leave the remainder slightly negative, which the next frame makes up.
    while (_accumulator + STEP_TOLERANCE >= Physics2D::FIXED_STEP &&
           steps < Physics2D::MAX_STEPS_PER_FRAME) {
        Step();
        _accumulator -= Physics2D::FIXED_STEP;
        ++steps;
    }
    // A full step left over means the step limit was reached. The backlog is dropped, so one slow
    // frame does not load the following ones with extra steps.
    if (_accumulator >= Physics2D::FIXED_STEP) _accumulator = 0.f;
}

// The order matters: Sync brings the components' changes to the bodies before they move, and
// WriteBack comes before Dispatch so that handlers read the new positions.
void PhysicsWorld2D::Step() {
    Sync();
    _world.Step(Physics2D::FIXED_STEP, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    WriteBack();
    Dispatch();
}

// ---- bodies from components ----

void PhysicsWorld2D::Sync() {
    for (std::size_t i = 0; i < _records.size();) {
        if (SyncRecord(*_records[i])) {
            ++i;
            continue;
        }
        // The bodies go before the record, because ending their contacts still reads its tags. The
        // index stays put, as the next record slides into this place.
        DestroyBodies(*_records[i]);
        _records.erase(_records.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// False when the record has nothing left to simulate.
bool PhysicsWorld2D::SyncRecord(Record& rec) {
    GameObject* go = rec.object.get();
    if (!go) return false;
    Transform* t = go->transform();
    Rigidbody2D* rb = go->GetComponent<Rigidbody2D>();
    // The target is used once and goes through the transform, so the checks below carry it to the
    // bodies. It is a jump rather than a sweep, and z is kept.
    if (rb && rb->_hasMoveTarget) {
        rb->_hasMoveTarget = false;
        Vector3 p = t->position();
        t->set_position({rb->_moveTarget.x, rb->_moveTarget.y, p.z});
    }
    // Comparing versions first avoids working out the scale of objects that have not changed.
    if (!rec.dirty && t->version() != rec.seenVersion && !SameScale(t->lossyScale(), rec.scale))
        rec.dirty = true;
    // A record that Watch made for an object with nothing to simulate starts dirty: its move has
    // been applied above, and the failed rebuild then removes it.
    if (rec.dirty) return Rebuild(rec);
    if (t->version() != rec.seenVersion) Place(rec, *t);
    // Without a dynamic body the flag stays set and the velocity waits in the component. A rebuild
    // applies it by itself.
    if (rb && rb->_velocityChanged && rec.dynamicBody) {
        rb->_velocityChanged = false;
        rec.dynamicBody->SetLinearVelocity(ToB2(rb->_velocity));
    }
    return true;
}

bool PhysicsWorld2D::Rebuild(Record& rec) {
    DestroyBodies(rec);
    rec.dirty = false;
    GameObject* go = rec.object.get();
    Transform* t = go->transform();
    Rigidbody2D* rb = go->GetComponent<Rigidbody2D>();
    // A switched-off rigidbody counts as absent, so the object's colliders become static ones. One
    // with simulated off takes its colliders out as well.
    if (rb && !rb->isActiveAndEnabled()) rb = nullptr;
    if (rb && !rb->simulated()) return false;
    std::vector<Collider2D*> colliders;
    for (Collider2D* c : go->GetComponents<Collider2D>())
        if (c->isActiveAndEnabled()) colliders.push_back(c);
    bool dynamic = rb && rb->bodyType() == Rigidbody2D::BodyType::Dynamic;
    // A dynamic body still falls without colliders; for other objects there would be nothing to
    // do.
    if (colliders.empty() && !dynamic) return false;

    rec.scale = t->lossyScale();
    rec.seenVersion = t->version();
    if (dynamic) {
        rec.dynamicBody = CreateBody(b2_dynamicBody, *t, rb->gravityScale());
        // WriteBack keeps _velocity up to date, so a body rebuilt in mid-flight carries on at the
        // speed it had.
        rec.dynamicBody->SetLinearVelocity(ToB2(rb->_velocity));
        rb->_velocityChanged = false;
        for (Collider2D* c : colliders) AddFixture(rec, rec.dynamicBody, c, rec.scale, 1.f);
        return true;
    }
    bool kinematic = rb && rb->bodyType() == Rigidbody2D::BodyType::Kinematic;
    for (Collider2D* c : colliders) {
        // A reference to the record's own field, so the first collider of each sort creates the
        // body and later ones share it: two triggers and a solid collider make one sensor body and
        // one solid body.
        b2Body*& body = c->isTrigger() ? rec.sensorBody : rec.solidBody;
        if (!body) {
            b2BodyType type = c->isTrigger() ? b2_dynamicBody
                              : kinematic    ? b2_kinematicBody
                                             : b2_staticBody;
            body = CreateBody(type, *t, 0.f);
        }
        AddFixture(rec, body, c, rec.scale, 0.f);
    }
    return true;
}

// Destroying a body ends its contacts through EndContact, which still reads the tags.
void PhysicsWorld2D::DestroyBodies(Record& rec) {
    for (b2Body** body : {&rec.dynamicBody, &rec.sensorBody, &rec.solidBody}) {
        if (!*body) continue;
        _world.DestroyBody(*body);
        *body = nullptr;
    }
    // Must follow the loop above, since the fixtures point at these tags until their bodies are
    // gone.
    rec.tags.clear();
}

b2Body* PhysicsWorld2D::CreateBody(b2BodyType type, const Transform& t, float gravityScale) {
    b2BodyDef def;
    def.type = type;
    Vector3 p = t.position();
    def.position = {p.x, p.y};
    def.angle = PlanarAngle(t);
    def.gravityScale = gravityScale;
    return _world.CreateBody(&def);
}

void PhysicsWorld2D::AddFixture(Record& rec, b2Body* body, Collider2D* collider, Vector3 scale,
                                float density) {
    ColliderShape2D s = collider->shape();
    // The sign of the scale is kept, so a mirrored object mirrors its offset: 0.5 at scale -2
    // becomes -1.
    Vector2 center{s.offset.x * scale.x, s.offset.y * scale.y};
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (s.kind == ColliderShape2D::Kind::Box) {
        // Box2D takes half sizes, which must be positive: size 1 at scale -2 gives 1, and size 1
        // at scale 0.001 gives 0.0005, which is raised to the minimum of 0.0025.
        float hx = std::max(std::fabs(s.size.x * scale.x) * 0.5f, MIN_HALF_EXTENT);
        float hy = std::max(std::fabs(s.size.y * scale.y) * 0.5f, MIN_HALF_EXTENT);
        box.SetAsBox(hx, hy, ToB2(center), 0.f);
        def.shape = &box;
    } else {
        // The larger axis decides, so a circle stays a circle: radius 0.5 at scale (1, 3) becomes
        // 1.5.
        float k = std::max(std::fabs(scale.x), std::fabs(scale.y));
        circle.m_radius = std::max(std::fabs(s.radius) * k, MIN_HALF_EXTENT);
        circle.m_p = ToB2(center);
        def.shape = &circle;
    }
    auto tag = std::make_unique<FixtureTag>();
    tag->collider = collider;
    tag->serial = collider->serial();
    tag->record = &rec;
    def.isSensor = collider->isTrigger();
    def.density = density;
    def.userData.pointer = reinterpret_cast<uintptr_t>(tag.get());
    // Box2D copies the shape, so the local box and circle may go out of scope. Moving the
    // unique_ptr below does not move the tag it owns.
    tag->fixture = body->CreateFixture(&def);
    rec.tags.push_back(std::move(tag));
}

// Bodies follow their transform; a dynamic one only when game code moved the object.
void PhysicsWorld2D::Place(Record& rec, const Transform& t) {
    Vector3 p = t.position();
    float angle = PlanarAngle(t);
    for (b2Body* body : {rec.dynamicBody, rec.sensorBody, rec.solidBody})
        if (body) body->SetTransform({p.x, p.y}, angle);
    // Recorded so that the same move is not applied again at the next step.
    rec.seenVersion = t.version();
}

void PhysicsWorld2D::WriteBack() {
    for (auto& rec : _records) {
        GameObject* go = rec->object.get();
        if (!go || !rec->dynamicBody || rec->dirty) continue;
        Transform* t = go->transform();
        b2Vec2 p = rec->dynamicBody->GetPosition();
        Vector3 old = t->position();
        // Written only on a difference, so an object at rest does not look moved to others. The
        // old z is kept, as Box2D knows nothing of it.
        if (old.x != p.x || old.y != p.y) t->set_position({p.x, p.y, old.z});
        float angle = rec->dynamicBody->GetAngle();
        if (std::fabs(angle - PlanarAngle(*t)) > 1e-6f)
            t->set_rotation(Quaternion::Euler(0.f, 0.f, angle * Mathf::Rad2Deg));
        // Taken after the writes above; otherwise the next Sync would take the simulation's own
        // move for one made by game code.
        rec->seenVersion = t->version();
        if (auto* rb = go->GetComponent<Rigidbody2D>()) {
            b2Vec2 v = rec->dynamicBody->GetLinearVelocity();
            rb->_velocity = {v.x, v.y};
        }
    }
}

bool PhysicsWorld2D::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Colliders of one object never touch each other.
    if (TagOf(a)->record == TagOf(b)->record) return false;
    return b2ContactFilter::ShouldCollide(a, b);
}

// ---- contacts ----

// Box2D calls this inside Step and while bodies are destroyed: only count, never call out.
void PhysicsWorld2D::Touch(b2Contact* contact, int delta) {
    FixtureTag* ta = TagOf(contact->GetFixtureA());
    FixtureTag* tb = TagOf(contact->GetFixtureB());
    // Box2D may name the two fixtures in either order. Sorting by serial gives 7 and 3 the same
    // key as 3 and 7.
    if (ta->serial > tb->serial) std::swap(ta, tb);
    PairKey key{ta->serial, tb->serial};
    auto it = _pairs.find(key);
    if (it == _pairs.end()) {
        // An end for a pair that has no entry has nothing to undo.
        if (delta < 0) return;
        it = _pairs.emplace(key, Pair{ta->collider, tb->collider}).first;
    }
    it->second.touching += delta;
    if (it->second.queued) return;
    it->second.queued = true;
    _changed.push_back(key);
}

// After the step: pairs whose touching state changed report enter or exit to both sides.
// Handlers may destroy or switch off objects; that only marks records for the next step.
void PhysicsWorld2D::Dispatch() {
    // Swapped so that keys queued while handlers run land in the other list and do not disturb
    // this walk.
    _dispatching.swap(_changed);
    for (const PairKey& key : _dispatching) {
        auto it = _pairs.find(key);
        if (it == _pairs.end()) continue;
        Pair& p = it->second;
        p.queued = false;
        bool now = p.touching > 0;
        Collider2D* a = p.a.get();
        Collider2D* b = p.b.get();
        // A rebuild takes the count from 1 to 0 and back to 1, which equals the reported state, so
        // nobody is called. If either collider is gone there is no call, and the survivor gets no
        // exit.
        if (a && b && now != p.reported) {
            p.reported = now;
            if (now) p.trigger = a->isTrigger() || b->isTrigger();
            bool trigger = p.trigger;
            Ref<Collider2D> otherB = p.b;
            Notify(a, b, now, trigger);
            // The first side's handlers may have destroyed either collider, so both handles are
            // read again.
            if (Collider2D* bb = otherB.get(); bb && p.a) Notify(bb, p.a.get(), now, trigger);
        }
        // An entry that was queued again is kept, because its key is waiting for the next
        // Dispatch.
        if (!now && !p.queued) _pairs.erase(it);
    }
    _dispatching.clear();
}

void PhysicsWorld2D::Notify(Collider2D* self, Collider2D* other, bool enter, bool trigger) {
    // Gathered before the first call, since a handler may add or remove components on this very
    // object.
    std::vector<Ref<Component>> handlers;
    for (auto& c : self->gameObject()->components()) {
        if (!c->isActiveAndEnabled()) continue;
        bool wants = trigger ? dynamic_cast<ITriggerHandler2D*>(c.get()) != nullptr
                             : dynamic_cast<ICollisionHandler2D*>(c.get()) != nullptr;
        if (wants) handlers.emplace_back(c.get());
    }
    Ref<Collider2D> otherRef(other);
    for (const Ref<Component>& h : handlers) {
        Component* c = h.get();
        // Checked before each call: an earlier handler may have destroyed this one, switched it
        // off or destroyed the other collider.
        if (!c || !otherRef || !c->isActiveAndEnabled()) continue;
        if (trigger) {
            auto* t = dynamic_cast<ITriggerHandler2D*>(c);
            enter ? t->OnTriggerEnter2D(other) : t->OnTriggerExit2D(other);
        } else {
            auto* k = dynamic_cast<ICollisionHandler2D*>(c);
            enter ? k->OnCollisionEnter2D(other) : k->OnCollisionExit2D(other);
        }
    }
}

// ---- queries ----

bool PhysicsWorld2D::Contains(const Collider2D& collider, Vector2 point) {
    // Tests the fixture from the last sync, so a collider enabled since then is not found and a
    // resized one still has its old shape.
    for (auto& rec : _records)
        for (auto& tag : rec->tags)
            if (tag->collider.get() == &collider) return tag->fixture->TestPoint(ToB2(point));
    return false;
}

Collider2D* PhysicsWorld2D::OverlapPoint(Vector2 point) {
    struct Query : b2QueryCallback {
        b2Vec2 p;
        Collider2D* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = TagOf(f)->collider.get();
            // Returning true tells Box2D to go on and false stops it, so the first hit wins. Which
            // one that is among overlapping colliders follows Box2D's tree, not the drawing order.
            if (!c || !c->isActiveAndEnabled() || !f->TestPoint(p)) return true;
            found = c;
            return false;
        }
    } query;
    query.p = ToB2(point);
    b2AABB box;
    // The query needs an area, so the point gets a tiny box. It finds candidates by their bounds,
    // and TestPoint then decides on the real shape.
    box.lowerBound = {point.x - 1e-4f, point.y - 1e-4f};
    box.upperBound = {point.x + 1e-4f, point.y + 1e-4f};
    _world.QueryAABB(&query, box);
    return query.found;
}

// ---- components ----

namespace {
// Does nothing without a simulation, so InstallPhysics2D has to come before colliders are enabled;
// earlier ones stay unknown until something marks them again.
void MarkDirty(GameObject* go) {
    if (auto* pw = PhysicsWorld2D::Current()) pw->MarkDirty(go);
}
}  // namespace

Collider2D::Collider2D() : _serial(NextColliderSerial()) {}

void Collider2D::set_isTrigger(bool value) {
    if (_isTrigger == value) return;
    _isTrigger = value;
    ShapeChanged();
}

void Collider2D::set_offset(Vector2 value) {
    if (_offset == value) return;
    _offset = value;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    // A disabled collider needs no mark, because OnEnable makes one when it comes back.
    if (isActiveAndEnabled()) MarkDirty(gameObject());
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}
const std::string& Collider2D::tag() const {
    return gameObject()->tag();
}
bool Collider2D::CompareTag(std::string_view t) const {
    return gameObject()->CompareTag(t);
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    auto* pw = PhysicsWorld2D::Current();
    return pw && isActiveAndEnabled() && pw->Contains(*this, point);
}

void Collider2D::OnEnable() {
    MarkDirty(gameObject());
}
void Collider2D::OnDisable() {
    MarkDirty(gameObject());
}

void BoxCollider2D::set_size(Vector2 value) {
    if (_size == value) return;
    _size = value;
    ShapeChanged();
}
ColliderShape2D BoxCollider2D::shape() const {
    return {ColliderShape2D::Kind::Box, _size, 0.f, offset()};
}

void CircleCollider2D::set_radius(float value) {
    if (_radius == value) return;
    _radius = value;
    ShapeChanged();
}
ColliderShape2D CircleCollider2D::shape() const {
    return {ColliderShape2D::Kind::Circle, {}, _radius, offset()};
}

// The type decides which bodies an object gets, so a change takes effect through a rebuild at the
// next step.
void Rigidbody2D::set_bodyType(BodyType value) {
    if (_bodyType == value) return;
    _bodyType = value;
    if (isActiveAndEnabled()) MarkDirty(gameObject());
}

void Rigidbody2D::set_gravityScale(float value) {
    if (_gravityScale == value) return;
    _gravityScale = value;
    if (isActiveAndEnabled()) MarkDirty(gameObject());
}

void Rigidbody2D::set_simulated(bool value) {
    if (_simulated == value) return;
    _simulated = value;
    if (isActiveAndEnabled()) MarkDirty(gameObject());
}

Vector2 Rigidbody2D::velocity() const {
    return _velocity;
}
void Rigidbody2D::set_velocity(Vector2 value) {
    // Reads back at once, but reaches the body at the next step, after which WriteBack stores the
    // simulated value here.
    _velocity = value;
    _velocityChanged = true;
}

Vector2 Rigidbody2D::position() const {
    return transform()->position();
}

void Rigidbody2D::MovePosition(Vector2 target) {
    // Several calls before a step leave just the last target in force.
    _moveTarget = target;
    _hasMoveTarget = true;
    // An object with nothing in the simulation yet is still moved at the next step.
    if (auto* pw = PhysicsWorld2D::Current(); pw && isActiveAndEnabled()) pw->Watch(gameObject());
}

void Rigidbody2D::OnEnable() {
    MarkDirty(gameObject());
}
void Rigidbody2D::OnDisable() {
    MarkDirty(gameObject());
}

// ---- facade ----

Vector2 Physics2D::gravity() {
    auto* pw = PhysicsWorld2D::Current();
    return pw ? pw->gravity() : DEFAULT_GRAVITY;
}

void Physics2D::set_gravity(Vector2 value) {
    if (auto* pw = PhysicsWorld2D::Current()) pw->set_gravity(value);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    auto* pw = PhysicsWorld2D::Current();
    return pw ? pw->OverlapPoint(point) : nullptr;
}

void InstallPhysics2D(World& world) {
    // A second call for the same world changes nothing, so its objects are not simulated twice.
    for (const InstalledPhysics& i : Registry())
        if (i.world == &world) return;
    auto physics = std::make_shared<PhysicsWorld2D>(world);
    // The hook owns the simulation, so it goes with the world's hooks.
    world.AddPhaseHook(FramePhase::Physics, [physics] { physics->Advance(Time::deltaTime); });
    // Shares ownership with the phase hook, so the simulation lives until both are removed.
    // Infinity means physics asks for no frame of its own.
    world.AddWakeQuery(
        [physics] { return physics->Busy() ? 0.f : std::numeric_limits<float>::infinity(); });
}

}  // namespace zv
