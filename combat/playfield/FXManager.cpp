/*
 * Creates, advances and destroys the mission's short effects. A request makes an object from the
 * template, lets the effect set itself up, and then Attach places it and appends it to the list
 * that Update walks. Explosions build on the same path by requesting many delayed effects at once,
 * and share two sound cool-downs that Update counts down.
 */
#include "combat/playfield/FXManager.h"

#include <cmath>
#include <numbers>

#include "combat/playfield/EffectList.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/AlienData.h"
#include "combat/units/HeroData.h"
#include "combat/units/RandomRange.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/scene/SceneObject.h"

namespace {

PlayfieldManager* Playfield() {
    const GameManager* gm = GameManager::instance;
    return gm ? gm->playfieldManager.Get() : nullptr;
}

void Play(SoundManager::SFX sfx) {
    const GameManager* gm = GameManager::instance;
    if (SoundManager* sm = gm ? gm->soundManager.Get() : nullptr) sm->PlaySFX(sfx);
}

}  // namespace

// Drops the entries without destroying their objects, so effects still alive have to go through
// Dispose instead.
void FXManager::Init() { fxList.clear(); }

void FXManager::Dispose() {
    for (const engine::Ref<PlayfieldFX>& ref : fxList)
        if (PlayfieldFX* fx = ref.Get()) {
            fx->Dispose();
            fx->Object().Destroy();
        }
    fxList.clear();
}

void FXManager::Update(float dt) {
    const PlayfieldManager* pf = Playfield();
    // One scaled step serves effects and sound cool-downs alike, so during a time freeze the
    // sounds also stay blocked longer.
    const float step = pf && pf->IsTimeFreeze() ? dt * PlayfieldManager::TIME_FREEZE_FACTOR : dt;
    UpdateEffects(fxList, step);
    explosionSFXPlayerDelay -= step;
    explosionSFXAlienDelay -= step;
}

PlayfieldFX* FXManager::MakeEffect() {
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::PLAYFIELD_FX);
    if (!object) return nullptr;
    if (PlayfieldFX* fx = object->GetComponent<PlayfieldFX>()) return fx;
    // An object without the effect component would never enter the list, so nothing would destroy
    // it later.
    object->Destroy();
    return nullptr;
}

// Expects an effect whose Create has run. Depth comes from groundY rather than y, so an effect
// raised by oY still sorts at its unit's feet. A delay of 0 or less leaves the effect's own value
// alone.
void FXManager::Attach(PlayfieldFX& fx, float x, float y, float groundY, float d, float scale) {
    if (d > 0) fx.SetDelay(d);
    engine::SceneObject& object = fx.Object();
    const PlayfieldManager* pf = Playfield();
    object.SetParent(pf ? pf->mapHolder.Get() : nullptr);
    object.transform.localPosition = {x, y, PlayfieldManager::GetObjectZOrder(groundY)};
    object.transform.localScale = {scale, scale, 1};
    fxList.emplace_back(&fx);
}

void FXManager::AddFX(PlayfieldFX::FXType ft, float x, float y, float h, float d, float scale) {
    PlayfieldFX* fx = MakeEffect();
    if (!fx) return;
    fx->Create(ft, x, y, h);
    Attach(*fx, x, y, y, d, scale);
}

void FXManager::AddFX(PlayfieldFX::FXType ft, const AlienData& ad, float d, float oY, float scale) {
    PlayfieldFX* fx = MakeEffect();
    if (!fx) return;
    fx->Create(ft, ad, oY);
    Attach(*fx, ad.x, ad.y + oY, ad.y, d, scale);
}

void FXManager::AddFX(PlayfieldFX::FXType ft, const HeroData& hd, float d, float oY, float scale) {
    PlayfieldFX* fx = MakeEffect();
    if (!fx) return;
    fx->Create(ft, hd, oY);
    Attach(*fx, hd.x, hd.y + oY, hd.y, d, scale);
}

void FXManager::AddExplosion(PlayfieldFX::FXType fxType, float x, float y, float h, float r) {
    AddFX(fxType, x, y, h, 0, 1);
    if (r >= 100) {
        constexpr float kTau = 2 * std::numbers::pi_v<float>;
        // Radius 100 gives one ring of 4 effects at distance 50. Radius 200 gives three rings of
        // 4, 7 and 12 at 50, 100 and 150, 24 effects with the central one.
        const int rings = static_cast<int>(std::floor((r - 50) / 50));
        for (int i = 0; i < rings; ++i) {
            const float a0 = RandomRange::Real(0, kTau);
            const float fi = static_cast<float>(i);
            const int k = static_cast<int>(std::floor((0.75f * fi + 2) * (0.75f * fi + 2)));
            const float dist = 50 * fi + 50;
            for (int j = 0; j < k; ++j) {
                const float a = a0 + static_cast<float>(j) * kTau / static_cast<float>(k);
                // The first ring starts after 0.1 to 0.25 s and the next after 0.2 to 0.35 s, so
                // the blast runs outwards with slightly overlapping rings.
                const float delay = (fi + 1) * 0.1f + RandomRange::Real(0, 0.15f);
                AddFX(fxType, x + dist * std::sin(a), y + dist * std::cos(a) / GameManager::RANGE_MOD_Y, h,
                      delay, 1);
            }
        }
    }
    // Tested once per explosion, not per ring effect. Types other than these two make no sound
    // here.
    if (fxType == PlayfieldFX::FXType::EXPLOSION_AS && explosionSFXAlienDelay < 0) {
        Play(SoundManager::SFX::EXPLOSION_ALIEN);
        explosionSFXAlienDelay = EXPLOSION_MIN_DELAY;
    }
    if (fxType == PlayfieldFX::FXType::EXPLOSION && explosionSFXPlayerDelay < 0) {
        Play(SoundManager::SFX::EXPLOSION_PLAYER);
        explosionSFXPlayerDelay = EXPLOSION_MIN_DELAY;
    }
}

// Has no cool-down, so several calls in one frame request the sound several times.
void FXManager::AddToxicSuicide(float x, float y, float h, float r) {
    AddFX(PlayfieldFX::FXType::TOXIC_SUICIDE, x, y, h, 0, 1);
    Play(SoundManager::SFX::FLESH_SPLASH);
}
