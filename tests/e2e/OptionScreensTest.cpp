// The option screens in the real program. The game starts headless from an empty data folder,
// the legal consent is accepted with a tap, and on the world map the HUD's options button opens
// the settings. From there the script opens the notification settings and switches the drone
// reminder off, closes them with a tap outside, opens the further options, switches the intro on
// and chooses German in the language list, closes them with the back key, and finally ends the
// game with the settings' quit button. The settings beneath switch to German at once; the
// preferences and the save that land in the data folder hold the choices.
//
// The hint dialog has no input of its own that opens it on the world map yet: a driver object of
// the test asks the menu factory for it (GameManager::CreateMenuHint) once, and the script closes
// it with a tap outside. A second run starts the first mission and opens the settings there from
// the mission's options button, where they show the mission's controls.
//
// A third test sets the music and effect volumes in the settings with two taps, quits with the
// settings' quit button and starts the game again: the loaded record brings both volumes back, and
// every effect source plays at the chosen one.
//
// The driver only watches: what screens are open, the texts they show and where the router holds
// their controls, and the player record at the end.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "core/LocalizationManager.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/app/App.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"
#include "hud/HUDManager.h"
#include "engine/scene/SceneObject.h"
#include "combat/playfield/PlayfieldManager.h"
#include "screens/worldmap/MenuComponentConfig.h"
#include "screens/worldmap/MenuComponentHint.h"
#include "screens/worldmap/MenuComponentMore.h"
#include "screens/worldmap/MenuComponentNotifications.h"
#include "screens/worldmap/MenuConfig.h"
#include "screens/worldmap/MenuHint.h"
#include "screens/worldmap/MenuMore.h"
#include "screens/worldmap/MenuNotifications.h"
#include "state/PlayerData.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/MissionLanding.h"
#include "tests/e2e/SaveDecode.h"
#include "tests/e2e/ShotPixels.h"
#include "ui/ComponentCheckbox.h"
#include "ui/ComponentDropdown.h"
#include "ui/ComponentFullButton.h"
#include "ui/ComponentFullGFX.h"
#include "ui/ComponentMultilineText.h"
#include "ui/ComponentSlider.h"
#include "ui/ComponentText.h"
#include "ui/DefaultButton.h"

namespace fs = std::filesystem;

namespace {

// A rectangle of the input router, screen pixels.
struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    float cx() const { return x + w / 2; }
    float cy() const { return y + h / 2; }
};

Box RectOf(const InputControlElement* e) {
    const GameManager* gm = GameManager::instance;
    const InputControlManager* router = gm ? gm->GetInputControlManager() : nullptr;
    if (!router || !e) return {};
    for (const InputControlManager::InputListener& il : router->inputListener)
        if (il.inputControlElement == e) return {il.x, il.y, il.width, il.height};
    return {};
}

template <class T>
T* Of(const engine::ObjectHandle& h) {
    engine::SceneObject* o = h.Get();
    return o ? o->GetComponent<T>() : nullptr;
}

Box ButtonRect(const engine::ObjectHandle& row, int i) {
    const auto* r = Of<ComponentFullButton>(row);
    if (!r || i >= static_cast<int>(r->button.size())) return {};
    return RectOf(Of<DefaultButton>(r->button[static_cast<size_t>(i)]));
}

std::string TextOf(const engine::ObjectHandle& h) {
    const auto* mesh = Of<engine::TextMesh>(h);
    return mesh ? mesh->text : std::string();
}

