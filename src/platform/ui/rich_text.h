// A text label whose markup may mark links (<link="id">...</link>), with lookup of the link
// under a pointer. Leaves out opening links: the label's owner decides what a link does.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/text.h"

namespace zv {

class RichText : public Text {
  public:
    // The id of the link drawn under `screenPoint` (pixels, bottom-left origin), if any.
    std::optional<std::string> FindLinkAt(Vector2 screenPoint);
    // Its index among the label's links in text order; -1 when no link is there.
    int FindLinkIndexAt(Vector2 screenPoint);
    const std::vector<std::string>& linkIds() { return currentLayout().linkIds; }

  protected:
    bool linksEnabled() const override { return true; }
};

}  // namespace zv
