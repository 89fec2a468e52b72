/*
 * Plays a timed sequence of illustrated scenes with captions, driven by one running clock,
 * introStatus. Init builds the parts that outlive a scene (content holder, black fills, caption
 * box, skip hint), and CreateScene adds the sprites of one scene. Update turns the clock into
 * scene-local time for UpdateScene and works out the fade and caption opacity from the same clock.
 * Scenes are swapped while the overlay is fully black: RemoveScene, then CreateScene, which also
 * lays out the next caption. OnClick changes only the skip and introOver state and the music, and
 * Update acts on those flags in later frames.
 */
#include "core/IntroScreen.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/InputControlManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/app/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/SpriteLoader.h"
#include "engine/scene/SceneObject.h"
#include "ui/TiledBox.h"

namespace {

constexpr const char* kFill = "GFX/Loading/fill32x32";
// Box variations handed to TiledBox::Create rather than sprite paths for LoadSprite; unlike the
// sprite paths they carry no GFX/ prefix.
constexpr const char* kTextBox = "Intro/intro_bg/intro_mobile_box_192";
constexpr const char* kFrameBox = "Intro/intro_bg/intro_03_05_bg_9patch_720";
const std::string kBg = "GFX/Intro/intro_bg/";
const std::string kChar = "GFX/Intro/intro_c/";

engine::SceneObject* Get(engine::ObjectHandle handle) { return handle.Get(); }

// The helpers from here on look the object up at each call and do nothing when the handle yields
// null, so the scene script can move sprites whose creation failed without checking them itself.
void Place(engine::ObjectHandle handle, engine::Vec3 position) {
    if (engine::SceneObject* o = Get(handle)) o->transform.localPosition = position;
}

void SetScale(engine::ObjectHandle handle, float sx, float sy) {
    if (engine::SceneObject* o = Get(handle)) o->transform.localScale = {sx, sy, 1};
}

void SetX(engine::ObjectHandle handle, float x) {
    if (engine::SceneObject* o = Get(handle)) o->transform.localPosition.x = x;
}

// Adds to the current rotation instead of setting it, so the total turn is the sum of the frame
// steps: a rate of 50 * dt held for 0.25 s gives about 12.5 degrees.
void Turn(engine::ObjectHandle handle, float degrees) {
    if (engine::SceneObject* o = Get(handle)) o->transform.localRotation += degrees;
}

// Changes the alpha of this object's own renderer and keeps its colour; child sprites are not
// visited, so figures that must fade get their own call.
void SetAlpha(engine::ObjectHandle handle, float alpha) {
    if (engine::SceneObject* o = Get(handle))
        if (auto* renderer = o->GetComponent<engine::SpriteRenderer>()) renderer->color.a = alpha;
}

// Takes the handle by reference so that it can be emptied; a second call on the same handle finds
// nothing to destroy.
void Destroy(engine::ObjectHandle& handle) {
    if (engine::SceneObject* o = handle.Get()) o->Destroy();
    handle = {};
}

engine::TextMesh* Text(engine::ObjectHandle handle) {
    engine::SceneObject* o = handle.Get();
    return o ? o->GetComponent<engine::TextMesh>() : nullptr;
}

}  // namespace

