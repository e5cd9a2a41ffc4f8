#pragma once

// A field that opens a list: its label, a thin separator, the value (or "Sélectionnez") and a down
// arrow, all one button.

#include <QPushButton>
#include <QString>

#include <optional>

class QLabel;

namespace tavik {
struct AppColors;
}

namespace tavik::stocks {

// The field's rules, for the sheet of each dialog that holds some.
QString pickerFieldRules(const AppColors& c);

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
