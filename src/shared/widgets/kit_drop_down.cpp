#include "shared/widgets/kit_drop_down.h"

#include "shared/utils/painted_text.h"
#include "shared/widgets/wheel_scroll_policy.h"
#include "theme/app_colors.h"
#include "theme/context_extensions.h"

#include <QAbstractItemView>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace tavik {

namespace {

// The popup's corners, as its frame in the application's sheet draws them.
constexpr qreal kCornerRadius = 12;
constexpr char kSurfacePainted[] = "kitSurfacePainted";
// The kit's menu rows (the popover's entries): 40 high, the text 12 in, the row under the pointer
// or the keyboard on a rounded wash.
constexpr int kRowHeight = 40;
constexpr int kRowInset = 12;
constexpr qreal kRowRadius = 8;

class KitDropDownRowDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        return {option.fontMetrics.horizontalAdvance(text) + 2 * kRowInset, kRowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const AppColors& c = colors(option.widget);
        const bool enabled = index.flags().testFlag(Qt::ItemIsEnabled);
        const bool current = enabled && option.state.testFlag(QStyle::State_Selected);
        painter->save();
        if (current) {
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(c.accentSoft);
            painter->drawRoundedRect(QRectF(option.rect), kRowRadius, kRowRadius);
        }
        painter->setPen(!enabled ? c.textTertiary : current ? c.accent : c.textPrimary);
        const QRect box = option.rect.adjusted(kRowInset, 0, -kRowInset, 0);
        const QString text = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(),
                                                           Qt::ElideRight, box.width());
        paintText(*painter, option.font, box, Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->restore();
    }
};

// Paints the popup's surface as the kit's cards are painted, in place of the square frame the
// style gives Qt's popup window.
class PopupSurfacePainter : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) {
            return false;
        }
        auto* popup = static_cast<QWidget*>(watched);
        const AppColors& c = colors(popup);
        QPainter painter(popup);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(c.border, 1));
        painter.setBrush(c.popover);
        painter.drawRoundedRect(QRectF(popup->rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius,
                                kCornerRadius);
        return true;
    }
};

void fitComboPopupInWindow(QComboBox* box) {
    QAbstractItemView* list = box->view();
    QWidget* popup = list->window();
    if (popup == box->window() || !popup->isVisible()) {
        return;
    }
    const QRect area(box->window()->mapToGlobal(QPoint(0, 0)), box->window()->size());
    int rows = 0;
    for (int row = 0; row < box->count(); ++row) {
        rows += std::max(0, list->sizeHintForRow(row));
    }
    // Qt shows its scroll arrows when its own first guess at the height is short of the rows; they
    // take room from the list, which then scrolls behind them. What the popup draws around its
    // entries (its frame and padding, the list's margins) is measured with the popup's parts laid
    // out as they are now, the arrows left out.
    if (popup->layout()) {
        popup->layout()->activate();
    }
    int chrome = popup->height() - list->viewport()->height();
    QList<QWidget*> arrows;
    for (QWidget* part : popup->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (part != list && part->inherits("QComboBoxPrivateScroller")) {
            arrows.append(part);
            if (part->isVisible()) {
                chrome -= part->height();
            }
        }
    }
    const bool allFit = rows + chrome <= area.height();
    if (allFit) {
        // A list that holds all its entries has nothing to scroll to.
        for (QWidget* arrow : arrows) {
            arrow->hide();
        }
    }
    const int height = std::min(rows + chrome, area.height());
    const int width = std::min(popup->width(), area.width());
    int top = popup->y();
    if (top + height > area.bottom() + 1) {
        // Above the field when it does not fit below, else as low as the window allows.
        const int above = box->mapToGlobal(QPoint(0, 0)).y() - height;
        top = above >= area.top() ? above : area.bottom() + 1 - height;
    }
    top = std::max(top, area.top());
    const int left = std::clamp(popup->x(), area.left(), area.right() + 1 - width);
    popup->setGeometry(left, top, width, height);
    // The kit's rounded surface: the popup is a window of its own, cut to its rounded frame so
    // that no square corner shows around it (no compositor needed).
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, width, height), kCornerRadius, kCornerRadius);
    popup->setMask(QRegion(shape.toFillPolygon().toPolygon()));
    list->scrollTo(list->currentIndex());
}

// Fits the popup of a combo box the kit did not make each time it opens, as KitDropDown fits its own.
class ComboPopupFitter : public QObject {
  public:
    ComboPopupFitter(QComboBox* box, QObject* popup) : QObject(popup), box_(box) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && box_ != nullptr) {
            fitComboPopupInWindow(box_);
            // Qt lays the popup's scroll arrows out once it shows: fitted again after it.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (box_ != nullptr) {
                        fitComboPopupInWindow(box_);
                    }
                },
                Qt::QueuedConnection);
        }
        return false;
    }

  private:
    QPointer<QComboBox> box_;
};

void paintPopupSurface(QComboBox* box) {
    QWidget* popup = box->view()->window();
    if (popup != box->window() && !popup->property(kSurfacePainted).toBool()) {
        popup->setProperty(kSurfacePainted, true);
        popup->installEventFilter(new PopupSurfacePainter(popup));
    }
}

}  // namespace

KitDropDown::KitDropDown(QWidget* parent) : QComboBox(parent) {
    WheelScrollPolicy::apply(this);
    setItemDelegate(new KitDropDownRowDelegate(this));
}

void dressAsKitDropDown(QComboBox* box) {
    if (box == nullptr) {
        return;
    }
    box->setItemDelegate(new KitDropDownRowDelegate(box));
    box->setMaxVisibleItems(std::max(box->maxVisibleItems(), box->count()));
    paintPopupSurface(box);
    QWidget* popup = box->view()->window();
    if (popup != box->window() && !popup->property("kitPopupFitted").toBool()) {
        popup->setProperty("kitPopupFitted", true);
        popup->installEventFilter(new ComboPopupFitter(box, popup));
    }
}

void KitDropDown::showPopup() {
    // Every entry may show; the window's height is the limit (below).
    setMaxVisibleItems(std::max(1, count()));
    paintPopupSurface(this);
    QComboBox::showPopup();
    fitPopupInWindow();
}

void KitDropDown::paintEvent(QPaintEvent*) {
    // As the base class paints, with the shown text cut to its field: a text that fits is drawn
    // as before.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    }
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The label is drawn 1 px inside the field on each side, after the icon and its 4 px gap.
    int room = field.width() - 2;
    if (!option.currentIcon.isNull()) {
        room -= option.iconSize.width() + 4;
    }
    if (option.fontMetrics.horizontalAdvance(option.currentText) > room) {
        option.currentText =
            option.fontMetrics.elidedText(option.currentText, Qt::ElideRight, std::max(0, room));
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void KitDropDown::fitPopupInWindow() {
    fitComboPopupInWindow(this);
}

}  // namespace tavik
