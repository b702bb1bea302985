// The choices that travel from the puzzle selection screens into a puzzle game: the mode, the
// difficulty, the picture and the extra pictures, plus the mode record itself.
// Leaves out storage: the choices live in memory for the run of the app and are never saved.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace zv {
class Sprite;
}

namespace zorvani {

using PuzzleSprite = std::shared_ptr<const zv::Sprite>;

// One puzzle mode: the game scene it opens and whether that game uses extra pictures.
struct ModeGame {
    std::string _id;
    std::string _sceneName;
    bool _hasExtraPictures = false;
    // The mode button's picture on the mode screen.
    std::string _buttonSprite;
    // The name of the mode's localized title picture.
    std::string _titleId;

    const std::string& SceneName() const { return _sceneName; }
    bool HasExtraPictures() const { return _hasExtraPictures; }
    const std::string& ID() const { return _id; }
};

// The list of modes the mode screen shows, in button order.
struct ModeGameList {
    std::vector<std::shared_ptr<const ModeGame>> modes;
};

void from_json(const nlohmann::json& j, ModeGame& out);
void from_json(const nlohmann::json& j, ModeGameList& out);

class PuzzleSelectedData {
  public:
    // The one instance every puzzle scene of the app refers to.
    static const std::shared_ptr<PuzzleSelectedData>& Shared();

    const PuzzleSprite& CurrentSprite() const { return _sprite; }
    const std::vector<PuzzleSprite>& SpritesExtra() const { return _sprites; }
    int LevelDificulty() const { return _levelDificulty; }
    int SpriteIndex() const { return _spriteIndexSelected; }
    bool HasExtraSprites() const { return _hasExtraSprites; }
    const std::shared_ptr<const ModeGame>& GameMode() const { return _modeGame; }

    void SetNewSprite(PuzzleSprite sprite) { _sprite = std::move(sprite); }
    void SetLevel(int level) { _levelDificulty = level; }
    void SetSpriteIndex(int index) { _spriteIndexSelected = index; }
    void SetExtraSprites(std::vector<PuzzleSprite> sprites) { _sprites = std::move(sprites); }
    void SetGameMode(std::shared_ptr<const ModeGame> modeGame) { _modeGame = std::move(modeGame); }
    void SetHasExtraSprites(bool hasExtra) { _hasExtraSprites = hasExtra; }
    // The chosen mode's game scene; empty before a mode is chosen (the flow ignores it).
    std::string GetNextScene() const { return _modeGame ? _modeGame->_sceneName : std::string(); }

  private:
    PuzzleSprite _sprite;
    int _levelDificulty = 0;
    int _spriteIndexSelected = 0;
    bool _hasExtraSprites = false;
    std::vector<PuzzleSprite> _sprites;
    std::shared_ptr<const ModeGame> _modeGame;
};

}  // namespace zorvani
