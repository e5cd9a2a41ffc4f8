#pragma once

// Asks, before a settled supplier payment is reversed, for the reason the server records with the
// reversing entry. The field is checked only when "Contre-passer" is pressed; the dialog closes
// with the trimmed reason (3 characters at least), or with nothing.

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QPlainTextEdit;

namespace tavik::achats {

class MotifContrePassationDialog : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLargeur = 460;
    static constexpr int kMotifMax = 500;

    explicit MotifContrePassationDialog(QWidget* parent = nullptr);

    QPlainTextEdit* motif() const { return motif_; }
    QLabel* erreur() const { return erreur_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void confirmer();

    QPlainTextEdit* motif_ = nullptr;
    QLabel* erreur_ = nullptr;
};

// The reason trimmed, or nothing when the dialog was closed otherwise.
QCoro::Task<std::optional<QString>> askMotifContrePassationPaiement(QWidget* context);

}  // namespace tavik::achats
