#pragma once
// Rows of the board: props, their types, the cells of each layer and the views that join them.
// Each query fills only the columns it selects; the rest keep 0 or empty.

#include <cstdint>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <glm/vec3.hpp>

namespace quorbel::qarn::db::orm {

struct KnownPropType {
    std::int32_t ID = 0;
    std::string textID;
    std::string createdAt;
};

struct KnownPropTypeView {
    std::string textID;
    std::int32_t propsCount = 0;
};

struct PlayerKnownChipTypeView {
    std::int32_t propTypeID = 0;
    std::string textID;
};

struct Prop {
    std::int32_t ID = 0;
    bool sold = false;
    std::int32_t propTypeID = 0;
    std::string createdAt;
};

struct PropView : Prop {
    std::string textID;
};

struct FieldLayer {
    std::int32_t ID = 0;
    std::string textID;
    std::string createdAt;
};

/// One cell of one layer; propID 0 in memory means empty (NULL in the file).
struct FieldCell {
    std::int32_t rowNumber = 0;
    std::int32_t colNumber = 0;
    std::int32_t layerID = 0;
    std::int32_t propID = 0;

    std::string toString() const {
        return fmt::format("FC[ #{0} RCL({1}, {2}, {3})]", propID, rowNumber, colNumber, layerID);
    }
};

struct FieldCellView : FieldCell {
    /// Why a cell changed, in memory only: the board view plays the sold effect for Sold.
    enum class Reason { None = 0, Sold = 1 };

    std::string propTypeTextID;
    std::string layerTextID;
    Reason reason = Reason::None;

    glm::ivec3 tilePos() const { return {colNumber, rowNumber, 0}; }
    bool isEmpty() const { return propID == 0; }
    std::string toString() const {
        return fmt::format("FCV[ {} #'{}' L'{}']", FieldCell::toString(), propTypeTextID, layerTextID);
    }
};

struct ChipInPocketView {
    std::int32_t ID = 0;  // the entry's row id
    std::int32_t propID = 0;
    std::string textID;
};

struct ChipInInventoryView {
    std::int32_t ID = 0;
    std::int32_t propID = 0;
    std::string textID;
};

}  // namespace quorbel::qarn::db::orm
