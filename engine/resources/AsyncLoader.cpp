/*
 * Queues load requests and runs them later in one batch. The three load methods only append
 * through Start; Pump does the work, and caller and queue share each request.
 */
#include "engine/resources/AsyncLoader.h"

namespace engine {

AsyncLoader& AsyncLoader::Get() {
    static AsyncLoader instance;
    return instance;
}

AsyncRequestPtr AsyncLoader::Start(AsyncRequest::Kind kind, std::string_view path) {
    std::shared_ptr<AsyncRequest> request(new AsyncRequest(kind, std::string(path)));
    pending_.push_back(request);
    return request;
}

AsyncRequestPtr AsyncLoader::LoadAtlasAsync(std::string_view path) {
    return Start(AsyncRequest::Kind::ATLAS, path);
}

AsyncRequestPtr AsyncLoader::LoadSheetAsync(std::string_view path) {
    return Start(AsyncRequest::Kind::SHEET, path);
}

AsyncRequestPtr AsyncLoader::LoadTextAsync(std::string_view path) {
    return Start(AsyncRequest::Kind::TEXT, path);
}

void AsyncLoader::Pump() {
    std::vector<std::shared_ptr<AsyncRequest>> batch;
    // Emptying the queue first lets a request made during completion join the next batch without
    // disturbing this loop.
    batch.swap(pending_);
    for (const std::shared_ptr<AsyncRequest>& request : batch) request->Complete();
}

} // namespace engine
