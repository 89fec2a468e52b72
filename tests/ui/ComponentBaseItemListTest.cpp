// The item grid: its geometry, cells coming and going, cards inserted and removed with their
// delays and slides, taps and presses on cards, and the purchasable extra slot with its info line.

#include "ui/ComponentBaseItemList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "tests/ui/WidgetTestSupport.h"
#include "tutorial/TutorialPointer.h"
#include "ui/AdditionalItemSlot.h"
#include "ui/BaseItem.h"
#include "ui/DefaultButton.h"
#include "ui/ItemSlot.h"
#include "ui/MenuText.h"
#include "ui/PurchaseDefaultButton.h"

namespace {

using engine::Vec3;
using menutest::EventType;

// A card with a button over it, counting its disposals where the test can read them after the card
// is gone.
class TestCard : public BaseItem {
public:
    int* disposed = nullptr;
    engine::Ref<DefaultButton> button;
    void Dispose() override {
        if (disposed) ++*disposed;
        if (button) button->Dispose();
    }
};

class ComponentBaseItemListTest : public widgettest::WidgetTest {
protected:
    static constexpr float kDt100 = 0.01f;

    // The design's example grid: width 420, spacer 24, cards 128 x 128, at (100, 100), scale 1.
    ComponentBaseItemList* MakeGrid(int cells, float width = 420) {
        auto* grid = Make<ComponentBaseItemList>(PrefabFactory::COMPONENT_BASE_ITEM_LIST, {100, 100, 0});
        grid->Create(panel, width, 128, 128, 24, cells, 1);
        return grid;
    }
    // A card whose button sends GAME_EVENT_OPEN_MENU_MORE with its number.
    engine::SceneObject* MakeCard(int number) {
        engine::SceneObject* object = engine::Scene::Get().CreateObject("card");
        auto* card = object->AddComponent<TestCard>();
        card->Create(128, 128, kScreenZ);
        card->SetID(number);
        disposals.push_back(std::make_unique<int>(0));
        card->disposed = disposals.back().get();
        engine::SceneObject* buttonObject = PrefabFactory::Create(PrefabFactory::DEFAULT_BUTTON);
        buttonObject->SetParent(object);
        engine::SceneObject* content = engine::Scene::Get().CreateObject("content", buttonObject);
        auto* button = buttonObject->GetComponent<DefaultButton>();
        button->CreateDynamic(content, 128, 128, 1, kScreenZ + 1);
        button->SetClickEvent(EventType::GAME_EVENT_OPEN_MENU_MORE, number);
        card->button = engine::Ref<DefaultButton>(button);
        return object;
    }
    static int IdOf(const engine::SceneObject* card) {
        return card ? card->GetComponent<BaseItem>()->GetID() : -1;
    }
    bool Registered(const engine::SceneObject* card) const {
        const auto* button = card->GetComponent<TestCard>()->button.Get();
        return button && router->IsRegistered(button);
    }
    void StepDt(int frames, float dt) {
        for (int i = 0; i < frames; ++i) Step({}, dt);
    }

