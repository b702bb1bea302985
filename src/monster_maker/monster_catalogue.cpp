/*
 * Turns the catalogue's JSON into one list of parts per category and answers lookups on it. The
 * reader, from_json, sets up a slot for each category first, then resolves each entry's name to
 * its slot and appends the parts in file order. The category's numeric value is the index into
 * both the name table and the slots, so those orders have to agree. Data that breaks a rule
 * throws, which can leave the output partly filled.
 */
#include "monster_maker/monster_catalogue.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "common_ui/ui_builders.h"
#include "platform/render/texture.h"

namespace zorvani {
namespace {

// Order must follow the Category values: "Eyes" sits at index 2 because Category::Eyes is 2.
constexpr std::array<std::string_view, CATEGORY_COUNT> NAMES = {"Backgrounds", "Body", "Eyes",
                                                                "Mouth", "Accessory"};

// Ids start at 1 and count up across the whole program, so the default 0 marks an item not made by
// CreateInstance.
int32_t NextItemId() {
    static int32_t next = 1;
    return next++;
}

}  // namespace

std::string_view CategoryName(Category category) {
    // A negative value turns into a huge unsigned one, so the single upper bound check covers both
    // ends.
    const auto i = static_cast<std::size_t>(category);
    return i < NAMES.size() ? NAMES[i] : std::string_view("Unknown");
}

std::optional<Category> MonsterCategoryFromName(std::string_view name) {
    for (std::size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == name) return static_cast<Category>(i);
    return std::nullopt;
}

std::shared_ptr<const zv::Sprite> ItemData::ItemSprite() const {
    // The sprite loaded from the path is not kept in the item, so another call asks the loader
    // again.
    if (_itemSprite) return _itemSprite;
    if (_itemSpritePath.empty()) return nullptr;
    return ui::LoadSprite(_itemSpritePath);
}

ItemData ItemData::CreateInstance(std::shared_ptr<const zv::Sprite> sprite) {
    ItemData item;
    item._itemId = NextItemId();
    item._itemSprite = std::move(sprite);
    return item;
}

const CategoryItems& MonsterCatalogue::Of(Category category) const {
    // Returned by reference for a value outside the list, so it has to outlive the call.
    static const CategoryItems EMPTY;
    const auto i = static_cast<std::size_t>(category);
    return i < categories.size() ? categories[i] : EMPTY;
}

std::size_t MonsterCatalogue::LargestCategory() const {
    std::size_t largest = 0;
    for (const CategoryItems& c : categories) largest = std::max(largest, c._items.size());
    return largest;
}

void from_json(const nlohmann::json& j, MonsterCatalogue& out) {
    // Replacing the slots drops earlier content, so reading into a used catalogue does not append
    // to it.
    out.categories.assign(CATEGORY_COUNT, {});
    for (int32_t i = 0; i < CATEGORY_COUNT; ++i)
        out.categories[static_cast<std::size_t>(i)]._category = static_cast<Category>(i);
    for (const nlohmann::json& c : j.at("categories")) {
        const std::string name = c.at("category").get<std::string>();
        const std::optional<Category> category = MonsterCategoryFromName(name);
        if (!category) throw std::runtime_error("unknown category \"" + name + "\"");
        std::vector<ItemData>& items = out.categories[static_cast<std::size_t>(*category)]._items;
        for (const nlohmann::json& it : c.at("items")) {
            ItemData item = ItemData::CreateInstance(nullptr);
            item._itemSpritePath = it.at("sprite").get<std::string>();
            // Without a "spot" the item keeps its default one; a spot with fewer than two entries
            // throws.
            if (it.contains("spot")) {
                const nlohmann::json& spot = it.at("spot");
                item._spot = {spot.at(0).get<float>(), spot.at(1).get<float>()};
            }
            if (*category == Category::Accessory)
                item._subCategory._subCategory = it.at("subCategory").get<std::string>();
            items.push_back(std::move(item));
        }
        // Counts the whole slot: two entries for one category with 15 and 10 parts add up to 25
        // and throw.
        if (items.size() > MonsterCatalogue::MAX_ITEMS)
            throw std::runtime_error("more than " + std::to_string(MonsterCatalogue::MAX_ITEMS) +
                                     " parts in " + name);
    }
    out.categoryButtons = j.at("categoryButtons").get<std::vector<std::string>>();
    if (out.categoryButtons.size() != static_cast<std::size_t>(CATEGORY_COUNT))
        throw std::runtime_error("one category button per category");
}

}  // namespace zorvani
