// The input router: gestures from scripted touches and the mouse, fed through an engine input of
// the test's own, offered to recording elements.

#include "core/InputControlManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "core/InputControlElement.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

using engine::Vec2;

namespace {

// The operations in the interface's slot order; the summaries list them in this order.
const char* const kOps[] = {"click", "movestop", "press", "cancel", "move", "pinch", "hold"};

struct Call {
    std::string element;
    std::string op;
    float a = 0, b = 0, c = 0;
    int id = 0;
};

// An element that writes every call it gets into a shared log. It consumes every call except the
// operations named in `declines`; `onCall` runs before it answers.
class Recorder : public InputControlElement {
public:
    Recorder() = default;
    Recorder(std::string n, std::vector<Call>* l) : name(std::move(n)), log(l) {}

    bool OnClick(float x, float y, int id) override { return Note("click", x, y, 0, id); }
    bool OnMoveStop(float x, float y, int id) override { return Note("movestop", x, y, 0, id); }
    bool OnPress(float x, float y, int id) override { return Note("press", x, y, 0, id); }
    bool OnPressCanceled(float x, float y, int id) override { return Note("cancel", x, y, 0, id); }
    bool OnMove(float dx, float dy, float dt, int id) override { return Note("move", dx, dy, dt, id); }
    bool OnPinchZoom(float d, float dt, float scale) override { return Note("pinch", d, dt, scale, 0); }
    bool OnHold(float x, float y, int id) override { return Note("hold", x, y, 0, id); }
    engine::ObjectHandle InputObject() const override {
        return boundObject == engine::ObjectHandle() ? InputControlElement::InputObject() : boundObject;
    }

