/*
 * Builds the widgets that present a restaurant's closures: a general explanation, a card for one
 * closure, and a warning about reservations already made in its period. The ClosureCard
 * constructor reads the closure once and adds only the parts that apply to it. Editing and
 * deleting leave the card through its two callbacks, while the warning's button navigates through
 * the router. The two boxes are painted in paintEvent with colours looked up at each paint,
 * whereas labels and icons get theirs at construction.
 */
#include "features/staff/settings/widgets/closure_card.h"

#include "core/utils/date_format.h"
#include "features/staff/settings/widgets/conditions_client_parts.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_notice.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

void paintClosureBox(QWidget* widget, const QColor& fill, const QColor& border) {
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    // A pen 1 pixel wide is centred on its path. Moving each side in by half a pixel puts the
    // border on whole pixels, instead of spreading it over two and losing half of it at the
    // widget's edge.
    drawRounded(painter, QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::card);
}

QLabel* closureIcon(KitIcon icon, const QColor& color, int size, QWidget* parent) {
    auto* glyph = new QLabel(parent);
    glyph->setPixmap(kitIconPixmap(icon, size, color));
    // Fixed to the size of the icon, so a layout cannot stretch the label around it.
    glyph->setFixedSize(size, size);
    return glyph;
}

// An icon and a label on the chips' neutral fill.
QWidget* closureChip(KitIcon icon, const QString& text, const QString& name, QWidget* parent) {
    // Colours and text styles are looked up on the parent because the chip does not exist yet.
    const AppColors& c = colors(parent);
    auto* chip = new ConditionsCadre(c.neutralFill, c.chipBorder, parent);
    chip->setObjectName(name);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(space::s8, space::s4, space::s10, space::s4);
    row->setSpacing(space::s6);
    row->addWidget(closureIcon(icon, c.textSecondary, 14, chip));
    auto* label = new QLabel(text, chip);
    textStyles(parent).labelSmall.withColor(c.textPrimary).applyTo(label);
    row->addWidget(label);
    // Keeps the chip as wide as its icon and text need, even where the layout has more room.
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return chip;
}

// The message in italics, two lines at most, the rest cut with an ellipsis at the width shown.
class ClosureMessageLabel : public QLabel {
  public:
    ClosureMessageLabel(const QString& message, QFont font, const QColor& color, QWidget* parent)
        : QLabel(parent), message_(message) {
        font.setItalic(true);
        setFont(font);
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, color);
        setPalette(palette);
        // The label may show the message cut, so the tooltip holds all of it.
        setToolTip(message);
        // Ignored leaves the width to the layout alone. Otherwise a long message would push the
        // card wider, and each new text set on resize could ask for another width.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // Room for two lines plus 2 pixels, whatever the message. The height therefore does not
        // move when a resize cuts the text again, and a short message takes the same space.
        setFixedHeight(fontMetrics().lineSpacing() * 2 + 2);
        setText(message);
    }
    // Gives the whole message, which text() may not, since the displayed text can be cut and hold
    // an added line break.
    QString message() const { return message_; }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        // The cut starts again from the full message and not from the text on display, so words
        // come back when the label widens.
        setText(twoLines(width()));
    }

  private:
    QString twoLines(int width) const {
        // Nothing can be laid out in such a width, so the message stays whole until a resize gives
        // a usable one.
        if (width <= 0) {
            return message_;
        }
        QTextLayout layout(message_, font());
        layout.beginLayout();
        QStringList lines;
        while (lines.size() < 2) {
            QTextLine line = layout.createLine();
            // createLine returns an invalid line once the text is used up, so a short message ends
            // with one line.
            if (!line.isValid()) {
                break;
            }
            line.setLineWidth(width);
            if (lines.size() == 1) {
                // The second line receives all that is left of the message, not just what fits,
                // because elidedText adds the ellipsis only when the text it gets is too wide.
                // simplified() turns line breaks in that rest into spaces, which keeps it on one
                // line.
                lines.append(fontMetrics().elidedText(message_.mid(line.textStart()).simplified(),
                                                      Qt::ElideRight, width));
            } else {
                // The first line keeps the layout's own break; trimming drops the space or line
                // break it ended on.
                lines.append(message_.mid(line.textStart(), line.textLength()).trimmed());
            }
        }
        layout.endLayout();
        return lines.join(u'\n');
    }

    QString message_;
};

}  // namespace