void IntroScreen::Init() {
    GameManager* gm = GameManager::instance;
    scale = gm ? gm->GetDefaultScale() : 1;
    // Written as a negated comparison so that zero, negative and NaN scales are all replaced by 1
    // before the divisions below.
    if (!(scale > 0)) scale = 1;
    // Extra side margin in reference units, used where a caption sits against the left or right
    // screen edge (scenes 1, 5 and 6).
    notchBorder = gm && gm->IsIPhoneXGeneration() ? 96 : 0;
    scaledWidth = static_cast<float>(engine::Screen::Width()) / scale;
    scaledHeight = static_cast<float>(engine::Screen::Height()) / scale;
    currentScene = 1;
    const float W = scaledWidth, H = scaledHeight;

    if (engine::SceneObject* holder = PrefabFactory::Create(PrefabFactory::EMPTY_PREFAB)) {
        holder->SetParent(&Object());
        holder->transform.localPosition = {0, 0, 0};
        // The holder's scale turns reference units back into pixels, so what is placed below it
        // can use W and H whatever the real resolution is.
        holder->transform.localScale = {scale, scale, 1};
        contentHolder = holder->Handle();
    }
    fadeColor = {0, 0, 0, 1};
    // The two black fills enclose the scenes in depth: this one at z -1 lies in front, the next
    // one at z 1 behind. What sits below -1 stays visible through a fade: the caption box (-1.1),
    // its text (-1.2), the scene 1 UFO (-1.4) and the skip hint (-1.5).
    fadeOverlay = MakeSprite(kFill, {}, {0, 0, -1}, {W / 32, H / 32});
    backgroundFill = MakeSprite(kFill, {}, {0, 0, 1}, {W / 32, H / 32});
    for (engine::ObjectHandle h : {fadeOverlay, backgroundFill})
        if (engine::SceneObject* o = h.Get())
            if (auto* r = o->GetComponent<engine::SpriteRenderer>()) r->color = {0, 0, 0, 1};

    textBox = MakeBox(kTextBox, 192, 192, {0, 0, -1.1f});
    if (engine::SceneObject* box = textBox.Get()) {
        box->transform.localScale = {BOX_SCALE, BOX_SCALE, 1};
        if (auto* tiled = box->GetComponent<TiledBox>()) tiled->SetOpacity(0);
    }

    const float textSize = GameManager::DEFAULT_TEXT_SIZE;
    if (engine::SceneObject* text = PrefabFactory::Create(PrefabFactory::EMPTY_MULTILINE_PLAIN_TEXT_PREFAB)) {
        text->SetParent(contentHolder.Get());
        text->transform.localPosition = {0, 0, -1.2f};
        text->transform.localScale = {textSize, textSize, 1};
        // Anchor, alignment and wrap width are starting values; LayoutTextBox sets them again for
        // each scene. The zero alpha matters, because Update raises the opacity from 0.
        if (engine::TextMesh* mesh = text->GetComponent<engine::TextMesh>()) {
            mesh->anchor = engine::TextAnchor::MIDDLE_LEFT;
            mesh->alignment = engine::TextAlignment::LEFT;
            mesh->wrapWidth = 0.5f * W / textSize;
            mesh->color = {0, 0, 0, 0};
            mesh->fontSize = 48;
        }
        textBoxText = text->Handle();
    }
    if (engine::SceneObject* text = PrefabFactory::Create(PrefabFactory::EMPTY_TEXT_PREFAB)) {
        text->SetParent(contentHolder.Get());
        text->transform.localPosition = {W - 24 * scale, 12 * scale, -1.5f};
        text->transform.localScale = {textSize, textSize, 1};
        if (engine::TextMesh* mesh = text->GetComponent<engine::TextMesh>()) {
            mesh->anchor = engine::TextAnchor::LOWER_RIGHT;
            mesh->alignment = engine::TextAlignment::RIGHT;
            mesh->color = {0, 0, 0, 0};
            mesh->outlined = true;
            mesh->outlineColor = engine::Color(1, 1, 128.0f / 255, 0);
            mesh->fontSize = 40;
            mesh->SetText(GameTexts::GetText("CLICK_HERE_TO_SKIP_INTRO"));
        }
        // Stays inactive until the first tap; OnClick activates it and Update deactivates it
        // again.
        text->SetActive(false);
        skipText = text->Handle();
    }

    // Must come after the caption box and text exist, because CreateScene ends by laying them out.
    CreateScene(1);
    introStatus = SceneStart(1);
    fadeInState = 0;
    // The overlay was created opaque, so the first scene starts from black and is revealed by
    // Update.
    isFadeIn = true;

    if (InputControlManager* icm = InputControlManager::instance) {
        icm->Register(this, 0, 0, static_cast<float>(engine::Screen::Width()),
                      static_cast<float>(engine::Screen::Height()), 0, 1);
        registered_ = true;
    }
}

void IntroScreen::Dispose() {
    // registered_ keeps the unregistering to one time: Dispose clears it before destroying the
    // object, so OnDestroy then finds nothing left to undo. OnDestroy covers the case where the
    // object goes away without Dispose.
    if (registered_ && InputControlManager::instance) InputControlManager::instance->Unregister(this);
    registered_ = false;
    Object().Destroy();
}

void IntroScreen::OnDestroy() {
    if (registered_ && InputControlManager::instance) InputControlManager::instance->Unregister(this);
    registered_ = false;
}