    std::string name;
    std::vector<Call>* log = nullptr;
    std::set<std::string> declines;
    std::function<void(const std::string& op)> onCall;
    // An object whose life this plain element shares (a card drawn by an object it does not own).
    engine::ObjectHandle boundObject;

private:
    bool Note(const char* op, float a, float b, float c, int id) {
        if (log) log->push_back({name, op, a, b, c, id});
        if (onCall) onCall(op);
        return !declines.contains(op);
    }
};

// The same as a component of a scene object, as most elements are.
class RecorderBehaviour : public engine::Behaviour, public Recorder {};

// How a test feeds a path of points besides its script.
enum class Path : int { NONE = 0, FINGER = 1, MOUSE = 2 };

constexpr float kDt = 1.0f / 60;
// Frames each gesture run lasts; every scripted gesture of the tests is over well before.
constexpr int kFrames = 24;

class InputControlManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene::Get().Clear();
        engine::Screen::SetSize(1920, 1080);  // default scale 1
        router.Awake();
        router.InitControls();
        router.SetInput(&input);
    }
    void TearDown() override {
        InputControlManager::releaseLongPressClickBlock = nullptr;
        engine::Screen::SetSize(1920, 1080);
        engine::Scene::Get().Clear();
    }

    Recorder& Add(const std::string& name) {
        elements.push_back(std::make_unique<Recorder>(name, &log));
        order.push_back(name);
        return *elements.back();
    }
    // A button that declines zooms, as buttons do.
    Recorder& AddButton(const std::string& name, float x, float y, float z, float borderScale = 1) {
        Recorder& r = Add(name);
        r.declines = {"pinch"};
        router.Register(&r, x, y, 200, 100, z, borderScale);
        return r;
    }
    // The standard scene: three buttons over a whole-screen map.
    //   btn  (100,100) 200x100, depth 10
    //   wide (600,100) 200x100, depth 10, border factor 3 (36 px)
    //   soft (100,500) 200x100, depth 10, declines the press cancel
    //   map  the whole screen, depth 75, declines the press cancel
    void StandardScene() {
        AddButton("btn", 100, 100, 10);
        AddButton("wide", 600, 100, 10, 3);
        AddButton("soft", 100, 500, 10).declines = {"pinch", "cancel"};
        Recorder& map = Add("map");
        map.declines = {"cancel"};
        router.Register(&map, 0, 0, 1920, 1080, InputControlManager::WORLD_MAP_Z);
    }

    // Runs frames of the script, and of the path of a finger or the mouse: down at its first point
    // in frame 0, at point i in frame i, up at the last point in the last point's frame.
    void Play(const std::string& script, Path kind = Path::NONE, const std::vector<Vec2>& path = {},
              int frames = kFrames) {
        std::optional<engine::InputScript> parsed = engine::InputScript::Parse(script);
        ASSERT_TRUE(parsed.has_value()) << script;
        engine::InputScriptPlayer player(*parsed, input);
        for (int frame = 0; frame < frames; ++frame) {
            input.BeginFrame();
            player.Update(frame, frame * static_cast<double>(kDt));
            FeedPath(kind, path, frame);
            router.Update(kDt);
        }
    }
    void FeedPath(Path kind, const std::vector<Vec2>& path, int frame) {
        const int n = static_cast<int>(path.size());
        if (n < 2 || frame >= n) return;
        switch (kind) {
            case Path::NONE:
                break;
            case Path::FINGER:
                if (frame == 0)
                    input.FingerDown(1, path[0]);
                else if (frame < n - 1)
                    input.FingerMove(1, path[frame]);
                else
                    input.FingerUp(1, path[frame]);
                break;
            case Path::MOUSE:
                if (frame == 0)
                    input.MouseDown(0, path[0]);
                else if (frame < n - 1)
                    input.MouseMove(path[frame]);
                else
                    input.MouseUp(0, path[frame]);
                break;
        }
    }
    // The log as "element.op" with "*count" when more than once, elements in the order they were
    // added, operations in slot order.
    std::string Summary() const {
        std::map<std::pair<std::string, std::string>, int> counts;
        for (const Call& c : log) ++counts[{c.element, c.op}];
        std::ostringstream out;
        for (const std::string& element : order)
            for (const char* op : kOps) {
                auto it = counts.find({element, op});
                if (it == counts.end()) continue;
                if (out.tellp() > 0) out << ' ';
                out << element << '.' << op;
                if (it->second > 1) out << '*' << it->second;
            }
        return out.str();
    }
    std::vector<Call> CallsOf(const std::string& op) const {
        std::vector<Call> out;
        for (const Call& c : log)
            if (c.op == op) out.push_back(c);
        return out;
    }

    engine::Input input;
    InputControlManager router;
    std::vector<Call> log;
    std::vector<std::string> order;
    std::vector<std::unique_ptr<Recorder>> elements;
};

// --- gestures ---

struct GestureCase {
    const char* name;
    std::string script;
    std::string expected;
    Path path = Path::NONE;
    std::vector<Vec2> points = {};
};

