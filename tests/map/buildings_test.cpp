// The map's buildings on a real save: a map change of a task survives a restart, the storehouse
// grows level by level, the juice stand gives its energy once per rest, an idol exchanges only
// what the player can pay, and a task's marker tells its price.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/hud/info_message_controller.hpp"
#include "core/meta_action_type.hpp"
#include "core/time_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/assets/assets.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/global_light.hpp"
#include "engine/render/group_alpha.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/tilemap.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/screen.hpp"
#include "game/game.hpp"
#include "map/base_map_element_view.hpp"
#include "map/buildings/building_icon.hpp"
#include "map/buildings/building_view.hpp"
#include "map/buildings/buildings_system.hpp"
#include "map/buildings/energy_building_view.hpp"
#include "map/camera/map_camera_controller.hpp"
#include "map/card_game/match_cards_game.hpp"
#include "map/card_game/match_game_field.hpp"
#include "map/card_game/match_game_recharge_popup.hpp"
#include "map/chunks/map_chunks_controller.hpp"
#include "map/cutscenes/cutscene_steps.hpp"
#include "map/cutscenes/cutscenes_system.hpp"
#include "map/cutscenes/lights_cutscene_controller.hpp"
#include "map/cutscenes/map_lights.hpp"
#include "map/decorations/lock_view.hpp"
#include "map/map.hpp"
#include "map/map_signals.hpp"
#include "map/popups/building_level_text.hpp"
#include "map/popups/craft_item_view.hpp"
#include "map/popups/hierarchy_item_view.hpp"
#include "map/tasks/task_icon.hpp"
#include "map/tasks/task_props_view.hpp"
#include "map/tasks/task_view.hpp"
#include "meta/dialogs/dialogue_behaviour.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_system.hpp"
#include "meta/tasks_system.hpp"
#include "shop/shop_signals.hpp"
#include "state/config/config_store.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"
#include "state/save_fixture.hpp"
#include "tutorial/tutorial_signals.hpp"

namespace {

namespace map = quorbel::qarn::map;
namespace db = quorbel::qarn::db;
namespace signals = quorbel::qarn::signals;

class BuildingsTest : public test::SaveTest {
protected:
    void SetUp() override {
        eng::screen().setSize({540, 960});
        eng::assets().setContentRoot(std::string(QARN_SOURCE_ROOT) + "/content");
        // Elements with a scene template of their own are made from it, as in the game.
        quorbel::qarn::app::Game::registerComponents();
        eng::templates().setContentRoot(std::string(QARN_SOURCE_ROOT) + "/content");
        store = db::ConfigStore::load(std::string(QARN_SOURCE_ROOT) + "/content/config");
        timeSystem.addTimeConsumer(buildings.timeConsumer());
        buildings.Init();
        open();
    }
    void TearDown() override { close(); }
    /// Starts the game on the save and shows the map.
    void open() {
        start();
        ASSERT_EQ(heard.back(), "complete");
        conf.gs = db::GameState::create(store->startConfig());
        conf.content = store.get();
        conf.timeSystem = &timeSystem;
        conf.buildingsSystem = &buildings;
        timeSystem.configure(conf.gs.get());
        if (withMeta) {
            meta = std::make_unique<quorbel::qarn::mg::MetaSystem>();
            meta->configure(conf.gs.get(), store.get(), actions, &timeSystem);
            conf.metaSystem = meta.get();
        }
        conf.enable();
        // The application commits every profile change at once.
        commit = signals::RequestPlayerProfileChangeSignal::connect(
            [this](const db::PlayerProfileDiff& d, bool flag) { conf.gs->commitChangeToPlayerProfile(d, true, flag); });
        auto& root = this->root().createChild("MetaRoot");
        root.setActive(false);
        root.createChild("MetaCamera").addComponent<eng::Camera>().size = 9.6f;
        root.addComponent<map::MapLights>();
        mapView = &root.addComponent<map::Map>();
        root.setActive(true);
    }
    void close() {
        commit.reset();
        conf.metaSystem = nullptr;
        meta.reset();
        conf.disable();
        conf.gs.reset();
        stop();
    }
    /// Starts again a game played before (its start is over, and its markers are put up at once),
    /// now with the meta queue and the game's own actions, the map shown.
    void reopenPlayedWithTheQueue() {
        close();
        withMeta = true;
        open();
        close();
        actions = quorbel::qarn::mg::MetaSystem::loadActionConfigs(std::string(QARN_SOURCE_ROOT) +
                                                                   "/content/config/metaActions.json");
        open();
        frames(2);
    }
    bool shown(const std::string& id) { return buildings.view(id) != nullptr; }
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (const auto& r : conf.gs->getAllBuildings()) out.push_back(r.textID);
        return out;
    }
    /// A story task and the marker it puts on the map; either is null where the content lacks it.
    struct Marker {
        const db::propSO::Task* task = nullptr;
        eng::Node* view = nullptr;
    };
    Marker showMarker(const std::string& name) {
        Marker m{store->tasks.find(name), nullptr};
        if (m.task) {
            mapView->AddedTaskIcon(*m.task);
            m.view = mapView->GetTaskView(name);
        }
        return m;
    }

    std::unique_ptr<db::ConfigStore> store;
    quorbel::qarn::TimeSystem timeSystem;
    map::BuildingsSystem buildings;
    quorbel::qarn::AppConf conf;
    map::Map* mapView = nullptr;
    eng::Connection commit;
    bool withMeta = false;
    // The meta queue's actions; without any the queue takes nothing.
    std::vector<quorbel::qarn::mg::MetaActionConfig> actions;
    std::unique_ptr<quorbel::qarn::mg::MetaSystem> meta;
};

TEST_F(BuildingsTest, ATaskChangeOfTheMapSurvivesARestart) {
    EXPECT_TRUE(shown("jetty_wrecked"));
    EXPECT_FALSE(shown("jetty_01"));
    const auto fresh = rows();
    std::size_t starts = 0;
    for (const auto& e : mapView->MapConfig().Elements) starts += e.IsStartConfig ? 1 : 0;
    EXPECT_EQ(fresh.size(), starts) << "one row per start element, folders and decorations too";
    // A completed task: its saved half at once, its shown half when the queue plays it.
    signals::RemoveBuildingFromGameStateSignal::dispatch("jetty_wrecked");
    signals::AddedBuildingFromGameStateSignal::dispatch("jetty_01");
    db::TaskMapElement add("+dm: jetty_01", "show");
    add.Operation = db::TaskMapElement::OperationType::ADDED;
    add.TextId = "jetty_01";
    int ended = 0;
    buildings.ShowTaskMapElement(add, [&] { ++ended; });
    frames(60);
    EXPECT_EQ(ended, 1) << "the show reports its end once";
    EXPECT_TRUE(shown("jetty_01"));
    EXPECT_FALSE(shown("jetty_wrecked")) << "a level replaces the one standing";

    close();
    open();
    EXPECT_TRUE(shown("jetty_01"));
    EXPECT_FALSE(shown("jetty_wrecked"));
    EXPECT_EQ(rows().size(), fresh.size()) << "nothing rebuilt from the layout";
}

// A new row starts with every counter at 0: the mini-game mark says "played" only once a game
// was played, so a fresh card table and a freshly built level are free to play.
TEST_F(BuildingsTest, NewBuildingRowsStartUnplayed) {
    signals::AddedBuildingFromGameStateSignal::dispatch("jetty_01");
    buildings.UpdateTaskBuildings(*store->tasks.find("task_2_005"));
    frames(60);
    const auto all = conf.gs->getAllBuildings();
    ASSERT_FALSE(all.empty());
    for (const auto& row : all) {
        SCOPED_TRACE(row.textID);
        EXPECT_EQ(row.capacity, 0);
        EXPECT_EQ(row.cyclePosition, 0);
        EXPECT_EQ(row.energyAmount, 0);
    }
}

TEST_F(BuildingsTest, ANewLayoutVersionBuildsTheMapAfreshWithTheFinishedTasksBuildings) {
    close();
    withMeta = true;
    open();
    // The first storehouse upgrade was bought under the old layout; its own prerequisites count as done.
    const auto* upgrade = store->tasks.find("task_1_015");
    ASSERT_NE(upgrade, nullptr);
    ASSERT_FALSE(upgrade->requiredCompletedTasks.empty());
    conf.gs->insertTask({"task_1_015", false, true, std::nullopt});
    buildings.UpdateTaskBuildings(*upgrade);
    conf.gs->setVersionMapConfig("old");
    close();
    open();
    const auto* built = quorbel::qarn::AppInfo::GetBuiltStorehouse();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->textID, "storehouse_01") << "the layout's start storehouse is upgraded again";
    EXPECT_TRUE(shown("storehouse_01"));
    EXPECT_FALSE(shown("storehouse_wrecked"));
    for (const auto* before : upgrade->requiredCompletedTasks) {
        const auto row = conf.gs->getTask(before->name);
        ASSERT_TRUE(row) << before->name;
        EXPECT_TRUE(row->isCompleted) << before->name;
    }
    EXPECT_EQ(conf.gs->getVersionMapConfig(), std::to_string(mapView->MapConfig().Version));
}

TEST_F(BuildingsTest, ASaveReplacedDuringPlayShowsItsOwnBuildings) {
    close();
    withMeta = true;
    open();
    buildings.UpdateTaskBuildings(*store->tasks.find("task_1_015"));
    frames(60);
    ASSERT_TRUE(shown("storehouse_01"));
    // The save that arrives has never upgraded its storehouse.
    signals::RemoveBuildingFromGameStateSignal::dispatch("storehouse_01");
    signals::AddedBuildingFromGameStateSignal::dispatch("storehouse_wrecked");
    signals::GameStateReinitializedSignal::dispatch();
    frames(2);
    EXPECT_TRUE(shown("storehouse_wrecked"));
    EXPECT_FALSE(shown("storehouse_01"));
}

