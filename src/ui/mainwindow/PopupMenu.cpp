/*
 * Keeps each item's command in a child object of the item, so it goes when the item goes. While
 * ExecPopup shows a menu, the OpenPopups counter holds triggered commands back; ExecPopup then
 * runs the chosen one after the clean-up.
 */
#include "ui/mainwindow/PopupMenu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace {

// While a popup of ExecPopup is open, its items' commands wait for its end.
int OpenPopups = 0;

class TPopupCommand : public QObject {
 public:
  std::function<void()> Command;
};

TPopupCommand* CommandOf(QAction* Item) {
  return Item ? Item->findChild<TPopupCommand*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

void SetPopupCommand(QAction* Item, std::function<void()> Command) {
  if (!Item) return;
  TPopupCommand* Holder = CommandOf(Item);
  // Connected once per item; setting a command again only replaces it.
  if (!Holder) {
    Holder = new TPopupCommand();
    Holder->setParent(Item);
    QObject::connect(Item, &QAction::triggered, Holder, [Holder] {
      if (OpenPopups == 0 && Holder->Command) Holder->Command();
    });
  }
  Holder->Command = std::move(Command);
}

QAction* ExecPopup(QMenu& Menu, const QPoint& At, const std::function<void()>& CleanUp) {
  // Becomes null if the clean-up deletes the item.
  QPointer<QAction> Chosen;
  ++OpenPopups;
  try {
    Chosen = Menu.exec(At);
  } catch (...) {
    --OpenPopups;
    CleanUp();
    throw;
  }
  --OpenPopups;
  CleanUp();
  if (TPopupCommand* Holder = CommandOf(Chosen.data()); Holder && Holder->Command) Holder->Command();
  return Chosen.data();
}
