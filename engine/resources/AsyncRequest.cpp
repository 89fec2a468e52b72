/*
 * Runs one queued load, storing its result in the member that matches the request's kind. A miss
 * also ends as done, with that result left empty.
 */
#include "engine/resources/AsyncRequest.h"

#include "engine/resources/Assets.h"
#include "engine/resources/SpriteLoader.h"

namespace engine {

void AsyncRequest::Complete() {
    switch (kind_) {
    case Kind::ATLAS:
        atlas_ = SpriteLoader::Get().LoadAtlas(path_);
        break;
    case Kind::SHEET:
        sheet_ = SpriteLoader::Get().LoadSheet(path_);
        break;
    case Kind::TEXT:
        text_ = Assets::LoadText(path_);
        break;
    }
    done_ = true;
}

} // namespace engine