void IntroScreen::Update(float dt) {
    // Tested at the top, so an introOver set further down in this frame takes effect at the next
    // Update.
    if (introOver && GameManager::instance) GameManager::instance->mayContinueLoading = true;
    const int s = currentScene;

    // Scene 5 keeps the screen black for its first second while its caption already shows; the
    // other scenes start to appear at once. At speed 4 a fade lasts 0.25 s.
    if (isFadeIn && (s != 5 || introStatus - SceneStart(5) >= 1)) {
        fadeInState = std::min(fadeInState + dt * FADE_IN_SPEED, 1.0f);
        SetFade(1 - fadeInState);
        if (fadeInState >= 1) isFadeIn = false;
    }
    if (isFadeOut) {
        fadeOutState = std::min(fadeOutState + dt * FADE_OUT_SPEED, 1.0f);
        SetFade(fadeOutState);
        // The swap waits for full black so that neither the removal nor the building of sprites is
        // seen. After scene 8, currentScene becomes 9, no scene is created and the overlay stays
        // black.
        if (fadeOutState >= 1) {
            isFadeOut = false;
            RemoveScene(currentScene);
            currentScene += 1;
            if (currentScene > MAX_SCENES) {
                introOver = true;
            } else {
                CreateScene(currentScene);
                // The fade-in block has already been passed in this frame, so the new scene's
                // first step out of black comes with the next Update.
                fadeInState = 0;
                isFadeIn = true;
            }
        }
    }

    // Runs in the same frame as CreateScene, so start values set there can be overwritten before
    // they are seen. The fade-out can finish slightly before the scene's nominal start, so the
    // local time passed here may be a little below 0.
    if (currentScene <= MAX_SCENES) UpdateScene(currentScene, introStatus - SceneStart(currentScene), dt);
    introStatus += dt;

    // Value 9 stands for the time after the last scene; its end is 99 s, which keeps the
    // end-of-scene tests below false when the story finishes at 34 s.
    const int c = std::min(currentScene, MAX_SCENES + 1);
    // Starts one fade length before the scene's end so that black is reached close to the
    // boundary: scene 1 ends at 4 s and begins to fade at 3.75 s. Waiting for isFadeIn keeps the
    // two fades from setting the overlay in the same frame.
    if (c <= MAX_SCENES && introStatus >= SceneEnd(c) - 1 / FADE_OUT_SPEED && !isFadeIn && !isFadeOut) {
        isFadeOut = true;
        fadeOutState = 0;
    }

    // The caption starts to go 0.375 s before the scene's end and needs 1/3 s at speed 3, so it is
    // gone just before the swap. For scene 1 that is 3.625 s to about 3.96 s. The text can then be
    // replaced unseen.
    if (introStatus >= SceneEnd(c) - 1.5f / FADE_OUT_SPEED) {
        textOpacity = std::max(textOpacity - dt * TEXT_FADE_SPEED, 0.0f);
    } else if (introStatus >= SceneStart(c) + (c == 5 ? 0.0f : 1.5f) / FADE_IN_SPEED &&
               currentScene <= MAX_SCENES && hasTextBox) {
        // Normally begins 0.375 s into the scene, after the picture's 0.25 s fade-in. Scene 5 has
        // no delay, so its caption comes up over the held black. Scenes without a caption never
        // get here, and the opacity stays at the 0 left by the scene before.
        textOpacity = std::min(textOpacity + dt * TEXT_FADE_SPEED, 1.0f);
    }
    ApplyTextOpacity();

    if (skip) {
        skipTimer += dt;
        // The hint lives for 4 s: alpha climbs as twice the timer during the first half second and
        // falls during the last, for example to 0.5 at 3.75 s. Clearing skip makes the next tap
        // count as a first tap again.
        if (skipTimer >= 4) {
            skip = false;
            if (engine::SceneObject* hint = skipText.Get()) hint->SetActive(false);
        } else if (skipTimer < 0.5f) {
            ApplySkipColours(std::clamp(2 * skipTimer, 0.0f, 1.0f));
        } else if (skipTimer > 3.5f) {
            ApplySkipColours(std::clamp(2 * (4 - skipTimer), 0.0f, 1.0f));
        }
    }
}

bool IntroScreen::OnClick(float x, float y, int) {
    if (!skip) {
        skip = true;
        skipTimer = 0;
        ApplySkipColours(0);
        if (engine::SceneObject* hint = skipText.Get()) hint->SetActive(true);
    } else if (skipTimer > 1) {
        // Measured in screen pixels, like the area registered in Init, not in reference units. On
        // a 1920 x 1080 screen the tap must have x above 1056 and y below 216.
        if (x > 0.55f * static_cast<float>(engine::Screen::Width()) &&
            y < 0.2f * static_cast<float>(engine::Screen::Height())) {
            // Guards against starting the music fade again on further taps. currentScene is left
            // alone, so the scenes go on playing until the screen is disposed.
            if (!introOver) {
                introOver = true;
                if (SoundManager* sm =
                        GameManager::instance ? GameManager::instance->GetSoundManager() : nullptr)
                    sm->FadeOutMusic();
            }
        } else {
            // A tap elsewhere keeps the hint up for three more seconds. As the test above needs
            // more than 1, the next tap counts only after another Update.
            skipTimer = 1;
        }
    }
    return false;
}

// Alpha 1 is full black and 0 shows the scene.
void IntroScreen::SetFade(float alpha) {
    fadeColor.a = alpha;
    SetAlpha(fadeOverlay, alpha);
}

void IntroScreen::ApplyTextOpacity() {
    if (engine::SceneObject* box = textBox.Get())
        if (auto* tiled = box->GetComponent<TiledBox>()) tiled->SetOpacity(textOpacity);
    // Rewrites the whole colour, so caption text is always black and only its opacity varies.
    if (engine::TextMesh* mesh = Text(textBoxText)) mesh->color = {0, 0, 0, textOpacity};
}

void IntroScreen::ApplySkipColours(float alpha) {
    if (engine::TextMesh* mesh = Text(skipText)) {
        mesh->color = {0, 0, 0, alpha};
        mesh->outlineColor = engine::Color(1, 232.0f / 255, 64.0f / 255, alpha);
    }
}

