// The jigsaw board: the per-level board data with its variants, the slots, the pieces that
// show their part of the one shared picture, the grid picture, and the builder that picks a
// variant and puts it in the scene.
// Leaves out play: dealing, dragging and dropping live in the pick panel and the pieces' drag.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/gameobject.h"
#include "puzzles/core/puzzle_selected_data.h"
#include "puzzles/jigsaw/puzzle_references.h"

namespace zv {
class Image;
class RectTransform;
}  // namespace zv

namespace zorvani {
class BoardHelp;
}

namespace zorvani::jigsaw {

class PieceMoveAnimations;
class PieceShapeImage;
class PiecesMovementHandler;
class PuzzleReferences;

class IIdCheckeable {
  public:
    virtual ~IIdCheckeable() = default;
    virtual bool IsCorrect(int value) = 0;
    virtual int GetId() const = 0;
};

class IPlaceHoldeable {
  public:
    virtual ~IPlaceHoldeable() = default;
    virtual int GetId() const = 0;
    virtual zv::RectTransform* GetRectTransform() const = 0;
};

class IPiecePuzzleSeteable {
  public:
    virtual ~IPiecePuzzleSeteable() = default;
    virtual void SetDraw(PuzzleSprite newSprite) = 0;
};

class IBoardGrideable {
  public:
    virtual ~IBoardGrideable() = default;
    virtual void Init() = 0;
    virtual void SetGridSprite(PuzzleSprite sprite) = 0;
};

// One board variant: the pieces' and the slots' templates and the grid picture.
struct BoardData {
    zv::Prefab _board;
    zv::Prefab _boardPlaceHolders;
    PuzzleSprite _boardSprite;
};

struct BoardsDataLevel {
    std::vector<std::shared_ptr<const BoardData>> _boardsData;
    int _totalPieces = 0;

    // Variant i, or the first for an index the level does not have; null without variants.
    const BoardData* BoardSelected(int i) const;
};

class PiecePlaceHolderView : public zv::Behaviour, public IPlaceHoldeable {
  public:
    // Scene data.
    zv::Ref<zv::Image> _whiteImage;
    float _scaleFactor = 1.f;

    int GetId() const override { return _id; }
    void SetId(int id) { _id = id; }
    zv::RectTransform* GetRectTransform() const override;

  private:
    int _id = 0;
};

class BoardPlaceHolderView : public zv::Behaviour {
  public:
    // Scene data: slot i belongs to piece i.
    std::vector<zv::Ref<PiecePlaceHolderView>> _placeHolderPieces;

    void Init();
    PiecePlaceHolderView* GetPlaceHolderById(int id) const;
    void OnPickPiece(int id);
    void OnDropCorrect(int id);
    void OnDropPieceError();
    void EnablePlaceHolder(bool enable);
    int currentPlaceHolderId() const { return _currentPlaceHolderId; }

  protected:
    void OnDestroy() override;

  private:
    void Show(int id, bool shown);

    int _currentPlaceHolderId = -1;
    zv::EventToken _pickToken = 0, _correctToken = 0, _errorToken = 0;
};

class PieceUI : public zv::Behaviour, public IPiecePuzzleSeteable, public IIdCheckeable {
  public:
    // Scene data.
    zv::Ref<zv::Image> _detailsImage;
    // The silhouette, drawn as the piece's shadow while it is held.
    zv::Ref<zv::Image> _whiteImage;
    // The picture through the piece's shape; its shape is the piece's touch area.
    zv::Ref<PieceShapeImage> _drawImage;
    zv::Ref<PieceMoveAnimations> _moveAnimations;
    float _scaleFactor = 1.f;
    bool IsSettingNow = true;

    int Id() const { return _id; }
    PieceMoveAnimations* MoveAnimations() const { return _moveAnimations.get(); }
    float ScaleFactor() const { return _scaleFactor; }
    void Init();
    void SetDraw(PuzzleSprite newSprite) override;
    void SetId(int id) { _id = id; }
    int GetId() const override { return _id; }
    // Tells the board a drop on slot `value` happened, and whether it is this piece's slot.
    bool IsCorrect(int value) override;
    // The shadow under the piece while the child holds it.
    void ShowLifted(bool lifted);

  private:
    int _id = 0;
};

class BoardView : public zv::Behaviour {
  public:
    // Scene data, in id order.
    std::vector<zv::Ref<PieceUI>> _pieces;

    const std::vector<zv::Ref<PieceUI>>& Pieces() const { return _pieces; }
    void Init();
};

class BoardGrid : public zv::Behaviour, public IBoardGrideable {
  public:
    void Init() override;
    void SetGridSprite(PuzzleSprite sprite) override;

  private:
    zv::Ref<zv::Image> _imageGrid;
};

class BoardFacade : public zv::Behaviour {
  public:
    void SetData(PuzzleReferences* puzzleReferences,
                 std::shared_ptr<const BoardsDataLevel> boardData);
    void Init();
    void Configure();
    void RequestConfigureDraws(PuzzleSprite selectedSprite);
    void SetPuzzleSprite(PuzzleSprite sprite) { _puzzleSprite = std::move(sprite); }
    const BoardData* GetSelectedData() const;
    PiecePlaceHolderView* GetHelpPlaceHolder(int id) const;

    int selectedBoardIndex() const { return _selectedBoardIndex; }
    BoardView* currentBoard() const { return _currentBoard.get(); }
    BoardPlaceHolderView* placeHolders() const { return _boardPlaceHolderView.get(); }

  private:
    std::shared_ptr<const BoardsDataLevel> _boardsLevelData;
    zv::Ref<PuzzleReferences> _references;
    zv::Ref<BoardView> _currentBoard;
    zv::Ref<BoardPlaceHolderView> _boardPlaceHolderView;
    zv::Ref<BoardHelp> _boardHelp;
    PuzzleSprite _puzzleSprite;
    int _selectedBoardIndex = 0;
};

// The pieces of the built board in id order, handed to the movement handler.
class PiecesFacade : public zv::Behaviour, public IPiecesProvider {
  public:
    void Init();
    const std::vector<zv::Ref<PieceUI>>& GetPieces() const override { return _pieces; }
    // Deals the pieces when the hub asks for it.
    void SubscribeEvents();
    void Configure() { SubscribeEvents(); }
    void RequestConfigure() { SubscribeEvents(); }
    PiecesMovementHandler* movementHandler() const { return _movementHandler.get(); }

  private:
    zv::Ref<PiecesMovementHandler> _movementHandler;
    std::vector<zv::Ref<PieceUI>> _pieces;
    bool _subscribed = false;
};

}  // namespace zorvani::jigsaw
