#pragma once

// The parts every server-paged list page is built from: the error view with its retry button, the
// view of a page past the end of a list, the empty state while a search is active or not, and the
// pagination bar wired to the list's actions.

#include "shared/components/kit_icon.h"
#include "shared/widgets/pagination_bar.h"

#include <QString>
#include <QWidget>

#include <exception>
#include <functional>

namespace tavik {

// Centred: an error icon, the message and a "Réessayer" button with a refresh icon.
class ListErrorView : public QWidget {
    Q_OBJECT
  public:
    ListErrorView(const QString& message, std::function<void()> onRetry, QWidget* parent = nullptr);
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
QWidget* buildListEmptyState(bool searching, KitIcon icon, const QString& title, const QString& message,
                             const QString& searchMessage);

// The pagination bar of a list page, its buttons calling the given actions.
PaginationBar* buildListPaginationBar(qint64 offset, qint64 shown, qint64 total,
                                      std::function<void()> onPrevious, std::function<void()> onNext);

// The error message of a failed read: the AppException's message, else "Une erreur est survenue.".
QString listErrorMessage(const std::exception_ptr& error);

}  // namespace tavik
