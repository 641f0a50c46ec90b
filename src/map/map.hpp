#pragma once
// The story map's root component. It owns the layout, the registry of the element objects it
// made (by text id, in creation order) and the chunks that switch far elements off; it builds
// the map from the saved rows (or fresh from the layout when the layout's version changed) when
// first shown, routes taps to the buildings, and relays camera requests. It never writes the
// save itself: the buildings system does.

#include <glm/vec2.hpp>

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "core/meta_action_type.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/render/draw_target.hpp"
#include "engine/scene/component.hpp"
#include "map/decorations/decoration_view.hpp"
#include "map/map_config.hpp"
#include "meta/story_map_port.hpp"

namespace quorbel::qarn::db {
struct BaseBuilding;
}
namespace quorbel::qarn::db::propSO {
struct Task;
}

namespace quorbel::qarn::map {

class BaseMapElementView;
class BuildingView;
class BuildingsSystem;
class MapCamera;
class MapCameraController;
class MapIcon;
class MapChunksController;

class Map : public eng::Component, public mg::StoryMapPort {
public:
    ~Map() override;
    static constexpr const char* LAYOUT_FILE = "config/mapLayout.json";
    /// Where an element's own scene template is looked for: this folder and its text id.
    static constexpr const char* ELEMENT_TEMPLATES = "map/elements/";

    /// Where the layout is read from (content-relative); set before the map is first enabled.
    std::string layoutFile = LAYOUT_FILE;
    /// The effects every decoration plays on its show and hide clips, unless its own template
    /// names others.
    std::vector<DecorationEffectData> decorationEffects;
    /// Look for missing task markers the next time the map is enabled; a task bought on the
    /// board clears it for that one return.
    bool checkTasksOnEnable = true;

    void load(const eng::Props& props) override;

    bool built() const { return built_; }
    /// Whether task markers show: the last value the meta queue asked for.
    bool VisibleMapIcons() const { return visibleMapIcons_; }
    class MapConfig& MapConfig() { return config_; }
    const eng::Rect& BorderRect() const { return border_; }
    MapCameraController* cameraController() const { return controller_.get(); }
    MapCamera* mapCamera() const { return mapCamera_.get(); }
    BuildingsSystem* buildings() const;

    // What the meta game asks of the map (`mg::StoryMapPort`).
    eng::Node& MapRoot() override { return node(); }
    bool HasEnabledCameraStep(const std::string& taskName) const override;
    void ClickTaskIcon(const std::string& taskName) override;
    void Rebuild(bool fromLayout) override;

    /// Makes the element object for a layout record, by its building type, under its parent.
    BaseMapElementView* CreateBuildingType(MapElementConfig& config, const db::BaseBuilding* building);
    eng::Node* GetMapElement(const std::string& textId) const;
    glm::vec2 GetPositionForId(const std::string& textId);
    /// Where the layout puts the icons of the element (a task's marker stands there).
    glm::vec2 GetIconPositionForId(const std::string& textId);
    /// The first layout record with the text id, in layout order; null (and a log line) when none.
    const MapElementConfig* GetMapElementConfig(const std::string& textId) const;
    void AddedElementToChunk(const MapElementConfig& config, eng::Node& element);
    void RemoveMapElementForCheats(const std::string& textId);
    /// Destroys every element object and task marker and empties the registry, the marker list
    /// and the chunks.
    void Clear();
    /// Takes another layout (a developer's edit) in place of the one read at creation; what stands
    /// on the map stays until UpdateMapElementsPositions moves it.
    void SetMapConfig(class MapConfig config);
    /// Puts every element object (with the icons it carries) and task marker back at its place in
    /// the layout, in the chunk of that place, so a changed layout shows without a rebuild.
    void UpdateMapElementsPositions();

