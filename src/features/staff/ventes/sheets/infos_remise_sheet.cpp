/*
 * Shows one discount in a card whose whole content is replaced each time its provider reports a
 * new state. The constructor sets the style sheet, then subscribes by id; the callback swaps in a
 * spinner, an error card or a data card. The card builders only create widgets and hand back the
 * body, leaving the installation to a single place. The style sheet lives on the sheet itself and
 * finds its targets by object name, so it also applies to bodies created later. Both cards close
 * the modal without returning a result.
 */
#include "features/staff/ventes/sheets/infos_remise_sheet.h"

#include "core/utils/date_format.h"
#include "features/staff/ventes/state/sales_list_providers.h"
#include "features/staff/ventes/utils/ventes_labels.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_divider.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/reduce_motion.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSequentialAnimationGroup>
#include <QVBoxLayout>

namespace tavik::ventes {

namespace {

// Only the exact value "COMMANDE" means the whole order; any other scope is shown as "Produit".
QString porteeRemise(const Remise& remise) {
    return remise.scope == u"COMMANDE" ? QStringLiteral("Commande entière") : QStringLiteral("Produit");
}

// A missing text and an empty one both become a dash, so the row never looks unfilled. Blanks are
// not trimmed: a text of one space is shown as it is.
QString texteOuTiret(const std::optional<QString>& text) {
    return text && !text->isEmpty() ? *text : QStringLiteral("—");
}

// A round avatar with a person's initials on the accent gradient.
class RemiseAvatar : public QLabel {
  public:
    // The base class is initialised before the member, so QLabel has taken its copy of the
    // initials by the time the string is moved from.
    explicit RemiseAvatar(QString initials, QWidget* parent = nullptr)
        : QLabel(initials, parent), initials_(std::move(initials)) {
        setObjectName(QStringLiteral("remiseAvatar"));
        setFixedSize(40, 40);
    }

  protected:
    // Replaces QLabel's own painting entirely; calling the base as well would draw the text a
    // second time. Colours and font are looked up at each paint, so a repaint picks up the current
    // theme.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The gradient runs from the top left corner to the bottom right one, (0, 0) to (40, 40)
        // at the fixed size.
        QLinearGradient fill(0, 0, width(), height());
        fill.setColorAt(0, colors(this).heroGradientStart);
        fill.setColorAt(1, colors(this).heroGradientEnd);
        painter.setBrush(fill);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(rect());
        // The pen was switched off to leave the disc without an outline. It has to be set again
        // here, because text is drawn with the pen.
        painter.setPen(colors(this).white);
        QFont font = textStyles(this).labelLarge.weight(700).font();
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter, initials_);
    }

  private:
    QString initials_;
};

// Adds a caption on the left and its value on the right. The labels are created without a parent
// and get one from the widget that holds `column`, so the layout must already be installed on a
// widget.
void addRemiseDetailRow(QVBoxLayout* column, const QString& label, const QString& value, bool multiLine,
                        const QString& objectName) {
    auto* row = new QHBoxLayout;
    row->setSpacing(space::s16);
    auto* caption = new QLabel(label);
    textStyles().bodyMedium.withColor(colors().textSecondary).applyTo(caption);
    row->addWidget(caption, 0, Qt::AlignTop);
    // Free text may take two lines before it is cut; short values get one.
    auto* shown = new ElidedLabel(value, multiLine ? 2 : 1);
    shown->setObjectName(objectName);
    shown->setTextStyle(textStyles().bodyMedium.weight(500).withColor(colors().textPrimary));
    shown->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The stretch gives the value all the width the caption leaves, which is also the room it has
    // before eliding.
    row->addWidget(shown, 1);
    column->addLayout(row);
}

}  // namespace

