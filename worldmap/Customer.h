#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"
#include "state/CustomerData.h"

class CustomerManager;

// The walking figure of one customer on the world map, standing in the map holder. Frames 0 to 2
// of its sheet walk towards the shop, 3 to 5 walk away.
//
// The component of objects made from PrefabFactory::CUSTOMER; its manager drives Update, the
// engine skips it (enabled is off).
class Customer : public engine::Behaviour {
public:
    Customer() { enabled = false; }

    // Seconds per step of the walk cycle at 150 units per second; the cycle's frames; the offset of
    // the frames walking away.
    static constexpr float WALK_STEP = 0.05f;
    static constexpr std::array<int, 4> WALK_STEPS{0, 1, 0, 2};
    static constexpr int WALK_AWAY_FRAMES = 3;
    static constexpr float FIGURE_SCALE = 0.64f;
    // Slower than this a customer stands still in its picture.
    static constexpr float MIN_ANIMATION_SPEED = 25;

    // The sheet of a look: "01" to "09", "10" to "14"; look 10 may be "10B" while the dishes sold,
    // counted modulo 500, are 451 or more (roll: a random whole number in [0, 3), 0 chooses it).
    static std::string SheetName(int kind, int dishesSold, int roll);

    // --- life cycle ---
    // Builds the figure for cd's look; the manager parents and places the object.
    void Create(const CustomerData& cd, CustomerManager* p);
    void Dispose() {}

    // --- per frame ---
    // Advances the customer's walk and shows the frame of its cycle; dt in seconds.
    void Update(float dt) override;
    // The sheet frame the figure shows now.
    int CurrentFrame() const;

    engine::ObjectHandle customerSprite;
    std::vector<engine::SpritePtr> tilesCustomerSpriteWalk;
    CustomerData customerData;
    engine::Ref<CustomerManager> parent;
    float animationTimer = 0;
    float animationWalkSpeed = WALK_STEP;
    // Lowers the figure by this many units.
    float visualOffsetY = 0;
};
