#pragma once

// The dialog in which an exceptional closure is created or edited: its first and last day, the
// message shown to customers and the two blockings. It checks the form, sends it through the
// closures controller and shows the server's refusals in the form; it closes with true once saved.

#include "features/staff/settings/models/resto_closure.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>
#include <QDate>

#include <optional>

class QLabel;
class QAbstractButton;
class QPushButton;

namespace tavik {
class AppException;
class KitTextField;
class SettingsSwitchRow;
class TavikSheetFooter;
}  // namespace tavik

namespace tavik::settings {

struct ClosureSheetMessages {
    // "Cette période chevauche la fermeture du 24/12/2026 au 02/01/2027".
    static QString chevauchement(const QDate& debut, const QDate& fin);
};

class ClosureEditSheet : public KitCard {
    Q_OBJECT
  public:
    ClosureEditSheet(Scope scope, std::optional<RestoClosure> existante, QWidget* parent = nullptr);

    QDate debut() const { return debut_; }
    QDate fin() const { return fin_; }
    bool isSaving() const { return saving_; }
    std::optional<QString> dateError() const { return dateError_; }
    std::optional<QString> blocageError() const { return blocageError_; }
    // The days the pickers offer.
    QDate premiereDate() const;
    QDate derniereDate() const { return premiereDate().addYears(3); }
    // Sets a day as the picker would (first day: the last one follows when earlier).
    void choisirJour(bool premier, const QDate& day);

  private:
    QCoro::Task<> choisirDate(bool premier);
    bool valider();
    void enregistrer();
    void afficherErreurServeur(const AppException& error);
    std::optional<RestoClosure> chevauchementConnu() const;
    void refresh();

    Scope scope_;
    std::optional<RestoClosure> existante_;
    QDate today_;
    QDate debut_;
    QDate fin_;
    bool bloqueReservations_ = true;
    bool bloqueCommandes_ = true;
    bool saving_ = false;
    std::optional<QString> dateError_;
    std::optional<QString> blocageError_;

    QAbstractButton* close_;
    QPushButton* debutBox_;
    QPushButton* finBox_;
    QWidget* dateErrorRow_;
    QLabel* dateErrorText_;
    KitTextField* message_;
    SettingsSwitchRow* reservations_;
    SettingsSwitchRow* commandes_;
    QWidget* blocageErrorRow_;
    QLabel* blocageErrorText_;
    TavikSheetFooter* footer_;
};

// Opens the sheet as a centred dialog: true once saved, false after "Annuler" or the close
// button, nothing after a click outside.
QCoro::Task<std::optional<bool>> showClosureEditSheet(QWidget* context, Scope scope,
                                                      std::optional<RestoClosure> existante = std::nullopt);

}  // namespace tavik::settings
