#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/Sprite.h"
#include "engine/resources/SpriteAtlas.h"

namespace engine {

// One asynchronous load, made by AsyncLoader. It completes on the main thread, at the earliest
// in the frame after the request; its results are readable once IsDone() holds.
class AsyncRequest {
public:
    enum class Kind : int { ATLAS = 0, SHEET = 1, TEXT = 2 };

    Kind GetKind() const { return kind_; }
    // The resource path asked for.
    const std::string& Path() const { return path_; }
    // True once the load has run, whether or not it found anything.
    bool IsDone() const { return done_; }

    // ATLAS: the atlas, or null (not done, or the path holds no atlas).
    const SpriteAtlasPtr& Atlas() const { return atlas_; }
    // SHEET: the sub-sprites in order, as SpriteLoader::LoadSheet; empty until done or if none.
    const std::vector<SpritePtr>& Sheet() const { return sheet_; }
    // TEXT: the text asset, as Assets::LoadText; nothing until done or if missing.
    const std::optional<std::string>& Text() const { return text_; }

private:
    friend class AsyncLoader;
    AsyncRequest(Kind kind, std::string path) : kind_(kind), path_(std::move(path)) {}
    // Does the load and marks the request done.
    void Complete();

    Kind kind_;
    std::string path_;
    bool done_ = false;
    SpriteAtlasPtr atlas_;
    std::vector<SpritePtr> sheet_;
    std::optional<std::string> text_;
};

using AsyncRequestPtr = std::shared_ptr<const AsyncRequest>;

} // namespace engine
