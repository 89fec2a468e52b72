// The checkbox, the slider and the dropdown, driven by scripted touches through the input router.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/ui/WidgetTestSupport.h"
#include "ui/ComponentCheckbox.h"
#include "ui/ComponentDropdown.h"
#include "ui/ComponentSlider.h"
#include "ui/TiledBar.h"
#include "ui/ToggleSpritePrefab.h"

namespace {

using menutest::EventType;

class ChoiceWidgetsTest : public widgettest::WidgetTest {
protected:
    const InputControlManager::InputListener* Record(const InputControlElement* e) const {
        const auto it = std::find_if(router->inputListener.begin(), router->inputListener.end(),
                                     [e](const auto& il) { return il.inputControlElement == e; });
        return it == router->inputListener.end() ? nullptr : &*it;
    }
    // A drag by the finger from (x0, y) to (x1, y) in steps of 8 pixels, then lifted.
    void Drag(float x0, float x1, float y) {
        Step([&](engine::Input& in) { in.FingerDown(1, {x0, y}); });
        const float step = x1 > x0 ? 8 : -8;
        for (float x = x0 + step; (step > 0 ? x <= x1 : x >= x1); x += step)
            Step([&](engine::Input& in) { in.FingerMove(1, {x, y}); });
        Lift(x1, y);
    }
};

// --- checkbox ---

TEST_F(ChoiceWidgetsTest, ACheckboxTapFlipsItAndSendsTheEventOfTheNewState) {
    auto* box = Make<ComponentCheckbox>(PrefabFactory::COMPONENT_CHECKBOX, {100, 100, 0});
    box->Create(panel, "Intro at start", 37.8f, 600, 32, true,
                EventType::GAME_EVENT_CALL_DRONE_AFTER_VICTORY_ON,
                EventType::GAME_EVENT_CALL_DRONE_AFTER_VICTORY_OFF);
    const auto* toggle = box->iconObject->GetComponent<ToggleSpritePrefab>();
    const auto shown = [&] {
        return toggle->spriteRenderer->sprite == toggle->sprites[0] ? "checked" : "empty";
    };
    EXPECT_STREQ(shown(), "checked");
    const auto* record = Record(box);
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(record->z, kScreenZ - 1);
    EXPECT_FLOAT_EQ(record->width, 600);
    EXPECT_FLOAT_EQ(record->height, 64);
    struct Step {
        float x;
        EventType sent;
        bool status;
    };
    // On the box and on the far end of the label row: both count.
    for (const Step& s : {Step{130, EventType::GAME_EVENT_CALL_DRONE_AFTER_VICTORY_OFF, false},
                          Step{690, EventType::GAME_EVENT_CALL_DRONE_AFTER_VICTORY_ON, true}}) {
        recorder.events.clear();
        Tap(s.x, 130);
        ASSERT_EQ(recorder.events.size(), 1u);
        EXPECT_EQ(recorder.events[0].eventType, s.sent);
        EXPECT_TRUE(recorder.events[0].eventObject.IsEmpty());
        EXPECT_EQ(box->status, s.status);
        EXPECT_STREQ(shown(), s.status ? "checked" : "empty");
    }
    // Without toggle-on-click the event goes out but the owner decides the state.
    box->SetToggleOnClick(false);
    Tap(130, 130);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CALL_DRONE_AFTER_VICTORY_OFF), 1);
    EXPECT_TRUE(box->status);
    box->ToggleWithoutEvent();
    EXPECT_FALSE(box->status);
    EXPECT_STREQ(shown(), "empty");
    EXPECT_EQ(recorder.events.size(), 2u);
}

