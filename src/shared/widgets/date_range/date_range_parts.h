#pragma once

#include <QAbstractButton>
#include <QDate>
#include <QDateTime>
#include <QWidget>

#include <functional>

#include "shared/widgets/date_range/date_range_model.h"

namespace tavik {

class KitTextField;

// A labelled date of the picker ("Début" or "Fin"), a kit text field: the label above, the date
// in a box outlined in the primary colour while it is the active end. A click on it makes it the
// active end; a day typed in it ("01122026", "01/12/2026") is reported once whole.
class DateRangeChip : public QWidget {
    Q_OBJECT
  public:
    DateRangeChip(const QString& label, QWidget* parent = nullptr);

    // Shown unless a day is being typed in it.
    void setDate(const QString& date);
    void setActive(bool active);
    bool isActive() const { return active_; }
    const QString& label() const { return label_; }
    QString text() const;
    KitTextField* field() const { return field_; }

  Q_SIGNALS:
    void activated();
    void dayTyped(const QDate& day);

  protected:
    // A click on its label makes it the active end too.
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void readTyped(bool finished);

    QString label_;
    KitTextField* field_;
    QString shown_;
    bool active_ = false;
};

// One ready-made period: a row of the vertical list (a bar on its left edge when selected) or a
// pill of the horizontal row.
class DateRangePresetOption : public QAbstractButton {
    Q_OBJECT
  public:
    enum class Shape { row, pill };

    DateRangePresetOption(PresetPlage preset, Shape shape, QWidget* parent = nullptr);

    PresetPlage preset() const { return preset_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PresetPlage preset_;
    Shape shape_;
    bool selected_ = false;
};

// The days of one month under their weekday initials, drawn by the position of each day in the
// selection; a tap on a day that can be picked reports it.
class DateRangeMonthGrid : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kCellHeight = 40;
    static constexpr int kCircle = 36;
    static constexpr int kHeaderHeight = 28;

    // `model` and `now` are the picker's: read at each paint.
    DateRangeMonthGrid(const DateRangeModel* model, std::function<QDateTime()> now,
                       QWidget* parent = nullptr);

    void setMonth(const QDate& month);
    QDate month() const { return month_; }
    // Where a day of the month is drawn; empty for a day of another month.
    QRect cellRect(const QDate& day) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  Q_SIGNALS:
    void dayTapped(const QDate& day);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    const DateRangeModel* model_;
    std::function<QDateTime()> now_;
    QDate month_;
};

}  // namespace tavik
