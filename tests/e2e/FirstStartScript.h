#pragma once

// The first start's scripted input, as the first-mission tests give it at 1920 x 1080 (y up) in
// game seconds: a list of timed commands written out as an input script; the part of a first
// start from an empty data folder up to the first mission's first lesson: the legal consent's
// "yes", the cooking lesson and a dish cooked in the kitchen, the selling lesson once the dish is
// done, the two parts of the lesson that sends the family out after a customer bought it, area 1
// and the START of its first stage, and the taps through the first combat lesson once the drone
// has set the family down; the first mission's drills, played from the times a test gives; and
// the fight after them.

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

// Timed commands of an input script, in any order; the text lists them by time.
class TimedScript {
public:
    void At(double t, const std::string& command) { lines_.emplace_back(t, command); }
    // A tap anywhere (the middle of the screen) at each time, as a dialog takes it.
    template <class Times>
    void Taps(const Times& times) {
        for (double t : times) At(t, "tap 960 600");
    }
    // The key every step seconds from `from` up to `to`.
    void Keys(const std::string& key, double from, double to, double step) {
        for (double t = from; t < to; t += step) At(t, "key " + key);
    }
    static std::string Tap(int x, int y) { return "tap " + std::to_string(x) + " " + std::to_string(y); }
    // Drops every command for which drop(time, command) holds.
    template <class Drop>
    void DropIf(Drop drop) {
        std::erase_if(lines_,
                      [&drop](const std::pair<double, std::string>& l) { return drop(l.first, l.second); });
    }

    std::string Text(const std::string& title) const {
        std::vector<std::pair<double, std::string>> lines = lines_;
        std::stable_sort(lines.begin(), lines.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::ostringstream s;
        s << "# " << title << "\n";
        for (const auto& [t, command] : lines) s << "@" << t << "s " << command << "\n";
        return s.str();
    }

private:
    std::vector<std::pair<double, std::string>> lines_;
};

namespace firststart {

// The world map: the consent's "yes", the cooking lesson's four parts, the kitchen, its first
// recipe's start bar and its exit; the selling lesson's three parts; the two parts of the lesson
// that sends the family out.
constexpr double kConsentAt = 3;
constexpr double kCookingTaps[] = {5, 5.6, 6.4, 7.0};
constexpr double kKitchenAt = 9, kStartDishAt = 10, kLeaveKitchenAt = 11.5;
constexpr double kSellingTaps[] = {15, 16, 17};
constexpr double kStartLessonTaps[] = {26, 27};
// Area 1 on the world map, the first stage's START in its level select.
constexpr int kAreaX = 1388, kAreaY = 311, kStartX = 1712, kStartY = 815;
constexpr double kAreaAt = 31, kStartAt = 33;
// The mission: the first lesson's four parts once the family has landed (one tap to spare).
constexpr double kIntroTaps[] = {45, 46, 47, 48, 49};

// The world map up to the lesson that sends the family out: the consent, the cooking lesson, the
// dish, the selling lesson.
inline void ToTheStartLesson(TimedScript& s) {
    s.At(kConsentAt, TimedScript::Tap(1230, 322));
    s.Taps(kCookingTaps);
    s.At(kKitchenAt, TimedScript::Tap(261, 324));
    s.At(kStartDishAt, TimedScript::Tap(1151, 696));
    s.At(kLeaveKitchenAt, TimedScript::Tap(1744, 1031));
    s.Taps(kSellingTaps);
}

inline void ToTheFirstLesson(TimedScript& s) {
    ToTheStartLesson(s);
    s.Taps(kStartLessonTaps);
    s.At(kAreaAt, TimedScript::Tap(kAreaX, kAreaY));
    s.At(kStartAt, TimedScript::Tap(kStartX, kStartY));
    s.Taps(kIntroTaps);
}

// When the drills' steps come. The stick at the lower left steers (a drag from its centre); a hero
// stands still while attacking, so walks and attacks take turns. The daughter walks down and left
// to her three dummies from walkAt (the first walk is also the movement lesson's move) and turns
// right while hitting them with the attack key; twelve seconds after her walk the lesson of her
// special attack talks for one part, and she goes right to three dummies and left to three more.
// The mother's lesson talks for three parts from momTalkAt; once she is selected at momSelectAt
// she makes three special attacks on the big dummy, each after a step towards it, as every hit
// throws it back. The father's lesson talks for two parts from dadTalkAt; selected at dadSelectAt,
// he attacks his five dummies in reach. The last lesson's six parts come nine seconds later.
struct DrillTimes {
    double walkAt, momTalkAt, momSelectAt, dadTalkAt, dadSelectAt;
    constexpr double SpecialTalkAt() const { return walkAt + 12; }
    constexpr double OutroAt() const { return dadSelectAt + 9; }
};

// The drills, with the commands that select the mother and the father.
inline void Drills(TimedScript& s, const DrillTimes& t, const std::string& selectMom,
                   const std::string& selectDad) {
    s.At(t.walkAt, "drag 280 250 137 177 3s");
    s.At(t.walkAt + 3.3, "drag 280 250 137 177 3s");
    s.At(t.walkAt + 7, "drag 280 250 440 250 1.5s");
    s.Keys("space", t.walkAt + 6.5, t.walkAt + 11, 0.4);

    const double special = t.SpecialTalkAt();
    s.Taps(std::vector<double>{special, special + 1, special + 2});
    const double right = special + 1.5, left = special + 7;
    s.At(right, "drag 280 250 440 250 2.5s");
    s.Keys("w", right + 3, right + 5, 1.1);
    s.At(left, "drag 280 250 120 250 2.5s");
    s.Keys("w", left + 3, left + 5, 1.1);

    s.Taps(std::vector<double>{t.momTalkAt, t.momTalkAt + 1, t.momTalkAt + 2});
    const double mom = t.momSelectAt;
    s.At(mom, selectMom);
    s.At(mom + 0.5, "drag 280 250 380 350 1s");
    s.At(mom + 2, "key w");
    s.At(mom + 2.8, "drag 280 250 300 400 1s");
    s.At(mom + 4.3, "key w");
    s.At(mom + 5.1, "drag 280 250 320 400 1s");
    s.Keys("w", mom + 6.6, mom + 10, 0.7);

    s.Taps(std::vector<double>{t.dadTalkAt, t.dadTalkAt + 1});
    s.At(t.dadSelectAt, selectDad);
    s.Keys("space", t.dadSelectAt + 1, t.dadSelectAt + 6, 0.4);
    const double outro = t.OutroAt();
    s.Taps(std::vector<double>{outro, outro + 1, outro + 2, outro + 3, outro + 4, outro + 5});
}

// The fight after the lessons: every step seconds from `from` up to `to` a push of the stick in a
// new direction, the attack key, a hero switch by number, the special and the ultimate key, and a
// press on the attack button.
inline void Fight(TimedScript& s, double from, double to, double step) {
    const int dirs[4][2] = {{400, 0}, {0, 250}, {-400, 0}, {0, -250}};
    int i = 0;
    for (double t = from; t < to; t += step, ++i) {
        const int* d = dirs[i % 4];
        s.At(t, "drag 280 250 " + std::to_string(280 + d[0]) + " " + std::to_string(250 + d[1]) + " 2s");
        s.At(t + 2.5, "key space");
        s.At(t + 3, "key " + std::to_string(i % 3 + 1));
        s.At(t + 3.5, "key q");
        s.At(t + 4, "key w");
        s.At(t + 4.5, "key e");
        s.At(t + 5, "hold 1650 140 0.1s");
    }
}

}  // namespace firststart
}  // namespace e2e
