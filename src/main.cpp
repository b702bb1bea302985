// Zorvani: the program. The engine runs the loop; the scene table names the scenes.
#include "app/scene_table.h"
#include "app_shell/analytics/kill_analytics.h"
#include "app_shell/app_scenes.h"
#include "app_shell/canvas_setup.h"
#include "platform/runner/app.h"

int main(int argc, char** argv) {
    zorvani::KillAnalytics::InitStepOne();
    zv::AppDefinition app;
    app.registerScenes = zorvani::RegisterAllScenes;
    app.startScene = zorvani::START_SCENE;
    app.prefetchStartScene = zorvani::PrefetchStartScenePictures;
    app.layoutSize = zorvani::STANDARD_REFERENCE_RESOLUTION;
    return zv::RunApp(argc, argv, app);
}
