#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/resources/AsyncRequest.h"

namespace engine {

// Asynchronous resource loads whose completion the game sees on the main thread in a later frame.
// The work itself runs at the next Pump, on the main thread, so a run's frames are reproducible.
// Main thread only.
class AsyncLoader {
public:
    static AsyncLoader& Get();

    // Each returns a request that completes at the next Pump. Nothing is logged for a miss.
    AsyncRequestPtr LoadAtlasAsync(std::string_view path);
    AsyncRequestPtr LoadSheetAsync(std::string_view path);
    AsyncRequestPtr LoadTextAsync(std::string_view path);

    // Completes, in request order, every request made before this call; requests made later wait
    // for the next Pump. The app loop calls it once per frame, before the behaviours update, so a
    // request of frame N is seen done from frame N + 1 on.
    void Pump();
    // Requests waiting for the next Pump.
    size_t PendingCount() const { return pending_.size(); }

private:
    AsyncLoader() = default;
    AsyncRequestPtr Start(AsyncRequest::Kind kind, std::string_view path);

    std::vector<std::shared_ptr<AsyncRequest>> pending_;
};

} // namespace engine
