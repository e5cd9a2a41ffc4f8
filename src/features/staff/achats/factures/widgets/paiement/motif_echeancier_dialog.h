#pragma once

// The schedule's question before a settled supplier payment is reversed: the reason, 3 characters
// at least once trimmed; closes with it, or with nothing ("Retour"). The invoice page asks with
// its own wording (widgets/dialogs).

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class QLabel;
class QPlainTextEdit;

namespace tavik::achats {

class MotifEcheancierDialog : public QWidget {
    Q_OBJECT
  public:
    explicit MotifEcheancierDialog(QWidget* parent = nullptr);

    QPlainTextEdit* champ() const { return champ_; }
    QLabel* erreur() const { return erreur_; }
    void valider();

  private:
    QPlainTextEdit* champ_;
    QLabel* erreur_;
    QLabel* compteur_;
};

QCoro::Task<std::optional<QString>> askMotifEcheancier(QWidget* context);

}  // namespace tavik::achats
