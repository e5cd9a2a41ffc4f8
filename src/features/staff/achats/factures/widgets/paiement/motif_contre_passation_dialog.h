#pragma once

// Asks why a settled supplier payment is reversed; closes with the trimmed reason (3 characters at
// least), or nothing. The schedule and the invoice page word it differently.

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class QLabel;
class QPlainTextEdit;

namespace tavik::achats {

enum class MotifContrePassationVariante { echeancier, facture };

class MotifContrePassationDialog : public QWidget {
    Q_OBJECT
  public:
    explicit MotifContrePassationDialog(MotifContrePassationVariante variante, QWidget* parent = nullptr);

    QPlainTextEdit* champ() const { return champ_; }
    QLabel* erreur() const { return erreur_; }
    void valider();

  private:
    MotifContrePassationVariante variante_;
    QPlainTextEdit* champ_;
    QLabel* erreur_;
    QLabel* compteur_ = nullptr;
};

QCoro::Task<std::optional<QString>> demanderMotifContrePassation(QWidget* context,
                                                                 MotifContrePassationVariante variante);

}  // namespace tavik::achats
