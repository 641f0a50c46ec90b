#include "map/map.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/game_mode_selector.hpp"
#include "core/inject_service.hpp"
#include "core/ui/tutorial_marked_ui_element.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/async/task.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "map/base_map_element_view.hpp"
#include "map/buildings/building_view.hpp"
#include "map/buildings/buildings_system.hpp"
#include "map/buildings/energy_building_view.hpp"
#include "map/buildings/storehouse_building_view.hpp"
#include "map/camera/map_camera.hpp"
#include "map/camera/map_camera_controller.hpp"
#include "map/card_game/minigame_building_view.hpp"
#include "map/chunks/map_chunks_controller.hpp"
#include "map/decorations/decoration_view.hpp"
#include "map/decorations/lock_view.hpp"
#include "map/idols/idol_building_view.hpp"
#include "map/map_icon.hpp"
#include "map/map_signals.hpp"
#include "map/tasks/task_icon.hpp"
#include "map/tasks/task_props_view.hpp"
#include "map/tasks/task_view.hpp"
#include "meta/meta_action_lease.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_system.hpp"
#include "state/config/config_store.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::map {

void Map::load(const eng::Props& props) {
    layoutFile = props.get<std::string>("layout", LAYOUT_FILE);
    decorationEffects = decorationEffectsOf(props, "decorationEffects");
}

BuildingsSystem* Map::buildings() const { return AppInfo::buildingsSystem(); }

namespace {

/// Holds an action for a while on the global scheduler: the map may be hidden meanwhile.
eng::Task<> finishAfter(std::shared_ptr<mg::MetaActionLease> lease, float seconds) {
    co_await eng::delay(seconds);
    lease->finish();
}

}  // namespace

void Map::onCreate() {
    app::InjectService::Bind<Map>(this);
    app::InjectService::Bind<mg::StoryMapPort>(this);
    insertTask_ = signals::InsertTaskSignal::connect([this](const db::propSO::Task* task, bool animated) {
        if (task) AddedTask(*task, animated);
    });
    clearCheckTasks_ = signals::ClearMapCheckTasksOnEnableSignal::connect([this] { checkTasksOnEnable = false; });
    removeTaskForCheats_ = signals::RemoveTaskFromMapForCheatsSignal::connect(
        [this](const std::string& taskName) { RemoveTaskFromMapForCheats(taskName); });
    cameraStep_ =
        signals::MapCameraToSignal::connect([this](const MapCameraConfig& step, const std::function<void()>& done) {
            MapCameraToSignalHandler(step, done);
        });
    mapToTaskIcon_ = signals::MapToTaskIconSignal::connect(
        [this](const db::propSO::Task* task, const std::function<void()>& done, bool animated) {
            MapToTaskIconSignalHandler(task, done, animated);
        });
    registerIcon_ = signals::RegisterMapIconSignal::connect([this](MapIcon* icon) {
        std::erase_if(mapIcons_, [](const auto& h) { return !h; });
        if (icon && std::ranges::none_of(mapIcons_, [icon](const auto& h) { return h.get() == icon; }))
            mapIcons_.emplace_back(icon);
    });
    unregisterIcon_ = signals::UnregisterMapIconSignal::connect(
        [this](MapIcon* icon) { std::erase_if(mapIcons_, [icon](const auto& h) { return !h || h.get() == icon; }); });
    // The queue is served from creation on, whether the map is shown or not.
    metaActions_ = signals::MetaActionStart::connect(
        [this](mg::MetaActionType type, const std::any& data) { MetaActionStartHandler(type, data); });
    config_ = MapConfig::load(layoutFile);
    const glm::vec2 a = config_.BorderLeftBottom, b = config_.BorderRightTop;
    border_ = eng::Rect{glm::min(a, b), glm::max(a, b)};
    elementsParent_ = &node().createChild("Elements");
    markersParent_ = &node().createChild("Markers");
    auto* camera = node().componentInChildren<eng::Camera>(true);
    if (camera) {
        // Every element stands in front of the camera's plane.
        camera->node().setPosition(config_.CameraStart);
        auto& chunks = node().createChild("Chunks").addComponent<MapChunksController>();
        chunks_ = &chunks;
        chunks.Init(config_.BorderLeftBottom, config_.BorderRightTop, config_.ChunkSize, config_.ChunkLayers, camera);
        // A building standing by a chunk's edge shows as soon as any of it comes into view.
        for (const auto& e : config_.Elements)
            if (!e.IsFolder) chunks.CoverElement(e.Position, e.Size);
        chunks.Check();
        auto& controller = camera->node().addComponent<MapCameraController>();
        controller.Init(*camera, border_);
        // After the controller: its late update then sees where the frame's moves left the camera.
        auto* mapCamera = camera->node().component<MapCamera>();
        if (!mapCamera) mapCamera = &camera->node().addComponent<MapCamera>();
        mapCamera_ = mapCamera;
        mapCamera->Init(config_);
        SetMapCameraController(controller);
    }
}

