// The monkey run: seeded random taps, drags, long presses and multi-touch bursts aimed mostly at
// what can take them on screen, while hopping through the scenes. Leaves out keys and checks.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/input_event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace zv {

class GameObject;

struct MonkeyOptions {
    long long events = 0;  // pointer events to send in all
    uint64_t seed = 0;
    std::vector<std::string> scenes;  // visited in turn; empty: stays where the game goes
    bool useMouse = true;             // off on phones, where the mouse plays finger 0 (a lone
                                      // last event is still a harmless mouse move)
};

class Monkey {
  public:
    enum class Gesture { Tap, LongPress, Drag, MultiTouch, Hover, Count };

    explicit Monkey(MonkeyOptions options);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Pointer events due at `now` (seconds of unscaled time); may ask for a scene load instead.
    void EmitInput(double now, std::vector<InputEvent>& out);
    // Every event sent and every pointer lifted.
    bool finished() const { return _sent >= _options.events && _queue.empty(); }

    long long sent() const { return _sent; }
    int gestures(Gesture g) const { return _gestures[static_cast<std::size_t>(g)]; }
    // Loads seen per scene, whoever asked for them.
    const std::map<std::string, int>& visits() const { return _visits; }
    // One line: events, gestures, scenes with their visits, diagnostic lines, events per second.
    std::string Summary(double wallSeconds) const;

    static const char* GestureName(Gesture g);

  private:
    struct Planned {
        double at;
        InputEvent event;
    };
    // Something on screen that takes pointer events, and its visible part (bottom-left pixels).
    struct Candidate {
        Ref<GameObject> go;
        Rect rect;
        unsigned roles = 0;
        std::string key;     // scene and path
        float weight = 1.f;  // lower for what made the game leave the scene before
    };
    class Rng {
      public:
        explicit Rng(uint64_t seed) : _state(seed) {}
        uint64_t Next();
        float Value();                    // [0, 1)
        float Range(float lo, float hi);  // [lo, hi)
        int Range(int lo, int hiExclusive);
        bool Chance(float p) { return Value() < p; }

      private:
        uint64_t _state;
    };

    struct PathTiming {
        float start;     // the press
        float pause;     // held still before moving
        float duration;  // of the movement, the release at its end
    };

    void OnSceneLoaded(const std::string& name);
    long long Unvisited() const;
    long long StayFor(const std::string& scene, bool byGame) const;
    bool MaybeSwitchScene();
    void GatherCandidates();
    Gesture PickKind();
    void PlanGesture(double now);
    std::vector<Planned> Build(Gesture g);
    std::vector<Planned> BuildTap(bool longPress);
    std::vector<Planned> BuildDrag(int exactEvents);
    std::vector<Planned> BuildMultiTouch();
    std::vector<Planned> BuildHover(int moves);
    void AddFingerPath(std::vector<Planned>& plan, InputEvent::Type down, int id, PathTiming time,
                       Vector2 from, Vector2 to, int moves);
    void NoteLastPress();
    Vector2 PickStart(Gesture g);
    Vector2 RandomPress(Gesture g);
    Vector2 PickDragEnd(Vector2 from);
    Vector2 InnerPoint(Rect r);
    Vector2 RandomPoint();
    InputEvent Event(InputEvent::Type type, int id, Vector2 enginePoint) const;

    MonkeyOptions _options;
    Rng _rng;
    EventToken _sceneToken = 0;
    std::vector<std::string> _order;  // scenes in the seed's order
    std::map<std::string, int> _visits;
    std::string _current;
    std::string _requested;
    long long _sentHere = 0;
    long long _stay = 0;
    long long _sent = 0;
    std::deque<Planned> _queue;             // sorted by time
    std::vector<Candidate> _candidates;     // gathered afresh for each gesture
    std::vector<std::string> _pressedKeys;  // candidates the gesture being planned presses
    std::string _lastTarget;                // what the last telling gesture pressed
    std::map<std::string, int> _blames;     // times pressing it was followed by the game leaving
    double _nextGestureAt = 0.0;
    int _gestures[static_cast<std::size_t>(Gesture::Count)] = {};
    int _starts = 0;  // start points picked
    int _aimed = 0;   // of which landed on an interactive object
    std::size_t _logLinesAtStart = 0;
};

}  // namespace zv
