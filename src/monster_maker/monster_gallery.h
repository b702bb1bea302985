// The monster maker's two picture screens: the viewer of one saved monster (share behind the
// parental gate, delete) and the gallery, a paged carousel of the saved monsters after the
// new-monster button, whose pages load small copies of their pictures as they come into view.
// Leaves out the capture and the files themselves (monster_saving.h).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app_shell/parental/parental_responses.h"
#include "app_shell/sharing/share.h"
#include "common_ui/carrousel.h"
#include "common_ui/carrousel_item.h"
#include "monster_maker/monster_saving.h"
#include "platform/core/gameobject.h"

namespace zv {
class Button;
class Image;
class RawImage;
}  // namespace zv

namespace zorvani {

inline constexpr const char* MONSTER_SELECTION_SCENE = "MonsterMakerSelection";
inline constexpr const char* MONSTER_GAME_SCENE = "MonsterMakerGame";
inline constexpr const char* MONSTER_DISPLAY_SCENE = "MonsterMakerDisplay";

class MonsterMakerDisplay : public zv::Behaviour {
  public:
    MonsterIndexPicture _indexCustomPicture;
    MonsterModulePicture* _monsterModulePicture = &MonsterModulePicture::Shared();
    MonsterFileSystem _monsterFileSystem;
    zv::Ref<zv::Image> _image;
    zv::Ref<zorvani::Share> _share;
    // Hidden when there is no picture: nothing to share.
    zv::Ref<zv::GameObject> _shareButton;
    std::string _filename;

    void DeleteImage();
    // False (sharing nothing) when the picture is not there.
    bool Share();
    bool HasPicture() const { return _monsterModulePicture && _monsterModulePicture->SaveTexture; }

  protected:
    void Awake() override;
};

class ButtonSelectMonster : public zv::Behaviour {
  public:
    static constexpr float APPEAR_DELAY = 0.65f;
    static constexpr float APPEAR_SECONDS = 0.67f;

    zv::Ref<zv::Button> _btn;
    zv::Ref<zv::RawImage> _monsterImage;
    // The monster's file name; empty for the new-monster button.
    std::string _filename;

    void SetPicture(std::shared_ptr<zv::Texture2D> texture);
    bool HasPicture() const;
    void PlayAnimationAppear();

  protected:
    void Awake() override { PlayAnimationAppear(); }
};

class PageMonsterSelection : public CarrouselItem {
  public:
    std::vector<zv::Ref<ButtonSelectMonster>> _monstersBtns;
    zv::Ref<zv::Transform> _parentButtons;
    int _limit = 6;
    std::vector<zv::Ref<zv::Transform>> _parentBtns;

    void AddBtn(ButtonSelectMonster* btn);
    bool ReachTheLimit() const { return static_cast<int>(_monstersBtns.size()) >= _limit; }
    int Limit() const { return _limit; }
    zv::Transform* ParentButtons() const { return _parentButtons.get(); }
    // The page's pictures are loaded (or it has none to load).
    bool loaded = false;
};

class MonsterCarrousel : public CarrouselPaged<PageMonsterSelection> {
  public:
    static constexpr float PAGE_PITCH = 672.f;

    void SetPositionByIndex(int index) override;
};

class MonsterMakerSelection : public zv::Behaviour {
  public:
    // Longest side of a gallery picture, in pixels: the button's picture at 2 px per unit.
    static constexpr int THUMBNAIL_SIDE = 360;

    std::map<std::string, std::shared_ptr<zv::Texture2D>> _texturesDictionary;
    // Builds one monster's button under the given parent.
    std::function<ButtonSelectMonster*(zv::Transform*)> _buttonTemplate;
    MonsterFileSystem _monsterFileSystem;
    MonsterModulePicture* _modulePicture = &MonsterModulePicture::Shared();
    zv::Ref<PageMonsterSelection> _mainPage;
    zv::Ref<ButtonSelectMonster> _newMonsterBtn;
    zv::Ref<PageMonsterSelection> _currentPage;
    MonsterIndexPicture _indexCustomPicture;
    zv::Ref<MonsterCarrousel> _carrousel;

    void SelectPicture(const std::string& filename);
    void PlayNew();
    void CleanDictionary() { _texturesDictionary.clear(); }
    // Loads the pictures of page `index` and its neighbours that are not loaded yet.
    void LoadAround(int index);
    const std::vector<std::string>& monsters() const { return _monsters; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    bool Idle() const override;

  private:
    void BuildButtons();
    void LoadPage(PageMonsterSelection* page);

    std::vector<std::string> _monsters;
    int _loadedAround = -1;
};

}  // namespace zorvani
