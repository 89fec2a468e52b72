/*
 * Checks that three things agree: the factory's list of template paths, the JSON files under the
 * assets' Prefabs folder, and the component types registered with the engine. The fixture empties
 * the scene, points the asset root at the real assets and drops cached templates, so a test starts
 * from the files on disk. Path resolution is tested as a pure function. Other tests build objects
 * through Create and look at them in the scene, or read the template files directly when building
 * the object would have side effects.
 */
#include "core/LocalizationManager.h"
#include "core/PrefabFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameComponents.h"
#include "core/GameEventManager.h"
#include "core/StandInComponent.h"
#include "engine/platform/Log.h"
#include "engine/resources/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"

using namespace engine;

namespace {

// Components that the engine registers itself; templates may name them without a game class.
const std::set<std::string> kEngineComponents{"SpriteRenderer", "TextMesh", "SpriteMask", "AudioSource"};

// Templates that carry no class of their own name.
const std::set<std::string> kGenericTemplates{
    "EmptyPrefab",
    "EmptySpritePrefab",
    "EmptySpriteMask",
    "SFXAudioSource",
    "EmptyTextPrefab",
    "EmptyPlainTextPrefab",
    "EmptyMultilineTextPrefab",
    "EmptyMultilinePlainTextPrefab",
    "EmptyTextPrefabCH",
    "EmptyPlainTextPrefabCH",
    "EmptyMultilineTextPrefabCH",
    "EmptyMultilinePlainTextPrefabCH",
};

// The start scene's object; made by path, not through the registry.
const std::string kLoaderPath = "Prefabs/Loader";

// Templates of the managers that the game manager makes from its own template's settings, not
// through the registry.
const std::set<std::string> kManagerTemplates{
    "Prefabs/Managers/SpriteResourceManager",
    "Prefabs/Managers/AnalyticsManager",
    "Prefabs/Managers/NotificationManager",
    "Prefabs/Managers/AdManager",
};

// The two tokens stand in the registry beside real paths but have no file of their own.
// ResolvePath turns them into an ordinary text template, so file checks must step over them.
bool IsToken(const std::string& entry) {
    return entry == PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB ||
           entry == PrefabFactory::EMPTY_PLAIN_NUMBER_TEXT_PREFAB;
}

// A document that failed to parse is kept in the list in its discarded state, where is_object() is
// false. The test that walks the list can then name the broken file.
struct TemplateFile {
    std::string path;  // resource path, "Prefabs/..."
    nlohmann::json doc;
};

// Every template file under assets/Prefabs/, parsed (a broken file gives a discarded document).
std::vector<TemplateFile> ReadTemplateFiles() {
    namespace fs = std::filesystem;
    std::vector<TemplateFile> files;
    // The root is read at call time, so the fixture's SetUp must have set it before this runs.
    const fs::path root(Assets::Root());
    // The directory iterator gives no fixed order, so callers look entries up by path or test them
    // one by one. A missing Prefabs folder makes it throw.
    for (const auto& entry : fs::recursive_directory_iterator(root / "Prefabs")) {
        if (!entry.is_regular_file()) continue;
        // The generic form uses forward slashes on every platform, which is how the registry
        // writes its paths.
        std::string rel = fs::relative(entry.path(), root).generic_string();
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // Cuts the five characters of the extension: "Prefabs/TiledBar.json" goes from 21 to 16
        // characters and equals the registry entry. A file of another kind keeps its extension,
        // matches no entry and shows up as a stray.
        if (rel.size() > 5 && rel.ends_with(".json")) rel.resize(rel.size() - 5);
        // The last argument turns parse exceptions off, so one broken file does not end the whole
        // read.
        files.push_back({rel, nlohmann::json::parse(text.str(), nullptr, false)});
    }
    return files;
}

// The component types of a template node and all its children.
void CollectTypes(const nlohmann::json& node, std::vector<std::string>& out) {
    // Types are appended in the order met, parent before children, and duplicates stay. Each level
    // is checked for its kind first, because indexing a const JSON object with an absent key is
    // undefined; entries without a string type are passed over.
    if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
        for (const auto& c : *comps)
            if (c.is_object() && c.contains("type") && c["type"].is_string())
                out.push_back(c["type"].get<std::string>());
    if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
        for (const auto& k : *kids) CollectTypes(k, out);
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole string comes back.
// "Prefabs/Text/EmptyTextPrefab" gives "EmptyTextPrefab".
std::string LastPart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

class PrefabFactoryTest : public ::testing::Test {
protected:
    // The cache is cleared after the root is set, so that templates read under another test's root
    // cannot be served here. The component registration must precede both Create and the lookups
    // in ComponentRegistry.
    void SetUp() override {
        Scene::Get().Clear();
        Assets::SetRoot(QUORBEL_ASSET_DIR);
        TemplateLibrary::Get().ClearCache();
        RegisterGameComponents();
    }
    // Objects left in the scene would reach into the next test; the event manager test, for one,
    // requires that no instance exists when it begins.
    void TearDown() override { Scene::Get().Clear(); }
};

// Uses no fixture: the language is passed in as an argument and the result is a string, so neither
// scene nor assets are needed.
TEST(PrefabFactoryResolve, TextTemplatesByLanguageAndNumberTokens) {
    using P = PrefabFactory;
    struct Case {
        std::string path;
        int language;
        std::string expected;
    };
    const std::vector<Case> cases{
        // Regional languages swap the four text templates.
        {P::EMPTY_TEXT_PREFAB, 4, "Prefabs/Text/ch/EmptyTextPrefabCH"},
        {P::EMPTY_TEXT_PREFAB, 5, "Prefabs/Text/ch/EmptyTextPrefabCH"},
        {P::EMPTY_PLAIN_TEXT_PREFAB, 4, "Prefabs/Text/ch/EmptyPlainTextPrefabCH"},
        {P::EMPTY_MULTILINE_TEXT_PREFAB, 5, "Prefabs/Text/ch/EmptyMultilineTextPrefabCH"},
        {P::EMPTY_MULTILINE_PLAIN_TEXT_PREFAB, 4, "Prefabs/Text/ch/EmptyMultilinePlainTextPrefabCH"},
        // Numbers use the ordinary templates, also in the regional languages.
        {P::EMPTY_NUMBER_TEXT_PREFAB, 4, "Prefabs/Text/EmptyTextPrefab"},
        {P::EMPTY_PLAIN_NUMBER_TEXT_PREFAB, 5, "Prefabs/Text/EmptyPlainTextPrefab"},
        {P::EMPTY_NUMBER_TEXT_PREFAB, 1, "Prefabs/Text/EmptyTextPrefab"},
        {P::EMPTY_PLAIN_NUMBER_TEXT_PREFAB, 0, "Prefabs/Text/EmptyPlainTextPrefab"},
        // Every other language keeps the ordinary text templates (3 and -1 included).
        {P::EMPTY_TEXT_PREFAB, 0, "Prefabs/Text/EmptyTextPrefab"},
        {P::EMPTY_TEXT_PREFAB, 1, "Prefabs/Text/EmptyTextPrefab"},
        {P::EMPTY_TEXT_PREFAB, 2, "Prefabs/Text/EmptyTextPrefab"},
        {P::EMPTY_MULTILINE_TEXT_PREFAB, 3, "Prefabs/Text/EmptyMultilineTextPrefab"},
        {P::EMPTY_PLAIN_TEXT_PREFAB, -1, "Prefabs/Text/EmptyPlainTextPrefab"},
        // A regional template asked for directly stays as it is.
        {P::EMPTY_TEXT_PREFAB_CH, 1, "Prefabs/Text/ch/EmptyTextPrefabCH"},
        // Paths outside the text rows, inside or outside the registry, pass through.
        {P::TILED_BAR, 4, "Prefabs/TiledBar"},
        {"Prefabs/Somewhere/Else", 5, "Prefabs/Somewhere/Else"},
        {"", 4, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrefabFactory::ResolvePath(c.path, c.language), c.expected)
            << c.path << " in language " << c.language;
}

// Goes from the registry to the files; the next test goes the other way. Only both together show
// that the two sets match.
TEST_F(PrefabFactoryTest, RegistryHas161DistinctEntriesThatAllNameTemplates) {
    const auto& all = PrefabFactory::AllPaths();
    // 161 is 159 template paths plus the two number tokens. Adding a template means changing this
    // count and the file count in the next test.
    EXPECT_EQ(all.size(), 161u);
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size()) << "duplicate entry";
    EXPECT_EQ(all.front(), PrefabFactory::BLOCKING_LAYER);
    EXPECT_EQ(PrefabFactory::TOCIX_BUBBLE_FX, "Prefabs/PlayfieldObjects/ToxicBubbleFX");
    EXPECT_EQ(PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, "numberDependingOnLanguage");
    EXPECT_EQ(PrefabFactory::EMPTY_PLAIN_NUMBER_TEXT_PREFAB, "plainNumberDependingOnLanguage");

    int tokens = 0;
    for (const std::string& entry : all) {
        if (IsToken(entry)) {
            ++tokens;
            continue;
        }
        EXPECT_TRUE(entry.starts_with("Prefabs/")) << entry;
        EXPECT_TRUE(TemplateLibrary::Get().Exists(entry)) << "no readable template for " << entry;
    }
    // As duplicates are ruled out above, a count of two means that both tokens are listed.
    EXPECT_EQ(tokens, 2);
    EXPECT_TRUE(TemplateLibrary::Get().Exists(kLoaderPath));
}

TEST_F(PrefabFactoryTest, TemplateFilesMatchTheRegistryAndNameKnownComponents) {
    const auto& all = PrefabFactory::AllPaths();
    const std::set<std::string> registry(all.begin(), all.end());
    const std::vector<TemplateFile> files = ReadTemplateFiles();
    // 159 + 1 + 4 = 164. A fatal check, since a wrong count often means a wrong asset root, and
    // the loop would then bury that under follow-up failures.
    ASSERT_EQ(files.size(), 164u) << "159 registry templates, the loader and four manager templates";

    for (const TemplateFile& file : files) {
        SCOPED_TRACE(file.path);
        // A file must belong to one of three groups: the registry, the loader, or the managers
        // made by the game manager. A new template outside the registry has to be added to the
        // lists at the top.
        EXPECT_TRUE(registry.count(file.path) || file.path == kLoaderPath ||
                    kManagerTemplates.count(file.path))
            << "stray template file";
        // Ends the test at the first broken file, so files after it in the iteration are not
        // examined in that run.
        ASSERT_TRUE(file.doc.is_object()) << "not a JSON object";

        std::vector<std::string> types;
        CollectTypes(file.doc, types);
        for (const std::string& type : types)
            EXPECT_TRUE(kEngineComponents.count(type) || ComponentRegistry::Get().Has(type))
                << "unregistered component " << type;

        const std::string name = LastPart(file.path);
        const bool carriesOwnClass = std::find(types.begin(), types.end(), name) != types.end();
        // Compares two booleans, so it fails in both directions. "Prefabs/TiledBar" must hold a
        // component of type "TiledBar" somewhere in its tree, while "EmptyTextPrefab" is listed as
        // generic and must not hold one of its own name.
        EXPECT_EQ(carriesOwnClass, kGenericTemplates.count(name) == 0)
            << "a class template carries its class, a generic one does not";
    }
}

TEST_F(PrefabFactoryTest, MissingTemplateGivesNullAndOneErrorNamingThePath) {
    // The capture must exist before the call, as it is what collects the error line.
    Log::Capture capture;
    EXPECT_EQ(PrefabFactory::Create("Prefabs/NoSuchTemplate"), nullptr);
    const auto errors = capture.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Prefabs/NoSuchTemplate"), std::string::npos) << errors[0];
    // A failed creation must not leave a half-built object behind in the scene.
    EXPECT_EQ(Scene::Get().ObjectCount(), 0u);
}

TEST_F(PrefabFactoryTest, TwoCreatesGiveIndependentObjectsAtTheRoot) {
    SceneObject* a = PrefabFactory::Create(PrefabFactory::EMPTY_PREFAB);
    SceneObject* b = PrefabFactory::Create(PrefabFactory::EMPTY_PREFAB);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a->Handle(), b->Handle());
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), nullptr);

    // Values differ from the defaults on purpose: if the copies or the template shared state, b or
    // c would show them.
    a->transform.localPosition = {5, 6, 7};
    a->SetActive(false);
    a->Destroy();
    // The end of the frame is run before checking b, so that a destruction put off until then has
    // happened too. From here on the pointer a must not be used.
    Scene::Get().EndFrame();
    EXPECT_EQ(Scene::Get().Resolve(b->Handle()), b);
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_EQ(b->transform.localPosition.x, 0.0f);

    // The template itself is untouched by changes to a copy.
    SceneObject* c = PrefabFactory::Create(PrefabFactory::EMPTY_PREFAB);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->ActiveSelf());
    EXPECT_EQ(c->transform.localPosition.z, 0.0f);
}

