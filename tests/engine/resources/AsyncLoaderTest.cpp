/*
 * Checks when asynchronous resource requests complete and what they hold afterwards. A request
 * stays pending until Pump runs, and one Pump finishes everything queued. In the frame loop Pump
 * comes before the scene update, so a behaviour that asks during one update sees the result in the
 * next. Done means finished, not successful, so callers must still check the result.
 */
#include "engine/resources/AsyncLoader.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "tests/engine/resources/TempAssets.h"

namespace engine {
namespace {

// Asks for an atlas in its first Update and notes the frame in which it first sees it done.
class AtlasRequester : public Behaviour {
public:
    void Update(float) override {
        const uint64_t frame = Scene::Get().FrameCount();
        if (!request) {
            request = AsyncLoader::Get().LoadAtlasAsync("test_atlas");
            requestFrame = frame;
        }
        // Checked in the same Update that made the request, so an instant completion would be
        // recorded as the request's own frame and fail the test. Only the first sighting is kept.
        if (request->IsDone() && !doneFrame) doneFrame = frame;
    }
    AsyncRequestPtr request;
    uint64_t requestFrame = 0;
    // Optional, so that frame 0 is not mistaken for "not seen yet".
    std::optional<uint64_t> doneFrame;
};

// One frame as the app loop runs it.
void RunFrame() {
    AsyncLoader::Get().Pump();
    Scene::Get().Update(1.0f / 60);
    Scene::Get().EndFrame();
}

TEST(AsyncLoader, RequestIsSeenDoneInTheNextFrameNotTheFrameOfTheRequest) {
    test::TempAssets assets;
    RunFrame();
    auto* requester = Scene::Get().CreateObject("requester")->AddComponent<AtlasRequester>();
    // Two frames are enough, one to ask and one to see it done. The others show that later updates
    // leave doneFrame alone.
    for (int i = 0; i < 4; ++i) RunFrame();

    ASSERT_NE(requester->request, nullptr);
    ASSERT_TRUE(requester->doneFrame.has_value());
    EXPECT_EQ(*requester->doneFrame, requester->requestFrame + 1);
    ASSERT_NE(requester->request->Atlas(), nullptr);
    EXPECT_EQ(requester->request->Atlas()->Count(), 5u);
    Scene::Get().Clear();
}

TEST(AsyncLoader, PumpCompletesEveryKindAndMissesStillReportDone) {
    test::TempAssets assets;
    AsyncLoader& loader = AsyncLoader::Get();
    const AsyncRequestPtr sheet = loader.LoadSheetAsync("GFX/Test/frames");
    const AsyncRequestPtr text = loader.LoadTextAsync("GFX/Test/tiles");
    const AsyncRequestPtr notAtlas = loader.LoadAtlasAsync("GFX/Test/frames");
    const AsyncRequestPtr missing = loader.LoadAtlasAsync("GFX/Test/none");
    const AsyncRequestPtr noText = loader.LoadTextAsync("GFX/Test/none");
    EXPECT_EQ(loader.PendingCount(), 5u);
    // Even requests that cannot succeed stay pending until the pump, so callers meet a failure at
    // the same point as a success.
    for (const auto& r : {sheet, text, notAtlas, missing, noText}) EXPECT_FALSE(r->IsDone());

    loader.Pump();
    EXPECT_EQ(loader.PendingCount(), 0u);
    for (const auto& r : {sheet, text, notAtlas, missing, noText}) EXPECT_TRUE(r->IsDone());
    EXPECT_EQ(sheet->GetKind(), AsyncRequest::Kind::SHEET);
    EXPECT_EQ(sheet->Sheet(), SpriteLoader::Get().LoadSheet("GFX/Test/frames"));
    ASSERT_TRUE(text->Text().has_value());
    EXPECT_NE(text->Text()->find("<tileset"), std::string::npos);
    // The path exists as a sheet but gives no atlas, and ends like a missing file: done, with a
    // null result.
    EXPECT_EQ(notAtlas->Atlas(), nullptr);
    EXPECT_EQ(missing->Atlas(), nullptr);
    // Missing text is an empty optional, which keeps it distinct from a file with no content.
    EXPECT_FALSE(noText->Text().has_value());
}

} // namespace
} // namespace engine
