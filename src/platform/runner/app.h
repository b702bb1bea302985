// The program around the engine: command line, start-up, the frame loop, headless runs with
// scripts, screenshots, tree dumps and frame-time figures. The game supplies its scenes.
#pragma once

#include <functional>
#include <string>

#include "platform/core/math.h"

namespace zv {

struct AppDefinition {
    std::function<void()> registerScenes;  // SceneManager::Register for every scene
    std::string startScene;                // the scene a plain start opens
    // Called before the window opens when the start scene is the one opening, so its largest
    // pictures decode while the display is set up (Texture2D::DecodeInBackground). Optional.
    std::function<void()> prefetchStartScene;
    // The layout size the app's canvases fit to the screen (art at ART_PIXELS_PER_UNIT spans
    // two pixels per layout unit), so pictures larger than the screen can show go to the GPU
    // smaller (SetAssetDisplay). Zero keeps every picture at full size.
    Vector2 layoutSize;
};

// Returns the process exit status: 0, 1 when no display can be opened, 2 for usage errors.
int RunApp(int argc, char** argv, const AppDefinition& app);

}  // namespace zv