TEST_F(ChoiceWidgetsTest, AHiddenChoiceWidgetTakesNoTouchesAndShowRestoresItsRectangle) {
    auto* box = Make<ComponentCheckbox>(PrefabFactory::COMPONENT_CHECKBOX, {100, 100, 0});
    box->Create(panel, "Box", 37.8f, 600, 32, false, EventType::GAME_EVENT_TOGGLE_INTRO,
                EventType::GAME_EVENT_TOGGLE_INTRO);
    auto* slider = Make<ComponentSlider>(PrefabFactory::COMPONENT_SLIDER, {100, 300, 0});
    slider->Create(panel, "Music", 0.7f, 800, 80, 0.5f, EventType::GAME_EVENT_TOGGLE_MUSIC_VOLUME);
    auto* list = Make<ComponentDropdown>(PrefabFactory::COMPONENT_DROPDOWN, {100, 600, 0});
    list->Create(panel, "Language", EventType::GAME_EVENT_CHANGE_LANGUAGE_SELECTED, "English", 0.7f, 800,
                 128);
    list->AddElement("English", 1);
    list->Open();
    for (BaseComponent* w : std::vector<BaseComponent*>{box, slider, list}) w->Hide();
    EXPECT_EQ(Record(box), nullptr);
    EXPECT_EQ(Record(slider), nullptr);
    EXPECT_EQ(Record(list), nullptr);
    Tap(130, 130);
    Tap(800, 340);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_FALSE(box->status);
    EXPECT_FLOAT_EQ(slider->sliderPosition, 0.5f);
    for (BaseComponent* w : std::vector<BaseComponent*>{box, slider, list}) w->Show();
    ASSERT_NE(Record(list), nullptr);
    // The open list keeps its long rectangle reaching over its row.
    EXPECT_FLOAT_EQ(Record(list)->height, 128 + 80);
    EXPECT_FLOAT_EQ(Record(list)->offsetY, -80);
    EXPECT_FLOAT_EQ(Record(list)->z, kScreenZ - 2);
    EXPECT_FLOAT_EQ(Record(slider)->z, kScreenZ - 1);
    Tap(130, 130);
    EXPECT_TRUE(box->status);
    list->Dispose();
    EXPECT_EQ(Record(list), nullptr);
}

// --- slider ---

TEST_F(ChoiceWidgetsTest, ASliderTapSetsTheValueWhereItFallsAlongTheBar) {
    // Width 800, ratio 0.7: label 0..224, gap 16, bar 240..800; the knob runs from 272 to 768.
    auto* slider = Make<ComponentSlider>(PrefabFactory::COMPONENT_SLIDER, {100, 300, 0});
    slider->Create(panel, "Music", 0.7f, 800, 80, 0.25f, EventType::GAME_EVENT_TOGGLE_MUSIC_VOLUME);
    EXPECT_FLOAT_EQ(slider->sliderWidth, 560);
    EXPECT_FLOAT_EQ(slider->textWidth, 224);
    EXPECT_FLOAT_EQ(slider->slider->transform.localPosition.x, 272 + 496 * 0.25f);
    EXPECT_FLOAT_EQ(slider->slider->transform.localScale.x, 80 / 96.0f * 1.15f);
    struct Case {
        const char* where;
        float x;
        float value;
    };
    const std::vector<Case> cases{
        {"on the label", 150, 0},
        {"left end of the knob's run", 100 + 272, 0},
        {"middle of the run", 100 + 272 + 248, 0.5f},
        {"right end of the run", 100 + 768, 1},
        {"beyond the bar's end", 100 + 790, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        recorder.events.clear();
        Tap(c.x, 340);
        ASSERT_EQ(recorder.events.size(), 1u);
        EXPECT_EQ(recorder.events[0].eventType, EventType::GAME_EVENT_TOGGLE_MUSIC_VOLUME);
        EXPECT_NEAR(recorder.events[0].eventObject.AsFloat(), c.value, 1e-5);
        EXPECT_NEAR(slider->sliderPosition, c.value, 1e-5);
        EXPECT_NEAR(slider->slider->transform.localPosition.x, 272 + 496 * c.value, 1e-3);
    }
}

TEST_F(ChoiceWidgetsTest, OnlyADragThatBeganOnTheKnobMovesIt) {
    auto* slider = Make<ComponentSlider>(PrefabFactory::COMPONENT_SLIDER, {100, 300, 0});
    slider->Create(panel, "Music", 0.7f, 800, 80, 0.25f, EventType::GAME_EVENT_TOGGLE_MUSIC_VOLUME);
    const float knob = 100 + 272 + 496 * 0.25f;  // 496
    auto* behind = MakeBehind();

    // Begun 100 pixels right of the knob: consumed, nothing moves, nothing is sent.
    Drag(knob + 100, knob + 300, 340);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_TOGGLE_MUSIC_VOLUME), 0);
    EXPECT_FLOAT_EQ(slider->sliderPosition, 0.25f);

    // Begun on the knob: it follows the finger once the press becomes a drag, an event per step.
    Drag(knob, knob + 200, 340);
    const int events = recorder.Count(EventType::GAME_EVENT_TOGGLE_MUSIC_VOLUME);
    EXPECT_GT(events, 10);
    EXPECT_GT(slider->sliderPosition, 0.25f + 100 / 496.0f);
    EXPECT_LE(slider->sliderPosition, 0.25f + 200 / 496.0f + 1e-5f);
    const float afterFirst = slider->sliderPosition;

    // The next drag begun off the knob does not inherit the last grab.
    Drag(200, 260, 340);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_TOGGLE_MUSIC_VOLUME), events);
    EXPECT_FLOAT_EQ(slider->sliderPosition, afterFirst);
    // Moves were the slider's; only cancelled presses went on to what lies behind.
    EXPECT_EQ(behind->calls, 3);
}

