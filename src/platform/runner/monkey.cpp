#include "platform/runner/monkey.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "platform/core/gameobject.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_raycast.h"

namespace zv {
namespace {

using T = InputEvent::Type;

constexpr int MAX_FINGERS = 10;
constexpr float STEP = 1.f / 60.f;
// The rest of the starts land anywhere, so empty space and decorations get pressed too.
constexpr float AIM_SHARE = 0.85f;
// Events per scene visit: enough for a few gestures, few enough to see every scene.
constexpr long long MIN_STAY = 6;
constexpr long long MAX_STAY = 600;
// Each time pressing an object made the game leave its scene, it is picked this much less.
constexpr float LEAVE_DAMPING = 2.f;

enum Role : unsigned { PRESS = 1, DRAG = 2, DROP = 4 };

unsigned RolesOf(const GameObject* go) {
    unsigned roles = 0;
    for (auto& c : go->components()) {
        if (!c->isActiveAndEnabled()) continue;
        Component* p = c.get();
        if (auto* s = dynamic_cast<Selectable*>(p)) {
            if (s->IsInteractable()) roles |= PRESS;
        } else if (dynamic_cast<IPointerClickHandler*>(p) ||
                   dynamic_cast<IPointerDownHandler*>(p)) {
            roles |= PRESS;
        }
        if (dynamic_cast<IDragHandler*>(p) || dynamic_cast<IBeginDragHandler*>(p)) roles |= DRAG;
        if (dynamic_cast<IDropHandler*>(p)) roles |= DROP;
    }
    return roles;
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return x1 > x0 && y1 > y0 ? Rect::MinMax(x0, y0, x1, y1) : Rect{};
}

bool Finite(Rect r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
           std::isfinite(r.height);
}

// True when a press at `p` lands on `target` or on something inside it.
bool Reaches(Vector2 p, const GameObject* target, std::vector<RaycastResult>& hits) {
    UIRaycast::RaycastAll(p, hits);
    for (const RaycastResult& h : hits) {
        if (!h.gameObject) continue;
        for (const GameObject* g = h.gameObject.get(); g; g = g->parentObject())
            if (g == target) return true;
        return false;
    }
    return false;
}

// Names from the root down, which stay the same when a scene is built again.
std::string PathOf(const GameObject* go) {
    std::string path = go->name();
    for (const GameObject* g = go->parentObject(); g; g = g->parentObject())
        path = g->name() + "/" + path;
    return path;
}

Vector2 Bezier(Vector2 a, Vector2 control, Vector2 b, float u) {
    float v = 1.f - u;
    return a * (v * v) + control * (2.f * v * u) + b * (u * u);
}

}  // namespace

// ---- Rng: splitmix64, our own so the stream is the same on every standard library ----

uint64_t Monkey::Rng::Next() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Monkey::Rng::Value() {
    return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24);
}

float Monkey::Rng::Range(float lo, float hi) {
    return lo + (hi - lo) * Value();
}

int Monkey::Rng::Range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hiExclusive - lo));
}

// ---- Monkey ----

Monkey::Monkey(MonkeyOptions options)
    : _options(std::move(options)),
      _rng(_options.seed ^ 0x6D6F6E6B6579ull),
      _logLinesAtStart(LogLineCount()) {
    _order = _options.scenes;
    for (std::size_t i = _order.size(); i > 1; --i)
        std::swap(_order[i - 1],
                  _order[static_cast<std::size_t>(_rng.Range(0, static_cast<int>(i)))]);
    for (auto& s : _order) _visits[s] = 0;
    _sceneToken = SceneManager::sceneLoaded.Subscribe(
        [this](const std::string& name) { OnSceneLoaded(name); });
}

Monkey::~Monkey() {
    SceneManager::sceneLoaded.Unsubscribe(_sceneToken);
}

const char* Monkey::GestureName(Gesture g) {
    switch (g) {
        case Gesture::Tap:
            return "tap";
        case Gesture::LongPress:
            return "long-press";
        case Gesture::Drag:
            return "drag";
        case Gesture::MultiTouch:
            return "multi-touch";
        case Gesture::Hover:
            return "hover";
        case Gesture::Count:
            break;
    }
    return "?";
}