// What the run saw.
struct Record {
    // When each screen was first seen fully open and when it had gone; -1 never.
    std::map<std::string, double> opened, closed;
    // Where the controls were, by name.
    std::map<std::string, Box> boxes;
    // The settings' title and notification label when the further options opened, and after the
    // language change; the further options' title at the end.
    std::string configTitleBefore, configTitleAfter, subMenuLabelAfter;
    // The drone reminder's flag when the settings were opened and when the game ended.
    int droneOffAtStart = -1, droneOffAtEnd = -1;
    // The mission variant: its exit label, whether it held the swap checkbox and the version line,
    // and what the record and the playfield say at the end.
    std::string missionExitLabel;
    bool missionHasSwap = false, missionHasVersionLine = true;
    int buttonsInvertedAtEnd = -1, missionCancelled = -1;
    // The language in use at the end, the further options' title after the language change, and
    // the hint's text and picture.
    int languageAtEnd = -2;
    std::string moreTitleAfter, hintText, hintImage;
};

class OptionsDriver : public engine::Behaviour {
public:
    Record* record = nullptr;
    double hintAt = -1;

    void Update(float) override {
        GameManager* gm = GameManager::instance;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        if (!gm || gm->isLoading) return;
        if (hintAt >= 0 && now >= hintAt) {
            hintAt = -1;
            gm->CreateMenuHint(HintManager::GraphicalHint::VEGGIES);
        }
        Watch("config", gm->showMenuConfig, gm->menuConfig, now);
        Watch("notifications", gm->showMenuNotifications, gm->menuNotifications, now);
        Watch("more", gm->showMenuMore, gm->menuMore, now);
        Watch("hint", gm->showMenuHint, gm->menuHint, now);
        if (gm->playerData) {
            record->droneOffAtEnd = gm->playerData->disableNotificationDrone ? 1 : 0;
            record->buttonsInvertedAtEnd = gm->playerData->actionButtonsInvert ? 1 : 0;
        }
        if (const auto* playfield = gm->GetPlayfieldManager())
            record->missionCancelled = playfield->cancelMission;
        if (const LocalizationManager* lm = LocalizationManager::instance)
            record->languageAtEnd = lm->currentLanguageID;
        if (const auto* hint = Of<MenuHint>(gm->menuHint))
            if (const auto* panel = Of<MenuComponentHint>(hint->hintPanel)) {
                record->hintImage = panel->imageString;
                if (const auto* text = Of<ComponentMultilineText>(panel->detailText))
                    record->hintText = TextOf(text->headerText);
            }
        if (const auto* config = Of<MenuConfig>(gm->menuConfig))
            if (const auto* panel = Of<MenuComponentConfig>(config->configPanel)) {
                const std::string title = TextOf(Of<ComponentText>(panel->headerText)
                                                     ? Of<ComponentText>(panel->headerText)->headerText
                                                     : engine::ObjectHandle());
                if (gm->showMenuMore && record->configTitleBefore.empty()) record->configTitleBefore = title;
                if (record->configTitleBefore.size()) {
                    record->configTitleAfter = title;
                    if (const auto* row = Of<ComponentFullButton>(panel->subMenuButton))
                        record->subMenuLabelAfter = TextOf(row->buttonText.at(0));
                }
                if (record->droneOffAtStart < 0 && gm->playerData)
                    record->droneOffAtStart = gm->playerData->disableNotificationDrone ? 1 : 0;
                if (panel->isPlayfield) {
                    if (const auto* row = Of<ComponentFullButton>(panel->exitButtonComponent))
                        record->missionExitLabel = TextOf(row->buttonText.at(0));
                    record->missionHasSwap = panel->positionCheckbox.IsValid();
                    record->missionHasVersionLine = panel->detailText.IsValid();
                }
                if (record->opened.count("config")) {
                    Keep("config.exit", ButtonRect(panel->exitButtonComponent, 0));
                    Keep("config.notifications", ButtonRect(panel->subMenuButton, 0));
                    Keep("config.more", ButtonRect(panel->subMenuButton, 1));
                    Keep("config.swap", RectOf(Of<ComponentCheckbox>(panel->positionCheckbox)));
                }
            }
        if (const auto* screen = Of<MenuNotifications>(gm->menuNotifications))
            if (const auto* panel = Of<MenuComponentNotifications>(screen->notificationsPanel);
                panel && record->opened.count("notifications"))
                Keep("notifications.drone", RectOf(Of<ComponentCheckbox>(panel->notificationCheckboxDrone)));
        if (const auto* screen = Of<MenuMore>(gm->menuMore))
            if (const auto* panel = Of<MenuComponentMore>(screen->morePanel);
                panel && record->opened.count("more")) {
                Keep("more.intro", RectOf(Of<ComponentCheckbox>(panel->introCheckbox)));
                if (const auto* title = Of<ComponentText>(panel->headerText))
                    record->moreTitleAfter = TextOf(title->headerText);
                if (const auto* dd = Of<ComponentDropdown>(panel->languageSelection)) {
                    if (!dd->isOpen) Keep("more.language", RectOf(dd));
                    if (dd->isOpen) Keep("more.languageOpen", RectOf(dd));
                }
            }
        if (const auto* hud = gm->GetHUDManager())
            if (const auto* b = Of<DefaultButton>(hud->menuButton)) Keep("hud.options", RectOf(b));
    }

private:
    void Watch(const std::string& name, bool shown, const engine::ObjectHandle& h, double now) {
        const auto* overlay = Of<StaticOverlayMenu>(h);
        if (shown && overlay && overlay->statusValue >= overlay->maxContentScale &&
            !record->opened.count(name))
            record->opened[name] = now;
        if (!shown && record->opened.count(name) && !record->closed.count(name)) record->closed[name] = now;
    }
    void Keep(const std::string& name, Box b) {
        if (b.w > 0 && !record->boxes.count(name)) record->boxes[name] = b;
    }
};

