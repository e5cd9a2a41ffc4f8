/*
 * Shows the help documents as a contents column beside the open document, or in place of it on a
 * narrow screen. A typed letter, a click, a new width or a loaded value changes a few fields and
 * then calls rebuild(), which derives the display from them. The list is made anew each time,
 * whereas the reading view is kept while its document and its need for a back bar stay the same.
 * openDoc() asks for a scroll by raising scrollRequest_; rebuild() compares it with the last
 * request served, so typing in the search leaves the reading position alone.
 */
#include "features/staff/help/widgets/help_documentation_view.h"

#include "features/staff/help/state/help_docs_provider.h"
#include "features/staff/help/widgets/help_doc_reading_view.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavik::help {

using namespace Qt::StringLiterals;

namespace {

// These values are the page indexes in stack_, so the pages have to be inserted in this order.
enum HelpDocsPage { kHelpDocsLoading, kHelpDocsError, kHelpDocsContent };
constexpr int kHelpDocsColumnWidth = 340;

// A row that runs its action when clicked.
class HelpClickableRow : public QFrame {
  public:
    HelpClickableRow(std::function<void()> onClick, QWidget* parent)
        : QFrame(parent), onClick_(std::move(onClick)) {
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    // The click counts on release, with the left button and inside the row: pressing and then
    // dragging off the row cancels it.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            // The action may replace the list this row belongs to, so nothing of the row is
            // touched after the call.
            onClick_();
            return;
        }
        QFrame::mouseReleaseEvent(event);
    }

  private:
    std::function<void()> onClick_;
};

