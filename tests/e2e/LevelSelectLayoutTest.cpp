// The level select's rows as the player sees them in the real program, headless at 1920 x 1080:
// area 1 opened with a tap on the world map, first for a player who has just sold the first
// dishes (five missions, a commander reward, a special mission and the row that tells how many
// stars open the next missions), then for a returning player with every block of the area open,
// commander rewards, special missions, the arena row and the boost and dog switches, before and
// after a drag scrolls the list; and area 3 with its alarm mission. A probe object of the test
// records where every picture and text of the rows and the bottom bar lies; the test checks that
// nothing lies over a row's title, nothing leaves its row, and, in the screenshots, that the glow
// of a commander reward stays in its row and the bottom bar's icons stay clear of their texts.
// A player without boosts buys twenty from the boost switch: the boost's shine grows in beside the
// dog's, the twenty rise from the boost icon, and the dog switch then lets the dog's shine go.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "hud/BoostSpawn.h"
#include "screens/worldmap/ComponentLevelSelect.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/ScreenProbe.h"
#include "tests/e2e/ShotPixels.h"

namespace {

using Row = LevelSelectRules::Row;
using shots::Near;
using shots::PixelAt;
using shots::Rgb;

// Areas 1 and 3 on the world map at its start view, when one is tapped and when the screen has
// opened.
constexpr int kAreaX = 1388, kAreaY = 311;
constexpr int kArea3X = 1246, kArea3Y = 934;
constexpr double kTapAt = 3, kOpenAt = 4.5;
// Placeholder tints the screenshots are read for: the dog and boost icons.
constexpr Rgb kDogTint{190, 140, 90}, kBoostTint{250, 170, 40};

// A picture or a text, screen pixels.
struct Item {
    std::string name;
    engine::Rect rect;
    bool text = false;
};

struct RowShot {
    Row::Kind kind = Row::Kind::STAGE;
    int stage = 0;
    bool active = false;
    // The row's 108-high band across the widget.
    engine::Rect band;
    std::vector<Item> items;
    const Item* Title() const {
        for (const Item& i : items)
            if (i.text && (i.name.rfind("Mission ", 0) == 0 || i.name.rfind("Arena ", 0) == 0)) return &i;
        return nullptr;
    }
    const Item* Find(const std::string& prefix) const {
        for (const Item& i : items)
            if (i.name.rfind(prefix, 0) == 0) return &i;
        return nullptr;
    }
};

struct Snapshot {
    bool taken = false;
    int zone = -1;
    float scale = 1, scrollOffsetY = 0;
    // The widget, the list between its bars and the bottom bar.
    engine::Rect widget, list, lowerBar;
    std::vector<RowShot> rows;
    Item boostIcon, dogIcon, boostText, dogText;
    // The shines behind the two icons, and what rises from the boost icon after a purchase.
    Item boostShine, dogShine;
    // The side of each shine's picture on screen, however far it has turned.
    float boostShineSide = 0, dogShineSide = 0;
    std::vector<Item> boostSpawn;
    // The boosts held and whether one goes along.
    int boosts = -1;
    bool boostSelected = false;
    // Each switch's pictures and label.
    std::vector<std::vector<Item>> switches;
};

engine::Rect SpriteRect(const engine::SceneObject& o, const engine::Sprite& s) {
    return o.WorldMatrix().ApplyBounds({-s.pivot.x * s.size.x, -s.pivot.y * s.size.y, s.size.x, s.size.y});
}

void Collect(const engine::SceneObject& o, std::vector<Item>& out) {
    if (!o.ActiveSelf()) return;
    if (const auto* r = o.GetComponent<engine::SpriteRenderer>(); r && r->sprite && r->visible)
        out.push_back({r->sprite->name, SpriteRect(o, *r->sprite), false});
    if (const auto* t = o.GetComponent<engine::TextMesh>(); t && !t->text.empty())
        out.push_back({t->text, t->WorldBounds(), true});
    for (const engine::SceneObject* c : o.Children()) Collect(*c, out);
}

float DrawnSide(const engine::ObjectHandle& h) {
    const engine::SceneObject* o = h.Get();
    const auto* r = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!r || !r->sprite || !o->ActiveSelf()) return 0;
    const engine::Vec2 edge = o->WorldMatrix().ApplyVector({r->sprite->size.x, 0});
    return std::hypot(edge.x, edge.y);
}