TEST_F(PrefabFactoryTest, CreateResolvesNumberTokensBeforeLoading) {
    Log::Capture capture;  // the text mesh may be unregistered here; its error line is not the point
    SceneObject* number = PrefabFactory::Create(PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB);
    ASSERT_NE(number, nullptr);
    // The object's name is the last part of the resolved path, which shows that the token was
    // translated before the template was looked up.
    EXPECT_EQ(number->name, "EmptyTextPrefab");
    SceneObject* plain = PrefabFactory::Create(PrefabFactory::EMPTY_PLAIN_NUMBER_TEXT_PREFAB);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->name, "EmptyPlainTextPrefab");
}

TEST_F(PrefabFactoryTest, StandInsKeepTheirClassNameAndSettings) {
    SceneObject* counters = PrefabFactory::Create(PrefabFactory::COMPONENT_CRAFTING_MATS);
    ASSERT_NE(counters, nullptr);
    auto* standIn = counters->GetComponent<StandInComponent>();
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->typeName, "ComponentCraftingMats");

    SceneObject* loc = PrefabFactory::Create(PrefabFactory::LOCALIZATION_MANAGER);
    ASSERT_NE(loc, nullptr);
    auto* localization = loc->GetComponent<LocalizationManager>();
    ASSERT_NE(localization, nullptr);
    // Ordered by language id: 0 German, 1 English, 2 Russian, then the two Chinese ones (4, 5).
    const std::vector<std::string> expected{"Languages/German", "Languages/English", "Languages/Russian",
                                            "Languages/ChineseSimplified", "Languages/ChineseTraditional"};
    // Compares order as well as content. There is no entry for id 3, so list positions and ids
    // part after Russian: id 4 is at index 3 and id 5 at index 4.
    EXPECT_EQ(localization->languageFiles, expected);
}

