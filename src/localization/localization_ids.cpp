/*
 * Expands the two id lists into name tables and id arrays whose positions equal the enum values. A
 * name lookup is therefore a bounds-checked index, and a new id in a list reaches its table
 * without further edits.
 */
#include "localization/localization_ids.h"

namespace zorvani {
namespace {

// Turns a list entry into its own text, so X(Score) yields "Score". Table and enum expand the same
// list, which keeps their order equal.
#define ZORVANI_ID_NAME(name) std::string_view(#name),
constexpr std::array<std::string_view, LOCALIZATION_ID_COUNT> TEXT_NAMES{
    ZORVANI_LOCALIZATION_IDS(ZORVANI_ID_NAME)};
constexpr std::array<std::string_view, LOCALIZATION_SPRITES_ID_COUNT> SPRITE_NAMES{
    ZORVANI_LOCALIZATION_SPRITES_IDS(ZORVANI_ID_NAME)};
#undef ZORVANI_ID_NAME

template <class Id, std::size_t N>
std::array<Id, N> Enumerate() {
    std::array<Id, N> out{};
    // The cast is valid because the enumerators have no explicit values and count up from 0.
    for (std::size_t i = 0; i < N; ++i) out[i] = static_cast<Id>(i);
    return out;
}

template <std::size_t N>
std::string_view Lookup(const std::array<std::string_view, N>& names, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= N) return {};
    return names[static_cast<std::size_t>(index)];
}

}  // namespace

std::string_view NameOf(LocalizationIds id) {
    return Lookup(TEXT_NAMES, static_cast<int>(id));
}
std::string_view NameOf(LocalizationSpritesIds id) {
    return Lookup(SPRITE_NAMES, static_cast<int>(id));
}

const std::array<LocalizationIds, LOCALIZATION_ID_COUNT>& AllLocalizationIds() {
    static const auto all = Enumerate<LocalizationIds, LOCALIZATION_ID_COUNT>();
    return all;
}

const std::array<LocalizationSpritesIds, LOCALIZATION_SPRITES_ID_COUNT>&
AllLocalizationSpritesIds() {
    static const auto all = Enumerate<LocalizationSpritesIds, LOCALIZATION_SPRITES_ID_COUNT>();
    return all;
}

}  // namespace zorvani