TEST_F(BuildingsTest, AFoldersElementsSortOneByOneAmongTheRestOfTheMap) {
    // The plaza is a folder at the top of the map: grouped for sorting, its benches and torches
    // would all be drawn at the plaza's own depth, in front of or behind a walker as one.
    auto* plaza = mapView->GetMapElement("plaza");
    auto* bench = mapView->GetMapElement("bench_wrecked");
    auto* jetty = mapView->GetMapElement("jetty_wrecked");
    ASSERT_TRUE(plaza && bench && jetty);
    EXPECT_EQ(bench->parent(), plaza);
    EXPECT_EQ(plaza->component<eng::SortingGroup>(), nullptr);
    EXPECT_NE(jetty->component<eng::SortingGroup>(), nullptr) << "a building sorts as one with its parts";
}

TEST_F(BuildingsTest, ABuildingsNewLevelTakesTheOldOnesPlace) {
    // The leaky shed stands from the start; each story task of the storehouse drops the old
    // level's row before the new level's, so the level that counts is always the new one.
    ASSERT_NE(quorbel::qarn::AppInfo::GetBuiltStorehouse(), nullptr);
    EXPECT_EQ(quorbel::qarn::AppInfo::GetBuiltStorehouse()->textID, "storehouse_wrecked");
    const std::pair<const char*, int> steps[] = {{"task_1_015", 4}, {"task_1_016", 8}, {"task_2_007", 12}};
    for (const auto& [name, cells] : steps) {
        const auto* task = store->tasks.find(name);
        ASSERT_NE(task, nullptr) << name;
        buildings.UpdateTaskBuildings(*task);
        frames(60);
        const auto* built = quorbel::qarn::AppInfo::GetBuiltStorehouse();
        ASSERT_NE(built, nullptr) << name;
        EXPECT_EQ(built->storehouseCapacity, cells) << name;
        int levels = 0;
        for (const auto& row : rows()) levels += row.rfind("storehouse", 0) == 0 ? 1 : 0;
        EXPECT_EQ(levels, 1) << name << ": one storehouse row";
    }
    // The card table's bigger level takes the old one's place, on the map and in the save.
    buildings.UpdateTaskBuildings(*store->tasks.find("task_2_005"));
    frames(60);
    EXPECT_TRUE(shown("cardtable_02"));
    EXPECT_FALSE(shown("cardtable_01"));
    EXPECT_EQ(std::ranges::count(rows(), std::string("cardtable_01")), 0);
    // A chapter's lock sign stands until the chapter's first task clears it away.
    ASSERT_NE(mapView->GetMapElement("lock_chapter2"), nullptr);
    EXPECT_NE(mapView->GetMapElement("lock_chapter2")->component<map::LockView>(), nullptr);
    buildings.UpdateTaskBuildings(*store->tasks.find("task_2_001"));
    frames(60);
    EXPECT_FALSE(shown("lock_chapter2"));
    EXPECT_EQ(std::ranges::count(rows(), std::string("lock_chapter2")), 0);
}

TEST_F(BuildingsTest, ATaskMarkerTellsItsPriceKeepsItsSizeOnScreenAndHidesWhenAsked) {
    const auto [task, marker] = showMarker("task_1_001");
    ASSERT_TRUE(task && marker);
    auto* icon = marker->component<map::TaskIcon>();
    auto* price = marker->findTail("Price/Label")->component<eng::Label>();
    EXPECT_EQ(price->text(), std::to_string(conf.gs->coins()) + "/" + std::to_string(task->costCoins));
    db::PlayerProfileDiff spend;
    spend.coins = -conf.gs->coins();
    signals::RequestPlayerProfileChangeSignal::dispatch(spend, false);
    EXPECT_EQ(price->text(), "0/" + std::to_string(task->costCoins)) << "the price follows the coins at once";
    const glm::vec2 centre = icon->Rect().center();
    signals::VisibleMapIconsSignal::dispatch(false);
    EXPECT_FALSE(icon->TryClick(centre)) << "a hidden marker takes no tap";
    signals::VisibleMapIconsSignal::dispatch(true);
    EXPECT_FALSE(icon->TryClick(centre + glm::vec2(5, 5))) << "a tap beside it";
    auto* controller = root().find("MetaRoot/MetaCamera")->component<map::MapCameraController>();
    ASSERT_NE(controller, nullptr);
    for (float zoom : {2.0f, 0.5f, 1.0f}) {
        controller->ToZoom(zoom, false, 0, eng::Ease::Linear);
        EXPECT_NEAR(marker->scale().x, 1.0f / zoom, 1e-4f) << "zoom " << zoom;
    }
    marker->setActive(false);
    controller->ToZoom(2, false, 0, eng::Ease::Linear);
    marker->setActive(true);
    EXPECT_NEAR(marker->scale().x, 0.5f, 1e-4f) << "a marker switched back on takes the zoom it missed";
}

TEST_F(BuildingsTest, AMarkerAtTheScreensSideKeepsItsPriceInsideTheScreenAndUnderThePin) {
    const auto [task, marker] = showMarker("task_1_001");
    ASSERT_TRUE(task && marker);
    frames(30);  // the marker's coming-in is over
    auto* controller = root().find("MetaRoot/MetaCamera")->component<map::MapCameraController>();
    ASSERT_TRUE(controller && controller->camera());
    eng::Node& eye = controller->camera()->node();
    auto* plate = marker->findTail("Price");
    ASSERT_NE(plate, nullptr);
    // The pin's centre a little inside either side of the screen, and in its middle.
    for (float zoom : {1.0f, 2.5f}) {
        controller->ToZoom(zoom, false, 0, eng::Ease::Linear);
        const float reach = 0.75f / zoom;  // half the plate's width
        for (float side : {-1.0f, 1.0f, 0.0f}) {
            const float halfView = controller->camera()->visibleWorld().size().x * 0.5f;
            const float wanted = marker->worldPosition().x - side * (halfView - 0.1f / zoom);
            eye.setPosition(eye.position() + glm::vec2(wanted - eye.worldPosition().x, 0));
            frames(1);
            const eng::Rect view = controller->camera()->visibleWorld();
            const float at = plate->worldPosition().x, pin = marker->worldPosition().x;
            const std::string where = "zoom " + std::to_string(zoom) + ", side " + std::to_string(side);
            EXPECT_LE(at + reach, view.max.x) << where;
            EXPECT_GE(at - reach, view.min.x) << where;
            EXPECT_LE(std::abs(at - pin), reach + 1e-4f) << where << ": the plate stays under its pin";
            if (side == 0) EXPECT_NEAR(at, pin, 1e-4f) << where << ": in the middle it stands centred";
        }
    }
}

TEST_F(BuildingsTest, TheJuiceStandGivesItsEnergyOncePerRest) {
    const auto* stand = static_cast<const db::EnergyBuilding*>(buildings.GetBuildingSO("juicestand_01"));
    ASSERT_NE(stand, nullptr);
    const int before = conf.gs->energy();
    EXPECT_TRUE(buildings.CollectEnergy(*stand));
    EXPECT_FALSE(buildings.CollectEnergy(*stand)) << "resting";
    EXPECT_EQ(conf.gs->energy(), before + stand->collectEnergyAmount);
    ASSERT_TRUE(buildings.GetBuildingTimer("juicestand_01"));
    EXPECT_EQ(buildings.GetBuildingTimer("juicestand_01")->durationSecs, stand->rebootSeconds);
    // A building without a row gives nothing.
    const auto* bigger = static_cast<const db::EnergyBuilding*>(buildings.GetBuildingSO("juicestand_02"));
    EXPECT_FALSE(buildings.CollectEnergy(*bigger));
}

// The energy over the juice stand is one of the map's icons: a tap on it, above the stand's own
// tap area, collects as a tap on the stand does, and the icon goes for the rest.
TEST_F(BuildingsTest, ATapOnTheJuiceStandsEnergyIconCollectsIt) {
    frames(2);
    auto* view = dynamic_cast<map::EnergyBuildingView*>(buildings.view("juicestand_01"));
    ASSERT_NE(view, nullptr);
    auto* icon = view->energyIcon() ? view->energyIcon()->component<map::BuildingIcon>() : nullptr;
    ASSERT_TRUE(icon && icon->isActiveAndEnabled());
    EXPECT_EQ(icon->building(), view);
    const eng::Rect area = icon->CalculateRect();
    const glm::vec2 top{area.center().x, area.max.y - 0.05f};
    ASSERT_FALSE(view->tapArea().contains(top)) << "the point lies on the icon only";
    const int before = conf.gs->energy();
    auto* camera = mapView->cameraController()->camera();
    mapView->OnTap(camera->worldToScreen(top));
    frames(2);
    const auto* stand = static_cast<const db::EnergyBuilding*>(buildings.GetBuildingSO("juicestand_01"));
    EXPECT_EQ(conf.gs->energy(), before + stand->collectEnergyAmount);
    EXPECT_FALSE(icon->isActiveAndEnabled());
}

TEST_F(BuildingsTest, AnIdolExchangesOnlyWhatThePlayerCanPay) {
    const auto* idol = buildings.GetIdolSO("idolRua_01");
    ASSERT_NE(idol, nullptr);
    std::vector<std::string> pocket;
    auto c = signals::AskToPutInPocketNewChipWithTextIDSignal::connect(
        [&](const std::string& id, bool) { pocket.push_back(id); });
    db::PlayerProfileDiff gift;
    gift.artifacts = idol->artifactPriceCount + 1;
    signals::RequestPlayerProfileChangeSignal::dispatch(gift, false);
    EXPECT_TRUE(buildings.ExchangeArtifactsFromIdolSignalHandler(*idol));
    EXPECT_FALSE(buildings.ExchangeArtifactsFromIdolSignalHandler(*idol)) << "one artifact short";
    EXPECT_EQ(conf.gs->artifacts(), 1);
    EXPECT_EQ(pocket, std::vector<std::string>{idol->rewardChipTextID});
}