    void SetMapCameraController(MapCameraController& controller);
    /// The first camera placement on a marker, once per scene: at once, on the first marker.
    void MoveCameraToFirstTask();
    /// A tap at a screen point: the first building whose tap area holds it takes it.
    void OnTap(glm::vec2 screen);
    /// A scripted camera step; `completion` runs once when it ends (at once for an empty step).
    void MapCameraToSignalHandler(const MapCameraConfig& step, std::function<void()> completion);
    /// Centres the camera on the task's marker, first zooming back to 1 when the map is zoomed, then
    /// runs the callback; a task without a marker runs nothing.
    void MapToTaskIconSignalHandler(const db::propSO::Task* task, std::function<void()> zoomCompleteCallback,
                                    bool withAnimation);
    /// The map's share of the meta queue: the decoration effect, the camera on a task's place,
    /// the pause before the map is shown.
    void MetaActionStartHandler(mg::MetaActionType type, const std::any& data);
    static constexpr float SHOW_MAP_DELAY = 1.5f;

    /// A new story task's marker: through the meta queue's ADDED_TASK_TO_MAP when animated (it
    /// pops in in its turn, once however often it is asked for), else at once. Orders and
    /// automatic tasks get none.
    void AddedTask(const db::propSO::Task& task, bool animated);
    /// A story task's marker over its place of the map (nothing for orders and automatic tasks);
    /// the marker of a task tied to a building (`relatedElement`) stands among its icons.
    /// `callbackComplete` runs once: when the new marker's show clip ends, at once for a marker
    /// among a building's icons, one that stands already, or one that is not made.
    void AddedTaskIcon(const db::propSO::Task& task, std::function<void()> callbackComplete = nullptr);
    /// The shown building a task is tied to, if any.
    BuildingView* RelatedBuildingView(const db::propSO::Task& task) const;
    eng::Node* GetTaskView(const std::string& taskName) const;
    void RemoveTaskFromMap(const std::string& taskName);
    /// The marker goes at once, without its hide and outside the queue.
    void RemoveTaskFromMapForCheats(const std::string& taskName);
    /// Queues the floating row of chips a new story task asks for (none for a task asking none).
    void ShowTaskPropsToMapHandler(const db::propSO::Task& task);
    static constexpr glm::vec2 TASK_PROPS_LIFT{0, 1.6f};
    /// Markers for current story tasks that have none yet.
    void CheckNewTasks();

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate(float dt) override;
    void onDestroy() override;

private:
    /// Whether the map was built afresh from its layout rather than from the stored buildings.
    bool buildMap();
    eng::Node& GetOrCreateParent(const MapElementConfig& config);
    void registerElement(const std::string& textId, eng::Node& node);

    class MapConfig config_;
    eng::Rect border_{};
    bool built_ = false;
    bool visibleMapIcons_ = true;
    eng::Handle<eng::Node> elementsParent_;
    eng::Handle<MapCameraController> controller_;
    eng::Handle<MapCamera> mapCamera_;
    bool isFirstLaunch_ = true;
    eng::Handle<MapChunksController> chunks_;
    std::vector<std::pair<std::string, eng::Handle<eng::Node>>> elementsMap_;
    // Places of the standing elements in the layout before SetMapConfig replaced it.
    std::vector<std::pair<std::string, glm::vec2>> previousPositions_;
    void refreshMarkers();
    eng::Connection removeTaskForCheats_, clearCheckTasks_;
    eng::Connection metaActions_, insertTask_, mapToTaskIcon_, cameraStep_, registerIcon_, unregisterIcon_;
    // While shown the map hears every change of its icons' visibility, a cutscene's own included.
    eng::Connection visibleIcons_;
    // Enabled tappable icons, in the order they registered.
    std::vector<eng::Handle<MapIcon>> mapIcons_;
    eng::Handle<eng::Node> markersParent_;
    std::vector<std::pair<const db::propSO::Task*, eng::Handle<eng::Node>>> tasksViewList_;
    // Tasks whose marker waits in the meta queue.
    std::vector<std::string> pendingMarkers_;
};

}  // namespace quorbel::qarn::map