    std::vector<std::unique_ptr<int>> disposals;
};

// --- geometry ---

TEST_F(ComponentBaseItemListTest, CardsFillTheRowAndAreScaledToTheCells) {
    struct Case {
        float width, spacer, itemWidth;
        int perRow;
        float cell, pitch, scale;
    };
    const std::vector<Case> cases{
        {420, 24, 128, 2, 198, 222, 1.546875f},
        {800, 24, 128, 5, 140.8f, 164.8f, 1.1f},
        {600, 0, 100, 6, 100, 100, 1},
        // Too narrow for one card and two spacers: still one card, as wide as the grid.
        {100, 24, 128, 1, 100, 124, 0.78125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        auto* grid = Make<ComponentBaseItemList>(PrefabFactory::COMPONENT_BASE_ITEM_LIST);
        grid->Create(panel, c.width, c.itemWidth, 64, c.spacer, 1, 1);
        EXPECT_EQ(grid->itemsPerRow, c.perRow);
        EXPECT_FLOAT_EQ(grid->scaledItemWidth, c.cell);
        EXPECT_FLOAT_EQ(grid->widthPerItem, c.pitch);
        EXPECT_FLOAT_EQ(grid->GetItemScale(), c.scale);
        EXPECT_FLOAT_EQ(grid->scaledItemHeight, 64 * c.scale);
        EXPECT_FLOAT_EQ(grid->GetHeight(), 64 * c.scale);
        grid->Dispose();
    }
}

TEST_F(ComponentBaseItemListTest, TheFirstRowIsOnTopAndEveryNewRowStartsAtTheBottom) {
    ComponentBaseItemList* grid = MakeGrid(5);
    // Three rows of 198 with two spacers of 24.
    EXPECT_EQ(grid->rows, 3);
    EXPECT_FLOAT_EQ(grid->GetHeight(), 3 * 198 + 2 * 24);
    const std::vector<Vec3> expected{
        {0, 444, -0.1f}, {222, 444, -0.1f}, {0, 222, -0.1f}, {222, 222, -0.1f}, {0, 0, -0.1f}};
    EXPECT_EQ(grid->GetPositionList(), expected);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(grid->itemList[k].targetBasePosition, expected[k]) << k;
        EXPECT_EQ(grid->itemList[k].slot->transform.localPosition, expected[k]) << k;
    }
    // The slots stretch the 128-pixel slot sprite over the cell.
    auto* slot = grid->itemList[0].slot->GetComponent<ItemSlot>();
    EXPECT_FLOAT_EQ(slot->slotItem->transform.localScale.x, 198 / 128.0f);
    // The grid's touch rectangle grows with it, behind the cards' buttons.
    const auto it = std::find_if(router->inputListener.begin(), router->inputListener.end(),
                                 [grid](const auto& il) { return il.inputControlElement == grid; });
    ASSERT_NE(it, router->inputListener.end());
    EXPECT_FLOAT_EQ(it->height, 642);
    EXPECT_FLOAT_EQ(it->width, 420);
    EXPECT_FLOAT_EQ(it->z, kScreenZ + 3);
}

TEST_F(ComponentBaseItemListTest, RowsComeAndGoWithTheCellsThatFillThem) {
    ComponentBaseItemList* grid = MakeGrid(4);
    grid->AddItem(MakeCard(1), 0);
    // The fifth cell starts a third row and lifts everything by one pitch, cards included.
    grid->AddItemSlot();
    EXPECT_EQ(grid->rows, 3);
    EXPECT_EQ(grid->itemList[0].targetBasePosition, (Vec3{0, 444, -0.1f}));
    EXPECT_EQ(grid->GetItem(0)->transform.localPosition, (Vec3{0, 444, -0.2f}));
    EXPECT_EQ(grid->itemList[4].targetBasePosition, (Vec3{0, 0, -0.1f}));
    // Removing the only cell of the bottom row drops the row and lowers every cell.
    grid->RemoveLastSlot();
    EXPECT_EQ(grid->rows, 2);
    EXPECT_FLOAT_EQ(grid->GetHeight(), 2 * 198 + 24);
    EXPECT_EQ(grid->itemList[0].targetBasePosition, (Vec3{0, 222, -0.1f}));
    EXPECT_EQ(grid->GetItem(0)->transform.localPosition, (Vec3{0, 222, -0.2f}));
    // The bottom row is full again: the next cell would start a new row, and after one more
    // removal the next cell goes where the removed one was, beside its neighbour.
    EXPECT_FLOAT_EQ(grid->currentX, 444);
    grid->RemoveLastSlot();
    EXPECT_FLOAT_EQ(grid->currentX, 222);
    grid->AddItemSlot();
    EXPECT_EQ(grid->itemList[3].targetBasePosition, (Vec3{222, 0, -0.1f}));
    EXPECT_EQ(grid->itemList[2].targetBasePosition, (Vec3{0, 0, -0.1f}));
    // Down to the last cell and beyond: the grid keeps one row.
    for (int i = 0; i < 6; ++i) grid->RemoveLastSlot();
    EXPECT_TRUE(grid->itemList.empty());
    EXPECT_EQ(grid->rows, 1);
    EXPECT_FLOAT_EQ(grid->GetHeight(), 198);
    EXPECT_FLOAT_EQ(grid->currentX, 0);
    grid->AddItemSlot();
    EXPECT_EQ(grid->itemList[0].targetBasePosition, (Vec3{0, 0, -0.1f}));
}

TEST_F(ComponentBaseItemListTest, SlotObjectsArePooledAndReusedInOrder) {
    ComponentBaseItemList* grid = MakeGrid(3);
    const engine::ObjectHandle third = grid->itemList[2].slot;
    grid->RemoveLastSlot();
    EXPECT_FALSE(third->ActiveSelf());
    EXPECT_EQ(grid->slotsUsed, 2);
    EXPECT_EQ(grid->slotsCreated, 3);
    grid->AddItemSlot();
    EXPECT_EQ(grid->itemList[2].slot, third);
    EXPECT_TRUE(third->ActiveSelf());
    grid->RemoveAllSlots();
    EXPECT_EQ(grid->slotsUsed, 0);
    grid->AddItemSlots(4);
    EXPECT_EQ(grid->slotsCreated, 4);
    EXPECT_EQ(grid->bufferSlotList[0], grid->itemList[0].slot);
}

// --- cards coming and going ---

TEST_F(ComponentBaseItemListTest, RemovedCardsAreDisposedSoThatNoneOfTheirButtonsStaysLive) {
    ComponentBaseItemList* grid = MakeGrid(4);
    std::vector<engine::SceneObject*> cards;
    for (int i = 0; i < 4; ++i) {
        cards.push_back(MakeCard(i));
        grid->AddItem(cards.back(), i);
    }
    grid->RemoveItem(1, false, 0);
    EXPECT_EQ(*disposals[1], 1);
    EXPECT_FALSE(Registered(cards[1]));
    grid->RemoveLastSlot();
    EXPECT_EQ(*disposals[3], 1);
    EXPECT_FALSE(Registered(cards[3]));
    EXPECT_TRUE(Registered(cards[0]));
    grid->RemoveAllSlots();
    EXPECT_EQ(*disposals[0], 1);
    EXPECT_EQ(*disposals[2], 1);
    Step();
    // Gone at the end of the frame, and a tap where they were reaches nothing.
    recorder.events.clear();
    Tap(150, 300);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_OPEN_MENU_MORE), 0);
    EXPECT_EQ(*disposals[1], 1);
}

