/*
 * Lays one help document out as a single scrolling column and moves it to a section on demand. The
 * constructor builds everything from the HelpDoc and keeps its id, the scroll area and one anchor
 * widget per heading; the labels are not updated later, so another document needs another view.
 * scheduleScroll() finds its target through those anchors. It waits for a later turn of the event
 * loop, so a caller can create the view, add it to a layout and ask for the scroll in one go.
 */
#include "features/staff/help/widgets/help_doc_reading_view.h"

#include "features/staff/help/widgets/help_markdown.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"

#include "shared/components/elided_label.h"
#include "shared/widgets/icon_button.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::help {

using namespace Qt::StringLiterals;

namespace {

constexpr int kReadingMaxWidth = 760;

// onBack is called without a check, so it must hold a function; the constructor builds the bar
// only in that case. The bar is the context of the connection, which therefore ends with it.
QWidget* helpDocBackBar(const QString& title, std::function<void()> onBack, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* bar = new QFrame(parent);
    bar->setObjectName(u"helpDocBackBar"_s);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(space::s8, space::s6, space::s8, space::s6);
    row->setSpacing(space::s8);
    auto* back = new IconButton(KitIcon::arrowBack, u"Retour au sommaire"_s, bar);
    back->setObjectName(u"helpDocBack"_s);
    QObject::connect(back, &QToolButton::clicked, bar, [onBack = std::move(onBack)] { onBack(); });
    row->addWidget(back);
    auto* label = new ElidedLabel(title, 1, bar);
    label->setObjectName(u"helpDocBackTitle"_s);
    label->setAlignment(Qt::AlignCenter);
    label->setTextStyle(textStyles(parent).titleSmall.weight(600).withColor(c.textPrimary));
    row->addWidget(label, 1);
    // As wide as the back button and its gap (a layout puts no gap beside a spacer), so the title
    // sits in the middle of the bar.
    row->addSpacing(back->sizeHint().width() + row->spacing());
    return bar;
}

}  // namespace

// The introduction and the section bodies both go through here, which keeps their style the same.
QWidget* helpDocMarkdown(const QString& markdown, QWidget* parent) {
    const AppColors& c = colors(parent);
    QLabel* text = helpMarkdownLabel(markdown, textStyles(parent).bodyMedium.withColor(c.textPrimary),
                                     c.textTertiary, parent);
    text->setObjectName(u"helpDocMarkdown"_s);
    return text;
}

// An empty onBack leaves the back bar out, for a view shown beside the contents.
HelpDocReadingView::HelpDocReadingView(const HelpDoc& doc, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), docId_(doc.id) {
    setObjectName(u"read-"_s + doc.id);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (onBack) {
        column->addWidget(helpDocBackBar(doc.title, std::move(onBack), this));
    }
    scroll_ = verticalScrollArea(this);
    scroll_->setObjectName(u"helpDocScroll"_s);
    auto* page = new QWidget(scroll_);
    auto* centre = new QHBoxLayout(page);
    centre->setContentsMargins(space::s24, space::s16, space::s24, 0);
    auto* body = new QWidget(page);
    body->setMaximumWidth(kReadingMaxWidth);
    auto* blocks = new QVBoxLayout(body);
    blocks->setContentsMargins(0, 0, 0, 0);
    blocks->setSpacing(0);
    auto* title = new QLabel(doc.title, body);
    title->setObjectName(u"helpDocTitle"_s);
    title->setWordWrap(true);
    textStyles(this).headlineSmall.weight(700).withColor(c.textPrimary).applyTo(title);
    blocks->addWidget(title);
    // Without an introduction its gap is left out too, so the first section keeps its normal
    // distance from the title.
    if (!doc.intro.isEmpty()) {
        blocks->addSpacing(space::s12);
        blocks->addWidget(helpDocMarkdown(doc.intro, body));
    }
    for (const HelpDocHeading& heading : doc.headings) {
        blocks->addSpacing(space::s28);
        auto* section = new QWidget(body);
        section->setObjectName(u"helpDocSection-%1"_s.arg(heading.index));
        auto* sectionColumn = new QVBoxLayout(section);
        sectionColumn->setContentsMargins(0, 0, 0, 0);
        sectionColumn->setSpacing(0);
        auto* headingLabel = new QLabel(heading.title, section);
        headingLabel->setWordWrap(true);
        textStyles(this).titleLarge.weight(600).withColor(c.textPrimary).applyTo(headingLabel);
        sectionColumn->addWidget(headingLabel);
        if (!heading.body.isEmpty()) {
            sectionColumn->addSpacing(space::s10);
            sectionColumn->addWidget(helpDocMarkdown(heading.body, section));
        }
        blocks->addWidget(section);
        // anchor() looks up by position while callers pass heading.index, so the two must agree:
        // the third section appended is anchor 2. A heading without a body is appended as well,
        // which keeps later positions from shifting.
        anchors_.append(section);
    }
    blocks->addSpacing(space::s56);
    // Keeps a document shorter than the viewport at the top instead of spreading its blocks.
    blocks->addStretch(1);
    // Stretches centre the column: an aligned widget would be laid out at its size hint, which
    // ignores how tall wrapped Markdown grows.
    centre->addStretch(1);
    // The factor 100 against 1 on each side gives the body nearly the whole width until it meets
    // its maximum. With 1152 px between the margins it stops at 760 and each side gets 196; with
    // 510 px it takes about 500 and each side about 5.
    centre->addWidget(body, 100);
    centre->addStretch(1);
    scroll_->setWidget(page);
    column->addWidget(scroll_, 1);
    // Focused, the view scrolls with the keyboard and takes the back action.
    setFocusProxy(scroll_);
}

void HelpDocReadingView::scheduleScroll(std::optional<int> headingIndex) {
    // Passing this as the context drops the call if the view is deleted before the timer fires.
    QTimer::singleShot(0, this, [this, headingIndex] {
        QScrollBar* bar = scroll_->verticalScrollBar();
        if (!headingIndex) {
            bar->setValue(0);
            return;
        }
        QWidget* target = anchor(*headingIndex);
        // An index that matches no section leaves the view where it is.
        if (!target || !scroll_->widget()) {
            return;
        }
        // Applies a pending layout first, since the position read next would otherwise be the one
        // from before it.
        scroll_->widget()->layout()->activate();
        const int top = target->mapTo(scroll_->widget(), QPoint(0, 0)).y();
        // Leaves 4 % of the visible height above the heading: with a viewport of 700 px and a
        // section at 900, the margin is 28 and the target 872. A section at 10 would give -18 and
        // is clamped to 0; one near the end stops at the maximum of the bar.
        const int wanted = std::clamp(top - scroll_->viewport()->height() * 4 / 100, 0, bar->maximum());
        auto* glide = new QPropertyAnimation(bar, "value", bar);
        glide->setDuration(280);
        glide->setEasingCurve(QEasingCurve::InOutCubic);
        glide->setStartValue(bar->value());
        glide->setEndValue(wanted);
        // The animation deletes itself when it stops, and the bar owns it until then, so no
        // pointer to it is kept.
        glide->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

}  // namespace tavik::help
