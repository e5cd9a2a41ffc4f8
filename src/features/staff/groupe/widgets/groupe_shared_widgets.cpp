/*
 * Builds the small widgets and helpers that the group pages share: error and access states, a
 * read-only banner, badges, a page background, a spinner and a bordered frame. Each piece takes
 * its colours from the theme of the widget it belongs to. Several carry an object name; the
 * banner's ties it to the style rules returned beside it. groupeMontrer swaps what a page's stack
 * shows, and showGroupeConfirm awaits a dialog and hands back its answer.
 */
#include "features/staff/groupe/widgets/groupe_shared_widgets.h"

#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/empty_state_widget.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavik::groupe {

using namespace Qt::StringLiterals;

namespace {
QLabel* iconLabel(KitIcon icon, int size, const QColor& color, const QString& tooltip, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(kitIconPixmap(icon, size, color));
    label->setToolTip(tooltip);
    label->setFixedSize(size, size);
    return label;
}
}  // namespace

GroupeErrorState::GroupeErrorState(const QString& message, std::function<void()> retry, QWidget* parent)
    : RetryErrorState(message, std::move(retry), parent) {
    setObjectName(u"groupeErrorState"_s);
    // The "this->" is needed: the constructor parameter has the same name and would hide the
    // inherited message() accessor.
    textStyles(this).bodyMedium.withColor(colors(this).textSecondary).applyTo(this->message());
}

QWidget* groupeAccesReserve(const QString& message, QWidget* parent) {
    auto* reserve = new EmptyStateWidget(KitIcon::padlock, u"Accès réservé"_s, message, parent);
    reserve->setObjectName(u"groupeAccesReserve"_s);
    return reserve;
}

GroupeLectureSeuleBanner::GroupeLectureSeuleBanner(QWidget* parent) : QWidget(parent) {
    setObjectName(u"groupeLectureSeuleBanner"_s);
    // Without this attribute a QWidget subclass does not paint the background and border that a
    // style sheet gives it.
    setAttribute(Qt::WA_StyledBackground);
    const AppColors& c = colors(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s16, space::s10, space::s16, space::s10);
    row->setSpacing(space::s8);
    row->addWidget(iconLabel(KitIcon::eye, 18, c.textTertiary, QString(), this), 0, Qt::AlignTop);
    auto* text = new QLabel(
        u"Vue de pilotage — lecture seule. Pour agir sur un établissement, basculez dessus."_s, this);
    text->setWordWrap(true);
    textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(text);
    row->addWidget(text, 1);
}

QString groupeLectureSeuleBannerRules(const AppColors& c) {
    // The selector must stay equal to the object name set in the banner's constructor. A page that
    // leaves these rules out of its sheet shows the banner without its background and bottom line.
    return u"#groupeLectureSeuleBanner { background: %1; border: none; border-bottom: 1px solid %2; }\n"_s
        .arg(sheetColor(c.surfaceMuted), sheetColor(c.border));
}

QWidget* badgeCourant(QWidget* parent) {
    QLabel* badge = iconLabel(KitIcon::checkCircleFilled, 18, colors(parent).accent,
                              u"Établissement sur lequel vous travaillez"_s, parent);
    badge->setObjectName(u"badgeCourant"_s);
    return badge;
}

QWidget* badgeNonRattache(QWidget* parent) {
    QLabel* badge = iconLabel(KitIcon::padlock, 16, colors(parent).textTertiary,
                              u"Vous n'êtes pas rattaché à cet établissement"_s, parent);
    badge->setObjectName(u"badgeNonRattache"_s);
    return badge;
}

void groupePageBackground(QWidget* page) {
    // Qt fills the widget from the palette's Window role before painting, so this flag and the
    // colour set below work together.
    page->setAutoFillBackground(true);
    QPalette p = page->palette();
    p.setColor(QPalette::Window, colors(page).background);
    page->setPalette(p);
}

QWidget* groupeSpinner(QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->addWidget(new Spinner(40, 3.0, holder), 0, Qt::AlignCenter);
    return holder;
}

void GroupeCadre::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors(this).border, 1));
    painter.setBrush(colors(this).surface);
    // The 1-px pen is centred on the outline. Insetting by half a pixel keeps the whole stroke
    // inside: at a width of 100 the edges run from 0.5 to 99.5 and the line covers 0 to 1 and 99
    // to 100.
    drawRounded(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::tile);
}

// The stack takes ownership of the new widget and shows it before the former one goes, so it has a
// current page throughout. "shown" must differ from "current", which is deleted; a null "current"
// means first display.
void groupeMontrer(QStackedWidget* stack, QWidget*& current, QWidget* shown) {
    stack->addWidget(shown);
    stack->setCurrentWidget(shown);
    if (current) {
        current->hide();
        // Deletion waits for the event loop, so a signal handler of the former widget, such as a
        // retry button's, can still return through it.
        current->deleteLater();
    }
    current = shown;
}

QCoro::Task<bool> showGroupeConfirm(QWidget* context, ConfirmQuestion question) {
    auto asking = showConfirmDialog(context, std::move(question), true, TavikModalVariant::centeredDialog);
    co_return co_await asking;
}

}  // namespace tavik::groupe