// An idol's exchange waits for its own camera move: a task's camera step ahead of it in the
// queue ends first, and the glow and the chip's flight start only once the camera is at the idol.
TEST_F(BuildingsTest, AnIdolsExchangeWaitsForItsOwnCameraMove) {
    using quorbel::qarn::mg::MetaActionsSystem;
    using quorbel::qarn::mg::MetaActionType;
    reopenPlayedWithTheQueue();
    ASSERT_TRUE(MetaActionsSystem::isQueueEmpty());
    const auto* idol = buildings.GetIdolSO("idolRua_01");
    auto* idolNode = mapView->GetMapElement("idolRua_01");
    ASSERT_TRUE(idol && idolNode);
    auto glowing = [idolNode] {
        const auto* glow = idolNode->find("ExchangeEffect");
        return glow && glow->activeInHierarchy();
    };
    map::MapCameraConfig taskStep;
    taskStep.Enabled = true;
    taskStep.NeedChangePos = true;
    taskStep.Position = {0, 0};
    taskStep.Duration = 1.0f;
    MetaActionsSystem::AddedMetaAction(MetaActionType::MOVE_CAMERA_TO_TASK, taskStep);
    signals::ExchangeArtifactsFromIdolSignal::dispatch(idol);
    frames(75);
    EXPECT_FALSE(glowing()) << "the task's own step has ended; the camera is still on its way to the idol";
    frames(90);
    EXPECT_TRUE(glowing()) << "at the idol, the exchange plays";
}

// A camera move that ends while it is being started (the camera has nothing left to do) still
// plays the exchange: the glow comes up at the idol and the queue goes on.
TEST_F(BuildingsTest, AnIdolsExchangeWhoseCameraMoveEndsAtOnceStillPlays) {
    using quorbel::qarn::mg::MetaActionsSystem;
    using quorbel::qarn::mg::MetaActionType;
    reopenPlayedWithTheQueue();
    ASSERT_TRUE(MetaActionsSystem::isQueueEmpty());
    const auto* idol = buildings.GetIdolSO("idolRua_01");
    auto* idolNode = mapView->GetMapElement("idolRua_01");
    ASSERT_TRUE(idol && idolNode);
    // Ends the camera step in the same dispatch that starts it, ahead of the idol's own listener.
    auto endsAtOnce = signals::MetaActionStart::connect([](MetaActionType type, const std::any&) {
        if (type == MetaActionType::MOVE_CAMERA_TO_TASK) MetaActionsSystem::FinishMetaAction(type);
    });
    idolNode->setActive(false);
    idolNode->setActive(true);
    signals::ExchangeArtifactsFromIdolSignal::dispatch(idol);
    bool glowed = false;
    for (int i = 0; i < 120 && !glowed; ++i) {
        frames(1);
        const auto* glow = idolNode->find("ExchangeEffect");
        glowed = glow && glow->activeInHierarchy();
    }
    EXPECT_TRUE(glowed) << "the exchange is not left with its icons gone and nothing playing";
    EXPECT_TRUE(MetaActionsSystem::isQueueEmpty());
}

// A returning player's map opens where the story goes on: the camera stands on the first task's
// marker, which exists only once the map has been built, after the camera itself.
TEST_F(BuildingsTest, AReturningPlayersMapOpensOnTheFirstTasksMarker) {
    reopenPlayedWithTheQueue();
    auto* marker = mapView->GetTaskView("task_1_001");
    ASSERT_NE(marker, nullptr);
    auto* camera = root().find("MetaRoot/MetaCamera")->component<eng::Camera>();
    ASSERT_NE(camera, nullptr);
    // Near the map's edge the camera stops at the border; the marker is in view all the same.
    const glm::vec2 onScreen = camera->worldToScreen(marker->worldPosition());
    const glm::vec2 screen = eng::screen().size();
    EXPECT_GT(onScreen.x, 0.0f);
    EXPECT_LT(onScreen.x, screen.x);
    EXPECT_GT(onScreen.y, 0.1f * screen.y) << "clear of the bottom panel";
    EXPECT_LT(onScreen.y, screen.y);
}

// What a working building may give reads as the shop sells it: an energy box as the energy pack,
// at the picture's own size and centred; any other chip as its board picture.
TEST_F(BuildingsTest, AnEnergyBoxInAMayContainListShowsAsTheEnergyPack) {
    auto& item = eng::templates().instantiate("map/craft_item", root());
    auto* view = item.component<map::CraftItemView>();
    ASSERT_NE(view, nullptr);
    auto* image = item.find("Chip")->component<eng::Image>();
    view->Init("boxenergy_01");
    EXPECT_EQ(image->spriteName(), "sprites/shop/offer_energy_pack");
    view->Init("ropes_01");
    EXPECT_EQ(image->spriteName(), "sprites/chipsSprites/ropes_01");
}

// Every level's deal puts each chosen chip on two cards: its major chips first (as many as it
// asks for), then distinct minor chips up to its pairs, whatever the shuffle.
TEST_F(BuildingsTest, EveryCardDealHoldsEachChosenChipTwiceMajorsFirstThenDistinctMinors) {
    int levels = 0;
    for (const auto& config : store->matchCardsConfigs.all())
        for (const auto* level : config->matchCardLevels) {
            ASSERT_NE(level, nullptr);
            ++levels;
            for (int deal = 0; deal < 20; ++deal) {
                const auto cards = map::MatchCardsGame::GetRandomChipList(*level);
                ASSERT_EQ(cards.size(), 2u * static_cast<std::size_t>(level->pairSlotsAmount)) << level->textID;
                std::vector<const db::Chip*> chosen;
                for (const auto* card : cards) {
                    ASSERT_NE(card, nullptr);
                    if (std::ranges::find(chosen, card) == chosen.end()) chosen.push_back(card);
                    EXPECT_EQ(std::ranges::count(cards, card), 2) << card->name;
                }
                auto in = [](const std::vector<const db::Chip*>& list, const db::Chip* chip) {
                    return std::ranges::find(list, chip) != list.end();
                };
                const auto majors =
                    std::ranges::count_if(chosen, [&](const db::Chip* c) { return in(level->majorChipList, c); });
                EXPECT_EQ(majors, std::min<std::ptrdiff_t>(level->majorCount, level->majorChipList.size()))
                    << level->textID;
                for (const auto* chip : chosen)
                    EXPECT_TRUE(in(level->majorChipList, chip) || in(level->minorChipList, chip)) << chip->name;
            }
        }
    EXPECT_GT(levels, 0);
}

// A row of a building's levels carries the level its own popup tells (the number its name ends
// in), so the row framed for the standing level reads as the popup's header does.
TEST_F(BuildingsTest, EachRowOfABuildingsLevelsTellsTheLevelItsPopupTells) {
    struct Case {
        const char* textId;
        std::string level;
    };
    for (const Case& c :
         {Case{"jetty_wrecked", ""}, Case{"jetty_01", "1"}, Case{"pier_01", "1"}, Case{"pier_02", "2"}}) {
        auto& item = eng::templates().instantiate("map/hierarchy_item", root());
        auto* view = item.component<map::HierarchyItemView>();
        ASSERT_NE(view, nullptr);
        view->Init(c.textId);
        const std::string name = item.find("Name")->component<eng::Label>()->text();
        const std::string header = map::BuildingLevelText(c.textId);
        EXPECT_EQ(header.empty() ? "" : header.substr(header.size() - c.level.size()), c.level) << c.textId;
        if (c.level.empty()) {
            EXPECT_EQ(name.find("Level"), std::string::npos) << name;
        } else {
            EXPECT_EQ(name.substr(name.size() - c.level.size()), c.level) << name;
        }
        item.destroy();
    }
}

// The tutorial hears a tap on an ordinary building; the juice stand and the card table act on
// their own taps and do not report them.
TEST_F(BuildingsTest, OnlyAnOrdinaryBuildingsTapIsReportedToTheTutorial) {
    std::vector<std::string> told;
    auto heard = signals::InteractWithUITutorialSignal::connect([&](const std::string& id) { told.push_back(id); });
    for (const char* id : {"juicestand_01", "cardtable_01", "storehouse_wrecked"}) {
        auto* element = mapView->GetMapElement(id);
        ASSERT_NE(element, nullptr) << id;
        auto* view = element->component<map::BuildingView>();
        ASSERT_NE(view, nullptr) << id;
        view->TakeTap();
        frames(2);
        eng::popups().hideCurrent(true);
        frames(2);
    }
    EXPECT_EQ(told, std::vector<std::string>{"storehouse_wrecked"});
}

// The card table waits while the "not enough" message floats, as it does while a popup is up.
TEST_F(BuildingsTest, TheCardTableWaitsWhileAMessageIsUp) {
    int asked = 0;
    auto heard = signals::AskToStartMinigameSignal::connect([&](const db::MiniGameBuilding*, bool) { ++asked; });
    auto* view = mapView->GetMapElement("cardtable_01")->component<map::BuildingView>();
    ASSERT_NE(view, nullptr);
    auto& message = eng::templates().instantiate("hud/info_message", root());
    ASSERT_FALSE(message.children().empty());
    auto* controller = message.children().front()->component<quorbel::qarn::ui::InfoMessageController>();
    ASSERT_NE(controller, nullptr);
    controller->Setup(quorbel::qarn::shop::BlockType::GEMS, quorbel::qarn::shop::InfoMessageType::mergeField);
    ASSERT_TRUE(quorbel::qarn::ui::InfoMessageController::IsShowing());
    view->TakeTap();
    EXPECT_EQ(asked, 0);
    message.destroy();
    frames(2);
    view->TakeTap();
    EXPECT_EQ(asked, 1);
}