class OptionScreensTest : public e2e::InProcessRunTest {
protected:
    OptionScreensTest() : InProcessRunTest("quorbel-options-") {}

    int RunWith(const engine::RunOptions& options, Record& record, double hintAt) {
        // The quit button of an earlier run in this process asked the engine to quit.
        engine::SystemInfo::ClearQuitRequest();
        return Run(options, [&record, hintAt] {
            auto* driver = engine::Scene::Get().CreateObject("OptionsDriver")->AddComponent<OptionsDriver>();
            driver->record = &record;
            driver->hintAt = hintAt;
        });
    }
};

// The look of a checkbox's box: checked, or empty.
constexpr shots::Rgb kChecked{80, 190, 90}, kEmpty{210, 210, 210};

shots::Rgb BoxOf(const engine::Image& image, const Box& b) {
    // The box is the row's leftmost 64 pixels.
    return shots::PixelAt(image, static_cast<int>(b.x + 32), static_cast<int>(b.cy()));
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(OptionScreensTest, TheWorldMapSettingsReachTheirTwoSubScreensAndEndTheGame) {
    engine::RunOptions options = Options(
        "# the legal consent, then the HUD's options button\n"
        "@3s tap 1230 322\n"
        "@4.5s tap 1745 1030\n"
        "# the notification settings: the drone reminder off, closed by a tap outside\n"
        "@5.5s tap 716 387\n"
        "@7s tap 960 443\n"
        "@8.5s tap 150 540\n"
        "# the further options: the intro on, German from the list, closed by the back key\n"
        "@9.5s tap 1204 387\n"
        "@10.6s tap 960 643\n"
        "@11.2s tap 1100 763\n"
        "@12.2s tap 1100 499\n"
        "@13.5s key back\n"
        "# the settings closed by a tap outside; the hint comes up and goes the same way\n"
        "@14.6s tap 150 540\n"
        "@17.8s tap 150 540\n"
        "# the settings again, and their quit button\n"
        "@19s tap 1745 1030\n"
        "@20s tap 960 139\n",
        23,
        {{"settings", 5.3},
         {"notifications", 6.5},
         {"drone-off", 7.5},
         {"more", 10.3},
         {"intro-on", 11.0},
         {"languages", 11.7},
         {"german", 12.8},
         {"settings-german", 14.2},
         {"hint", 16.5}});
    options.skipTutorials = true;
    Record record;
    ASSERT_EQ(RunWith(options, record, 15.5), 0);

    // Each screen opened from its button and closed the way the script did it.
    for (const char* name : {"config", "notifications", "more", "hint"})
        EXPECT_TRUE(record.opened.count(name)) << name << " never opened";
    EXPECT_NEAR(record.opened["config"], 4.8, 0.2);
    EXPECT_NEAR(record.opened["notifications"], 5.8, 0.2);
    EXPECT_NEAR(record.closed["notifications"], 8.8, 0.2) << "a tap outside closes the top screen only";
    EXPECT_NEAR(record.opened["more"], 9.8, 0.2);
    EXPECT_NEAR(record.closed["more"], 13.8, 0.2) << "the back key closes the further options first";
    EXPECT_NEAR(record.closed["config"], 14.9, 0.2);
    EXPECT_NEAR(record.opened["hint"], 15.8, 0.2);
    EXPECT_NEAR(record.closed["hint"], 18.1, 0.2);

    // The drone reminder was on for the new player and is off now; German is in use; the
    // settings beneath switched at once while the further options kept their texts.
    EXPECT_EQ(record.droneOffAtStart, 0);
    EXPECT_EQ(record.droneOffAtEnd, 1);
    EXPECT_EQ(record.languageAtEnd, LocalizationManager::GERMAN);
    EXPECT_EQ(record.configTitleBefore, "Options");
    EXPECT_EQ(record.configTitleAfter, "Optionen");
    EXPECT_EQ(record.subMenuLabelAfter, "Benachrichtigungen");
    EXPECT_EQ(record.moreTitleAfter, "More");
    EXPECT_EQ(record.hintImage, "Hints/hint_veggy2");
    EXPECT_EQ(record.hintText.rfind("Gemüse-Aliens", 0), 0u) << record.hintText;

    // What the player saw: the checkboxes' boxes before and after their taps, the open language
    // list, and the hint's picture in the middle of the screen.
    const Box drone = record.boxes["notifications.drone"], intro = record.boxes["more.intro"];
    ASSERT_GT(drone.w, 0);
    ASSERT_GT(intro.w, 0);
    EXPECT_TRUE(shots::Near(BoxOf(Load("notifications"), drone), kChecked));
    EXPECT_TRUE(shots::Near(BoxOf(Load("drone-off"), drone), kEmpty));
    EXPECT_TRUE(shots::Near(BoxOf(Load("more"), intro), kEmpty));
    EXPECT_TRUE(shots::Near(BoxOf(Load("intro-on"), intro), kChecked));
    const engine::Image hint = Load("hint");
    EXPECT_TRUE(shots::Near(shots::PixelAt(hint, 960, 640), {90, 170, 70}, 30)) << "the vegetable picture";

    // What landed in the data folder: the preferences, and the save written by the quit button.
    const auto prefs = nlohmann::json::parse(ReadAll(dir / "data" / "preferences.json"));
    EXPECT_EQ(prefs["start_with_intro"], 1);
    EXPECT_EQ(prefs["language_selected"], LocalizationManager::GERMAN);
    EXPECT_EQ(prefs["personal_ads"], 1);
    bool found = false;
    for (const std::string& line : e2e::Decode((dir / "data" / "savedGames2.gd").string())) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("disableNotificationDrone")) continue;
        found = true;
        EXPECT_EQ(j["disableNotificationDrone"], true);
        EXPECT_EQ(j["disableNotificationFree"], false);
        EXPECT_EQ(j["disableNotificationProduction"], true);
    }
    EXPECT_TRUE(found) << "no player record in the save";
}

