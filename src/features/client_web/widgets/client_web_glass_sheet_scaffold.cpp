/*
 * Builds a glass card that holds a drag handle, an optional header and a scrolling body, and hands
 * it to ClientWebCardSheet to be placed at the bottom. The helper glassCard assembles the whole
 * widget tree first; the scaffold's constructor then styles it and finds the scroll area again by
 * its object name. The rest hangs on that scroll area: resizeEvent scrolls it to the focused
 * field, and setFooter reaches the card's column through its parent.
 */
#include "features/client_web/widgets/client_web_glass_sheet_scaffold.h"

#include "shared/components/glass/glass_card.h"
#include "shared/components/kit_icon_tile.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/fitting_scroll_area.h"
#include "shared/widgets/touch_scrolling.h"
#include "theme/app_colors.h"
#include "theme/app_gradients.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::client_web {

namespace {

constexpr int kSheetMargin = space::s16;
constexpr int kGlassCardRadius = radius::hero;
// GlassCard keeps 4 pixels below its card for the shadow.
constexpr int kGlassShadowRoom = 4;

// The drag handle: a 40 × 4 pill in the secondary text colour at 40 %.
class SheetHandle : public QWidget {
  public:
    explicit SheetHandle(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("clientWebSheetHandle"));
        // Ten pixels above the pill, four for the pill and six under it, 20 in all. paintEvent
        // draws the pill at y = 10, so the two must change together.
        setFixedHeight(10 + 4 + 6);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // Drawn only on a sheet the user can drag down (its room is kept either way).
    bool shown() const {
        // Looked up at each paint rather than in the constructor, because glassCard builds the
        // handle before the card belongs to a sheet. With no overlay around it the handle is
        // drawn.
        const TavikModalOverlay* modal = TavikModalOverlay::of(this);
        return !modal ||
               (modal->options().enableDrag && modal->presentation() == ModalPresentation::bottomSheet);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!shown()) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(colors(this).textSecondary, 0.4));
        // Centred on the current width: on a card 400 wide the pill starts at (400 - 40) / 2 =
        // 180.
        drawRounded(painter, QRectF((width() - 40) / 2.0, 10, 40, 4), radius::mark);
    }
};

// Only the column of texts has a stretch factor, so it takes the spare width, long titles wrap
// inside it, and the trailing control is pushed to the end of the row.
QWidget* headerView(const ClientWebGlassSheetHeader& header, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("clientWebSheetHeader"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(space::s20, space::s4, space::s20, space::s12);
    layout->setSpacing(0);
    layout->addWidget(new KitIconTile(header.icon, {.radius = 13, .iconColor = &AppColors::onAccent}, row), 0,
                      Qt::AlignVCenter);
    layout->addSpacing(space::s14);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(space::s2);
    const AppColors& c = colors(parent);
    AppTextStyle titleStyle = textStyles(parent).titleSmall.withColor(c.textPrimary).weight(800);
    titleStyle.size = 15;
    auto* title = new WrapLabel(header.title, row);
    title->setObjectName(QStringLiteral("clientWebSheetTitle"));
    title->setWordWrap(true);
    titleStyle.applyTo(title);
    texts->addWidget(title);
    if (header.subtitle) {
        AppTextStyle subtitleStyle = textStyles(parent).bodySmall.withColor(c.textSecondary);
        subtitleStyle.size = 11;
        auto* subtitle = new WrapLabel(*header.subtitle, row);
        subtitle->setObjectName(QStringLiteral("clientWebSheetSubtitle"));
        subtitle->setWordWrap(true);
        subtitleStyle.applyTo(subtitle);
        texts->addWidget(subtitle);
    }
    layout->addLayout(texts, 1);
    if (header.trailing) {
        layout->addSpacing(space::s12);
        // The row becomes the control's Qt parent and deletes it along with itself. The same
        // header value must not be used for a second sheet, which would pull the control out of
        // the first.
        header.trailing->setParent(row);
        layout->addWidget(header.trailing, 0, Qt::AlignVCenter);
    }
    return row;
}

}  // namespace