TEST_F(InputControlManagerTest, ScriptedGesturesReachTheElementWhereTheyBegan) {
    using P = Path;
    const GestureCase cases[] = {
        {"tap", "@0f tap 150 150", "btn.click btn.movestop"},
        {"tap on the 12 px border, bounds inclusive", "@0f tap 88 200", "btn.click btn.movestop"},
        {"tap just beyond the border", "@0f tap 87.9 150", "map.click map.movestop"},
        {"tap on a border of factor 3", "@0f tap 564 236", "wide.click wide.movestop"},
        {"tap just beyond a border of factor 3", "@0f tap 563.9 150", "map.click map.movestop"},
        // Pressed and held on the first moved frame; a release 47 px from the start clicks.
        {"touch drag of 47 px clicks", "@0f drag 150 150 197 150 4f",
         "btn.click btn.movestop btn.press*4 btn.move*4 btn.hold*4"},
        {"touch drag of 49 px does not", "@0f drag 150 150 199 150 4f",
         "btn.movestop btn.press*4 btn.move*4 btn.hold*4"},
        // Beyond the tolerance the cancel is taken once; the drag stays with the button after
        // leaving its rectangle, and the map behind never hears of it.
        {"touch drag beyond the tolerance", "@0f drag 150 150 450 150 4f",
         "btn.movestop btn.press btn.cancel btn.move*4 btn.hold*4"},
        {"out and back on a button that takes the cancel: no click",
         "",
         "btn.movestop btn.press btn.cancel btn.move*2 btn.hold*2",
         P::FINGER,
         {{150, 150}, {150, 200}, {150, 250}, {150, 150}}},
        // Nobody takes the cancel, so it is offered again on every move, and the click window stays
        // open.
        {"out and back where nobody takes the cancel: click",
         "",
         "soft.click soft.movestop soft.press soft.cancel soft.move*2 soft.hold*2 map.cancel",
         P::FINGER,
         {{150, 550}, {150, 600}, {150, 650}, {150, 550}}},
        // A touch click measures to where the finger lifts, though it was near a frame before.
        {"lifted far from a near last frame: no click",
         "",
         "btn.movestop btn.press btn.move btn.hold",
         P::FINGER,
         {{150, 150}, {160, 150}, {250, 150}}},
        // The down frame brings a zero move, a press and a hold at once.
        {"mouse click", "@0f click 150 150", "btn.click btn.movestop btn.press btn.move btn.hold"},
        {"mouse drag of 15 px clicks",
         "",
         "btn.click btn.movestop btn.press*2 btn.move*2 btn.hold*2",
         P::MOUSE,
         {{150, 150}, {165, 150}, {165, 150}}},
        {"mouse drag of 17 px does not",
         "",
         "btn.movestop btn.press*2 btn.move*2 btn.hold*2",
         P::MOUSE,
         {{150, 150}, {167, 150}, {167, 150}}},
        // Once beyond the tolerance a mouse press is cancelled for good, even back at its start.
        {"mouse out and back",
         "",
         "btn.movestop btn.press*2 btn.cancel btn.move*3 btn.hold*3",
         P::MOUSE,
         {{150, 150}, {200, 150}, {150, 150}, {150, 150}}},
        {"mouse out and back on a button that declines the cancel",
         "",
         "soft.movestop soft.press*2 soft.cancel*2 soft.move*4 soft.hold*4 map.cancel*2",
         P::MOUSE,
         {{150, 550}, {150, 600}, {150, 600}, {150, 550}, {150, 550}}},
        // Three fingers freeze single touches: nothing but the stops of the lifted fingers.
        {"three fingers", "@0f fingers 3 150 150 3f", "btn.movestop*3"},
        // A held finger is frozen while two more are down and goes on (and clicks) afterwards; the
        // two lifted during the freeze still stop their moves where they began.
        {"third finger freezes a held one", "@0f hold 150 150 8f\n@2f fingers 2 1000 800 3f",
         "btn.click btn.movestop btn.press*3 btn.hold*3 map.movestop*2"},
        // Two fingers pinch on every frame they are down, whatever else they do.
        {"pinch", "@0f pinch 960 700 100 300 4f",
         "map.movestop*2 map.press*4 map.cancel*4 map.move*8 map.pinch*6 map.hold*8"},
        // The wheel goes to the elements under the pointer, down the list to the first that zooms.
        {"wheel over the button", "@0f wheel 0.7 150 150", "btn.pinch map.pinch"},
        {"wheel over the map", "@0f wheel 0.7 1000 900", "map.pinch"},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        elements.clear();
        order.clear();
        log.clear();
        input.Reset();
        router.InitControls();
        StandardScene();
        Play(c.script, c.path, c.points);
        EXPECT_EQ(Summary(), c.expected);
    }
}

