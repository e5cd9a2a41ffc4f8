#include "features/staff/ventes/widgets/sales_page_parts.h"

#include "features/staff/ventes/widgets/sales_detail_page.h"

#include "core/api/app_exception.h"
#include "platform/time/clock.h"
#include "platform/time/timer.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/pagination_bar.h"
#include "theme/app_breakpoints.h"
#include "theme/context_extensions.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

namespace tavik::ventes {

namespace {

constexpr int kControlsGap = 12;
// Where the typed text starts, after the search icon.
constexpr int kHintInset = 34;

int salesTitlePointSize(int width) {
    if (width < 479) {
        return 18;
    }
    return width < 767 ? 20 : 22;
}

}  // namespace

SalesHeaderBar::SalesHeaderBar(const QString& title, QList<QWidget*> controls, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("salesHeaderBar"));
    setMinimumHeight(60);
    title_ = new QLabel(title, this);
    title_->setObjectName(QStringLiteral("salesHeaderTitle"));
    title_->setWordWrap(true);
    controls_ = new QWidget(this);
    controls_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(controls_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (QWidget* control : controls) {
        row->addWidget(control);
    }
    layout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    // The bar may be narrower than title and controls side by side: they wrap then.
    layout_->setSizeConstraint(QLayout::SetNoConstraint);
    layout_->setSpacing(kControlsGap);
    layout_->addWidget(title_, 1);
    layout_->addWidget(controls_, 0, Qt::AlignRight | Qt::AlignVCenter);
    arrange();
}

void SalesHeaderBar::arrange() {
    const int width = window() ? window()->width() : this->width();
    if (width == lastWidth_) {
        return;
    }
    lastWidth_ = width;
    textStyles(this).titleLarge.weight(600).withColor(colors(this).textPrimary).applyTo(title_);
    QFont font = title_->font();
    font.setPixelSize(salesTitlePointSize(width));
    title_->setFont(font);
    const int inset = isDesktop(width) ? 24 : 64;
    layout_->setContentsMargins(inset, 10, 24, 10);
    // The controls go under the title when both do not fit on one line.
    const int titleWidth = title_->fontMetrics().horizontalAdvance(title_->text());
    const bool wraps = inset + titleWidth + kControlsGap + controls_->sizeHint().width() + 24 > this->width();
    const QBoxLayout::Direction direction = wraps ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (layout_->direction() != direction) {
        layout_->setDirection(direction);
        layout_->setAlignment(controls_, (wraps ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        updateGeometry();
    }
}

QSize SalesHeaderBar::minimumSizeHint() const {
    const int widest = std::max(title_->minimumSizeHint().width(), controls_->minimumSizeHint().width());
    return {64 + widest + 24, std::max(60, layout_->minimumSize().height())};
}

QSize SalesHeaderBar::sizeHint() const {
    return {layout_->sizeHint().width(), std::max(60, layout_->sizeHint().height())};
}

void SalesHeaderBar::resizeEvent(QResizeEvent* event) {
    lastWidth_ = -1;
    arrange();
    QWidget::resizeEvent(event);
}

void SalesHeaderBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), colors(this).border);
}

SalesSearchField::SalesSearchField(const QString& hint, const QString& initialText,
                                   std::shared_ptr<Clock> clock, std::function<void(const QString&)> onSearch,
                                   std::function<void()> onClear, int maxLength, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("salesSearchField"));
    setMaximumWidth(600);
    const AppColors& c = colors(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("salesSearchEdit"));
    edit_->setAccessibleDescription(hint);
    edit_->setMinimumHeight(44);
    if (maxLength > 0) {
        edit_->setMaxLength(maxLength);
    }
    edit_->addAction(kitIconForButton(KitIcon::search, 18, c.textSecondary, c.textTertiary),
                     QLineEdit::LeadingPosition);
    edit_->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: 14px;"
                       " padding: 0 40px 0 6px; color: %3; }"
                       "QLineEdit:focus { border-color: %4; }")
            .arg(c.surfaceRaised.name(QColor::HexArgb), c.border.name(QColor::HexArgb),
                 c.textPrimary.name(QColor::HexArgb), c.focusBorder.name(QColor::HexArgb)));
    textStyles(this).bodyMedium.applyTo(edit_);
    row->addWidget(edit_, 1);
    // The hint is a label of its own so that a long one wraps onto two lines on a phone.
    hint_ = new QLabel(hint, edit_);
    hint_->setObjectName(QStringLiteral("salesSearchHint"));
    hint_->setWordWrap(true);
    hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
    textStyles(this).bodyMedium.withColor(c.textPlaceholder).applyTo(hint_);
    // The cross sits inside the field, at its right end.
    clear_ = new IconButton(KitIcon::close, QStringLiteral("Effacer la recherche"), edit_, 30, 22);
    clear_->setObjectName(QStringLiteral("salesSearchClear"));
    edit_->installEventFilter(this);

    debounce_ = clock->createTimer(this, TimerMode::SingleShot, std::chrono::milliseconds(kDebounceMs),
                                   [this, onSearch] { onSearch(edit_->text()); });
    edit_->setText(initialText);
    connect(edit_, &QLineEdit::textEdited, this, [this] { debounce_->start(); });
    connect(edit_, &QLineEdit::textChanged, this, [this] { refreshClearButton(); });
    connect(clear_, &QToolButton::clicked, this, [this, onClear] {
        debounce_->stop();
        edit_->clear();
        refreshClearButton();
        onClear();
    });
    refreshClearButton();
}

