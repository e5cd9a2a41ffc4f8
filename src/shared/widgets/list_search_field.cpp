#include "shared/widgets/list_search_field.h"

#include "platform/time/clock.h"
#include "platform/time/timer.h"
#include "shared/components/kit_icon.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace tavik {

namespace {

// Where the typed text starts, after the search icon.
constexpr int kSearchHintInset = 34;

}  // namespace

ListSearchField::ListSearchField(const QString& hint, const QString& initialText,
                                 std::shared_ptr<Clock> clock, std::function<void(const QString&)> onSearch,
                                 std::function<void()> onClear, ListSearchOptions options, QWidget* parent)
    : QWidget(parent), focusWhenShown_(options.focusWhenShown) {
    setObjectName(QStringLiteral("listSearchField"));
    setMaximumWidth(options.maxWidth);
    const AppColors& c = colors(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("listSearchEdit"));
    edit_->setAccessibleName(hint);  // the hint says what is searched; no label shows beside it
    edit_->setMinimumHeight(44);
    if (options.maxLength > 0) {
        edit_->setMaxLength(options.maxLength);
    }
    QAction* magnifier = edit_->addAction(
        kitIconForButton(KitIcon::search, 18, c.textSecondary, c.textTertiary), QLineEdit::LeadingPosition);
    magnifier->setText(QStringLiteral("Rechercher"));
    edit_->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(
                           control) ";"
                                    " padding: 0 40px 0 6px; color: %3; }"
                                    "QLineEdit:focus { border-color: %4; }")
            .arg(sheetColor(c.surfaceRaised), sheetColor(c.border), sheetColor(c.textPrimary),
                 sheetColor(c.focusBorder)));
    textStyles(this).bodyMedium.applyTo(edit_);
    row->addWidget(edit_, 1);
    // The hint is a label of its own so that a long one wraps onto two lines on a phone.
    hint_ = new QLabel(hint, edit_);
    hint_->setObjectName(QStringLiteral("listSearchHint"));
    hint_->setWordWrap(true);
    hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
    textStyles(this).bodyMedium.withColor(c.textPlaceholder).applyTo(hint_);
    // The cross sits inside the field, at its right end.
    clear_ = new IconButton(KitIcon::close, QStringLiteral("Effacer la recherche"), edit_, 30, 22);
    clear_->setObjectName(QStringLiteral("listSearchClear"));
    edit_->installEventFilter(this);

    if (options.pause.count() > 0) {
        debounce_ = clock->createTimer(this, TimerMode::SingleShot, options.pause,
                                       [this, onSearch] { onSearch(edit_->text()); });
    }
    edit_->setText(initialText);
    connect(edit_, &QLineEdit::textEdited, this, [this, onSearch](const QString& text) {
        if (debounce_) {
            debounce_->start();
        } else {
            onSearch(text);
        }
    });
    connect(edit_, &QLineEdit::textChanged, this, [this] { refreshClearButton(); });
    connect(clear_, &QToolButton::clicked, this, [this, onSearch, onClear] {
        if (debounce_) {
            debounce_->stop();
        }
        edit_->clear();
        refreshClearButton();
        if (onClear) {
            onClear();
        } else {
            onSearch(QString());
        }
    });
    refreshClearButton();
}

bool ListSearchField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::Resize) {
        clear_->move(edit_->width() - clear_->width() - 8, (edit_->height() - clear_->height()) / 2);
        const int left = kSearchHintInset;
        hint_->setGeometry(left, 2, std::max(0, edit_->width() - left - 12), edit_->height() - 4);
    }
    if (watched == edit_ && event->type() == QEvent::Show && focusWhenShown_) {
        focusWhenShown_ = false;
        QTimer::singleShot(0, edit_, [edit = edit_] { edit->setFocus(Qt::OtherFocusReason); });
    }
    return QWidget::eventFilter(watched, event);
}

bool ListSearchField::isSearchPending() const {
    return debounce_ && debounce_->isActive();
}

void ListSearchField::replaceTextNow(const QString& text) {
    if (debounce_) {
        debounce_->stop();
    }
    edit_->setText(text);
    refreshClearButton();
}

void ListSearchField::setHint(const QString& hint) {
    hint_->setText(hint);
    edit_->setAccessibleName(hint);
}

void ListSearchField::refreshClearButton() {
    clear_->setVisible(!edit_->text().isEmpty());
    hint_->setVisible(edit_->text().isEmpty());
}

}  // namespace tavik
