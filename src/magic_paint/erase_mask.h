// The scratchable cover of the magic paint game: a private, writable copy of the cover image's
// texture whose pixels turn transparent under the finger, along the whole path it takes, with
// a soft rim, while the finger effects follow. Leaves out the pictures under the cover
// (MagicPaintManager) and the effects themselves (EffectEmitter).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"

namespace zorvani {

class EffectEmitter;

// What one scratch did to the cover: the pixels it changed (their bounding rectangle, texture
// pixels from the bottom-left) and how many of them became fully clear.
struct ScratchResult {
    zv::RectInt changed;
    int64_t cleared = 0;
};

class EraseMask : public zv::Behaviour,
                  public zv::IPointerDownHandler,
                  public zv::IInitializePotentialDragHandler,
                  public zv::IBeginDragHandler,
                  public zv::IDragHandler,
                  public zv::IPointerUpHandler {
  public:
    bool isStartEraser = false;
    // While true the cover ignores all input; nothing in the game sets it.
    bool isEndEraser = false;
    // Raised once, at the first scratch that lands on the cover.
    zv::Event<> eraserStartEvent;
    // Raised after every scratch that cleared something, with what it cleared.
    zv::Event<const ScratchResult&> scratchedEvent;

    // Scene data: the cover image (its texture must be readable) and the finger effects.
    zv::Ref<zv::RawImage> uiTex;
    zv::Ref<EffectEmitter> _particleObject;
    // Brush radius in texture pixels; pixels within it become clear.
    int brushSize = 50;
    // Width of the soft rim outside the brush, in texture pixels, where the cover thins out.
    int softEdge = 0;
    // Declared by the design; not read.
    int rate = 90;
    float _radius = 12.f;
    // Minimum screen distance in pixels between two drag scratches.
    float _distance = 1.f;

    const std::shared_ptr<zv::Texture2D>& MyTex() const { return _myTex; }
    int mWidth() const { return _mWidth; }
    int mHeight() const { return _mHeight; }
    float maxColorA() const { return _maxColorA; }
    // Pixels made fully clear so far, each counted once.
    float colorA() const { return _colorA; }

    // Scratches a disc under a screen position (pixels, bottom-left origin). False when the
    // position is off the cover.
    bool CheckPoint(zv::Vector2 pScreenPos);
    // Scratches along the screen segment from `from` to `to`, so a quick finger leaves no
    // covered gap. False when neither end is on the cover.
    bool CheckSegment(zv::Vector2 from, zv::Vector2 to);
    // The same in cover-local pixels (origin at the cover's centre), for tools and tests.
    ScratchResult ScratchLocal(zv::Vector2 a);
    ScratchResult ScratchLocalSegment(zv::Vector2 a, zv::Vector2 b);
    // Cover-local pixels of a screen position; false when the cover cannot say.
    bool ScreenToCover(zv::Vector2 screen, zv::Vector2& local) const;
    // Strictly inside the cover (local pixels).
    bool OnCover(zv::Vector2 local) const;

    void UpdateParticlesPosition(zv::Vector2 position);
    void OnPointerDown(zv::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(zv::PointerEventData& eventData) override;
    void OnBeginDrag(zv::PointerEventData& eventData) override;
    void OnDrag(zv::PointerEventData& eventData) override;
    void OnPointerUp(zv::PointerEventData& eventData) override;

    bool startDraw() const { return _startDraw; }

  protected:
    void Awake() override;

  private:
    ScratchResult Scratch(zv::Vector2 a, zv::Vector2 b);
    void Finish(const ScratchResult& result);
    void DragTo(zv::Vector2 p);

    std::shared_ptr<zv::Texture2D> tex;
    std::shared_ptr<zv::Texture2D> _myTex;
    int _mWidth = 0;
    int _mHeight = 0;
    float _maxColorA = 0.f;
    float _colorA = 0.f;
    bool _startDraw = false;
    bool _twoPoints = false;
    zv::Vector2 _lastPos;
    zv::Vector2 _penultPos;
    int _pointerId = 0;
};

}  // namespace zorvani