void Monkey::OnSceneLoaded(const std::string& name) {
    bool byGame = name != _requested;
    if (byGame && !_lastTarget.empty()) ++_blames[_lastTarget];
    _lastTarget.clear();
    _requested.clear();
    ++_visits[name];
    _current = name;
    _sentHere = 0;
    _stay = StayFor(name, byGame);
}

long long Monkey::Unvisited() const {
    return std::count_if(_order.begin(), _order.end(),
                         [&](const std::string& s) { return _visits.at(s) == 0; });
}

// Long runs stay MAX_STAY events a visit; short ones share what is left among the scenes not
// seen yet. The game's own detours into scenes seen more often than the rest are cut short,
// so menus the game keeps returning to do not starve the others.
long long Monkey::StayFor(const std::string& scene, bool byGame) const {
    long long scenes = std::max<long long>(1, static_cast<long long>(_order.size()));
    long long base = std::clamp(_options.events / scenes, MIN_STAY, MAX_STAY);
    int fewest = INT_MAX;
    for (const std::string& s : _order) fewest = std::min(fewest, _visits.at(s));
    if (byGame && !_order.empty() && _visits.at(scene) > fewest + 1) return MIN_STAY;
    long long unvisited = Unvisited();
    if (unvisited == 0) return base;
    return std::clamp((_options.events - _sent) / (unvisited + 1), MIN_STAY, base);
}

void Monkey::EmitInput(double now, std::vector<InputEvent>& out) {
    if (_current.empty() && !SceneManager::ActiveSceneName().empty())
        OnSceneLoaded(SceneManager::ActiveSceneName());
    // A request another load overrode, or an unknown name, never arrives.
    if (!_requested.empty() && !SceneManager::IsLoadPending()) _requested.clear();
    if (_queue.empty() && _sent < _options.events && now >= _nextGestureAt) {
        if (MaybeSwitchScene()) return;
        PlanGesture(now);
    }
    while (!_queue.empty() && _queue.front().at <= now) {
        out.push_back(_queue.front().event);
        _queue.pop_front();
        ++_sent;
        ++_sentHere;
    }
}

// Between gestures only, so no finger is held across our own loads: the least visited scene,
// the next one in the seed's order on ties.
bool Monkey::MaybeSwitchScene() {
    if (_order.size() < 2 || _sentHere < _stay || !_requested.empty() ||
        SceneManager::IsLoadPending())
        return false;
    auto at = std::find(_order.begin(), _order.end(), _current);
    std::size_t from = at == _order.end() ? 0 : static_cast<std::size_t>(at - _order.begin()) + 1;
    const std::string* best = nullptr;
    int bestVisits = INT_MAX;
    for (std::size_t k = 0; k < _order.size(); ++k) {
        const std::string& s = _order[(from + k) % _order.size()];
        int v = _visits[s];
        if (s != _current && v < bestVisits) {
            best = &s;
            bestVisits = v;
        }
    }
    if (!best) return false;
    _requested = *best;
    SceneManager::LoadScene(_requested);
    return true;
}

void Monkey::GatherCandidates() {
    _candidates.clear();
    Canvas::ForceUpdateCanvases();
    Rect screen{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    std::vector<GameObject*> stack;
    for (GameObject* root : World::Current().AllRoots()) {
        stack.push_back(root);
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            if (!go->activeInHierarchy()) continue;
            // Children pushed in reverse so the walk keeps hierarchy order.
            for (auto it = go->children().rbegin(); it != go->children().rend(); ++it)
                stack.push_back(it->get());
            unsigned roles = RolesOf(go);
            auto* rt = roles ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
            if (!rt) continue;
            Rect r = UIRaycast::ScreenRectOf(rt);
            if (!Finite(r)) continue;
            r = Intersect(r, screen);
            if (r.width < 1.f || r.height < 1.f) continue;
            std::string key = _current + ":" + PathOf(go);
            auto blamed = _blames.find(key);
            float weight = blamed == _blames.end()
                               ? 1.f
                               : 1.f / (1.f + LEAVE_DAMPING * static_cast<float>(blamed->second));
            _candidates.push_back({Ref<GameObject>(go), r, roles, std::move(key), weight});
        }
    }
}