TEST_F(OptionScreensTest, TheMissionSettingsSwapTheButtonsAndAbandonTheMission) {
    // The options button is tapped 2 s after the drone has set the family down.
    const double landedAt = e2e::LandingTime(1, 1, 3);
    ASSERT_GT(landedAt, 0) << "the drone set the family down";
    const double t = landedAt + 2;
    const auto at = [t](double d) { return "@" + std::to_string(t + d) + "s "; };
    engine::RunOptions options = Options(
        "# the legal consent, then the mission's options button\n"
        "@3s tap 1230 322\n" +
            at(0) + "tap 1766 1030\n" + "# swap the action buttons, then abandon the mission\n" + at(1.5) +
            "tap 960 239\n" + at(2.5) + "tap 960 119\n",
        t + 4, {{"mission", t + 1.2}, {"swapped", t + 2}});
    options.skipTutorials = true;
    options.level = std::pair{1, 1};
    Record record;
    ASSERT_EQ(RunWith(options, record, -1), 0);

    EXPECT_NEAR(record.opened["config"], t + 0.3, 0.2);
    EXPECT_EQ(record.missionExitLabel, "Abandon the mission");
    EXPECT_TRUE(record.missionHasSwap);
    EXPECT_FALSE(record.missionHasVersionLine);
    EXPECT_EQ(record.buttonsInvertedAtEnd, 1);
    EXPECT_EQ(record.missionCancelled, 1);
    EXPECT_NEAR(record.closed["config"], t + 2.8, 0.2) << "abandoning closes the settings";
    const Box swap = record.boxes["config.swap"];
    ASSERT_GT(swap.w, 0);
    EXPECT_TRUE(shots::Near(BoxOf(Load("mission"), swap), kEmpty));
    EXPECT_TRUE(shots::Near(BoxOf(Load("swapped"), swap), kChecked));
}