bool Map::HasEnabledCameraStep(const std::string& taskName) const {
    const auto* element = config_.find(taskName);
    if (!element) eng::logInfo("TasksSystem: no map element {}", taskName);
    return element && element->CameraConfig && element->CameraConfig->Enabled;
}

void Map::ClickTaskIcon(const std::string& taskName) {
    auto* marker = GetTaskView(taskName);
    if (auto* icon = marker ? marker->component<TaskIcon>() : nullptr) icon->Click(true);
}

void Map::Rebuild(bool fromLayout) {
    auto* system = buildings();
    if (!system) return;
    Clear();
    system->Init(*this, fromLayout);
}

void Map::onUpdate(float) {
    // The map is updated before its camera: the shake of the last picture comes off first.
    if (auto* camera = mapCamera_.get()) camera->TakeShakeOff();
}

void Map::onDestroy() {
    // Nothing may reach a map that is gone (a cutscene would be put under it).
    if (app::InjectService::Get<Map>() == this) app::InjectService::Bind<Map>(nullptr);
    if (app::InjectService::Get<mg::StoryMapPort>() == this) app::InjectService::Bind<mg::StoryMapPort>(nullptr);
}

// A world torn down whole frees its components without their destroy hook.
Map::~Map() {
    if (app::InjectService::Get<Map>() == this) app::InjectService::Bind<Map>(nullptr);
    if (app::InjectService::Get<mg::StoryMapPort>() == this) app::InjectService::Bind<mg::StoryMapPort>(nullptr);
}

void Map::onEnable() {
    visibleIcons_ =
        signals::VisibleMapIconsSignal::connect([this](const bool& visible) { visibleMapIcons_ = visible; });
    if (built_) {
        // Once skipped, for the one return after a task bought on the board.
        if (checkTasksOnEnable) CheckNewTasks();
        checkTasksOnEnable = true;
        return;
    }
    built_ = true;
    // The buildings, the finished tasks put back on them and the layout's version are one change
    // to the save: a run cut short in between builds the map afresh again next time.
    std::optional<db::UnitOfWork::Holder> work;
    if (auto* gs = AppInfo::gameState()) work.emplace(gs->beginAction());
    const bool fromLayout = buildMap();
    if (auto* conf = AppInfo::conf(); conf && conf->metaSystem) conf->metaSystem->InitMapComplete(fromLayout);
    if (auto* gs = AppInfo::gameState(); gs && fromLayout) gs->setVersionMapConfig(std::to_string(config_.Version));
    if (work) work->done();
    CheckNewTasks();
    // The markers exist only now: the camera controller, made with the map, found none.
    MoveCameraToFirstTask();
}

void Map::onDisable() { visibleIcons_.reset(); }

bool Map::buildMap() {
    signals::InitMap::dispatch(this);
    auto* gs = AppInfo::gameState();
    auto* system = buildings();
    if (!gs || !system) return false;
    // A first launch, or a layout of another version, builds the map fresh from the layout.
    const auto stored = gs->getVersionMapConfig();
    const std::string version = std::to_string(config_.Version);
    const bool needRefresh = !stored || *stored != version;
    system->Init(*this, needRefresh);
    return needRefresh;
}

// ---- elements

namespace {

/// The view a template brought along, or a new one.
template <class T>
T& viewOn(eng::Node& n) {
    if (auto* v = n.component<T>()) return *v;
    return n.addComponent<T>();
}

}  // namespace