// A maxLines of 0 means no limit and gives a plain-text label, in which markup characters show as
// they are; a positive value gives a label cut after that many lines.
QLabel* helpDocsText(const QString& text, const AppTextStyle& style, QWidget* parent, int maxLines = 0) {
    if (maxLines > 0) {
        auto* elided = new ElidedLabel(text, maxLines, parent);
        elided->setTextStyle(style);
        return elided;
    }
    QLabel* label = kitLabel(text, style, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* helpOrderBadge(int order, bool selected, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* badge = new QLabel(QString::number(order), parent);
    badge->setObjectName(u"helpOrderBadge"_s);
    // A fixed size lines the titles up whether the number has one digit or two.
    badge->setFixedSize(28, 28);
    badge->setAlignment(Qt::AlignCenter);
    textStyles(parent)
        .labelMedium.weight(600)
        .withColor(selected ? c.onAccent : c.textTertiary)
        .applyTo(badge);
    badge->setProperty("selected", selected);
    return badge;
}

QWidget* helpDocsLoadingView(QWidget* parent) {
    auto* view = new QWidget(parent);
    auto* column = new QVBoxLayout(view);
    column->addStretch(1);
    column->addWidget(new Spinner(26, 2.5, view), 0, Qt::AlignHCenter);
    column->addSpacing(space::s10);
    auto* text = new QLabel(u"Chargement de la documentation…"_s, view);
    text->setAlignment(Qt::AlignCenter);
    textStyles(parent).bodyMedium.withColor(colors(parent).textTertiary).applyTo(text);
    column->addWidget(text);
    column->addStretch(1);
    return view;
}

}  // namespace

// Builds the three pages first and subscribes last: FireImmediately runs the listener inside this
// constructor, and it already uses the stack, the list and the reading host.
HelpDocumentationView::HelpDocumentationView(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"helpDocumentationView"_s);
    const AppColors& c = colors(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    stack_ = new QStackedWidget(this);
    outer->addWidget(stack_);
    stack_->insertWidget(kHelpDocsLoading, helpDocsLoadingView(stack_));

    errorView_ = new QWidget(stack_);
    errorView_->setObjectName(u"helpDocsError"_s);
    auto* errorColumn = new QVBoxLayout(errorView_);
    errorColumn->addStretch(1);
    auto* book = new QLabel(errorView_);
    book->setPixmap(kitIconPixmap(KitIcon::menuBook, 40, c.error));
    errorColumn->addWidget(book, 0, Qt::AlignHCenter);
    auto* errorTitle =
        helpDocsText(u"Documentation indisponible"_s,
                     textStyles(this).titleMedium.weight(600).withColor(c.textPrimary), errorView_);
    errorTitle->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(errorTitle);
    auto* errorText = helpDocsText(u"Impossible de charger la documentation pour le moment."_s,
                                   textStyles(this).bodyMedium.withColor(c.textTertiary), errorView_);
    errorText->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(errorText);
    auto* retry = new QPushButton(u"Réessayer"_s, errorView_);
    retry->setObjectName(u"helpDocsRetry"_s);
    TavikButtonStyles::standard().applyTo(retry, ButtonKind::filled);
    // The button changes no widget itself. Invalidating the provider makes it load again, and the
    // listener below picks the page from what it reports.
    connect(retry, &QPushButton::clicked, this, [this] { scope_.invalidate(helpDocsProvider); });
    retry_ = retry;
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    errorColumn->addStretch(1);
    stack_->insertWidget(kHelpDocsError, errorView_);

    auto* content = new QWidget(stack_);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    column_ = new QWidget(content);
    column_->setObjectName(u"helpDocsColumn"_s);
    auto* columnLayout = new QVBoxLayout(column_);
    columnLayout->setContentsMargins(space::s16, space::s12, space::s16, 0);
    columnLayout->setSpacing(space::s10);
    // The documents are all loaded: the results follow each letter typed.
    auto* searchField = new ListSearchField(
        u"Rechercher dans l'aide…"_s, QString(), nullptr,
        [this](const QString& text) { onSearchChanged(text); }, [this] { onSearchChanged(QString()); },
        ListSearchOptions::asTyped(), column_);
    search_ = searchField->edit();
    search_->setObjectName(u"helpDocsSearch"_s);
    columnLayout->addWidget(searchField);
    list_ = verticalScrollArea(column_);
    list_->setObjectName(u"helpDocsList"_s);
    columnLayout->addWidget(list_, 1);
    row->addWidget(column_);
    divider_ = new KitDivider(content, &AppColors::border, 1, Qt::Vertical);
    row->addWidget(divider_);
    readingHost_ = new QWidget(content);
    auto* hostLayout = new QVBoxLayout(readingHost_);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(readingHost_, 1);
    stack_->insertWidget(kHelpDocsContent, content);

    // The system's back action closes the document on a narrow screen.
    for (const QKeySequence& back : {QKeySequence(QKeySequence::Back), QKeySequence(Qt::Key_Escape)}) {
        auto* shortcut = new QShortcut(back, this);
        // The keys work while the focus is in this view or one of its children, which is why
        // openDoc() and closeDoc() move the focus along with the display.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            // On a wide screen the contents stay visible beside the document, so there is nothing
            // to go back to and the keys do nothing here.
            if (!isDesktop(this) && openDocId_) {
                closeDoc();
            }
        });
    }

    // Crossing a width class changes which parts show and whether the document has a back bar.
    // Before the documents are loaded, rebuild() returns at once.
    widthWatcher_ = new WidthClassWatcher(this, [this](WidthClass) { rebuild(); });
    scope_.listen(
        helpDocsProvider, this,
        [this](const AsyncValue<QList<HelpDoc>>& value) {
            // The spinner is for a load with nothing to show yet; a reload that still holds its
            // former value keeps the content on screen.
            if (value.isLoading() && !value.hasValue()) {
                stack_->setCurrentIndex(kHelpDocsLoading);
                return;
            }
            // An error takes precedence over a value still held from an earlier load.
            if (value.hasError() || !value.hasValue()) {
                retry_->setVisible(true);
                stack_->setCurrentIndex(kHelpDocsError);
                return;
            }
            docs_ = *value.valueOrNull();
            // An empty list is a load that succeeded, so the error page appears without its retry
            // button. The content page is thus never shown with empty docs_, which docById() and
            // rebuild() count on.
            if (docs_.isEmpty()) {
                retry_->setVisible(false);
                stack_->setCurrentIndex(kHelpDocsError);
                return;
            }
            stack_->setCurrentIndex(kHelpDocsContent);
            rebuild();
        },
        FireImmediately);
}

void HelpDocumentationView::onSearchChanged(const QString& text) {
    query_ = text;
    rebuild();
}

