/*
 * Shows one dialog step as a speaker who slides in beside a speech bubble, and removes itself once
 * the last part has been tapped away. Create builds the scene objects and registers for events;
 * Update then moves status from 0 to 1 to slide the speaker in, and back to 0 to slide it out.
 * Taps arrive through OnEventReceived, which either completes a slide or goes on to the next part.
 * After the slide out, Update reports to the tutorial manager and calls Dispose; a close event or
 * a loading game disposes of the dialog without that report.
 */
#include "tutorial/TutorialDialog.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "core/PrefabFactory.h"
#include "engine/app/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialManager.h"
#include "ui/BlockingLayer.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"
#include "ui/TabToContinue.h"
#include "ui/TiledBox.h"

namespace {

constexpr float kBubbleMargin = 48;
// Equals two margins, which is the size UpdateDialogPart asks for around an empty text.
constexpr float kBubbleMinSize = 96;
constexpr engine::Color kTextColour = engine::Color::FromBytes(38, 38, 38, 255);
constexpr float kFontSize = 38;
constexpr const char* kBubbleBody = "Tutorial/speech_bubble_body1";
constexpr const char* kBubbleTip = "GFX/Tutorial/speech_bubble_tip1";

using EventType = GameEventManager::EventType;

// This helper and the three below resolve the handle on each call, so an object that was not made
// or no longer exists is skipped instead of dereferenced.
void SetShown(const engine::ObjectHandle& h, bool shown) {
    if (engine::SceneObject* o = h.Get()) o->SetActive(shown);
}

void Place(const engine::ObjectHandle& h, engine::Vec3 p) {
    if (engine::SceneObject* o = h.Get()) o->transform.localPosition = p;
}

TiledBox* Bubble(const engine::ObjectHandle& h) {
    engine::SceneObject* o = h.Get();
    return o ? o->GetComponent<TiledBox>() : nullptr;
}

TabToContinue* Prompt(const engine::ObjectHandle& h) {
    engine::SceneObject* o = h.Get();
    return o ? o->GetComponent<TabToContinue>() : nullptr;
}

// Characters of a UTF-8 text: every byte that does not continue a character.
size_t Characters(const std::string& text) {
    // Continuation bytes have the form 10xxxxxx, so masking with 0xC0 leaves 0x80 for them. The
    // two bytes C3 A9 of an accented letter therefore count as one.
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

TutorialDialog::~TutorialDialog() {
    // The touch layer is not a child of the dialog: it goes with it.
    if (engine::SceneObject* layer = outerBlockingLayer.Get()) layer->Destroy();
}

// The result is the stem of both the body sprite and the numbered expression sprites, so a new
// speaker needs images for both. A number outside the enum falls through to the last return.
std::string TutorialDialog::SpeakerSpriteName(int speaker) {
    switch (static_cast<TutorialData::TutorialSpeaker>(speaker)) {
        case TutorialData::TutorialSpeaker::MOM:
            return "speaker_mom";
        case TutorialData::TutorialSpeaker::DAD:
            return "speaker_dad";
        case TutorialData::TutorialSpeaker::DAUGHTER:
            return "speaker_kid";
        case TutorialData::TutorialSpeaker::COMMANDER:
            return "speaker_commander";
        case TutorialData::TutorialSpeaker::TRADER:
            return "speaker_alien";
    }
    return "speaker_mom";
}

float TutorialDialog::ContinueDelay(bool firstInSession, size_t n) {
    // A text of 60 characters gives 5 + 3 = 8, while the first dialog gets 2.5 whatever its
    // length.
    return firstInSession ? 2.5f : 5 + 0.05f * static_cast<float>(n);
}

void TutorialDialog::Create(const TutorialScriptDialog& tsd) {
    // The texts are looked up once here, so a language change while the dialog is open does not
    // reach it.
    parts.clear();
    for (size_t i = 0; i < tsd.dialogParts.size(); ++i)
        parts.push_back({tsd.dialogParts[i].frame, tsd.GetText(static_cast<int>(i))});
    isLeft = tsd.isLeft;
    status = 0;
    moveIn = true;
    const GameManager* gm = GameManager::instance;
    const float scale = gm ? gm->GetDefaultScale() : 1;
    const float screenW = static_cast<float>(engine::Screen::Width()),
                screenH = static_cast<float>(engine::Screen::Height());
    // Children of the content holder are laid out in units before its scale is applied: a screen
    // 1920 pixels wide at scale 1.5 is 1280 units wide.
    scaledWidth = screenW / scale;
    speakerSpriteName = SpeakerSpriteName(static_cast<int>(tsd.speaker));

    engine::SceneObject* content = MenuSprites::MakeEmpty(&Object(), {0, 0, 0});
    if (!content) return;
    content->transform.localScale = {scale, scale, 1};
    contentHolder = content->Handle();

    // The speaker, standing on the bottom edge, slides between the screen edge and its place.
    engine::SceneObject* body =
        MenuSprites::MakeSprite("GFX/Tutorial/" + speakerSpriteName + "_body", content, {0, 0, -0.1f},
                                {speakerScale, speakerScale, 1});
    if (body) {
        speaker = body->Handle();
        const engine::Vec2 size = MenuSprites::SizeOf(body);
        speakerWidth = size.x * speakerScale;
        speakerHeight = size.y * speakerScale;
    }
    speakerSpacerX = scaledWidth * 0.05f;
    const float y = speakerHeight / 2;
    // The start lies just outside the screen, and the target leaves the spacer free at the edge.
    // With 1000 units of width and a speaker 200 wide, the spacer is 50: a left speaker moves from
    // -100 to 150, a right one from 1100 to 850.
    if (isLeft) {
        speakerStartPosition = {-speakerWidth / 2, y, -0.1f};
        speakerTargetPosition = {speakerSpacerX + speakerWidth / 2, y, -0.1f};
    } else {
        speakerStartPosition = {scaledWidth + speakerWidth / 2, y, -0.1f};
        speakerTargetPosition = {scaledWidth - speakerWidth / 2 - speakerSpacerX, y, -0.1f};
    }
    speakerCurrentPosition = speakerStartPosition;
    Place(speaker, speakerStartPosition);

    // The expression over the speaker. A right-side speaker is turned about the vertical axis
    // (mirrored, depth reversed), which brings the overlay at +0.1 in front of it too.
    if (body) {
        if (engine::SceneObject* face = MenuSprites::MakeSprite(
                "GFX/Tutorial/" + speakerSpriteName + "_1", body, {0, 0, isLeft ? -0.1f : 0.1f}, {1, 1, 1})) {
            speakerFaceOverlay = face->Handle();
            face->SetActive(false);
        }
        if (!isLeft) body->transform.localScale = {-speakerScale, speakerScale, -1};
    }

    // The text of the current part, wrapping at two fifths of the screen; placed by its left
    // middle, so that its lines stay inside the bubble however many there are.
    MenuText::Style style;
    style.anchor = engine::TextAnchor::MIDDLE_LEFT;
    style.alignment = engine::TextAlignment::LEFT;
    style.face = kTextColour;
    style.setOutline = false;
    style.fontSize = kFontSize;
    // The text is drawn at DEFAULT_TEXT_SCALE, so the width is divided by it first: 400 layout
    // units at a scale of 0.5 would need a wrap width of 800.
    style.wrapWidth = scaledWidth * 0.4f / DEFAULT_TEXT_SCALE;
    dialogText = MenuText::Make(PrefabFactory::EMPTY_MULTILINE_PLAIN_TEXT_PREFAB, content,
                                parts.empty() ? std::string() : parts[0].text, style, {0, 0, -0.5f},
                                DEFAULT_TEXT_SCALE);
    if (engine::TextMesh* mesh = MenuText::Mesh(dialogText)) mesh->outlined = false;

    // The bubble behind the text, transparent until the speaker is in place, and its tip.
    if (engine::SceneObject* box = PrefabFactory::Create(PrefabFactory::TILED_BOX)) {
        box->SetParent(content);
        box->transform.localScale = {1, 1, 1};
        speechBubbleBody = box->Handle();
        if (TiledBox* tb = box->GetComponent<TiledBox>()) {
            tb->Create({kBubbleBody}, kBubbleMinSize, kBubbleMinSize, 0);
            tb->SetOpacity(0);
        }
    }
    SetShown(dialogText, false);
    if (engine::SceneObject* tip = MenuSprites::MakeSprite(kBubbleTip, content, {0, 0, -0.4f}, {1, 1, 1})) {
        speechBubbleFinish = tip->Handle();
        if (engine::SpriteRenderer* r = tip->GetComponent<engine::SpriteRenderer>()) r->flipX = !isLeft;
        tip->SetActive(false);
    }

    currentDialogPart = 0;
    // Has to follow the creation of the text, face, bubble and tip, because it fills and positions
    // them. Doing it while they are hidden has the layout ready when the slide ends.
    UpdateDialogPart();

    // Any tap on the screen advances the dialog.
    if (engine::SceneObject* layer = PrefabFactory::Create(PrefabFactory::BLOCKING_LAYER)) {
        outerBlockingLayer = layer->Handle();
        // The layer is not under the content holder, so it takes the screen size in pixels rather
        // than in layout units.
        if (BlockingLayer* bl = layer->GetComponent<BlockingLayer>())
            bl->Create(0, 0, screenW, screenH, InputControlManager::TUTORIAL_BLOCKING_LAYER_Z,
                       EventType::GAME_EVENT_CLICKED_DURING_TUTORIAL);
    }

    // The continue prompt, opposite the speaker.
    const float delay = ContinueDelay(firstDialogInSession, parts.empty() ? 0 : Characters(parts[0].text));
    firstDialogInSession = false;
    if (engine::SceneObject* prompt = PrefabFactory::Create(PrefabFactory::TAB_TO_CONTINUE)) {
        prompt->SetParent(content);
        prompt->transform.localScale = {1, 1, 1};
        prompt->transform.localPosition = {scaledWidth * (isLeft ? 0.6f : 0.4f), 48, -5};
        tabToContinue = prompt->Handle();
        if (TabToContinue* t = prompt->GetComponent<TabToContinue>()) t->Create(delay);
    }

    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

// With no parts this returns at once, and the first tap after the slide in then ends the dialog
// through NextDialogPart.
void TutorialDialog::UpdateDialogPart() {
    if (currentDialogPart < 0 || currentDialogPart >= static_cast<int>(parts.size())) return;
    const Part& part = parts[static_cast<size_t>(currentDialogPart)];
    MenuText::SetText(dialogText, part.text);

    if (engine::SceneObject* face = speakerFaceOverlay.Get()) {
        if (part.frame != 0) {
            if (engine::SpriteRenderer* r = face->GetComponent<engine::SpriteRenderer>())
                r->sprite =
                    MenuSprites::Load("GFX/Tutorial/" + speakerSpriteName + "_" + std::to_string(part.frame));
            face->SetActive(true);
        } else {
            face->SetActive(false);
        }
    }

    // Measuring must come after SetText, as the bubble is sized from the new text. For a left
    // speaker 200 wide and 400 high, a spacer of 50 and a text of 300 by 80, x is 250 and b is
    // 352. The bubble starts at (202, 352) and measures 396 by 176, and the text is centred at
    // height 440, which leaves 48 free on every side.
    const engine::Vec2 raw = MenuText::Measure(dialogText, 1);
    const float w = raw.x * DEFAULT_TEXT_SCALE, h = raw.y * DEFAULT_TEXT_SCALE;
    const float x = isLeft ? speakerWidth + speakerSpacerX : scaledWidth - speakerWidth - speakerSpacerX - w;
    const float b = speakerHeight - kBubbleMargin;
    MenuText::Place(dialogText, {x, b + kBubbleMargin + h * 0.5f, -0.5f});
    if (TiledBox* tb = Bubble(speechBubbleBody)) tb->SetSize(w + 2 * kBubbleMargin, h + 2 * kBubbleMargin);
    Place(speechBubbleBody, {x - kBubbleMargin, b, -0.3f});
    Place(speechBubbleFinish, {isLeft ? x + 64 : x + w - 64, b + 10, -0.4f});
}

void TutorialDialog::NextDialogPart() {
    currentDialogPart += 1;
    if (currentDialogPart < static_cast<int>(parts.size())) {
        UpdateDialogPart();
        if (TabToContinue* t = Prompt(tabToContinue)) t->ResetDelay();
        return;
    }
    // Past the last part, only the speaker stays visible for the slide out. Update does the
    // movement and the removal, so nothing is destroyed here.
    moveOut = true;
    if (TiledBox* tb = Bubble(speechBubbleBody)) tb->SetOpacity(0);
    SetShown(speechBubbleFinish, false);
    SetShown(dialogText, false);
    if (TabToContinue* t = Prompt(tabToContinue)) t->Remove();
}

void TutorialDialog::Dispose() {
    if (disposed) return;
    // Set before anything is torn down, so that a repeated call, a late event or another Update
    // finds the dialog closed and does nothing.
    disposed = true;
    if (engine::SceneObject* layer = outerBlockingLayer.Get()) {
        if (BlockingLayer* bl = layer->GetComponent<BlockingLayer>()) bl->Dispose();
        layer->Destroy();
    }
    Object().Destroy();
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}

void TutorialDialog::OnEventReceived(const GameEventManager::GameEvent& ge) {
    if (disposed) return;
    if (ge.eventType == EventType::GAME_EVENT_CLOSE_TUTORIAL_DIALOG) {
        Dispose();
    } else if (ge.eventType == EventType::GAME_EVENT_CLICKED_DURING_TUTORIAL) {
        // A tap during the slide in only jumps to its end; the next Update sees status at 1, shows
        // the bubble and clears moveIn.
        if (moveIn && status < 1) {
            status = 1;
        } else if (moveOut && status > 0) {
            // A tap during the slide out ends it early, and the next Update then sets removeMe.
            // The exact comparison with 1 below works because status is clamped or assigned to
            // that value.
            status = 0;
        } else if (status == 1 && !moveOut) {
            NextDialogPart();
        }
    }
}

void TutorialDialog::Update(float dt) {
    if (disposed) return;
    const GameManager* gm = GameManager::instance;
    if (gm && gm->isLoading) {
        Dispose();
        return;
    }
    if (removeMe) {
        // Tell the manager once, then go: the manager may make the next dialog at once.
        if (!reported) {
            reported = true;
            if (gm && gm->tutorialManager) gm->tutorialManager->TriggerTutorialDialogDone();
        }
        Dispose();
        return;
    }
    // Status grows by dt * MOVE_SPEED and is capped at 1, so a long frame cannot carry the speaker
    // beyond its place.
    if (moveIn) {
        status = std::min(1.0f, status + dt * MOVE_SPEED);
        if (status >= 1) {
            if (TiledBox* tb = Bubble(speechBubbleBody)) tb->SetOpacity(1);
            SetShown(dialogText, true);
            SetShown(speechBubbleFinish, true);
            moveIn = false;
        }
    }
    if (moveOut) {
        status = std::max(0.0f, status - dt * MOVE_SPEED);
        // Removal waits for the next Update, which reports and disposes before any further
        // movement.
        if (status <= 0) removeMe = true;
    }
    // Linear blend of the two positions: from -100 to 150, a status of 0.25 gives -75 + 37.5 =
    // -37.5. Height and depth are the same at both ends, so they come from the start.
    speakerCurrentPosition = {speakerStartPosition.x * (1 - status) + speakerTargetPosition.x * status,
                              speakerStartPosition.y, speakerStartPosition.z};
    Place(speaker, speakerCurrentPosition);
}
