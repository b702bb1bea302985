// JSON data assets through Resources::Load: the first byte picks the asset type, the rest is
// the file. A load either gives an asset (cached, so a second load is the same object) or
// nothing with a diagnostic line; an exception or a crash is a fault.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "localization/localization_manager.h"
#include "platform/services/json_resources.h"

namespace {

using zv::fuzz::Require;

constexpr const char* ASSET = "Data/Asset";

template <class T>
void LoadAsset() {
    std::size_t linesBefore = zv::LogLineCount();
    std::shared_ptr<const T> asset = zv::Resources::Load<T>(ASSET);
    if (!asset) {
        Require(zv::LogLineCount() > linesBefore, "a refused data asset writes a diagnostic line");
        Require(zv::Resources::CachedCount() == 0, "a refused data asset is not cached");
        return;
    }
    Require(zv::Resources::Load<T>(ASSET) == asset,
            "a loaded data asset comes from the cache the second time");
    asset.reset();
    Require(zv::Resources::UnloadUnusedAssets() == 1, "an asset nobody holds is unloaded");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zv::fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::filesystem::path root = zv::fuzz::ScratchDir::Fresh("assets");
    zv::fuzz::WriteBytes(root / (std::string(ASSET) + ".json"),
                         zv::fuzz::AsText(data + 1, size - 1));
    zv::Resources::Clear();
    zv::Resources::SetRoot(root);
    switch (data[0] % 3) {
        case 0:
            LoadAsset<zorvani::LanguagesAvailables>();
            break;
        case 1:
            LoadAsset<zorvani::LocalizationScriptable>();
            break;
        default:
            LoadAsset<nlohmann::json>();
            break;
    }
    zv::Resources::Clear();
    return 0;
}