TEST_F(InputControlManagerTest, GesturesCarryTheStartPointTheMovementAndTheFingerSlot) {
    StandardScene();
    // The tap's finger comes down first and takes slot 0, the drag's slot 1.
    Play("@0f tap 1000 900\n@0f drag 150 150 197 150 4f");
    for (const char* op : {"click", "movestop", "press", "hold"})
        for (const Call& c : CallsOf(op)) {
            if (c.element == "btn") {
                EXPECT_EQ(c.a, 150) << op;
                EXPECT_EQ(c.b, 150) << op;
                EXPECT_EQ(c.id, 1) << op;
            } else {
                EXPECT_EQ(c.element, "map") << op;
                EXPECT_EQ(c.a, 1000) << op;
                EXPECT_EQ(c.b, 900) << op;
                EXPECT_EQ(c.id, 0) << op;
            }
        }
    const std::vector<Call> moves = CallsOf("move");
    ASSERT_EQ(moves.size(), 4u);
    for (const Call& m : moves) {
        EXPECT_FLOAT_EQ(m.a, 11.75f);
        EXPECT_FLOAT_EQ(m.b, 0);
        EXPECT_FLOAT_EQ(m.c, kDt);
    }
}

TEST_F(InputControlManagerTest, MouseMovesReportTheStepSinceTheLastFrame) {
    StandardScene();
    Play("", Path::MOUSE, {{150, 150}, {160, 155}, {180, 150}, {180, 150}});
    const std::vector<Call> moves = CallsOf("move");
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(std::pair(moves[0].a, moves[0].b), std::pair(0.0f, 0.0f));
    EXPECT_EQ(std::pair(moves[1].a, moves[1].b), std::pair(10.0f, 5.0f));
    EXPECT_EQ(std::pair(moves[2].a, moves[2].b), std::pair(20.0f, -5.0f));
}

TEST_F(InputControlManagerTest, PinchStepIsATenthOfTheChangeInFingerDistance) {
    StandardScene();
    Play("@0f pinch 960 700 100 300 4f");
    std::vector<float> steps;
    for (const Call& c : CallsOf("pinch")) {
        steps.push_back(c.a);
        EXPECT_EQ(c.c, InputControlManager::PINCH_SPEED_TOUCH);
    }
    // Frame 0 and the release frame bring no movement, but the offer is still made.
    EXPECT_EQ(steps, (std::vector<float>{0, 5, 5, 5, 5, 0}));

    log.clear();
    input.Reset();
    router.SetAllowPinchZoom(false);
    Play("@0f pinch 960 700 100 300 4f");
    EXPECT_TRUE(CallsOf("pinch").empty());
    EXPECT_EQ(CallsOf("move").size(), 8u);
}

TEST_F(InputControlManagerTest, PinchGoesToTheElementUnderTheFirstFinger) {
    AddButton("btn", 100, 100, 10).declines.clear();
    Recorder& map = Add("map");
    router.Register(&map, 0, 0, 1920, 1080, InputControlManager::WORLD_MAP_Z);
    // First finger at 110, the second at 290: both on the button, which now takes zooms.
    Play("@0f pinch 200 150 180 100 2f");
    EXPECT_EQ(CallsOf("pinch").size(), 4u);
    for (const Call& c : CallsOf("pinch")) EXPECT_EQ(c.element, "btn");
}

TEST_F(InputControlManagerTest, WheelIsClippedToFourTenthsEitherWay) {
    StandardScene();
    const std::pair<float, float> cases[] = {
        {0.1f, 0.1f}, {0.4f, 0.4f}, {0.7f, 0.4f}, {-0.2f, -0.2f}, {-3, -0.4f}};
    for (auto [wheel, offered] : cases) {
        log.clear();
        input.BeginFrame();
        input.Wheel(wheel);
        router.Update(kDt);
        const std::vector<Call> pinches = CallsOf("pinch");
        ASSERT_FALSE(pinches.empty()) << wheel;
        EXPECT_EQ(pinches.back().element, "map");
        EXPECT_FLOAT_EQ(pinches.back().a, offered) << wheel;
        EXPECT_EQ(pinches.back().c, InputControlManager::PINCH_SPEED_WHEEL);
    }
    log.clear();
    input.BeginFrame();
    router.Update(kDt);
    EXPECT_TRUE(log.empty());
}