TEST_F(ComponentBaseItemListTest, IndicesOutsideTheCellsDoNothing) {
    ComponentBaseItemList* grid = MakeGrid(2);
    engine::SceneObject* card = MakeCard(7);
    grid->AddItem(card, 2);
    grid->AddItem(card, -1);
    EXPECT_EQ(grid->GetItem(0), nullptr);
    EXPECT_EQ(grid->GetItem(-1), nullptr);
    EXPECT_EQ(grid->GetItem(5), nullptr);
    grid->InsertItem(card, 3);
    EXPECT_EQ(grid->itemList.size(), 2u);
    grid->RemoveItem(9, true, 0);
    grid->RemoveItem(-1, true, 0);
    EXPECT_EQ(*disposals[0], 0);
    // Appending at the new last cell is allowed.
    grid->InsertItem(card, 2);
    EXPECT_EQ(grid->GetItem(2), card);
    // Removing from an empty cell does nothing at all.
    grid->RemoveItem(0, true, 0);
    EXPECT_EQ(grid->GetItem(2), card);
    EXPECT_FLOAT_EQ(grid->itemList[1].blockMovingDelay, 0);
}

TEST_F(ComponentBaseItemListTest, AnInsertedCardPushesTheLaterOnesOnAfterGrowingDelays) {
    ComponentBaseItemList* grid = MakeGrid(3);
    for (int i = 0; i < 3; ++i) grid->AddItem(MakeCard(i), i);
    grid->InsertItem(MakeCard(9), 0);
    ASSERT_EQ(grid->itemList.size(), 4u);
    EXPECT_EQ(IdOf(grid->GetItem(0)), 9);
    // Each shifted card waits 0.15 s and 0.03 s more per cell, shown where it came from.
    const std::vector<float> delays{0, 0.15f, 0.18f, 0.21f};
    for (int k = 1; k < 4; ++k) {
        EXPECT_EQ(IdOf(grid->GetItem(k)), k - 1);
        EXPECT_FLOAT_EQ(grid->itemList[k].blockMovingDelay, delays[k]) << k;
        EXPECT_EQ(grid->itemList[k].visualItemPosition, grid->itemList[k - 1].targetBasePosition) << k;
    }
    // Rows: 0 and 1 on top at y 222, 2 and 3 at the bottom. Card 0 goes right by 222 (factor
    // 222^2 / 40000), card 1 down-left by (222, 222) (factor 2 x 222^2 / 40000, vertically a
    // quarter of that), card 2 right by 222. Each starts in the first frame after its delay ran
    // out, and its first step is the speed at its full distance.
    const float factor = 222.0f * 222 / 40000;
    struct Slide {
        int cell;
        int firstFrame;  // of 0.01 s: the delay, give or take the rounding of the frame times
        float stepX, stepY;
    };
    const std::vector<Slide> slides{
        {1, 16, kDt100 * 1500 * factor, 0},
        {2, 19, -kDt100 * 1500 * 2 * factor, -0.25f * kDt100 * 1500 * 2 * factor},
        {3, 22, kDt100 * 1500 * factor, 0},
    };
    std::vector<Vec3> start;
    std::vector<int> moved(4, 0);
    std::vector<Vec3> firstStep(4);
    for (int k = 0; k < 4; ++k) start.push_back(grid->GetItem(k)->transform.localPosition);
    for (int frame = 1; frame <= 30; ++frame) {
        StepDt(1, kDt100);
        for (const Slide& s : slides) {
            const Vec3 now = grid->GetItem(s.cell)->transform.localPosition;
            if (!moved[s.cell] && (now.x != start[s.cell].x || now.y != start[s.cell].y)) {
                moved[s.cell] = frame;
                firstStep[s.cell] = now - start[s.cell];
            }
        }
    }
    for (const Slide& s : slides) {
        SCOPED_TRACE(s.cell);
        EXPECT_GE(moved[s.cell], s.firstFrame);
        EXPECT_LE(moved[s.cell], s.firstFrame + 1);
        EXPECT_NEAR(firstStep[s.cell].x, s.stepX, 1e-3);
        EXPECT_NEAR(firstStep[s.cell].y, s.stepY, 1e-3);
    }
    // Everything arrives, and stays.
    StepDt(200, kDt100);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(grid->GetItem(k)->transform.localPosition.xy(), grid->itemList[k].targetBasePosition.xy())
            << k;
}

