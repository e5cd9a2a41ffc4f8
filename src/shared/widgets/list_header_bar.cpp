#include "shared/widgets/list_header_bar.h"

#include "shared/layouts/page_inset.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tavik {

namespace {

constexpr int kHeaderControlsGap = 12;

}  // namespace

ListHeaderBar::ListHeaderBar(const QString& title, QList<QWidget*> controls, QWidget* parent)
    : ListHeaderBar(title, std::move(controls), ListHeaderOptions{}, parent) {}

ListHeaderBar::ListHeaderBar(const QString& title, QList<QWidget*> controls, ListHeaderOptions options,
                             QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("listHeaderBar"));
    setMinimumHeight(60);
    titles_ = new QWidget(this);
    auto* titleColumn = new QHBoxLayout(titles_);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    titleColumn->setSpacing(space::s8);
    if (options_.onBack) {
        back_ = new IconButton(KitIcon::arrowBack, QStringLiteral("Retour"), titles_);
        back_->setObjectName(QStringLiteral("listHeaderBack"));
        connect(back_, &QToolButton::clicked, this, [this] { options_.onBack(); });
        titleColumn->addWidget(back_, 0, Qt::AlignTop);
    }
    auto* texts = new QVBoxLayout;
    texts_ = texts;
    texts->setSpacing(space::s2);
    title_ = new QLabel(title, titles_);
    title_->setObjectName(QStringLiteral("listHeaderTitle"));
    title_->setWordWrap(true);
    texts->addWidget(title_);
    if (!options_.subtitle.isEmpty()) {
        setSubtitle(options_.subtitle);
    }
    titleColumn->addLayout(texts, 1);

    controls_ = new QWidget(this);
    controls_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(controls_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s8);
    for (QWidget* control : controls) {
        row->addWidget(control);
    }
    controls_->setVisible(!controls.isEmpty());
    layout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    // The bar may be narrower than title and controls side by side: they wrap then.
    layout_->setSizeConstraint(QLayout::SetNoConstraint);
    layout_->setSpacing(kHeaderControlsGap);
    layout_->addWidget(titles_, 1);
    layout_->addWidget(controls_, 0, Qt::AlignRight | Qt::AlignVCenter);
    arrange();
}

void ListHeaderBar::setSubtitle(const QString& text) {
    if (!subtitle_ && !text.isEmpty()) {
        subtitle_ = new QLabel(titles_);
        subtitle_->setObjectName(QStringLiteral("listHeaderSubtitle"));
        subtitle_->setWordWrap(true);
        textStyles(this).bodySmall.withColor(colors(this).textSecondary).applyTo(subtitle_);
        QFont small = subtitle_->font();
        small.setPixelSize(13);
        subtitle_->setFont(small);
        texts_->addWidget(subtitle_);
    }
    if (subtitle_) {
        subtitle_->setText(text);
        subtitle_->setVisible(!text.isEmpty());
    }
}

void ListHeaderBar::arrange() {
    const int width = window() ? window()->width() : this->width();
    if (width == lastWidth_) {
        return;
    }
    lastWidth_ = width;
    textStyles(this).titleLarge.weight(600).withColor(colors(this).textPrimary).applyTo(title_);
    QFont font = title_->font();
    font.setPixelSize(width < 479 ? 18 : (width < options_.largeTitleFrom ? 20 : 22));
    title_->setFont(font);
    const int inset = pageTitleInset(width);
    layout_->setContentsMargins(inset, space::s10, space::s24, space::s10);
    // The controls go under the title when both do not fit on one line.
    const int titleWidth = title_->fontMetrics().horizontalAdvance(title_->text()) + (back_ ? 44 : 0);
    const bool wraps =
        controls_->isVisibleTo(this) &&
        inset + titleWidth + kHeaderControlsGap + controls_->sizeHint().width() + 24 > this->width();
    const QBoxLayout::Direction direction = wraps ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (layout_->direction() != direction) {
        layout_->setDirection(direction);
        layout_->setAlignment(controls_, (wraps ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        updateGeometry();
    }
}

QSize ListHeaderBar::minimumSizeHint() const {
    const int widest = std::max(titles_->minimumSizeHint().width(), controls_->minimumSizeHint().width());
    return {64 + widest + 24, std::max(60, layout_->minimumSize().height())};
}

QSize ListHeaderBar::sizeHint() const {
    return {layout_->sizeHint().width(), std::max(60, layout_->sizeHint().height())};
}

void ListHeaderBar::resizeEvent(QResizeEvent* event) {
    lastWidth_ = -1;
    arrange();
    QWidget::resizeEvent(event);
}

void ListHeaderBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), colors(this).border);
}

}  // namespace tavik
