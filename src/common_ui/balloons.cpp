/*
 * Runs the balloons of the win panel. On each show the panel colours its balloons and activates
 * them; each one resets itself, draws a speed and rises every frame until it is tapped or hidden.
 * A tap raises Popped, which the pop effect listens to from its Awake on, and the effect places a
 * burst from a small pool at the balloon.
 */
#include "common_ui/balloons.h"

#include "common_ui/effect_sound.h"
#include "common_ui/world_units.h"
#include "platform/audio/audio.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace zorvani {
namespace {

// Where the body of the balloon sits above its centre, as a share of its height (the string
// hangs below).
constexpr float BODY_CENTRE_OFFSET = 0.11f;

}  // namespace

void Globo::Awake() {
    _image = GetComponent<zv::Image>();
    _rectTransf = dynamic_cast<zv::RectTransform*>(transform());
    _initialPos = transform()->localPosition();
    if (_rectTransf) _initialAnchored = _rectTransf->anchoredPosition();
}

void Globo::OnEnable() {
    ReturnToStart();
    // The integer range leaves out its upper end, so the + 1 lets 8 be drawn: speeds are whole
    // numbers from 4 to 8.
    speed = static_cast<float>(zv::Random::Range(MIN_SPEED, MAX_SPEED + 1));
}

void Globo::Update() {
    // After a long stall a balloon moves by one second's worth at most, 8 world units at top
    // speed.
    float dt = zv::Mathf::Clamp(zv::Time::deltaTime, 0.f, 1.f);
    transform()->Translate({0.f, speed * dt * WorldUnitLength(*this), 0.f});
}

void Globo::OnDisable() {
    ReturnToStart();
}

void Globo::ReturnToStart() {
    if (_rectTransf) {
        _rectTransf->set_anchoredPosition(_initialAnchored);
        return;
    }
    transform()->set_localPosition(_initialPos);
}

void Globo::SetColor(zv::Color color) {
    // The layer colours its balloons as it wakes, possibly before they have woken themselves.
    if (!_image) _image = GetComponent<zv::Image>();
    if (_image) _image->color = color;
}

zv::Color Globo::color() const {
    return _image ? _image->color : zv::Color::white();
}

void Globo::OnPointerClick(zv::PointerEventData&) {
    // Listeners must run first: deactivating the balloon sends it back to its start, and the burst
    // would appear there instead of where it was tapped.
    Popped.Raise(*this);
    gameObject()->SetActive(false);
}

void GlobosPanel::Awake() {
    // The true includes inactive balloons, so ones hidden at this moment are collected too.
    for (Globo* g : gameObject()->GetComponentsInChildren<Globo>(true)) _globos.emplace_back(g);
}

void GlobosPanel::OnEnable() {
    for (auto& g : _globos) {
        if (!g) continue;
        if (colors) g->SetColor(colors->RandomColor());
        // This brings back the balloons popped during the previous show.
        g->gameObject()->SetActive(true);
    }
}

void BalloonPopEffect::Awake() {
    for (Globo* g : gameObject()->GetComponentsInChildren<Globo>(true))
        g->Popped.Subscribe(this, [this](Globo& popped) { PlayAt(popped); });
}

void BalloonPopEffect::OnDisable() {
    for (auto& burst : bursts)
        if (burst) burst->SetActive(false);
}

void BalloonPopEffect::PlayAt(const Globo& balloon) {
    PlayEffectSound(GetComponent<zv::AudioSource>(), popClip);
    if (bursts.empty()) return;
    // Bursts are used in turn: with three, the fourth pop takes the first again. The counter moves
    // on even if this slot is empty, so the next pop tries another.
    zv::GameObject* burst = bursts[_next % bursts.size()].get();
    ++_next;
    if (!burst) return;
    float height = 0.f;
    if (auto* rect = dynamic_cast<zv::RectTransform*>(balloon.transform()))
        height = rect->rect().height;
    // A balloon 200 high gets its burst 22 units above its centre, in its own space; without a
    // RectTransform the height is 0 and the burst sits at its origin.
    burst->transform()->set_position(
        balloon.transform()->TransformPoint({0.f, height * BODY_CENTRE_OFFSET, 0.f}));
    if (zv::Transform* tinted = burst->transform()->Find(tintedChild))
        if (auto* image = tinted->gameObject()->GetComponent<zv::Image>())
            image->color = balloon.color();
    // Off and on again restarts a burst that is still playing.
    burst->SetActive(false);
    burst->SetActive(true);
}

}  // namespace zorvani
