// The one table of every scene of the app: the shell's screens and each game's scenes.
// It sits above the shell and the games so that neither has to know the other.
#pragma once

namespace zorvani {

void RegisterAllScenes();

}  // namespace zorvani
