/*
 * Splits the parent's rectangle into columns and rows, then places single cells from that split.
 * CellRect calls Arrangement again for each index and nothing is cached, so the cells of one pass
 * line up only while count, area and the fields stay unchanged. Y grows upwards, so rows are
 * stepped down from the top edge.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::ivec2 GridLayoutGroup::Arrangement(int count, const UIRect& area) const {
    count = std::max(count, 1);
    const int fixed = std::max(constraintCount, 1);
    int columns = 1;
    switch (constraint) {
        case GridConstraint::FixedColumnCount: columns = fixed; break;
        // Rounded up, so the rows never exceed the fixed count: 7 children in 3 rows give (7 + 3 -
        // 1) / 3 = 3 columns.
        case GridConstraint::FixedRowCount: columns = (count + fixed - 1) / fixed; break;
        case GridConstraint::Flexible: {
            // As many cells as fit across what the insets leave, at least one.
            const float width = area.Size().x - padding.left - padding.right;
            const float step = cellSize.x + spacing.x;
            // The last cell has no spacing after it, hence the added spacing: width 320, cells of
            // 100 and spacing 10 give 330 / 110 = 3. The small addition keeps an exact fit from
            // rounding down.
            columns = step > 0.0f ? static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)) : count;
            break;
        }
    }
    columns = std::clamp(columns, 1, count);
    return {columns, (count + columns - 1) / columns};
}

UIRect GridLayoutGroup::CellRect(int index, int count, const UIRect& area) const {
    const glm::ivec2 cells = Arrangement(count, area);
    const glm::vec2 block{cells.x * cellSize.x + (cells.x - 1) * spacing.x,
                          cells.y * cellSize.y + (cells.y - 1) * spacing.y};
    // Negative when the block is larger than the space left; centred, it then overflows both sides
    // equally.
    const glm::vec2 free{area.Size().x - padding.left - padding.right - block.x,
                         area.Size().y - padding.top - padding.bottom - block.y};
    const auto alignment = static_cast<int>(childAlignment);
    const float alongX = static_cast<float>(alignment % 3) * 0.5f;    // left, centre, right
    const float downY = static_cast<float>(alignment / 3) * 0.5f;     // upper, middle, lower
    const float left = area.min.x + padding.left + free.x * alongX;
    const float top = area.max.y - padding.top - free.y * downY;
    const int column = index % cells.x;
    const int row = index / cells.x;
    UIRect cell;
    cell.min.x = left + static_cast<float>(column) * (cellSize.x + spacing.x);
    cell.max.y = top - static_cast<float>(row) * (cellSize.y + spacing.y);
    cell.max.x = cell.min.x + cellSize.x;
    cell.min.y = cell.max.y - cellSize.y;
    return cell;
}

}  // namespace engine
