// Particle effects for sparkles and bursts: emission by rate, distance or bursts, simple shapes,
// size and colour over life, gravity. Leaves out collisions, sub-emitters, noise and meshes.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/line_renderer.h"
#include "platform/render/renderer.h"

namespace zv {

class Material;

// A value picked uniformly between min and max (equal for a constant).
struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant reads like a plain float
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
    float Sample() const;
};

// A colour picked between two colours.
struct ColorRange {
    Color a = Color::white(), b = Color::white();
    ColorRange() = default;
    ColorRange(Color c) : a(c), b(c) {}  // NOLINT
    ColorRange(Color lo, Color hi) : a(lo), b(hi) {}
    Color Sample() const;
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
};

enum class ParticleSystemSimulationSpace { Local, World };
// Emission shapes in the xy plane; directions point along local +y unless radial.
enum class ParticleShapeType { Point, Circle, Cone, Edge };

class ParticleSystem : public WorldRenderer {
  public:
    struct MainModule {
        float duration = 5.f;
        bool loop = true;
        FloatRange startLifetime = 5.f;
        FloatRange startSpeed = 5.f;
        FloatRange startSize = 1.f;
        FloatRange startRotation = 0.f;  // degrees about z
        ColorRange startColor;
        float gravityModifier = 0.f;  // 1 is 9.81 world units per second squared, downwards
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        int maxParticles = 1000;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.f;     // per second
        float rateOverDistance = 0.f;  // per world unit the system moves
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleShapeType shapeType = ParticleShapeType::Cone;
        float radius = 1.f;
        float angle = 25.f;         // cone half-angle in degrees
        float arc = 360.f;          // circle and point: directions within this arc from +x
        bool emitFromEdge = false;  // circle: spawn on the rim instead of inside
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        LinearCurve size;
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;
    };
    struct RotationOverLifetimeModule {
        bool enabled = false;
        FloatRange angularVelocity = 0.f;  // degrees per second
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    SizeOverLifetimeModule sizeOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;
    RotationOverLifetimeModule rotationOverLifetime;

    // Texture (a soft dot when none), tint and blend of every particle.
    const std::shared_ptr<Material>& material() const { return _material; }
    void set_material(std::shared_ptr<Material> m);

    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances the simulation (the frame does this with the game's delta time).
    void Simulate(float dt);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _playing && _emittingCycle; }
    bool isStopped() const { return !_playing && _particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    // Seconds into the current cycle.
    float time() const { return _time; }

    struct Particle {
        Vector3 position;  // local or world, after the simulation space
        Vector3 velocity;
        float lifetime;
        float age;
        float size;
        float rotation;
        float angularVelocity;
        Color color;
    };
    const std::vector<Particle>& particles() const { return _particles; }

    void Draw(DrawList& list, const Camera& camera) override;

  protected:
    void OnEnable() override;
    void Update() override;
    uint64_t ContentSignature() const override;
    bool Animating() const override { return !_particles.empty(); }
    // A stopped system without particles has nothing to simulate.
    bool Idle() const override { return isStopped(); }

  private:
    void EmitOne();
    void RunBursts(float from, float to);

    std::shared_ptr<Material> _material;
    std::vector<Particle> _particles;
    bool _playing = false;
    bool _emittingCycle = false;
    float _time = 0.f;
    float _rateCarry = 0.f;
    float _distanceCarry = 0.f;
    Vector3 _lastPosition;
    bool _hasLastPosition = false;
    uint64_t _clears = 0;
};

}  // namespace zv