TEST_F(ComponentBaseItemListTest, RemovingACardMovesTheLaterOnesBackStartingAfterTheInitialDelay) {
    ComponentBaseItemList* grid = MakeGrid(4);
    for (int i = 0; i < 4; ++i) grid->AddItem(MakeCard(i), i);
    grid->RemoveItem(0, true, ComponentBaseItemList::STANDARD_DELETE_DELAY);
    EXPECT_EQ(IdOf(grid->GetItem(0)), 1);
    EXPECT_EQ(IdOf(grid->GetItem(2)), 3);
    EXPECT_EQ(grid->GetItem(3), nullptr);
    const std::vector<float> delays{0.15f, 0.18f, 0.21f};
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(grid->itemList[k].blockMovingDelay, delays[k]) << k;
        EXPECT_EQ(grid->itemList[k].visualItemPosition, grid->itemList[k + 1].targetBasePosition) << k;
    }
    // Without moveup only the card goes; the last cell's card with moveup just empties it.
    ComponentBaseItemList* other = MakeGrid(3);
    for (int i = 0; i < 3; ++i) other->AddItem(MakeCard(10 + i), i);
    other->RemoveItem(0, false, 0);
    EXPECT_EQ(other->GetItem(0), nullptr);
    EXPECT_EQ(IdOf(other->GetItem(1)), 11);
    other->RemoveItem(2, true, 0);
    EXPECT_EQ(other->GetItem(2), nullptr);
    EXPECT_EQ(IdOf(other->GetItem(1)), 11);
    // A hidden grid moves its cards at once.
    ComponentBaseItemList* hidden = MakeGrid(3);
    for (int i = 0; i < 3; ++i) hidden->AddItem(MakeCard(20 + i), i);
    hidden->Object().SetActive(false);
    hidden->RemoveItem(0, true, 0.3f);
    EXPECT_EQ(IdOf(hidden->GetItem(0)), 21);
    EXPECT_EQ(IdOf(hidden->GetItem(1)), 22);
    for (int k = 0; k < 2; ++k) {
        EXPECT_FLOAT_EQ(hidden->itemList[k].blockMovingDelay, 0) << k;
        EXPECT_EQ(hidden->GetItem(k)->transform.localPosition, hidden->itemList[k].visualItemPosition) << k;
        EXPECT_EQ(hidden->itemList[k].visualItemPosition.xy(), hidden->itemList[k].targetBasePosition.xy())
            << k;
    }
}

