/*
 * Turns category and stamp theme names into enum values, reads a gallery's drawings from JSON and
 * remembers the selected category in the player preferences. The selection drives the rest: it
 * names both the gallery asset and the save folder where the small pictures are looked up. So
 * LoadLastGallery comes first, then LoadGallery, then LoadSaveDraws, which fills the drawings
 * LoadGallery left. An unknown name in the data throws, while an unknown stored number falls back
 * to Animals.
 */
#include "drawing_studio/gallery_module.h"

#include <nlohmann/json.hpp>

#include "drawing_studio/tools.h"
#include "pictures/file_system.h"
#include "platform/core/log.h"
#include "platform/render/texture.h"
#include "platform/services/application.h"
#include "platform/services/json_resources.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"

namespace zorvani {

namespace {
// Bounds both the search by name and IsCategory: a category with value 15 would be neither found
// nor accepted until this grows.
constexpr int CATEGORY_COUNT = 15;

std::optional<StampType> StampTypeFromName(std::string_view name) {
    // Tries the theme values 0 to 4, so a sixth theme needs a higher bound here.
    for (int i = 0; i < 5; ++i)
        if (StampTypeName(static_cast<StampType>(i)) == name) return static_cast<StampType>(i);
    return std::nullopt;
}
}  // namespace

std::optional<CategoryIds> CategoryFromName(std::string_view name) {
    for (int i = 0; i < CATEGORY_COUNT; ++i)
        if (CategoryName(static_cast<CategoryIds>(i)) == name) return static_cast<CategoryIds>(i);
    return std::nullopt;
}

bool IsCategory(int value) {
    return value >= 0 && value < CATEGORY_COUNT;
}

void from_json(const nlohmann::json& j, DrawData& out) {
    out.Id = j.at("Id").get<std::string>();
    const std::string category = j.at("Category").get<std::string>();
    std::optional<CategoryIds> id = CategoryFromName(category);
    if (!id) throw std::runtime_error("unknown category " + category);
    out.Category = *id;
    // A missing theme means "Drawing"; one that is present but unknown throws below.
    const std::string theme = j.value("TypeStamps", std::string("Drawing"));
    std::optional<StampType> type = StampTypeFromName(theme);
    if (!type) throw std::runtime_error("unknown stamp theme " + theme);
    out.TypeStamps = *type;
    out.Sprite = zv::Resources::Load<zv::Sprite>(j.at("Sprite").get<std::string>());
}

void from_json(const nlohmann::json& j, GalleryData& out) {
    const std::string name = j.at("id").get<std::string>();
    std::optional<CategoryIds> id = CategoryFromName(name);
    if (!id) throw std::runtime_error("unknown category " + name);
    out.id = *id;
    out.Draws.clear();
    for (const auto& entry : j.at("Draws")) {
        auto draw = std::make_shared<DrawData>(entry.get<DrawData>());
        // A drawing listed under another category would save into that category's folder.
        if (draw->Category != out.id)
            throw std::runtime_error("drawing " + draw->Id + " is not of " + name);
        out.Draws.push_back(std::move(draw));
    }
}

std::string GalleryModule::GalleryPath(CategoryIds id) {
    std::string path(DRAWING_DATA_ROOT);
    path += "Galleries/";
    path += CategoryName(id);
    path += "Gallery";
    return path;
}

void GalleryModule::SaveGallery() const {
    zv::PlayerPrefs::SetInt(LASTGALLERY, static_cast<int>(idSelected));
}

void GalleryModule::LoadLastGallery() {
    // With the flag off, the category already in idSelected stands. The flag is not changed here.
    if (!NeedLoadLastGallery) return;
    const int stored = zv::PlayerPrefs::GetInt(LASTGALLERY, 0);
    if (!IsCategory(stored)) {
        zv::Log("Gallery: stored category " + std::to_string(stored) + " is unknown, showing " +
                "Animals");
        idSelected = CategoryIds::Animals;
        return;
    }
    idSelected = static_cast<CategoryIds>(stored);
}

void GalleryModule::LoadGallery() {
    // Replaces the old gallery even when the load gives null, so LoadSaveDraws then returns at
    // once instead of working on the previous category.
    GalleryData = zv::Resources::Load<zorvani::GalleryData>(GalleryPath(idSelected));
    if (!GalleryData) zv::Log("Gallery null " + std::string(CategoryName(idSelected)));
}

void GalleryModule::LoadSaveDraws() {
    if (!GalleryData) return;
    std::string folder = zv::Application::persistentDataPath();
    folder += '/';
    folder += CategoryName(idSelected);
    folder += '/';
    for (const std::shared_ptr<DrawData>& draw : GalleryData->Draws) {
        // A drawing "Cat" of Animals gives the data path, then "/Animals/Cat", then ExtraName and
        // ".png".
        std::string path = folder;
        path += draw->Id;
        path += DrawModule::ExtraName;
        path += ".png";
        std::shared_ptr<zv::Sprite> mini = FileSystem::LoadSpriteFromTexture(path);
        // A null result also clears the picture cached by an earlier call.
        draw->SavedMinSprite = mini;
        draw->SavedMinTexture = mini ? mini->texture : nullptr;
        // The full picture is read again when the drawing opens; an image still showing it
        // keeps its own reference.
        draw->SavedTexture.reset();
        draw->SavedSprite.reset();
    }
}

GalleryModule& GalleryModule::Shared() {
    // Built on the first call and kept until exit, so the selection survives a change of scene.
    static GalleryModule module;
    return module;
}

}  // namespace zorvani