TEST_F(BuildingsTest, ChunksOutOfViewHoldNothingActive) {
    auto* chunks = mapView->node().componentInChildren<map::MapChunksController>(true);
    ASSERT_NE(chunks, nullptr);
    EXPECT_EQ(chunks->chunkCount(), 36u);
    // The view in the south-west corner of the island.
    auto* camera = mapView->node().componentInChildren<eng::Camera>(true);
    camera->node().setPosition({-10.8f, -9.6f});
    frames(2);
    EXPECT_LT(chunks->shownCount(), 36u);
    // The lighthouse stands in the far north, out of the first view.
    auto* lighthouse = mapView->GetMapElement("lighthouse_wrecked");
    ASSERT_NE(lighthouse, nullptr);
    EXPECT_FALSE(lighthouse->activeSelf());
    // The card table lies paved with tiles: a tile map is never switched off with its chunk.
    auto* table = mapView->GetMapElement("cardtable_01");
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->componentInChildren<eng::Tilemap>(true), nullptr);
    EXPECT_TRUE(table->activeSelf());
}

TEST_F(BuildingsTest, WhenTheMapFirstShowsEveryChunkInViewHasItsPictureAskedForAtOnce) {
    auto* chunks = mapView->node().componentInChildren<map::MapChunksController>(true);
    auto* camera = mapView->node().componentInChildren<eng::Camera>(true);
    ASSERT_TRUE(chunks && camera);
    // Pictures drawn aside, as in the game, and the camera as close as the game's: one chunk's
    // picture is more than the pictures in flight may come to. Nothing was drawn yet.
    eng::assets().setDrawingAside(true);
    camera->size = 4.8f;
    camera->node().setPosition({0, 0});  // where four chunks meet
    frames(1);
    EXPECT_GE(chunks->shownCount(), 4u);
    EXPECT_EQ(chunks->bareInView(), 0u) << "a chunk in view waits for its picture behind another";
    eng::assets().setDrawingAside(false);
}

TEST_F(BuildingsTest, TheMapsCameraSkipsItsClearOnlyWhileOpaqueChunkPicturesCoverAllItShows) {
    auto* chunks = mapView->node().componentInChildren<map::MapChunksController>(true);
    auto* camera = mapView->node().componentInChildren<eng::Camera>(true);
    ASSERT_TRUE(chunks && camera);
    camera->size = 4.8f;
    camera->node().setPosition({0, 0});  // where four chunks meet
    frames(2);
    EXPECT_TRUE(camera->covered) << "the island's grounds cover the view";
    // One of the four faded: the water under it would show the clear.
    auto* ground = mapView->node().findTail("Chunks/Chunk_3_2");
    ASSERT_NE(ground, nullptr);
    auto* layer = ground->componentInChildren<eng::SpriteRenderer>(true);
    ASSERT_NE(layer, nullptr);
    layer->color.a = 0.5f;
    frames(1);
    EXPECT_FALSE(camera->covered) << "a faded ground";
    layer->color.a = 1;
    frames(1);
    EXPECT_TRUE(camera->covered);
    // Far out, the view reaches past the island's last chunks.
    camera->size = 40;
    frames(2);
    EXPECT_FALSE(camera->covered) << "a view wider than the map";
    camera->size = 4.8f;
    frames(2);
    EXPECT_TRUE(camera->covered);
    // The map put away, the camera clears again.
    chunks->setEnabled(false);
    EXPECT_FALSE(camera->covered);
    chunks->setEnabled(true);
}

TEST_F(BuildingsTest, ABuildingByAChunksEdgeShowsAsSoonAsAnyOfItComesIntoView) {
    auto* chunks = mapView->node().componentInChildren<map::MapChunksController>(true);
    auto* camera = mapView->node().componentInChildren<eng::Camera>(true);
    auto* jetty = mapView->GetMapElement("jetty_wrecked");
    ASSERT_TRUE(chunks && camera && jetty);
    const auto* config = mapView->GetMapElementConfig("jetty_wrecked");
    ASSERT_NE(config, nullptr);
    // The jetty stands just east of a chunk's edge and reaches well west of it.
    const float west = config->Position.x - config->Size.x / 2;
    const float halfWidth = camera->size * eng::screen().size().x / eng::screen().size().y;
    for (float inView : {0.2f, 1.f}) {
        camera->node().setPosition({west + inView - halfWidth, config->Position.y});
        frames(2);
        EXPECT_TRUE(jetty->activeSelf()) << inView << " units of it in view";
    }
    // Far off, it is switched off with its chunk, and that chunk has no background.
    camera->node().setPosition({west - 4 * halfWidth, config->Position.y + 20});
    frames(2);
    EXPECT_FALSE(jetty->activeSelf());
    EXPECT_EQ(mapView->node().findTail("Chunks/Chunk_3_5"), nullptr);
}

TEST_F(BuildingsTest, WhileTheMapZoomsInNoPictureIsSmallerThanShown) {
    auto* camera = mapView->node().componentInChildren<eng::Camera>(true);
    auto* chunks = mapView->node().componentInChildren<map::MapChunksController>(true);
    auto* jetty = mapView->GetMapElement("jetty_wrecked");
    ASSERT_TRUE(camera && chunks && jetty);
    auto* building = jetty->component<eng::SpriteRenderer>();
    ASSERT_NE(building, nullptr);
    EXPECT_TRUE(building->holdWhileScaling);
    camera->node().setPosition(jetty->worldPosition());
    frames(2);
    const float start = camera->size;
    auto atLeastShown = [](const eng::Sprite& picture, glm::vec2 pixels) {
        return picture && static_cast<float>(picture.texture->width()) >=
                              eng::Assets::rasterSize(picture.size, pixels, eng::RasterFit::Exact).x - 1;
    };
    for (int i = 1; i <= 40; ++i) {
        camera->size = start / (1 + 1.5f * static_cast<float>(i) / 40);
        frames(1);
        eng::renderer().renderFrame();
        const float unitsPerPixel = 2 * camera->size / eng::screen().size().y;
        std::vector<eng::SpriteRenderer*> layers;
        for (const auto& background : mapView->node().findTail("Chunks")->children())
            if (background->activeSelf()) background->componentsInChildren(layers);
        ASSERT_FALSE(layers.empty());
        const glm::vec2 chunkPixels = glm::round(mapView->MapConfig().ChunkSize / unitsPerPixel);
        for (auto* layer : layers)
            EXPECT_TRUE(atLeastShown(layer->sprite(), chunkPixels))
                << layer->node().parent()->name() << " at step " << i;
        const glm::vec2 buildingPixels = glm::round(glm::abs(building->size() * jetty->worldScale()) / unitsPerPixel);
        EXPECT_TRUE(atLeastShown(building->sprite(), buildingPixels)) << "the jetty at step " << i;
    }
}

TEST_F(BuildingsTest, AnEditedLayoutMovesWhatStandsIntoItsNewChunkWithoutARebuild) {
    auto* lighthouse = mapView->GetMapElement("lighthouse_wrecked");
    auto* well = mapView->GetMapElement("well_wrecked");
    ASSERT_TRUE(lighthouse && well);
    // The camera looks at the well, in the south.
    mapView->node().componentInChildren<eng::Camera>(true)->node().setPosition(well->worldPosition());
    frames(2);
    ASSERT_FALSE(lighthouse->activeSelf()) << "the far north is out of the first view";
    ASSERT_TRUE(well->activeSelf());
    const glm::vec2 wellAt = well->worldPosition(), northAt = lighthouse->worldPosition();

    // The two swap places in the edited layout.
    auto edited = mapView->MapConfig();
    for (auto& e : edited.Elements) {
        if (e.TextId == "lighthouse_wrecked") e.Position = wellAt;
        if (e.TextId == "well_wrecked") e.Position = northAt;
    }
    mapView->SetMapConfig(edited);
    EXPECT_EQ(well->worldPosition(), wellAt) << "nothing moves before it is asked to";
    mapView->UpdateMapElementsPositions();
    EXPECT_EQ(lighthouse->worldPosition(), wellAt);
    EXPECT_EQ(lighthouse->depth(), -wellAt.y);
    EXPECT_EQ(well->worldPosition(), northAt);
    EXPECT_TRUE(lighthouse->activeSelf()) << "now in the chunk under the camera";
    EXPECT_FALSE(well->activeSelf());
    frames(2);
    EXPECT_TRUE(lighthouse->activeSelf());
    EXPECT_FALSE(well->activeSelf()) << "its old chunk no longer switches it on";
    EXPECT_EQ(mapView->GetPositionForId("well_wrecked"), northAt);
}

TEST_F(BuildingsTest, ACutsceneLightsTheMapAndLeavesItsChangeEvenWhenSkipped) {
    map::CutscenesSystem cutscenes;
    cutscenes.Init();
    ASSERT_TRUE(cutscenes.ExistCutscene("dialog_lighthouse"));
    EXPECT_FALSE(shown("lighthouse_02"));

    signals::TryAddedCutsceneSignal::dispatch("dialog_lighthouse");
    signals::TryAddedCutsceneSignal::dispatch("dialog_lighthouse");  // a second request changes nothing
    EXPECT_TRUE(cutscenes.IsCutsceneShow());
    frames(90);
    const auto dusk = eng::GlobalLight::current();
    EXPECT_LT(dusk.g, 0.8f) << "the map is lit in the evening colour";
    EXPECT_FALSE(shown("lighthouse_02")) << "its step is not reached yet";

    // The dialogue is skipped: the cutscene goes, and its change of the map is made all the same.
    signals::TryRemoveCutsceneSignal::dispatch("dialog_lighthouse");
    frames(90);
    EXPECT_FALSE(cutscenes.IsCutsceneShow());
    EXPECT_TRUE(shown("lighthouse_02"));
    EXPECT_NEAR(eng::GlobalLight::current().g, 1.0f, 1e-3f) << "the light is back to day";
    EXPECT_FALSE(conf.gs->getBuildingByTextID("lighthouse_02")) << "a cutscene's change is not saved";
    signals::TryAddedCutsceneSignal::dispatch("no_such_dialog");
    EXPECT_FALSE(cutscenes.IsCutsceneShow());
}

