#pragma once

// The states a list of the catalogue's pickers and sheets shows besides its data: a centred
// progress indicator while it loads, a short centred text when it is empty, and the failure with a
// retry.

#include <QWidget>

#include <exception>
#include <functional>

namespace tavik::catalogue {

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

// A centred progress indicator.
QWidget* catalogueListLoading(QWidget* parent = nullptr);
// One centred text in a muted style.
QWidget* catalogueListEmpty(const QString& text, QWidget* parent = nullptr);

}  // namespace tavik::catalogue
