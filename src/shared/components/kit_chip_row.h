#pragma once

// One kit chip per value, in rows that wrap, without check mark: the one equal to the selected
// value highlighted (none when no chip holds it); choosing a chip reports its value, and the owner
// says which one is selected (the booking rules' delays, a hold link's lifetime).

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

namespace tavik {

class KitChip;

class KitChipRow : public QWidget {
    Q_OBJECT
  public:
    // Each chip named `namePrefix` and its value ("holdTtl_30").
    KitChipRow(const QList<std::pair<int, QString>>& chips, const QString& namePrefix,
               QWidget* parent = nullptr);
    void setSelectedValue(int value);
    void onChosen(std::function<void(int)> chosen) { chosen_ = std::move(chosen); }
    QList<KitChip*> chips() const { return chips_; }

  private:
    QList<KitChip*> chips_;
    QList<int> values_;
    std::function<void(int)> chosen_;
};

}  // namespace tavik