TEST_F(ComponentBaseItemListTest, LongSlidesSpeedUpWithTheDistanceUpToALimit) {
    struct Case {
        float distance;
        bool sorting;
        float factor;
    };
    const std::vector<Case> cases{
        {100, false, 1}, {200, false, 1}, {300, false, 2.25f}, {447.2136f, false, 5},
        {600, false, 5}, {600, true, 9},  {700, true, 10},     {1000, true, 10},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ComponentBaseItemList::SlideSpeed(1500, c.distance * c.distance, c.sorting),
                    1500 * c.factor, 0.5f)
            << c.distance << (c.sorting ? " sorting" : "");
}

TEST_F(ComponentBaseItemListTest, AGrowingGridLiftsCardsInMidSlideWhichKeepSlidingToTheirLiftedPlaces) {
    ComponentBaseItemList* grid = MakeGrid(4);
    for (int i = 0; i < 4; ++i) grid->AddItem(MakeCard(i), i);
    grid->RemoveItem(0, true, 0);
    StepDt(3, kDt100);
    const Vec3 before = grid->GetItem(1)->transform.localPosition;
    grid->AddItemSlots(2);
    const Vec3 after = grid->GetItem(1)->transform.localPosition;
    EXPECT_FLOAT_EQ(after.y - before.y, 222);
    EXPECT_FLOAT_EQ(after.x, before.x);
    StepDt(100, kDt100);
    EXPECT_EQ(grid->GetItem(1)->transform.localPosition.xy(), grid->itemList[1].targetBasePosition.xy());
    EXPECT_EQ(grid->itemList[1].targetBasePosition, (Vec3{222, 444, -0.1f}));
}

// --- touches ---

TEST_F(ComponentBaseItemListTest, ATapGoesToTheFirstCardUnderItOnlyAndIsAlwaysConsumed) {
    ComponentBaseItemList* grid = MakeGrid(3);
    for (int i = 0; i < 2; ++i) grid->AddItem(MakeCard(i), i);
    // Cell 2 (bottom left, screen 100..298 x 100..298) is empty: consumed, nobody told.
    EXPECT_TRUE(grid->OnClick(150, 150, 1));
    EXPECT_TRUE(panel->clicked.empty());
    // Card 1 covers screen x 322 to 520 of the top row.
    EXPECT_TRUE(grid->OnClick(322, 400, 1));
    ASSERT_EQ(panel->clicked.size(), 1u);
    EXPECT_EQ(IdOf(panel->clicked[0]), 1);
    // Right after an insertion the shifted card still stands over the new one: one acts.
    grid->InsertItem(MakeCard(9), 0);
    panel->clicked.clear();
    EXPECT_TRUE(grid->OnClick(150, 400, 1));
    ASSERT_EQ(panel->clicked.size(), 1u);
    EXPECT_EQ(IdOf(panel->clicked[0]), 9);
    // Drags and holds go on to what lies behind.
    EXPECT_FALSE(grid->OnMove(5, 5, kDt, 1));
    EXPECT_FALSE(grid->OnHold(150, 400, 1));
    EXPECT_FALSE(grid->OnMoveStop(0, 0, 1));
}

TEST_F(ComponentBaseItemListTest, AHeldCardIsTheOnlyOneUntilThreeFramesPassWithoutItsPress) {
    ComponentBaseItemList* grid = MakeGrid(2);
    grid->SetTouchOnScale(true);
    grid->AddItem(MakeCard(0), 0);
    grid->AddItem(MakeCard(1), 1);
    const float ax = 150, bx = 400, y = 150;
    EXPECT_FALSE(grid->OnPress(ax, 350, 1));  // above the cards
    EXPECT_TRUE(grid->OnPress(ax, y, 1));
    ASSERT_EQ(panel->pressed.size(), 1u);
    EXPECT_EQ(IdOf(panel->pressed[0]), 0);
    // Another card's press is ignored while card 0 is held, its own renews the hold.
    EXPECT_FALSE(grid->OnPress(bx, y, 2));
    Step();
    EXPECT_TRUE(grid->OnPress(ax, y, 1));
    EXPECT_EQ(panel->pressed.size(), 2u);
    struct Frame {
        int after;
        bool held;
    };
    // Counted down once per frame from 2; it ends below 0.
    int done = 0;
    for (const Frame& f : {Frame{1, true}, Frame{2, true}, Frame{3, false}}) {
        Steps(f.after - done);
        done = f.after;
        EXPECT_EQ(grid->pressedObjectSelected, f.held) << f.after;
    }
    EXPECT_TRUE(grid->OnPress(bx, y, 2));
    EXPECT_EQ(IdOf(panel->pressed.back()), 1);
    // A cancelled press lets go at once and is not consumed.
    EXPECT_FALSE(grid->OnPressCanceled(bx, y, 2));
    EXPECT_FALSE(grid->pressedObjectSelected);
    // The pressed slot pulses: its background shrinks a little and grows back.
    auto* slot = grid->itemList[1].slot->GetComponent<ItemSlot>();
    Step();
    EXPECT_TRUE(slot->onTouchActive);
    EXPECT_GT(slot->onTouchScale, 0);
    EXPECT_LT(slot->slotItem->transform.localScale.x, 198 / 128.0f);
    Steps(30);
    EXPECT_FALSE(slot->onTouchActive);
    EXPECT_FLOAT_EQ(slot->onTouchScale, 0);
}