engine::ObjectHandle IntroScreen::MakeSprite(const std::string& path, engine::ObjectHandle parent,
                                             engine::Vec3 position, engine::Vec2 localScale, float alpha) {
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::EMPTY_SPRITE_PREFAB);
    if (!object) return {};
    // An empty handle means a top-level sprite. A parent whose creation failed also yields null,
    // so its children land directly under the content holder.
    engine::SceneObject* p = parent.Get();
    object->SetParent(p ? p : contentHolder.Get());
    object->transform.localPosition = position;
    object->transform.localScale = {localScale.x, localScale.y, 1};
    if (auto* renderer = object->GetComponent<engine::SpriteRenderer>()) {
        renderer->sprite = engine::SpriteLoader::Get().LoadSprite(path);
        renderer->color = {1, 1, 1, alpha};
    }
    return object->Handle();
}

// Unlike MakeSprite this takes no parent: boxes sit directly under the content holder, and sprites
// can be attached to the returned handle.
engine::ObjectHandle IntroScreen::MakeBox(const std::string& variation, float w, float h,
                                          engine::Vec3 position) {
    TiledBox* box = PrefabFactory::CreateWith<TiledBox>(PrefabFactory::TILED_BOX);
    if (!box) return {};
    box->Create({variation}, w, h, 0);
    box->Object().SetParent(contentHolder.Get());
    box->Object().transform.localPosition = position;
    box->Object().transform.localScale = {1, 1, 1};
    return box->Object().Handle();
}

