// The jigsaw's pick panel: a scrolling column of spots zig-zagging down, the deal that flies
// the shuffled pieces into them, the pieces' movements, and the closing up after a piece went
// home. Leaves out the drag itself (piece_drag.h) and the board (board.h).
#pragma once

#include <array>
#include <vector>

#include "platform/anim/tween.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/core/routine.h"
#include "puzzles/jigsaw/puzzle_references.h"

namespace zv {
class RectTransform;
}

namespace zorvani {
class VerticalSlider;
}

namespace zorvani::jigsaw {

class PieceUI;
class Spot;

class IMoveableToSpot {
  public:
    virtual ~IMoveableToSpot() = default;
    virtual void ChangeToSpotAndMove(Spot* spot) = 0;
};

class Spot : public zv::Behaviour {
  public:
    zv::RectTransform* Rt() const;
    bool HasPiece() const { return _hasPiece; }
    int Id() const { return _id; }
    void SetId(int id) { _id = id; }
    IMoveableToSpot* Moveable() const { return _spotMovible.get(); }
    void SetIMoveable(IMoveableToSpot* moveable);
    void Clear();
    void RequestMove(Spot* newSpot);

  private:
    zv::Ref<IMoveableToSpot> _spotMovible;
    bool _hasPiece = false;
    int _id = 0;
};

class PieceMoveAnimations : public zv::Behaviour, public IMoveableToSpot {
  public:
    static constexpr std::array<float, 4> SCALES{0.5f, 0.7f, 0.85f, 1.f};

    void SetScaleFactor(float scaleFactor) { _scaleFactor = scaleFactor; }
    void ReScalePickPanel();
    void MoveToPickPanel(zv::Transform* newParent);
    void PickPiece();
    void DropPieceError();
    void DropOnCorrect(zv::Vector3 newPos);
    void SetSpotId(int spotId) { _spotId = spotId; }
    // The spot takes the piece at once; the move there is only what the child sees, so a drag
    // that starts during it already belongs to the new spot.
    void ChangeToSpotAndMove(Spot* spot) override;

    int spotId() const { return _spotId; }
    float scaleToPickPanel() const { return _scaleToPickPanel; }
    zv::Transform* previousParent() const { return _previousParent.get(); }
    // The piece is flying home or is home.
    bool placed() const { return _placed; }
    bool held() const { return _held; }

  protected:
    void Awake() override;

  private:
    void KillMotion();

    zv::Ref<zv::RectTransform> rt;
    float _scaleFactor = 1.f;
    float _scaleToPickPanel = 1.f;
    zv::Ref<zv::Transform> _previousParent;
    zv::Ref<zv::Transform> _originalParent;
    int _spotId = -1;
    bool _placed = false;
    bool _held = false;
    zv::TweenHandle _motion;
};

class PickPanelFacade : public zv::Behaviour, public ISpotProvider {
  public:
    // Scene data.
    zv::Ref<zv::RectTransform> _pickPanelTransform;
    zv::Ref<VerticalSlider> _sliderVertical;
    zv::Prefab _spotTemplate;
    // Shown only while the panel holds more than its window shows.
    std::vector<zv::Ref<zv::GameObject>> _scrollButtons;
    float startingPointX = 85.f;
    float startingPointY = 80.f;
    float distanceY = 100.f;
    int amountSpots = 0;

    void SetData(int amount) { amountSpots = amount; }
    void Init();
    const std::vector<zv::Ref<Spot>>& GetSpots() const override { return _allSpots; }
    void MoveAllSpots(int index);
    // Raises the win once, when no spot holds a piece.
    void CheckPieces();
    Spot* GetSpotHelp() const;

  protected:
    void OnDestroy() override;

  private:
    void ShowScrollButtons();

    std::vector<zv::Ref<Spot>> _allSpots;
    zv::EventToken _spotsToken = 0;
    bool _won = false;
};

class PiecesMovementHandler : public zv::Behaviour {
  public:
    static constexpr float DEAL_WAIT = 1.f;
    static constexpr float DEAL_END_WAIT = 1.1f;

    void Init(const std::vector<zv::Ref<PieceUI>>& pieces);
    void MoveToPickPanel();
    void Shuffle();
    // Seconds between two pieces of the deal.
    static float DealInterval(int pieces) { return pieces <= 16 ? 0.1f : 0.02f; }

    const std::vector<zv::Ref<PieceMoveAnimations>>& pieces() const { return _piecesMove; }

  private:
    zv::Routine Deal();

    std::vector<zv::Ref<PieceMoveAnimations>> _piecesMove;
    zv::Ref<ISpotProvider> _spotProvider;
};

}  // namespace zorvani::jigsaw
