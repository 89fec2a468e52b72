#include "hud/LevelResultScreen.h"

void LevelResultScreen::Create(ResultMode rm) { resultMode = rm; }