// --- the purchasable extra slot ---

class ExtraSlotTest : public ComponentBaseItemListTest {
protected:
    AdditionalItemSlot* ExtraOf(const ComponentBaseItemList& grid) {
        return grid.additionalItemSlot->GetComponent<AdditionalItemSlot>();
    }
};

TEST_F(ExtraSlotTest, AFreeSlotReadsExpandForFreeWithATutorialHand) {
    ComponentBaseItemList* grid = MakeGrid(2);
    grid->AddAdditionalItemSlot(EventType::GAME_EVENT_ADD_INVENTORY_SLOT, 3, 0, 1);
    ASSERT_TRUE(grid->HasAdditionalItemSlot());
    EXPECT_EQ(TextOf(grid->slotInfoText), "Expand for free");
    EXPECT_FALSE(grid->slotInfoIcon);
    EXPECT_FALSE(grid->slotInfoPrice);
    ASSERT_TRUE(grid->hasTutorialPointer);
    const engine::SceneObject* hand = grid->tutorialPointer.Get();
    EXPECT_EQ(hand->Parent(), grid->additionalItemSlot.Get());
    EXPECT_EQ(hand->transform.localPosition, (Vec3{198 * 0.5f - 16, 200, -20.1f}));
    EXPECT_FLOAT_EQ(hand->GetComponent<TutorialPointer>()->pointingRange, 15);
    EXPECT_EQ(hand->GetComponent<TutorialPointer>()->pointerLocation,
              TutorialPointer::PointerLocation::FREE_PRODUCTION_SLOT);
    // A new row for it (the two cells fill the first), and 48 more for the info line.
    EXPECT_EQ(grid->rows, 2);
    EXPECT_FLOAT_EQ(grid->GetHeight(), 2 * 198 + 24 + 48);
    EXPECT_EQ(grid->itemList[0].targetBasePosition, (Vec3{0, 222 + 48, -0.1f}));
    EXPECT_EQ(grid->itemList[2].targetBasePosition, (Vec3{0, 48, -0.1f}));
    // The line is centred under the cell at y 48 - 24 - 12 and kept inside the grid.
    const float textWidth = MenuText::Measure(grid->slotInfoText, GameManager::DEFAULT_TEXT_SIZE).x;
    EXPECT_FLOAT_EQ(grid->slotInfoText->transform.localPosition.x, std::max(0.0f, 99 - textWidth / 2));
    EXPECT_FLOAT_EQ(grid->slotInfoText->transform.localPosition.y, 12);
    // The tap on a free slot sends its event with the purchase descriptor.
    Steps(20);
    Tap(200, 200);
    ASSERT_EQ(recorder.Count(EventType::GAME_EVENT_ADD_INVENTORY_SLOT), 1);
    const auto* purchase = recorder.events.back().eventObject.As<GameEventManager::ExtendedPurchaseObject>();
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->purchaseEventType, EventType::GAME_EVENT_ADD_INVENTORY_SLOT);
    EXPECT_EQ(purchase->purchaseCashCost, 0);
    EXPECT_EQ(purchase->purchaseCrystalsCashCost, 0);
    EXPECT_TRUE(purchase->purchaseObject.IsEmpty());
}