TEST_F(InputControlManagerTest, TolerancesAndBorderFollowTheDefaultScale) {
    GameManager gm;
    GameManager::instance = &gm;
    engine::Screen::SetSize(960, 540);  // default scale 0.5
    router.InitControls();
    EXPECT_FLOAT_EQ(router.defaultBorder, 6);
    EXPECT_FLOAT_EQ(router.maxDistTouchScaled, 24);
    EXPECT_FLOAT_EQ(router.maxDistMouseScaled, 8);
    AddButton("btn", 100, 100, 10);
    Recorder& map = Add("map");
    router.Register(&map, 0, 0, 960, 540, InputControlManager::WORLD_MAP_Z);
    Play("@0f tap 94 150\n@3f drag 150 150 175 150 2f");
    EXPECT_EQ(Summary(), "btn.click btn.movestop*2 btn.press*2 btn.move*2 btn.hold*2");
    GameManager::instance = nullptr;
}

// --- registration ---

TEST_F(InputControlManagerTest, EqualDepthsOfferTheLaterRegisteredFirst) {
    Recorder& first = AddButton("first", 100, 100, 20);
    Recorder& second = AddButton("second", 100, 100, 20);
    AddButton("front", 100, 100, 19.9f).declines = {"click", "movestop"};
    second.declines = {"movestop"};
    Play("@0f tap 150 150");
    EXPECT_EQ(Summary(), "first.movestop second.click second.movestop front.click front.movestop");
    // A second registration keeps the first record and its depth.
    router.Register(&first, 100, 100, 200, 100, 1);
    EXPECT_EQ(router.inputListener.size(), 3u);
    log.clear();
    Play("@0f tap 150 150");
    EXPECT_EQ(Summary(), "first.movestop second.click second.movestop front.click front.movestop");
    // List order is by depth.
    std::vector<float> depths;
    for (const auto& il : router.inputListener) depths.push_back(il.z);
    EXPECT_EQ(depths, (std::vector<float>{19.9f, 20, 20}));
}

TEST_F(InputControlManagerTest, FollowingRectanglesTrackTheirObject) {
    engine::Scene& scene = engine::Scene::Get();
    engine::SceneObject* parent = scene.CreateObject("parent");
    engine::SceneObject* obj = scene.CreateObject("follow", parent);
    parent->transform.localPosition = {1000, 400, 0};
    obj->transform.localPosition = {0, 100, 0};
    Recorder& centred = Add("centred");
    centred.declines = {"movestop"};
    router.Register(&centred, *obj, 100, 60, 10, true, 0);
    Recorder& corner = Add("corner");
    router.Register(&corner, *obj, 100, 60, 20, 0.0f);
    Recorder& map = Add("map");
    router.Register(&map, 0, 0, 1920, 1080, InputControlManager::WORLD_MAP_Z);

    struct Probe {
        Vec2 at;
        const char* expected;
    };
    const auto probe = [&](const std::vector<Probe>& probes) {
        for (const Probe& p : probes) {
            log.clear();
            input.Reset();
            std::ostringstream script;
            script << "@0f tap " << p.at.x << ' ' << p.at.y;
            Play(script.str(), Path::NONE, {}, 3);
            EXPECT_EQ(Summary(), p.expected) << p.at.x << ", " << p.at.y;
        }
    };
    // World position (1000, 500): centred spans 950..1050 x 470..530, corner 1000..1100 x 500..560.
    probe({{{950, 470}, "centred.click centred.movestop map.movestop"},
           {{1051, 510}, "corner.click corner.movestop"},
           {{1050, 531}, "corner.click corner.movestop"},
           {{949, 500}, "map.click map.movestop"}});

    parent->transform.localPosition = {200, 200, 0};
    router.SetOffsetY(&corner, -50);
    router.SetSize(&centred, 20, 20);
    // Now at (200, 300): centred spans 190..210 x 290..310, corner 200..300 x 250..310.
    probe({{{190, 310}, "centred.click centred.movestop map.movestop"},
           {{220, 250}, "corner.click corner.movestop"},
           {{1000, 500}, "map.click map.movestop"}});

    // Once the object is gone the records stay where it was last seen.
    obj->Destroy();
    scene.EndFrame();
    probe({{{195, 300}, "centred.click centred.movestop map.movestop"},
           {{250, 255}, "corner.click corner.movestop"}});
    EXPECT_TRUE(router.IsRegistered(&centred));
    EXPECT_TRUE(router.IsRegistered(&corner));
    EXPECT_EQ(router.inputListener.size(), 3u);
    // A second registration keeps that record; to follow something else the element unregisters.
    engine::SceneObject* other = scene.CreateObject("other");
    other->transform.localPosition = {500, 500, 0};
    router.Register(&centred, *other, 100, 100, 10, true);
    probe({{{500, 500}, "map.click map.movestop"},
           {{195, 300}, "centred.click centred.movestop map.movestop"}});
    router.Unregister(&centred);
    router.Register(&centred, *other, 100, 100, 10, true);
    probe({{{500, 500}, "centred.click centred.movestop map.movestop"},
           {{195, 300}, "map.click map.movestop"}});
}

