// svg2png: one art source to one PNG at a fixed number of pixels per canvas unit.
// Usage: svg2png --palette palette.json --in art.svg --out art.png [--scale 2]
#include <charconv>
#include <string>

#include "svg.h"
#include "tool_common.h"

namespace {

double ScaleFrom(const zvtools::Args& args) {
    const std::string text = args.Find("scale").value_or("2");
    double scale = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
    if (error != std::errc() || end != text.data() + text.size() || scale <= 0.0) {
        zvtools::Fail("bad --scale " + text);
    }
    return scale;
}

void Convert(const zvtools::Args& args) {
    const std::filesystem::path input = args.Get("in");
    const zvtools::Palette palette = zvtools::LoadPalette(args.Get("palette"));
    const std::string svg =
        zvtools::ApplyPalette(zvtools::ReadTextFile(input), palette, input.string());
    const zvtools::SvgDocument document(svg, input.string(), input.parent_path());
    document.WritePng(args.Get("out"), ScaleFrom(args));
}

}  // namespace

int main(int argc, char** argv) {
    return zvtools::RunTool("svg2png", [&] { Convert(zvtools::Args(argc, argv)); });
}
