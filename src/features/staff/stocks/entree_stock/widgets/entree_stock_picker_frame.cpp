/*
 * Lays out the shared picker body and switches between its four pages: loading, error, list and
 * empty. The frame knows nothing of the data: its owner registers a query callback, reads query()
 * in it and refills the frame. A refill calls beginList(), then addTile() for each match, then
 * showList(); showEmpty() or showError() replaces the list page when there is nothing to list. The
 * error and empty pages are rebuilt at each showing, and the loading page is built once.
 */
#include "features/staff/stocks/entree_stock/widgets/entree_stock_picker_frame.h"

#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_page_states.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

EntreeStockPickerFrame::EntreeStockPickerFrame(const std::optional<QString>& eyebrow, const QString& question,
                                               const QString& hint, int maxHeight, QWidget* parent)
    : QWidget(parent), maxHeight_(maxHeight) {
    setObjectName(u"entreeStockPicker"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s20, space::s18, space::s20, space::s18);
    column->setSpacing(space::s12);

    auto* header = new QHBoxLayout;
    header->setSpacing(space::s8);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s2);
    if (eyebrow) {
        auto* label = new QLabel(*eyebrow, this);
        label->setObjectName(u"pickerEyebrow"_s);
        textStyles(this).labelSmall.weight(700).withColor(colors(this).accent).applyTo(label);
        titles->addWidget(label);
    }
    auto* title = new WrapLabel(question, this);
    title->setObjectName(u"pickerTitle"_s);
    title->setWordWrap(true);
    textStyles(this).titleMedium.weight(700).withColor(colors(this).textPrimary).applyTo(title);
    titles->addWidget(title);
    header->addLayout(titles, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s, this);
    close->setObjectName(u"pickerClose"_s);
    // Closing without a value is what gives the pickers' callers an empty optional.
    connect(close, &IconButton::clicked, this, [this] { closeTavikModal(this); });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    // The rows are all loaded: the list follows each letter typed.
    const auto applySearch = [this] {
        // The callback is looked up at each change, so setOnQuery() can come after construction;
        // until then typing has no effect.
        if (onQuery_) {
            onQuery_();
        }
    };
    auto* searchField = new ListSearchField(
        hint, QString(), nullptr, [applySearch](const QString&) { applySearch(); }, applySearch,
        ListSearchOptions::pickerSearch(), this);
    search_ = searchField->edit();
    search_->setObjectName(u"pickerSearch"_s);
    column->addWidget(searchField);

    stack_ = new KitPageStates(this);
    loading_ = new QWidget(stack_);
    auto* loadingColumn = new QVBoxLayout(loading_);
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(new Spinner(28, 3.0, loading_), 0, Qt::AlignHCenter);
    loadingColumn->addStretch(1);
    stack_->setLoading(loading_);
    errorPage_ = new QWidget(stack_);
    // The layout is installed now because clearPage() and showError() use the page's layout
    // without testing for one; the empty page needs its own for the same reason.
    new QVBoxLayout(errorPage_);
    stack_->setError(errorPage_);
    auto* scroll = verticalScrollArea(stack_);
    listPage_ = scroll;
    scroll->setObjectName(u"pickerList"_s);
    stack_->setContent(listPage_);
    emptyPage_ = new QWidget(stack_);
    new QVBoxLayout(emptyPage_);
    stack_->setEmpty(emptyPage_);
    column->addWidget(stack_, 1);
}

QString EntreeStockPickerFrame::query() const {
    return search_->text().trimmed().toLower();
}

// Takes 88 % of the window's height less 32, at most `maxHeight_` and at least 240. With a limit
// of 680, a window of 1000 gives 848, cut to 680; one of 700 gives 584; one of 300 gives 232,
// raised to 240.
QSize EntreeStockPickerFrame::sizeHint() const {
    const int windowHeight = window() ? window()->height() : maxHeight_;
    return {640, std::max(240, std::min(maxHeight_, int(windowHeight * 0.88) - 2 * 16))};
}

void EntreeStockPickerFrame::showLoading() {
    stack_->showLoading();
}

namespace {

// takeAt() removes the item from the layout but leaves its widget a child of the page, so the
// widget is hidden at once and deleted later. The delay matters for the retry button, whose own
// click may lead here. Stretches have no widget, and the item itself belongs to the caller after
// takeAt().
void clearPage(QWidget* page) {
    while (QLayoutItem* item = page->layout()->takeAt(0)) {
        if (item->widget()) {
            item->widget()->hide();
            item->widget()->deleteLater();
        }
        delete item;
    }
}

}  // namespace

// `retry` is called without a test, so it must hold a function. The stretches before and after
// keep the message and button in the middle.
void EntreeStockPickerFrame::showError(const QString& text, std::function<void()> retry) {
    clearPage(errorPage_);
    auto* column = static_cast<QVBoxLayout*>(errorPage_->layout());
    column->addStretch(1);
    auto* label = new WrapLabel(text, errorPage_);
    label->setObjectName(u"pickerError"_s);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    textStyles(this).bodyMedium.withColor(colors(this).error).applyTo(label);
    column->addWidget(label);
    auto* again = new QPushButton(u"Réessayer"_s, errorPage_);
    again->setObjectName(u"pickerRetry"_s);
    TavikButtonStyles::standard().applyTo(again, ButtonKind::outlined);
    connect(again, &QPushButton::clicked, this, [retry = std::move(retry)] { retry(); });
    column->addWidget(again, 0, Qt::AlignHCenter);
    column->addStretch(1);
    stack_->showError();
}

QWidget* EntreeStockPickerFrame::beginList(int spacing) {
    auto* scroll = static_cast<QScrollArea*>(listPage_);
    // Emptied first, because the tiles it points to are destroyed with the former content just
    // below. Code still running inside an old tile must therefore not start a new list.
    tiles_.clear();
    auto* content = new QWidget;
    scroll->setWidget(content);  // deletes the former content with its tiles
    listContent_ = content;
    listColumn_ = new QVBoxLayout(content);
    listColumn_->setContentsMargins(0, 0, space::s4, 0);
    listColumn_->setSpacing(spacing);
    return content;
}

// beginList() has to come first: `listColumn_` is null until then. The tile should be made under
// the widget it returned.
void EntreeStockPickerFrame::addTile(QWidget* tile) {
    tiles_.append(tile);
    listColumn_->addWidget(tile);
}

void EntreeStockPickerFrame::showList() {
    // The stretch goes after the last tile and holds a short list at the top, so this is called
    // once per beginList().
    listColumn_->addStretch(1);
    stack_->showContent();
}

void EntreeStockPickerFrame::showEmpty(KitIcon icon, const QString& title,
                                       const std::optional<QString>& text) {
    clearPage(emptyPage_);
    auto* empty = new EmptyStateWidget(icon, title, text, emptyPage_);
    empty->setObjectName(u"pickerEmpty"_s);
    emptyPage_->layout()->addWidget(empty);
    stack_->showEmpty();
}

}  // namespace tavik::stocks
