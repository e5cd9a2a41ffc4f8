#pragma once

#include <QFrame>

class QLabel;

namespace tavik::qr_codes {

// One counter of the QR codes page: a small label above a large number, and under it, when given,
// a small line saying what the number holds.
class QrCodesStatCard : public QFrame {
    Q_OBJECT
  public:
    QrCodesStatCard(const QString& label, const QString& value, QWidget* parent = nullptr);
    void setValue(const QString& value);
    QString value() const;
    // Hidden while empty.
    void setDetail(const QString& detail);

  private:
    QLabel* value_;
    QLabel* detail_;
};

}  // namespace tavik::qr_codes