// Where something can be dragged, drags come first: that is how the games are played.
Monkey::Gesture Monkey::PickKind() {
    struct Weight {
        Gesture g;
        int plain;
        int withDrags;
    };
    static constexpr Weight TABLE[] = {{Gesture::Tap, 35, 25},
                                       {Gesture::LongPress, 10, 8},
                                       {Gesture::Drag, 30, 45},
                                       {Gesture::MultiTouch, 15, 15},
                                       {Gesture::Hover, 10, 7}};
    bool drags = std::any_of(_candidates.begin(), _candidates.end(),
                             [](const Candidate& c) { return c.roles & DRAG; });
    auto weight = [&](const Weight& e) {
        if (e.g == Gesture::Hover && !_options.useMouse) return 0;
        return drags ? e.withDrags : e.plain;
    };
    int total = 0;
    for (auto& e : TABLE) total += weight(e);
    int r = _rng.Range(0, total);
    for (auto& e : TABLE) {
        if (r < weight(e)) return e.g;
        r -= weight(e);
    }
    return Gesture::Tap;
}

void Monkey::PlanGesture(double now) {
    GatherCandidates();
    long long remaining = _options.events - _sent;
    // While scenes wait for their first visit, gestures fit in what is left of the stay, so
    // short runs still reach every scene.
    long long limit = remaining;
    if (Unvisited() > 0) limit = std::min(remaining, std::max<long long>(2, _stay - _sentHere));
    auto fits = [&](const std::vector<Planned>& p) {
        return static_cast<long long>(p.size()) <= limit;
    };
    auto build = [&](Gesture kind) {
        _pressedKeys.clear();
        return Build(kind);
    };
    Gesture g = PickKind();
    std::vector<Planned> plan = build(g);
    for (int retry = 0; retry < 3 && !fits(plan); ++retry) plan = build(g = PickKind());
    // Else a drag of the exact size, or a lone move for the very last event.
    if (!fits(plan)) {
        g = limit >= 2 ? Gesture::Drag : Gesture::Hover;
        _pressedKeys.clear();
        plan = limit >= 2 ? BuildDrag(static_cast<int>(limit)) : BuildHover(1);
    }
    NoteLastPress();
    ++_gestures[static_cast<std::size_t>(g)];
    std::stable_sort(plan.begin(), plan.end(),
                     [](const Planned& a, const Planned& b) { return a.at < b.at; });
    for (Planned& p : plan) {
        p.at += now;
        _queue.push_back(p);
    }
    // Mostly brisk, sometimes a pause that lets animations and scene changes play out.
    float gap = _rng.Chance(0.2f) ? _rng.Range(0.5f, 1.5f) : _rng.Range(0.f, 0.3f);
    _nextGestureAt = _queue.back().at + gap;
}

// A game that leaves its scene is blamed on the last gesture that pressed one thing. Presses
// that reach nothing (a fade blocking input while the game leaves) keep the earlier culprit;
// several fingers on different things name none.
void Monkey::NoteLastPress() {
    if (_pressedKeys.empty()) return;
    bool one = std::all_of(_pressedKeys.begin(), _pressedKeys.end(),
                           [&](const std::string& k) { return k == _pressedKeys[0]; });
    if (one)
        _lastTarget = _pressedKeys[0];
    else
        _lastTarget.clear();
}

std::vector<Monkey::Planned> Monkey::Build(Gesture g) {
    switch (g) {
        case Gesture::Tap:
            return BuildTap(false);
        case Gesture::LongPress:
            return BuildTap(true);
        case Gesture::Drag:
            return BuildDrag(0);
        case Gesture::MultiTouch:
            return BuildMultiTouch();
        case Gesture::Hover:
        case Gesture::Count:
            break;
    }
    return BuildHover(_rng.Range(1, 5));
}