// The dialogue learns of its cutscene's view as the cutscene comes; a cutscene that leads into more
// of the story takes the task markers away when it goes.
TEST_F(BuildingsTest, ACutsceneThatKeepsTheMapBareTakesTheMarkersAwayWhenItGoes) {
    map::CutscenesSystem cutscenes;
    cutscenes.Init();
    std::vector<bool> markers;
    const auto seen = signals::VisibleMapIconsSignal::connect([&](bool shown) { markers.push_back(shown); });
    for (const bool keepBare : {false, true}) {
        std::vector<std::string> handed;
        const auto hand =
            signals::CutsceneShownSignal::connect([&](const std::string& id, quorbel::qarn::mg::DialogCutscene& view) {
                handed.push_back(id);
                EXPECT_TRUE(view.showTopHudAndTaskIconsOnFinished) << "the default brings the HUD back";
                view.showTopHudAndTaskIconsOnFinished = !keepBare;
            });
        signals::TryAddedCutsceneSignal::dispatch("dialog_lighthouse");
        EXPECT_EQ(handed, std::vector<std::string>{"dialog_lighthouse"});
        markers.clear();
        signals::TryRemoveCutsceneSignal::dispatch("dialog_lighthouse");
        frames(90);
        EXPECT_EQ(markers.size(), keepBare ? 1u : 0u);
        if (keepBare && !markers.empty()) EXPECT_FALSE(markers.front());
    }
}

TEST_F(BuildingsTest, OnlyTheTasksOwnPullBackStepZoomsTheMapBackOut) {
    using quorbel::qarn::mg::MetaActionType;
    frames(2);
    auto* controller = root().find("MetaRoot/MetaCamera")->component<map::MapCameraController>();
    ASSERT_NE(controller, nullptr);
    // The element's own step leaves the zoom to the step the task queues after its linger.
    map::MapCameraConfig pullBack;
    pullBack.NeedChangePos = false;
    pullBack.NeedChangeZoom = true;
    pullBack.Duration = 1.0f;
    pullBack.Zoom = 1.0f;
    const std::pair<std::any, float> cases[] = {
        {std::string("task_1_001"), 2.0f}, {std::string("no_such_element"), 2.0f}, {pullBack, 1.0f}};
    for (const auto& [data, zoom] : cases) {
        controller->ToZoom(2.0f, false, 0, eng::Ease::Linear, nullptr);
        frames(2);
        mapView->MetaActionStartHandler(MetaActionType::MOVE_CAMERA_TO_TASK, data);
        frames(30);
        EXPECT_GT(controller->GetCurrentZoom(), 1.0f + 1e-3f) << "a second's zoom is still under way";
        frames(60);
        EXPECT_NEAR(controller->GetCurrentZoom(), zoom, 1e-3f);
    }
}

TEST_F(BuildingsTest, AskedForAMapElementTheCameraMovesOntoItsObjectOrElseItsLayoutPlace) {
    frames(2);
    auto* camera = root().find("MetaRoot/MetaCamera");
    ASSERT_NE(camera, nullptr);
    auto* idol = mapView->GetMapElement("idolMoko_01");
    const auto* unbuilt = mapView->MapConfig().find("jetty_01");
    ASSERT_TRUE(idol && unbuilt && !mapView->GetMapElement("jetty_01"));
    struct Row {
        const char* id;
        float x;
    };
    for (const auto& row : {Row{"idolMoko_01", idol->worldPosition().x}, Row{"jetty_01", unbuilt->Position.x},
                            Row{"idolPopup", unbuilt->Position.x}}) {  // not on the map: the camera stays
        SCOPED_TRACE(row.id);
        signals::MapCameraToElementSignal::dispatch(row.id);
        frames(60);
        EXPECT_NEAR(camera->position().x, row.x, 1e-3f);
    }
}

}  // namespace

namespace {

TEST_F(BuildingsTest, AQueuedPointDrawsTheCameraThereAndANewTasksChipsFloatOverItsMarkerForALook) {
    using quorbel::qarn::mg::MetaActionType;
    frames(2);
    auto* camera = root().find("MetaRoot/MetaCamera");
    ASSERT_NE(camera, nullptr);
    mapView->MetaActionStartHandler(MetaActionType::MOVE_CAMERA, glm::vec3(4.4f, -4.6f, 0));
    frames(120);
    EXPECT_NEAR(camera->position().x, 4.4f, 1e-3f);
    EXPECT_NEAR(camera->position().y, -4.6f, 1e-3f);

    const auto* asking = store->tasks.find("task_1_002");
    const auto* silent = store->tasks.find("task_1_001");
    ASSERT_TRUE(asking && silent && asking->collectTargets.size() == 2 && silent->collectTargets.empty());
    mapView->MetaActionStartHandler(MetaActionType::SHOW_TASK_PROPS_ON_MAP, silent);
    EXPECT_EQ(root().findTail("TaskProps_task_1_001"), nullptr) << "nothing to show ends at once";
    mapView->MetaActionStartHandler(MetaActionType::SHOW_TASK_PROPS_ON_MAP, asking);
    auto* preview = root().findTail("TaskProps_task_1_002");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->component<map::TaskPropsView>()->propsCount(), 2u);
    // The row goes when the first chip's show clip ends; the clip holds it for a look.
    auto* first = preview->children().front()->component<eng::Animator>();
    ASSERT_NE(first, nullptr);
    const float look = first->clipLength("show");
    EXPECT_GT(look, 1.0f);
    frames(static_cast<int>(look * 60) - 6);
    EXPECT_NE(root().findTail("TaskProps_task_1_002"), nullptr) << "the look goes on";
    frames(10);
    EXPECT_EQ(root().findTail("TaskProps_task_1_002"), nullptr) << "the row goes with its first chip's show";
}

TEST_F(BuildingsTest, TheTaskListBringsTheCameraToAMarkerZoomingBackOutBeforeItsCallback) {
    frames(2);
    auto* camera = root().find("MetaRoot/MetaCamera");
    ASSERT_NE(camera, nullptr);
    auto* controller = camera->component<map::MapCameraController>();
    ASSERT_NE(controller, nullptr);
    const auto [task, marker] = showMarker("task_1_001");
    const auto* unmarked = store->tasks.find("task_1_002");
    ASSERT_TRUE(task && marker && unmarked);
    ASSERT_EQ(mapView->GetTaskView("task_1_002"), nullptr);

    int called = 0;
    signals::MapToTaskIconSignal::dispatch(unmarked, [&] { ++called; }, false);
    frames(60);
    EXPECT_EQ(called, 0) << "no marker, no callback";

    controller->ToZoom(2.0f, false, 0, eng::Ease::Linear, nullptr);
    frames(2);
    const glm::vec2 before = camera->position();
    signals::MapToTaskIconSignal::dispatch(task, [&] { ++called; }, false);
    frames(1);
    EXPECT_EQ(called, 0) << "the callback waits for the zoom back to 1";
    frames(90);
    EXPECT_EQ(called, 1);
    EXPECT_NEAR(controller->GetCurrentZoom(), 1.0f, 1e-3f);
    EXPECT_NEAR(camera->position().x, marker->worldPosition().x, 1e-3f);
    // Zoomed back out, the border may hold the camera short of a marker near the shore.
    EXPECT_LT(std::abs(camera->position().y - marker->worldPosition().y),
              std::abs(before.y - marker->worldPosition().y));
}

}  // namespace

namespace {

TEST_F(BuildingsTest, AJettyNightfallCutsceneLingersForItsDelayAfterTheDialogueEnds) {
    map::CutscenesSystem cutscenes;
    cutscenes.Init();
    std::vector<quorbel::qarn::mg::DialogElements> flips;
    auto flipped = signals::InvertDialogElementStateFromTimelineSignal::connect(
        [&](quorbel::qarn::mg::DialogElements e) { flips.push_back(e); });
    signals::TryAddedCutsceneSignal::dispatch("dialog_jetty");
    frames(150);
    auto* veil = root().findTail("NightVeil");
    ASSERT_NE(veil, nullptr);
    EXPECT_GT(veil->component<map::LightsCutsceneController>()->overlayColor().a, 0.3f) << "night has fallen";
    EXPECT_EQ(flips.size(), 1u) << "the portraits stepped aside for the splash";
    frames(40);
    EXPECT_EQ(flips, std::vector<quorbel::qarn::mg::DialogElements>(2, quorbel::qarn::mg::DialogElements::CHARACTERS))
        << "and came back after it";
    std::vector<map::MapCameraConfig> steps;
    auto queued =
        signals::MetaActionToQueue::connect([&](quorbel::qarn::mg::MetaActionType type, const std::any& data) {
            if (const auto* step = std::any_cast<map::MapCameraConfig>(&data);
                step && type == quorbel::qarn::mg::MetaActionType::MOVE_CAMERA_TO_TASK)
                steps.push_back(*step);
        });
    signals::TryRemoveCutsceneSignal::dispatch("dialog_jetty");
    EXPECT_FALSE(cutscenes.IsCutsceneShow());
    ASSERT_EQ(steps.size(), 1u) << "its camera step waits its turn in the queue";
    EXPECT_TRUE(steps[0].Enabled);
    frames(10);
    EXPECT_NE(root().findTail("cutscene_dialog_jetty"), nullptr) << "it lingers for its delay";
    frames(40);
    EXPECT_EQ(root().findTail("cutscene_dialog_jetty"), nullptr);
}

}  // namespace

