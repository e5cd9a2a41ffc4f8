#pragma once

#include <QWidget>

#include <optional>

class QLabel;

namespace tavik::admin {

// A field of the back-office forms under its label (12 pt medium, secondary colour, 4 px above
// the field), with an optional help text under it (13 pt, hint colour).
class AdminLabeledField : public QWidget {
    Q_OBJECT
  public:
    AdminLabeledField(const QString& label, QWidget* field, const std::optional<QString>& help = std::nullopt,
                      QWidget* parent = nullptr);

    QLabel* label() const { return label_; }
    QWidget* field() const { return field_; }

  private:
    QLabel* label_;
    QWidget* field_;
};

}  // namespace tavik::admin
