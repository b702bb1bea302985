// The building blocks every puzzle game's pieces are made of: an id, a picture image, the
// flash that marks a correct piece, the help picture, and the generic configurable piece.
// Leaves out how a piece moves or when it is correct: each game's piece decides that.
#pragma once

#include <memory>

#include "platform/core/gameobject.h"
#include "puzzles/core/puzzle_selected_data.h"

namespace zv {
class Image;
}

namespace zorvani {

class IIdentificable {
  public:
    virtual ~IIdentificable() = default;
    virtual void SetId(int id) = 0;
    virtual int GetId() const = 0;
    virtual bool CompareId(int id) const = 0;
};

class PieceId : public zv::Behaviour, public IIdentificable {
  public:
    void SetId(int id) override { _id = id; }
    int GetId() const override { return _id; }
    bool CompareId(int id) const override { return id == _id; }

  private:
    int _id = 0;
};

class IImageSeteable {
  public:
    virtual ~IImageSeteable() = default;
    virtual void SetSprite(PuzzleSprite sprite) = 0;
    virtual zv::Image* GetImage() const = 0;
};

class PiecePictureImage : public zv::Behaviour, public IImageSeteable {
  public:
    // Scene data.
    zv::Ref<zv::Image> _pictureImage;

    void SetSprite(PuzzleSprite sprite) override;
    zv::Image* GetImage() const override { return _pictureImage.get(); }
};

// Dims the image twice and back, to mark a piece that has just become correct.
class EffectFlashImage {
  public:
    static constexpr float FLASH_ALPHA = 0.2f;
    static constexpr float FLASH_SECONDS = 0.2f;

    explicit EffectFlashImage(zv::Image* image = nullptr) : _image(image) {}
    void SetImage(zv::Image* image) { _image = image; }
    void DoEffect();

  private:
    zv::Ref<zv::Image> _image;
};

// The whole picture shown faintly on the board, switched on and off by a help button.
class BoardHelp : public zv::Behaviour, public IImageSeteable {
  public:
    // Scene data.
    bool _initValue = false;

    void Init();
    void TogleHelp();
    void UpdateRenderer();
    void SetSprite(PuzzleSprite sprite) override;
    zv::Image* GetImage() const override { return _helpImage.get(); }
    bool isEnable() const { return _isEnable; }

  private:
    zv::Ref<zv::Image> _helpImage;
    bool _isEnable = false;
};

// The record handed to one piece when its board is configured.
class IPieceConfigurable {
  public:
    virtual ~IPieceConfigurable() = default;
    virtual bool HasMultipleImages() const = 0;
    virtual int GetId() const = 0;
    virtual PuzzleSprite GetSprite() const = 0;
};

class PieceConfiguration : public IPieceConfigurable {
  public:
    PieceConfiguration(int id, PuzzleSprite sprite) : _id(id), _sprite(std::move(sprite)) {}
    int GetId() const override { return _id; }
    PuzzleSprite GetSprite() const override { return _sprite; }

  private:
    int _id;
    PuzzleSprite _sprite;
};

template <class T>
class IPuzzlePiece {
  public:
    virtual ~IPuzzlePiece() = default;
    virtual void Init() = 0;
    virtual void Configure(const T& configure) = 0;
    virtual void OnStartGame() = 0;
};

// The component base of a game's pieces.
template <class T>
class Piece : public zv::Behaviour, public IPuzzlePiece<T> {
  public:
    void Configure(const T& configure) override = 0;
    void Init() override = 0;
    void OnStartGame() override = 0;
};

}  // namespace zorvani