// Builds the sprites of scene s, fills in the caption settings and then lays the caption out.
// Positions of child sprites are in the parent's own units and follow its scale. A number outside
// 1 to 8 returns early and leaves currentScene and the caption layout untouched.
void IntroScreen::CreateScene(int s) {
    const float W = scaledWidth, H = scaledHeight;
    hasTextBox = true;
    switch (s) {
        case 1:
            s1scale = W / 1120;
            s1bg = MakeSprite(kBg + "intro_01_bg_963x472", {}, {W / 2, H / 2, 0.3f}, {s1scale, s1scale});
            s1earth = MakeSprite(kBg + "intro_01_earth_496x440", {}, {W, H, 0.2f}, {s1scale, s1scale});
            // Starts off to the left by 168, half the 336 width given in the sprite's name;
            // UpdateScene carries the UFO on from these stored coordinates.
            ufoX = -168 * s1scale;
            ufoY = H / 2;
            s1ufo = MakeSprite(kChar + "intro_01_ufo_336x232", {}, {ufoX, ufoY, -1.4f}, {s1scale, s1scale});
            ufoTargetX = 0.9f * W;
            ufoTargetY = 0.9f * H;
            if (SoundManager* sm = GameManager::instance ? GameManager::instance->GetSoundManager() : nullptr)
                sm->StartMusic(SoundManager::Music::INTRO);
            textBoxTextString = "INTRO_1";
            textBoxMaxWidth = 0.5f * W;
            textBoxX = notchBorder;
            textBoxY = 0.5f * H;
            textAlignCenter = false;
            textBoxBorderWidth = 48;
            textBoxBorderHeight = 32;
            break;
        case 2: {
            // The larger ratio makes the picture cover the screen, cropping one direction if
            // needed; scenes 4, 6 and 7 use the smaller ratio to fit instead. The extra 1.04 is
            // the starting zoom that UpdateScene shrinks.
            maxBGScaleS2 = std::max(W / 1080, H / 608);
            s2bg = MakeSprite(kBg + "intro_02_bg_1080x608", {}, {W / 2, 0, 0.2f},
                              {1.04f * maxBGScaleS2, 1.04f * maxBGScaleS2});
            s2c1 = MakeSprite(kChar + "intro_02_kid_360", s2bg, {-315, 0, -0.2f}, {0.4f, 0.4f});
            s2c2 = MakeSprite(kChar + "intro_02_dad_544x624", s2bg, {-130, 0, -0.2f}, {0.4f, 0.4f});
            s2c3 = MakeSprite(kChar + "intro_02_mom_544x624", s2bg, {160, 0, -0.2f}, {0.4f, 0.4f});
            s2c4 = MakeSprite(kChar + "intro_02_dog_360x240", s2bg, {360, 0, -0.2f}, {0.4f, 0.4f});
            s2alien = MakeSprite(kChar + "intro_02_alien_544x624", s2bg, {15, 50, -0.1f}, {0.3f, 0.3f});
            textBoxTextString = "INTRO_2";
            textBoxMaxWidth = 0.75f * W;
            textBoxX = 0.5f * W;
            textBoxY = 0.95f * H;
            textAlignCenter = true;
            textBoxBorderWidth = 64;
            textBoxBorderHeight = 32;
            break;
        }
        case 3: {
            const float d = std::min(0.45f * W, 0.7f * H);
            s3bgBox = MakeBox(kFrameBox, 0.9f * W, d, {0.05f * W, 0.1f * H, 0.2f});
            // Fits the 720-high artwork into the box less 16 units at the top and bottom, which is
            // why the sprites inside stand at y 16.
            const float k = (d - 32) / 720;
            s3bgOverlay = MakeSprite(kBg + "intro_03_05_bg_glow_1240", s3bgBox, {-48, 16, -0.1f}, {k, k});
            s3c1 = MakeSprite(kChar + "intro_03_dad_656", s3bgBox, {0, 16, -0.2f}, {k, k});
            const float a = 0.9f * H / 1096;
            s3alien = MakeSprite(kChar + "intro_03_alien_1040", {}, {1450, 0, -0.3f}, {a, a});
            textBoxTextString = "INTRO_3";
            textBoxMaxWidth = 0.75f * W;
            textBoxX = 0.05f * W;
            textBoxY = 0.95f * H;
            textAlignCenter = false;
            textBoxBorderWidth = 64;
            textBoxBorderHeight = 32;
            break;
        }
        case 4: {
            const float b = std::min(W / 960, H / 560);
            s4bg = MakeSprite(kBg + "intro_04_06_bg_800", {}, {0.55f * W, 0.5f * H, 0.2f}, {b, b});
            s4c1Background =
                MakeSprite(kChar + "intro_04_kid1_1136", s4bg, {-200, -242, -0.1f}, {0.5f, 0.5f});
            s4c1Foreground = MakeSprite(kChar + "intro_04_kid3_1136", s4c1Background, {0, 0, -0.3f}, {1, 1});
            s4c1arm1 = MakeSprite(kChar + "intro_04_kid2_1136", s4c1Background, {0, 0, -0.2f}, {1, 1});
            s4c1arm2 = MakeSprite(kChar + "intro_04_kid4_1136", s4c1Background, {0, 0, -0.4f}, {1, 1});
            // Created with alpha 0 because UpdateScene does not touch it until 0.3 s into the
            // scene.
            s4fx = MakeSprite(kBg + "intro_04_spatter_800", s4c1Background, {-200, 550, -0.5f}, {1, 1}, 0);
            // Tells Update not to raise the caption opacity. The box is still laid out below with
            // an empty text but remains invisible.
            hasTextBox = false;
            textBoxTextString.clear();
            break;
        }
        case 5: {
            s5boxWidth = 0.9f * W;
            s5boxHeight = std::min(0.45f * W, 0.7f * H);
            s5bgBox = MakeBox(kFrameBox, s5boxWidth, s5boxHeight, {0.05f * W, 0.1f * H, 0.2f});
            const float k = (s5boxHeight - 32) / 720;
            s5bgOverlay = MakeSprite(kBg + "intro_03_05_bg_glow_1240", s5bgBox, {-48, 16, -0.1f}, {k, k});
            s5c1 = MakeSprite(kChar + "intro_05_dad_968", s5bgBox, {0, 16, -0.2f}, {k, k});
            s5c1fx = MakeSprite(kBg + "intro_05_smoke1_480", s5c1, {36, 496, 0.1f}, {1, 1});
            visualFXFrame = 1;
            const float a = 0.9f * H / 1096;
            s5alien = MakeSprite(kChar + "intro_05_alien_1328", {}, {750, 0, -0.2f}, {a, a});
            s5alienB1 = MakeSprite(kChar + "intro_05_alien_drop1_1328", s5alien, {0, 0, -0.3f}, {1, 1});
            s5alienB2 = MakeSprite(kChar + "intro_05_alien_drop2_1328", s5alien, {0, 0, -0.3f}, {1, 1});
            // Text keys count captions, not scenes: scene 4 has none, so from here on key and
            // scene number differ.
            textBoxTextString = "INTRO_4";
            textBoxMaxWidth = 0.3f * W;
            textBoxX = W - notchBorder;
            textBoxY = 0.33f * H;
            textAlignCenter = true;
            textBoxBorderWidth = 64;
            textBoxBorderHeight = 32;
            break;
        }
        case 6: {
            const float b = std::min(W / 960, H / 560);
            // Negative scale on both axes turns the scene 4 background by 180 degrees. The child's
            // own negative scale cancels this and leaves the figure upright at half the
            // background's size, and its offset of (-75, 242) lands right of and below the centre.
            s6bg = MakeSprite(kBg + "intro_04_06_bg_800", {}, {0.55f * W, 0.5f * H, 0.2f}, {-b, -b});
            s6c1 = MakeSprite(kChar + "intro_06_kid1_1136", s6bg, {-75, 242, -0.1f}, {-0.5f, -0.5f});
            s6c1t1 = MakeSprite(kChar + "intro_06_kid2_1136", s6c1, {-30, 0, -0.1f}, {1, 1});
            textBoxTextString = "INTRO_5";
            textBoxMaxWidth = 0.3f * W;
            textBoxX = notchBorder;
            textBoxY = 0.33f * H;
            textAlignCenter = false;
            textBoxBorderWidth = 64;
            textBoxBorderHeight = 32;
            break;
        }
        case 7: {
            const float b = std::min(W / 1040, H / 560);
            // Bottom edge that centres a strip 528 * b high. With W = 1040 and H = 560, b is 1 and
            // c is 16.
            const float c = (H - 528 * b) / 2;
            s7bg = MakeSprite(kBg + "intro_07_bg_960", {}, {W / 2, c, 0.5f}, {b, b});
            s7bgBottom = MakeSprite(kBg + "intro_07_bg_fill_960", {}, {W / 2, c, -0.5f}, {b, b});
            // Black strip 1280 x 160 (40 and 5 times 32) ending at the picture's lower edge. It
            // lies in front of the figures that start 160 below and rise, so their lower parts
            // stay hidden.
            s7bgBlack = MakeSprite(kFill, {}, {W / 2 - 640, c - 160, -0.6f}, {40, 5});
            if (engine::SceneObject* o = s7bgBlack.Get())
                if (auto* r = o->GetComponent<engine::SpriteRenderer>()) r->color = {0, 0, 0, 1};
            s7bgFront =
                MakeSprite(kChar + "intro_07_front_1776", s7bg, {0, 0, -0.6f}, {0.5405405f, 0.5405405f});
            s7c2 = MakeSprite(kChar + "intro_07_mom_720", s7bgFront, {0, 0, 0.4f}, {1, 1});
            s7c2arm1 = MakeSprite(kChar + "intro_07_mom_arm1_720", s7bgFront, {0, 0, 0.3f}, {1, 1});
            s7c2arm2 = MakeSprite(kChar + "intro_07_mom_arm2_720", s7bgFront, {360, 448, 0.3f}, {1, 1});
            s7c1 = MakeSprite(kChar + "intro_07_dad_720", s7bgFront, {-400, -160, 0.5f}, {1, 1}, 0);
            s7c3 = MakeSprite(kChar + "intro_07_kid_720", s7bgFront, {350, -160, 0.5f}, {1, 1}, 0);
            hasTextBox = false;
            textBoxTextString.clear();
            break;
        }
        case 8:
            // Covers the screen in both directions, so the scaled width is at least W and the
            // scroll distance in UpdateScene cannot be negative.
            s8Scale = std::max(W / 2752, H / 1024);
            s8bg = MakeSprite(kBg + "intro_08_bg_2752", {}, {0, 64, 0.2f}, {s8Scale, s8Scale});
            textBoxTextString = "INTRO_6";
            textBoxMaxWidth = 0.6f * W;
            textBoxX = 0.2f * W;
            textBoxY = 0.95f * H;
            textAlignCenter = true;
            textBoxBorderWidth = 64;
            textBoxBorderHeight = 32;
            break;
        default:
            return;
    }
    LayoutTextBox(s);
    currentScene = s;
}

