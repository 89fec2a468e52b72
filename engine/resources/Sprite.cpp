/*
 * Hands out increasing image ids from one atomic counter, starting at 1.
 */
#include "engine/resources/Sprite.h"

#include <atomic>

namespace engine {

uint64_t Image::NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

} // namespace engine