// Opens a document, at a heading if one is given, else at its top. The request number goes up even
// when the same heading is chosen again, so a reader who has scrolled away is brought back to it.
// The document is also unfolded in the contents.
void HelpDocumentationView::openDoc(const QString& docId, std::optional<int> headingIndex) {
    openDocId_ = docId;
    headingIndex_ = headingIndex;
    ++scrollRequest_;
    expanded_.insert(docId);
    rebuild();
    if (!isDesktop(this) && reading_) {
        // The contents are hidden now: without the focus here, the back action would go nowhere.
        reading_->setFocus(Qt::OtherFocusReason);
    }
}

void HelpDocumentationView::closeDoc() {
    // Read before rebuild(), which hides the document on a narrow screen and makes it lose the
    // focus. The reading view passes its focus to its scroll area, a child, so isAncestorOf() is
    // true for it.
    const bool wasFocused = reading_ && reading_->isAncestorOf(QApplication::focusWidget());
    openDocId_.reset();
    rebuild();
    if (wasFocused) {
        // rebuild() replaces the content of list_ but not list_ itself, so it can take the focus
        // and keep the keyboard in this view.
        list_->setFocus(Qt::OtherFocusReason);
    }
}

void HelpDocumentationView::toggleExpand(const QString& docId) {
    // remove() tells whether the id was there: an unfolded document is folded by the call, and a
    // folded one is inserted.
    if (!expanded_.remove(docId)) {
        expanded_.insert(docId);
    }
    rebuild();
}

// Needs a non-empty docs_. An id that is no longer in the list, for instance after a reload, falls
// back to the first document. The reference points into docs_ and lasts until that list is
// replaced.
const HelpDoc& HelpDocumentationView::docById(const QString& docId) const {
    for (const HelpDoc& doc : docs_) {
        if (doc.id == docId) {
            return doc;
        }
    }
    return docs_.constFirst();
}

// Derives the display from docs_, openDocId_, query_, expanded_ and the width. With documents A
// and B and none open, a wide screen shows the contents with A beside them, and a narrow one shows
// the contents alone. Once B is open, the wide screen shows both and the narrow one shows B alone.
void HelpDocumentationView::rebuild() {
    if (docs_.isEmpty()) {
        return;
    }
    const bool desktop = isDesktop(this);

    std::optional<QString> shownId;
    std::optional<int> heading;
    if (desktop) {
        shownId = openDocId_.value_or(docs_.constFirst().id);
        // A heading belongs to the document it was chosen in, so the first document shown by
        // default starts at its top.
        heading = openDocId_ ? headingIndex_ : std::nullopt;
    } else if (openDocId_) {
        shownId = openDocId_;
        heading = headingIndex_;
    }

    column_->setVisible(desktop || !openDocId_);
    // Equal maximum and minimum fix the column at 340 px on a wide screen. On a narrow one both
    // limits are lifted, and the column can fill the width.
    column_->setMaximumWidth(desktop ? kHelpDocsColumnWidth : QWIDGETSIZE_MAX);
    column_->setMinimumWidth(desktop ? kHelpDocsColumnWidth : 0);
    divider_->setVisible(desktop);
    readingHost_->setVisible(shownId.has_value());
    // A narrow screen never shows the contents and the document together, so no row is marked as
    // selected there.
    fillList(desktop ? shownId : std::nullopt);

    // The reading view is hidden with its host but not deleted, so opening the same document again
    // can reuse it.
    if (!shownId) {
        return;
    }
    const HelpDoc& doc = docById(*shownId);
    const bool wantBack = !desktop;
    // A new view is needed for the first document, for another document, or when the back bar has
    // to appear or go, since the view sets its bar up at construction. The comparison uses doc.id
    // rather than shownId because docById() may have fallen back to another document.
    if (!reading_ || reading_->docId() != doc.id || readingHasBack_ != wantBack) {
        const bool sameDoc = reading_ && reading_->docId() == doc.id;
        if (reading_) {
            reading_->hide();
            // Deleted later rather than at once, because this can run inside a signal from one of
            // the old view's own children. It is hidden meanwhile so that it does not show beside
            // the new one.
            reading_->deleteLater();
        }
        reading_ = new HelpDocReadingView(
            doc, wantBack ? std::function<void()>([this] { closeDoc(); }) : nullptr, readingHost_);
        readingHasBack_ = wantBack;
        readingHost_->layout()->addWidget(reading_);
        if (!sameDoc) {
            // Forces the scroll below for a document that changed without openDoc(), such as the
            // default one after widening. scrollRequest_ only ever goes up in this code, so -1
            // marks no request as served.
            shownScrollRequest_ = -1;
        }
    }
    // Serves each request once. If openDoc() raises the number from 4 to 5, the next rebuild()
    // scrolls and records 5; a letter typed afterwards finds 5 on both sides and leaves the
    // document alone.
    if (shownScrollRequest_ != scrollRequest_) {
        shownScrollRequest_ = scrollRequest_;
        reading_->scheduleScroll(heading);
    }
}

