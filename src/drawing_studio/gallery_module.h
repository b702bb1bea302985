// The drawings of each category as data (read from "Galleries/<Category>Gallery"), and the
// chosen category carried from the category screen to the gallery and remembered across runs.
// Leaves out the screens: gallery_manager.h and category_select.h show them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "drawing_studio/draw_module.h"

namespace zorvani {

// The category whose enumeration name is `name`; none for an unknown one.
std::optional<CategoryIds> CategoryFromName(std::string_view name);
// True for the values CategoryIds names.
bool IsCategory(int value);

// "Id", "Category" and "TypeStamps" by name, "Sprite" as a sprite path (the page may be missing:
// the slot is then blank, with the loader's line).
void from_json(const nlohmann::json& j, DrawData& out);

struct GalleryData {
    CategoryIds id = CategoryIds::Animals;
    // Shared and mutable: the saved-picture caches of a drawing live as long as the gallery.
    std::vector<std::shared_ptr<DrawData>> Draws;
};
void from_json(const nlohmann::json& j, GalleryData& out);

class GalleryModule {
  public:
    static constexpr std::string_view LASTGALLERY = "LASTGALLERYTYPE";

    CategoryIds idSelected = CategoryIds::Animals;
    std::shared_ptr<const zorvani::GalleryData> GalleryData;
    bool NeedLoadLastGallery = true;

    // "Galleries/" + the category's name + "Gallery", under the studio's data root.
    static std::string GalleryPath(CategoryIds id);

    void SaveGallery() const;
    // The stored category; an unknown one opens Animals, with a diagnostic line.
    void LoadLastGallery();
    // None, with "Gallery null ", when the category has no gallery asset.
    void LoadGallery();
    // Each drawing's small saved picture, when there is one; the full-size ones are forgotten
    // until the drawing is opened again.
    void LoadSaveDraws();

    // The module the category screen and the gallery share while the app runs.
    static GalleryModule& Shared();
};

}  // namespace zorvani
