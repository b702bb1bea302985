// The win panel every game shows at its end: shown over the balloons layer, closed by the
// child, and announced to the game through the static PanelCloseEvent.
// Leaves out the panel's look (win_panel.h builds it) and what the game does next.
#pragma once

#include "platform/core/event.h"
#include "platform/core/gameobject.h"

namespace zorvani {

class Congratulations : public zv::Behaviour {
  public:
    // Raised whenever any win panel closes.
    static inline zv::Event<> PanelCloseEvent;

    // The balloons layer, shown and hidden with the panel.
    zv::Ref<zv::GameObject> GlobosCanvas;
    // Raised after this panel closes, after PanelCloseEvent.
    zv::Event<> closed_panel;

    void Show();
    // Works while the panel is hidden: the delayed call belongs to this component, not its
    // routines.
    void ShowWithDelay(float time);
    void CloseWindows();
};

}  // namespace zorvani
