/*
 * Loads the picture whose id is in the settings, puts it into two scene images and counts how
 * often the tutorial was shown. Awake does the loading through Init, and Start relies on its
 * result; with no data the images stay as they are.
 */
#include "magic_paint/magic_paint_manager.h"

#include <string>

#include "magic_paint/magic_paint_const.h"
#include "platform/core/log.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"

namespace zorvani {

void MagicPaintManager::Init() {
    Instance = this;
    // Runs before the load, so a picture no longer in use can go before the new one takes memory.
    zv::Resources::UnloadUnusedAssets();
    LoadSelectedId();
    LoadDrawSelected();
}

void MagicPaintManager::OnDestroy() {
    // A newer manager may already have taken Instance in its Init, and that reference must survive
    // this one's end.
    if (Instance.get() == this) Instance.reset();
}

void MagicPaintManager::LoadSelectedId() {
    _selectedDrawId = zv::PlayerPrefs::GetInt(MagicPaintConst::MAGICPAINT_SELECTED_DRAW_ID, 0);
}

void MagicPaintManager::LoadDrawSelected() {
    _drawSpritesData = LoadDrawSprites(_selectedDrawId);
    if (!_drawSpritesData)
        zv::Log("Magic paint: no picture " + std::to_string(_selectedDrawId) +
                ", the scene keeps its own images");
}

void MagicPaintManager::Start() {
    Configure();
    CheckTutorial();
}

void MagicPaintManager::Configure() {
    const DrawSprites* data = _drawSpritesData.get();
    if (!data) return;
    // The sprites are shared through the asset cache; the images hold them as long as the scene.
    SetImageColored(data->ColoredSprite()->texture);
    SetImageTransparent(data->TransparentSprite()->texture);
}

void MagicPaintManager::CheckTutorial() {
    const int seen = zv::PlayerPrefs::GetInt(MAGIC_PAINT_TUTORIAL, 0);
    // With limitTutorial at 2, stored counts 0 and 1 show the tutorial and become 1 and 2; from 2
    // on it stays hidden.
    if (seen >= limitTutorial) return;
    ShowTutorial();
    zv::PlayerPrefs::SetInt(MAGIC_PAINT_TUTORIAL, seen + 1);
}

void MagicPaintManager::ShowTutorial() {
    if (zv::GameObject* tutorial = tutorialObject.get()) tutorial->SetActive(true);
}

void MagicPaintManager::SetImageColored(std::shared_ptr<zv::Texture2D> texture) {
    if (zv::RawImage* image = _coloredImage.get()) image->texture = std::move(texture);
}

void MagicPaintManager::SetImageTransparent(std::shared_ptr<zv::Texture2D> texture) {
    if (zv::RawImage* image = _transparentImage.get()) image->texture = std::move(texture);
}

}  // namespace zorvani