TEST_F(ExtraSlotTest, APricedSlotReadsCostsWithTheMoneyIconAndTheNumberAndGreysWithoutTheCash) {
    panel->selectableType = WorldMapSelectable::SelectableType::STORAGE;
    ComponentBaseItemList* grid = MakeGrid(3);
    pd->cash = 2000;
    grid->AddAdditionalItemSlot(EventType::GAME_EVENT_START_PURCHASE_ITEM, 3, 2500, 1);
    EXPECT_EQ(TextOf(grid->slotInfoText), "Costs: ");
    EXPECT_EQ(TextOf(grid->slotInfoPrice), "2,500");
    ASSERT_TRUE(grid->slotInfoIcon);
    EXPECT_FALSE(grid->hasTutorialPointer);
    const engine::Vec2 label = MenuText::Measure(grid->slotInfoText, GameManager::DEFAULT_TEXT_SIZE);
    const float k = label.y / 54, icon = 114 * k;
    const float price = MenuText::Measure(grid->slotInfoPrice, GameManager::DEFAULT_TEXT_SIZE).x;
    const float total = label.x + icon + price;
    // The extra slot is cell 3, the right one of the second row: centre 321, pushed left to end at
    // the grid's right edge when the line is too long for the room right of the centre.
    const float x0 = 321 + total / 2 > 420 ? 420 - total : 321 - total / 2;
    EXPECT_NEAR(grid->slotInfoText->transform.localPosition.x, x0, 1e-3);
    EXPECT_NEAR(grid->slotInfoIcon->transform.localPosition.x, x0 + label.x + icon / 2, 1e-3);
    EXPECT_NEAR(grid->slotInfoPrice->transform.localPosition.x, x0 + label.x + icon, 1e-3);
    EXPECT_FLOAT_EQ(grid->slotInfoIcon->transform.localScale.x, k);
    // Short of cash: greyed, a tap refused; with the cash: the tap asks for the purchase.
    Steps(20);
    auto* button = ExtraOf(*grid)->Button();
    EXPECT_EQ(button->gfxSetUsed, 1);
    Tap(400, 150);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_START_PURCHASE_ITEM), 0);
    pd->cash = 2500;
    Step();
    EXPECT_EQ(button->gfxSetUsed, 0);
    Tap(400, 150);
    ASSERT_EQ(recorder.Count(EventType::GAME_EVENT_START_PURCHASE_ITEM), 1);
    const auto* purchase = recorder.events.back().eventObject.As<GameEventManager::ExtendedPurchaseObject>();
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->selectableType, WorldMapSelectable::SelectableType::STORAGE);
    EXPECT_EQ(purchase->purchaseEventType, EventType::GAME_EVENT_ADD_INVENTORY_SLOT);
    EXPECT_EQ(purchase->purchaseCashCost, 2500);
}

TEST_F(ExtraSlotTest, ALineNearTheLeftEdgeStartsAtZero) {
    ComponentBaseItemList* grid = MakeGrid(2);
    pd->cash = 0;
    grid->AddAdditionalItemSlot(EventType::GAME_EVENT_START_PURCHASE_ITEM, 1, 123456789, 0);
    // The extra slot is cell 2, at the left: centre 99, and the line is wider than 198.
    EXPECT_GT(MenuText::Measure(grid->slotInfoText, GameManager::DEFAULT_TEXT_SIZE).x +
                  MenuText::Measure(grid->slotInfoPrice, GameManager::DEFAULT_TEXT_SIZE).x,
              198);
    EXPECT_FLOAT_EQ(grid->slotInfoText->transform.localPosition.x, 0);
}

TEST_F(ExtraSlotTest, TheExtraSlotPopsInAndItsLineFadesIn) {
    ComponentBaseItemList* grid = MakeGrid(1);
    grid->AddAdditionalItemSlot(EventType::GAME_EVENT_ADD_INVENTORY_SLOT, 1, 0, 0);
    engine::SceneObject* extra = grid->additionalItemSlot.Get();
    EXPECT_FLOAT_EQ(extra->transform.localScale.x, 0.1f);
    EXPECT_FLOAT_EQ(MenuText::Mesh(grid->slotInfoText)->color.a, 0);
    struct Sample {
        int frames;  // of 0.025 s
        float scale;
        float alpha;
    };
    int done = 0;
    for (const Sample& s :
         {Sample{1, 0.25f, 0.1f}, Sample{4, 0.7f, 0.4f}, Sample{6, 1, 0.6f}, Sample{10, 1, 1}}) {
        for (; done < s.frames; ++done) {
            Step({}, 0.025f);
            grid->UpdateFontColor(0.025f);
        }
        SCOPED_TRACE(s.frames);
        EXPECT_NEAR(extra->transform.localScale.x, s.scale, 1e-4);
        // Centred in its cell (198 x 198 at x 222) while it grows.
        EXPECT_NEAR(extra->transform.localPosition.x, 222 + 99 - s.scale * 99, 1e-3);
        EXPECT_NEAR(MenuText::Mesh(grid->slotInfoText)->color.a, s.alpha, 1e-4);
        EXPECT_NEAR(MenuText::Mesh(grid->slotInfoText)->outlineColor.a, s.alpha, 1e-4);
    }
}