CongesExplicationCard::CongesExplicationCard(QWidget* parent) : QWidget(parent) {
    setObjectName(u"congesExplicationCard"_s);
    const AppColors& c = colors(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
    row->setSpacing(space::s12);
    row->addWidget(closureIcon(KitIcon::infoCircle, c.textSecondary, 20, this), 0, Qt::AlignTop);
    auto* text = new WrapLabel(
        u"Pendant une fermeture, vos clients ne peuvent plus commander par QR code ni réserver "
        u"en ligne. Votre caisse et vos encaissements continuent de fonctionner normalement."_s,
        this);
    text->setWordWrap(true);
    textStyles(this).bodyMedium.withColor(c.textPrimary).applyTo(text);
    row->addWidget(text, 1);
}

void CongesExplicationCard::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    paintClosureBox(this, c.surfaceMuted, c.border);
}

ClosureImpactBanner::ClosureImpactBanner(Scope scope, qint64 count, QWidget* parent)
    : KitNotice({.kind = Kind::warning,
                 .icon = KitIcon::warningTriangle,
                 .text = texte(count),
                 .signalIcon = true,
                 .margins = {12, 10, 12, 8},
                 .actionsBelow = true,
                 .objectName = u"closureImpactBanner"_s},
                parent) {
    // The base class is fully built before this body runs, so its label can already be named here.
    textLabel()->setObjectName(u"closureImpactText"_s);
    QPushButton* voir = setAction(u"Voir les réservations"_s, [this, scope] {
        // The scope is captured by value because the click comes long after the constructor's
        // parameter is gone.
        launch(this, scope.read(appRouterProvider)->router().go(RouteNames::staffExploitationReservations));
    });
    voir->setObjectName(u"conges-voir-reservations"_s);
}

QString ClosureImpactBanner::texte(qint64 count) {
    // Each number has its own full text because verbs, pronouns and participles change along with
    // the noun. Zero would read as one reservation, so the count must be at least 1, which
    // ClosureCard checks before it creates the banner.
    if (count > 1) {
        return QString::number(count) +
               u" réservations sont déjà enregistrées sur cette période. Elles ne sont pas annulées "
               u"automatiquement : prévenez vos clients, puis annulez-les depuis la page Réservations."_s;
    }
    return u"1 réservation est déjà enregistrée sur cette période. Elle n'est pas annulée automatiquement : "
           u"prévenez votre client, puis annulez-la depuis la page Réservations."_s;
}

QString ClosureCard::periodeLabel(const RestoClosure& closure) {
    return u"Du "_s + formatDateNumeriqueFr(closure.startDate) + u" au "_s +
           formatDateNumeriqueFr(closure.endDate);
}

QString ClosureCard::statutLabel(ClosureStatus status) {
    switch (status) {
        case ClosureStatus::enCours:
            return u"En cours"_s;
        case ClosureStatus::terminee:
            return u"Terminée"_s;
        // aVenir leaves the switch for the return below, so its label also serves any value
        // without a case.
        case ClosureStatus::aVenir:
            break;
    }
    return u"À venir"_s;
}