TEST_F(InputControlManagerTest, ElementsLeaveWithTheirObjects) {
    engine::Scene& scene = engine::Scene::Get();
    // A component element: destroying its object ends its record.
    engine::SceneObject* holder = scene.CreateObject("holder");
    auto* component = holder->AddComponent<RecorderBehaviour>();
    component->name = "component";
    component->log = &log;
    order.push_back("component");
    router.Register(component, 0, 0, 100, 100, 10);
    EXPECT_TRUE(router.IsRegistered(component));
    EXPECT_EQ(component->InputObject(), holder->Handle());

    // A plain element bound to an object it does not own: the record goes with the object, the
    // element lives on and is never called.
    engine::SceneObject* card = scene.CreateObject("card");
    Recorder& bound = Add("bound");
    bound.boundObject = card->Handle();
    router.Register(&bound, 200, 0, 100, 100, 10);

    // A plain element without an object: its destructor unregisters it.
    Recorder& plain = Add("plain");
    router.Register(&plain, 400, 0, 100, 100, 10);
    Recorder& map = Add("map");
    router.Register(&map, 0, 0, 1920, 1080, InputControlManager::WORLD_MAP_Z);
    EXPECT_EQ(router.inputListener.size(), 4u);

    holder->Destroy();
    card->Destroy();
    scene.EndFrame();
    elements.erase(elements.begin() + 1);        // plain
    EXPECT_EQ(router.inputListener.size(), 2u);  // bound's record waits for the next step
    EXPECT_FALSE(router.IsRegistered(&bound));
    Play("@0f tap 50 50\n@3f tap 250 50\n@6f tap 450 50");
    EXPECT_EQ(Summary(), "map.click*3 map.movestop*3");
    EXPECT_EQ(router.inputListener.size(), 1u);
    // Registering with an object that is gone already makes no record.
    router.Register(&bound, 200, 0, 100, 100, 10);
    EXPECT_FALSE(router.IsRegistered(&bound));
}

TEST_F(InputControlManagerTest, AWidgetMayCloseItsOwnScreenFromItsClickHandler) {
    engine::Scene& scene = engine::Scene::Get();
    // A screen object with a close button and an inner blocker, both components; over the map.
    engine::SceneObject* screen = scene.CreateObject("screen");
    auto* close = scene.CreateObject("close", screen)->AddComponent<RecorderBehaviour>();
    auto* blocker = scene.CreateObject("blocker", screen)->AddComponent<RecorderBehaviour>();
    close->name = "close";
    blocker->name = "blocker";
    close->log = blocker->log = &log;
    order = {"close", "blocker", "plain"};
    router.Register(close, 100, 100, 200, 100, 9);
    router.Register(blocker, 0, 0, 1920, 1080, 16);
    // A plain element that the close button deletes outright.
    auto plain = std::make_unique<Recorder>("plain", &log);
    router.Register(plain.get(), 100, 100, 200, 100, 12);
    Recorder& map = Add("map");
    router.Register(&map, 0, 0, 1920, 1080, InputControlManager::WORLD_MAP_Z);
    Recorder& next = Add("next");

    close->onCall = [&](const std::string& op) {
        if (op != "click") return;
        // The screen's dispose: its elements leave, the object goes at the end of the frame, the
        // plain element is freed at once, and the next screen comes up in front.
        router.Unregister(close);
        router.Unregister(blocker);
        screen->Destroy();
        plain.reset();
        router.Register(&next, 0, 0, 1920, 1080, 5);
        EXPECT_FALSE(router.IsRegistered(close));
        EXPECT_TRUE(router.IsRegistered(&next));
    };
    Play("@0f tap 150 150", Path::NONE, {}, 2);
    scene.EndFrame();
    // The move stop of the same release skips everything that left and waits with the newcomer.
    EXPECT_EQ(Summary(), "close.click map.movestop");
    ASSERT_EQ(router.inputListener.size(), 2u);
    EXPECT_EQ(router.inputListener[0].inputControlElement, &next);

    log.clear();
    Play("@0f tap 150 150", Path::NONE, {}, 2);
    EXPECT_EQ(Summary(), "next.click next.movestop");
}