// --- dropdown ---

class DropdownTest : public ChoiceWidgetsTest {
protected:
    // The language picker of the main edition: width 800, ratio 0.7, height 128, at (100, 600):
    // label 0..224, bar 240..800; rows every 80 units below it.
    ComponentDropdown* MakeLanguagePicker() {
        auto* list = Make<ComponentDropdown>(PrefabFactory::COMPONENT_DROPDOWN, {100, 600, 0});
        list->Create(panel, lm->GetText("LANGUAGE"), EventType::GAME_EVENT_CHANGE_LANGUAGE_SELECTED,
                     lm->GetLanguageStringByID(-1), 0.7f, 800, 128);
        list->AddElement(lm->GetText("LANGUAGE_AUTOMATIC"), -1);
        list->AddElement(lm->GetText("LANGUAGE_EN"), 1);
        list->AddElement(lm->GetText("LANGUAGE_DE"), 0);
        list->AddElement(lm->GetText("LANGUAGE_RU"), 2);
        return list;
    }
    int BarLook(const ComponentDropdown& list) const {
        return list.dropdownBar->GetComponent<TiledBar>()->selected;
    }
};

TEST_F(DropdownTest, AnOpenListReachesDownOverItsRows) {
    ComponentDropdown* list = MakeLanguagePicker();
    EXPECT_FLOAT_EQ(list->GetHeight(), 128);
    EXPECT_FLOAT_EQ(list->fullHeight, 128 + 4 * 80);
    EXPECT_FLOAT_EQ(Record(list)->height, 128);
    EXPECT_FALSE(list->itemBar[0]->ActiveSelf());
    list->Open();
    EXPECT_FLOAT_EQ(Record(list)->height, 448);
    EXPECT_FLOAT_EQ(Record(list)->offsetY, -320);
    EXPECT_TRUE(list->itemBar[3]->ActiveSelf());
    EXPECT_TRUE(list->itemText[3]->ActiveSelf());
    // Row k (from 1) stands 80 k below the bar, beside the label column.
    EXPECT_EQ(list->itemBar[1]->transform.localPosition, (engine::Vec3{32 + 224, -160, -1}));
    EXPECT_EQ(list->itemText[1]->transform.localPosition, (engine::Vec3{224 + 16 + 280, 64 - 160, -1.1f}));
    EXPECT_EQ(TextOf(list->dropdownText), "Automatic");
    EXPECT_EQ(TextOf(list->leftTextObject), "Language");
    list->Close();
    EXPECT_FLOAT_EQ(Record(list)->height, 128);
    EXPECT_FLOAT_EQ(Record(list)->offsetY, 0);
    EXPECT_FALSE(list->itemText[0]->ActiveSelf());
}

