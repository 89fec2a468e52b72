#include "tutorial/TutorialPointer.h"

void TutorialPointer::Create(float rot, PointerLocation pl) {
    rotation = rot;
    pointerLocation = pl;
    pointingRange = 25;
    arrowStatus = 0;
}