// A tap, or a long press that trembles less than the drag threshold.
std::vector<Monkey::Planned> Monkey::BuildTap(bool longPress) {
    Vector2 p = PickStart(longPress ? Gesture::LongPress : Gesture::Tap);
    bool mouse = _options.useMouse && _rng.Chance(0.35f);
    int id = mouse ? -1 : _rng.Range(0, MAX_FINGERS);
    float hold = longPress ? _rng.Range(0.6f, 2.f) : _rng.Range(0.03f, 0.2f);
    std::vector<Planned> plan;
    if (mouse) plan.push_back({0.f, Event(T::MouseMove, -1, p)});
    plan.push_back({0.f, Event(mouse ? T::MouseDown : T::TouchDown, id, p)});
    int jitters = longPress ? _rng.Range(0, 4) : 0;
    for (int i = 1; i <= jitters; ++i) {
        Vector2 j{_rng.Range(-4.f, 4.f), _rng.Range(-4.f, 4.f)};
        plan.push_back({hold * static_cast<float>(i) / static_cast<float>(jitters + 1),
                        Event(mouse ? T::MouseMove : T::TouchMove, id, p + j)});
    }
    plan.push_back({hold, Event(mouse ? T::MouseUp : T::TouchUp, id, p)});
    return plan;
}

// A drag along a curve, sometimes after holding still; `exactEvents` > 0 fits a finger drag
// to that many events (two make a tap).
std::vector<Monkey::Planned> Monkey::BuildDrag(int exactEvents) {
    bool fitted = exactEvents > 0;
    Vector2 from = PickStart(Gesture::Drag);
    Vector2 to = PickDragEnd(from);
    bool mouse = !fitted && _options.useMouse && _rng.Chance(0.3f);
    float interval = STEP * static_cast<float>(_rng.Range(1, 4));  // 60, 30 or 20 reports a second
    float duration = _rng.Range(0.1f, 0.8f);
    int moves =
        fitted ? std::max(0, exactEvents - 2) : std::max(1, static_cast<int>(duration / interval));
    float pause = !fitted && _rng.Chance(0.25f) ? _rng.Range(0.1f, 0.6f) : 0.f;
    std::vector<Planned> plan;
    if (mouse) plan.push_back({0.f, Event(T::MouseMove, -1, from)});
    AddFingerPath(plan, mouse ? T::MouseDown : T::TouchDown,
                  mouse ? -1 : _rng.Range(0, MAX_FINGERS), {0.f, pause, duration}, from, to, moves);
    return plan;
}

// Two to five distinct fingers that press, hold or drag and lift at their own times; or a pinch.
std::vector<Monkey::Planned> Monkey::BuildMultiTouch() {
    int ids[MAX_FINGERS];
    std::iota(std::begin(ids), std::end(ids), 0);
    for (int i = 0; i < MAX_FINGERS - 1; ++i) std::swap(ids[i], ids[_rng.Range(i, MAX_FINGERS)]);
    std::vector<Planned> plan;
    if (_rng.Chance(0.3f)) {
        Vector2 centre = PickStart(Gesture::MultiTouch);
        float a = _rng.Range(0.f, 2.f * Mathf::PI);
        Vector2 dir{std::cos(a), std::sin(a)};
        float r0 = _rng.Range(20.f, 150.f), r1 = _rng.Range(20.f, 300.f);
        float duration = _rng.Range(0.2f, 0.8f);
        int moves = std::max(1, static_cast<int>(duration / (2.f * STEP)));
        for (int f = 0; f < 2; ++f) {
            Vector2 side = dir * (f == 0 ? 1.f : -1.f);
            AddFingerPath(plan, T::TouchDown, ids[f], {0.f, 0.f, duration}, centre + side * r0,
                          centre + side * r1, moves);
        }
        return plan;
    }
    int fingers = _rng.Range(2, 6);
    for (int f = 0; f < fingers; ++f) {
        Vector2 from = PickStart(Gesture::MultiTouch);
        float start = _rng.Range(0.f, 0.15f);
        if (_rng.Chance(0.5f)) {
            float duration = _rng.Range(0.15f, 0.7f);
            int moves = std::max(1, static_cast<int>(duration / (2.f * STEP)));
            AddFingerPath(plan, T::TouchDown, ids[f], {start, 0.f, duration}, from,
                          PickDragEnd(from), moves);
        } else {
            AddFingerPath(plan, T::TouchDown, ids[f], {start, 0.f, _rng.Range(0.05f, 1.f)}, from,
                          from, 0);
        }
    }
    return plan;
}

