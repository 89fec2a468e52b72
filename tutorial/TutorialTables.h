#pragma once

#include <memory>
#include <vector>

#include "tutorial/TutorialData.h"

// The game's tutorial definitions, built in code. The order is the selection priority: the farm
// tutorials and the combat drills of the first mission come first, then the stage and mission
// scenes.
namespace TutorialTables {

// The world-map tutorials of the farm and the combat drill chain, in selection order.
std::vector<std::unique_ptr<TutorialData>> BaseGameTutorials();

// The scenes that play once at a given stage of a given area, in selection order. Each part of a
// scene's dialogs reads the key made of the scene's name and the part's number counted from 1
// across all its dialogs ("TUTORIAL_MISSION_35_1" ...).
std::vector<std::unique_ptr<TutorialData>> StageTutorials();

}  // namespace TutorialTables
