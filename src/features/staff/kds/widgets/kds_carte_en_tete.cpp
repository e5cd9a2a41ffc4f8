/*
 * Builds the head of a kitchen card and the band shown while offline. The head takes everything
 * from the run and a Config in its constructor and has no setter, so a card whose head must look
 * different builds another one in its place. The badge reports a tap through the callback in the
 * Config and changes no selection itself. The rules for the remark pill are handed to the holding
 * card's sheet and are not set here. The band paints its own background under an icon and a
 * wrapping text.
 */
#include "features/staff/kds/widgets/kds_carte_en_tete.h"

#include "core/utils/date_format.h"
#include "features/staff/kds/widgets/kds_remarque_ligne.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::kds {

QString kdsCarteEnTeteRules(const AppColors& c) {
    return kdsRemarqueRules(c);
}

// An empty label counts as no label. With the label "12" the badge reads "T12"; with an empty
// label and table number 7 it reads "T7".
QString libelleBadgeTableKds(const WsOrderTournee& tournee) {
    if (tournee.tableLabel && !tournee.tableLabel->isEmpty()) {
        return QStringLiteral("T") + *tournee.tableLabel;
    }
    return QStringLiteral("T") + QString::number(tournee.numeroTable.value_or(0));
}

KdsCarteEnTete::KdsCarteEnTete(const WsOrderTournee& tournee, Config config, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("kdsCarteEnTete"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s12, space::s10, space::s12, space::s8);
    row->setSpacing(space::s10);

    // The table's code, selected with its whole card.
    badge_ = new KitButton(config.badgeText, this);
    badge_->setObjectName(QStringLiteral("kdsTableBadge"));
    TavikButtonStyles::code(this).applyTo(badge_, ButtonKind::outlined);
    badge_->setSelected(config.fullySelected);
    badge_->setAccessibleName(config.badgeText + QStringLiteral(", toute la commande #") +
                              tournee.numeroCommande.value_or(QString()));
    setAccessibleChosen(badge_, config.fullySelected);
    // Asked once the text and the style are set, so that the hint counts both. On a narrow card
    // the titles then give way and the badge keeps its whole code.
    badge_->setMinimumWidth(badge_->sizeHint().width());
    // The callback is copied into the connection, since the Config ends with this constructor.
    // Calling an empty std::function throws, so without a callback nothing is connected.
    if (config.onBadge) {
        connect(badge_, &QPushButton::clicked, this, [onBadge = config.onBadge] { onBadge(); });
    }
    row->addWidget(badge_, 0, Qt::AlignTop);

    auto* titles = new QVBoxLayout();
    titles->setSpacing(space::s2);
    auto* numero =
        new ElidedLabel(QStringLiteral("Commande #") + tournee.numeroCommande.value_or(QString()), 1, this);
    numero->setObjectName(QStringLiteral("kdsCommandeNumero"));
    t.titleSmall.weight(700).withColor(c.textPrimary).applyTo(numero);
    titles->addWidget(numero);
    if (config.showTime) {
        const QString date = tournee.date.value_or(QString());
        // The clock's instant is turned to local time before the age is worded.
        // KdsOrderCard::headerLook words the age by the same steps to know when a head is out of
        // date: the two have to change together.
        auto* age =
            new QLabel(date.isEmpty() ? QStringLiteral("il y a 2 min")
                                      : formatRelativeDateFr(date, config.compact, config.now.toLocalTime()),
                       this);
        age->setObjectName(QStringLiteral("kdsCarteAge"));
        // On a card as narrow as a phone, beside a pill, the date goes on two lines.
        age->setWordWrap(true);
        t.bodySmall.withColor(c.textSecondary).applyTo(age);
        titles->addWidget(age);
    }
    row->addLayout(titles, 1);

    // One corrected line is enough for the pill; a run without items gives false.
    const bool corrected = std::any_of(tournee.items.cbegin(), tournee.items.cend(),
                                       [](const WsOrderItem& i) { return i.remarqueCorrigee; });
    // Without a pill no column is added, so the titles keep the whole width beside the badge.
    if (tournee.isEmporter || corrected) {
        auto* pills = new QVBoxLayout();
        pills->setSpacing(space::s4);
        if (tournee.isEmporter) {
            pills->addWidget(newKdsEmporterBadge(this), 0, Qt::AlignRight);
        }
        if (corrected) {
            pills->addWidget(newKdsRemarqueCorrigeeBadge(this), 0, Qt::AlignRight);
        }
        // Takes the height left over, so that the pills stay at the top when the titles run to
        // several lines.
        pills->addStretch();
        row->addLayout(pills);
    }
}

KdsOfflineBanner::KdsOfflineBanner(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("kdsOfflineBanner"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s16, space::s10, space::s16, space::s10);
    row->setSpacing(space::s10);
    auto* icon = new QLabel(this);
    icon->setPixmap(kitIconPixmap(KitIcon::cloudOff, 18, colors(this).onOfflineBanner));
    icon->setFixedSize(18, 18);
    row->addWidget(icon);
    auto* text =
        new QLabel(QStringLiteral("Mode hors-ligne — les nouvelles commandes n'arrivent pas tant que la "
                                  "connexion n'est pas rétablie."),
                   this);
    text->setWordWrap(true);
    textStyles(this).bodyMedium.weight(600).withColor(colors(this).onOfflineBanner).applyTo(text);
    row->addWidget(text, 1);
}

void KdsOfflineBanner::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), colors(this).offlineBanner);
}

}  // namespace tavik::kds
