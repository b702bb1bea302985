/*
 * Switches the win panel and its optional balloons layer together; closing hides both first, so
 * the events are raised with the panel already inactive.
 */
#include "common_ui/congratulations.h"

namespace zorvani {

void Congratulations::Show() {
    if (GlobosCanvas) GlobosCanvas->SetActive(true);
    gameObject()->SetActive(true);
}

void Congratulations::ShowWithDelay(float time) {
    Invoke([this] { Show(); }, time);
}

void Congratulations::CloseWindows() {
    if (GlobosCanvas) GlobosCanvas->SetActive(false);
    gameObject()->SetActive(false);
    PanelCloseEvent.Raise();
    closed_panel.Raise();
}

}  // namespace zorvani
