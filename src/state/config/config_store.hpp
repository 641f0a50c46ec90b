#pragma once
// All static content, loaded once from the content's config folder. Each kind is one JSON file
// of records; references are resolved at load, so a record's pointers always point into this
// store, which never moves or drops a record while it lives. Bad content raises ConfigError
// naming the file, the record and the key; a store is either complete or not made.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "state/config/field.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::db {

class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The records of one kind, by name and in file order, at stable addresses.
template <class T>
class Kind {
public:
    const T* find(const std::string& name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : it->second;
    }
    T* findMutable(const std::string& name) {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : it->second;
    }
    const std::vector<std::unique_ptr<T>>& all() const { return items_; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    /// Adds a record; false when the name is taken.
    bool add(std::unique_ptr<T> item) {
        auto* raw = item.get();
        if (!byName_.emplace(raw->name, raw).second) return false;
        items_.push_back(std::move(item));
        return true;
    }

private:
    std::vector<std::unique_ptr<T>> items_;
    std::unordered_map<std::string, T*> byName_;
};

class ConfigStore {
public:
    /// Loads every record file of `folder`; a missing file is an empty kind. File names are
    /// matched without regard to case ("fieldLayers.json" or "fieldlayers.json").
    static std::unique_ptr<ConfigStore> load(const std::filesystem::path& folder);

    ConfigStore() = default;
    ConfigStore(const ConfigStore&) = delete;
    ConfigStore& operator=(const ConfigStore&) = delete;
    ~ConfigStore();

    Kind<Chip> chips;
    Kind<Resource> resources;
    Kind<propSO::Cycle> cycles;
    Kind<propSO::Generator> generators;
    Kind<BubbleMerge> bubbleMerges;
    Kind<Totem> totems;
    Kind<Hierarchy> hierarchies;
    Kind<Lock> locks;
    Kind<ExtraMergeConfig> extraMerges;
    Kind<propSO::FieldLayer> fieldLayers;
    Kind<FieldContent> fieldContents;
    Kind<Field> fields;
    Kind<StartConfig> startConfigs;
    Kind<propSO::Task> tasks;
    Kind<propSO::Chapter> chapters;
    Kind<ExpLevel> expLevels;
    Kind<OrdersAvailableConfig> ordersAvailable;
    Kind<OrderCharacter> orderCharacters;
    Kind<TimeOrderCyclesConfig> timeOrderCycles;
    Kind<RateUsConfig> rateUs;
    Kind<propSO::ShopBlock> shopBlocks;
    Kind<propSO::ShopOffer> shopOffers;
    Kind<SpecialOffer> specialOffers;
    Kind<SpecialOfferCycle> specialOfferCycles;
    Kind<StorehouseCellOffer> storehouseCellOffers;
    Kind<PiggyBank> piggyBanks;
    Kind<ABTestsConfig> abTests;
    Kind<Shop> shops;
    Kind<propSO::SpecialEvent> specialEvents;
    Kind<SECycle> seCycles;
    Kind<BaseBuilding> buildings;
    Kind<HierarchyBuildings> hierarchyBuildings;
    Kind<IdolsConfig> idolsConfigs;
    Kind<MatchCardLevelConfig> matchCardLevels;
    Kind<MatchCardsConfig> matchCardsConfigs;

    /// The board (the first record of field.json); ConfigError when there is none.
    Field& field();
    const StartConfig& startConfig() const;
};

}  // namespace quorbel::qarn::db
