#pragma once
#include <QString>

class QKeyEvent;

// The text a key press types into a line edit: what the box would insert, or an empty text
// for a key that inserts nothing (a shortcut such as Ctrl+A or Ctrl+Z, a control character,
// a key that moves, deletes or selects). A box that keeps characters out judges this text
// only, so every editing key still reaches the box as in any other box.
QString TypedText(const QKeyEvent& event);
