// The family screen and its hero cards: the card's size rules, the columns of the screen, the
// events its buttons send, and how a card follows its hero's record.

#include "screens/family/MenuFamily.h"

#include <gtest/gtest.h>

#include "core/InputControlManager.h"
#include "screens/family/ComponentCharacter.h"
#include "screens/family/MenuComponentCharacter.h"
#include "state/CraftingManager.h"
#include "state/HeroUpgradeData.h"
#include "tests/screens/ScreenTestSupport.h"
#include "ui/MenuComponentMenuImage.h"
#include "ui/PurchaseDefaultButton.h"

namespace {

using screentest::EventType;
using Layout = ComponentCharacter::Layout;

TEST(ComponentCharacterLayoutTest, NarrowCardsShrinkThePortraitAndDropTheThirdColumn) {
    // c of a 16:9 screen and of a screen twice as wide as high.
    const float c16 = (1 / 1.777f + 1) / 2;
    const float c2 = (2 / 1.777f + 1) / 2;
    EXPECT_NEAR(c16, 0.78f, 0.01f);
    EXPECT_NEAR(c2, 1.06f, 0.01f);
    const struct {
        float w, c;
        bool shrunk;
        int columns;
    } cases[] = {
        {1200, c16, false, 3},  // wide: full portrait
        {700, c16, true, 3},    // below 312 x 0.9c + 3A, but the shrunk portrait leaves room for three
        {600, c16, true, 2},    // narrower still: two columns
        {1200, c2, false, 3},  {800, c2, true, 2},
    };
    const float s = 24;
    for (const auto& k : cases) {
        const Layout l = ComponentCharacter::ComputeLayout(k.w, s, k.c);
        const float p0 = 0.9f * k.c;
        if (k.shrunk) {
            EXPECT_FLOAT_EQ(l.portraitScale, p0 * (312 - 80 * k.c) / 312) << k.w;
            EXPECT_FLOAT_EQ(l.height, 80 * k.c + 312 * l.portraitScale - 2 * s * p0) << k.w;
        } else {
            EXPECT_FLOAT_EQ(l.portraitScale, p0) << k.w;
            EXPECT_FLOAT_EQ(l.height, 64 * k.c + 312 * p0 - 2 * s * p0) << k.w;
        }
        EXPECT_EQ(l.attributesShown, k.columns) << k.w;
    }
}

class FamilyScreenTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Listen();
        hero(0)->improvementsAvailable = 2;
        hero(0)->level = 1;
    }
    HeroUpgradeData* hero(int i) { return pd->GetHeroUpgradeData(i); }
    MenuFamily* Open() {
        gm.CreateMenuFamily(WorldMapSelectable::SelectableType::HOME);
        Step();
        return ScreenOf<MenuFamily>(gm.menuFamily);
    }
    ComponentCharacter* Card(MenuFamily& m, int i) {
        auto* panel = m.componentList[1].at(static_cast<size_t>(i)).component.Get();
        auto* p = panel ? panel->GetComponent<MenuComponentCharacter>() : nullptr;
        return p ? p->characterComponent.Get() : nullptr;
    }
};

TEST_F(FamilyScreenTest, TheLivingRoomLeftAndOneCardPerHeroRight) {
    MenuFamily* m = Open();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(gm.showMenuFamily);
    ASSERT_EQ(m->componentList[0].size(), 1u);
    EXPECT_NE(m->componentList[0][0].component->GetComponent<MenuComponentMenuImage>(), nullptr);
    ASSERT_EQ(m->componentList[1].size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ComponentCharacter* card = Card(*m, i);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(static_cast<int>(card->heroID), i);
    }
    // A hero with points is asked to improve, with shines; the others only to look.
    EXPECT_EQ(WidgetTest::TextOf(Card(*m, 0)->detailButtonText), lm->GetText("CHARACTER_IMPROVE"));
    EXPECT_TRUE(Card(*m, 0)->hasShiny);
    EXPECT_EQ(WidgetTest::TextOf(Card(*m, 1)->detailButtonText), lm->GetText("CHARACTER_VIEW"));
    EXPECT_FALSE(Card(*m, 1)->hasShiny);
}

TEST_F(FamilyScreenTest, TheHeroSheetButtonOpensTheSheetOfItsHero) {
    MenuFamily* m = Open();
    ASSERT_NE(m, nullptr);
    ComponentCharacter* card = Card(*m, 1);
    ASSERT_NE(card, nullptr);
    TapButton(card->detailButton.Get());
    Deliver();
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_SHOW_HERO_SHEET), 1);
    EXPECT_TRUE(gm.showMenuHeroSheet);
}

}  // namespace