TEST_F(ExtraSlotTest, RemovingTheExtraSlotWithOrWithoutAReplacement) {
    struct Case {
        bool replace;
        size_t cells;
    };
    for (const Case& c : {Case{true, 3}, Case{false, 2}}) {
        SCOPED_TRACE(c.replace);
        ComponentBaseItemList* grid = MakeGrid(2);
        grid->AddItem(MakeCard(1), 0);
        grid->AddAdditionalItemSlot(EventType::GAME_EVENT_ADD_INVENTORY_SLOT, 1, 0, 0);
        const float withLine = grid->GetHeight();
        const auto* button = ExtraOf(*grid)->Button();
        grid->RemoveAdditionalItemSlot(c.replace);
        EXPECT_FALSE(grid->HasAdditionalItemSlot());
        EXPECT_FALSE(router->IsRegistered(button));
        EXPECT_EQ(grid->itemList.size(), c.cells);
        EXPECT_FLOAT_EQ(grid->GetHeight(), withLine - 48);
        EXPECT_FALSE(grid->slotInfoText);
        EXPECT_EQ(grid->itemList[0].targetBasePosition, (Vec3{0, 222, -0.1f}));
        EXPECT_EQ(grid->GetItem(0)->transform.localPosition, (Vec3{0, 222, -0.1f}));
        if (c.replace) {
            EXPECT_EQ(grid->itemList[2].targetBasePosition, (Vec3{0, 0, -0.1f}));
        }
        // The pool was not touched by the extra slot: the next cell reuses slot objects in order.
        EXPECT_EQ(grid->slotsUsed, static_cast<int>(c.cells));
        grid->AddItemSlot();
        EXPECT_EQ(grid->itemList.back().targetBasePosition, (Vec3{c.replace ? 222.0f : 0.0f, 0, -0.1f}));
    }
}

TEST_F(ExtraSlotTest, ACellAddedWhileTheExtraSlotExistsGoesBeforeIt) {
    ComponentBaseItemList* grid = MakeGrid(2);
    grid->AddAdditionalItemSlot(EventType::GAME_EVENT_START_PURCHASE_ITEM, 1, 500, 4);
    engine::SceneObject* slot = grid->AddItemSlot();
    ASSERT_NE(slot, nullptr);
    ASSERT_EQ(grid->itemList.size(), 4u);
    EXPECT_EQ(grid->itemList[2].slot.Get(), slot);
    EXPECT_EQ(grid->itemList[3].slot, grid->additionalItemSlot);
    EXPECT_EQ(grid->itemList[3].targetBasePosition, (Vec3{222, 48, -0.1f}));
    EXPECT_EQ(ExtraOf(*grid)->price, 500);
    EXPECT_EQ(ExtraOf(*grid)->ap, 4);
    EXPECT_EQ(TextOf(grid->slotInfoPrice), "500");
    // A card can go into the new cell, but not into the extra slot.
    grid->AddItem(MakeCard(5), 3);
    EXPECT_EQ(grid->GetItem(3), nullptr);
    grid->AddItem(MakeCard(6), 2);
    EXPECT_EQ(IdOf(grid->GetItem(2)), 6);
    // Removing the last cell removes the one before the extra slot, which stays last.
    grid->RemoveLastSlot();
    ASSERT_EQ(grid->itemList.size(), 3u);
    EXPECT_EQ(grid->itemList[2].slot, grid->additionalItemSlot);
    EXPECT_EQ(*disposals[1], 1);
    // A new price rebuilds the extra slot with the same event.
    grid->UpdateAdditionalItemSlot(1, 800, 4);
    EXPECT_EQ(TextOf(grid->slotInfoPrice), "800");
    EXPECT_EQ(grid->eventType, EventType::GAME_EVENT_START_PURCHASE_ITEM);
    EXPECT_EQ(grid->itemList.size(), 3u);
    // Clearing removes the extra slot and its line too.
    grid->RemoveAllSlots();
    EXPECT_FALSE(grid->HasAdditionalItemSlot());
    EXPECT_FALSE(grid->slotInfoText);
    EXPECT_FLOAT_EQ(grid->GetHeight(), 198);
}

}  // namespace
