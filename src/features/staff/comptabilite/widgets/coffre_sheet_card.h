#pragma once

// The card of the vault's dialogs: a rounded card of the theme, the header (title in bold, an
// optional muted line under it, an optional close cross), a body that scrolls inside the card
// when the window is shorter than it, and a footer that stays under it. As wide as the window
// allows up to its maximum width (the whole width on a phone).

#include "shared/components/kit_icon.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tavik {
class IconButton;
}

namespace tavik::comptabilite {

class CoffreSheetCard : public QWidget {
    Q_OBJECT
  public:
    QVBoxLayout* body() const { return body_; }
    QVBoxLayout* footer() const { return footer_; }
    QWidget* bodyContent() const { return bodyContent_; }
    // None when the card was made without one.
    IconButton* closeButton() const { return close_; }
    // Widgets that stay under the header while the body scrolls (a search field, a divider).
    void addFixedUnderHeader(QWidget* first, QWidget* second = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

  protected:
    struct Header {
        QString title;
        std::optional<QString> subtitle{};
        bool closeButton = true;
        // An icon before the title, in its own colour (a result's state).
        std::optional<KitIcon> icon{};
        QColor iconColor{};
    };
    // `maxHeight` 0: as tall as the content (up to the window).
    CoffreSheetCard(const QString& objectName, int maxWidth, Header header, int maxHeight = 0,
                    QWidget* parent = nullptr);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The height the card's parts ask for at `width`, before its maximum.
    int naturalHeight(int width) const;
    void followBodyHeight();

    int maxWidth_;
    int maxHeight_;
    QWidget* header_;
    QWidget* fixed_ = nullptr;
    QScrollArea* scroll_;
    QWidget* bodyContent_;
    QVBoxLayout* body_;
    QWidget* footerHost_;
    QVBoxLayout* footer_;
    IconButton* close_ = nullptr;
};

}  // namespace tavik::comptabilite
