#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;

namespace tavik {
struct AppColors;
}

namespace tavik::ventes {

// The chips' rules, for the sheet of the page that shows the strip: the chosen chip (its "choisie"
// property) filled, the counts framed.
QString remisesFilterChipsRules(const AppColors& c);

// The usage filters of the discounts list with their counts, in a framed strip that scrolls
// sideways: "Tous", "Utilisées", "Non utilisées", "Partielles". The chosen one is filled; a tap on
// any chip, the chosen one included, calls the action with its status.
class RemisesFilterChips : public QWidget {
    Q_OBJECT
  public:
    RemisesFilterChips(const QMap<QString, qint64>& counts, const QString& current,
                       std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);

    // Shows other counts and another chosen status.
    void setState(const QMap<QString, qint64>& counts, const QString& current);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QList<QPushButton*> chips_;
};

}  // namespace tavik::ventes
