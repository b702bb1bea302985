// The fruit-catch game's kinds, its tuning data asset, the scene's tuning holder and the picture
// of each kind. Leaves out everything that moves: the falling, the basket and the round.
#pragma once

#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/gameobject.h"
#include "platform/core/object.h"

namespace zv {
class Sprite;
}

namespace zorvani {

// A kind's value is also its fruit index: the round's choice, its generator entry, its slot.
enum class CATCHABLE_TYPE : int32_t {
    BANANA = 0,
    APPLE = 1,
    GRAPE = 2,
    LEMON = 3,
    ORANGE = 4,
    PEAR = 5,
    WORM = 6,
};

inline constexpr int32_t FRUIT_KINDS = 6;

// "Banana" ... "Worm": the kind as pictures and falling objects are named.
const char* KindName(CATCHABLE_TYPE type);

struct FruitCatchData {
    float fruit_fall_speed = 4.f;
    float character_speed = 10.f;
    int32_t max_random_fruits_before_correct_one = 3;
    int32_t number_of_fruits_to_catch = 10;
};

// Missing fields keep their defaults; values that would break a round are refused.
void from_json(const nlohmann::json& j, FruitCatchData& out);

// The scene's tuning, shared by every component of the game that reads it.
class FruitCatchSettingsLoader : public zv::Behaviour {
  public:
    static inline zv::Ref<FruitCatchSettingsLoader> instance;
    FruitCatchData settings;

    // The scene's tuning, or the defaults when the scene has none.
    static const FruitCatchData& Current();

  protected:
    void Awake() override;
    void OnDestroy() override;
};

struct FruitData {
    CATCHABLE_TYPE type = CATCHABLE_TYPE::BANANA;
    std::shared_ptr<const zv::Sprite> sprite;
};

}  // namespace zorvani
