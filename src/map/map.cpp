#include "map/map.hpp"

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/inject_service.hpp"
#include "meta/meta_system.hpp"

namespace quorbel::qarn::map {

void Map::onCreate() { app::InjectService::Bind<Map>(this); }

void Map::onEnable() {
    if (built_) return;
    built_ = true;
    buildMap();
    if (auto* conf = AppInfo::conf(); conf && conf->metaSystem) conf->metaSystem->InitMapComplete();
}

void Map::buildMap() {
    // PENDING
}

}  // namespace quorbel::qarn::map
