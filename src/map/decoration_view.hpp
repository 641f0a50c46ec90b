#pragma once
// A decoration (or a wrecked building's remains) drawn from its layout sprite; a folder of the
// layout is the same view without a picture.

#include "map/base_map_element_view.hpp"

namespace quorbel::qarn::map {

class DecorationView : public BaseMapElementView {
public:
    void Init(const MapElementConfig& config, const db::BaseBuilding* building) override;

protected:
    const char* className() const override { return config_.IsFolder ? "MapEmptyView" : "DecorationView"; }
};

}  // namespace quorbel::qarn::map
