#pragma once

#include <string>

#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"

// The child sprite that each small playfield effect and item draws with.
namespace spritefx {

// A sprite object from the empty sprite template as a child of the behaviour's object, at the
// local origin with size 0 (invisible until shown), showing the sprite at the resource path:
// through the game's sprite cache when cached, else loaded directly. Empty when the template is
// missing.
engine::ObjectHandle MakeChild(engine::Behaviour& owner, const std::string& path, bool cached);
// Places the sprite at local p with uniform scale s (depth scale 1) and white at opacity a.
void Show(engine::ObjectHandle sprite, engine::Vec3 p, float s, float a);
// Changes the picture.
void SetSprite(engine::ObjectHandle sprite, engine::SpritePtr picture);

}  // namespace spritefx
