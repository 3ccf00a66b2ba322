/*
 * Derives the dialog title and list styles from the window style when the widget set is built.
 */
#include "platform/toolkit/widgets/widgets.h"

#include "platform/toolkit/widgets/dialog.h"

namespace zt {

Widgets::Widgets(Toolkit& toolkit) : toolkit_(toolkit), windows_(toolkit) {
    StyleTable& styles = toolkit_.styles();
    // Starts as a copy, so only the two colours differ.
    Style title = styles.style(STYLE_WINDOW);
    title.foreground = 15;
    title.background = 1;
    styles.setStyle(STYLE_DIALOG_TITLE, title);
    Style list = styles.style(STYLE_WINDOW);
    list.foreground = 0;
    list.background = 15;
    styles.setStyle(STYLE_LIST, list);
}

} // namespace zt