TEST_F(PrefabFactoryTest, LoaderAndGameManagerTemplatesNameExistingTemplates) {
    // Read as files: making the loader would start the game.
    const std::vector<TemplateFile> files = ReadTemplateFiles();
    // Returns a copy of the first component's settings, so the manager must be the first component
    // in its template. An unknown path yields an empty object, from which the lookups below get
    // empty strings.
    auto settingsOf = [&](const std::string& path) {
        for (const TemplateFile& f : files)
            if (f.path == path) return f.doc["components"][0];
        return nlohmann::json::object();
    };
    const nlohmann::json loader = settingsOf(kLoaderPath);
    for (const char* key : {"gameManager", "gameEventManager", "localizationManager"}) {
        // A missing key gives an empty path instead of an exception, and the failure message then
        // prints the key with nothing after it.
        const std::string path = loader.value(key, std::string());
        EXPECT_TRUE(TemplateLibrary::Get().Exists(path)) << key << " = " << path;
    }
    const nlohmann::json gameManager = settingsOf(PrefabFactory::GAME_MANAGER);
    for (const char* key :
         {"inputControlManager", "srm", "analyticsManager", "notificationManager", "adManager"}) {
        const std::string path = gameManager.value(key, std::string());
        EXPECT_TRUE(TemplateLibrary::Get().Exists(path)) << key << " = " << path;
    }
}

TEST_F(PrefabFactoryTest, ExistingClassesAreMadeAsThemselves) {
    // A precondition: with an instance left over, the last check could not tell whether this
    // creation had set it.
    ASSERT_EQ(GameEventManager::instance, nullptr);
    SceneObject* bus = PrefabFactory::Create(PrefabFactory::GAME_EVENT_MANAGER);
    ASSERT_NE(bus, nullptr);
    auto* manager = bus->GetComponent<GameEventManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(bus->GetComponent<StandInComponent>(), nullptr);
    EXPECT_EQ(GameEventManager::instance, manager);
}

}  // namespace
