#pragma once

// "Nouveau consommateur": adds a person allowed to consume on a professional customer's account.
// Checks its fields, sends one creation, and tells its opener whether a consumer was created.

#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;

namespace tavik {
class KitTextField;
class TavikSheetFooter;
}  // namespace tavik

namespace tavik::clients_pro {

class CreateConsommateurSheet : public QWidget {
    Q_OBJECT
  public:
    CreateConsommateurSheet(Scope scope, QString clientProId, QString raisonSociale,
                            QWidget* parent = nullptr);

  private:
    void onSubmit();
    void render();

    Scope scope_;
    QString clientProId_;
    KitTextField* prenom_;
    KitTextField* nom_;
    KitTextField* email_;
    KitTextField* telephone_;
    TavikSheetFooter* footer_;
    // The checks made here before sending; none for a field that passed.
    std::optional<QString> nomError_;
    std::optional<QString> emailError_;
    std::optional<QString> telephoneError_;
};

// True once a consumer is created, false on "Annuler", nothing when dismissed otherwise.
QCoro::Task<std::optional<bool>> showCreateConsommateurSheet(QWidget* context, Scope scope,
                                                             QString clientProId, QString raisonSociale);

}  // namespace tavik::clients_pro
