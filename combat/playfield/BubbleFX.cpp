#include "combat/playfield/BubbleFX.h"

void BubbleFX::Create(float px, float py, bool isToxic) {
    x = px;
    y = py;
    toxic = isToxic;
    removeMe = false;
}

void BubbleFX::Update(float dt) { removeMe = true; }
