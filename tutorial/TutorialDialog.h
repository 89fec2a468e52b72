#pragma once

#include <string>

#include "core/GameEventReceiver.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"

class TutorialScriptDialog;

// One dialog step of a tutorial on the screen: the speaker slides in from the left or right edge
// and stands on the bottom edge, a speech bubble beside it shows the step's texts one after
// another, each with its own expression, and a continue prompt shows after a while. A tap
// anywhere advances it; after the last text the speaker slides out, the dialog tells the tutorial
// manager and destroys itself.
//
// The manager makes its object from PrefabFactory::TUTORIAL_DIALOG, then calls Create; the dialog
// keeps a copy of the step, so it never reads the definition after Create.
class TutorialDialog : public engine::Behaviour, public GameEventReceiver {
public:
    // Scale of the text mesh, and slide speed in status units per second (a slide takes 0.2 s).
    static constexpr float DEFAULT_TEXT_SCALE = 12;
    static constexpr float MOVE_SPEED = 5;
    // Until the first dialog of the program's run has been made.
    static inline bool firstDialogInSession = true;

    ~TutorialDialog() override;

    // Builds the dialog for the step and registers on the event bus.
    void Create(const TutorialScriptDialog& tsd);
    // Shows part currentDialogPart and lays out text, bubble and tip around it.
    void UpdateDialogPart();
    // The next part, or the slide-out after the last.
    void NextDialogPart();
    // Removes the touch layer and the dialog's object; leaves the event bus.
    void Dispose();

    // CLICKED_DURING_TUTORIAL advances; CLOSE_TUTORIAL_DIALOG disposes.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;
    void Update(float dt) override;

    // The sprite name stem of a speaker ("speaker_mom", ...).
    static std::string SpeakerSpriteName(int speaker);
    // Seconds before the continue prompt shows for a dialog whose first text has n characters.
    static float ContinueDelay(bool firstInSession, size_t n);

    engine::ObjectHandle contentHolder;
    engine::ObjectHandle outerBlockingLayer;
    engine::ObjectHandle speaker;
    engine::ObjectHandle speakerFaceOverlay;
    engine::ObjectHandle speechBubbleBody;
    engine::ObjectHandle speechBubbleFinish;
    engine::ObjectHandle dialogText;
    engine::ObjectHandle tabToContinue;
    std::string speakerSpriteName;
    // The slide-out has ended; sliding out; sliding in.
    bool removeMe = false;
    bool moveOut = false;
    bool moveIn = false;
    int currentDialogPart = 0;
    // Slide position: 0 off-screen, 1 in place.
    float status = 0;
    // In reference pixels: gap between the screen edge and the speaker, the screen's width.
    float speakerSpacerX = 0;
    float speakerScale = 0.9f;
    float scaledWidth = 0;
    float speakerWidth = 0;
    float speakerHeight = 0;
    engine::Vec3 speakerStartPosition{};
    engine::Vec3 speakerTargetPosition{};
    engine::Vec3 speakerCurrentPosition{};
    // The speaker stands at the left edge.
    bool isLeft = true;

private:
    // The step shown (a copy of its parts).
    struct Part {
        int frame = 0;
        std::string text;
    };
    std::vector<Part> parts;
    bool disposed = false;
    bool reported = false;
};
