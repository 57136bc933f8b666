#pragma once

#include <functional>

class QAction;
class QMenu;
class QPoint;

// Popup menus whose commands run only once the menu has closed and its
// caller has cleaned up after it (the mark of the pressed cell), so that a
// command finds the window as the menu left it and what it draws stays.

// The command an item runs: chosen in a popup shown by ExecPopup, after the
// popup's clean-up; triggered anywhere else, at once.
void SetPopupCommand(QAction* Item, std::function<void()> Command);

// Shows Menu modally at the screen point At. When it has closed, also after
// an error, CleanUp runs; then the command of the chosen item, if it has one.
// Answers the chosen item (null when none), for menus that run their items
// themselves.
QAction* ExecPopup(QMenu& Menu, const QPoint& At, const std::function<void()>& CleanUp);