// The volumes as the program holds them, written to a file whenever they change: the two sliders'
// rectangles while the settings are open, the two volume settings, and each effect source's
// volume. A line per frame that differs from the last.
class VolumeDriver : public engine::Behaviour {
public:
    std::string file;

    void Update(float) override {
        GameManager* gm = GameManager::instance;
        const SoundManager* sm = gm ? gm->GetSoundManager() : nullptr;
        if (!sm || gm->isLoading || !gm->showWorldMap) return;
        std::ostringstream line;
        line << "music " << sm->musicDefaultVolume << " sfx " << sm->sfxDefaultVolume << " sources";
        for (const auto& source : sm->sfxAudioSource) line << " " << (source ? source->Volume() : -1.0f);
        if (const auto* config = Of<MenuConfig>(gm->menuConfig))
            if (const auto* panel = Of<MenuComponentConfig>(config->configPanel))
                for (const auto& [name, h] : {std::pair{"musicSlider", panel->volumeSliderMusic},
                                              std::pair{"sfxSlider", panel->volumeSliderSFX}}) {
                    const Box b = RectOf(Of<ComponentSlider>(h));
                    line << " " << name << " " << b.x << " " << b.y << " " << b.w << " " << b.h;
                }
        if (line.str() == last) return;
        last = line.str();
        std::ofstream(file, std::ios::app) << last << "\n";
    }

private:
    std::string last;
};

// The last line the driver wrote, as a map of its words: "music" to its value, "sources" to the
// fifteen values.
std::map<std::string, std::vector<float>> LastVolumes(const fs::path& file) {
    std::istringstream lines(ReadAll(file));
    std::string line, lastLine;
    while (std::getline(lines, line))
        if (!line.empty()) lastLine = line;
    std::map<std::string, std::vector<float>> out;
    std::istringstream words(lastLine);
    std::string word, key;
    while (words >> word) {
        char* end = nullptr;
        const float v = std::strtof(word.c_str(), &end);
        if (end && *end == '\0' && !key.empty())
            out[key].push_back(v);
        else
            key = word;
    }
    return out;
}

