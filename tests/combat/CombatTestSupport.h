#pragma once

// Small tile-map documents written inline, and a fixture that builds a playfield on them through
// the same Create the game runs, without the rest of the game.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "combat/playfield/MapManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "core/GameComponents.h"
#include "core/PrefabFactory.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/Screen.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/resources/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"

namespace combattest {

// A tile-map document: tile sets with first numbers 1, 101 and 201 by default, the two layers
// (document rows from the top, plain tile numbers) and tile objects.
struct Tmx {
    struct Object {
        int gid;
        double x, y, width;
    };
    int width = 2;
    int height = 2;
    int baseGid = 1, overlayGid = 101, objectGid = 201;
    std::vector<int> base, overlay;
    std::vector<Object> objects;

    // An object of a decoration type standing with its bottom middle at playfield point (x, y).
    void Place(Decoration::DecorationType dt, float x, float y) {
        objects.push_back({objectGid + static_cast<int>(dt) - 1, x - 64.0, height * 252.0 - y, 128});
    }

    std::string Text() const {
        std::ostringstream o;
        o << "<?xml version=\"1.0\"?>\n<map orientation=\"orthogonal\" width=\"" << width << "\" height=\""
          << height << "\" tilewidth=\"252\" tileheight=\"252\">\n";
        if (baseGid > 0) o << " <tileset firstgid=\"" << baseGid << "\" source=\"base_test.tsx\"/>\n";
        if (overlayGid > 0)
            o << " <tileset firstgid=\"" << overlayGid << "\" source=\"overlay_test.tsx\"/>\n";
        if (objectGid > 0) o << " <tileset firstgid=\"" << objectGid << "\" source=\"objects.tsx\"/>\n";
        auto layer = [&](const char* name, std::vector<int> ids) {
            if (ids.empty()) ids.assign(static_cast<size_t>(width * height), 0);
            o << " <layer name=\"" << name << "\"><data encoding=\"csv\">\n";
            for (size_t i = 0; i < ids.size(); ++i) o << ids[i] << (i + 1 < ids.size() ? "," : "\n");
            o << "</data></layer>\n";
        };
        layer("base", base);
        layer("overlay", overlay);
        o << " <objectgroup name=\"objects\">\n";
        for (const Object& ob : objects)
            o << "  <object gid=\"" << ob.gid << "\" x=\"" << ob.x << "\" y=\"" << ob.y << "\" width=\""
              << ob.width << "\"/>\n";
        o << " </objectgroup>\n</map>\n";
        return o.str();
    }
};

// A w x h map of plain ground and no overlay.
inline Tmx Ground(int w, int h) {
    Tmx doc;
    doc.width = w;
    doc.height = h;
    doc.base.assign(static_cast<size_t>(w * h), 1);
    doc.overlay.assign(static_cast<size_t>(w * h), 0);
    return doc;
}

class PlayfieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Scene::Get().Clear();
        engine::Assets::SetRoot(QUORBEL_ASSET_DIR);
        engine::TemplateLibrary::Get().ClearCache();
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        engine::Screen::SetSize(1920, 1080);
        engine::Random::Seed(7);
        engine::SceneObject* reader = engine::Scene::Get().CreateObject("MapManager");
        maps = reader->AddComponent<MapManager>();
        maps->Awake();
    }
    void TearDown() override {
        engine::Scene::Get().Clear();
        engine::Log::SetEchoToStderr(true);
    }

    // A playfield made by Create on the document, which the reader gives for the first stage
    // of the first area; the terrain is left to the test.
    PlayfieldManager* Make(const Tmx& doc) {
        maps->mapFiles.assign(50, "");
        maps->mapFiles[0] = doc.Text();
        engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::PLAYFIELD_MANAGER);
        PlayfieldManager* pf = object ? object->GetComponent<PlayfieldManager>() : nullptr;
        if (pf) pf->Create();
        return pf;
    }
    // The same with the whole terrain built, as the mission's loading does.
    PlayfieldManager* Build(const Tmx& doc) {
        PlayfieldManager* pf = Make(doc);
        if (!pf) return nullptr;
        pf->BuildTerrain();
        return pf;
    }

    MapManager* maps = nullptr;
};

}  // namespace combattest
