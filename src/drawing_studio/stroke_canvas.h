// Keeps the drawing on screen at a cost that does not grow with it: finished strokes are
// painted once into a page texture, and only the strokes still changing (the one under the
// finger, drips still running, and whatever lies above them) are redrawn, into a second
// texture over it, and there only inside the rectangle they cover. Undo paints the page again
// from a checkpoint a few strokes back rather than from the first stroke. Leaves out input and the
// undo rules (drawing_contents.h).
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "drawing_studio/stamp_canvas.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/render/draw_list.h"

namespace zv {
class Camera;
class RawImage;
class RenderTexture;
class WorldRenderer;
}  // namespace zv

namespace zorvani {

class DrawingContents;

class StrokeCanvas : public zv::Behaviour {
  public:
    // Object layers: strokes still changing, and strokes painted into the page.
    static constexpr int LIVE_LAYER = 20;
    static constexpr int BAKED_LAYER = 21;
    // The checkpoint holds all painted strokes but the last CHECKPOINT_SPAN to 2x that many.
    static constexpr std::size_t CHECKPOINT_SPAN = 16;

    // Scene data: the cameras (disabled, so only this draws with them) map world units onto
    // the page; the images show the two textures, the baked one below.
    zv::Ref<zv::Camera> liveCamera;
    zv::Ref<zv::Camera> bakeCamera;
    zv::Ref<zv::RawImage> bakedImage;
    zv::Ref<zv::RawImage> liveImage;
    zv::Ref<DrawingContents> contents;
    zv::Ref<zv::RectTransform> page;

    // Objects of the contents not painted into the page yet, oldest first.
    std::size_t LiveCount() const { return _live.size(); }
    int BakedCount() const { return _bakedCount; }
    int Rebuilds() const { return _rebuilds; }
    // Repaints that had to start from the first stroke.
    int FullRebuilds() const { return _fullRebuilds; }
    std::size_t CheckpointCount() const { return _checkpointCount; }
    zv::Vector2Int TargetSize() const { return _size; }

    // Paints everything settled into the page and redraws the rest now.
    void Refresh();

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    bool Idle() const override;

  private:
    void Track(zv::GameObject* go);
    void Resize();
    void Bake(zv::GameObject* go);
    void RebuildBaked();
    // Drops painted objects that are gone or hidden (undo never brings them back).
    bool PruneBaked();
    void AdvanceCheckpoint();
    void DrawObjects(zv::RenderTexture& target, std::size_t from, std::size_t to,
                     std::optional<zv::Color> clear);
    void CopyInto(zv::RenderTexture& target, const zv::RenderTexture& source);
    void RedrawLive();
    bool Settled(const zv::GameObject* go) const;
    void CollectNewChildren();
    // Target pixels the live strokes cover, padded; empty when there are none.
    zv::RectInt LiveBounds() const;
    void ShowLiveRegion(zv::RectInt box);

    std::deque<zv::Ref<zv::GameObject>> _live;
    std::vector<zv::WorldRenderer*> _scratch;
    std::shared_ptr<zv::RenderTexture> _baked;
    std::shared_ptr<zv::RenderTexture> _liveTarget;
    std::shared_ptr<zv::RenderTexture> _checkpoint;
    // Painted objects in painting order; the first _checkpointCount are in the checkpoint.
    std::vector<zv::Ref<zv::GameObject>> _bakedOrder;
    std::size_t _checkpointCount = 0;
    bool _checkpointStale = true;
    int _fullRebuilds = 0;
    zv::Vector2Int _size;
    uint64_t _liveStamp = 0;
    // What the live texture holds: cleared and redrawn, and shown, only there.
    zv::RectInt _liveBox;
    zv::DrawList _list;
    int _knownChildren = 0;
    int _bakedCount = 0;
    int _rebuilds = 0;
    bool _rebuildBaked = true;
    zv::EventToken _historyToken = 0;
};

}  // namespace zorvani
