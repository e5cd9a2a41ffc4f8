#pragma once

#include "platform/state/state.h"

#include <QAbstractButton>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace tavik {
struct AppColors;
}

namespace tavik::pos {

class PosMenuCompositionNotifier;

// The rules of the controls' stepper buttons, for the sheet that shows the controls.

// Where a component sits: its product section and rule, and, inside a menu, the menu section and
// the product it is chosen for.
struct ChoiceControlPlace {
    QString sectionId{};
    QString componentId{};
    qint64 quantiteMin = 0;
    qint64 quantiteMax = 0;
    // Inside a menu only.
    QString menuSectionId{};
    QString productId{};
    // What the row shows beside the control ("Saignant", "Cheddar +1,00 €"): the controls' names.
    QString label{};
};

// The round mark of a required one-choice section, filled with a check mark when chosen.
class ChoiceCheckMark : public QAbstractButton {
    Q_OBJECT
  public:
    explicit ChoiceCheckMark(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {23, 23}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The control of one component in a product sheet: a one-choice mark when the section requires
// exactly one choice (minimum above 0, maximum 1), otherwise a stepper "−" quantity "+". It keeps
// no choice: it reads the composition holder and calls it, and redraws only when what it shows
// changes. After its first frame it registers its section's rule.
class ChoiceControl : public QWidget {
    Q_OBJECT
  public:
    bool isCheck() const { return check_ != nullptr; }
    ChoiceCheckMark* checkMark() const { return check_; }
    QPushButton* minusButton() const { return minus_; }
    QPushButton* plusButton() const { return plus_; }
    QLabel* quantityLabel() const { return quantity_; }

  protected:
    ChoiceControl(Scope scope, ChoiceControlPlace place, QWidget* parent);
    // Called once the derived control exists.
    void start();

    PosMenuCompositionNotifier& composition() const;
    const ChoiceControlPlace& place() const { return place_; }

    virtual void registerRule() = 0;
    virtual void setQuantity(qint64 quantity) = 0;
    virtual void writeMonoSelection() = 0;
    virtual qint64 quantity() const = 0;
    virtual qint64 sectionTotal() const = 0;
    virtual QString monoSelection() const = 0;

  private:
    void refresh();

    Scope scope_;
    ChoiceControlPlace place_;
    ChoiceCheckMark* check_ = nullptr;
    QPushButton* minus_ = nullptr;
    QLabel* quantity_ = nullptr;
    QPushButton* plus_ = nullptr;
};

// A component of a product customised on its own.
class ProduitChoiceControl : public ChoiceControl {
    Q_OBJECT
  public:
    ProduitChoiceControl(Scope scope, ChoiceControlPlace place, QWidget* parent = nullptr);

  protected:
    void registerRule() override;
    void setQuantity(qint64 quantity) override;
    void writeMonoSelection() override;
    qint64 quantity() const override;
    qint64 sectionTotal() const override;
    QString monoSelection() const override;
};

// A component of a product chosen inside a menu.
class MenuChoiceControl : public ChoiceControl {
    Q_OBJECT
  public:
    MenuChoiceControl(Scope scope, ChoiceControlPlace place, QWidget* parent = nullptr);

  protected:
    void registerRule() override;
    void setQuantity(qint64 quantity) override;
    void writeMonoSelection() override;
    qint64 quantity() const override;
    qint64 sectionTotal() const override;
    QString monoSelection() const override;
};

}  // namespace tavik::pos
