#pragma once

// A field that opens a list: its label, a thin separator, the value (or "Sélectionnez") and a down
// arrow, all one button.

#include <QPushButton>

#include <optional>

class QLabel;

namespace tavik::stocks {

class PickerField : public QPushButton {
    Q_OBJECT
  public:
    explicit PickerField(const QString& label, QWidget* parent = nullptr);

    // None or an empty text shows "Sélectionnez".
    void setValue(const std::optional<QString>& value);
    QString shownValue() const;

  private:
    QLabel* value_;
};

}  // namespace tavik::stocks