TEST_F(DropdownTest, TheRowUnderTheTapIsCountedDownFromTheBarsLowerEdge) {
    ComponentDropdown* list = MakeLanguagePicker();
    struct Case {
        float x, y;
        int row;
    };
    const std::vector<Case> cases{
        {600, 650, -1},  // on the bar
        {600, 600, 0},   // the bar's lower edge starts the first row
        {600, 521, 0},  {600, 520, 1}, {600, 441, 1},
        {600, 300, 3},  {600, 281, 3}, {600, 280, -1},  // below the last row
        {324, 560, -1},                                 // in the label column
        {325, 560, 0},  {899, 560, 0}, {900, 560, -1},  // at the widget's right edge
    };
    for (const Case& c : cases) EXPECT_EQ(list->RowAt(c.x, c.y), c.row) << c.x << ", " << c.y;
}

TEST_F(DropdownTest, ChoosingARowSetsTheLanguageBeforeTheEventGoesOut) {
    ComponentDropdown* list = MakeLanguagePicker();
    // Open, then the third row (360..440): German.
    Tap(600, 650);
    EXPECT_TRUE(list->isOpen);
    EXPECT_TRUE(recorder.events.empty());
    Tap(600, 400);
    EXPECT_FALSE(list->isOpen);
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].eventType, EventType::GAME_EVENT_CHANGE_LANGUAGE_SELECTED);
    EXPECT_EQ(recorder.events[0].eventObject.AsInt(), LocalizationManager::GERMAN);
    EXPECT_EQ(lm->currentLanguageID, LocalizationManager::GERMAN);
    EXPECT_EQ(prefs->GetInt(LocalizationManager::LANGUAGE_SELECTED), 0);
    EXPECT_EQ(TextOf(list->dropdownText), "Deutsch");
    EXPECT_EQ(lm->GetText("LANGUAGE"), "Sprache");
    // The second row (440..520): English, id 1.
    Tap(600, 650);
    Tap(600, 480);
    EXPECT_EQ(recorder.events.back().eventObject.AsInt(), LocalizationManager::ENGLISH);
    EXPECT_EQ(lm->currentLanguageID, LocalizationManager::ENGLISH);
    // Automatic stores -1 and picks by the system language.
    Tap(600, 650);
    Tap(600, 560);
    EXPECT_EQ(recorder.events.back().eventObject.AsInt(), -1);
    EXPECT_EQ(prefs->GetInt(LocalizationManager::LANGUAGE_SELECTED), -1);
    EXPECT_EQ(TextOf(list->dropdownText), "Automatic");
    const size_t sent = recorder.events.size();
    // Open and then a tap on the bar, or beside the rows in the label column, only closes it.
    for (float x : {600.0f, 200.0f}) {
        Tap(600, 650);
        ASSERT_TRUE(list->isOpen);
        Tap(x, x == 600 ? 680 : 560);
        EXPECT_FALSE(list->isOpen);
    }
    EXPECT_EQ(recorder.events.size(), sent);
}

TEST_F(DropdownTest, TheBarShowsItsPressedLookWhileHeld) {
    ComponentDropdown* list = MakeLanguagePicker();
    HoldDown(600, 650, 3);
    EXPECT_EQ(BarLook(*list), 1);
    Lift(600, 650);
    EXPECT_EQ(BarLook(*list), 0);
    // A press that turns into a drag is cancelled: normal look, and the cancel is not consumed.
    auto* behind = MakeBehind();
    HoldDown(600, 650, 3);
    EXPECT_EQ(BarLook(*list), 1);
    Step([](engine::Input& in) { in.FingerMove(1, {600, 750}); });
    Step([](engine::Input& in) { in.FingerMove(1, {600, 760}); });
    EXPECT_EQ(BarLook(*list), 0);
    EXPECT_GT(behind->calls, 0);
    Lift(600, 760);
}

}  // namespace