// Measures the caption, sizes the box around it and places both. Scene cases differ only in which
// edge of the box textBoxX and textBoxY refer to, so a new captioned scene needs an entry in the
// tests below or its point is taken as the centre.
void IntroScreen::LayoutTextBox(int s) {
    const float textSize = GameManager::DEFAULT_TEXT_SIZE;
    textBoxTextWidth = textBoxTextHeight = 0;
    if (engine::TextMesh* mesh = Text(textBoxText)) {
        mesh->anchor = textAlignCenter ? engine::TextAnchor::MIDDLE_CENTER : engine::TextAnchor::MIDDLE_LEFT;
        mesh->alignment = textAlignCenter ? engine::TextAlignment::CENTER : engine::TextAlignment::LEFT;
        // The text object is scaled by textSize, so the wrap width is divided by it and the
        // measured bounds are multiplied by it. The text must be set before the bounds are read.
        mesh->wrapWidth = textBoxMaxWidth / textSize;
        mesh->SetText(textBoxTextString.empty() ? std::string() : GameTexts::GetText(textBoxTextString));
        const engine::Rect bounds = mesh->LocalBounds();
        textBoxTextWidth = bounds.w * textSize;
        textBoxTextHeight = bounds.h * textSize;
    }
    textBoxWidth = textBoxTextWidth + 2 * textBoxBorderWidth;
    textBoxHeight = textBoxTextHeight + 2 * textBoxBorderHeight;
    if (engine::SceneObject* box = textBox.Get())
        if (auto* tiled = box->GetComponent<TiledBox>())
            tiled->SetSize(textBoxWidth / BOX_SCALE, textBoxHeight / BOX_SCALE);

    // From here x and y become the centre of the box. Scenes 1 and 6 put its left edge 8 units
    // beyond textBoxX, and scene 5 its right edge 8 units beyond. Scenes 3 and 8 start exactly at
    // textBoxX. In scenes 2, 3 and 8 textBoxY is the top edge.
    float x = textBoxX, y = textBoxY;
    if (s == 1 || s == 6) x += textBoxWidth / 2 - 8;
    if (s == 3 || s == 8) x += textBoxWidth / 2;
    if (s == 5) x -= textBoxWidth / 2 - 8;
    if (s == 2 || s == 3 || s == 8) y -= textBoxHeight / 2;
    const float textY = y - textBoxBorderHeight / textSize;
    // Centred text hangs on the box's centre, left-aligned text on its left edge plus the border,
    // matching the anchor chosen above.
    Place(textBoxText, textAlignCenter
                           ? engine::Vec3{x, textY, -1.2f}
                           : engine::Vec3{x - textBoxWidth / 2 + textBoxBorderWidth, textY, -1.2f});
    // The box is positioned by its lower left corner, hence the step back by half its size.
    Place(textBox, {x - textBoxWidth / 2, y - textBoxHeight / 2, -1.1f});
}

