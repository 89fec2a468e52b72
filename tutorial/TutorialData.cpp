/*
 * Assembles tutorial definitions in memory and derives the few values that follow from the input.
 * A definition starts in TutorialData::Create, is filled by the Add and Set calls, and collects
 * its steps in tutorialScript in call order, which is the order scriptCounter walks through. The
 * Create functions of the step classes build those steps from their arguments. Each delay exists
 * as a configured value and a running copy, and Reset copies the first over the second so that a
 * definition can play again.
 */
#include "tutorial/TutorialData.h"

#include <algorithm>

#include "core/LocalizationManager.h"
#include "hud/HUDManager.h"

std::unique_ptr<TutorialData> TutorialData::Create(TutorialEvent te, bool ct, float dnt) {
    auto td = std::make_unique<TutorialData>();
    td->tutorialEvent = te;
    td->isCombatTutorial = ct;
    td->delayNextTutorial = td->currentDelayedNextTutorial = dnt;
    // The combat flag adds the trigger but does not choose the location, which follows from the
    // event number alone.
    if (ct) td->AddLevelTrigger(0, 0);
    td->tutorialLocation = LocationOf(te);
    return td;
}

TutorialData::TutorialLocation TutorialData::LocationOf(TutorialEvent te) {
    // Events 3 and 11 give the world map; 4, 10 and 50 give the playfield. NONE, being 0, also
    // gives the world map.
    const int v = static_cast<int>(te);
    return v < 50 && (v < 4 || v > 10) ? TutorialLocation::LOCATION_WORLDMAP
                                       : TutorialLocation::LOCATION_PLAYFIELD;
}

void TutorialData::SetDelays(float sd, float ed) {
    startDelay = currentStartDelay = sd;
    endDelay = currentEndDelay = ed;
}

void TutorialData::AddLevelTrigger(int a, int l) {
    TutorialLevelTrigger t;
    t.area = a;
    t.level = l;
    levelTrigger.push_back(t);
}

void TutorialData::AddDialog(TutorialSpeaker speaker, int f, const std::string& t, bool isLeft) {
    tutorialScript.push_back(TutorialScriptDialog::Create(speaker, {f, t}, isLeft));
}

void TutorialData::AddDialog(TutorialSpeaker speaker, const std::vector<int>& frames,
                             const std::vector<std::string>& texts, bool isLeft) {
    std::vector<TutorialScriptDialog::DialogPart> parts;
    // Three frames with two texts make two parts. If either array is empty, the step is still
    // appended, with no parts.
    for (size_t i = 0; i < std::min(frames.size(), texts.size()); ++i) parts.push_back({frames[i], texts[i]});
    tutorialScript.push_back(TutorialScriptDialog::Create(speaker, parts, isLeft));
}

void TutorialData::AddQuestCondition(TutorialQuest tc, int a) {
    tutorialScript.push_back(TutorialScriptQuestCondition::Create(tc, a));
}

void TutorialData::AddSpawnDummyEvent(float x, float y, float w, float h, HeroData::HeroID id, int amount,
                                      int maxAmount, bool special, TutorialQuest condition) {
    tutorialScript.push_back(
        TutorialScriptSpawnDummy::Create(x, y, w, h, id, amount, maxAmount, special, condition));
}

// The steps and the solved marks in levelTrigger stay as they are, so rewinding does not make a
// stage count as unplayed.
void TutorialData::Reset() {
    scriptCounter = 0;
    playedRecorded = false;
    currentDelayedNextTutorial = delayNextTutorial;
    currentStartDelay = startDelay;
    currentEndDelay = endDelay;
}

std::unique_ptr<TutorialScriptDialog> TutorialScriptDialog::Create(TutorialData::TutorialSpeaker s,
                                                                   const DialogPart& part, bool l) {
    return Create(s, std::vector<DialogPart>{part}, l);
}

std::unique_ptr<TutorialScriptDialog> TutorialScriptDialog::Create(TutorialData::TutorialSpeaker s,
                                                                   const std::vector<DialogPart>& parts,
                                                                   bool l) {
    auto d = std::make_unique<TutorialScriptDialog>();
    d->speaker = s;
    d->dialogParts = parts;
    d->isLeft = l;
    // A count taken here; changing dialogParts later does not update it.
    d->maxTexts = static_cast<int>(parts.size());
    return d;
}

std::string TutorialScriptDialog::GetText(int i) const {
    if (i < 0 || i >= static_cast<int>(dialogParts.size()) || !LocalizationManager::instance) return "";
    std::string text = LocalizationManager::instance->GetText(dialogParts[static_cast<size_t>(i)].text);
    static const std::string kMillion = "$ONEMILLION";
    const std::string number = HUDManager::GetNumberText(1000000);
    // The search resumes behind the inserted number, so the inserted characters are not scanned
    // again: with a number of ten characters placed at position 5, the next search starts at 15.
    for (size_t p = text.find(kMillion); p != std::string::npos; p = text.find(kMillion, p + number.size()))
        text.replace(p, kMillion.size(), number);
    return text;
}

std::unique_ptr<TutorialScriptQuestCondition> TutorialScriptQuestCondition::Create(
    TutorialData::TutorialQuest tc, int qc) {
    auto q = std::make_unique<TutorialScriptQuestCondition>();
    q->questCondition = tc;
    q->questConditionCount = qc;
    return q;
}

std::unique_ptr<TutorialScriptSpawnDummy> TutorialScriptSpawnDummy::Create(float x, float y, float w, float h,
                                                                           HeroData::HeroID id, int a, int m,
                                                                           bool s,
                                                                           TutorialData::TutorialQuest c) {
    auto d = std::make_unique<TutorialScriptSpawnDummy>();
    d->posX = x;
    d->posY = y;
    d->width = w;
    d->height = h;
    d->heroID = id;
    d->targetAmount = a;
    d->maxConcurrentTargets = m;
    d->specialAttack = s;
    d->triggerCondition = c;
    return d;
}