InfosRemiseSheet::InfosRemiseSheet(Scope scope, QString remiseId, QWidget* parent)
    : KitCard(Fill::surface, kMaxWidth, 20, parent) {
    setObjectName(QStringLiteral("infosRemiseSheet"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    // The sheet's one style sheet.
    setStyleSheet(
        QStringLiteral(
            "QLabel#infosRemisePortee { color: %1; background: %2; border-radius: " TAVIK_SHEET_RADIUS(
                field) ";"
                       " padding: 2px 8px; font-size: 11px; font-weight: 600; }\n"
                       "QFrame#infosRemiseBox { border: 1px solid %3; border-radius: " TAVIK_SHEET_RADIUS(
                           tile) "; }")
            .arg(sheetColor(c.accent), sheetColor(c.accentSoft), sheetColor(c.border)));
    // Comes last because FireImmediately fills the card during construction, and by then the sheet
    // has its name, size policy and style.
    scope.listen(
        remiseDetailProvider(remiseId), this, [this](const AsyncValue<Remise>& value) { show(value); },
        FireImmediately);
}

// The spinner is for a first load only: a reload that still holds a value keeps the data card. An
// error is tested before the value, so value() is read only when there is none. Each data state
// builds a new card, which also replays its entrance.
void InfosRemiseSheet::show(const AsyncValue<Remise>& value) {
    if (value.isLoading() && !value.hasValue()) {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(space::s24, space::s40, space::s24, space::s40);
        auto* spinner = new Spinner(32, 3.0, box);
        spinner->setColor(colors(this).accent);
        column->addWidget(spinner, 0, Qt::AlignCenter);
        setContent(box);
        return;
    }
    setContent(value.error() ? buildErrorCard() : buildDataCard(value.value()));
}

QWidget* InfosRemiseSheet::buildErrorCard() {
    const AppColors& c = colors(this);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("infosRemiseError"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s28, space::s24, space::s20);
    column->setSpacing(space::s14);
    auto* icon = new QLabel(body);
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 48, c.error));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* text = new QLabel(QStringLiteral("Impossible de charger la remise"), body);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    textStyles(this).titleMedium.withColor(c.textPrimary).applyTo(text);
    column->addWidget(text);
    auto* close = new QPushButton(QStringLiteral("Fermer"), body);
    TavikButtonStyles::sheetConfirm(this).applyTo(close, ButtonKind::filled);
    connect(close, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    column->addWidget(close);
    return body;
}

// Builds the header and the bordered box of details, then starts the fade on the finished body.
// The discount is only read during the call; the widgets get texts made from it.
QWidget* InfosRemiseSheet::buildDataCard(const Remise& remise) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("infosRemiseData"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s20, space::s20, space::s24);
    column->setSpacing(space::s14);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s6);
    auto* title = new QLabel(QStringLiteral("Détails remise"), body);
    t.titleLarge.weight(700).withColor(c.textPrimary).applyTo(title);
    titles->addWidget(title);
    auto* meta = new QHBoxLayout;
    meta->setSpacing(space::s8);
    auto* scope = new QLabel(porteeRemise(remise), body);
    // This name and "infosRemiseBox" below are selectors in the constructor's style sheet.
    // Renaming one here alone would drop its pill or border without any build error.
    scope->setObjectName(QStringLiteral("infosRemisePortee"));
    meta->addWidget(scope);
    auto* applied =
        new ElidedLabel(QStringLiteral("Appliquée le ") + formatFRDateHourMin(remise.appliqueeAt), 2, body);
    applied->setTextStyle(t.bodySmall.withColor(c.textSecondary));
    meta->addWidget(applied, 1);
    titles->addLayout(meta);
    header->addLayout(titles, 1);
    auto* close = new IconButton(KitIcon::close, QStringLiteral("Fermer"), body);
    close->setObjectName(QStringLiteral("infosRemiseClose"));
    connect(close, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    auto* box = new QFrame(body);
    box->setObjectName(QStringLiteral("infosRemiseBox"));
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(space::s18, space::s16, space::s18, space::s16);
    inner->setSpacing(space::s12);
    auto* amount = new QLabel(montantRemiseLabel(remise), box);
    amount->setObjectName(QStringLiteral("infosRemiseMontant"));
    t.headlineMedium.weight(800).withColor(c.textPrimary).applyTo(amount);
    inner->addWidget(amount);
    auto* who = new QHBoxLayout;
    who->setSpacing(space::s10);
    who->addWidget(new RemiseAvatar(initiales(remise.userName), box));
    // A missing, empty or blank name falls back to "Utilisateur". The trimming serves the test
    // only; a real name is shown untouched.
    auto* name = new ElidedLabel(remise.userName && !remise.userName->trimmed().isEmpty()
                                     ? *remise.userName
                                     : QStringLiteral("Utilisateur"),
                                 1, box);
    name->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
    who->addWidget(name, 1);
    inner->addLayout(who);
    inner->addWidget(new KitDivider(box, &AppColors::border));
    // The label is passed as it is, while the reason and the order number are optional and go
    // through the dash fallback.
    addRemiseDetailRow(inner, QStringLiteral("Libellé"), remise.libelle, true,
                       QStringLiteral("remiseLibelle"));
    addRemiseDetailRow(inner, QStringLiteral("Motif"), texteOuTiret(remise.motif), true,
                       QStringLiteral("remiseMotif"));
    addRemiseDetailRow(inner, QStringLiteral("Commande"), texteOuTiret(remise.numeroCommande), false,
                       QStringLiteral("remiseCommande"));
    addRemiseDetailRow(inner, QStringLiteral("Portée"), porteeRemise(remise), false,
                       QStringLiteral("remisePortee"));
    addRemiseDetailRow(inner, QStringLiteral("Statut"), statutRemiseLabel(remise.usageStatus), false,
                       QStringLiteral("remiseStatut"));
    column->addWidget(box);

    // It comes in fading, after a short pause.
    if (reduceMotion()) {
        // With reduced motion the body is returned before any opacity effect exists, so it is
        // fully visible at once.
        return body;
    }
    // Starts at zero so that the card doesn't flash at full opacity during the pause. The body
    // takes ownership of the effect.
    auto* fade = new QGraphicsOpacityEffect(body);
    fade->setOpacity(0);
    body->setGraphicsEffect(fade);
    // Parented to the body, so replacing the card halfway through also destroys the animation. The
    // entrance lasts 700 ms: a 300 ms pause, then 400 ms of fade. At 400 ms a quarter of the fade
    // has passed and the eased opacity is about 0.06; at 500 ms it is 0.5.
    auto* entrance = new QSequentialAnimationGroup(body);
    entrance->addPause(300);
    auto* opacity = new QPropertyAnimation(fade, "opacity");
    opacity->setDuration(400);
    opacity->setStartValue(0.0);
    opacity->setEndValue(1.0);
    opacity->setEasingCurve(QEasingCurve::InOutCubic);
    entrance->addAnimation(opacity);
    // Removing the effect also deletes it, and the body is then painted directly instead of
    // through an off-screen image. It waits for the end because the animation writes to the effect
    // until then.
    connect(entrance, &QAbstractAnimation::finished, body, [body] { body->setGraphicsEffect(nullptr); });
    entrance->start(QAbstractAnimation::DeleteWhenStopped);
    return body;
}

}  // namespace tavik::ventes
