/*
 * Stores what a field shows under one integer made of row and column: row 3, column 7 becomes 775,
 * which division and remainder by 256 split again.
 */
#include "screen/drawn_fields.h"

#include <utility>

namespace zt {

const ShownText* DrawnFields::shown(int row, int col) const {
    const auto found = fields_.find(key(row, col));
    return found == fields_.end() ? nullptr : &found->second;
}

void DrawnFields::remember(int row, int col, ShownText shown) {
    fields_[key(row, col)] = std::move(shown);
}

void DrawnFields::forgetRightOf(int row, int col) {
    std::erase_if(fields_, [&](const auto& field) {
        return field.first / ROW_KEYS == row && field.first % ROW_KEYS > col;
    });
}

} // namespace zt
