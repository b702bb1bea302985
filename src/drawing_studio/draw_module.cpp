/*
 * Maps drawings and stamp sets to their names and file paths, and loads or deletes what is saved
 * for the current drawing. Paths are built anew on each call from the drawing's category and file
 * name, so loading, saving and deleting agree only while those stay the same. DrawModuleInstance
 * works on the module's current drawing and does nothing when there is none.
 */
#include "drawing_studio/draw_module.h"

#include <array>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "drawing_studio/tools.h"
#include "pictures/file_system.h"
#include "platform/core/log.h"
#include "platform/render/texture.h"
#include "platform/services/application.h"
#include "platform/services/json_resources.h"
#include "platform/services/resources.h"

namespace zorvani {

namespace {
// Both tables are indexed by the enum's numeric value, so their order must follow the enums.
// CategoryName is also used for directory names and localization ids, so renaming an entry changes
// where drawings are looked for.
constexpr std::array<std::string_view, 5> STAMP_TYPE_NAMES = {"Drawing", "Sea", "Room", "Farm",
                                                              "Beach"};
constexpr std::array<std::string_view, 15> CATEGORY_NAMES = {
    "Animals", "Circus",   "Free",     "Sports", "Halloween",  "Toys",   "Monsters", "Christmas",
    "Numbers", "Princess", "Decoring", "Neon",   "Vegetables", "Fruits", "Vehicles"};
}  // namespace

std::string_view StampTypeName(StampType type) {
    // A negative value turns into a huge index here and so also ends up with the empty name.
    auto i = static_cast<std::size_t>(type);
    return i < STAMP_TYPE_NAMES.size() ? STAMP_TYPE_NAMES[i] : std::string_view{};
}

std::string_view CategoryName(CategoryIds id) {
    auto i = static_cast<std::size_t>(id);
    return i < CATEGORY_NAMES.size() ? CATEGORY_NAMES[i] : std::string_view{};
}

void from_json(const nlohmann::json& j, StampsSprites& out) {
    out._sprites.clear();
    for (const auto& path : j.at("_sprites")) {
        auto sprite = zv::Resources::Load<zv::Sprite>(path.get<std::string>());
        // A missing picture keeps its place, so the panel's buttons still match the set.
        out._sprites.push_back(sprite);
    }
}

std::string DrawModule::StampSetPath(StampType type) {
    std::string path(STAMP_PATH);
    std::string name(StampTypeName(type));
    // STAMP_PATH must contain the {0} mark: without it `find` returns npos and `replace` throws.
    path.replace(path.find("{0}"), 3, name);
    return path;
}

void DrawModule::LoadStamps() {
    // With no current drawing the general Drawing set is loaded.
    StampType type = Draw ? Draw->TypeStamps : StampType::Drawing;
    std::string path(DRAWING_DATA_ROOT);
    path += StampSetPath(type);
    Stamps = zv::Resources::Load<StampsSprites>(path);
    if (!Stamps) zv::Log("Stamps: no set at " + path);
}

std::shared_ptr<const zv::Sprite> DrawModule::GetStampSprite(int index) const {
    // A set of 5 accepts 0 to 4. A null result can also mean that the picture at a valid index
    // failed to load.
    if (!Stamps || index < 0 || index > static_cast<int>(Stamps->Sprites().size()) - 1)
        return nullptr;
    return Stamps->Sprites()[static_cast<std::size_t>(index)];
}

std::string DrawModule::DirectoryPath() const {
    std::string path = zv::Application::persistentDataPath();
    path += '/';
    // Without a current drawing the path ends at the slash, with no category directory.
    if (Draw) path += CategoryName(Draw->Category);
    return path;
}

std::string DrawModule::FilePath() const {
    std::string path = DirectoryPath();
    path += '/';
    path += Filename();
    path += ".png";
    return path;
}

std::string DrawModule::FilePathMini() const {
    std::string path = DirectoryPath();
    path += '/';
    path += Filename();
    path += ExtraName;
    path += ".png";
    return path;
}

DrawModule& DrawModule::Shared() {
    // Created on the first call, and the same object is returned from then on.
    static DrawModule module;
    return module;
}

void DrawModuleInstance::DrawModuleLoad() {
    if (!_drawModule || !_drawModule->Draw) return;
    _drawModule->Draw->SavedSprite = FileSystem::LoadSpriteFromTexture(_drawModule->FilePath());
}

std::shared_ptr<const zv::Sprite> DrawModuleInstance::GetSaveSprite() {
    if (!_drawModule || !_drawModule->Draw) return nullptr;
    DrawData& d = *_drawModule->Draw;
    // The file is read again on each call, so the sprite reflects what is on disk now; a failed
    // load clears both the saved texture and the saved sprite.
    std::shared_ptr<zv::Sprite> sprite = FileSystem::LoadSpriteFromTexture(_drawModule->FilePath());
    d.SavedTexture = sprite ? sprite->texture : nullptr;
    d.SavedSprite = sprite;
    return d.SavedSprite;
}

void DrawModuleInstance::DeleteDraw() {
    if (!_drawModule || !_drawModule->Draw) return;
    DrawData& d = *_drawModule->Draw;
    // The drawing drops its shares of both sizes along with the files, so no deleted picture is
    // still offered from memory.
    d.SavedTexture.reset();
    d.SavedSprite.reset();
    d.SavedMinTexture.reset();
    d.SavedMinSprite.reset();
    // Either file may not have been written yet, so each is checked on its own.
    for (const std::string& path : {_drawModule->FilePath(), _drawModule->FilePathMini()})
        if (std::filesystem::exists(path)) FileSystem::DeleteFile(path);
}

void DrawModuleInstance::Awake() {
    Instance = this;
}

void DrawModuleInstance::OnDestroy() {
    // A newer instance may have registered before this one is destroyed; its entry must stay.
    if (Instance.get() == this) Instance.reset();
}

}  // namespace zorvani