// Poses scene s at t seconds after its start. Most poses are computed from t alone; the UFO's x
// and the arm rotations add up dt and so depend on the frames that fell inside their time windows.
void IntroScreen::UpdateScene(int s, float t, float dt) {
    const float W = scaledWidth, H = scaledHeight;
    switch (s) {
        case 1:
            if (t > 1 && t < 1.75f) {
                // Moves about one UFO width in 0.75 s, from -168 to roughly 167 times s1scale.
                // Meanwhile q runs from -1 to 0, so the height drops from H / 2 to H / 4 and
                // levels out.
                ufoX += s1scale * dt * 336 * 1.33f;
                const float q = (t - 1.75f) * 4 / 3;
                ufoY = H / 4 + q * q * H / 4;
            }
            if (t > 2.5f && t < 4) {
                // The second flight picks up at H / 4, where the first ended, and climbs ever
                // faster as q goes from 0 towards 1. The UFO shrinks and fades with 3.6 - t and is
                // practically gone at 3.6 s.
                ufoX += dt * (ufoTargetX - 336 * s1scale);
                ufoX += s1scale * dt * 336 * 0.75f;
                const float q = (t - 2.5f) * 2 / 3;
                ufoY = H / 4 + q * q * 1.75f * H;
            }
            if (t > 2.6f && t < 3.6f) {
                SetAlpha(s1ufo, 3.6f - t);
                SetScale(s1ufo, (3.6f - t) * s1scale, (3.6f - t) * s1scale);
            }
            Place(s1ufo, {ufoX, ufoY, -1.4f});
            break;
        case 2: {
            // Zooms from 1.04 towards 1 by 0.01 per second. The figures are children of the
            // background and shrink with it.
            const float bg = std::max(1.04f - 0.01f * t, 1.0f) * maxBGScaleS2;
            SetScale(s2bg, bg, bg);
            const float b = std::min(0.75f * t, 1.0f);
            // Runs from -50 to 0 in 1.33 s, sliding the figures inward: s2c1 goes from -375 to
            // -315 and s2c4 from 420 to 360. The outer two move 1.2 times as far as the inner two.
            const float a = 50 * b - 50;
            const float figureScale = 0.45f + 0.05f * b;
            const std::array<std::pair<engine::ObjectHandle, float>, 4> figures = {
                {{s2c1, 1.2f * a - 315}, {s2c2, a - 130}, {s2c3, 160 - a}, {s2c4, 360 - 1.2f * a}}};
            for (const auto& [figure, x] : figures) {
                Place(figure, {x, 0, -0.2f});
                SetScale(figure, figureScale, figureScale);
                SetAlpha(figure, std::min(t, 1.0f));
            }
            const float e = std::min(t / 2, 1.0f);
            SetAlpha(s2alien, e);
            if (t > 0 && t < 2) {
                SetScale(s2alien, 0.3f + 0.2f * e, 0.3f + 0.2f * e);
                // Glides from (35, 80) to (15, 50) in two seconds; the next branch starts at that
                // same point and moves to (-10, 100) within half a second, so there is no jump.
                Place(s2alien, {35 - 20 * Ease(e), 80 - 30 * e * e, -0.1f});
            } else if (t > 2) {
                const float h = 1 - std::min(2 * (t - 2), 1.0f);
                const float k = 1 - h * h;
                Place(s2alien, {15 - 25 * k, 50 + 50 * k, -0.1f});
            }
            break;
        }
        case 3: {
            // Eased over two seconds: halfway, at t = 1, f is 0.75, which puts s3c1 at 93.75 and
            // the alien at 1325.
            const float f = Ease(std::min(t / 2, 1.0f));
            Place(s3c1, {125 * f, 16, -0.2f});
            Place(s3alien, {1475 - 200 * f, 0, -0.1f});
            break;
        }
        case 4:
            if (t > 0.5f && t < 0.75f) Turn(s4c1arm2, 50 * dt);
            if (t > 0.3f && t < 1) {
                const float h = Ease(t);
                Place(s4fx, {900 * h - 750, 550 - 50 * h, -0.5f});
                SetAlpha(s4fx, std::min(5 * (t - 0.3f), 1.0f));
            }
            // Must follow the block above, whose window overlaps it up to t = 1, so that this
            // value wins. At t = 0.8 the alpha is first set to 1 and then to 0.875; it reaches 0
            // at 1.15.
            if (t > 0.75f) SetAlpha(s4fx, std::max(1 - 2.5f * (t - 0.75f), 0.0f));
            break;
        case 5: {
            // On the scene's first frame t is a hair below 0; the frame stays within 1 to 4.
            const int step = static_cast<int>(std::floor(t / 0.2f));
            // C++ remainders keep the sign, so 4 is added before the second remainder: t = -0.01
            // gives step -1, remainder 3 and frame 4.
            const int frame = (step % 4 + 4) % 4 + 1;
            // The picture changes five times a second, so the sprite is looked up only on a change
            // and not in each frame.
            if (frame != visualFXFrame) {
                visualFXFrame = frame;
                if (engine::SceneObject* o = s5c1fx.Get())
                    if (auto* r = o->GetComponent<engine::SpriteRenderer>())
                        r->sprite = engine::SpriteLoader::Get().LoadSprite(kBg + "intro_05_smoke" +
                                                                           std::to_string(frame) + "_480");
            }
            const std::array<std::pair<engine::ObjectHandle, float>, 2> drops = {
                {{s5alienB1, 1.5f}, {s5alienB2, 2.25f}}};
            for (const auto& [drop, from] : drops) {
                // Falls with the square of the time since its start and begins to fade a quarter
                // second later. Half a second after its start a drop is 175 down with alpha 0.625.
                if (t > from) Place(drop, {0, -700 * (t - from) * (t - from), -0.1f});
                if (t > from + 0.25f) SetAlpha(drop, 1 - std::min(1.5f * (t - from - 0.25f), 1.0f));
            }
            if (t > 1) {
                // Equals 1 at t = 1, and the position below then gives 0.05 W and 0.1 H, the
                // values from CreateScene, so the slow shrink begins without a jump. Changing the
                // box's place there means changing it here too.
                const float k = 1.03f - 0.03f * t;
                SetScale(s5bgBox, k, k);
                Place(s5bgBox, {(1 - 0.9f * k) * W / 2, (1 - 0.8f * k) * H / 2, 0.2f});
            }
            break;
        }
        case 6:
            if (t > 1.5f) {
                // Slides the part from x -30 to 0 between 1.5 s and 2.5 s, slowing towards the
                // end; before that it keeps the offset given at creation.
                const float d = 1 - std::min(t - 1.5f, 1.0f);
                SetX(s6c1t1, 30 * (1 - d * d) - 30);
            }
            break;
        case 7: {
            if (t > 0.5f) {
                const float h = std::min(t - 0.5f, 1.0f);
                const float l = 120 * Ease(h);
                // Rises diagonally from (350, -160) to (470, -40) within a second while fading in.
                // The other figure below does the same from 1.25 s on, drifting to the left.
                Place(s7c3, {350 + l, l - 160, 0.5f});
                SetAlpha(s7c3, h);
            }
            if (t > 1.25f) {
                const float h = std::min(t - 1.25f, 1.0f);
                const float l = Ease(h);
                Place(s7c1, {-400 - 60 * l, 120 * l - 160, 0.5f});
                SetAlpha(s7c1, h);
            }
            if (t > 0.75f) SetX(s7c2arm1, 10 * std::sin(5 * (t - 0.75f)));
            // Two waves, each turning out and back at the same rate for equal times: about 7.5
            // degrees first, then about 3.75. The pairs must stay balanced or the arm ends up
            // tilted.
            if (t > 0 && t < 0.5f) Turn(s7c2arm2, 15 * dt);
            if (t > 0.5f && t < 1) Turn(s7c2arm2, -15 * dt);
            if (t > 2 && t < 2.25f) Turn(s7c2arm2, 15 * dt);
            if (t > 2.25f && t < 2.5f) Turn(s7c2arm2, -15 * dt);
            break;
        }
        case 8:
            // Holds for half a second, then scrolls for six seconds by the width that does not
            // fit, so the picture's right edge arrives at the screen's right edge at t = 6.5.
            if (t > 0.5f) SetX(s8bg, -std::min(t - 0.5f, 6.0f) * (2752 * s8Scale - W) / 6);
            break;
        default:
            break;
    }
}

// Destroys just the objects that CreateScene placed directly under the content holder; the other
// sprites hang below these and their handles are not emptied here. A new top-level sprite or box
// in CreateScene needs its own line here, or it stays on screen in later scenes.
void IntroScreen::RemoveScene(int s) {
    switch (s) {
        case 1:
            Destroy(s1bg);
            Destroy(s1earth);
            Destroy(s1ufo);
            break;
        case 2:
            Destroy(s2bg);
            break;
        case 3:
            Destroy(s3bgBox);
            Destroy(s3alien);
            break;
        case 4:
            Destroy(s4bg);
            break;
        case 5:
            Destroy(s5bgBox);
            Destroy(s5alien);
            break;
        case 6:
            Destroy(s6bg);
            break;
        case 7:
            Destroy(s7bg);
            Destroy(s7bgBottom);
            Destroy(s7bgBlack);
            break;
        case 8:
            Destroy(s8bg);
            break;
        default:
            break;
    }
}