namespace {

TEST_F(BuildingsTest, AStoryTaskRaisesTheJuiceStandALevelWhileItRests) {
    // "-d: juicestand_01" then "+dm: juicestand_02": the old level's row goes at once, the new
    // level's row comes at once and its view when the queue plays the change, here with the map
    // hidden, so the new stand's bubble is given its building before it is made.
    const auto* small = static_cast<const db::EnergyBuilding*>(buildings.GetBuildingSO("juicestand_01"));
    const auto* mid = static_cast<const db::EnergyBuilding*>(buildings.GetBuildingSO("juicestand_02"));
    ASSERT_TRUE(small && mid && shown("juicestand_01"));
    frames(2);
    auto* old = dynamic_cast<map::BuildingView*>(buildings.view("juicestand_01"));
    ASSERT_NE(old, nullptr);
    old->OnBuildingClicked();  // collected: the stand rests, its bubble up
    frames(30);
    ASSERT_TRUE(buildings.GetBuildingTimer("juicestand_01"));

    const db::TaskMapElement drop("-d: juicestand_01", "");
    db::TaskMapElement raise("+dm: juicestand_02", "show");
    raise.NeedWaitEndAnimation = true;
    ASSERT_TRUE(drop.ToDB && !drop.ToMap && raise.ToDB && raise.ToMap);
    signals::RemoveBuildingFromGameStateSignal::dispatch(drop.TextId);
    signals::AddedBuildingFromGameStateSignal::dispatch(raise.TextId);
    frames(2);
    // Bought from the board: the queue plays the change while the map is hidden.
    mapView->node().setActive(false);
    int ended = 0;
    buildings.ShowTaskMapElement(raise, [&] { ++ended; });
    EXPECT_EQ(ended, 1) << "nothing to animate on a hidden map";
    frames(2);
    mapView->node().setActive(true);
    frames(60);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(shown("juicestand_02"));
    EXPECT_FALSE(shown("juicestand_01"));
    EXPECT_FALSE(buildings.GetBuildingTimer("juicestand_01")) << "the old level's rest went with its row";

    // The new level gives its own energy at once and rests in turn.
    const int before = conf.gs->energy();
    auto* now = dynamic_cast<map::BuildingView*>(buildings.view("juicestand_02"));
    ASSERT_NE(now, nullptr);
    now->OnBuildingClicked();
    frames(30);
    EXPECT_EQ(conf.gs->energy(), before + mid->collectEnergyAmount);
    ASSERT_TRUE(buildings.GetBuildingTimer("juicestand_02"));
    close();
    open();
    frames(2);
    EXPECT_TRUE(shown("juicestand_02"));
    EXPECT_FALSE(shown("juicestand_01"));
}

}  // namespace

namespace {

TEST_F(BuildingsTest, ACardTablesRestIsSkippedOnlyForItsPriceAndAnOverdueRestEndsBeforeTheNextBegins) {
    const auto* table = static_cast<const db::MiniGameBuilding*>(buildings.GetBuildingSO("cardtable_01"));
    ASSERT_NE(table, nullptr);
    timeSystem.enable();  // the timer service completes timers on request
    std::vector<bool> games;
    auto started = signals::AskToStartMinigameSignal::connect(
        [&](const db::MiniGameBuilding*, const bool& upgraded) { games.push_back(upgraded); });
    int shops = 0;
    auto shop = signals::ShowShopWithMessageSignal::connect([&](const auto&...) { ++shops; });
    auto tableTimers = [&] {
        int n = 0;
        const auto propId = buildings.GetBuildingPropId("cardtable_01");
        for (const auto& t :
             quorbel::qarn::AppInfo::timeSystem().getTimersByConsumerTypeName(buildings.timeConsumer().name()))
            n += t.propID == propId ? 1 : 0;
        return n;
    };
    auto setGems = [&](int gems) {
        db::PlayerProfileDiff d;
        d.gems = gems - conf.gs->gems();
        signals::RequestPlayerProfileChangeSignal::dispatch(d, false);
    };

    ASSERT_TRUE(buildings.PlayMinigame(*table));
    EXPECT_FALSE(buildings.PlayMinigame(*table)) << "resting";
    EXPECT_EQ(buildings.GetBuildingORM("cardtable_01")->capacity, 1);
    const auto rest = buildings.GetBuildingTimer("cardtable_01");
    ASSERT_TRUE(rest);
    const int price = map::MatchGameRechargePopup::CalculatePrice(rest->getRemainingSecs(), rest->durationSecs,
                                                                  table->skipRebootForCrystals);
    EXPECT_EQ(price, table->skipRebootForCrystals) << "a whole rest costs the whole price";

    setGems(price - 1);
    signals::SpeedUpBuildingSignal::dispatch("cardtable_01", price);
    EXPECT_EQ(shops, 1) << "one gem short: the shop opens";
    EXPECT_EQ(tableTimers(), 1);
    EXPECT_EQ(conf.gs->gems(), price - 1);
    setGems(price);
    signals::SpeedUpBuildingSignal::dispatch("cardtable_01", -price);
    EXPECT_EQ(conf.gs->gems(), price) << "a price below zero pays nothing";
    EXPECT_EQ(tableTimers(), 1);
    signals::SpeedUpBuildingSignal::dispatch("cardtable_01", price);
    EXPECT_EQ(conf.gs->gems(), 0) << "gems equal to the price are enough";
    EXPECT_EQ(tableTimers(), 0);
    EXPECT_EQ(buildings.GetBuildingORM("cardtable_01")->capacity, 0);

    // A rest run out while the tick has not come yet ends before the next game starts its own.
    ASSERT_TRUE(buildings.PlayMinigame(*table));
    ctx.clock.skip(std::chrono::seconds(table->rebootSeconds + 60));
    EXPECT_TRUE(buildings.IsAvailableBuildingMiniGame(*table));
    EXPECT_EQ(map::MatchGameRechargePopup::open(*table), nullptr) << "nothing left to skip";
    ASSERT_TRUE(buildings.PlayMinigame(*table));
    EXPECT_EQ(tableTimers(), 1);
    EXPECT_GT(buildings.GetBuildingTimer("cardtable_01")->getRemainingSecs(), table->rebootSeconds - 5);
    EXPECT_EQ(buildings.GetBuildingORM("cardtable_01")->capacity, 1);
    EXPECT_EQ(games, (std::vector<bool>{false, false, false}));
}

}  // namespace

namespace {

TEST_F(BuildingsTest, ADelayedTapOnAMarkerHoldsTheTouchesForItsWaitAndGivesThemBackHoweverItEnds) {
    const auto [task, marker] = showMarker("task_1_001");
    ASSERT_TRUE(task && marker);
    auto* icon = marker->component<map::TaskIcon>();
    int locks = 0;
    auto locked = signals::LockedTouchesSignal::connect([&] { ++locks; });
    auto unlocked = signals::UnlockedTouchesSignal::connect([&] { --locks; });
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "the marker goes away mid-wait" : "the wait runs out");
        icon->Click(true);
        frames(2);
        EXPECT_EQ(locks, 1) << "held during the wait";
        if (cut) marker->setActive(false);
        frames(40);
        EXPECT_EQ(locks, 0);
        marker->setActive(true);
    }
}

}  // namespace

namespace {

TEST_F(BuildingsTest, ANewTasksMarkerComesInItsTurnInTheQueueOnceHoweverOftenItIsAskedFor) {
    using quorbel::qarn::mg::MetaActionsSystem;
    using quorbel::qarn::mg::MetaActionType;
    reopenPlayedWithTheQueue();
    ASSERT_TRUE(MetaActionsSystem::isQueueEmpty());
    static db::propSO::Task task, loaded;
    task = *store->tasks.find("task_1_001");
    task.name = "task_marker_in_turn";
    task.relatedElement.clear();
    loaded = task;
    loaded.name = "task_marker_loaded";
    auto markersOf = [&](const std::string& name) {
        std::vector<eng::Node*> all;
        for (const auto& child : mapView->node().find("Markers")->children())
            if (child->name() == "TaskIcon_" + name && !child->destroyed()) all.push_back(child.get());
        return all.size();
    };
    // The queue is busy with the pause before the map shows: the marker waits for its turn.
    MetaActionsSystem::AddedMetaAction(MetaActionType::SWITCH_TO_META);
    signals::InsertTaskSignal::dispatch(&task, true);
    signals::InsertTaskSignal::dispatch(&task, true);
    mapView->CheckNewTasks();
    EXPECT_EQ(mapView->GetTaskView(task.name), nullptr);
    frames(static_cast<int>(map::Map::SHOW_MAP_DELAY * 60) + 2);
    auto* marker = mapView->GetTaskView(task.name);
    ASSERT_NE(marker, nullptr);
    auto* animator = marker->component<map::TaskIcon>()->animator();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentState(), "show");
    const float clip = animator->clipLength("show");
    ASSERT_GT(clip, 0.1f);
    // It came in a frame or two ago, and its clip starts three frames in.
    frames(static_cast<int>(clip * 60) - 9);
    EXPECT_FALSE(MetaActionsSystem::isQueueEmpty()) << "its action lasts while the marker comes in";
    EXPECT_LT(marker->find("Scale/Pin")->component<eng::SpriteRenderer>()->color.a, 1.0f) << "still fading in";
    frames(10);
    EXPECT_TRUE(MetaActionsSystem::isQueueEmpty()) << "the show clip's end event ends it";
    EXPECT_NEAR(marker->find("Scale")->scale().x, 1.0f, 1e-4f) << "it stands at its own size";
    EXPECT_EQ(markersOf(task.name), 1u) << "one marker, however often it was asked for";
    // A game loaded from its save puts its markers up at once.
    signals::InsertTaskSignal::dispatch(&loaded, false);
    EXPECT_NE(mapView->GetTaskView(loaded.name), nullptr);
    EXPECT_TRUE(MetaActionsSystem::isQueueEmpty());
}

