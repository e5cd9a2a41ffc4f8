#include "shared/components/suggestion_list_panel.h"

#include "shared/components/elided_label.h"
#include "shared/components/layout_button.h"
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
    setStyleSheet(u"#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }"_s.arg(
        objectName, c.surfaceRaised.name(QColor::HexArgb), c.border.name(QColor::HexArgb)));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    entries_ = new QWidget;
    // The entries' looks, once for all of them rather than a style sheet each.
    entries_->setStyleSheet(
        u"#suggestionDivider { background: %1; } "
        u"QPushButton#%2 { border: none; background: transparent; text-align: left; } "
        u"QPushButton#%2:hover { background: %3; }"_s.arg(c.divider.name(QColor::HexArgb), entryName_,
                                                          c.primaryWash.name(QColor::HexArgb)));
    column_ = new QVBoxLayout(entries_);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    scroll_->setWidget(entries_);
    outer->addWidget(scroll_);
}

void SuggestionListPanel::setEntries(const QList<SuggestionEntry>& entries) {
    if (shown_ == entries) {
        return;
    }
    shown_ = entries;
    while (QLayoutItem* item = column_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const SuggestionEntry& suggestion = entries[i];
        if (i > 0) {
            auto* divider = new QFrame;
            divider->setObjectName(u"suggestionDivider"_s);
            divider->setFixedHeight(1);
            column_->addWidget(divider);
            divider->show();
        }
        auto* entry = new LayoutButton;
        entry->setObjectName(entryName_);
        entry->setCursor(Qt::PointingHandCursor);
        entry->setFocusPolicy(Qt::NoFocus);
        QBoxLayout* texts = placement_ == DetailPlacement::Below ? static_cast<QBoxLayout*>(new QVBoxLayout)
                                                                 : new QHBoxLayout;
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(14, 8, 14, 8);
        row->setSpacing(8);
        row->addLayout(texts, 1);
        texts->setContentsMargins(0, 0, 0, 0);
        texts->setSpacing(placement_ == DetailPlacement::Below ? 2 : 8);
        auto* name = new ElidedLabel(suggestion.title, 1);
        name->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(name, placement_ == DetailPlacement::After ? 1 : 0);
        if (suggestion.detail) {
            auto* detail = new QLabel(*suggestion.detail);
            t.bodySmall.withColor(c.textSecondary).applyTo(detail);
            detail->setAttribute(Qt::WA_TransparentForMouseEvents);
            texts->addWidget(detail);
        }
        if (suggestion.tag) {
            auto* tag = new QLabel(*suggestion.tag);
            tag->setObjectName(u"suggestionTag"_s);
            t.labelSmall.weight(600).withColor(c.primary).applyTo(tag);
            tag->setAttribute(Qt::WA_TransparentForMouseEvents);
            row->addWidget(tag, 0, Qt::AlignVCenter);
        }
        connect(entry, &QPushButton::clicked, this, [this, i] { onChoose_(i); });
        column_->addWidget(entry);
        // Shown now, not at the next turn of the loop, so that the height below counts it when
        // the panel is already on screen.
        entry->show();
    }
    entries_->adjustSize();
    // As tall as the entries, up to 240; beyond that the list scrolls.
    scroll_->setFixedHeight(std::min(kSuggestionListMaxHeight, entries_->sizeHint().height()));
    updateGeometry();
}

}  // namespace tavik
