/*
 * Plain row values for the story tables, with no logic beyond text names and small tests. A base
 * struct holds the columns its table stores, and the View derived from it adds what a reader needs
 * besides, such as the row key or text IDs. Passing a View by value where the base is expected
 * keeps just the stored columns.
 */
#pragma once
// Rows of the story side: generators and cycles, buildings, tasks, chapters, tutorial steps,
// one-shot schedule jobs, shop states and special events.

#include <cstdint>
#include <optional>
#include <string>

namespace quorbel::qarn::db::orm {

struct Generator {
    std::int32_t propID = 0;
    std::int32_t cycleID = 0;
    std::int32_t capacity = 0;
    // Its column is NOT NULL with no default, so an insert must supply it.
    bool initialRebootWasStarted = false;
};

struct GeneratorView : Generator {
    std::int32_t ID = 0;  // the Generator row's rowid: the key of its updates
    std::string textID;
    // True at exactly 1; 2 and an already empty 0 both give false, so ask before lowering the
    // capacity.
    bool isLastDrop() const { return capacity == 1; }
};

struct Cycle {
    std::int32_t ID = 0;
    std::string textID;
    std::int32_t position = 0;
    std::string createdAt;
};

struct Building {
    std::int32_t propID = 0;
    std::int32_t cyclePosition = 0;
    std::int32_t capacity = 0;
    std::int32_t energyAmount = 0;
};

struct BuildingView : Building {
    std::int32_t ID = 0;
    std::string textID;
};

struct Task {
    std::string textID;
    bool isAvailable = false;
    bool isCompleted = false;
    // Empty optional stands for SQL NULL, which differs from an empty string.
    std::optional<std::string> characterTextID;
    std::string toString() const;
};

struct Chapter {
    std::string textID;
    bool isAvailable = false;
    bool isCompleted = false;
    std::string toString() const;
};

struct TutorialStep {
    std::string textID;
    bool isAvailable = false;
    bool isCompleted = false;
    std::string toString() const;
};

// The actor, action and activator stay text, as in the table, so a row whose action is unknown can
// still be held and knownAction() gives none. Renaming an action's text would leave stored rows
// unmatched.
struct Schedule {
    enum class ACTORS { MergeSystem = 0, ShopSystem = 1, MetaSystem = 2 };
    enum class ACTIONS { PutChipsIntoPocket = 0, RefreshEnergyBlockStates = 1, BuildStorehouseIfPartiallyBuilded = 2 };
    enum class ACTIVATORS { Configure = 0 };

    std::int32_t ID = 0;
    std::string actor;
    std::string action;
    std::optional<std::string> arguments;
    std::string activator;

    static const char* name(ACTORS a);
    static const char* name(ACTIONS a);
    static const char* name(ACTIVATORS a);
    /// The action this row names, none when it names no known action.
    std::optional<ACTIONS> knownAction() const;
    std::string toString() const;
};

struct Consumable {
    std::int32_t propID = 0;
    std::int32_t productTypeID = 0;
    std::int32_t amount = 0;
    bool isNew = true;
};

struct ConsumableView : Consumable {
    std::string offerTextID;
    std::string productTextID;
};

struct ShopOfferState {
    std::int32_t propID = 0;
    std::int32_t productTypeID = 0;
    bool isNew = true;
    bool isOnSale = false;
    std::int32_t amountAvailableForAds = 0;
};

struct ShopOfferStateView : ShopOfferState {
    std::string offerTextID;
    std::string productTextID;
};

struct SpecialEvent {
    std::string textID;
    std::int32_t propID = 0;
    std::int32_t mergeCounter = 0;
    std::int32_t experience = 0;
    std::int32_t level = 0;
};

}  // namespace quorbel::qarn::db::orm
