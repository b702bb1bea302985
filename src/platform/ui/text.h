// UI text labels: a string in a font, size, colour and style, laid out in the rectangle
// (wrap, overflow, alignment, line spacing, best fit) with the simple markup tags.
// Leaves out links (RichText adds them) and text input.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text_layout.h"

namespace zv {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic, public ILayoutElement {
  public:
    Text();

    std::string text;
    std::shared_ptr<Font> font;  // the app's typeface unless set
    int fontSize = 14;           // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The layout of the current text in the current rectangle at the canvas's pixel density.
    const TextLayout& currentLayout();
    // The size drawn after best fit.
    int cachedFontSize() { return currentLayout().fontSize; }

    float minWidth() const override { return 0.f; }
    float preferredWidth() const override;
    float minHeight() const override { return 0.f; }
    float preferredHeight() const override;

  protected:
    void OnPopulateMesh(UIMesh& mesh, Rect rect, const MeshContext& context) override;
    uint64_t MeshKey() const override;
    virtual bool linksEnabled() const { return false; }
    const TextLayout& LayoutFor(Rect rect, float pixelsPerUnit);
    float CanvasPixelsPerUnit() const;
    // The pixel origin of layout coordinates: the rectangle's top-left on whole pixels.
    static Vector2 LayoutOrigin(Rect rect, float pixelsPerUnit);

  private:
    TextSettings Settings(Vector2 extents, float pixelsPerUnit) const;
    const TextLayout& Measure(TextSettings settings, uint64_t& key, TextLayout& cache) const;

    TextLayout _layout;
    uint64_t _layoutKey = 0;
    mutable TextLayout _widthLayout, _heightLayout;
    mutable uint64_t _widthKey = 0, _heightKey = 0;
};

}  // namespace zv