BaseMapElementView* Map::CreateBuildingType(MapElementConfig& config, const db::BaseBuilding* building) {
    auto& parent = GetOrCreateParent(config);
    // An element drawn from its building record may have a scene template of its own, named by
    // its text id: it brings what the plain view lacks (a moving part, a glow).
    const std::string perId = std::string(ELEMENT_TEMPLATES) + config.TextId;
    const bool ownTemplate = config.SpriteFilename.empty() && eng::templates().has(perId);
    // Placed before it joins the map, so what starts as it comes alive (a burst of particles)
    // starts where the element stands.
    auto placed = ownTemplate ? eng::templates().build(perId) : std::make_unique<eng::Node>(config.TextId);
    placed->setName(config.TextId);
    placed->setPosition(parent.worldToLocalPoint(config.Position));
    // Lower on the map is nearer: it is drawn over what stands behind it.
    placed->setDepth(-config.Position.y);
    auto& n = parent.addChild(std::move(placed));
    BaseMapElementView* view = nullptr;
    switch (config.buidingType) {
        case BuildingType::Empty:
            view = &viewOn<DecorationView>(n);
            break;
        case BuildingType::Decoration: {
            auto& decoration = viewOn<DecorationView>(n);
            if (decoration.effects.empty()) decoration.effects = decorationEffects;
            view = &decoration;
            break;
        }
        case BuildingType::Building:
            view = &viewOn<BuildingView>(n);
            break;
        case BuildingType::StorehouseBuilding:
            view = &viewOn<StorehouseBuildingView>(n);
            break;
        case BuildingType::EnergyBuilding:
            view = &viewOn<EnergyBuildingView>(n);
            break;
        case BuildingType::MiniGameBuilding:
            view = &viewOn<MinigameBuildingView>(n);
            break;
        case BuildingType::Idol:
            view = &viewOn<IdolBuildingView>(n);
            break;
        case BuildingType::None:
            break;
    }
    if (!view) {
        n.destroy();
        return nullptr;
    }
    if (config.buidingType == BuildingType::Empty) {
        // A folder only groups: the elements under it sort one by one among the rest of the map.
        if (auto* group = n.component<eng::SortingGroup>()) group->destroy();
    } else if (&parent == elementsParent_.get() && !n.component<eng::SortingGroup>()) {
        n.addComponent<eng::SortingGroup>();
    }
    // A second object for one id takes over the first one's children.
    if (auto* old = GetMapElement(config.TextId); old && old != &n) {
        std::vector<eng::Node*> kids;
        for (const auto& k : old->children()) kids.push_back(k.get());
        for (auto* k : kids) k->setParent(n);
        old->destroy();
    }
    view->UseDefaultAnimator();
    view->Init(config, building);
    // A chapter's lock sign: "lock_chapter" followed by the chapter's number.
    if (constexpr std::string_view lock = "lock_chapter"; config.TextId.starts_with(lock))
        n.addComponent<LockView>().Init(config.TextId.substr(lock.size()));
    registerElement(config.TextId, n);
    return view;
}

eng::Node& Map::GetOrCreateParent(const MapElementConfig& config) {
    if (config.ParentTextId.empty()) return *elementsParent_;
    if (auto* p = GetMapElement(config.ParentTextId)) return *p;
    auto parentConfig = config_.GetElementConfig(config.ParentTextId);
    auto& parent = GetOrCreateParent(parentConfig);
    auto& n = parent.createChild(parentConfig.TextId);
    n.setWorldPosition(parentConfig.Position);
    auto& view = n.addComponent<DecorationView>();
    parentConfig.IsFolder = true;
    view.Init(parentConfig, nullptr);
    n.setName(parentConfig.TextId);
    registerElement(parentConfig.TextId, n);
    return n;
}

void Map::registerElement(const std::string& textId, eng::Node& n) {
    std::erase_if(elementsMap_, [&](const auto& e) { return e.first == textId || !e.second; });
    elementsMap_.emplace_back(textId, eng::Handle<eng::Node>(&n));
}

eng::Node* Map::GetMapElement(const std::string& textId) const {
    for (const auto& [id, n] : elementsMap_)
        if (id == textId) return n.get();
    return nullptr;
}

glm::vec2 Map::GetPositionForId(const std::string& textId) { return config_.GetElementConfig(textId).Position; }

glm::vec2 Map::GetIconPositionForId(const std::string& textId) { return config_.GetElementConfig(textId).IconPosition; }

const MapElementConfig* Map::GetMapElementConfig(const std::string& textId) const {
    for (const auto& e : config_.Elements)
        if (e.TextId == textId) return &e;
    eng::logError("Map.GetMapElementConfig: Not find config for element = {}", textId);
    return nullptr;
}

