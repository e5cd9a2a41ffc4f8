#pragma once

// A rounded chip of the stock pickers: outlined, or filled in the primary colour when selected.

#include <QPushButton>
#include <QString>

namespace tavik {
struct AppColors;
}

namespace tavik::stocks {

// The chips' rules, for the sheet of each page or dialog that holds some.
QString choiceChipRules(const AppColors& c);

class ChoiceChip : public QPushButton {
    Q_OBJECT
  public:
    explicit ChoiceChip(const QString& text, bool selected = false, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

  private:
    void restyle();
    bool selected_;
};

}  // namespace tavik::stocks
