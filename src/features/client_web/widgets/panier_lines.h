#pragma once

// The lines of the cart and wish list pages: the guest's own line (picture, name, price,
// "Détails", remove and, where the table pays at the end, move), another member's section (an
// expandable card with their lines, "Voir" on each) and the small icon buttons they use. The
// lines hold no flow of their own: the page runs the change and tells the line when it is busy,
// so that what follows a change does not depend on a line that the reload takes down.

#include "core/models/shared_cart.h"
#include "shared/components/kit_icon.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVariantAnimation;
class QVBoxLayout;

namespace tavik {
class ProductImage;
struct AppTextStyle;
}  // namespace tavik

namespace tavik::client_web {

// A plain-text label of the cart and wish list pages (wrapping when asked).
QLabel* panierPageLabel(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent,
                        bool wrap = false);

// The view a cart or wish list page shows when its list cannot be loaded, whatever the failure:
// an error icon, the title, the connection hint and a retry button (`namePrefix` + "Error",
// "ErrorTitle", "ErrorSubtitle", "Retry").
QWidget* panierPageErrorState(const QString& title, const QString& subtitle, const QString& retryText,
                              const QString& namePrefix, std::function<void()> retry, QWidget* parent);

// Opens the read-only sheet of a shared-cart line (menu or product), its extras computed; ends
// when the sheet closes.
QCoro::Task<> openCartLineDetails(QWidget* context, Items line);
// The same, started from a tap on the line (the page stays usable meanwhile).
void launchCartLineDetails(QWidget* context, Items line);

// A small icon button on a rounded tinted background; it can be scaled and turned (the move
// button's animation).
class PanierIconButton : public QAbstractButton {
    Q_OBJECT
  public:
    PanierIconButton(KitIcon icon, const QString& toolTip, QSize size, int iconSide,
                     std::optional<QColor> ink = std::nullopt, QWidget* parent = nullptr);

    KitIcon iconKind() const { return icon_; }
    void setMotion(double scale, double degrees);
    double motionScale() const { return scale_; }
    QSize sizeHint() const override { return size_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    KitIcon icon_;
    QSize size_;
    int iconSide_;
    std::optional<QColor> ink_;
    double scale_ = 1;
    double degrees_ = 0;
};

// The round avatar of a member: their initial over a diagonal gradient.
QWidget* panierMemberAvatar(const QString& initial, QWidget* parent);

// The line's picture: the product's address resolved, or the placeholder without a request.
ProductImage* panierLinePicture(const Items& line, const QString& mediaBase, int side, QWidget* parent);

// One line of the guest's own, in the cart.
class PanierMyCartLine : public QFrame {
    Q_OBJECT
  public:
    struct Actions {
        std::function<void()> onRemove;
        std::function<void()> onMove;
        std::function<void()> onDetails;
    };

    PanierMyCartLine(const Items& line, int index, bool paysAtEnd, const QString& mediaBase, Actions actions,
                     QWidget* parent = nullptr);

    const QString& ligneId() const { return ligneId_; }
    int index() const { return index_; }
    bool isBusy() const { return busy_; }
    void setBusy(bool busy);
    // The move button's 700 ms: shrinks to 80 % (200-300 ms), grows by 130 % on top (350-600 ms),
    // turning a full circle from 100 ms.
    void playMoveAnimation();

    PanierIconButton* removeButton() const { return remove_; }
    PanierIconButton* moveButton() const { return move_; }
    QPushButton* detailsButton() const { return details_; }

  private:
    QString ligneId_;
    int index_;
    bool busy_ = false;
    PanierIconButton* remove_;
    PanierIconButton* move_ = nullptr;
    QPushButton* details_;
    QVariantAnimation* moveMotion_ = nullptr;
};

// One line of the wish list: picture, name, price, "Détails", remove and move to the cart.
class WishListLine : public QFrame {
    Q_OBJECT
  public:
    struct Actions {
        std::function<void()> onRemove;
        std::function<void()> onMoveToCart;
        std::function<void()> onDetails;
    };

    WishListLine(const Items& line, int index, const QString& mediaBase, Actions actions,
                 QWidget* parent = nullptr);

    const QString& ligneId() const { return ligneId_; }
    bool isBusy() const { return busy_; }
    void setBusy(bool busy);
    PanierIconButton* removeButton() const { return remove_; }
    PanierIconButton* moveButton() const { return move_; }
    QPushButton* detailsButton() const { return details_; }

  private:
    QString ligneId_;
    bool busy_ = false;
    PanierIconButton* remove_;
    PanierIconButton* move_;
    QPushButton* details_;
};

// Another member's part of the cart: collapsed at first; its lines are built when it opens.
class PanierMemberSection : public QFrame {
    Q_OBJECT
  public:
    PanierMemberSection(const SharedCartSection& section, const QString& mediaBase, bool expanded,
                        std::function<void(bool)> onToggled, std::function<void(const Items&)> onDetails,
                        QWidget* parent = nullptr);

    const QString& clientId() const { return clientId_; }
    // The member's part as shown.
    const SharedCartSection& section() const { return section_; }
    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);
    QAbstractButton* header() const { return header_; }

  private:
    void buildBody();

    SharedCartSection section_;
    QString clientId_;
    QString mediaBase_;
    bool expanded_ = false;
    std::function<void(bool)> onToggled_;
    std::function<void(const Items&)> onDetails_;
    QAbstractButton* header_;
    QWidget* body_ = nullptr;
};

}  // namespace tavik::client_web
