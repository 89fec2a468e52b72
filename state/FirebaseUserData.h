#pragma once

#include <cstdint>
#include <string>
#include <utility>

// The cloud user record: who the account is and what its backup holds.
class FirebaseUserData {
public:
    FirebaseUserData() = default;
    FirebaseUserData(std::string n, std::string e, int64_t s, int64_t d, int64_t r)
        : name(std::move(n)), email(std::move(e)), sgs(s), sgd(d), sgr(r) {}

    // Display name of the account.
    std::string name;
    // E-mail address of the account; "none" until sign-in.
    std::string email = "none";
    // Total stars of the backup.
    int64_t sgs = 0;
    // Save date of the backup, ticks since 1970-01-01 local time.
    int64_t sgd = 0;
    // Restart count of the backup.
    int64_t sgr = 0;
};
