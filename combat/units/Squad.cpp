#include "combat/units/Squad.h"

void Squad::Update(float dt) {}
