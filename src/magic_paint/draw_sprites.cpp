/*
 * Turns a numbered JSON asset into a DrawSprites holding an id and two pictures, one coloured and
 * one transparent. LoadDrawSprites and DrawSpritesExists share DrawSpritesPath, so both refer to
 * the same asset, and from_json fills the object during the load.
 */
#include "magic_paint/draw_sprites.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "magic_paint/magic_paint_const.h"
#include "platform/services/json_resources.h"

namespace zorvani {
namespace {

std::shared_ptr<const zv::Sprite> RequiredSprite(const nlohmann::json& j, const char* field) {
    const std::string path = j.at(field).get<std::string>();
    std::shared_ptr<const zv::Sprite> sprite = zv::Resources::Load<zv::Sprite>(path);
    // Throwing makes a missing picture fail the whole conversion, so no half-filled object
    // results.
    if (!sprite) throw std::invalid_argument(std::string("no sprite ") + path + " for " + field);
    return sprite;
}

}  // namespace

void DrawSprites::SetData(int id, std::shared_ptr<const zv::Sprite> colored,
                          std::shared_ptr<const zv::Sprite> transparent) {
    _id = id;
    _coloredSprite = std::move(colored);
    _transparentSprite = std::move(transparent);
}

std::string DrawSpritesPath(int id) {
    std::string path = MagicPaintConst::RESOURCES_PATH;
    path += '/';
    path += MagicPaintConst::DRAW_PREFIX_NAME;
    // The number is not padded: id 7 ends the path in 7, with no extension.
    path += std::to_string(id);
    return path;
}

std::shared_ptr<const DrawSprites> LoadDrawSprites(int id) {
    return zv::Resources::Load<DrawSprites>(DrawSpritesPath(id));
}

bool DrawSpritesExists(int id) {
    std::error_code error;
    // Checks for the file without parsing it, so true does not promise a successful load. The
    // error_code overload reports a file system error as false where the other would throw.
    return std::filesystem::is_regular_file(zv::Resources::Root() / (DrawSpritesPath(id) + ".json"),
                                            error);
}

void from_json(const nlohmann::json& j, DrawSprites& out) {
    // Both pictures are resolved before SetData is entered, so a failure leaves out unchanged.
    out.SetData(j.at("id").get<int>(), RequiredSprite(j, "colored"),
                RequiredSprite(j, "transparent"));
}

}  // namespace zorvani