std::vector<Monkey::Planned> Monkey::BuildHover(int moves) {
    std::vector<Planned> plan;
    for (int i = 0; i < moves; ++i)
        plan.push_back({static_cast<float>(i) * 3.f * STEP,
                        Event(T::MouseMove, -1, PickStart(Gesture::Hover))});
    return plan;
}

// Down at the start, `moves` steps along a curve within the duration after the pause, up at the
// end.
void Monkey::AddFingerPath(std::vector<Planned>& plan, InputEvent::Type down, int id,
                           PathTiming time, Vector2 from, Vector2 to, int moves) {
    bool mouse = down == T::MouseDown;
    Vector2 d = to - from;
    Vector2 control = (from + to) * 0.5f + Vector2{-d.y, d.x} * _rng.Range(-0.4f, 0.4f);
    plan.push_back({time.start, Event(down, id, from)});
    for (int i = 1; i <= moves; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(moves);
        float at = time.start + time.pause +
                   time.duration * static_cast<float>(i) / static_cast<float>(moves + 1);
        plan.push_back(
            {at, Event(mouse ? T::MouseMove : T::TouchMove, id, Bezier(from, control, to, u))});
    }
    plan.push_back({time.start + time.pause + time.duration,
                    Event(mouse ? T::MouseUp : T::TouchUp, id, moves > 0 ? to : from)});
}