namespace {

// The glass card: handle, header, then the body in a scroll area that gives up height first.
QWidget* glassCard(QWidget* body, const std::optional<ClientWebGlassSheetHeader>& header,
                   QMargins bodyPadding) {
    auto* column = new QWidget;
    // The bottom padding keeps the column out of the strip the card leaves for its shadow; without
    // it the end of the body would run into that strip.
    auto* card = new GlassCard(column, {.radius = kGlassCardRadius,
                                        .padding = {0, 0, 0, kGlassShadowRoom},
                                        .showSheen = true,
                                        .blurBackdrop = true});
    card->setObjectName(QStringLiteral("clientWebGlassCard"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new SheetHandle(column));
    if (header) {
        layout->addWidget(headerView(*header, column));
    }
    auto* area = new FittingScrollArea(column);
    enableTouchScrolling(area);
    // This name ties three places together: the constructor's style sheet and its findChild call
    // both look for it, so a rename here has to be made there too.
    area->setObjectName(QStringLiteral("clientWebSheetBody"));
    area->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, so the body wraps to the card instead of growing
    // sideways, where no scroll bar would show the rest.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    auto* padded = new QWidget;
    padded->setObjectName(QStringLiteral("clientWebSheetBodyContent"));
    padded->setAutoFillBackground(false);
    area->setWidget(padded);
    auto* paddedLayout = new QVBoxLayout(padded);
    paddedLayout->setContentsMargins(bodyPadding);
    paddedLayout->setSpacing(0);
    // A null body is accepted and leaves an empty padded area; body() then returns null as well.
    if (body) {
        body->setParent(padded);
        paddedLayout->addWidget(body);
    }
    // The area has the only stretch factor in the column, so spare height goes to it and not to
    // the handle or the header.
    layout->addWidget(area, 1);
    return card;
}

}  // namespace

// glassCard runs while the base class's arguments are evaluated, before any part of this object
// exists, so it can't use the scaffold's members. `bodyRules` is appended to the frame's rules
// because a widget holds one style sheet: calling setStyleSheet on the scaffold later would drop
// both parts.
ClientWebGlassSheetScaffold::ClientWebGlassSheetScaffold(QWidget* body,
                                                         std::optional<ClientWebGlassSheetHeader> header,
                                                         int maxWidth, double maxHeightFactor,
                                                         QMargins bodyPadding, QWidget* parent,
                                                         const QString& bodyRules)
    : ClientWebCardSheet(glassCard(body, header, bodyPadding), maxWidth, kSheetMargin, kSheetMargin,
                         Placement::bottom, parent),
      body_(body) {
    setObjectName(QStringLiteral("clientWebGlassSheetScaffold"));
    // The glass shows through the body.
    setStyleSheet(QStringLiteral("QScrollArea#clientWebSheetBody, QScrollArea#clientWebSheetBody > QWidget,"
                                 " QWidget#clientWebSheetBodyContent { background: transparent; }") +
                  bodyRules);
    setMaxCardHeightFactor(maxHeightFactor);
    bodyArea_ = card()->findChild<QScrollArea*>(QStringLiteral("clientWebSheetBody"));
}

void ClientWebGlassSheetScaffold::resizeEvent(QResizeEvent* event) {
    ClientWebCardSheet::resizeEvent(event);
    // Shrunk with the window (the on-screen keyboard opening), the body scrolls the field being
    // typed in back into view, once its own layout has taken the new height: the whole field where
    // the body can hold it (a text area's cursor alone would leave its lower line and frame under
    // the edge), its middle otherwise.
    QTimer::singleShot(0, this, [this] {
        QWidget* focused = QApplication::focusWidget();
        // Focus may lie elsewhere, for example in a footer, which sits outside the scrolled
        // content and needs no scrolling.
        if (!focused || !bodyArea_->widget() || !bodyArea_->widget()->isAncestorOf(focused)) {
            return;
        }
        const QRect field(focused->mapTo(bodyArea_->widget(), QPoint(0, 0)), focused->size());
        const int room = bodyArea_->viewport()->height();
        // The vertical margin is measured from the field's middle. A field 48 high asks for 24 +
        // 16 = 40 on either side; in a viewport 60 high that is cut to 30, half the room, which
        // puts the middle of the field in the centre.
        bodyArea_->ensureVisible(field.center().x(), field.center().y(), space::s16,
                                 std::min(field.height() / 2 + space::s16, room / 2));
    });
}

// The footer joins the card's column after the scroll area and without a stretch factor. Each call
// appends another widget under the previous one; nothing is replaced. `footer` must not be null.
void ClientWebGlassSheetScaffold::setFooter(QWidget* footer, QMargins padding) {
    QWidget* column = bodyArea_->parentWidget();
    footer->setParent(column);
    footer->setContentsMargins(padding);
    // The cast is unchecked and relies on glassCard giving the column a QVBoxLayout.
    static_cast<QVBoxLayout*>(column->layout())->addWidget(footer);
}

}  // namespace tavik::client_web