void Map::AddedElementToChunk(const MapElementConfig& config, eng::Node& element) {
    if (auto* c = chunks_.get()) c->AddedMapElementToChunk(config.TextId, config.Position, element);
}

void Map::RemoveMapElementForCheats(const std::string& textId) {
    if (!GetMapElement(textId)) return;
    if (auto* c = chunks_.get()) c->RemoveMapElementFromChunk(textId, GetPositionForId(textId));
    std::erase_if(elementsMap_, [&](const auto& e) { return e.first == textId || !e.second; });
}

void Map::SetMapConfig(class MapConfig config) {
    // The chunks hold elements by their old places: note them before the layout changes.
    previousPositions_.clear();
    for (const auto& [id, n] : elementsMap_)
        if (const auto* e = config_.find(id)) previousPositions_.emplace_back(id, e->Position);
    config_ = std::move(config);
    config_.Init();
}

void Map::UpdateMapElementsPositions() {
    auto* chunks = chunks_.get();
    auto oldPlace = [&](const std::string& id) -> std::optional<glm::vec2> {
        for (const auto& [known, at] : previousPositions_)
            if (known == id) return at;
        return std::nullopt;
    };
    for (const auto& [id, handle] : std::vector(elementsMap_)) {
        auto* n = handle.get();
        const auto* e = config_.find(id);
        if (!n || !e) continue;
        n->setWorldPosition(e->Position);
        n->setDepth(-e->Position.y);
        if (auto* view = n->component<BuildingView>(); view && view->IconsParent())
            view->IconsParent()->setWorldPosition(e->IconPosition);
        if (!chunks || e->IsFolder) continue;
        if (auto at = oldPlace(id)) chunks->RemoveMapElementFromChunk(id, *at);
        chunks->AddedMapElementToChunk(id, e->Position, *n);
    }
    previousPositions_.clear();
    // A building's icons, markers among them, hang under it and moved with it; any other marker
    // stands over its task's place.
    for (const auto& [task, marker] : std::vector(tasksViewList_))
        if (auto* m = marker.get(); m && task && m->parent() == markersParent_.get())
            if (auto* view = m->component<TaskView>()) view->SetPosition(GetIconPositionForId(task->name));
}

void Map::Clear() {
    for (auto& [id, n] : elementsMap_)
        if (auto* p = n.get()) p->destroy();
    elementsMap_.clear();
    // The markers go too: the map is built again from a save that may hold other tasks.
    for (auto& [task, marker] : tasksViewList_)
        if (auto* m = marker.get()) m->destroy();
    tasksViewList_.clear();
    pendingMarkers_.clear();
    if (auto* c = chunks_.get()) c->Clear();
}

// ---- camera and taps

void Map::SetMapCameraController(MapCameraController& controller) {
    controller_ = &controller;
    controller.setMap(*this);
    controller.TapEvent.add([this](glm::vec2 screen) { OnTap(screen); });
    MoveCameraToFirstTask();
}

void Map::MoveCameraToFirstTask() {
    std::erase_if(tasksViewList_, [](const auto& e) { return !e.second; });
    auto* camera = mapCamera();
    if (!isFirstLaunch_ || !camera || tasksViewList_.empty()) return;
    isFirstLaunch_ = false;
    camera->MoveTo(tasksViewList_.front().second->worldPosition(), false, 0, eng::Ease::Linear, nullptr);
}

void Map::OnTap(glm::vec2 screen) {
    auto* controller = controller_.get();
    if (!controller || !controller->camera()) return;
    const glm::vec2 world = controller->camera()->screenToWorld(screen);
    signals::TapToMap::dispatch(world);
    // Markers stand over the buildings: they take a tap first, in the order they were put up.
    std::erase_if(tasksViewList_, [](const auto& e) { return !e.second; });
    const auto markers = tasksViewList_;
    for (const auto& [task, marker] : markers)
        if (auto* view = marker ? marker->component<TaskView>() : nullptr; view && view->TryClick(world)) return;
    // Then the other icons, in the order they registered.
    const auto icons = mapIcons_;
    for (const auto& handle : icons)
        if (auto* icon = handle.get(); icon && icon->isActiveAndEnabled() && icon->TryClick(world)) return;
    std::vector<LockView*> locks;
    if (auto* parent = elementsParent_.get()) parent->componentsInChildren(locks);
    for (auto* lock : locks)
        if (lock->TryClick(world)) return;
    if (auto* system = buildings())
        for (auto* v : system->MapElements()) {
            auto* b = dynamic_cast<BuildingView*>(v);
            if (b && b->isActiveAndEnabled() && b->TryClick(world)) return;
        }
    // An islander answers only a tap that nothing in front of her took.
    if (auto* conf = AppInfo::conf(); conf && conf->metaSystem) conf->metaSystem->charactersSystem().OnTap(world);
}

