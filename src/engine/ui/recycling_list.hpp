#pragma once
// A scroll view over many rows that keeps only the visible cells alive. The data source says
// how many items there are, makes a cell under the content, and binds a cell to an index;
// cells scrolled out of view go back to a pool and are rebound to other indices. A reused
// cell is bound while inactive and then activated; a new one is made (active) and then bound.
// Cells are `cellExtent` long along the scroll axis unless the source gives each its own extent;
// a source that gives kinds has its cells reused only for items of the same kind. The content is
// sized to hold every item.

#include <functional>
#include <map>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/scroll_view.hpp"

namespace eng {

class Node;

class RecyclingList : public ScrollView {
public:
    struct DataSource {
        std::function<int()> count;
        std::function<Node&(Node& content)> makeCell;
        std::function<void(Node& cell, int index)> bind;
    };
    /// Optional, for items that differ: the length of item `index` along the scroll axis (else
    /// `cellExtent`), the kind of cell it needs (else one kind for all), and the maker of a cell
    /// of a kind (else the source's `makeCell`).
    struct Shapes {
        std::function<float(int index)> extent;
        std::function<int(int index)> kind;
        std::function<Node&(Node& content, int kind)> makeCellOfKind;
    };

    float cellExtent = 100;  // height of a row (width of a column when horizontal)
    float spacing = 0;
    Padding padding;

    void setDataSource(DataSource source);
    /// Set before the source; kept when the source is replaced.
    void setShapes(Shapes shapes) { shapes_ = std::move(shapes); }
    /// Re-reads the count and rebinds every visible cell.
    void reload();
    /// Brings item `index` to the start of the viewport (clamped to the ends).
    void scrollToIndex(int index, float seconds = 0);

    /// Indices bound now, ascending.
    std::vector<int> boundIndices() const;
    /// The cell showing `index`, if it is bound.
    Node* cellAt(int index) const;
    std::size_t pooledCount() const;
    /// Where item `index` starts along the scroll axis, from the content's start (padding
    /// excluded), and its length.
    float offsetOf(int index) const;
    float extentOf(int index) const;

    void load(const eng::Props& props) override;

protected:
    void contentMoved() override;

private:
    bool isVertical() const { return vertical || !horizontal; }
    void sizeContent();
    void place(Node& cell, int index);
    void release(int index);
    std::pair<int, int> visibleRange() const;
    int kindOf(int index) const;

    DataSource source_;
    Shapes shapes_;
    int count_ = 0;
    std::vector<float> offsets_;  // start of each item, then the end of the last plus spacing
    std::map<int, Handle<Node>> bound_;
    std::map<int, int> boundKind_;
    std::map<int, std::vector<Handle<Node>>> pools_;  // by kind
    bool binding_ = false;
};

}  // namespace eng