TEST_F(OptionScreensTest, TheVolumesChosenInTheSettingsHoldForEveryEffectAfterARestart) {
    // The first start: the settings from the HUD, a tap low on the effects' bar and one high on the
    // music's, then the settings' quit button.
    engine::RunOptions first = Options(
        "# the legal consent, then the HUD's options button\n"
        "@3s tap 1230 322\n"
        "@4.5s tap 1745 1030\n"
        "# the effects low, the music high, then quit\n"
        "@5.5s tap 880 764\n"
        "@6s tap 1330 868\n"
        "@6.8s tap 960 139\n",
        8, {{"volumes", 6.5}});
    first.skipTutorials = true;
    const fs::path firstFile = dir / "first.txt", secondFile = dir / "second.txt";
    const auto RunDriven = [this](const engine::RunOptions& options, const fs::path& file) {
        return e2e::InChild([&] {
            return Run(options, [&] {
                engine::Scene::Get().CreateObject("VolumeDriver")->AddComponent<VolumeDriver>()->file =
                    file.string();
            });
        });
    };
    ASSERT_EQ(RunDriven(first, firstFile), 0) << ReadAll(dir / "run.log");
    const auto set = LastVolumes(firstFile);
    ASSERT_EQ(set.count("sfxSlider"), 1u) << ReadAll(firstFile);
    const std::vector<float> sfxSlider = set.at("sfxSlider"), musicSlider = set.at("musicSlider");
    ASSERT_EQ(sfxSlider.size(), 4u);
    ASSERT_EQ(musicSlider.size(), 4u);
    // The taps hit the sliders and moved both volumes away from where a new game has them.
    const Box sfxBox{sfxSlider[0], sfxSlider[1], sfxSlider[2], sfxSlider[3]};
    const Box musicBox{musicSlider[0], musicSlider[1], musicSlider[2], musicSlider[3]};
    EXPECT_TRUE(880 > sfxBox.x && 880 < sfxBox.x + sfxBox.w && 764 > sfxBox.y && 764 < sfxBox.y + sfxBox.h);
    EXPECT_TRUE(1330 > musicBox.x && 1330 < musicBox.x + musicBox.w && 868 > musicBox.y &&
                868 < musicBox.y + musicBox.h);
    const float sfx = set.at("sfx").at(0), music = set.at("music").at(0);
    EXPECT_LT(sfx, 0.4f);
    EXPECT_GT(music, 0.6f);
    EXPECT_LT(music, 0.95f);
    // The knobs moved to the taps, off the places a new game has them (0.8 and 0.65 along).
    const engine::Image shot = Load("volumes");
    ASSERT_EQ(shot.width, 1920);
    EXPECT_GT(shots::PixelAt(shot, 880, 764).Brightness(), 200);
    EXPECT_LT(shots::PixelAt(shot, 1280, 764).Brightness(), 120);
    EXPECT_GT(shots::PixelAt(shot, 1330, 868).Brightness(), 200);
    EXPECT_LT(shots::PixelAt(shot, 1190, 868).Brightness(), 120);

    // The second start loads the save and plays every effect at the chosen volume.
    engine::RunOptions second = Options("", 3, {});
    second.skipTutorials = true;
    ASSERT_EQ(RunDriven(second, secondFile), 0) << ReadAll(dir / "run.log");
    EXPECT_NE(ReadAll(dir / "run.log").find("Save game loaded"), std::string::npos);
    const auto loaded = LastVolumes(secondFile);
    ASSERT_EQ(loaded.count("sources"), 1u) << ReadAll(secondFile);
    EXPECT_FLOAT_EQ(loaded.at("sfx").at(0), sfx);
    EXPECT_FLOAT_EQ(loaded.at("music").at(0), music);
    const std::vector<float> sources = loaded.at("sources");
    ASSERT_EQ(sources.size(), static_cast<size_t>(SoundManager::SFX_SOURCE_COUNT));
    for (size_t i = 0; i < sources.size(); ++i) EXPECT_FLOAT_EQ(sources[i], sfx) << "effect source " << i;
}

}  // namespace
