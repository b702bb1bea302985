/*
 * Runs a particle effect from birth to drawing. Update passes the frame's delta to Simulate, which
 * first ages and moves the live particles and drops the expired ones, then emits new ones by rate,
 * distance travelled and bursts. Both Emit and the automatic emission end in EmitOne, where the
 * start values are sampled. Two flags split the life of an effect: _emittingCycle while new
 * particles may come, _playing until a finished cycle's last particle is gone. Draw turns the
 * particles into screen-facing quads.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"

namespace zv {

namespace {

constexpr float GRAVITY = 9.81f;

// White with a soft round falloff: what a particle looks like without a texture.
const Texture2D* SoftDot() {
    static const std::unique_ptr<Texture2D> dot = [] {
        constexpr int SIZE = 64;
        auto t = std::make_unique<Texture2D>(SIZE, SIZE);
        t->name = "ParticleSoftDot";
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                // Takes the pixel's centre into -1..1, so columns 0 and 63 land at -0.984 and
                // 0.984 and the dot is symmetric.
                float dx = (static_cast<float>(x) + 0.5f) / SIZE * 2.f - 1.f;
                float dy = (static_cast<float>(y) + 0.5f) / SIZE * 2.f - 1.f;
                // f is 1 at the centre and 0 from the inscribed circle outwards; the cubic below
                // flattens both ends, so f = 0.5 gives alpha 128 and the rim has no visible edge.
                float f = Mathf::Clamp01(1.f - std::sqrt(dx * dx + dy * dy));
                t->SetPixel32(x, y,
                              {255, 255, 255,
                               static_cast<uint8_t>(std::lround(255.f * f * f * (3.f - 2.f * f)))});
            }
        }
        t->Apply();
        return t;
    }();
    return dot.get();
}

Vector2 Direction(float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}

}  // namespace

float FloatRange::Sample() const {
    return min == max ? min : Random::Range(min, max);
}

// One random value blends all channels together, so the result lies on the line between the two
// colours.
Color ColorRange::Sample() const {
    if (a == b) return a;
    return Color::Lerp(a, b, Random::value());
}

void ParticleSystem::set_material(std::shared_ptr<Material> m) {
    _material = std::move(m);
    Touch();
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(main.useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

// Does nothing while a cycle is still emitting. Otherwise the cycle starts over from zero, and
// particles still alive from the last one stay.
void ParticleSystem::Play() {
    if (_playing && _emittingCycle) return;
    _playing = true;
    _emittingCycle = true;
    _time = 0.f;
    _rateCarry = 0.f;
    _distanceCarry = 0.f;
    // Forgetting the position keeps a move made while stopped from counting as distance travelled.
    _hasLastPosition = false;
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    _emittingCycle = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    _particles.clear();
    // Counted into ContentSignature, so clearing and then emitting the same number of particles
    // still changes it.
    ++_clears;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

// At maxParticles the new particle is dropped, not queued. Without a shape, and for Edge, the
// direction stays local +y.
void ParticleSystem::EmitOne() {
    if (static_cast<int>(_particles.size()) >= main.maxParticles) return;
    Vector2 p{0.f, 0.f}, dir{0.f, 1.f};
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleShapeType::Point:
                dir = Direction(Random::Range(0.f, shape.arc));
                break;
            case ParticleShapeType::Circle: {
                dir = Direction(Random::Range(0.f, shape.arc));
                // The square root spreads particles evenly over the area: a random 0.25 gives half
                // the radius, which encloses a quarter of the disc.
                float r =
                    shape.emitFromEdge ? shape.radius : shape.radius * std::sqrt(Random::value());
                p = dir * r;
                break;
            }
            case ParticleShapeType::Cone: {
                // Spread grows towards the rim, as rays from a point behind the base.
                float x = Random::Range(-shape.radius, shape.radius);
                // A zero radius cannot be divided by, so the share is drawn at random and the cone
                // still fans out from a point.
                float share = shape.radius > 0.f ? x / shape.radius : Random::Range(-1.f, 1.f);
                p = {x, 0.f};
                // With angle 25 the right rim fires at 65 degrees, the middle at 90 and the left
                // rim at 115.
                dir = Direction(90.f - shape.angle * share);
                break;
            }
            case ParticleShapeType::Edge:
                p = {Random::Range(-shape.radius, shape.radius), 0.f};
                break;
        }
    }
    Particle q{};
    Vector3 velocity = Vector3(dir) * main.startSpeed.Sample();
    q.position = Vector3(p);
    q.velocity = velocity;
    // World particles are converted once, at birth, so later moves of the transform don't drag
    // them along. Velocity is rotated but not scaled.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        q.position = transform()->TransformPoint(q.position);
        q.velocity = transform()->rotation() * velocity;
    }
    // The floor keeps Draw from dividing by zero in age / lifetime.
    q.lifetime = std::max(main.startLifetime.Sample(), 1e-4f);
    q.size = main.startSize.Sample();
    q.rotation = main.startRotation.Sample();
    q.angularVelocity =
        rotationOverLifetime.enabled ? rotationOverLifetime.angularVelocity.Sample() : 0.f;
    q.color = main.startColor.Sample();
    _particles.push_back(q);
}

void ParticleSystem::RunBursts(float from, float to) {
    for (const ParticleBurst& b : emission.bursts) {
        for (int k = 0; k < std::max(b.cycles, 1); ++k) {
            float at = b.time + static_cast<float>(k) * b.interval;
            // The window is half-open, so a burst on the border of two steps fires once.
            if (at >= from && at < to) Emit(b.count);
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.f) return;
    Vector3 gravity{0.f, -GRAVITY * main.gravityModifier, 0.f};
    // Turning gravity back by the transform's rotation cancels the rotation Draw applies, so it
    // still pulls down in the world.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local && gameObject())
        gravity = transform()->rotation().inverse() * gravity;
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    // Removal comes before emission, which frees room under maxParticles in the same step.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!_emittingCycle) {
        if (_particles.empty()) _playing = false;
        return;
    }
    if (emission.enabled) {
        // Fractions carry over between steps: at 10 per second and steps of 0.016 s each adds
        // 0.16, and the seventh reaches 1.12 and emits one.
        _rateCarry += emission.rateOverTime * dt;
        if (emission.rateOverDistance > 0.f) {
            Vector3 now = transform()->position();
            if (_hasLastPosition)
                _distanceCarry += Vector3::Distance(now, _lastPosition) * emission.rateOverDistance;
            _lastPosition = now;
            _hasLastPosition = true;
        }
        int n = static_cast<int>(_rateCarry) + static_cast<int>(_distanceCarry);
        _rateCarry -= std::floor(_rateCarry);
        _distanceCarry -= std::floor(_distanceCarry);
        Emit(n);
    }
    float from = _time;
    _time += dt;
    if (emission.enabled) RunBursts(from, std::min(_time, main.duration));
    if (_time < main.duration) return;
    if (!main.loop) {
        _time = main.duration;
        _emittingCycle = false;
        return;
    }
    // With duration 5, a step from 4.9 to 5.2 has already run the bursts in [4.9, 5); the wrap
    // runs those in [0, 0.2). A zero duration would never leave this loop.
    while (_time >= main.duration && main.duration > 0.f) {
        _time -= main.duration;
        if (emission.enabled) RunBursts(0.f, _time);
    }
}

uint64_t ParticleSystem::ContentSignature() const {
    uint64_t h = SignatureMix(_particles.size(), _clears);
    if (_material) h = SignatureMix(h, _material->version());
    return h;
}

void ParticleSystem::Draw(DrawList& list, const Camera& camera) {
    if (_particles.empty()) return;
    bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
    Matrix4x4 m = local ? camera.worldToScreenMatrix() * transform()->localToWorldMatrix()
                        : camera.worldToScreenMatrix();
    // The transform's x scale sizes the quads in both simulation spaces.
    float scale = std::fabs(transform()->lossyScale().x) * camera.pixelsPerUnit();
    const Texture2D* texture =
        _material && _material->mainTexture() ? _material->mainTexture().get() : SoftDot();
    BlendMode blend = _material ? _material->blendMode() : BlendMode::Alpha;
    Color tint = _material ? _material->color() : Color::white();
    for (const Particle& p : _particles) {
        float t = p.age / p.lifetime;
        float size = p.size * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(t) : 1.f);
        Color c = p.color * tint;
        if (colorOverLifetime.enabled) c = c * colorOverLifetime.color.Evaluate(t);
        Vector3 centre = m.MultiplyPoint(p.position);
        float h = 0.5f * size * scale;
        Vector2 ax = Direction(p.rotation) * h, ay = Direction(p.rotation + 90.f) * h;
        Vector2 o{centre.x, centre.y};
        const Vector2 corners[4] = {o - ax - ay, o - ax + ay, o + ax + ay, o + ax - ay};
        list.AddQuad(texture, blend, corners, Rect{0, 0, 1, 1}, Color32::From(c));
    }
}

}  // namespace zv