Item ItemOf(const engine::ObjectHandle& h) {
    std::vector<Item> items;
    if (const engine::SceneObject* o = h.Get()) Collect(*o, items);
    return items.empty() ? Item{} : items.front();
}

// Records the level select's layout at the times asked for.
class LayoutProbe : public engine::Behaviour {
public:
    std::vector<double> at;
    std::vector<Snapshot>* shots = nullptr;

    void Update(float) override {
        GameManager* gm = GameManager::instance;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        if (!gm || !gm->showMenuLevelSelect) return;
        for (size_t i = 0; i < at.size(); ++i)
            if (!(*shots)[i].taken && now >= at[i]) Take((*shots)[i], *gm);
    }

private:
    static void Take(Snapshot& shot, GameManager& gm) {
        const engine::SceneObject* menu = gm.menuLevelSelect.Get();
        const ComponentLevelSelect* ls =
            menu ? menu->GetComponentInChildren<ComponentLevelSelect>() : nullptr;
        if (!ls) return;
        shot.taken = true;
        shot.zone = ls->levelZone;
        shot.scale = ls->scale;
        shot.scrollOffsetY = ls->scrollOffsetY;
        const engine::Vec3 origin = ls->Object().WorldPosition();
        shot.widget = {origin.x, origin.y, ls->width * ls->scale, ls->height * ls->scale};
        shot.list = {origin.x, origin.y + ls->lowerHeight * ls->scale, ls->width * ls->scale,
                     ls->centerMaxHeight * ls->scale};
        if (const engine::SceneObject* bar = ls->lowerArea.Get()) {
            const engine::Vec3 p = bar->WorldPosition();
            shot.lowerBar = {p.x, p.y, (ls->width + 32) * ls->scale, (ls->lowerHeight + 20) * ls->scale};
        }
        for (size_t k = 0; k < ls->rows.size() && k < ls->elementList.size(); ++k) {
            const engine::SceneObject* r = ls->elementList[k].Get();
            if (!r) continue;
            RowShot row;
            row.kind = ls->rows[k].kind;
            row.stage = ls->rows[k].stage;
            row.active = r->ActiveSelf();
            const engine::Vec3 p = r->WorldPosition();
            row.band = {p.x, p.y, ls->width * ls->scale, ls->elementHeight * ls->scale};
            Collect(*r, row.items);
            shot.rows.push_back(row);
        }
        shot.boostIcon = ItemOf(ls->boostIcon);
        shot.dogIcon = ItemOf(ls->dogIcon);
        shot.boostText = ItemOf(ls->boostText);
        shot.dogText = ItemOf(ls->dogText);
        for (const engine::ObjectHandle& h : {ls->boostButton, ls->dogButton})
            if (const engine::SceneObject* o = h.Get()) Collect(*o, shot.switches.emplace_back());
        shot.boostShine = ItemOf(ls->boostIconShineFX);
        shot.dogShine = ItemOf(ls->dogIconShineFX);
        shot.boostShineSide = DrawnSide(ls->boostIconShineFX);
        shot.dogShineSide = DrawnSide(ls->dogIconShineFX);
        if (const engine::SceneObject* icon = ls->boostIcon.Get())
            if (const auto* spawn = icon->GetComponentInChildren<BoostSpawn>())
                Collect(spawn->Object(), shot.boostSpawn);
        if (const PlayerData* pd = gm.GetPlayerData()) {
            shot.boosts = pd->boosts;
            shot.boostSelected = pd->currentLevelBoostSelected;
        }
    }
};

bool Overlap(const engine::Rect& a, const engine::Rect& b, float slack = 1) {
    return a.x + slack < b.Right() && b.x + slack < a.Right() && a.y + slack < b.Top() &&
           b.y + slack < a.Top();
}
bool Inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 1) {
    return inner.x >= outer.x - slack && inner.Right() <= outer.Right() + slack &&
           inner.y >= outer.y - slack && inner.Top() <= outer.Top() + slack;
}
std::string Str(const engine::Rect& r) {
    std::ostringstream os;
    os << "[" << r.x << ", " << r.y << " " << r.w << " x " << r.h << "]";
    return os.str();
}
// Pictures that reach past their row by design: the separator lines between rows, the focus
// highlight's frame and the glow's frame (its picture stays inside, as the screenshots show).
bool FramesTheRow(const Item& i) {
    return !i.text && (i.name.rfind("level_line", 0) == 0 || i.name.rfind("default_bar_fade", 0) == 0 ||
                       i.name.rfind("level_glow", 0) == 0);
}

