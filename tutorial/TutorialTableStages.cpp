/*
 * Turns a fixed table of story scenes into tutorial definitions that are bound to stages. Scenes
 * holds one row per scene, and StageTutorials walks the rows in order, giving each a definition
 * outside combat, its delays, its level trigger and its dialogs. Text keys are not stored in the
 * table but numbered while the dialogs are added, so the order of lines and frames within a row
 * decides which text is read. Row order becomes list order. No quest, condition or cash limit is
 * set, so the stage is the one trigger given here.
 */
#include <string>

#include "tutorial/TutorialTables.h"

namespace {

using TE = TutorialData::TutorialEvent;
using Speaker = TutorialData::TutorialSpeaker;
// Only the speakers that the rows use; a row with another one needs a constant here or the full
// Speaker:: name.
constexpr Speaker MOM = Speaker::MOM, DAD = Speaker::DAD, DAUGHTER = Speaker::DAUGHTER,
                  COMMANDER = Speaker::COMMANDER;
// Readable names for the isLeft flag. A speaker has no fixed side: DAD comes from the left in
// TUTORIAL_LEVEL_1_2 and from the right in TUTORIAL_LEVEL_1_4.
constexpr bool kLeft = true, kRight = false;

// One dialog step: who speaks, from which edge, and the expression frame of each part.
struct Line {
    // The rows fill this struct by position, so {DAD, kLeft, {2, 1}} sets speaker, isLeft and
    // frames in that order. Moving a member means rewriting every row.
    Speaker speaker;
    bool isLeft;
    // The size is also the number of text parts, as each frame gets one key. A frame may occur
    // again: {1, 2, 1, 2, 1} in TUTORIAL_MISSION_24B gives five parts with five different keys. An
    // empty list would add a dialog without text keys, and no row has one.
    std::vector<int> frames;
};

// One scene: its event, the stem of its text keys, the stage (area and stage index, both from 0)
// at which it plays, and its dialogs.
struct StageScene {
    TE event;
    // Written out beside the event because an enum value does not carry its name at run time. The
    // two agree in every row, but nothing checks it: a slip in the stem compiles and merely yields
    // other keys. The pointer refers to a string literal, which lives as long as the program.
    const char* keyStem;
    // The event names of the level scenes count from 1, so TUTORIAL_LEVEL_2_3 has area 1 and stage
    // 2. The numbers in the mission names do not give the stage: TUTORIAL_MISSION_4 plays in area
    // 0 at stage 19.
    int area;
    // The pairs of area and stage in the table are all different, so at most one of these scenes
    // is bound to a given stage. The highest stage index used is 19.
    int stage;
    // The order matters twice: for the sequence of the speakers and for the key numbers that
    // StageTutorials counts across the lines.
    std::vector<Line> lines;
};

// The table is a function-local static: it is built on the first call, once even if several
// threads arrive together, and later calls get the same object. The reference avoids copying the
// nested vectors and stays valid until the program shuts down. Building on demand also means that
// a call made during another file's static initialization finds the table complete.
const std::vector<StageScene>& Scenes() {
    // One row per scene, as the table reads.
    // clang-format off
    static const std::vector<StageScene> scenes = {
    {TE::TUTORIAL_LEVEL_1_2, "TUTORIAL_LEVEL_1_2", 0, 1, {{DAD, kLeft, {2, 1}}, {DAUGHTER, kRight, {2}}, {DAD, kLeft, {3}}, {MOM, kRight, {2}}}},
    {TE::TUTORIAL_LEVEL_2_1, "TUTORIAL_LEVEL_2_1", 1, 0, {{DAD, kLeft, {1, 3, 5}}, {DAUGHTER, kRight, {3, 2}}, {MOM, kRight, {5}}, {DAD, kLeft, {2}}}},
    {TE::TUTORIAL_LEVEL_3_1, "TUTORIAL_LEVEL_3_1", 2, 0, {{DAUGHTER, kRight, {1, 4}}, {DAD, kLeft, {1}}, {MOM, kRight, {3}}, {DAD, kLeft, {3}}, {MOM, kRight, {2}}}},
    {TE::TUTORIAL_LEVEL_4_1, "TUTORIAL_LEVEL_4_1", 3, 0, {{DAD, kLeft, {1, 3, 6, 4}}, {MOM, kRight, {3}}, {DAD, kLeft, {3}}}},
    {TE::TUTORIAL_LEVEL_5_1, "TUTORIAL_LEVEL_5_1", 4, 0, {{DAD, kLeft, {3, 1}}, {MOM, kRight, {1}}, {DAUGHTER, kRight, {1}}, {DAD, kLeft, {1, 3, 2}}}},
    {TE::TUTORIAL_LEVEL_6_1, "TUTORIAL_LEVEL_6_1", 5, 0, {{MOM, kRight, {2, 3}}, {DAD, kLeft, {1, 5}}, {MOM, kRight, {2}}, {DAUGHTER, kRight, {2}}}},
    {TE::TUTORIAL_LEVEL_7_1, "TUTORIAL_LEVEL_7_1", 6, 0, {{MOM, kLeft, {1, 3}}, {DAUGHTER, kRight, {3, 4}}, {MOM, kLeft, {4}}, {DAD, kLeft, {3}}, {DAUGHTER, kRight, {1}}, {MOM, kLeft, {2}}}},
    {TE::TUTORIAL_LEVEL_8_1, "TUTORIAL_LEVEL_8_1", 7, 0, {{DAD, kLeft, {6, 4}}, {DAUGHTER, kRight, {3}}, {MOM, kRight, {4}}, {DAD, kLeft, {4}}}},
    {TE::TUTORIAL_LEVEL_9_1, "TUTORIAL_LEVEL_9_1", 8, 0, {{MOM, kLeft, {1, 2}}, {DAUGHTER, kRight, {3, 7}}, {DAD, kLeft, {2}}}},
    {TE::TUTORIAL_LEVEL_10_1, "TUTORIAL_LEVEL_10_1", 9, 0, {{DAD, kLeft, {1, 4}}, {MOM, kRight, {3, 4}}, {DAD, kLeft, {1, 5}}, {MOM, kRight, {2}}}},
    {TE::TUTORIAL_LEVEL_1_4, "TUTORIAL_LEVEL_1_4", 0, 3, {{DAUGHTER, kLeft, {2, 5}}, {DAD, kRight, {1, 2}}, {MOM, kLeft, {2}}}},
    {TE::TUTORIAL_LEVEL_2_3, "TUTORIAL_LEVEL_2_3", 1, 2, {{DAD, kLeft, {1, 3}}, {MOM, kRight, {3, 1}}, {DAUGHTER, kLeft, {6}}, {MOM, kRight, {2}}}},
    {TE::TUTORIAL_MISSION_1, "TUTORIAL_MISSION_1", 0, 2, {{DAD, kLeft, {2, 1}}, {DAUGHTER, kLeft, {5}}, {COMMANDER, kRight, {6, 3, 4}}, {MOM, kLeft, {1, 2}}, {DAD, kLeft, {5}}}},
    {TE::TUTORIAL_MISSION_2, "TUTORIAL_MISSION_2", 0, 5, {{MOM, kLeft, {1, 2}}, {COMMANDER, kRight, {2, 4}}, {DAD, kLeft, {5}}}},
    {TE::TUTORIAL_MISSION_3, "TUTORIAL_MISSION_3", 1, 1, {{COMMANDER, kRight, {2, 4, 3}}, {MOM, kLeft, {3, 2, 5}}, {COMMANDER, kRight, {4}}}},
    {TE::TUTORIAL_MISSION_4, "TUTORIAL_MISSION_4", 0, 19, {{COMMANDER, kRight, {2, 4}}, {DAD, kLeft, {1, 5}}}},
    {TE::TUTORIAL_MISSION_5, "TUTORIAL_MISSION_5", 1, 7, {{MOM, kLeft, {1, 2}}, {COMMANDER, kRight, {2, 3, 4}}, {MOM, kLeft, {5}}}},
    {TE::TUTORIAL_MISSION_6, "TUTORIAL_MISSION_6", 1, 19, {{COMMANDER, kRight, {2, 4, 6}}, {MOM, kLeft, {3}}, {COMMANDER, kRight, {4}}}},
    {TE::TUTORIAL_MISSION_7, "TUTORIAL_MISSION_7", 2, 5, {{MOM, kLeft, {2, 1}}, {COMMANDER, kRight, {3, 6}}, {DAD, kLeft, {1, 5}}, {COMMANDER, kRight, {4}}}},
    {TE::TUTORIAL_MISSION_10, "TUTORIAL_MISSION_10", 0, 11, {{DAD, kLeft, {1, 3}}, {MOM, kRight, {1}}, {DAUGHTER, kLeft, {2}}}},
    {TE::TUTORIAL_MISSION_11, "TUTORIAL_MISSION_11", 2, 9, {{MOM, kLeft, {1, 2}}, {DAD, kRight, {5}}, {DAUGHTER, kLeft, {2}}}},
    {TE::TUTORIAL_MISSION_12, "TUTORIAL_MISSION_12", 1, 13, {{COMMANDER, kRight, {6, 3, 4}}, {DAD, kLeft, {4}}, {MOM, kLeft, {4}}, {DAD, kLeft, {4}}, {DAUGHTER, kRight, {5}}, {DAD, kLeft, {5}}}},
    {TE::TUTORIAL_MISSION_20, "TUTORIAL_MISSION_20", 0, 8, {{DAUGHTER, kLeft, {1}}, {COMMANDER, kRight, {3, 1}}, {DAUGHTER, kLeft, {2, 5}}, {COMMANDER, kRight, {4}}}},
    {TE::TUTORIAL_MISSION_21, "TUTORIAL_MISSION_21", 5, 7, {{DAD, kLeft, {3, 4}}, {COMMANDER, kRight, {6, 3}}, {DAD, kLeft, {5}}}},
    {TE::TUTORIAL_MISSION_22, "TUTORIAL_MISSION_22", 1, 10, {{MOM, kLeft, {1, 3}}, {COMMANDER, kRight, {6, 3}}, {DAUGHTER, kLeft, {4, 5}}}},
    {TE::TUTORIAL_MISSION_23, "TUTORIAL_MISSION_23", 0, 14, {{DAD, kLeft, {2, 5}}, {MOM, kRight, {4, 5}}}},
    {TE::TUTORIAL_MISSION_24, "TUTORIAL_MISSION_24", 1, 16, {{COMMANDER, kRight, {2, 6}}, {MOM, kLeft, {1}}, {DAD, kLeft, {2, 5}}}},
    {TE::TUTORIAL_MISSION_25, "TUTORIAL_MISSION_25", 4, 16, {{MOM, kLeft, {3, 1}}, {DAD, kRight, {3, 1}}, {DAUGHTER, kLeft, {2}}}},
    {TE::TUTORIAL_MISSION_26, "TUTORIAL_MISSION_26", 3, 4, {{DAUGHTER, kLeft, {2, 5}}, {COMMANDER, kRight, {3, 6, 4}}}},
    {TE::TUTORIAL_MISSION_30, "TUTORIAL_MISSION_30", 1, 4, {{DAD, kLeft, {1, 5}}, {COMMANDER, kRight, {4, 6}}, {MOM, kLeft, {2}}}},
    {TE::TUTORIAL_MISSION_31, "TUTORIAL_MISSION_31", 2, 13, {{DAD, kLeft, {1, 3}}, {COMMANDER, kRight, {4, 2}}, {MOM, kLeft, {4, 5}}, {DAD, kLeft, {5}}}},
    {TE::TUTORIAL_MISSION_32, "TUTORIAL_MISSION_32", 8, 1, {{COMMANDER, kRight, {4, 1, 3}}, {DAD, kLeft, {1}}, {COMMANDER, kRight, {6}}}},
    {TE::TUTORIAL_MISSION_33, "TUTORIAL_MISSION_33", 4, 1, {{DAD, kLeft, {1}}, {DAUGHTER, kRight, {1}}, {DAD, kLeft, {2}}, {COMMANDER, kRight, {4, 3}}}},
    {TE::TUTORIAL_MISSION_34, "TUTORIAL_MISSION_34", 3, 8, {{DAD, kLeft, {3, 4}}, {DAUGHTER, kRight, {3, 2}}, {DAD, kLeft, {2}}}},
    {TE::TUTORIAL_MISSION_35, "TUTORIAL_MISSION_35", 9, 19, {{COMMANDER, kRight, {2, 1, 6}}, {MOM, kLeft, {3}}, {COMMANDER, kRight, {2, 4}}, {MOM, kLeft, {3, 5, 7}}}},
    {TE::TUTORIAL_MISSION_40, "TUTORIAL_MISSION_40", 2, 3, {{DAD, kLeft, {2, 1, 3}}, {DAUGHTER, kRight, {5}}, {MOM, kRight, {3, 2}}}},
    {TE::TUTORIAL_MISSION_41, "TUTORIAL_MISSION_41", 9, 2, {{DAD, kLeft, {2}}, {COMMANDER, kRight, {4, 1, 6}}, {MOM, kLeft, {1, 2}}}},
    {TE::TUTORIAL_MISSION_42, "TUTORIAL_MISSION_42", 4, 12, {{DAD, kLeft, {2}}, {COMMANDER, kRight, {4, 1, 3}}, {MOM, kLeft, {6, 1, 2}}, {COMMANDER, kRight, {4}}}},
    {TE::TUTORIAL_MISSION_43, "TUTORIAL_MISSION_43", 5, 19, {{DAD, kLeft, {1, 2}}, {COMMANDER, kRight, {6, 4}}, {DAD, kLeft, {5}}, {COMMANDER, kRight, {3, 4}}}},
    {TE::TUTORIAL_MISSION_44, "TUTORIAL_MISSION_44", 8, 19, {{DAD, kLeft, {1, 2}}, {MOM, kRight, {1}}, {DAUGHTER, kRight, {1, 2}}, {DAD, kLeft, {5}}}},
    {TE::TUTORIAL_MISSION_45, "TUTORIAL_MISSION_45", 7, 4, {{COMMANDER, kRight, {2, 4, 2}}, {DAD, kLeft, {5}}, {COMMANDER, kRight, {3, 6}}}},
    {TE::TUTORIAL_MISSION_50, "TUTORIAL_MISSION_50", 4, 8, {{COMMANDER, kRight, {1, 2}}, {DAUGHTER, kLeft, {2}}, {COMMANDER, kRight, {6}}, {MOM, kLeft, {5, 1}}}},
    {TE::TUTORIAL_MISSION_51, "TUTORIAL_MISSION_51", 2, 16, {{COMMANDER, kRight, {2}}, {DAUGHTER, kLeft, {1}}, {DAD, kLeft, {1}}, {COMMANDER, kRight, {6, 2}}, {MOM, kLeft, {2}}, {DAUGHTER, kLeft, {5}}}},
    {TE::TUTORIAL_MISSION_52, "TUTORIAL_MISSION_52", 6, 19, {{COMMANDER, kRight, {4, 2}}, {DAD, kLeft, {3, 5}}, {COMMANDER, kRight, {1, 3}}}},
    {TE::TUTORIAL_MISSION_53, "TUTORIAL_MISSION_53", 3, 2, {{COMMANDER, kRight, {4, 6, 1, 3}}, {MOM, kLeft, {4, 2}}}},
    {TE::TUTORIAL_MISSION_3B, "TUTORIAL_MISSION_3B", 3, 19, {{DAD, kLeft, {1}}, {DAUGHTER, kLeft, {3}}, {COMMANDER, kRight, {1}}, {MOM, kLeft, {1, 2}}, {COMMANDER, kRight, {4}}}},
    {TE::TUTORIAL_MISSION_3C, "TUTORIAL_MISSION_3C", 6, 6, {{DAUGHTER, kLeft, {2}}, {DAD, kLeft, {1}}, {DAUGHTER, kLeft, {5}}, {COMMANDER, kRight, {6, 4}}, {MOM, kLeft, {1, 2, 5}}, {COMMANDER, kRight, {4}}}},
    {TE::TUTORIAL_MISSION_4B, "TUTORIAL_MISSION_4B", 4, 4, {{COMMANDER, kRight, {3, 1, 2}}, {MOM, kLeft, {3}}, {DAUGHTER, kLeft, {5}}}},
    {TE::TUTORIAL_MISSION_4C, "TUTORIAL_MISSION_4C", 5, 10, {{DAUGHTER, kRight, {1}}, {DAD, kLeft, {1}}, {DAUGHTER, kRight, {2}}, {DAD, kLeft, {5}}, {COMMANDER, kRight, {4}}}},
    {TE::TUTORIAL_MISSION_4D, "TUTORIAL_MISSION_4D", 9, 15, {{COMMANDER, kRight, {1, 2}}, {MOM, kLeft, {2}}, {DAUGHTER, kLeft, {2}}, {COMMANDER, kRight, {6, 3}}}},
    {TE::TUTORIAL_MISSION_5B, "TUTORIAL_MISSION_5B", 5, 2, {{MOM, kLeft, {1, 2}}, {COMMANDER, kRight, {3}}, {MOM, kLeft, {4}}, {DAUGHTER, kLeft, {2}}, {COMMANDER, kRight, {4}}}},
    {TE::TUTORIAL_MISSION_5C, "TUTORIAL_MISSION_5C", 7, 7, {{DAUGHTER, kLeft, {2, 5}}, {COMMANDER, kRight, {3, 4, 6}}, {DAD, kLeft, {5}}}},
    {TE::TUTORIAL_MISSION_6B, "TUTORIAL_MISSION_6B", 5, 15, {{COMMANDER, kRight, {4}}, {MOM, kLeft, {3}}, {DAUGHTER, kLeft, {3}}, {DAD, kLeft, {5}}, {COMMANDER, kRight, {4}}}},
    {TE::TUTORIAL_MISSION_7B, "TUTORIAL_MISSION_7B", 8, 16, {{MOM, kLeft, {1}}, {DAD, kLeft, {2}}, {COMMANDER, kRight, {6, 4, 3}}, {DAUGHTER, kLeft, {5}}, {COMMANDER, kRight, {4}}}},
    {TE::TUTORIAL_MISSION_20B, "TUTORIAL_MISSION_20B", 3, 13, {{DAUGHTER, kLeft, {5}}, {MOM, kLeft, {2}}, {COMMANDER, kRight, {4, 3}}, {MOM, kLeft, {4}}, {DAUGHTER, kLeft, {4}}}},
    {TE::TUTORIAL_MISSION_20C, "TUTORIAL_MISSION_20C", 6, 3, {{COMMANDER, kRight, {1, 2}}, {MOM, kLeft, {1}}, {COMMANDER, kRight, {4}}, {MOM, kLeft, {2}}, {DAUGHTER, kLeft, {6}}, {COMMANDER, kRight, {3}}}},
    {TE::TUTORIAL_MISSION_21B, "TUTORIAL_MISSION_21B", 8, 7, {{DAD, kLeft, {1, 3}}, {COMMANDER, kRight, {2, 3, 6}}, {DAD, kLeft, {5}}}},
    {TE::TUTORIAL_MISSION_22B, "TUTORIAL_MISSION_22B", 4, 19, {{MOM, kLeft, {1, 3}}, {COMMANDER, kRight, {3, 6}}, {DAD, kLeft, {2}}}},
    {TE::TUTORIAL_MISSION_23B, "TUTORIAL_MISSION_23B", 2, 19, {{DAD, kLeft, {1, 5}}, {COMMANDER, kRight, {1, 2, 4}}}},
    {TE::TUTORIAL_MISSION_23C, "TUTORIAL_MISSION_23C", 7, 15, {{DAUGHTER, kRight, {1}}, {DAD, kLeft, {1, 2}}, {DAUGHTER, kRight, {5}}, {COMMANDER, kRight, {6, 4}}}},
    {TE::TUTORIAL_MISSION_24B, "TUTORIAL_MISSION_24B", 6, 14, {{COMMANDER, kRight, {1, 2, 1, 2, 1}}, {DAUGHTER, kLeft, {4, 3}}, {MOM, kLeft, {4}}, {DAD, kLeft, {5}}}},
    {TE::TUTORIAL_MISSION_24C, "TUTORIAL_MISSION_24C", 9, 7, {{COMMANDER, kRight, {4, 1}}, {MOM, kLeft, {3}}, {DAD, kLeft, {1}}, {DAUGHTER, kLeft, {2}}, {COMMANDER, kRight, {4}}}},
    {TE::TUTORIAL_MISSION_25B, "TUTORIAL_MISSION_25B", 8, 11, {{COMMANDER, kRight, {6, 3}}, {DAD, kLeft, {3}}, {DAUGHTER, kLeft, {1}}, {DAD, kLeft, {2}}}},
    {TE::TUTORIAL_MISSION_26B, "TUTORIAL_MISSION_26B", 9, 11, {{DAUGHTER, kLeft, {1}}, {MOM, kLeft, {2}}, {DAUGHTER, kLeft, {5}}, {COMMANDER, kRight, {3, 4}}}},
    {TE::TUTORIAL_MISSION_31B, "TUTORIAL_MISSION_31B", 6, 10, {{DAUGHTER, kLeft, {4}}, {COMMANDER, kRight, {4, 2}}, {DAUGHTER, kLeft, {4}}, {COMMANDER, kRight, {4}}}},
    {TE::TUTORIAL_MISSION_51B, "TUTORIAL_MISSION_51B", 7, 19, {{COMMANDER, kRight, {2, 4}}, {DAUGHTER, kLeft, {2}}, {MOM, kLeft, {5}}, {COMMANDER, kRight, {4}}}},
    {TE::TUTORIAL_MISSION_53B, "TUTORIAL_MISSION_53B", 7, 10, {{COMMANDER, kRight, {1, 3, 4}}, {DAD, kLeft, {1, 5}}}},
    };
    // clang-format on
    return scenes;
}

}  // namespace

