/*
 * Draws one event as a focusable, clickable row and also builds its level badge. The constructor
 * creates the labels and fixes the arrangement for desktop or narrower screens, then hands over to
 * showEvenement, which writes the texts and can be called again with another event. Texts and
 * badge are compared before they are written, so refilling a row with similar content causes
 * little layout work. Mouse and keyboard both end in tapped, which carries evenement_, the copy
 * kept by the latest showEvenement.
 */
#include "features/staff/comptabilite/journal/widgets/journal_evenement_row.h"

#include "core/utils/date_format.h"
#include "features/staff/comptabilite/journal/utils/journal_evenements_libelles.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

constexpr int kBadgeRayon = 8;

}  // namespace

// The badge starts empty and gets its first content from showJournalNiveau, so new and refilled
// badges follow the same path.
KitBadge* newJournalBadgeNiveau(const QString& niveau, QWidget* parent) {
    auto* badge = new KitBadge(QString(), std::monostate{}, {}, parent);
    badge->setObjectName(u"journalBadgeNiveau"_s);
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    showJournalNiveau(badge, niveau);
    return badge;
}

void showJournalNiveau(KitBadge* badge, const QString& niveau) {
    // The comparison is exact: "INFO" and an empty level give no badge, but "info" in lower case
    // would show one in the warning tones.
    const bool muet = niveau.isEmpty() || niveau == u"INFO"_s;
    const QString texte = muet ? QString() : libelleNiveauJef(niveau);
    const bool anomalie = niveau == u"WARNING"_s;
    // Content is set again only on a change. The border test catches a badge that has never been
    // styled: a new one given "INFO" already has the empty text and reads its unset property as
    // false, so the first two tests alone would leave it without a look.
    if (texte != badge->text() || anomalie != badge->property("anomalie").toBool() || !badge->look().border) {
        const AppColors& c = colors(badge);
        KitBadgeLook look;
        look.font = textStyles(badge).labelSmall.weight(600).font();
        look.color = anomalie ? c.errorText : c.warningText;
        look.fill = anomalie ? c.errorSurface : c.warningSurface;
        look.border = anomalie ? c.errorBorder : c.warningBorder;
        look.radius = kBadgeRayon;
        look.textAlignment = Qt::AlignCenter;
        // Stored on the badge so that the next call can tell whether the tones have changed.
        badge->setProperty("anomalie", anomalie);
        badge->setContent(texte, look);
    }
    badge->setVisible(!muet);
}

JournalEvenementRow::JournalEvenementRow(const JournalEvenement& evenement, const JournalAuteurs& auteurs,
                                         bool desktop, QWidget* parent)
    : QWidget(parent), desktop_(desktop) {
    setObjectName(u"journalEvenementRow"_s);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(space::s16, space::s12, space::s16, space::s12);
    row->setSpacing(space::s12);
    outer->addLayout(row);

    texts_ = new QVBoxLayout;
    texts_->setSpacing(space::s4);
    auto* first = new QHBoxLayout;
    first->setSpacing(space::s8);
    type_ = new ElidedLabel(QString(), 2, this);
    type_->setObjectName(u"journalRowType"_s);
    type_->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
    first->addWidget(type_, 1);
    badge_ = newJournalBadgeNiveau(evenement.niveau, this);
    first->addWidget(badge_, 0, Qt::AlignTop);
    texts_->addLayout(first);

    qui_ = new ElidedLabel(QString(), 2, this);
    qui_->setObjectName(u"journalRowQui"_s);
    qui_->setTextStyle(t.bodySmall.withColor(c.textSecondary));
    texts_->addWidget(qui_);
    date_ = new QLabel(this);
    date_->setObjectName(u"journalRowDate"_s);
    t.bodySmall.withColor(c.textTertiary).applyTo(date_);
    // The date's place is settled here for the life of the row: beside the texts on a desktop,
    // otherwise as the last item of texts_. showEvenement changes its text, not its position.
    if (desktop) {
        row->addLayout(texts_, 1);
        row->addWidget(date_, 0, Qt::AlignVCenter);
    } else {
        texts_->addWidget(date_);
        row->addLayout(texts_, 1);
    }
    auto* chevron = new QLabel(this);
    chevron->setPixmap(kitIconPixmap(KitIcon::chevronRight, 18, c.textTertiary));
    row->addWidget(chevron, 0, Qt::AlignVCenter);

    auto* divider = new KitDivider(this, &AppColors::border);
    divider->setObjectName(u"journalRowDivider"_s);
    auto* dividerRow = new QHBoxLayout;
    dividerRow->setContentsMargins(space::s16, 0, space::s16, 0);
    dividerRow->addWidget(divider);
    outer->addLayout(dividerRow);
    // Comes last because it writes to the labels created above and may insert into texts_.
    showEvenement(evenement, auteurs);
}

void JournalEvenementRow::showEvenement(const JournalEvenement& evenement, const JournalAuteurs& auteurs) {
    // A text set again unchanged is not measured again.
    const auto setText = [](QLabel* label, const QString& text) {
        if (label->text() != text) {
            label->setText(text);
        }
    };
    // Kept for tapped, so that a row reused for another event reports the one it shows now.
    evenement_ = evenement;
    const QString type = libelleTypeEvenementJef(evenement.type);
    if (accessibleName() != type) {
        setAccessibleName(type);
    }
    setText(type_, type);
    showJournalNiveau(badge_, evenement.niveau);
    setText(qui_, libelleObjetJef(evenement.entityType) + u" · "_s +
                      libelleAuteurJournal(evenement.idUser, auteurs));
    // The message label is created at the first event that has a message, so rows that never get
    // one do without it. Afterwards it is kept and hidden or shown as needed.
    if (!evenement.message.isEmpty() && !message_) {
        message_ = new ElidedLabel(QString(), 2, this);
        message_->setObjectName(u"journalRowMessage"_s);
        message_->setTextStyle(textStyles(this).bodySmall.withColor(colors(this).textPrimary));
        // Placed after qui_ and not appended, since on narrower screens the date is already in the
        // column. There the first line is at 0, qui_ at 1 and the date at 2; the message takes 2
        // and the date moves to 3.
        texts_->insertWidget(texts_->indexOf(qui_) + 1, message_);
    }
    if (message_) {
        // An empty message leaves the former text in the label, which is hidden just below.
        if (!evenement.message.isEmpty()) {
            setText(message_, evenement.message);
        }
        message_->setVisible(!evenement.message.isEmpty());
    }
    setText(date_, formatFRDateHourMin(evenement.eventAt.toString(Qt::ISODateWithMs)));
}

void JournalEvenementRow::mouseReleaseEvent(QMouseEvent* event) {
    // The pointer may have been dragged off the row before the release; that gives up the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT tapped(evenement_);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void JournalEvenementRow::keyPressEvent(QKeyEvent* event) {
    // Qt tells the main Return key from the keypad's Enter, so both are listed. Other keys go to
    // the base class, which lets them reach the parent.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        Q_EMIT tapped(evenement_);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace tavik::comptabilite