class LevelSelectLayoutTest : public e2e::InProcessRunTest {
protected:
    LevelSelectLayoutTest() : InProcessRunTest("quorbel-levelselect-") {}

    // Writes the returning player's save, opens area 1 with a tap and records the layout and a
    // screenshot at each time given (after `extra` input lines).
    std::vector<Snapshot> Open(const std::function<void(GameManager&)>& prepare, const std::string& extra,
                               const std::vector<std::pair<std::string, double>>& at, double seconds,
                               int tapX = kAreaX, int tapY = kAreaY) {
        const std::string data = (dir / "data").string();
        EXPECT_EQ(e2e::InChild([&] { return e2e::WriteReturningSave(data, prepare); }), 0);
        std::ostringstream script;
        script << "@" << kTapAt << "s tap " << tapX << " " << tapY << "\n" << extra;
        engine::RunOptions options = Options(script.str(), seconds, at);
        // The player is past the lessons: none opens over the map before the tap, and area 1,
        // which the lesson that sends the family out opens, is open.
        options.skipTutorials = true;
        options.now = "2025-03-01T12:00:00";
        options.seed = 5;
        std::vector<Snapshot> shots(at.size());
        std::vector<double> times;
        for (const auto& [name, t] : at) times.push_back(t);
        EXPECT_EQ(Run(options,
                      [&] {
                          auto* probe =
                              engine::Scene::Get().CreateObject("probe")->AddComponent<LayoutProbe>();
                          probe->at = times;
                          probe->shots = &shots;
                      }),
                  0);
        return shots;
    }

    // Every row wholly inside the list: nothing over its title, nothing outside its band.
    static void ExpectRowsClear(const Snapshot& shot, const std::string& what) {
        int checked = 0;
        for (const RowShot& row : shot.rows) {
            if (!row.active || !Inside(row.band, shot.list)) continue;
            ++checked;
            const std::string where = what + ", row of stage " + std::to_string(row.stage);
            const Item* title = row.kind == Row::Kind::BORDER ? row.Find("New missions") : row.Title();
            ASSERT_NE(title, nullptr) << where;
            EXPECT_TRUE(Inside(title->rect, row.band)) << where << ": " << Str(title->rect);
            for (const Item& i : row.items) {
                if (&i == title || FramesTheRow(i)) continue;
                EXPECT_TRUE(Inside(i.rect, row.band, 2))
                    << where << ": " << i.name << " " << Str(i.rect) << " leaves " << Str(row.band);
                EXPECT_FALSE(Overlap(i.rect, title->rect)) << where << ": " << i.name << " " << Str(i.rect)
                                                           << " over the title " << Str(title->rect);
            }
        }
        EXPECT_GE(checked, 4) << what;
    }

    // The bottom bar: each icon's picture stops short of its status text, which stays inside the
    // bar and below its switch; in the screenshot the pixels between icon and text are not the
    // icon's.
    static void ExpectBottomBarClear(const Snapshot& shot, const engine::Image& image,
                                     const std::string& what) {
        for (const auto& [icon, text, tint] : {std::tuple{shot.boostIcon, shot.boostText, kBoostTint},
                                               std::tuple{shot.dogIcon, shot.dogText, kDogTint}}) {
            ASSERT_FALSE(text.name.empty()) << what;
            EXPECT_TRUE(Inside(text.rect, shot.lowerBar) && text.rect.Right() <= shot.widget.Right())
                << what << ": " << text.name << " " << Str(text.rect) << " in " << Str(shot.lowerBar);
            const int y = static_cast<int>(icon.rect.y + icon.rect.h / 2);
            const int x = static_cast<int>(text.rect.x) - 3;
            EXPECT_FALSE(Near(PixelAt(image, x, y), tint, 30))
                << what << ": the icon reaches into " << text.name << " at " << x << ", " << y;
            // The icon's label stays on its picture: the frame's rim is clear.
            EXPECT_FALSE(Near(PixelAt(image, static_cast<int>(icon.rect.Right()) - 4, y), tint, 30))
                << what << ": " << icon.name;
        }
        // A switch's label stays on the switch, whose bar is the union of its pictures.
        for (const std::vector<Item>& items : shot.switches) {
            engine::Rect bar;
            for (const Item& i : items) {
                if (i.text) continue;
                if (bar.w == 0) bar = i.rect;
                const float x0 = std::min(bar.x, i.rect.x), y0 = std::min(bar.y, i.rect.y);
                bar = {x0, y0, std::max(bar.Right(), i.rect.Right()) - x0,
                       std::max(bar.Top(), i.rect.Top()) - y0};
            }
            for (const Item& label : items) {
                if (!label.text) continue;
                EXPECT_TRUE(Inside(label.rect, bar)) << what << ": " << label.name << " " << Str(label.rect)
                                                     << " leaves its switch " << Str(bar);
                for (const Item* status : {&shot.boostText, &shot.dogText})
                    EXPECT_LT(status->rect.y + status->rect.h / 2, bar.y)
                        << what << ": " << status->name << " under the switch " << label.name;
            }
        }
    }