// Each call builds a new set of definitions and passes their ownership to the caller. The table is
// only read, so a second call gives a second, independent set.
std::vector<std::unique_ptr<TutorialData>> TutorialTables::StageTutorials() {
    std::vector<std::unique_ptr<TutorialData>> out;
    for (const StageScene& scene : Scenes()) {
        // All scenes share these values: not a combat tutorial, and 1 as delayNext. Only the
        // delays set below differ between scenes.
        auto td = TutorialData::Create(scene.event, false, 1);
        // The first stage scene of the game waits for the drone to have set the family down.
        if (scene.event == TE::TUTORIAL_LEVEL_1_2)
            td->SetDelays(2, 1);
        else
            td->SetDelays(0, 0);
        // The indices go in as stored, counted from 0, so a row must not be written with the
        // numbers of the event's name.
        td->AddLevelTrigger(scene.area, scene.stage);
        // Starts again at 1 for each scene but stands outside the dialog loop, so it runs on from
        // speaker to speaker. In TUTORIAL_LEVEL_1_2, DAD's {2, 1} takes _1 and _2, DAUGHTER's {2}
        // takes _3, DAD's {3} takes _4 and MOM's {2} takes _5. Declared inside the loop, it would
        // give each dialog _1 again, and speakers would repeat each other's texts.
        int part = 1;
        for (const Line& line : scene.lines) {
            std::vector<std::string> keys;
            // One key per frame keeps the two lists the same length and in step. The stem becomes
            // a std::string first, since a plain char pointer and a literal cannot be joined with
            // +.
            for (size_t i = 0; i < line.frames.size(); ++i)
                keys.push_back(std::string(scene.keyStem) + "_" + std::to_string(part++));
            td->AddDialog(line.speaker, line.frames, keys, line.isLeft);
        }
        // The move leaves td null, so the definition has to be complete by now.
        out.push_back(std::move(td));
    }
    return out;
}
