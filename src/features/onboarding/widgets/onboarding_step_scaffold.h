#pragma once

// The common layout of the onboarding's set-up steps and their action button.

#include "shared/components/kit_icon.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavik {
class Spinner;
}

namespace tavik::onboarding {

struct OnboardingBullet {
    KitIcon icon;
    QString text;
    std::optional<QString> lead{};  // shown first in semi-bold, then a blank
};

// Top to bottom: the icon on a tile tinted with the primary colour, the title, the introduction
// in the muted colour, one row per bullet, then the optional bottom component.
class OnboardingStepScaffold : public QWidget {
    Q_OBJECT
  public:
    OnboardingStepScaffold(const QString& title, const QString& intro, KitIcon icon,
                           const QList<OnboardingBullet>& bullets, QWidget* bottom = nullptr,
                           QWidget* parent = nullptr);
};

// Full width, 48 high: filled in the primary colour, or outlined in it at 60 %; the icon then the
// label (cut with an ellipsis); while loading a small ring instead, and disabled.
class OnboardingCtaButton : public QAbstractButton {
    Q_OBJECT
  public:
    OnboardingCtaButton(const QString& label, std::function<void()> action, KitIcon icon, bool primary = true,
                        QWidget* parent = nullptr);
    void setLoading(bool loading);
    bool isLoading() const { return loading_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    KitIcon icon_;
    bool primary_;
    bool loading_ = false;
    Spinner* spinner_;
};

}  // namespace tavik::onboarding