    // The glow of each commander reward row: the gaps above and below the row look as they do
    // beside it, and the pixels just right of the title are the list's own.
    static void ExpectGlowsInTheirRows(const Snapshot& shot, const engine::Image& image,
                                       const std::string& what) {
        int glows = 0;
        for (const RowShot& row : shot.rows) {
            const Item* glow = row.Find("level_glow");
            if (!row.active || !glow || !Inside(row.band, shot.list)) continue;
            ++glows;
            const int cx = static_cast<int>(glow->rect.x + glow->rect.w / 2);
            const int plainX = static_cast<int>(row.band.x + 8 * shot.scale);
            for (const float gap : {row.band.y - 3 * shot.scale, row.band.Top() + 3 * shot.scale}) {
                const int y = static_cast<int>(gap);
                EXPECT_TRUE(Near(PixelAt(image, cx, y), PixelAt(image, plainX, y), 6))
                    << what << ", stage " << row.stage << ": the glow spills to y " << y;
            }
            const Item* title = row.Title();
            ASSERT_NE(title, nullptr);
            const int midY = static_cast<int>(row.band.y + row.band.h / 2);
            const int rightOfTitle = static_cast<int>(title->rect.Right()) + 3;
            EXPECT_TRUE(Near(PixelAt(image, rightOfTitle, midY), PixelAt(image, plainX, midY), 6))
                << what << ", stage " << row.stage << ": something lies right at the end of the title "
                << Str(title->rect) << " at " << rightOfTitle << ", " << midY;
        }
        EXPECT_GE(glows, 1) << what;
    }
};

TEST_F(LevelSelectLayoutTest, AFirstStartShowsItsMissionsAndTheNextBlockWithNothingOverlapping) {
    const std::vector<Snapshot> shots = Open([](GameManager&) {}, "", {{"first", kOpenAt}}, kOpenAt + 0.5);
    ASSERT_TRUE(shots[0].taken);
    const Snapshot& shot = shots[0];
    // Five missions and the row that tells the stars of the next block.
    ASSERT_EQ(shot.rows.size(), 6u);
    EXPECT_EQ(shot.rows.front().kind, Row::Kind::BORDER);
    ExpectRowsClear(shot, "first start");
    const engine::Image image = Load("first");
    ASSERT_EQ(image.width, 1920);
    ExpectGlowsInTheirRows(shot, image, "first start");
    ExpectBottomBarClear(shot, image, "first start");
}

TEST_F(LevelSelectLayoutTest, AReturningPlayersFullAreaWithTheArenaRowStaysClearBeforeAndAfterScrolling) {
    auto prepare = [](GameManager& gm) {
        LevelProgressManager::LevelArea* area = gm.GetLevelProgressManager()->GetLevelArea(0);
        // Every block open; some special missions and commander rewards still to play for.
        const int stars[20] = {3, 3, 3, 3, 2, 3, 1, 3, 3, 3, 2, 3, 3, 3, 3, 2, 1, 0, 0, 0};
        area->starsCollected = 0;
        for (int s = 0; s < 20; ++s) {
            area->stages[static_cast<size_t>(s)].starsCollected = stars[s];
            area->starsCollected += stars[s];
        }
        area->stagesUnlocked = 20;
        PlayerData& pd = *gm.GetPlayerData();
        pd.totalStarsCollected = area->starsCollected;
        pd.shopUnlocked = true;
        pd.familyDogSelectionAvailable = true;
        pd.boosts = 4;
        pd.arenaModeUnlocked = true;
        pd.arena = 10;
        pd.arenaCurrentArea = 0;
        pd.arenaCurrentStars = 1;
        pd.arenaCommanderReady = true;
    };
    // A drag down the list scrolls it towards its first missions.
    std::ostringstream drag;
    drag << "@" << kOpenAt + 0.2 << "s drag 1300 760 1300 300 0.8s\n";
    const std::vector<Snapshot> shots =
        Open(prepare, drag.str(), {{"full", kOpenAt}, {"scrolled", kOpenAt + 3}}, kOpenAt + 3.5);
    ASSERT_TRUE(shots[0].taken && shots[1].taken);
    const Snapshot &full = shots[0], &scrolled = shots[1];
    // Twenty missions and the arena row, the arena row focused at the bottom of the list.
    ASSERT_EQ(full.rows.size(), 21u);
    EXPECT_EQ(full.rows.front().kind, Row::Kind::ARENA);
    EXPECT_TRUE(full.rows.front().active);
    EXPECT_NE(full.rows.front().Find("UI_commander_preview_crystal"), nullptr);
    EXPECT_LT(scrolled.scrollOffsetY, full.scrollOffsetY - 200) << "the drag scrolled the list";
    for (const auto& [shot, name] : {std::pair{&full, "full"}, std::pair{&scrolled, "scrolled"}}) {
        ExpectRowsClear(*shot, name);
        const engine::Image image = Load(name);
        ASSERT_EQ(image.width, 1920);
        ExpectGlowsInTheirRows(*shot, image, name);
        ExpectBottomBarClear(*shot, image, name);
    }
}

