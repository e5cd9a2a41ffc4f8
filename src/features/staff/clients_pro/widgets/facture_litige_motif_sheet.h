#pragma once

// Asks why an invoice's reminders are suspended (the customer disputes it): at least three
// characters once trimmed, at most 2000. Gives the reason trimmed, or nothing when cancelled.

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QPlainTextEdit;

namespace tavik::clients_pro {

// The message of a reason that cannot be kept, or nothing.
std::optional<QString> validerMotifLitige(const QString& motif);

class FactureLitigeMotifSheet : public QWidget {
    Q_OBJECT
  public:
    explicit FactureLitigeMotifSheet(const QString& numeroFacture, QWidget* parent = nullptr);

    QPlainTextEdit* field() const { return field_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void valider();

    QPlainTextEdit* field_;
    QLabel* error_;
};

QCoro::Task<std::optional<QString>> showFactureLitigeMotifSheet(QWidget* context, QString numeroFacture);

}  // namespace tavik::clients_pro
