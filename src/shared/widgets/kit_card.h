#pragma once

#include <QColor>
#include <QWidget>

namespace tavik {

// A raised card that holds one content widget: a fill from the theme, a 1-px border in the border
// colour, rounded corners and a soft shadow, with room left around it for the shadow. The editing
// and warning sheets, the date-range picker and the ticket preview sit in one.
class KitCard : public QWidget {
    Q_OBJECT
  public:
    enum class Fill { card, surface, paper };
    static constexpr int kShadowRoom = 16;

    // `maxCardWidth` bounds the card itself (shadow room excluded); 0 for no bound.
    KitCard(QWidget* content, Fill fill, int maxCardWidth = 0, int radius = 20, QWidget* parent = nullptr);

    QWidget* content() const { return content_; }

  protected:
    // For cards that build their content themselves (setContent, which replaces and deletes any
    // content shown before).
    KitCard(Fill fill, int maxCardWidth, int radius, QWidget* parent);
    void setContent(QWidget* content);

  public:
    QColor fillColor() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* content_;
    Fill fill_;
    int radius_;
};

}  // namespace tavik