TEST_F(LevelSelectLayoutTest, AThirdAreaWithAnAlarmMissionKeepsItsPicturesInTheirRows) {
    auto prepare = [](GameManager& gm) {
        // Areas 1 and 3 played far enough to open area 3 and two of its blocks.
        LevelProgressManager& lpm = *gm.GetLevelProgressManager();
        for (const auto& [area, stages, stars] : {std::tuple{0, 15, 3}, std::tuple{2, 10, 3}}) {
            LevelProgressManager::LevelArea* a = lpm.GetLevelArea(area);
            a->starsCollected = stages * stars;
            a->stagesUnlocked = 20;
            for (int s = 0; s < stages; ++s) a->stages[static_cast<size_t>(s)].starsCollected = stars;
            gm.GetPlayerData()->totalStarsCollected += a->starsCollected;
        }
    };
    const std::vector<Snapshot> shots =
        Open(prepare, "", {{"third", kOpenAt}}, kOpenAt + 0.5, kArea3X, kArea3Y);
    ASSERT_TRUE(shots[0].taken);
    const Snapshot& shot = shots[0];
    ASSERT_EQ(shot.zone, 2);
    // Fifteen missions and the next block's row; the list opens at its first mission without a
    // star, the alarm mission just below it.
    ASSERT_EQ(shot.rows.size(), 16u);
    bool alarm = false;
    for (const RowShot& row : shot.rows)
        if (const Item* a = row.Find("object_alientrash_03"); a && row.active) {
            alarm = true;
            EXPECT_TRUE(Inside(a->rect, row.band, 2)) << Str(a->rect) << " leaves " << Str(row.band);
        }
    EXPECT_TRUE(alarm) << "the alarm mission's row is in sight";
    ExpectRowsClear(shot, "third area");
    const engine::Image image = Load("third");
    ASSERT_EQ(image.width, 1920);
    ExpectBottomBarClear(shot, image, "third area");
}

// Pixels of a shine in the ring round an icon's picture: the bar's blue, lit. Neither the icons'
// tints nor the bar's own blue and dark shades count.
int ShinePixelsAround(const engine::Image& image, const engine::Rect& icon) {
    const float cx = icon.x + icon.w / 2, cy = icon.y + icon.h / 2;
    const float inner = 0.4f * icon.w, outer = 0.6f * icon.w;
    int n = 0;
    for (int y = static_cast<int>(cy - outer); y <= static_cast<int>(cy + outer); ++y)
        for (int x = static_cast<int>(cx - outer); x <= static_cast<int>(cx + outer); ++x) {
            const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
            const shots::Rgb c = PixelAt(image, x, y);
            if (d >= inner && d <= outer && c.r > 80 && c.b > 140) ++n;
        }
    return n;
}

