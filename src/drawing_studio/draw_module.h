// The drawing being edited and its stamp theme, as the scenes share it, and the scene's access
// to it. Leaves out the gallery and saving snapshots.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/gameobject.h"

namespace zv {
class Sprite;
class Texture2D;
}  // namespace zv

namespace zorvani {

enum class StampType : int32_t { Drawing = 0, Sea = 1, Room = 2, Farm = 3, Beach = 4 };
std::string_view StampTypeName(StampType type);

enum class CategoryIds : int32_t {
    Animals = 0,
    Circus = 1,
    Free = 2,
    Sports = 3,
    Halloween = 4,
    Toys = 5,
    Monsters = 6,
    Christmas = 7,
    Numbers = 8,
    Princess = 9,
    Decoring = 10,
    Neon = 11,
    Vegetables = 12,
    Fruits = 13,
    Vehicles = 14,
};
std::string_view CategoryName(CategoryIds id);

// A theme's stamp pictures, in panel order. Loaded by path; sprites load with the set.
struct StampsSprites {
    std::vector<std::shared_ptr<const zv::Sprite>> _sprites;
    const std::vector<std::shared_ptr<const zv::Sprite>>& Sprites() const { return _sprites; }
};
void from_json(const nlohmann::json& j, StampsSprites& out);

struct DrawData {
    std::string Id;
    CategoryIds Category = CategoryIds::Free;
    StampType TypeStamps = StampType::Drawing;
    std::shared_ptr<const zv::Sprite> Sprite;
    std::shared_ptr<zv::Texture2D> SavedTexture;
    std::shared_ptr<const zv::Sprite> SavedSprite;
    std::shared_ptr<zv::Texture2D> SavedMinTexture;
    std::shared_ptr<const zv::Sprite> SavedMinSprite;
};

// The current drawing, carried from scene to scene.
class DrawModule {
  public:
    static constexpr std::string_view STAMP_PATH = "Stamps/{0}_Stamps";

    std::shared_ptr<DrawData> Draw;
    std::shared_ptr<const StampsSprites> Stamps;

    // The set of the drawing's theme, from the studio's data root.
    void LoadStamps();
    // None below 0 or past the last sprite.
    std::shared_ptr<const zv::Sprite> GetStampSprite(int index) const;
    // "Stamps/{0}_Stamps" with the theme's name.
    static std::string StampSetPath(StampType type);

    // The drawing's picture files: "<data>/<Category>/<Id>.png" and "..._mini.png".
    std::string DirectoryPath() const;
    std::string Filename() const { return Draw ? Draw->Id : std::string(); }
    static constexpr std::string_view ExtraName = "_mini";
    std::string FilePath() const;
    std::string FilePathMini() const;

    // The module every drawing scene shares while the app runs.
    static DrawModule& Shared();
};

// The scene's way to the current drawing.
class DrawModuleInstance : public zv::Behaviour {
  public:
    static inline zv::Ref<DrawModuleInstance> Instance;
    DrawModule* _drawModule = nullptr;

    DrawModule* GetDrawModule() const { return _drawModule; }
    std::shared_ptr<const StampsSprites> Stamps() const {
        return _drawModule ? _drawModule->Stamps : nullptr;
    }
    std::shared_ptr<const zv::Sprite> OriginalSprite() const {
        return _drawModule && _drawModule->Draw ? _drawModule->Draw->Sprite : nullptr;
    }

    // The saved full-size picture into the drawing's SavedSprite (none without a file).
    void DrawModuleLoad();
    std::shared_ptr<const zv::Sprite> GetSaveSprite();
    // Forgets the saved pictures and deletes both files.
    void DeleteDraw();

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zorvani
