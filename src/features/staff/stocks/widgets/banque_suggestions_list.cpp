#include "features/staff/stocks/widgets/banque_suggestions_list.h"

#include "features/staff/stocks/utils/article_form_text.h"
#include "shared/components/elided_label.h"
#include "shared/components/layout_button.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

BanqueSuggestionsList::BanqueSuggestionsList(std::function<void(const BanqueProduit&)> onChoose,
                                             QWidget* parent)
    : QFrame(parent), onChoose_(std::move(onChoose)) {
    setObjectName(u"banqueSuggestions"_s);
    const AppColors& c = colors(this);
    setStyleSheet(u"#banqueSuggestions { background: %1; border: 1px solid %2; border-radius: 12px; }"_s.arg(
        c.surfaceRaised.name(QColor::HexArgb), c.border.name(QColor::HexArgb)));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMaximumHeight(240);
    scroll->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    entries_ = new QWidget;
    column_ = new QVBoxLayout(entries_);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    scroll->setWidget(entries_);
    outer->addWidget(scroll);
}

void BanqueSuggestionsList::setProducts(const QList<BanqueProduit>& products) {
    while (QLayoutItem* item = column_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    for (qsizetype i = 0; i < products.size(); ++i) {
        const BanqueProduit& produit = products[i];
        if (i > 0) {
            auto* divider = new QFrame;
            divider->setFixedHeight(1);
            divider->setStyleSheet(u"background: %1;"_s.arg(c.divider.name(QColor::HexArgb)));
            column_->addWidget(divider);
        }
        auto* entry = new LayoutButton;
        entry->setObjectName(u"banqueSuggestion"_s);
        entry->setCursor(Qt::PointingHandCursor);
        entry->setFocusPolicy(Qt::NoFocus);
        entry->setStyleSheet(
            u"QPushButton { border: none; background: transparent; text-align: left; } "
            u"QPushButton:hover { background: %1; }"_s.arg(c.primaryWash.name(QColor::HexArgb)));
        auto* texts = new QVBoxLayout(entry);
        texts->setContentsMargins(14, 8, 14, 8);
        texts->setSpacing(2);
        auto* name = new ElidedLabel(produit.libelle, 1);
        name->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(name);
        if (const std::optional<QString> second = suggestionSecondLine(produit)) {
            auto* line = new QLabel(*second);
            t.bodySmall.withColor(c.textSecondary).applyTo(line);
            line->setAttribute(Qt::WA_TransparentForMouseEvents);
            texts->addWidget(line);
        }
        connect(entry, &QPushButton::clicked, this, [this, produit] { onChoose_(produit); });
        column_->addWidget(entry);
    }
    entries_->adjustSize();
    updateGeometry();
}

}  // namespace tavik::stocks
