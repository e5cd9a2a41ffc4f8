#pragma once

// The parts every sales list page is built from: the header bar with its title and controls, the
// debounced search field, the error view with its retry button and the view of a page past the
// end of a list.

#include "shared/components/kit_icon.h"
#include "shared/widgets/list_header_bar.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/pagination_bar.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QBoxLayout;

namespace tavik {
class Clock;
class IconButton;
class Timer;
}  // namespace tavik

namespace tavik::ventes {

// Centred: an error icon, the message and a "Réessayer" button with a refresh icon.
class SalesErrorView : public QWidget {
    Q_OBJECT
  public:
    SalesErrorView(const QString& message, std::function<void()> onRetry, QWidget* parent = nullptr);
};

// A page past the end of a list: "Cette page est vide", the count that fits on the earlier pages
// (or that nothing is left), "Revenir à la première page" and the pagination bar with no row.
struct PageVideTexts {
    QString restent;  // "Les 90 remboursements tiennent sur les pages précédentes."
    QString aucun;    // "Il n'y a plus aucun remboursement à afficher."
};
QWidget* buildPageVide(qint64 offset, qint64 total, const PageVideTexts& texts,
                       std::function<void()> onFirstPage, std::function<void()> onPrevious,
                       std::function<void()> onNext);

// The empty state of a list: "Aucun résultat" and `searchMessage` under a crossed-out magnifier
// while a search is active, otherwise the list's own icon, title and message.
QWidget* buildSalesEmptyState(bool searching, KitIcon icon, const QString& title, const QString& message,
                              const QString& searchMessage);

// The pagination bar of a list page, its buttons calling the given actions.
PaginationBar* buildSalesPaginationBar(qint64 offset, qint64 shown, qint64 total,
                                       std::function<void()> onPrevious, std::function<void()> onNext);

// A scrolling area for a list's content (inset 24 on the left, top and right, 200 blank at the end).
QWidget* scrollingSalesContent(QList<QWidget*> parts);

// The error message of a failed read: the AppException's message, else "Une erreur est survenue.".
QString salesErrorMessage(const std::exception_ptr& error);

}  // namespace tavik::ventes