// --- when input is routed ---

TEST_F(InputControlManagerTest, DuringLoadingOnlyTheLegalScreenAndALiveIntroTakeInput) {
    GameManager gm;
    GameManager::instance = &gm;
    static int releases = 0;
    InputControlManager::releaseLongPressClickBlock = [] { ++releases; };
    StandardScene();
    engine::SceneObject* intro = engine::Scene::Get().CreateObject("intro");

    struct Case {
        const char* name;
        bool isLoading, showMenuLegal, introAlive, showIntroScreen, routed;
    };
    const Case cases[] = {
        {"no loading", false, false, false, false, true},
        {"loading", true, false, false, false, false},
        {"loading under the legal screen", true, true, false, false, true},
        {"loading under the intro", true, false, true, true, true},
        // The intro was shown earlier in the run: a later loading takes no taps.
        {"later loading after the intro", true, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        input.Reset();
        releases = 0;
        gm.isLoading = c.isLoading;
        gm.showMenuLegal = c.showMenuLegal;
        gm.showIntroScreen = c.showIntroScreen;
        gm.introScreen = c.introAlive ? intro->Handle() : engine::ObjectHandle();
        Play("@0f tap 150 150", Path::NONE, {}, 3);
        EXPECT_EQ(Summary(), c.routed ? "btn.click btn.movestop" : "");
        // The buttons' long-press block is released only in a routed frame with nothing down.
        EXPECT_EQ(releases, c.routed ? 1 : 0);
    }
    // The intro screen once gone: routing stops though the flag stays.
    gm.isLoading = true;
    gm.showMenuLegal = false;
    gm.showIntroScreen = true;
    gm.introScreen = intro->Handle();
    intro->Destroy();
    engine::Scene::Get().EndFrame();
    log.clear();
    Play("@0f tap 150 150", Path::NONE, {}, 3);
    EXPECT_EQ(Summary(), "");
    GameManager::instance = nullptr;
}

TEST_F(InputControlManagerTest, LongPressBlockIsReleasedOnlyWhileNothingIsDown) {
    static std::vector<int> releasedAt;
    static int frame = 0;
    InputControlManager::releaseLongPressClickBlock = [] { releasedAt.push_back(frame); };
    StandardScene();
    const auto run = [&](int frames, const std::function<void(int)>& feed) {
        for (frame = 0; frame < frames; ++frame) {
            input.BeginFrame();
            feed(frame);
            router.Update(kDt);
        }
    };
    // Mouse down in frame 1, up in frame 3; a finger down in frame 5, up in 6 (ended touches still
    // count as down in their frame).
    releasedAt.clear();
    run(9, [&](int f) {
        if (f == 1) input.MouseDown(0, {150, 150});
        if (f == 3) input.MouseUp(0, {150, 150});
        if (f == 5) input.FingerDown(7, {150, 150});
        if (f == 6) input.FingerUp(7, {150, 150});
    });
    EXPECT_EQ(releasedAt, (std::vector<int>{0, 3, 4, 7, 8}));
}

}  // namespace