TEST_F(LevelSelectLayoutTest, BoughtBoostsRiseFromTheBoostIconAndTheSelectedIconsShine) {
    auto prepare = [](GameManager& gm) {
        // The shop is open, the dog can come along, and the last boost has been spent.
        PlayerData& pd = *gm.GetPlayerData();
        pd.shopUnlocked = true;
        pd.familyDogSelectionAvailable = true;
        pd.boosts = 0;
    };
    // The boost switch opens the offer of 20 boosts and its accept buys them; then the dog switch
    // leaves the dog at home.
    std::ostringstream script;
    script << "@" << kOpenAt + 0.2 << "s tap 1209 108\n@" << kOpenAt + 1.5 << "s tap 755 418\n@"
           << kOpenAt + 2.7 << "s tap 1661 108\n";
    const std::vector<Snapshot> shots =
        Open(prepare, script.str(),
             {{"before", kOpenAt}, {"bought", kOpenAt + 2.5}, {"dog-off", kOpenAt + 3.5}}, kOpenAt + 3.7);
    ASSERT_TRUE(shots[0].taken && shots[1].taken && shots[2].taken);
    const Snapshot &before = shots[0], &bought = shots[1], &dogOff = shots[2];
    const engine::Image beforeImage = Load("before"), boughtImage = Load("bought"),
                        dogOffImage = Load("dog-off");
    ASSERT_EQ(boughtImage.width, 1920);

    // Before: no boost to take, so its shine has shrunk away; the dog comes along and shines.
    EXPECT_EQ(before.boosts, 0);
    EXPECT_FALSE(before.boostSelected);
    EXPECT_EQ(before.boostShine.rect.w, 0) << Str(before.boostShine.rect);
    EXPECT_GT(before.dogShine.rect.w, before.dogIcon.rect.w) << Str(before.dogShine.rect);
    EXPECT_LT(ShinePixelsAround(beforeImage, before.boostIcon.rect), 5);
    EXPECT_GT(ShinePixelsAround(beforeImage, before.dogIcon.rect), 100);
    // A grown shine is 2.1 times its picture's size on the icon, which is 128 / 96 of the icon's:
    // within its 15 % pulse, 2.4 to 3.2 times as wide as the icon.
    const auto expectFullSize = [](float side, const Item& icon, const std::string& what) {
        EXPECT_GT(side, 2.35f * icon.rect.w) << what << ": " << side << " beside " << Str(icon.rect);
        EXPECT_LT(side, 3.25f * icon.rect.w) << what << ": " << side << " beside " << Str(icon.rect);
    };
    expectFullSize(before.dogShineSide, before.dogIcon, "the dog's shine");

    // After the purchase: twenty boosts, one going along, its shine grown, and the "20" with its
    // boost icon rising above the boost icon.
    EXPECT_EQ(bought.boosts, 20);
    EXPECT_TRUE(bought.boostSelected);
    EXPECT_GT(bought.boostShine.rect.w, bought.boostIcon.rect.w) << Str(bought.boostShine.rect);
    EXPECT_GT(ShinePixelsAround(boughtImage, bought.boostIcon.rect), 100);
    const Item *number = nullptr, *icon = nullptr;
    for (const Item& i : bought.boostSpawn) {
        if (i.text && i.name == "20") number = &i;
        if (!i.text && i.name == "icon_hud_boost_96") icon = &i;
    }
    ASSERT_NE(number, nullptr) << "no 20 rises from the boost icon";
    ASSERT_NE(icon, nullptr);
    EXPECT_GT(icon->rect.y, bought.boostIcon.rect.Top()) << Str(icon->rect);
    EXPECT_TRUE(Near(PixelAt(boughtImage, static_cast<int>(icon->rect.x + 0.25f * icon->rect.w),
                             static_cast<int>(icon->rect.y + 0.25f * icon->rect.h)),
                     kBoostTint, 30))
        << "the rising boost icon " << Str(icon->rect);
    int white = 0;
    for (int y = static_cast<int>(number->rect.y); y < static_cast<int>(number->rect.Top()); ++y)
        for (int x = static_cast<int>(number->rect.x); x < static_cast<int>(number->rect.Right()); ++x)
            if (PixelAt(boughtImage, x, y).Brightness() > 230) ++white;
    EXPECT_GT(white, 200) << "the rising number " << Str(number->rect);

    // The dog stays at home: its shine shrinks away, the boost's stays.
    EXPECT_EQ(dogOff.dogShine.rect.w, 0) << Str(dogOff.dogShine.rect);
    EXPECT_LT(ShinePixelsAround(dogOffImage, dogOff.dogIcon.rect), 5);
    EXPECT_GT(ShinePixelsAround(dogOffImage, dogOff.boostIcon.rect), 100);
    expectFullSize(dogOff.boostShineSide, dogOff.boostIcon, "the boost's shine");
}

}  // namespace
