#include "core/LoadingScreen.h"

#include <algorithm>
#include <string>

#include "core/PrefabFactory.h"
#include "engine/app/Screen.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/SpriteLoader.h"
#include "engine/scene/SceneObject.h"
#include "tutorial/HintManager.h"
#include "ui/TiledBar.h"

namespace {

// 32 x 32, pivot at its lower-left corner: stretched into the overlay, the fill and the band.
constexpr const char* kFill = "GFX/Loading/fill32x32";
// 2048 x 1344, pivot at its bottom centre.
constexpr const char* kSplash = "GFX/Loading/loading_screen_2048";
constexpr float kSplashWidth = 2048;
constexpr float kSplashHeight = 1344;
// Pivot at its top-right corner.
constexpr const char* kLogo = "GFX/Loading/QB_logo_800x496_outline";
// 32 wide, pivot at its lower-left corner: the bar's filling, 8 pixels inside the frame.
constexpr const char* kBarFill = "GFX/Loading/loadbar_fill";
// The bar frame's sheet, under "GFX/".
constexpr const char* kBarFrame = "Loading/loadbar_outer";
// The fill is inset by this much on every side of the frame.
constexpr float kBarInset = 8;
// Hint text size and the gap between the bar and the hint.
constexpr float kHintFontSize = 40;
constexpr float kHintGap = 32;
// The hint's baseline sits this much lower than the band's top minus the text height.
constexpr float kHintDrop = 6;

// The overlay's opacity over a fade: rises to black at 0.5, clears by 1.
float FadeAlpha(float state) { return state < 0.5f ? 2 * state : 2 * (1 - state); }

void DestroyObject(engine::ObjectHandle& handle) {
    if (engine::SceneObject* object = handle.Get()) object->Destroy();
    handle = {};
}

}  // namespace

void LoadingScreen::Init(GameManager::LoadingState ls, int ms, bool skipFadeIn) {
    maxSteps = ms;
    loadingState = ls;
    GameManager* gm = GameManager::instance;
    scale = gm ? gm->GetDefaultScale() : 1;
    if (!(scale > 0)) scale = 1;
    scaledWidth = static_cast<float>(engine::Screen::Width()) / scale;
    scaledHeight = static_cast<float>(engine::Screen::Height()) / scale;
    spacer = 32;
    barHeight = 48;

    if (engine::SceneObject* holder = PrefabFactory::Create(PrefabFactory::EMPTY_PREFAB)) {
        holder->SetParent(&Object());
        holder->transform.localPosition = {0, 0, 0};
        holder->transform.localScale = {scale, scale, 1};
        contentHolder = holder->Handle();
    }

    fadeColor = {0, 0, 0, skipFadeIn ? 1.0f : 0.0f};
    fadeOverlay = MakeSprite(kFill, {0, 0, 0}, {scaledWidth / 32, scaledHeight / 32, 1}, fadeColor);

    isFadeIn = true;
    isFadeOut = false;
    hasSplash = false;
    splashRemoved = false;
    fadeInState = 0;
    fadeOutState = 0;
    currentPerc = 0;
    if (skipFadeIn) {
        fadeInState = 0.5f;
        CreateSplash();
    }
}

void LoadingScreen::StartFadeOut() {
    isFadeOut = true;
    fadeOutState = 0;
}

void LoadingScreen::Dispose() { Object().Destroy(); }

void LoadingScreen::Update(float dt) {
    GameManager* gm = GameManager::instance;

    if (!isFadeIn && !isFadeOut && hasSplash && gm) {
        // Waiting frames (negative steps) aim at 0 and so are granted one per frame.
        const float target =
            maxSteps > 0
                ? std::clamp(static_cast<float>(gm->loadingStep) / static_cast<float>(maxSteps), 0.0f, 1.0f)
                : 1.0f;
        if (currentPerc < target) currentPerc = std::min(currentPerc + dt, target);
        if (target <= currentPerc) gm->mayContinueLoading = true;
        if (engine::SceneObject* fill = backgroundBarFill.Get())
            fill->transform.localScale.x = currentPerc * (scaledWidth - 2 * spacer - 2 * kBarInset) / 32;
    }

    if (isFadeIn) {
        fadeInState = std::min(fadeInState + dt, 1.0f);
        SetOverlayAlpha(FadeAlpha(fadeInState));
        if (fadeInState >= 0.5f && !hasSplash) {
            CreateSplash();
            // What the new state replaces goes while the view is black.
            if (gm && (loadingState == GameManager::LoadingState::LEVEL ||
                       loadingState == GameManager::LoadingState::WORLD))
                gm->CleanContent(loadingState);
        }
        if (fadeInState >= 1) isFadeIn = false;
    }

    if (isFadeOut) {
        fadeOutState = std::min(fadeOutState + dt, 1.0f);
        SetOverlayAlpha(FadeAlpha(fadeOutState));
        if (fadeOutState >= 0.5f && !splashRemoved) RemoveSplash();
        if (fadeOutState >= 1) {
            Dispose();
            isFadeOut = false;
        }
    }
}