BuildingView* Map::RelatedBuildingView(const db::propSO::Task& task) const {
    if (task.relatedElement.empty()) return nullptr;
    auto* element = GetMapElement(task.relatedElement);
    auto* view = element ? element->component<BuildingView>() : nullptr;
    return view && view->IconsParent() ? view : nullptr;
}

void Map::AddedTask(const db::propSO::Task& task, bool animated) {
    if (task.IsAutoComplete() || task.isOrder() || task.IsTimeOrder() || GetTaskView(task.name)) return;
    using T = mg::MetaActionType;
    auto* queue = mg::MetaActionsSystem::instance();
    // A marker waits for its turn in the queue at most once; a queue emptied meanwhile (the
    // game reloaded) waits for none.
    if (!queue || !queue->IsExistActionInQueue(T::ADDED_TASK_TO_MAP)) pendingMarkers_.clear();
    // Waiting already, behind the dialogue it opens with: a later plain put-up (the start's list
    // of open tasks) does not jump the queue.
    if (std::ranges::find(pendingMarkers_, task.name) != pendingMarkers_.end()) return;
    if (animated) {
        mg::MetaActionsSystem::AddedMetaAction(T::ADDED_TASK_TO_MAP, &task);
        if (GetTaskView(task.name)) return;
        if (queue && queue->IsExistActionInQueue(T::ADDED_TASK_TO_MAP)) {
            pendingMarkers_.push_back(task.name);
            return;
        }
        // The queue takes nothing now (a task completed in one go, a developer's auto-play): the
        // marker comes at once.
    }
    AddedTaskIcon(task);
}

void Map::AddedTaskIcon(const db::propSO::Task& task, std::function<void()> callbackComplete) {
    if (task.IsAutoComplete() || task.isOrder() || task.IsTimeOrder() || GetTaskView(task.name) || !markersParent_) {
        if (callbackComplete) callbackComplete();
        return;
    }
    const auto& place = config_.GetElementConfig(task.name);
    auto& marker = markersParent_->createChild("TaskIcon_" + task.name);
    marker.setDepth(-1000);
    auto& view = marker.addComponent<TaskView>();
    // Listed before it is made: whatever its making sets off finds it there.
    tasksViewList_.emplace_back(&task, eng::Handle<eng::Node>(&marker));
    auto* building = RelatedBuildingView(task);
    // A task on a building's element stands among the building's own icons and goes with it.
    const glm::vec2 at = building ? building->IconsParent()->worldPosition() : place.IconPosition;
    if (building) {
        marker.setParent(*building->IconsParent());
        marker.setSiblingIndex(0);
        marker.setDepth(-1);
    }
    // Among a building's icons the marker's coming-in is started over with theirs, and its end is
    // not waited for.
    view.Init(task, at, controller_.get(),
              building ? std::function<void()>{} : std::exchange(callbackComplete, nullptr));
    if (auto* ground = elementsParent_.get()) view.PlaceViewOnMap(*ground, place.Position);
    if (auto* icon = view.icon()) icon->SetVisible(visibleMapIcons_, false);
    if (building) {
        marker.setScale(1.0f);
        building->OnChildIconAdded();
        if (callbackComplete) callbackComplete();
    }
    signals::InsertTaskIconOnMapSignal::dispatch();
    // A game that completes its first tasks by itself keeps their markers listed but unseen.
    auto* conf = AppInfo::conf();
    if (const auto* content = conf ? conf->content : nullptr) {
        const auto& start = content->startConfig();
        if (start.firstTaskAutoComplete && std::ranges::find(start.tasks, task.name) != start.tasks.end())
            marker.setActive(false);
    }
}

void Map::refreshMarkers() {
    std::erase_if(tasksViewList_, [](const auto& e) { return !e.second; });
    for (auto& [task, marker] : tasksViewList_)
        if (auto* icon = marker->component<TaskIcon>()) icon->Refresh();
}

