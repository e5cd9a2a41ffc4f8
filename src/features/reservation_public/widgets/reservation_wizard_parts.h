#pragma once

// The small pieces the booking wizard's steps share: the step bars, the text button, the warning
// banner and the empty and error bodies.

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <functional>

namespace tavik::reservation_public {

// One bar per step, equal widths, 6 high, 6 apart; the steps up to the current one in the primary
// colour, the others in the border colour.
class ReservationStepIndicator : public QWidget {
    Q_OBJECT
  public:
    ReservationStepIndicator(int currentStep, int stepCount = 4, QWidget* parent = nullptr);
    void setCurrentStep(int step);
    int currentStep() const { return current_; }
    QSize sizeHint() const override { return {240, 6}; }
    QSize minimumSizeHint() const override { return {stepCount_ * 12, 6}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int current_;
    int stepCount_;
};

// A full-width text button 44 high in the secondary text colour; inert without an action.
class ReservationSecondaryButton : public QAbstractButton {
    Q_OBJECT
  public:
    ReservationSecondaryButton(const QString& label, std::function<void()> action, QWidget* parent = nullptr);
    void setAction(std::function<void()> action);
    bool hasAction() const { return static_cast<bool>(action_); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::function<void()> action_;
};

// Warning colours, a warning icon and the message.
QWidget* reservationWarningBanner(const QString& message, QWidget* parent);
// A muted calendar icon, the message centred, and a text button.
QWidget* reservationEmptyBody(const QString& message, const QString& actionLabel,
                              std::function<void()> action, QWidget* parent);
// An error icon, the message centred, and "Réessayer".
QWidget* reservationErrorBody(const QString& message, std::function<void()> retry, QWidget* parent);

}  // namespace tavik::reservation_public
