#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "core/toast/toast_config.h"

class QPushButton;

namespace tavik {

class ElidedLabel;

// The card of one toast: a stripe and an icon in the kind's accent colour, the title and the
// optional description (two lines each, cut with an ellipsis), an optional action button and a
// close button. The card is announced to screen readers as "<kind> : <title>. <description>".
// On a phone-width window it can be swiped away sideways.
class TavikToast : public QWidget {
    Q_OBJECT
  public:
    using Dismiss = std::function<void(const QString& id)>;

    TavikToast(const ToastConfig& toast, Dismiss onDismiss, QWidget* parent = nullptr);

    const ToastConfig& toast() const { return toast_; }
    void setSwipeEnabled(bool enabled) { swipeEnabled_ = enabled; }
    bool isSwipeEnabled() const { return swipeEnabled_; }
    // Horizontal offset of a swipe in progress (the overlay places the card with it).
    qreal swipeOffset() const { return swipeOffset_; }
    // Opacity during the entry fade (the overlay paints the shadow with it).
    qreal opacity() const { return opacity_; }
    void setOpacity(qreal opacity);

    QPushButton* closeButton() const { return close_; }
    QPushButton* actionButton() const { return action_; }

    // "Succès", "Erreur", "Avertissement", "Information", "Notification".
    static QString kindWord(ToastVariant variant);
    // What screen readers announce.
    static QString spokenLabel(const ToastConfig& toast);
    static QColor accentOf(ToastVariant variant, const QWidget* context);

  Q_SIGNALS:
    void swipeMoved();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void settleSwipe();

    ToastConfig toast_;
    Dismiss onDismiss_;
    QPushButton* close_ = nullptr;
    QPushButton* action_ = nullptr;
    bool swipeEnabled_ = false;
    std::optional<qreal> pressX_;
    qreal swipeOffset_ = 0;
    qreal opacity_ = 1;
};

}  // namespace tavik