eng::Node* Map::GetTaskView(const std::string& taskName) const {
    for (const auto& [task, marker] : tasksViewList_)
        if (task && task->name == taskName && marker) return marker.get();
    return nullptr;
}

void Map::RemoveTaskFromMap(const std::string& taskName) {
    if (auto* marker = GetTaskView(taskName)) {
        if (auto* view = marker->component<TaskView>())
            view->Hide(false);
        else
            marker->destroy();
    }
    std::erase_if(tasksViewList_, [&](const auto& e) { return !e.second || (e.first && e.first->name == taskName); });
}

void Map::RemoveTaskFromMapForCheats(const std::string& taskName) {
    if (auto* marker = GetTaskView(taskName)) marker->destroy();
    std::erase_if(tasksViewList_, [&](const auto& e) { return !e.second || (e.first && e.first->name == taskName); });
}

void Map::ShowTaskPropsToMapHandler(const db::propSO::Task& task) {
    if (task.collectTargets.empty()) return;
    mg::MetaActionsSystem::AddedMetaAction(mg::MetaActionType::SHOW_TASK_PROPS_ON_MAP, &task);
}

void Map::CheckNewTasks() {
    for (const auto* task : AppInfo::getCurrentTasks(AppInfo::TaskType::Task))
        if (task && !GetTaskView(task->name)) AddedTask(*task, true);
    refreshMarkers();
}

void Map::MetaActionStartHandler(mg::MetaActionType type, const std::any& data) {
    using T = mg::MetaActionType;
    if (type == T::REMOVE_TASK_FROM_MAP || type == T::ADDED_TASK_TO_MAP) {
        const db::propSO::Task* task = nullptr;
        if (const auto* t = std::any_cast<const db::propSO::Task*>(&data)) task = *t;
        auto lease = std::make_shared<mg::MetaActionLease>(mg::MetaActionsSystem::TakeCurrentAction(type));
        if (task && type == T::REMOVE_TASK_FROM_MAP) RemoveTaskFromMap(task->name);
        if (task && type == T::ADDED_TASK_TO_MAP) {
            std::erase(pendingMarkers_, task->name);
            const bool stood = GetTaskView(task->name) != nullptr;
            // The marker's show clip ends this action, and only this one; a new marker's chips
            // float in next.
            eng::Handle<Map> self(this);
            AddedTaskIcon(*task, [self, lease, task, stood] {
                if (auto* map = self.get(); map && !stood && map->GetTaskView(task->name))
                    map->ShowTaskPropsToMapHandler(*task);
                lease->finish();
            });
            return;
        }
        lease->finish();
        return;
    }
    if (type == T::VISIBLE_MAP_ICONS) {
        auto lease = mg::MetaActionsSystem::TakeCurrentAction(type);
        if (const auto* visible = std::any_cast<bool>(&data)) {
            visibleMapIcons_ = *visible;
            signals::VisibleMapIconsSignal::dispatch(*visible);
        }
        lease.finish();
        return;
    }
    if (type == T::MOVE_CAMERA) {
        auto lease = std::make_shared<mg::MetaActionLease>(mg::MetaActionsSystem::TakeCurrentAction(type));
        std::optional<glm::vec2> point;
        if (const auto* p3 = std::any_cast<glm::vec3>(&data)) point = glm::vec2(*p3);
        if (const auto* p2 = std::any_cast<glm::vec2>(&data)) point = *p2;
        if (!point || !mapCamera()) {
            lease->finish();
            return;
        }
        // Zero duration: the camera's own move duration.
        mapCamera()->MoveTo(*point, true, 0, eng::Ease::Linear, [lease] { lease->finish(); });
        return;
    }
    if (type == T::SHOW_TASK_PROPS_ON_MAP) {
        auto lease = std::make_shared<mg::MetaActionLease>(mg::MetaActionsSystem::TakeCurrentAction(type));
        const db::propSO::Task* task = nullptr;
        if (const auto* t = std::any_cast<const db::propSO::Task*>(&data)) task = *t;
        if (!task || task->collectTargets.empty() || !markersParent_) {
            lease->finish();
            return;
        }
        auto& preview = markersParent_->createChild("TaskProps_" + task->name);
        preview.setDepth(-1100);
        auto& view = preview.addComponent<TaskPropsView>();
        view.Show(*task, [lease] { lease->finish(); });
        if (!preview.destroyed()) preview.setWorldPosition(GetIconPositionForId(task->name) + TASK_PROPS_LIFT);
        return;
    }
    if (type == T::SHOW_DECORATION_EFFECT) {
        const auto* id = std::any_cast<std::string>(&data);
        auto lease = mg::MetaActionsSystem::TakeCurrentAction(type);
        if (id && elementsParent_) {
            // A puff of dust where the element is about to appear; it clears by itself.
            auto& puff = elementsParent_->createChild("DecorationEffect");
            puff.setWorldPosition(GetPositionForId(*id));
            puff.setDepth(-1000);
            auto& sr = puff.addComponent<eng::SpriteRenderer>();
            sr.setSprite("sprites/ui/fx/puff");
            sr.setSize({3.0f, 3.0f});
            sr.sortingOrder = 50;
            puff.setScale(0.3f);
            eng::Handle<eng::Node> p(&puff);
            eng::tween::scale(puff, 1.2f, 0.6f).setEase(eng::Ease::OutQuad).link(puff);
            eng::tween::fade(sr, 0.0f, 3.0f).link(puff).onComplete([p] {
                if (auto* n = p.get()) n->destroy();
            });
        }
        lease.finish();
    } else if (type == T::SWITCH_TO_META) {
        auto lease = std::make_shared<mg::MetaActionLease>(mg::MetaActionsSystem::TakeCurrentAction(type));
        eng::spawn(finishAfter(lease, SHOW_MAP_DELAY));
    } else if (type == T::MOVE_CAMERA_TO_TASK) {
        auto lease = std::make_shared<mg::MetaActionLease>(mg::MetaActionsSystem::TakeCurrentAction(type));
        if (const auto* step = std::any_cast<MapCameraConfig>(&data)) {
            MapCameraToSignalHandler(*step, [lease] { lease->finish(); });
        } else if (const auto* id = std::any_cast<std::string>(&data)) {
            // A finished story task names its element: the element's own camera step, if it has one.
            // The pull-back to zoom 1 is a step of its own, queued by the task after its linger.
            const auto* element = GetMapElementConfig(*id);
            if (element && element->CameraConfig && element->CameraConfig->Enabled)
                MapCameraToSignalHandler(*element->CameraConfig, [lease] { lease->finish(); });
            else
                lease->finish();
        } else {
            lease->finish();
        }
    }
}

