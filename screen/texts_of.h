#pragma once

#include <functional>

namespace zt {

// Texts made from a value, made again only when the value differs from the one they were
// made from (by `Same`, which must tell apart any two values whose texts differ). Formatting a
// record's values costs more than drawing the few of them that change, so a data window
// formats only what a packet changed.
template <typename Value, typename Texts, typename Same = std::equal_to<Value>> class TextsOf {
  public:
    template <typename Format> const Texts& of(const Value& value, Format format) {
        if (!made_ || !Same{}(value, value_)) {
            texts_ = format(value);
            value_ = value;
            made_ = true;
        }
        return texts_;
    }

  private:
    Value value_{};
    Texts texts_{};
    bool made_ = false;
};

} // namespace zt
