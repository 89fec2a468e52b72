#pragma once

#include <functional>
#include <string>

// The platform's store, which sells the shop's products for real money. The game asks it to sell a
// product and waits for its answer; nothing is granted before the store has approved the purchase.
class IAPStore {
public:
    // The store's answer to one purchase request.
    struct Answer {
        // The product asked for.
        std::string productId;
        // The store's id of the purchase; empty when the purchase did not happen.
        std::string transactionId;
        // Paid for: the product may be granted.
        bool approved = false;
    };
    // Called once per request, on whatever thread the store answers on.
    using AnswerCallback = std::function<void(const Answer&)>;

    virtual ~IAPStore() = default;
    // Asks the store to sell productId; `done` receives the answer, at once or later.
    virtual void Purchase(const std::string& productId, AnswerCallback done) = 0;
};