bool SalesSearchField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::Resize) {
        clear_->move(edit_->width() - clear_->width() - 8, (edit_->height() - clear_->height()) / 2);
        const int left = kHintInset;
        hint_->setGeometry(left, 2, std::max(0, edit_->width() - left - 12), edit_->height() - 4);
    }
    return QWidget::eventFilter(watched, event);
}

bool SalesSearchField::isSearchPending() const {
    return debounce_->isActive();
}

void SalesSearchField::refreshClearButton() {
    clear_->setVisible(!edit_->text().isEmpty());
    hint_->setVisible(edit_->text().isEmpty());
}

SalesErrorView::SalesErrorView(const QString& message, std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("salesErrorView"));
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 32, 24, 32);
    column->setSpacing(12);
    column->addStretch(1);
    auto* icon = new QLabel(this);
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 64, c.error));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* text = new QLabel(message, this);
    text->setObjectName(QStringLiteral("salesErrorMessage"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    textStyles(this).bodyMedium.withColor(c.textPrimary).applyTo(text);
    column->addWidget(text);
    auto* retry = new QPushButton(QStringLiteral("Réessayer"), this);
    retry->setObjectName(QStringLiteral("salesErrorRetry"));
    retry->setIcon(kitIconForButton(KitIcon::refresh, 18, c.white, c.white));
    TavikButtonStyle style = TavikButtonStyles::standard();
    style.minimumHeight = 44;
    style.applyTo(retry, ButtonKind::filled);
    retry->setMinimumWidth(220);
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    connect(retry, &QPushButton::clicked, this, [onRetry] { onRetry(); });
}

PaginationBar* buildSalesPaginationBar(qint64 offset, qint64 shown, qint64 total,
                                       std::function<void()> onPrevious, std::function<void()> onNext) {
    auto* bar = new PaginationBar(offset, shown, total, 50);
    bar->setObjectName(QStringLiteral("salesPagination"));
    QObject::connect(bar, &PaginationBar::previousRequested, bar, [onPrevious] { onPrevious(); });
    QObject::connect(bar, &PaginationBar::nextRequested, bar, [onNext] { onNext(); });
    return bar;
}

QWidget* buildPageVide(qint64 offset, qint64 total, const PageVideTexts& texts,
                       std::function<void()> onFirstPage, std::function<void()> onPrevious,
                       std::function<void()> onNext) {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("salesPageVide"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(8);
    column->addWidget(new EmptyStateWidget(KitIcon::clock, QStringLiteral("Cette page est vide"),
                                           total > 0 ? texts.restent : texts.aucun));
    auto* first = new QPushButton(QStringLiteral("Revenir à la première page"), view);
    first->setObjectName(QStringLiteral("salesFirstPage"));
    first->setIcon(kitIconForButton(KitIcon::firstPage, 18, colors(view).primary, colors(view).textTertiary));
    TavikButtonStyles::standard().applyTo(first, ButtonKind::text);
    QObject::connect(first, &QPushButton::clicked, view, [onFirstPage] { onFirstPage(); });
    column->addWidget(first, 0, Qt::AlignHCenter);
    column->addWidget(buildSalesPaginationBar(offset, 0, total, std::move(onPrevious), std::move(onNext)));
    column->addStretch(1);
    return view;
}

QWidget* buildSalesEmptyState(bool searching, KitIcon icon, const QString& title, const QString& message,
                              const QString& searchMessage) {
    auto* empty =
        searching ? new EmptyStateWidget(KitIcon::searchOff, QStringLiteral("Aucun résultat"), searchMessage)
                  : new EmptyStateWidget(icon, title, message);
    empty->setObjectName(QStringLiteral("salesEmptyState"));
    return empty;
}

QWidget* scrollingSalesContent(QList<QWidget*> parts) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 24, 24, 0);
    column->setSpacing(16);
    for (QWidget* part : parts) {
        column->addWidget(part);
    }
    column->addSpacing(200);
    column->addStretch(1);
    return salesScrollArea(body, QStringLiteral("salesScroll"));
}

QString salesErrorMessage(const std::exception_ptr& error) {
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const AppException& e) {
        return e.message();
    } catch (const std::exception&) {
        // Any other failure (an answer of another shape) reads as the generic message.
    }
    return QStringLiteral("Une erreur est survenue.");
}

}  // namespace tavik::ventes