void Map::MapCameraToSignalHandler(const MapCameraConfig& step, std::function<void()> completion) {
    auto* controller = controller_.get();
    auto* camera = mapCamera();
    if (!controller || !camera || (!step.NeedChangePos && !step.NeedChangeZoom)) {
        if (completion) completion();
        return;
    }
    // The move carries the completion; the zoom only when there is no move.
    if (!step.NeedChangePos) {
        controller->ToZoom(step.Zoom, true, step.Duration, step.Ease, std::move(completion));
        return;
    }
    camera->MoveTo(step.Position, step.Duration > 0, step.Duration, step.Ease, std::move(completion));
    if (step.NeedChangeZoom) controller->ToZoom(step.Zoom, true, step.Duration, step.Ease, nullptr);
}

void Map::MapToTaskIconSignalHandler(const db::propSO::Task* task, std::function<void()> zoomCompleteCallback,
                                     bool withAnimation) {
    auto* marker = task ? GetTaskView(task->name) : nullptr;
    auto* controller = controller_.get();
    if (!marker || !controller || !mapCamera()) {
        eng::logDebug("Map: Not find task icon for taskId = {}", task ? task->name : std::string());
        return;
    }
    auto completion = std::move(zoomCompleteCallback);
    bool animated = withAnimation;
    if (controller->GetCurrentZoom() != 1.0f) {
        // From a zoomed map the way to the marker is always shown while the map is on screen.
        animated = GameModeSelector::IsShowMeta();
        eng::Handle<MapCameraController> self(controller);
        completion = [self, done = std::move(completion)] {
            if (auto* c = self.get())
                c->ToZoom(1.0f, true, 0, eng::Ease::Linear, done);
            else if (done)
                done();
        };
    }
    mapCamera()->MoveTo(marker->worldPosition(), animated, 0, eng::Ease::Linear, std::move(completion));
}

}  // namespace quorbel::qarn::map
