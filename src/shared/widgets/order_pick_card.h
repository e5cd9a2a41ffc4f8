#pragma once

// One order in a sheet that picks an order: its title and status badge over its date and amount.
// A click anywhere on the card closes the sheet holding it with the order. The caller words and
// colours the badge (each sheet has its own status texts).

#include <QFrame>
#include <QString>

#include <any>

class QLabel;

namespace tavik {

class OrderPickCard : public QFrame {
  public:
    struct Texts {
        QString title;
        QString date;
        QString amount;
    };

    // `name` is the card's object name; its title, badge and amount are named after it
    // ("<name>Title", "<name>Badge", "<name>Amount"). `sheet` is the sheet closed with `order`.
    OrderPickCard(const QString& name, const Texts& texts, std::any order, QWidget* sheet, QWidget* parent);

    QLabel* badge() const { return badge_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    std::any order_;
    QWidget* sheet_;
    QLabel* badge_;
};

}  // namespace tavik