// Mostly a point that really lands on something taking the gesture (not hidden under another
// object), else anywhere. What made the game leave its scene before is picked less often, so
// the monkey gets deeper into each scene than the first back button.
Vector2 Monkey::PickStart(Gesture g) {
    ++_starts;
    if (_candidates.empty() || !_rng.Chance(AIM_SHARE)) return RandomPress(g);
    unsigned wanted = PRESS | DRAG;
    if (g == Gesture::Drag) wanted = DRAG;
    if (g == Gesture::Tap || g == Gesture::LongPress) wanted = PRESS;
    if (g == Gesture::MultiTouch) wanted = _rng.Chance(0.5f) ? DRAG : PRESS;
    std::vector<std::size_t> pool;
    for (std::size_t i = 0; i < _candidates.size(); ++i)
        if (_candidates[i].roles & wanted) pool.push_back(i);
    if (pool.empty())
        for (std::size_t i = 0; i < _candidates.size(); ++i)
            if (_candidates[i].roles & (PRESS | DRAG)) pool.push_back(i);
    auto weight = [&](std::size_t i) { return _candidates[i].weight; };
    std::vector<RaycastResult> hits;
    for (int attempt = 0; attempt < 6 && !pool.empty(); ++attempt) {
        float total = 0.f;
        for (std::size_t i : pool) total += weight(i);
        float r = _rng.Range(0.f, total);
        std::size_t k = 0;
        while (k + 1 < pool.size() && r >= weight(pool[k])) r -= weight(pool[k++]);
        const Candidate& c = _candidates[pool[k]];
        for (int tries = 0; tries < 3; ++tries) {
            Vector2 p = InnerPoint(c.rect);
            if (c.go && Reaches(p, c.go.get(), hits)) {
                ++_aimed;
                if (g != Gesture::Hover) _pressedKeys.push_back(c.key);
                return p;
            }
        }
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return RandomPress(g);
}

// Anywhere; still noted when it happens to land on a candidate.
Vector2 Monkey::RandomPress(Gesture g) {
    Vector2 p = RandomPoint();
    if (g == Gesture::Hover) return p;
    std::vector<RaycastResult> hits;
    UIRaycast::RaycastAll(p, hits);
    auto top =
        std::find_if(hits.begin(), hits.end(), [](const RaycastResult& h) { return h.gameObject; });
    if (top == hits.end()) return p;
    for (const GameObject* o = top->gameObject.get(); o; o = o->parentObject()) {
        auto c = std::find_if(_candidates.begin(), _candidates.end(),
                              [&](const Candidate& k) { return k.go.get() == o; });
        if (c != _candidates.end()) {
            _pressedKeys.push_back(c->key);
            break;
        }
    }
    return p;
}

// Drops onto targets that take them, onto other objects, short swipes, or anywhere.
Vector2 Monkey::PickDragEnd(Vector2 from) {
    float r = _rng.Value();
    auto inside = [&](unsigned roles) {
        std::vector<const Candidate*> pool;
        for (const Candidate& c : _candidates)
            if (c.roles & roles) pool.push_back(&c);
        return pool;
    };
    if (r < 0.6f) {
        auto drops = inside(DROP);
        if (!drops.empty())
            return InnerPoint(
                drops[static_cast<std::size_t>(_rng.Range(0, static_cast<int>(drops.size())))]
                    ->rect);
    }
    if (r < 0.75f && !_candidates.empty())
        return InnerPoint(_candidates[static_cast<std::size_t>(
                                          _rng.Range(0, static_cast<int>(_candidates.size())))]
                              .rect);
    if (r < 0.9f) {
        float a = _rng.Range(0.f, 2.f * Mathf::PI);
        return from + Vector2{std::cos(a), std::sin(a)} * _rng.Range(30.f, 350.f);
    }
    return RandomPoint();
}

Vector2 Monkey::InnerPoint(Rect r) {
    return {r.x + r.width * _rng.Range(0.1f, 0.9f), r.y + r.height * _rng.Range(0.1f, 0.9f)};
}

Vector2 Monkey::RandomPoint() {
    return {_rng.Range(0.f, static_cast<float>(Screen::width)),
            _rng.Range(0.f, static_cast<float>(Screen::height))};
}

// Engine point (bottom-left origin) to a raw event (top-left), always inside the screen.
InputEvent Monkey::Event(InputEvent::Type type, int id, Vector2 p) const {
    float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    InputEvent e;
    e.type = type;
    e.id = id;
    float x = std::isfinite(p.x) ? p.x : 0.f;
    float y = std::isfinite(p.y) ? h - p.y : 0.f;
    e.position = {std::clamp(x, 0.f, w - 1.f), std::clamp(y, 0.f, h - 1.f)};
    return e;
}

std::string Monkey::Summary(double wallSeconds) const {
    std::string s =
        "monkey: seed=" + std::to_string(_options.seed) + " events=" + std::to_string(_sent);
    int total = 0;
    for (int n : _gestures) total += n;
    s += " gestures=" + std::to_string(total) + " (";
    for (std::size_t i = 0; i < static_cast<std::size_t>(Gesture::Count); ++i)
        s += std::string(i ? " " : "") + GestureName(static_cast<Gesture>(i)) + "=" +
             std::to_string(_gestures[i]);
    int aimedPercent = _starts ? static_cast<int>(100LL * _aimed / _starts) : 0;
    s += ") aimed=" + std::to_string(aimedPercent) + "%";
    int seen = 0;
    std::string list;
    for (auto& [name, n] : _visits) {
        seen += n > 0;
        list += (list.empty() ? "" : " ") + name + "=" + std::to_string(n);
    }
    s += " scenes=" + std::to_string(seen) + "/" + std::to_string(_visits.size()) + " (" + list +
         ")";
    s += " log-lines=" + std::to_string(LogLineCount() - _logLinesAtStart);
    char rate[96];
    double perSecond = wallSeconds > 0 ? static_cast<double>(_sent) / wallSeconds : 0.0;
    std::snprintf(rate, sizeof rate, " wall=%.2fs events/s=%.0f", wallSeconds, perSecond);
    return s + rate;
}

}  // namespace zv
