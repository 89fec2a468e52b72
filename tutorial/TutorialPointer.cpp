#include "tutorial/TutorialPointer.h"

#include "engine/scene/SceneObject.h"

void TutorialPointer::Create(float rot, PointerLocation pl) {
    rotation = rot;
    pointerLocation = pl;
    pointingRange = 25;
    arrowStatus = 0;
}

void TutorialPointer::SetManualToggle(bool b) {
    manualToggleActive = true;
    manualToggle = b;
}

void TutorialPointer::TriggerRemoveMe() {
    removeMe = true;
    Object().Destroy();
}
