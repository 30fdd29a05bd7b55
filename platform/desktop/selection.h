// The text the user last selected anywhere (the primary selection) or
// copied (the clipboard), read at the moment it is asked for.
#pragma once

#include <QString>

namespace tolkoran {

enum class TextSource { Selection, Clipboard };

struct PickedText {
    QString text;   // empty when there is nothing to translate
    QString reason; // then why, as the end of a sentence ("the clipboard is empty.")
};

// The selection's text, or the clipboard's when the selection holds none;
// the clipboard's alone for TextSource::Clipboard. Text of blanks only
// counts as none. On X11 and elsewhere Qt's clipboard asks the owner of the
// selection now; on Wayland, where a program without the keyboard focus is
// told nothing about the selection, wl-paste (wl-clipboard) is asked.
PickedText PickText(TextSource source);

} // namespace tolkoran
