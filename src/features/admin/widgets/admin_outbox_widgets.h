#pragma once

#include "features/admin/models/admin_outbox.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "shared/widgets/tap_area.h"

#include <QColor>

#include <functional>
#include <optional>

class QPushButton;

namespace tavik {
class KitButton;
}

namespace tavik::admin {

// A counter of the accounting health page: the count in large bold figures over its label; a tap
// lists that status. Selected, it takes its colour's tint and border.
class AdminOutboxCounterTile : public TapArea {
    Q_OBJECT
  public:
    AdminOutboxCounterTile(const QString& label, qint64 count, std::optional<QColor> color,
                           const QString& statut, bool selected, std::function<void()> onTap,
                           QWidget* parent = nullptr);

    qint64 count() const { return count_; }
    // The status the tile lists.
    const QString& statut() const { return statut_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString label_;
    qint64 count_;
    std::optional<QColor> color_;
    QString statut_;
    bool selected_;
};

// The cause of an item's last failure: tinted in the danger colour when Tavik gave up on it
// (status "FAILED"), in the warning colour while another attempt is planned.
class AdminOutboxCauseBlock : public QWidget {
    Q_OBJECT
  public:
    AdminOutboxCauseBlock(const QString& error, bool failedForGood, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor tint_;
};

// One queued item: its operation and restaurant, the status chip, the cause, the dates and
// attempts, and "Relancer" while it is not generated. A tap opens its sheet.
class AdminOutboxEntryCard : public AdminPanelCard {
    Q_OBJECT
  public:
    AdminOutboxEntryCard(const AdminOutboxEntry& entry, std::function<void()> onOpen,
                         std::function<void()> onRetry, QWidget* parent = nullptr);

    const QString& entryId() const { return id_; }
    // None for a generated item.
    KitButton* retryButton() const { return retry_; }
    // Enabled only while nothing runs; the spinner only on the item being retried.
    void followActions(bool idle, bool retryingThis);

  private:
    QString id_;
    KitButton* retry_ = nullptr;
};

// "dd/MM/yyyy à HH:mm" in local time.
QString outboxLocalDateTime(const QDateTime& instant);

}  // namespace tavik::admin
