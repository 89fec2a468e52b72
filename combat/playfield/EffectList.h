#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SceneObject.h"

// Runs a list of short-lived effects one step: each updates, and one that has set removeMe (or
// whose object is gone) is disposed, destroyed and taken out, the walk going on with the entry
// that moved into its place.
template <class T>
void UpdateEffects(std::vector<engine::Ref<T>>& list, float dt) {
    for (size_t i = 0; i < list.size();) {
        T* fx = list[i].Get();
        if (fx) fx->Update(dt);
        if (!fx || fx->removeMe) {
            if (fx) {
                fx->Dispose();
                fx->Object().Destroy();
            }
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}
