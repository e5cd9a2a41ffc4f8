#pragma once

// The collapsible cards of the happy-hour page: a title row whose whole width (and its chevron,
// up while open) opens or closes the card, and the card "INFOS UTILES" built on it.

#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace tavik {
class IconButton;
}

namespace tavik::etablissement {

class HappyHourCardHeader : public QWidget {
    Q_OBJECT

  public:
    HappyHourCardHeader(const QString& title, bool open, QWidget* parent = nullptr);

    bool isOpen() const { return open_; }
    void setOpen(bool open);

  Q_SIGNALS:
    void toggled(bool open);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void flip();

    bool open_;
    IconButton* chevron_;
};

// "INFOS UTILES": how to set the hours and tables, and how to enter a happy hour past midnight.
// Open at first.
class HappyHourInfoSection : public QWidget {
    Q_OBJECT

  public:
    explicit HappyHourInfoSection(QWidget* parent = nullptr);

    HappyHourCardHeader* header() const { return header_; }
    bool isOpen() const;

  private:
    HappyHourCardHeader* header_;
    QWidget* text_;
};

// A column inside a card: the header, then what the card shows.
QVBoxLayout* happyHourCardColumn(QWidget* content);

}  // namespace tavik::etablissement
