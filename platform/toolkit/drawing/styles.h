#pragma once

#include <array>

namespace zt {

// A numbered style: the colours and border that windows, menus and controls are drawn with.
// The border is drawn `borderWidth` pixels wide, raised: `highlight` along the top and left
// edges and `shadow` along the bottom and right.
struct Style {
    int foreground = 0;
    int background = 7;
    int highlight = 15;
    int shadow = 8;
    int borderWidth = 2;

    friend bool operator==(const Style&, const Style&) = default;
};

// Style 0 is the raised grey look of windows and dialogs; STYLE_DESKTOP is the main screen's
// background (the colour preferences recolour it); STYLE_HOTKEY's foreground is the colour of
// the menus' hot-key letters. The others start as copies of style 0.
constexpr int STYLE_WINDOW = 0;
constexpr int STYLE_DESKTOP = 1;
constexpr int STYLE_HOTKEY = 2;

class StyleTable {
  public:
    static constexpr int COUNT = 32;

    StyleTable() {
        styles_.fill(Style{});
        styles_[STYLE_DESKTOP].background = 8;
        styles_[STYLE_HOTKEY].foreground = 4;
    }

    // Styles outside 0-31 read as style 0 and are not written.
    const Style& style(int n) const { return styles_[valid(n) ? n : 0]; }
    void setStyle(int n, const Style& s) {
        if (valid(n))
            styles_[n] = s;
    }
    void copyStyle(int from, int to) { setStyle(to, style(from)); }
    void recolourStyle(int n, int foreground, int background) {
        if (!valid(n))
            return;
        styles_[n].foreground = foreground & 15;
        styles_[n].background = background & 15;
    }

  private:
    static bool valid(int n) { return n >= 0 && n < COUNT; }
    std::array<Style, COUNT> styles_;
};

} // namespace zt
