#pragma once
// A scroll view over many rows that keeps only the visible cells alive. The data source says
// how many items there are, makes a cell under the content, and binds a cell to an index;
// cells scrolled out of view go back to a pool and are rebound to other indices. A reused
// cell is bound while inactive and then activated; a new one is made (active) and then bound.
// Cells are equally long along the scroll axis; the content is sized to hold every item.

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

    float cellExtent = 100;  // height of a row (width of a column when horizontal)
    float spacing = 0;
    Padding padding;

    void setDataSource(DataSource source);
    /// Re-reads the count and rebinds every visible cell.
    void reload();
    /// Brings item `index` to the start of the viewport (clamped to the ends).
    void scrollToIndex(int index, float seconds = 0);

    /// Indices bound now, ascending.
    std::vector<int> boundIndices() const;
    /// The cell showing `index`, if it is bound.
    Node* cellAt(int index) const;
    std::size_t pooledCount() const { return pool_.size(); }

    void load(const eng::Props& props) override;

protected:
    void contentMoved() override;

private:
    bool isVertical() const { return vertical || !horizontal; }
    void sizeContent();
    void place(Node& cell, int index);
    void release(int index);
    std::pair<int, int> visibleRange() const;

    DataSource source_;
    int count_ = 0;
    std::map<int, Handle<Node>> bound_;
    std::vector<Handle<Node>> pool_;
    bool binding_ = false;
};

}  // namespace eng