// Replaces the whole list with either the search hits or the contents. A null selectedId equals no
// document id, so no row is selected.
void HelpDocumentationView::fillList(const std::optional<QString>& selectedId) {
    // Read before the old content is taken out, while the bar still has its range.
    const int kept = list_->verticalScrollBar() ? list_->verticalScrollBar()->value() : 0;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, space::s4, 0, space::s16);
    column->setSpacing(space::s4);
    if (searching()) {
        const QList<HelpSearchHit> hits = searchHelpDocs(docs_, query_);
        if (hits.isEmpty()) {
            column->addWidget(noResults());
        }
        for (const HelpSearchHit& hit : hits) {
            column->addWidget(resultTile(hit));
        }
    } else {
        for (const HelpDoc& doc : docs_) {
            column->addWidget(tocTile(doc, expanded_.contains(doc.id), selectedId == doc.id));
        }
    }
    column->addStretch(1);
    // takeWidget() hands the old content back to the caller, who has to delete it. The click being
    // handled may come from one of its rows, and deleting it at once would destroy the callback
    // while it runs.
    if (QWidget* old = list_->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    // Set once it is filled and has its layout; the scroll area takes ownership of it.
    list_->setWidget(content);
    // Unfolding a document far down the list thus does not jump back to the top. A value beyond
    // the new range is clamped by the bar, as when a search leaves few rows.
    list_->verticalScrollBar()->setValue(kept);
}

QWidget* HelpDocumentationView::tocTile(const HelpDoc& doc, bool expanded, bool selected) {
    const AppColors& c = colors(this);
    auto* tile = new QWidget;
    tile->setObjectName(u"helpToc-"_s + doc.id);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s2);
    // The id is copied into the callback: a reference to doc would dangle once a reload replaces
    // docs_.
    auto* row = new HelpClickableRow([this, id = doc.id] { openDoc(id); }, tile);
    row->setObjectName(u"helpTocRow"_s);
    row->setProperty("selected", selected);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(space::s8, space::s6, space::s4, space::s6);
    rowLayout->setSpacing(space::s10);
    rowLayout->addWidget(helpOrderBadge(doc.order, selected, row), 0, Qt::AlignVCenter);
    QLabel* title = helpDocsText(doc.title,
                                 textStyles(this)
                                     .bodyMedium.weight(selected ? 600 : 500)
                                     .withColor(selected ? c.accent : c.textPrimary),
                                 row, 2);
    title->setObjectName(u"helpTocTitle"_s);
    rowLayout->addWidget(title, 1, Qt::AlignVCenter);
    // The chevron sits inside the row but is a button that handles its own mouse events, so
    // clicking it folds or unfolds without opening the document. A document without headings has
    // nothing to unfold and gets none.
    if (!doc.headings.isEmpty()) {
        auto* chevron = new IconButton(expanded ? KitIcon::chevronUp : KitIcon::chevronDown,
                                       expanded ? u"Réduire"_s : u"Afficher les sous-titres"_s, row, 32);
        chevron->setObjectName(u"helpTocChevron"_s);
        connect(chevron, &QToolButton::clicked, this, [this, id = doc.id] { toggleExpand(id); });
        rowLayout->addWidget(chevron, 0, Qt::AlignVCenter);
    }
    column->addWidget(row);
    if (expanded && !doc.headings.isEmpty()) {
        for (const HelpDocHeading& heading : doc.headings) {
            // A sub-row opens its document at this heading, whereas the row above passes no
            // heading and opens it at the top.
            auto* sub = new HelpClickableRow(
                [this, id = doc.id, index = heading.index] { openDoc(id, index); }, tile);
            sub->setObjectName(u"helpTocHeading-%1"_s.arg(heading.index));
            auto* subRow = new QHBoxLayout(sub);
            subRow->setContentsMargins(space::s18 + space::s8, space::s4, space::s8, space::s4);
            subRow->setSpacing(space::s8);
            auto* dot = new QLabel(u"•"_s, sub);
            textStyles(this).bodySmall.withColor(c.textTertiary).applyTo(dot);
            subRow->addWidget(dot, 0, Qt::AlignTop);
            subRow->addWidget(
                helpDocsText(heading.title, textStyles(this).bodySmall.withColor(c.textTertiary), sub, 2), 1);
            column->addWidget(sub);
        }
    }
    return tile;
}

