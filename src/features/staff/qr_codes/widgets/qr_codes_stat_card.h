#pragma once

#include <QFrame>

class QLabel;

namespace tavik::qr_codes {

// One counter of the QR codes page: a small label above a large number.
class QrCodesStatCard : public QFrame {
    Q_OBJECT
  public:
    QrCodesStatCard(const QString& label, const QString& value, QWidget* parent = nullptr);
    void setValue(const QString& value);
    QString value() const;

  private:
    QLabel* value_;
};

}  // namespace tavik::qr_codes
