#include "shared/components/suggestion_list_panel.h"

#include "shared/components/elided_label.h"
#include "shared/components/layout_button.h"
#include "shared/widgets/touch_scrolling.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>

#include <algorithm>

namespace tavik {

using namespace Qt::StringLiterals;

namespace {
constexpr int kSuggestionListMaxHeight = 240;
}

SuggestionListPanel::SuggestionListPanel(const QString& objectName, const QString& entryName,
                                         DetailPlacement placement, std::function<void(qsizetype)> onChoose,
                                         QWidget* parent)
    : QFrame(parent), entryName_(entryName), placement_(placement), onChoose_(std::move(onChoose)) {
    setObjectName(objectName);
    const AppColors& c = colors(this);
    setStyleSheet(u"#%1 { background: %2; border: 1px solid %3; border-radius: " TAVIK_SHEET_RADIUS(
                      card) "; }"_s.arg(objectName, sheetColor(c.surfaceRaised), sheetColor(c.border)));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(space::hairline, space::hairline, space::hairline, space::hairline);
    scroll_ = new QScrollArea;
    enableTouchScrolling(scroll_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    entries_ = new QWidget;
    // The entries' looks, once for all of them rather than a style sheet each.
    entries_->setStyleSheet(
        u"#suggestionDivider { background: %1; } "
        u"QPushButton#%2 { border: none; background: transparent; text-align: left; } "
        u"QPushButton#%2:hover { background: %3; }"_s.arg(sheetColor(c.divider), entryName_,
                                                          sheetColor(c.primaryWash)));
    column_ = new QVBoxLayout(entries_);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    scroll_->setWidget(entries_);
    outer->addWidget(scroll_);
}

SuggestionListPanel::Built SuggestionListPanel::build(const SuggestionEntry& suggestion, qsizetype index) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    Built built;
    if (index > 0) {
        auto* divider = new QFrame;
        divider->setObjectName(u"suggestionDivider"_s);
        divider->setFixedHeight(1);
        built.divider = divider;
    }
    auto* entry = new LayoutButton;
    entry->setObjectName(entryName_);
    entry->setCursor(Qt::PointingHandCursor);
    entry->setFocusPolicy(Qt::NoFocus);
    QBoxLayout* texts =
        placement_ == DetailPlacement::Below ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(space::s14, space::s8, space::s14, space::s8);
    row->setSpacing(space::s8);
    row->addLayout(texts, 1);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(placement_ == DetailPlacement::Below ? space::s2 : space::s8);
    built.name = new ElidedLabel(suggestion.title, 1);
    built.name->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
    built.name->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(built.name, placement_ == DetailPlacement::After ? 1 : 0);
    if (suggestion.detail) {
        built.detail = new QLabel(*suggestion.detail);
        t.bodySmall.withColor(c.textSecondary).applyTo(built.detail);
        built.detail->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(built.detail);
    }
    if (suggestion.tag) {
        built.tag = new QLabel(*suggestion.tag);
        built.tag->setObjectName(u"suggestionTag"_s);
        t.labelSmall.weight(600).withColor(c.primary).applyTo(built.tag);
        built.tag->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(built.tag, 0, Qt::AlignVCenter);
    }
    // The entry at this place: a refill shows another suggestion in it.
    connect(entry, &QPushButton::clicked, this, [this, index] { onChoose_(index); });
    built.button = entry;
    return built;
}

void SuggestionListPanel::showIn(const Built& built, const SuggestionEntry& suggestion) {
    if (built.name->text() != suggestion.title) {
        built.name->setText(suggestion.title);
    }
    if (built.detail && built.detail->text() != *suggestion.detail) {
        built.detail->setText(*suggestion.detail);
    }
    if (built.tag && built.tag->text() != *suggestion.tag) {
        built.tag->setText(*suggestion.tag);
    }
}

void SuggestionListPanel::setEntries(const QList<SuggestionEntry>& entries) {
    if (shown_ == entries) {
        return;
    }
    shown_ = entries;
    // An entry gone may be the one whose tap brought the refill: deleted later.
    const auto drop = [](QWidget* widget) {
        if (widget) {
            widget->hide();
            widget->deleteLater();
        }
    };
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const SuggestionEntry& suggestion = entries[i];
        if (i < built_.size()) {
            Built& built = built_[i];
            if ((built.detail != nullptr) == suggestion.detail.has_value() &&
                (built.tag != nullptr) == suggestion.tag.has_value()) {
                showIn(built, suggestion);
                continue;
            }
            Built fresh = build(suggestion, i);
            // The entry keeps the divider it has: the one built with the new button goes.
            delete fresh.divider;
            fresh.divider = built.divider;
            delete column_->replaceWidget(built.button, fresh.button);
            drop(built.button);
            fresh.button->show();
            built = fresh;
            continue;
        }
        Built built = build(suggestion, i);
        if (built.divider) {
            column_->addWidget(built.divider);
            built.divider->show();
        }
        column_->addWidget(built.button);
        // Shown now, not at the next turn of the loop, so that the height below counts it when
        // the panel is already on screen.
        built.button->show();
        built_.append(built);
    }
    while (built_.size() > entries.size()) {
        const Built gone = built_.takeLast();
        for (QWidget* widget : {gone.divider, gone.button}) {
            if (widget) {
                column_->removeWidget(widget);
                drop(widget);
            }
        }
    }
    entries_->adjustSize();
    // As tall as the entries, up to 240; beyond that the list scrolls.
    scroll_->setFixedHeight(std::min(kSuggestionListMaxHeight, entries_->sizeHint().height()));
    updateGeometry();
}

}  // namespace tavik
