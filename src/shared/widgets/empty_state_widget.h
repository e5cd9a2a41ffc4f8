#pragma once

#include <QString>
#include <QWidget>

#include <optional>

#include "shared/components/kit_icon.h"

class QLabel;

namespace tavik {

// What a list or a page shows when it has nothing to show (or failed): a large icon in the hint
// colour, a title, and a message when there is one, centred with room around them.
class EmptyStateWidget : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kIconSize = 64;

    EmptyStateWidget(KitIcon icon, const QString& title, const std::optional<QString>& message = std::nullopt,
                     QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    const std::optional<QString>& message() const { return message_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void refresh();

    KitIcon icon_;
    QString title_;
    std::optional<QString> message_;
    QLabel* iconLabel_;
    QLabel* titleLabel_;
    QLabel* messageLabel_ = nullptr;
};

}  // namespace tavik