ClosureCard::ClosureCard(Scope scope, const RestoClosure& closure, std::function<void()> onEdit,
                         std::function<void()> onDelete, bool deleting, QWidget* parent)
    : QWidget(parent) {
    // The closure's id makes the object name differ from card to card, so one card can be found
    // among several.
    setObjectName(u"closureCard-"_s + closure.id);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s16, space::s14, space::s16, space::s12);
    column->setSpacing(space::s10);

    auto* head = new QHBoxLayout;
    head->setSpacing(space::s10);
    auto* title = new WrapLabel(periodeLabel(closure), this);
    title->setObjectName(u"closureCardTitle"_s);
    title->setWordWrap(true);
    t.titleSmall.withColor(c.textPrimary).applyTo(title);
    head->addWidget(title, 1);
    // These are the colours of a closure still to come, and the two other states replace them
    // below. A status without a branch would look like aVenir, the same fallback as in
    // statutLabel.
    QColor fg = c.successText;
    QColor bg = c.successSurface;
    if (closure.status == ClosureStatus::enCours) {
        fg = c.warningText;
        bg = c.warningSurface;
    } else if (closure.status == ClosureStatus::terminee) {
        fg = c.textSecondary;
        bg = c.neutralFill;
    }
    auto* pill = new ConditionsPastille(statutLabel(closure.status), fg, bg, this);
    pill->setObjectName(u"closureStatus"_s);
    head->addWidget(pill, 0, Qt::AlignTop);
    column->addLayout(head);

    // The row is created only when it will hold at least one chip, since an empty widget would
    // still add the column's spacing.
    if (closure.blockReservations || closure.blockOnlineOrdering) {
        auto* chips = new QWidget(this);
        auto* flow = new FlowLayout(chips, 8, 8);
        flow->setContentsMargins(0, 0, 0, 0);
        if (closure.blockReservations) {
            flow->addWidget(
                closureChip(KitIcon::clock, u"Réservations bloquées"_s, u"closureChipReservations"_s, chips));
        }
        if (closure.blockOnlineOrdering) {
            flow->addWidget(
                closureChip(KitIcon::qrCode, u"Commandes bloquées"_s, u"closureChipCommandes"_s, chips));
        }
        column->addWidget(chips);
    }
    // A missing message and one made of blanks are treated alike: no label is added and no space
    // is kept for it.
    const QString message = closure.message.value_or(QString()).trimmed();
    if (!message.isEmpty()) {
        auto* line = new ClosureMessageLabel(message, t.bodySmall.font(), c.textSecondary, this);
        line->setObjectName(u"closureMessage"_s);
        column->addWidget(line);
    }
    if (closure.impactedReservationsCount > 0) {
        column->addWidget(new ClosureImpactBanner(scope, closure.impactedReservationsCount, this));
    }
    auto* actions = new QHBoxLayout;
    actions->setSpacing(space::s8);
    // The stretch comes first and takes the free width, which pushes the buttons to the end of the
    // row.
    actions->addStretch();
    modifier_ = new QPushButton(u"Modifier"_s, this);
    modifier_->setObjectName(u"closureModifier"_s);
    TavikButtonStyles::small().applyTo(modifier_, ButtonKind::text);
    modifier_->setIcon(kitIconForButton(KitIcon::editNote, 16, c.textPrimary, c.textTertiary));
    // While a deletion runs, this button stays visible but disabled, and the delete button is
    // hidden further down, so neither action can be started from the card.
    modifier_->setEnabled(!deleting);
    // The callback is copied into the lambda because the connection outlives the constructor's
    // argument. Both callbacks must hold a function: a click calls them without a test, and an
    // empty std::function throws.
    connect(modifier_, &QPushButton::clicked, this, [onEdit] { onEdit(); });
    actions->addWidget(modifier_);
    supprimer_ = new QPushButton(u"Supprimer"_s, this);
    supprimer_->setObjectName(u"closureSupprimer"_s);
    TavikButtonStyles::small().applyTo(supprimer_, ButtonKind::text);
    supprimer_->setIcon(kitIconForButton(KitIcon::trash, 16, c.danger, c.textTertiary));
    // Only the text colour changes, on a copy of the button's palette, so its other colours stay
    // as they were.
    QPalette danger = supprimer_->palette();
    danger.setColor(QPalette::ButtonText, c.danger);
    supprimer_->setPalette(danger);
    connect(supprimer_, &QPushButton::clicked, this, [onDelete] { onDelete(); });
    actions->addWidget(supprimer_);
    if (deleting) {
        // Layouts give no room to a hidden widget, so the spinner added next appears where the
        // button was.
        supprimer_->hide();
        auto* spinner = new Spinner(16, 2.0, this);
        spinner->setObjectName(u"closureDeleting"_s);
        actions->addWidget(spinner);
    }
    column->addLayout(actions);
}

void ClosureCard::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    paintClosureBox(this, c.surface, c.border);
}

}  // namespace tavik::settings