// A quit in the moment after buying a chapter's last task: the next start opens the next task
// itself, and its marker still waits for the opening dialogue it comes with.
TEST_F(BuildingsTest, ATaskOpenedAtTheStartGetsItsMarkerOnlyAfterItsOpeningDialogue) {
    using quorbel::qarn::mg::MetaActionsSystem;
    using quorbel::qarn::mg::MetaActionType;
    reopenPlayedWithTheQueue();
    const auto* next = store->tasks.find("task_2_001");
    ASSERT_TRUE(next && !next->dialogStartTextID.empty());
    for (const auto* pre : next->requiredCompletedTasks) ASSERT_NE(pre, nullptr);
    for (const auto& so : store->tasks.all()) {
        if (so->name.rfind("task_1_", 0) != 0) continue;
        auto row = conf.gs->getTask(so->name);
        if (row) {
            row->isAvailable = row->isCompleted = true;
            conf.gs->updateTask(*row);
        } else {
            conf.gs->insertTask({so->name, true, true, std::nullopt});
        }
    }
    ASSERT_FALSE(conf.gs->getTask(next->name));
    close();
    open();
    ASSERT_TRUE(conf.gs->getTask(next->name)) << "the start opened it";
    ASSERT_NE(MetaActionsSystem::instance(), nullptr);
    ASSERT_TRUE(MetaActionsSystem::instance()->IsExistActionInQueue(MetaActionType::SHOW_DIALOG) ||
                (MetaActionsSystem::CurrentAction() &&
                 MetaActionsSystem::CurrentAction()->Type() == MetaActionType::SHOW_DIALOG));
    EXPECT_EQ(mapView->GetTaskView(next->name), nullptr) << "no marker before its dialogue";
    bool dialogueStarted = false, markerBeforeDialogue = false;
    auto heard = signals::MetaActionStart::connect([&](MetaActionType type, const std::any&) {
        if (type != MetaActionType::SHOW_DIALOG || dialogueStarted) return;
        dialogueStarted = true;
        markerBeforeDialogue = mapView->GetTaskView(next->name) != nullptr;
    });
    // The game sets the queue going once the loading curtain has gone; the chapter's screens,
    // which this map has not, are closed as a player would.
    signals::StartNextAction::dispatch(false);
    for (int i = 0; i < 600; ++i) {
        if (const auto* running = MetaActionsSystem::CurrentAction())
            if (running->Type() == MetaActionType::SHOW_CHAPTER_FINISHED_SCREEN ||
                running->Type() == MetaActionType::SHOW_CHAPTER_STARTED_SCREEN)
                MetaActionsSystem::FinishMetaAction(running->Type());
        frames(1);
    }
    EXPECT_TRUE(MetaActionsSystem::isQueueEmpty());
    EXPECT_TRUE(dialogueStarted);
    EXPECT_FALSE(markerBeforeDialogue);
    EXPECT_NE(mapView->GetTaskView(next->name), nullptr) << "after the dialogue it comes";
}

TEST_F(BuildingsTest, AMarkerMadeWhileACutsceneKeepsTheMapsIconsHiddenComesHiddenToo) {
    frames(2);
    // A cutscene that leaves the icons hidden says so to everyone, not through the queue.
    signals::VisibleMapIconsSignal::dispatch(false);
    EXPECT_FALSE(mapView->VisibleMapIcons());
    const auto [task, marker] = showMarker("task_1_001");
    ASSERT_TRUE(task && marker);
    EXPECT_FLOAT_EQ(marker->component<eng::GroupAlpha>()->alpha, 0.0f);
    signals::VisibleMapIconsSignal::dispatch(true);
    frames(30);
    EXPECT_TRUE(mapView->VisibleMapIcons());
    EXPECT_FLOAT_EQ(marker->component<eng::GroupAlpha>()->alpha, 1.0f);
}

TEST_F(BuildingsTest, AfterAnUpgradeTheSmallerCardTableLeavesBeforeTheNewOneComesIn) {
    auto& popup = root().addChild(eng::templates().build("popups/map/MatchGamePopup"));
    auto* game = popup.component<map::MatchCardsGame>();
    auto* small = popup.findTail("Tables/Table6");
    auto* large = popup.findTail("Tables/Table8");
    ASSERT_TRUE(game && small && large);
    for (const auto& t : popup.findTail("Tables")->children()) t->setActive(false);
    popup.setActive(true);
    auto* leaving = small->component<map::MatchGameField>();
    auto* coming = large->component<map::MatchGameField>();
    ASSERT_TRUE(leaving && coming);
    game->ShowField(*coming, leaving);
    EXPECT_TRUE(small->activeSelf());
    EXPECT_FALSE(large->activeSelf()) << "the new table waits for the old one";
    const float hide = small->component<eng::Animator>()->clipLength("hide");
    frames(static_cast<int>((map::MatchGameField::TRIGGER_DELAY + hide) * 60) - 3);
    EXPECT_TRUE(small->activeSelf());
    EXPECT_LT(small->scale().x, 0.5f) << "shrinking away";
    EXPECT_FALSE(large->activeSelf());
    frames(6);
    EXPECT_FALSE(small->activeSelf()) << "its hide clip's end switched it off";
    ASSERT_TRUE(large->activeSelf());
    EXPECT_LT(large->scale().x, 0.5f) << "the new table comes in from small";
    frames(40);
    EXPECT_NEAR(large->scale().x, 1.0f, 1e-3f);
    EXPECT_EQ(coming->cardSlots().size(), 8u);
}

TEST_F(BuildingsTest, MarkersAmongABuildingsIconsEndTheirOwnActionOnlyAndLeaveTheNextOneItsClip) {
    using quorbel::qarn::mg::MetaActionsSystem;
    using quorbel::qarn::mg::MetaActionType;
    reopenPlayedWithTheQueue();
    ASSERT_TRUE(MetaActionsSystem::isQueueEmpty());
    ASSERT_NE(buildings.view("juicestand_01"), nullptr);
    static db::propSO::Task first, second, free;
    first = *store->tasks.find("task_1_001");
    first.name = "task_stand_first";
    first.relatedElement = "juicestand_01";
    second = first;
    second.name = "task_stand_second";
    free = first;
    free.name = "task_free_standing";
    free.relatedElement.clear();
    // Two markers join the stand's icons, each restarting those there; a free one comes after.
    MetaActionsSystem::AddedMetaAction(MetaActionType::SWITCH_TO_META);
    for (const auto* t : {&first, &second, &free})
        MetaActionsSystem::AddedMetaAction(MetaActionType::ADDED_TASK_TO_MAP, t);
    frames(static_cast<int>(map::Map::SHOW_MAP_DELAY * 60) + 2);
    auto* a = mapView->GetTaskView(first.name);
    auto* b = mapView->GetTaskView(second.name);
    auto* c = mapView->GetTaskView(free.name);
    ASSERT_TRUE(a && b && c) << "the stand's markers end their actions at once";
    EXPECT_EQ(c->component<map::TaskIcon>()->animator()->currentState(), "show");
    EXPECT_FALSE(MetaActionsSystem::isQueueEmpty()) << "the restarts around the stand end nothing of the next marker";
    frames(static_cast<int>(c->component<map::TaskIcon>()->animator()->clipLength("show") * 60) + 2);
    EXPECT_TRUE(MetaActionsSystem::isQueueEmpty());
    // The same task asked for again while its marker stands makes no second one.
    MetaActionsSystem::AddedMetaAction(MetaActionType::ADDED_TASK_TO_MAP, static_cast<const db::propSO::Task*>(&first));
    frames(2);
    EXPECT_TRUE(MetaActionsSystem::isQueueEmpty());
    int firsts = 0;
    for (const auto& child : a->parent()->children()) firsts += child->name() == "TaskIcon_" + first.name;
    EXPECT_EQ(firsts, 1);
}

TEST_F(BuildingsTest, TasksTiedToABuildingStandInARowAmongItsIconsAndGoWithIt) {
    static db::propSO::Task first, second;
    first = *store->tasks.find("task_1_001");
    first.name = "task_juice_first";
    first.relatedElement = "juicestand_01";
    second = first;
    second.name = "task_juice_second";
    frames(2);
    auto* stand = dynamic_cast<map::BuildingView*>(buildings.view("juicestand_01"));
    ASSERT_NE(stand, nullptr);
    mapView->AddedTaskIcon(first);
    mapView->AddedTaskIcon(second);
    auto* a = mapView->GetTaskView(first.name);
    auto* b = mapView->GetTaskView(second.name);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->parent(), stand->IconsParent());
    EXPECT_EQ(b->parent(), stand->IconsParent());
    EXPECT_EQ(stand->IconsParent()->children().front().get(), b) << "the newest stands first";
    const glm::vec2 icons = stand->IconsParent()->worldPosition();
    EXPECT_LT(b->worldPosition().x, icons.x - 0.5f) << "left of the stand's own icon";
    EXPECT_LT(a->worldPosition().x, b->worldPosition().x - 1.0f) << "side by side, not on top of each other";
    EXPECT_NEAR(a->worldPosition().y, icons.y, 1e-4f);
    // The layout read again in place keeps them in their row.
    const glm::vec2 aAt = a->worldPosition(), bAt = b->worldPosition();
    mapView->UpdateMapElementsPositions();
    EXPECT_NEAR(glm::distance(a->worldPosition(), aAt), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(b->worldPosition(), bAt), 0.0f, 1e-4f);

    // The stand goes (a level replaces it): its markers go with it and leave the list.
    buildings.DeleteBuilding("juicestand_01", "", "", nullptr);
    frames(2);
    EXPECT_EQ(mapView->GetTaskView(first.name), nullptr);
    EXPECT_EQ(mapView->GetTaskView(second.name), nullptr);
}

}  // namespace

