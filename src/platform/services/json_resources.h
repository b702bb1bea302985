// The loader of JSON data assets: "<root>/<path>.json" read through the type's from_json.
// Leaves out the cache and the path checks (resources.h); kept apart so the JSON parser is
// compiled only where a data asset is loaded.
#pragma once

#include <cstddef>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/services/files.h"
#include "platform/services/resources.h"

namespace zv {

inline constexpr std::size_t MAX_DATA_ASSET_BYTES = 16u << 20;

// Every asset type without a loader of its own is a JSON data asset.
template <class T>
struct ResourceLoader {
    static std::shared_ptr<T> Load(const std::filesystem::path& root, std::string_view path) {
        std::string error;
        std::filesystem::path file = root / (std::string(path) + ".json");
        std::optional<std::string> text = TryReadTextFile(file, MAX_DATA_ASSET_BYTES, error);
        if (!text) {
            LogLoadFailure(path, error);
            return nullptr;
        }
        try {
            return std::make_shared<T>(nlohmann::json::parse(*text).template get<T>());
        } catch (const std::exception& e) {
            LogLoadFailure(path, e.what());
            return nullptr;
        }
    }
};

}  // namespace zv
