// The monster maker's catalogue: the five categories, the parts of each in display order, the
// accessories' sub-categories and each part's standard spot on the body, read from
// "Games/MonsterMaker/Catalogue". Leaves out placing parts: the layers do that.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"

namespace zv {
class Sprite;
}

namespace zorvani {

// The value indexes the monster's layers and the category buttons.
enum class Category : int32_t { Backgrounds = 0, Body = 1, Eyes = 2, Mouth = 3, Accessory = 4 };
inline constexpr int32_t CATEGORY_COUNT = 5;

std::string_view CategoryName(Category category);
std::optional<Category> MonsterCategoryFromName(std::string_view name);

// Two accessories with the same Id exclude each other on the monster; compared by the string.
struct SubCategory {
    std::string _subCategory;
    const std::string& Id() const { return _subCategory; }
    bool operator==(const SubCategory& other) const { return Id() == other.Id(); }
};

class ItemData {
  public:
    int32_t _itemId = 0;
    SubCategory _subCategory;
    // The art's resource path; the picture on the part button and on the monster.
    std::string _itemSpritePath;
    // Where a fresh part of this item sits, in body units from the body's centre (y up).
    zv::Vector2 _spot;

    int32_t ItemId() const { return _itemId; }
    // Loaded on use; null (with the loader's diagnostic line) while the art is missing.
    std::shared_ptr<const zv::Sprite> ItemSprite() const;
    // A set sprite wins over the path (a photo, a test's picture).
    std::shared_ptr<const zv::Sprite> _itemSprite;

    static ItemData CreateInstance(std::shared_ptr<const zv::Sprite> sprite);
};

struct CategoryItems {
    Category _category = Category::Backgrounds;
    std::vector<ItemData> _items;
};

struct MonsterCatalogue {
    static constexpr const char* PATH = "Games/MonsterMaker/Catalogue";
    // The most parts one category may list: the strip is built with this many buttons.
    static constexpr std::size_t MAX_ITEMS = 24;

    // Indexed by the Category value; a category the data leaves out is empty.
    std::vector<CategoryItems> categories;
    // The category buttons' pictures, in Category order.
    std::vector<std::string> categoryButtons;

    const CategoryItems& Of(Category category) const;
    std::size_t LargestCategory() const;
};

class IItemsDataProvider {
  public:
    virtual ~IItemsDataProvider() = default;
    virtual const std::vector<ItemData>& GetItems(Category category) const = 0;
};

// An unknown category, an accessory without a sub-category or too many parts make the data
// malformed (the loader says so).
void from_json(const nlohmann::json& j, MonsterCatalogue& out);

}  // namespace zorvani
