// The program around the engine: command line, start-up, the frame loop, headless runs with
// scripts, screenshots, tree dumps and frame-time figures. The game supplies its scenes.
#pragma once

#include <functional>
#include <string>

namespace zv {

struct AppDefinition {
    std::function<void()> registerScenes;  // SceneManager::Register for every scene
    std::string startScene;                // the scene a plain start opens
    // Called before the window opens when the start scene is the one opening, so its largest
    // pictures decode while the display is set up (Texture2D::DecodeInBackground). Optional.
    std::function<void()> prefetchStartScene;
};

// Returns the process exit status: 0, 1 when no display can be opened, 2 for usage errors.
int RunApp(int argc, char** argv, const AppDefinition& app);

}  // namespace zv
