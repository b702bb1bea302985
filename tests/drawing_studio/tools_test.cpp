/*
 * Checks the drawing tools as plain data, without a scene. A tool made from a configuration either
 * builds its own gradient and recolours it, or, as the eraser, borrows the configuration's
 * gradient and leaves it alone. The JSON tests read configurations, tool descriptors and palettes,
 * including input that must be refused, and the last test ties the tool kinds to their names and
 * numbers.
 */
#include "drawing_studio/tools.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "drawing_studio/line.h"
#include "platform/render/texture.h"

namespace zorvani {
namespace {

TEST(ToolTest, AToolColoursWithAFixedGradientOfItsLastColour) {
    auto config = std::make_shared<ToolConfig>();
    Tool tool(config, EnumTools::Crayon);
    ASSERT_NE(tool.ColorGradient(), nullptr);
    EXPECT_EQ(tool.ColorGradient()->mode, zv::GradientMode::Fixed);
    EXPECT_EQ(tool.alphaKey(), (std::vector<zv::GradientAlphaKey>{{1.f, 0.f}, {1.f, 1.f}}));
    // The pointer is kept from before the colour change, so the later checks prove that whoever
    // already holds the gradient sees the new colour.
    std::shared_ptr<zv::Gradient> gradient = tool.ColorGradient();
    tool.set_Color({0.1f, 0.2f, 0.3f, 1.f});
    EXPECT_EQ(tool.Color(), (zv::Color{0.1f, 0.2f, 0.3f, 1.f}));
    ASSERT_EQ(tool.colorKey().size(), 2u);
    EXPECT_EQ(tool.colorKey()[1].time, 1.f);
    EXPECT_EQ(tool.ColorGradient(), gradient);  // recoloured in place
    EXPECT_EQ(gradient->Evaluate(0.7f), (zv::Color{0.1f, 0.2f, 0.3f, 1.f}));
    tool.SetAsCurrentTool();
    EXPECT_EQ(Tool::CurrentToolType, EnumTools::Crayon);
}

// The gradient is the same object as in the configuration, not a copy, so recolouring it would
// change the configuration as well. Setting red must therefore leave it white.
TEST(ToolTest, TheEraserSharesItsConfigurationsGradientAndKeepsIt) {
    auto config = std::make_shared<ToolConfig>();
    config->ColorGradient = std::make_shared<zv::Gradient>(zv::Gradient::Solid({1, 1, 1, 1}));
    Tool eraser(config, EnumTools::Borrador);
    EXPECT_EQ(eraser.ColorGradient(), config->ColorGradient);
    EXPECT_TRUE(eraser.alphaKey().empty());
    eraser.set_Color({1, 0, 0, 1});
    EXPECT_EQ(config->ColorGradient->Evaluate(0.5f), (zv::Color{1, 1, 1, 1}));
}

TEST(ToolDataTest, ConfigurationsDescriptorsAndPalettesReadFromJson) {
    auto config = nlohmann::json::parse(R"({
        "roundedEdges": false, "repeatedTexture": true, "lineThicknessFactor": 0.3,
        "lineTextureMode": "Tile", "ColorGradient": ["#ffffff", "#ff000080"],
        "lineTemplate": {"neon": true, "coreWidth": 0.1}
    })")
                      .get<ToolConfig>();
    EXPECT_FALSE(config.roundedEdges);
    EXPECT_TRUE(config.repeatedTexture);
    // This field is absent from the JSON, so it shows that a missing one keeps its default.
    EXPECT_TRUE(config.enableContentsShadow);
    EXPECT_FLOAT_EQ(config.lineThicknessFactor, 0.3f);
    EXPECT_EQ(config.lineTextureMode, zv::LineTextureMode::Tile);
    ASSERT_NE(config.ColorGradient, nullptr);
    EXPECT_EQ(config.ColorGradient->mode, zv::GradientMode::Fixed);
    // The alpha comes from the last two hex digits: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(config.ColorGradient->Evaluate(1.f).a, 128.f / 255.f, 1e-3f);
    EXPECT_TRUE(static_cast<bool>(config.lineTemplate));

    auto data =
        nlohmann::json::parse(R"({"_type": "PincelNeon", "_spriteBack": ""})").get<ToolData>();
    EXPECT_EQ(data.Type(), EnumTools::PincelNeon);
    EXPECT_EQ(data.SpriteBack(), nullptr);
    // An unknown kind name is an error, not a fallback to some default tool.
    EXPECT_THROW((void)nlohmann::json::parse(R"({"_type": "Spoon"})").get<ToolData>(),
                 std::exception);

    // A colour may be a hex string or an array of four numbers, and one palette can mix both. An
    // array of two numbers throws.
    auto palette =
        nlohmann::json::parse(R"({"_colors": ["#ff0000", [0, 0.5, 1, 1]]})").get<ToolsColors>();
    ASSERT_EQ(palette.Colors().size(), 2u);
    EXPECT_EQ(palette.Colors()[1], (zv::Color{0, 0.5f, 1, 1}));
    EXPECT_THROW((void)nlohmann::json::parse(R"({"_colors": [[1, 0]]})").get<ToolsColors>(),
                 std::exception);
}

// The numbers 0 to 9 each need a name that leads back to the same value, so a new or reordered
// kind has to be added to both directions. An unknown name gives an empty result here, whereas
// reading a descriptor throws.
TEST(ToolDataTest, KindNamesRoundTripWithTheirValues) {
    for (int v = 0; v <= 9; ++v) {
        auto type = static_cast<EnumTools>(v);
        EXPECT_EQ(ToolFromName(ToolName(type)), type) << v;
    }
    EXPECT_EQ(static_cast<int>(EnumTools::Borrador), 3);
    EXPECT_EQ(static_cast<int>(EnumTools::PincelNeon), 9);
    EXPECT_FALSE(ToolFromName("Spoon"));
}

}  // namespace
}  // namespace zorvani