void LoadingScreen::CreateSplash() {
    backgroundFill = MakeSprite(kFill, {0, 0, 0.6f}, {scaledWidth / 32, scaledWidth / 32, 1},
                                engine::Color::FromBytes(0xd1, 0xc3, 0xfa));

    // As wide as the screen, standing on the bottom edge; centred when taller than the screen.
    const float a = scaledWidth / kSplashWidth;
    titleImage = MakeSprite(
        kSplash, {scaledWidth * 0.5f, std::min((scaledHeight - kSplashHeight * a) * 0.5f, 0.0f), 0.5f},
        {a, a, 1}, {1, 1, 1, 1});
    if (loadingState == GameManager::LoadingState::INITIAL)
        titleLogo =
            MakeSprite(kLogo, {scaledWidth, scaledHeight, 0.4f}, {0.9f * a, 0.9f * a, 1}, {1, 1, 1, 1});

    engine::SceneObject* holder = contentHolder.Get();
    if (engine::SceneObject* bar = PrefabFactory::Create(PrefabFactory::TILED_BAR)) {
        if (TiledBar* tiled = bar->GetComponent<TiledBar>())
            tiled->Create({kBarFrame}, scaledWidth - 2 * spacer, barHeight, 0);
        else
            engine::Log::Error("Loading bar template without its bar : " + PrefabFactory::TILED_BAR);
        bar->SetParent(holder);
        bar->transform.localPosition = {spacer, spacer, 0.3f};
        bar->transform.localScale = {1, 1, 1};
        backgroundBar = bar->Handle();
    }
    backgroundBarFill =
        MakeSprite(kBarFill, {spacer + kBarInset, spacer + kBarInset, 0.2f}, {0, 1, 1}, {1, 1, 1, 1});

    float hintHeight = 0;
    if (engine::SceneObject* hint = PrefabFactory::Create(PrefabFactory::EMPTY_MULTILINE_TEXT_PREFAB)) {
        hint->SetParent(holder);
        hint->transform.localPosition = {scaledWidth * 0.5f, spacer + barHeight + kHintGap - kHintDrop, 0.3f};
        hint->transform.localScale = {GameManager::DEFAULT_TEXT_SIZE, GameManager::DEFAULT_TEXT_SIZE, 1};
        loadingHint = hint->Handle();
        if (engine::TextMesh* text = hint->GetComponent<engine::TextMesh>()) {
            text->anchor = engine::TextAnchor::LOWER_CENTER;
            text->alignment = engine::TextAlignment::CENTER;
            text->wrapWidth = scaledWidth * 0.9f / GameManager::DEFAULT_TEXT_SIZE;
            text->color = {1, 1, 1, 1};
            text->outlined = true;
            text->outlineColor = {0, 0, 0, 1};
            text->fontSize = kHintFontSize;
            HintManager* hints = GameManager::instance ? GameManager::instance->GetHintManager() : nullptr;
            // Measured now that it is parented and scaled: the layout depends on the drawn size.
            text->SetText(hints ? hints->GetLoadingHint() : std::string());
            hintHeight = text->LocalBounds().h;
        } else {
            engine::Log::Error("Loading hint template without a text : " +
                               PrefabFactory::EMPTY_MULTILINE_TEXT_PREFAB);
        }
    }
    // A dark band from the bottom edge to the top of the hint, behind bar and hint.
    loadingHintBar =
        MakeSprite(kFill, {0, 0, 0.4f},
                   {scaledWidth / 32,
                    (spacer + barHeight + kHintGap + hintHeight * GameManager::DEFAULT_TEXT_SIZE) / 32, 1},
                   {0, 0, 0, 0.33f});

    loadingHintCreated = true;
    hasSplash = true;
}

void LoadingScreen::RemoveSplash() {
    DestroyObject(backgroundImage);
    DestroyObject(backgroundFill);
    DestroyObject(titleImage);
    DestroyObject(backgroundBarFill);
    DestroyObject(backgroundBar);
    if (loadingState == GameManager::LoadingState::INITIAL) DestroyObject(titleLogo);
    if (loadingHintCreated) {
        DestroyObject(loadingHint);
        DestroyObject(loadingHintBar);
    }
    splashRemoved = true;
}

void LoadingScreen::SetOverlayAlpha(float a) {
    fadeColor.a = a;
    if (engine::SceneObject* overlay = fadeOverlay.Get())
        if (auto* renderer = overlay->GetComponent<engine::SpriteRenderer>()) renderer->color = fadeColor;
}

engine::ObjectHandle LoadingScreen::MakeSprite(const char* path, engine::Vec3 position,
                                               engine::Vec3 localScale, engine::Color color) {
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::EMPTY_SPRITE_PREFAB);
    if (!object) return {};
    object->SetParent(contentHolder.Get());
    object->transform.localPosition = position;
    object->transform.localScale = localScale;
    if (auto* renderer = object->GetComponent<engine::SpriteRenderer>()) {
        renderer->sprite = engine::SpriteLoader::Get().LoadSprite(path);
        renderer->color = color;
    }
    return object->Handle();
}
