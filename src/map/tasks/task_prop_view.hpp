#pragma once
// One chip of a task's preview over the map: the chip's board picture on a round plate, shown
// and hidden like every map element.

#include <string>

#include "map/base_map_element_view.hpp"

namespace quorbel::qarn::map {

class TaskPropView : public BaseMapElementView {
public:
    static constexpr float SIZE = 1.3f;
    /// Its own clips: the show holds the chip for a look.
    static constexpr const char* ANIMATOR = "map/task_prop";
    using BaseMapElementView::Init;
    void Init(const std::string& propTextID);

protected:
    const char* className() const override { return "TaskPropView"; }
};

}  // namespace quorbel::qarn::map
