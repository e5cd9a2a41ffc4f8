#include "features/staff/achats/fournisseurs/widgets/fournisseur_card.h"

#include "features/staff/achats/fournisseurs/widgets/fournisseur_badge.h"
#include "shared/components/elided_label.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

// "ARTICLES" over its count, in the card's tinted box.
QWidget* statColumn(const QString& label, qint64 value, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::s2);
    auto* caption = new QLabel(label, column);
    t.labelSmall.weight(600).withColor(c.textSecondary).applyTo(caption);
    layout->addWidget(caption);
    auto* number = new QLabel(QString::number(value), column);
    t.titleMedium.weight(700).withColor(c.textPrimary).applyTo(number);
    layout->addWidget(number);
    return column;
}

ElidedLabel* cardLine(const QString& text, int lines, const AppTextStyle& style, QWidget* parent) {
    auto* label = new ElidedLabel(text, lines, parent);
    label->setTextStyle(style);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The name with its status chip at its right, as long as the name shows whole beside the chip;
// on a card too narrow for that (four columns beside the sidebar), the chip goes under the
// name, which then takes the whole width rather than showing five letters and "…".
class NameWithChip : public QWidget {
  public:
    NameWithChip(ElidedLabel* name, QWidget* chip, QWidget* parent)
        : QWidget(parent), name_(name), chip_(chip) {
        name_->setParent(this);
        chip_->setParent(this);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        if (beside(width)) {
            return std::max(name_->heightForWidth(width - chipWidth() - kGap), chipHeight());
        }
        return name_->heightForWidth(width) + kGap / 2 + chipHeight();
    }
    QSize sizeHint() const override {
        return {name_->sizeHint().width() + kGap + chipWidth(),
                heightForWidth(name_->sizeHint().width() + kGap + chipWidth())};
    }
    QSize minimumSizeHint() const override { return {chipWidth(), heightForWidth(chipWidth())}; }

  protected:
    void resizeEvent(QResizeEvent*) override {
        const int w = width();
        if (beside(w)) {
            const int nameWidth = w - chipWidth() - kGap;
            name_->setGeometry(0, 0, nameWidth, name_->heightForWidth(nameWidth));
            chip_->setGeometry(w - chipWidth(), 0, chipWidth(), chipHeight());
        } else {
            const int nameHeight = name_->heightForWidth(w);
            name_->setGeometry(0, 0, w, nameHeight);
            chip_->setGeometry(0, nameHeight + kGap / 2, chipWidth(), chipHeight());
        }
    }

  private:
    static constexpr int kGap = space::related;

    int chipWidth() const { return chip_->sizeHint().width(); }
    int chipHeight() const { return chip_->sizeHint().height(); }
    // Whether the name shows whole beside the chip, wrapped between words on its lines.
    bool beside(int width) const {
        const int room = width - kGap - chipWidth();
        const QFontMetrics metrics(name_->font());
        const int space = metrics.horizontalAdvance(u' ');
        int lines = 1;
        int line = -1;
        for (const QString& word : name_->text().split(u' ', Qt::SkipEmptyParts)) {
            const int advance = metrics.horizontalAdvance(word);
            if (advance > room) {
                return false;
            }
            if (line >= 0 && line + space + advance <= room) {
                line += space + advance;
            } else {
                lines += line >= 0 ? 1 : 0;
                line = advance;
            }
        }
        return lines <= name_->maxLines();
    }

    ElidedLabel* name_;
    QWidget* chip_;
};

}  // namespace

FournisseurCard::FournisseurCard(const Fournisseur& f, bool withSeparator, std::function<void()> onTap,
                                 QWidget* parent)
    : TappableCard(std::move(onTap), 24, parent) {
    setObjectName(u"fournisseurCard"_s);
    // Tappable as a whole, with no hover or press look: a veil would blend the counters' tinted box
    // into the card.
    setFeedbackVeil(false);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->setSpacing(space::s12);
    top->addWidget(new FournisseurAvatar(f.nom, 50, 14, this), 0, Qt::AlignTop);
    auto* identity = new QVBoxLayout;
    identity->setSpacing(space::s4);
    // Beside the avatar a four-column grid leaves the name little room: it wraps between words
    // only (the chip goes under it when a word would not fit beside the chip), a word too long
    // for the card is cut with an ellipsis, and the pointer over a cut name shows it whole.
    auto* name = cardLine(f.nom, 2, t.titleMedium.weight(700).withColor(c.textPrimary), this);
    name->setObjectName(u"fournisseurNom"_s);
    name->setBreaksWithinWords(false);
    name->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    auto* chip = f.actif ? newFournisseurBadge(u"ACTIF"_s, c.successText, c.successSurface, 8, this)
                         : newFournisseurBadge(u"INACTIF"_s, c.textSecondary, c.neutralFill, 8, this);
    chip->setObjectName(u"fournisseurStatut"_s);
    identity->addWidget(new NameWithChip(name, chip, this));
    identity->addWidget(
        cardLine(f.description.value_or(QString()), 2, t.bodyMedium.weight(700).withColor(c.accent), this));
    identity->addWidget(
        cardLine(f.adresse.value_or(QString()), 2, t.bodySmall.withColor(c.textSecondary), this));
    top->addLayout(identity, 1);
    column->addLayout(top);
    column->addSpacing(space::s24);

    auto* stats = new QFrame(this);
    stats->setObjectName(u"fournisseurCardStats"_s);
    stats->setAutoFillBackground(true);
    QPalette tint = stats->palette();
    tint.setColor(QPalette::Window, c.surfaceMuted);
    stats->setPalette(tint);
    auto* statsRow = new QHBoxLayout(stats);
    statsRow->setContentsMargins(space::s14, space::s10, space::s14, space::s10);
    statsRow->addWidget(statColumn(u"ARTICLES"_s, f.nbArticlesAssocies, stats), 1);
    statsRow->addWidget(statColumn(u"BC EN COURS"_s, f.nbBonsCommandeEnCours, stats), 1);
    stats->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(stats);

    if (withSeparator) {
        column->addSpacing(space::s24);
        auto* line = new QFrame(this);
        line->setObjectName(u"fournisseurCardSeparator"_s);
        line->setFixedHeight(1);
        line->setAutoFillBackground(true);
        QPalette p = line->palette();
        p.setColor(QPalette::Window, c.divider);
        line->setPalette(p);
        column->addWidget(line);
        column->addSpacing(space::s24);
    } else {
        column->addSpacing(space::s16);
    }
    auto* overline = new QLabel(u"CONTACT"_s, this);
    t.labelSmall.weight(600).withColor(c.textSecondary).applyTo(overline);
    overline->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(overline);
    column->addSpacing(space::s4);
    const QString nonPrecise = u"Non précisé"_s;
    column->addWidget(
        cardLine(f.telephone.value_or(nonPrecise), 1, t.bodyMedium.withColor(c.textPrimary), this));
    column->addWidget(cardLine(f.email.value_or(nonPrecise), 1, t.bodyMedium.withColor(c.textPrimary), this));
}

}  // namespace tavik::achats