namespace {

// Markers that overlap take a tap in the order they were put up, whichever stands lower.
TEST_F(BuildingsTest, OverlappingMarkersTakeATapInTheOrderTheyWerePutUp) {
    static db::propSO::Task older, newer;
    older = *store->tasks.find("task_1_001");
    older.name = "task_overlap_older";
    newer = older;
    newer.name = "task_overlap_newer";
    frames(2);
    mapView->AddedTaskIcon(older);
    mapView->AddedTaskIcon(newer);
    auto* a = mapView->GetTaskView(older.name);
    auto* b = mapView->GetTaskView(newer.name);
    ASSERT_TRUE(a && b);
    const glm::vec2 at = mapView->GetIconPositionForId(older.name);
    for (const float newerBelow : {0.3f, -0.3f}) {
        SCOPED_TRACE(newerBelow > 0 ? "the newer one lower" : "the newer one higher");
        a->component<map::TaskView>()->SetPosition(at);
        b->component<map::TaskView>()->SetPosition(at - glm::vec2(0, newerBelow));
        frames(30);
        std::vector<std::string> told;
        auto heard = signals::InteractWithUITutorialSignal::connect([&](const std::string& id) { told.push_back(id); });
        auto* camera = mapView->cameraController()->camera();
        const glm::vec2 screen = camera->worldToScreen(at - glm::vec2(0, newerBelow * 0.5f));
        mapView->OnTap({screen.x, screen.y});
        frames(2);
        eng::popups().hideCurrent(true);
        frames(2);
        EXPECT_EQ(told, std::vector<std::string>{"TaskIcon_" + older.name});
    }
}

TEST_F(BuildingsTest, ATasksOnMapObjectStandsWhileItWaitsAndLeavesWithItsClip) {
    const auto* task = store->tasks.find("task_1_002");
    ASSERT_NE(task, nullptr);
    ASSERT_FALSE(task->onMapTemplate.empty());
    frames(2);
    const auto& place = mapView->MapConfig().GetElementConfig(task->name);
    mapView->AddedTaskIcon(*task);
    frames(1);
    auto* marker = mapView->GetTaskView(task->name);
    ASSERT_NE(marker, nullptr);
    auto* object = marker->component<map::TaskView>()->viewOnMap();
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->activeInHierarchy());
    EXPECT_NEAR(object->worldPosition().y, place.Position.y, 1e-4f) << "on the ground at the task's place";
    EXPECT_NEAR(marker->worldPosition().y, place.IconPosition.y + task->iconOffset[1], 1e-4f) << "raised clear of it";
    // The task leaves the map: the marker goes at once, the object plays its way out first.
    eng::Handle<eng::Node> kept(object);
    mapView->RemoveTaskFromMap(task->name);
    frames(2);
    ASSERT_TRUE(kept) << "stays for its hide clip";
    frames(static_cast<int>(map::TaskView::VIEW_ON_MAP_HIDE_SECONDS * 60) + 5);
    EXPECT_FALSE(kept);
    // A marker that is simply destroyed (the map cleared) takes its object along.
    mapView->AddedTaskIcon(*task);
    frames(1);
    kept = mapView->GetTaskView(task->name)->component<map::TaskView>()->viewOnMap();
    ASSERT_TRUE(kept);
    mapView->Clear();
    frames(2);
    EXPECT_FALSE(kept);
}

TEST_F(BuildingsTest, ClearingTheMapTakesItsElementsAndMarkersAlike) {
    const auto [task, marker] = showMarker("task_1_001");
    ASSERT_TRUE(task && marker);
    ASSERT_NE(mapView->GetMapElement("juicestand_01"), nullptr);
    mapView->Clear();
    frames(1);
    EXPECT_EQ(mapView->GetTaskView(task->name), nullptr);
    EXPECT_EQ(root().findTail("TaskIcon_task_1_001"), nullptr) << "no marker left behind to be tapped";
    EXPECT_EQ(mapView->GetMapElement("juicestand_01"), nullptr);
    // Built again, the map has one marker per current task, as before.
    mapView->AddedTaskIcon(*task);
    frames(1);
    EXPECT_NE(mapView->GetTaskView(task->name), nullptr);
}

}  // namespace

namespace {

TEST_F(BuildingsTest, EveryKindOfBuildingTakesItsNextLevelWhileTheMapIsHidden) {
    // Bought from the board, an upgrade's view is made on the hidden map: each kind of view must
    // be whole once the map shows.
    const std::pair<const char*, const char*> levels[] = {{"cardtable_01", "cardtable_02"},
                                                          {"idolMoko_01", "idolMoko_02"},
                                                          {"storehouse_wrecked", "storehouse_01"},
                                                          {"juicestand_01", "juicestand_02"}};
    frames(2);
    for (const auto& [old, next] : levels) {
        SCOPED_TRACE(next);
        ASSERT_TRUE(shown(old));
        signals::RemoveBuildingFromGameStateSignal::dispatch(old);
        signals::AddedBuildingFromGameStateSignal::dispatch(next);
        mapView->node().setActive(false);
        db::TaskMapElement raise(std::string("+dm: ") + next, "show");
        int ended = 0;
        buildings.ShowTaskMapElement(raise, [&] { ++ended; });
        frames(2);
        mapView->node().setActive(true);
        frames(30);
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(shown(next));
        EXPECT_FALSE(shown(old));
        auto* view = dynamic_cast<map::BuildingView*>(buildings.view(next));
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->isActiveAndEnabled());
    }
}

// The storehouse once took two story tasks; the repair of old saves drops both halves' rows in
// every case, also the second half's, which today's content no longer knows, and finishes the
// storehouse task when either half was done.
TEST_F(BuildingsTest, TheStorehouseRepairDropsBothHalvesOfTheOldStorehouseTask) {
    struct Case {
        const char* what;
        std::vector<db::orm::Task> rows;
        bool finished;  // task_2_007 stands completed afterwards
    };
    const Case cases[] = {
        {"second half done", {{"task_2_006", false, true, std::nullopt}}, true},
        {"both halves open",
         {{"task_2_005", true, false, std::nullopt}, {"task_2_006", true, false, std::nullopt}},
         false},
        {"first half done",
         {{"task_2_005", false, true, std::nullopt}, {"task_2_006", true, false, std::nullopt}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"task_2_005", "task_2_006", "task_2_007"})
            if (auto row = conf.gs->getTask(name)) conf.gs->deleteTask(*row);
        for (const auto& row : c.rows) conf.gs->insertTask(row);
        quorbel::qarn::mg::TasksSystem tasks;
        tasks.configure(conf.gs.get(), store.get());
        tasks.CheckStorehouseMigration();
        EXPECT_FALSE(conf.gs->getTask("task_2_005"));
        EXPECT_FALSE(conf.gs->getTask("task_2_006"));
        const auto finished = conf.gs->getTask("task_2_007");
        ASSERT_TRUE(finished);
        EXPECT_EQ(finished->isCompleted, c.finished);
        EXPECT_EQ(finished->isAvailable, !c.finished);
    }
}

}  // namespace

namespace {

// Resetting the task rows (a save taken over, the developer jump) takes every task's marker off
// the map at once, without its hide, before the map is told the rows again.
TEST_F(BuildingsTest, AResetOfTheTaskRowsTakesTheirMarkersOffAtOnce) {
    const auto [task, marker] = showMarker("task_1_001");
    ASSERT_TRUE(task && marker);
    if (!conf.gs->getTask("task_1_001")) conf.gs->insertTask({"task_1_001", true, false, std::nullopt});
    quorbel::qarn::mg::TasksSystem tasks;
    tasks.configure(conf.gs.get(), store.get());
    tasks.Reset(false);
    EXPECT_EQ(mapView->GetTaskView("task_1_001"), nullptr);
    EXPECT_TRUE(conf.gs->getTask("task_1_001")) << "the rows stay";
}

// Laying the progress on the map afresh takes a finished task's marker off at once; an open
// task's marker stays.
TEST_F(BuildingsTest, LayingTheProgressAfreshTakesTheFinishedTasksMarkersOff) {
    const auto [done, doneMarker] = showMarker("task_1_001");
    const auto [open, openMarker] = showMarker("task_1_002");
    ASSERT_TRUE(done && doneMarker && open && openMarker);
    for (const auto* name : {"task_1_001", "task_1_002"})
        if (auto row = conf.gs->getTask(name)) conf.gs->deleteTask(*row);
    conf.gs->insertTask({"task_1_001", false, true, std::nullopt});
    conf.gs->insertTask({"task_1_002", true, false, std::nullopt});
    quorbel::qarn::mg::TasksSystem tasks;
    tasks.configure(conf.gs.get(), store.get());
    tasks.Init(true, false);
    EXPECT_EQ(mapView->GetTaskView("task_1_001"), nullptr);
    EXPECT_NE(mapView->GetTaskView("task_1_002"), nullptr);
}

}  // namespace

namespace {

// A task bought on the board asks the map to skip its look for missing markers on the one
// return that follows; the next return looks again.
TEST_F(BuildingsTest, ATaskBoughtOnTheBoardSkipsTheMarkerCheckOfTheOneReturnThatFollows) {
    reopenPlayedWithTheQueue();
    ASSERT_NE(mapView->GetTaskView("task_1_001"), nullptr);
    auto& root = mapView->node();
    auto reenable = [&] {
        root.setActive(false);
        frames(1);
        root.setActive(true);
        frames(1);
    };
    mapView->RemoveTaskFromMapForCheats("task_1_001");
    signals::ClearMapCheckTasksOnEnableSignal::dispatch();
    reenable();
    EXPECT_EQ(mapView->GetTaskView("task_1_001"), nullptr) << "skipped once";
    reenable();
    EXPECT_NE(mapView->GetTaskView("task_1_001"), nullptr) << "looked for again";
}

}  // namespace
