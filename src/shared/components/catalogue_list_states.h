#pragma once

// The states a list of the catalogue's pickers and sheets shows besides its data: a centred
// progress indicator while it loads, a short centred text when it is empty, and the failure with a
// retry.

#include "theme/app_colors.h"

#include <QWidget>

#include <exception>
#include <functional>

class QFrame;
class QScrollArea;
class QVBoxLayout;

namespace tavik {

// "Vérifiez votre connexion et réessayez." for a network failure, "Une erreur est survenue.
// Réessayez dans un moment." for any other.
QString listFailureLine(const std::exception_ptr& error);

// An error icon, the title naming the list, the failure's line and a filled "Réessayer".
class CatalogueListError : public QWidget {
    Q_OBJECT
  public:
    CatalogueListError(const QString& title, const std::exception_ptr& error, std::function<void()> onRetry,
                       QWidget* parent = nullptr);
};

// The place of a list that shows one of its states at a time: each `show` replaces what was there.
class CatalogueListSlot : public QWidget {
    Q_OBJECT
  public:
    explicit CatalogueListSlot(QWidget* parent = nullptr);
    void show(QWidget* content);
    QWidget* current() const { return current_; }

  private:
    QWidget* current_ = nullptr;
};

// A header of the list sheets: the title and a close icon that closes the sheet with nothing.
QWidget* catalogueSheetHeader(const QString& title, QWidget* sheet);

// The tiles' rules, for the one sheet of the sheet that lists them.
QString catalogueListTileRules(const AppColors& c);

// A bordered tile of a list that runs `onTap` when clicked anywhere; the caller fills its column.
QWidget* catalogueListTile(const QString& objectName, std::function<void()> onTap, QVBoxLayout** column);

// Makes `area` (a new one when null) a transparent vertical scroller of `body`.
QScrollArea* catalogueScrollArea(QWidget* body, QScrollArea* area = nullptr);

// An area that runs `onTap` when clicked anywhere (a pointing hand over it).
QFrame* catalogueTapArea(std::function<void()> onTap);

// The rows, thin lines between them, in a transparent vertical scroller.
QScrollArea* catalogueRowList(const QList<QWidget*>& rows);

// The column of a picker's card: `height` tall with the card's room for its shadow taken off.
QVBoxLayout* cataloguePickerColumn(QWidget* body, int height);

// A centred progress indicator.
QWidget* catalogueListLoading(QWidget* parent = nullptr);
// One centred text in a muted style.
QWidget* catalogueListEmpty(const QString& text, QWidget* parent = nullptr);

}  // namespace tavik
