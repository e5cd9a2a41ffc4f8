#pragma once

// What both group pages show: the error state with its retry, the reserved-access view, the
// read-only banner, the current and not-linked badges, the establishment's pastille and the frame
// of their confirmations.

#include "shared/components/etablissement_pastille.h"
#include "shared/widgets/retry_error_state.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>

class QStackedWidget;

namespace tavik {
struct AppColors;
struct ConfirmQuestion;
}  // namespace tavik

namespace tavik::groupe {

// The group's screens badge an establishment as the switcher does.
using GroupePastille = EtablissementPastille;

// An error icon, the message and "Réessayer".
class GroupeErrorState : public RetryErrorState {
    Q_OBJECT
  public:
    GroupeErrorState(const QString& message, std::function<void()> retry, QWidget* parent = nullptr);
};

// "Accès réservé" with a padlock and the reason.
QWidget* groupeAccesReserve(const QString& message, QWidget* parent);

// "Vue de pilotage — lecture seule. ..." across the page, painted by the page's sheet from the rules
// below.
class GroupeLectureSeuleBanner : public QWidget {
    Q_OBJECT
  public:
    explicit GroupeLectureSeuleBanner(QWidget* parent = nullptr);
};
QString groupeLectureSeuleBannerRules(const AppColors& c);

// The check of the current establishment and the padlock of one the user is not linked to.
QWidget* badgeCourant(QWidget* parent);
QWidget* badgeNonRattache(QWidget* parent);

// The pieces of the group pages' frame: a page on the background colour, a centred spinner, a
// 1-px divider, a bordered card with corners of 16, and the swap of what a stack shows (the
// former one deleted).
void groupePageBackground(QWidget* page);
QWidget* groupeSpinner(QWidget* parent);
class GroupeCadre : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
void groupeMontrer(QStackedWidget* stack, QWidget*& current, QWidget* shown);

// A group confirmation in a centred dialog on the confirmations' card; true only on confirm.
QCoro::Task<bool> showGroupeConfirm(QWidget* context, ConfirmQuestion question);

}  // namespace tavik::groupe