QWidget* HelpDocumentationView::resultTile(const HelpSearchHit& hit) {
    const AppColors& c = colors(this);
    // The hit is copied because the list of hits is local to fillList() and is gone before the
    // click. A hit without a heading opens the document at its top.
    auto* tile = new HelpClickableRow([this, hit] { openDoc(hit.docId, hit.headingIndex); }, nullptr);
    tile->setObjectName(u"helpResult"_s);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    row->setSpacing(space::s10);
    auto* icon = new QLabel(tile);
    icon->setPixmap(kitIconPixmap(KitIcon::document, 18, c.accent));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s4);
    // The label is rich text, so both titles are escaped before they are joined with the markup.
    // The three values go into one arg() call, which replaces them in a single pass: a heading
    // that contains %1 stays as it is.
    QString first = hit.docTitle.toHtmlEscaped();
    if (hit.headingTitle) {
        first +=
            u"<span style=\"color:%1\">&nbsp;&nbsp;›&nbsp;&nbsp;</span><span style=\"color:%2\">%3</span>"_s
                .arg(sheetColor(c.textTertiary), sheetColor(c.accent), hit.headingTitle->toHtmlEscaped());
    }
    auto* heading = new QLabel(first, tile);
    heading->setObjectName(u"helpResultTitle"_s);
    heading->setTextFormat(Qt::RichText);
    heading->setWordWrap(true);
    textStyles(this).bodyMedium.weight(600).withColor(c.textPrimary).applyTo(heading);
    texts->addWidget(heading);
    // A hit on the title alone can have that title as its excerpt, and showing it would repeat the
    // line above. When a heading is named, the excerpt is shown in any case.
    if (hit.headingTitle || hit.excerpt != hit.docTitle) {
        QLabel* excerpt =
            helpDocsText(hit.excerpt, textStyles(this).bodySmall.withColor(c.textTertiary), tile, 2);
        excerpt->setObjectName(u"helpResultExcerpt"_s);
        texts->addWidget(excerpt);
    }
    row->addLayout(texts, 1);
    return tile;
}

QWidget* HelpDocumentationView::noResults() {
    const AppColors& c = colors(this);
    auto* view = new QWidget;
    view->setObjectName(u"helpNoResults"_s);
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(space::s12, space::s32, space::s12, space::s12);
    column->setSpacing(space::s8);
    auto* disc = new QLabel(view);
    disc->setFixedSize(56, 56);
    disc->setAlignment(Qt::AlignCenter);
    disc->setPixmap(kitIconPixmap(KitIcon::searchOff, 28, c.textTertiary));
    disc->setObjectName(u"helpNoResultsDisc"_s);
    column->addWidget(disc, 0, Qt::AlignHCenter);
    auto* title = helpDocsText(u"Aucun résultat"_s,
                               textStyles(this).titleSmall.weight(600).withColor(c.textPrimary), view);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    // The message quotes the query without its outer spaces, and a query made of spaces alone gets
    // the sentence without a quotation, instead of empty quotation marks.
    const QString trimmed = query_.trimmed();
    auto* text =
        helpDocsText(trimmed.isEmpty() ? u"Aucune rubrique ne correspond à votre recherche."_s
                                       : u"Aucune rubrique ne correspond à « "_s + trimmed + u" »."_s,
                     textStyles(this).bodyMedium.withColor(c.textTertiary), view);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    return view;
}

}  // namespace tavik::help
