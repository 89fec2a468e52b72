#pragma once

#include "engine/scene/Component.h"

// A prop standing on the combat map (trees, rocks, wrecks, destroyed mission targets).
class Decoration : public engine::Behaviour {
public:
    // The kinds of prop. So far only the wrecks that destroyed mission targets leave behind.
    enum class DecorationType : int {
        NONE = 0,
        DESTRUCTED_ENERGY = 200,
        DESTRUCTED_PC = 201,
        DESTRUCTED_RADIO = 202,
        DESTRUCTED_SLAVERY_POD = 203,
        DESTRUCTED_STATUE = 204,
        DESTRUCTED_CONVERTER = 205,
    };

    // Ground position in map units (y grows upwards).
    float x = 0;
    float y = 0;
    // Which prop this is.
    DecorationType decorationType = DecorationType::NONE;
};
