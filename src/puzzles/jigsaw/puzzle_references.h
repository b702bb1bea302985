// What the jigsaw scene's components find each other through: the scene references and the
// event hub of play.
// Leaves out what reacts to the events: the board, the pick panel and the manager subscribe.
#pragma once

#include <vector>

#include "platform/core/event.h"
#include "platform/core/gameobject.h"

namespace zorvani {
class BoardHelp;
}

namespace zorvani::jigsaw {

class BoardGrid;
class PieceUI;
class Spot;

// Gives access to the spots without naming the class that holds them; PuzzleManager registers the
// pick panel facade for this.
class ISpotProvider {
  public:
    virtual ~ISpotProvider() = default;
    // The list stays the provider's own, so a caller must not keep the reference longer than the
    // provider lives.
    virtual const std::vector<zv::Ref<Spot>>& GetSpots() const = 0;
};

// The same arrangement for the pieces, filled by the pieces facade.
class IPiecesProvider {
  public:
    virtual ~IPiecesProvider() = default;
    virtual const std::vector<zv::Ref<PieceUI>>& GetPieces() const = 0;
};

// Filled in two stages: the scene builder sets the public references, then PuzzleManager's Awake
// adds the providers and publishes the instance.
class PuzzleReferences : public zv::Behaviour {
  public:
    // Empty until InitInstance is called; unlike the event hub, this class does not set it in its
    // own Awake.
    static inline zv::Ref<PuzzleReferences> Instance;

    // Scene data.
    zv::Ref<zv::GameObject> _parentBoard;
    zv::Ref<BoardGrid> _boardGrid;
    zv::Ref<BoardHelp> _boardHelp;
    zv::Ref<zv::GameObject> _panelPickTransform;
    zv::Ref<zv::GameObject> _parentGameplay;

    zv::GameObject* ParentBoard() const { return _parentBoard.get(); }
    BoardGrid* GetBoardGrid() const { return _boardGrid.get(); }
    BoardHelp* GetBoardHelp() const { return _boardHelp.get(); }
    zv::GameObject* PanelPick() const { return _panelPickTransform.get(); }
    zv::GameObject* ParentGameplay() const { return _parentGameplay.get(); }
    // Null until SetProviders has run.
    ISpotProvider* SpotProvider() const { return _spotProvider.get(); }
    IPiecesProvider* PiecesProvider() const { return _piecesProvider.get(); }

    void SetProviders(zv::Ref<ISpotProvider> spotProvider,
                      zv::Ref<IPiecesProvider> piecesProvider) {
        _spotProvider = spotProvider;
        _piecesProvider = piecesProvider;
    }
    void InitInstance() { Instance = this; }

  protected:
    void OnDestroy() override;

  private:
    zv::Ref<ISpotProvider> _spotProvider;
    zv::Ref<IPiecesProvider> _piecesProvider;
};

// Senders call the methods and listeners subscribe to the events, so neither side needs to know
// the other.
class PuzzleGameEvents : public zv::Behaviour {
  public:
    static inline zv::Ref<PuzzleGameEvents> Instance;

    zv::Event<> MovePiecesToPickPanelStart;
    // PuzzleManager takes the click blocker away on this event; if it is never raised, the board
    // stays closed to touches.
    zv::Event<> MovePiecesToPickPanelEndEvent;
    // Carries the id of the piece whose drag has begun.
    zv::Event<int> PickPieceEvent;
    zv::Event<int> PieceCorrectDropEvent;
    // Carries no id, so a listener cannot tell from it which piece was dropped.
    zv::Event<> PieceErrorDropEvent;
    zv::Event<int> SpotsCorrectEvent;
    zv::Event<> WinEvent;

    void OnStartGame() { MovePiecesToPickPanelStart.Raise(); }
    void EndMovePiecesToPickPanel() { MovePiecesToPickPanelEndEvent.Raise(); }
    void PickPiece(int index) { PickPieceEvent.Raise(index); }
    void OnPieceCorrect(int id) { PieceCorrectDropEvent.Raise(id); }
    void DropError() { PieceErrorDropEvent.Raise(); }
    void RequestMovePIecesPick(int spotId) { SpotsCorrectEvent.Raise(spotId); }
    void Win() { WinEvent.Raise(); }

  protected:
    void Awake() override { Instance = this; }
    void OnDestroy() override;
};

}  // namespace zorvani::jigsaw
