#include "features/staff/achats/bc/details_bon_commande_page.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/permissions/current_permissions.h"
#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "core/utils/number_format.h"
#include "features/staff/achats/bc/data/bons_commande_api.h"
#include "features/staff/achats/bc/state/bon_commande_form_args.h"
#include "features/staff/achats/bc/state/bons_commande_providers.h"
#include "features/staff/achats/bc/utils/bc_note.h"
#include "features/staff/achats/bc/utils/bon_commande_totals.h"
#include "features/staff/achats/bc/utils/envoi_bc.h"
#include "features/staff/achats/bc/widgets/confirmer_envoi_bc.h"
#include "features/staff/achats/bc/widgets/reception_bc_tile.h"
#include "platform/async/launch.h"
#include "platform/routing/router.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/actions/run_action.h"
#include "shared/components/elided_label.h"
#include "shared/components/glass/glass_card.h"
#include "shared/components/gradients/feature_hero_background.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_notice.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/layouts/masonry_layout.h"
#include "shared/layouts/page_inset.h"
#include "shared/layouts/tile_rows_layout.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_card.h"
#include "shared/widgets/kit_page_states.h"
#include "shared/widgets/sheets/avertissement_sheets.h"
#include "shared/widgets/tap_area.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

QString statutHero(BonCommandeStatut statut) {
    switch (statut) {
        case BonCommandeStatut::brouillon:
            return u"Brouillon"_s;
        case BonCommandeStatut::envoyee:
            return u"Envoyé"_s;
        case BonCommandeStatut::recuePartiellement:
            return u"Reçue partiellement"_s;
        case BonCommandeStatut::recue:
            return u"Reçu"_s;
        case BonCommandeStatut::annulee:
            break;
    }
    return u"Annulé"_s;
}

// A tappable row: the whole surface runs its action, without ink, the keyboard's Space or Return
// as a tap; its action may be given once the row is built.
class TapRow : public TapArea {
  public:
    TapRow(std::function<void()> onTap, QWidget* parent)
        : TapArea(
              [this] {
                  if (onTap_) {
                      const std::function<void()> tap = onTap_;
                      tap();
                  }
              },
              parent),
          onTap_(std::move(onTap)) {}
    void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }

  private:
    std::function<void()> onTap_;
};

// A rounded framed box: action tiles and the sending banner.
class FramedBox : public TapRow {
  public:
    FramedBox(QColor fill, QColor border, std::function<void()> onTap, QWidget* parent)
        : TapRow(std::move(onTap), parent), fill_(fill), border_(border) {
        // Its frame painted below, the keyboard's ring over it.
        showKeyboardRing(this, radius::tile);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(border_, 1));
        p.setBrush(fill_);
        drawRounded(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::tile);
    }

  private:
    QColor fill_;
    QColor border_;
};

QLabel* bcIconSquare(KitIcon icon, QColor fill, QColor colour, int size, QWidget* parent) {
    auto* square = new QLabel(parent);
    square->setFixedSize(size, size);
    square->setAlignment(Qt::AlignCenter);
    const int radius = size / 4;
    QPixmap picture(size * parent->devicePixelRatio(), size * parent->devicePixelRatio());
    picture.setDevicePixelRatio(parent->devicePixelRatio());
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(0, 0, size, size), radius, radius);
        const qreal iconSize = size * 0.52;
        paintKitIcon(p, icon, QRectF((size - iconSize) / 2, (size - iconSize) / 2, iconSize, iconSize),
                     colour);
    }
    square->setPixmap(picture);
    return square;
}

// A card of the page: its title with an icon, its subtitle and its content below.
QWidget* bcDetailCard(const QString& titre, std::optional<QString> sousTitre, KitIcon icon, QWidget* body,
                      QWidget* parent) {
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(space::s20, space::s18, space::s20, space::s20);
    column->setSpacing(space::s12);
    auto* head = new QHBoxLayout;
    head->setSpacing(space::s10);
    head->addWidget(bcIconSquare(icon, colors(parent).brandLightSurface, colors(parent).primary, 32, parent));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    auto* title = new QLabel(titre, inner);
    textStyles(parent).titleMedium.weight(700).withColor(colors(parent).textPrimary).applyTo(title);
    titles->addWidget(title);
    if (sousTitre) {
        auto* sub = new QLabel(*sousTitre, inner);
        sub->setWordWrap(true);
        textStyles(parent).bodySmall.withColor(colors(parent).textSecondary).applyTo(sub);
        titles->addWidget(sub);
    }
    head->addLayout(titles, 1);
    column->addLayout(head);
    body->setParent(inner);
    column->addWidget(body);
    auto* card = new KitCard(inner, KitCard::Fill::card, 0, 24, parent);
    return card;
}

QString bcQteTexte(double q, const std::optional<QString>& unite) {
    return formatNombreFr(q) + u' ' + unite.value_or(QString());
}

QString bcErrorCode(const AppException& e) {
    return e.code().value_or(QString());
}

// A refused change of an order: a conflict names the status when the server says so, a 422 shows
// its message, anything else the server's code or `echec`.
FailureText bcChangeFailure(QString echec, QString invalidStatus, QString where) {
    return {
        .describe =
            [echec, invalidStatus](const AppException& e) {
                if (e.kind() == AppErrorKind::conflict) {
                    return bcErrorCode(e) == u"BON_COMMANDE_INVALID_STATUS" ? invalidStatus : echec;
                }
                if (e.kind() == AppErrorKind::validation) {
                    return e.message();
                }
                return bcErrorCode(e).isEmpty() ? echec : bcErrorCode(e);
            },
        .titles = {{FailureKind::conflict, u"Conflit"_s}, {FailureKind::validation, u"Données invalides"_s}},
        .where = std::move(where),
        .fault = echec};
}

}  // namespace

DetailsBonCommandePage::DetailsBonCommandePage(Scope scope, QString bonCommandeId, QWidget* parent)
    : QWidget(parent), scope_(scope), id_(std::move(bonCommandeId)) {
    setObjectName(u"detailsBonCommandePage"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QWidget(this);
    header->setObjectName(u"detailsBonCommandeHeader"_s);
    header->setMinimumHeight(60);
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setSpacing(0);
    auto* caption = new QLabel(u"DÉTAILS BON COMMANDE"_s, header);
    QFont captionFont = textStyles(this).labelSmall.font();
    captionFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    textStyles(this).labelSmall.withColor(colors(this).textSecondary).applyTo(caption);
    caption->setFont(captionFont);
    headerColumn->addWidget(caption);
    titre_ = new QLabel(u"Bon n°"_s, header);
    titre_->setObjectName(u"detailsBonCommandeTitre"_s);
    textStyles(this).titleLarge.weight(700).withColor(colors(this).textPrimary).applyTo(titre_);
    headerColumn->addWidget(titre_);
    followWindowWidth(header, [headerColumn](int width) {
        headerColumn->setContentsMargins(isDesktop(width) ? space::s24 : space::s64, space::s8, space::s24,
                                         space::s8);
    });
    column->addWidget(header);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    column->addWidget(divider);

    stack_ = new KitPageStates(this);
    column->addWidget(stack_, 1);

    loading_ = new QWidget(stack_);
    auto* loadingColumn = new QVBoxLayout(loading_);
    loadingColumn->addStretch(1);
    auto* ring = new Spinner(50, 4.0, loading_);
    ring->setColor(colors(this).primary);
    loadingColumn->addWidget(ring, 0, Qt::AlignHCenter);
    loadingColumn->addStretch(1);
    stack_->setLoading(loading_);

    error_ = new QWidget(stack_);
    error_->setObjectName(u"detailsBonCommandeErreur"_s);
    auto* errorColumn = new QVBoxLayout(error_);
    errorColumn->addStretch(1);
    auto* errorIcon = new QLabel(error_);
    errorIcon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 48, colors(this).danger));
    errorColumn->addWidget(errorIcon, 0, Qt::AlignHCenter);
    auto* errorText = new QLabel(u"Impossible de charger le bon de commande"_s, error_);
    errorText->setWordWrap(true);
    errorText->setAlignment(Qt::AlignCenter);
    textStyles(this).bodyLarge.withColor(colors(this).textPrimary).applyTo(errorText);
    errorColumn->addWidget(errorText);
    auto* retry = new QPushButton(u"Réessayer"_s, error_);
    retry->setFlat(true);
    connect(retry, &QPushButton::clicked, this,
            [this] { scope_.invalidate(bonCommandeDetailProvider(id_)); });
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    errorColumn->addStretch(1);
    stack_->setError(error_);

    auto* scroll = verticalScrollArea(stack_);
    scroll->setObjectName(u"detailsBonCommandeScroll"_s);
    content_ = scroll;
    auto* inner = new QWidget;
    scroll->setWidget(inner);
    auto* innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(space::s24, space::s24, space::s24, space::gridEnd);
    auto* gridHolder = new QWidget(inner);
    grid_ = new MasonryLayout(2, gridHolder);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacings(24, 24);
    for (QVBoxLayout** slot : {&hero_, &actions_, &receptions_, &lignes_, &coordonnees_}) {
        auto* cell = new QWidget(gridHolder);
        *slot = new QVBoxLayout(cell);
        (*slot)->setContentsMargins(0, 0, 0, 0);
        grid_->addWidget(cell);
    }
    hero_->parentWidget()->setObjectName(u"bcHero"_s);
    actions_->parentWidget()->setObjectName(u"bcActions"_s);
    receptions_->parentWidget()->setObjectName(u"bcReceptions"_s);
    lignes_->parentWidget()->setObjectName(u"bcLignes"_s);
    coordonnees_->parentWidget()->setObjectName(u"bcCoordonnees"_s);
    innerColumn->addWidget(gridHolder);
    innerColumn->addStretch(1);
    stack_->setContent(content_);
    stack_->showLoading();

    followWindowWidth(this, [this](int width) { grid_->setColumns(isDesktop(width) ? 2 : 1); });
    new WidthClassWatcher(this, [this](WidthClass) {
        if (shown_) {
            render(*shown_);
        }
    });
    scope_.listen(currentPermissionsProvider, this, [this](const auto&) {
        if (shown_) {
            render(*shown_);
        }
    });
    scope_.listen(
        bonCommandeDetailProvider(id_), this,
        [this](const AsyncValue<BonCommande>& value) { showOrder(value); }, FireImmediately);
}

void DetailsBonCommandePage::showOrder(const AsyncValue<BonCommande>& value) {
    if (value.hasValue() && (!value.hasError() || value.isRefreshing())) {
        shown_ = value.value();
        render(*shown_);
        stack_->showContent();
        return;
    }
    if (value.isLoading()) {
        if (!shown_) {
            stack_->showLoading();
        }
        return;
    }
    if (value.hasError()) {
        shown_.reset();
        stack_->showError();
    }
}

void DetailsBonCommandePage::fill(QVBoxLayout* holder, QWidget* content) {
    while (QLayoutItem* item = holder->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    if (content) {
        holder->addWidget(content);
    }
    holder->parentWidget()->setVisible(content != nullptr);
}

void DetailsBonCommandePage::render(const BonCommande& bon) {
    titre_->setText(u"Bon n°"_s + bon.numero);
    fill(hero_, buildCardHero(bon));
    fill(actions_, buildCardActions(bon));
    fill(lignes_, buildCardLignes(bon));
    const bool brouillon = bon.statut == BonCommandeStatut::brouillon;
    if (brouillon) {
        fill(receptions_, nullptr);
        receptionsList_ = nullptr;
        receptionsShown_.clear();
        fill(coordonnees_, nullptr);
    } else {
        fill(receptions_, buildCardReceptions(bon));
        fill(coordonnees_, buildCardCoordonnees(bon));
        if (!listeningReceptions_) {
            listeningReceptions_ = true;
            scope_.listen(receptionsByBonCommandeProvider(id_), this,
                          [this](const AsyncValue<QList<Reception>>&) { showReceptions(); });
        }
        showReceptions();
    }
    relayout();
}

void DetailsBonCommandePage::relayout() {
    grid_->invalidate();
}

QWidget* DetailsBonCommandePage::buildCardHero(const BonCommande& bon) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const bool mobile = isMobile(this);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s14);
    auto* top = new QHBoxLayout;
    top->setSpacing(space::s16);
    top->addWidget(bcIconSquare(KitIcon::localShipping, c.primary, c.white, 70, this), 0, Qt::AlignTop);
    auto* ident = new QVBoxLayout;
    ident->setSpacing(space::s4);
    auto* numero = new ElidedLabel(bon.numero, 1, inner);
    numero->setObjectName(u"bcHeroNumero"_s);
    AppTextStyle numeroStyle = t.headlineSmall.weight(800).withColor(c.textPrimary);
    numeroStyle.size = mobile ? 22 : 26;
    numero->setTextStyle(numeroStyle);
    ident->addWidget(numero);
    auto* fournisseur = new TapRow(
        [this, id = bon.idFournisseur] {
            const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
            launch(router.get(), router->router().push(RouteNames::staffAchatsFournisseurDetailFor(id)));
        },
        inner);
    fournisseur->setObjectName(u"bcHeroFournisseur"_s);
    auto* fournisseurRow = new QHBoxLayout(fournisseur);
    fournisseurRow->setContentsMargins(0, 0, 0, 0);
    fournisseurRow->setSpacing(space::s6);
    auto* nom = new ElidedLabel(bon.fournisseurNom.value_or(u"Pas de données"_s), 2, fournisseur);
    nom->setTextStyle(t.bodyLarge.weight(600).withColor(c.primary));
    fournisseurRow->addWidget(nom, 1);
    auto* open = new QLabel(fournisseur);
    open->setPixmap(kitIconPixmap(KitIcon::openInNew, 14, c.primary));
    fournisseurRow->addWidget(open, 0, Qt::AlignVCenter);
    ident->addWidget(fournisseur);
    if (const std::optional<QString> note = bcNoteOuNull(bon.notes)) {
        auto* noteLabel = new ElidedLabel(u"Note : "_s + *note, 2, inner);
        noteLabel->setObjectName(u"bcHeroNote"_s);
        noteLabel->setTextStyle(t.bodyMedium.withColor(c.textSecondary));
        ident->addWidget(noteLabel);
    }
    top->addLayout(ident, 1);
    column->addLayout(top);
    auto* separator = new QFrame(inner);
    separator->setFrameShape(QFrame::HLine);
    separator->setFixedHeight(1);
    column->addWidget(separator);
    column->addWidget(buildHeroStats(bon));
    auto* hero = new HeroSummaryContainer(inner, 24, QMargins(24, 24, 24, 24));
    hero->setMaximumHeight(750);
    return hero;
}

QWidget* DetailsBonCommandePage::buildHeroStats(const BonCommande& bon) {
    const bool mobile = isMobile(this);
    auto* stats = new QWidget;
    stats->setObjectName(u"bcHeroStats"_s);
    // On a phone the tiles stack; elsewhere they share a row by their weights, two to a row when
    // the card (half the page on a desktop) cannot give each of the four its words.
    QVBoxLayout* column = mobile ? new QVBoxLayout(stats) : nullptr;
    TileRowsLayout* rows = mobile ? nullptr : new TileRowsLayout(stats, space::s10);
    if (column) {
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(space::s10);
    } else {
        rows->setContentsMargins(0, 0, 0, 0);
    }
    const auto tile = [&](const QString& label, const QString& value, int weight) {
        GlassStatCard* card = GlassStatCard::stat(
            {.label = label, .value = value, .compactValue = true, .onRichBackground = true}, stats);
        // A value of several words ("Non précisé") wraps rather than widen the card past its column.
        if (auto* shown = card->findChild<QLabel*>(u"glassStatValue"_s)) {
            shown->setWordWrap(true);
        }
        if (column) {
            column->addWidget(card);
        } else {
            rows->addTile(card, weight);
        }
    };
    const auto dateTexte = [mobile](const PreciseDateTime& d) {
        return formatDateNumeriqueFr(d.moment().toLocalTime(), mobile);
    };
    const bool brouillon = bon.statut == BonCommandeStatut::brouillon;
    tile(brouillon ? u"DATE BROUILLON"_s : u"DATE COMMANDE"_s, dateTexte(bon.dateCommande), 2);
    if (bon.statut == BonCommandeStatut::envoyee) {
        tile(u"LIVRAISON PRÉVUE"_s,
             bon.dateLivraisonPrevue ? dateTexte(*bon.dateLivraisonPrevue) : u"Non précisé"_s, 2);
    }
    tile(u"STATUT"_s, statutHero(bon.statut), 2);
    tile(u"LIGNES"_s, QString::number(bon.lignes.size()), 1);
    return stats;
}

QWidget* DetailsBonCommandePage::buildBandeauEnvoi(const BonCommande& bon, QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    if (!bon.lastEmailSentAt && !bon.emailSendErrors && bon.statut == BonCommandeStatut::brouillon) {
        return nullptr;
    }
    KitNotice::Kind kind = KitNotice::Kind::positive;
    KitIcon icon = KitIcon::mail;
    QString titre, corps;
    if (bon.emailSendErrors) {
        kind = KitNotice::Kind::error;
        icon = KitIcon::notificationBell;
        titre = bon.lastEmailSentAt ? u"Dernier envoi non confirmé"_s : u"Envoi non confirmé"_s;
        corps = bon.lastEmailErrorAt
                    ? u"Tentative du "_s + formatFRDateHourMin(bon.lastEmailErrorAt->toIso()) +
                          u" : l'envoi n'a pas pu être confirmé."_s
                    : u"L'envoi n'a pas pu être confirmé."_s;
        corps +=
            u" Il se peut que le fournisseur l'ait déjà reçu ; un nouvel envoi lui en enverrait un second."_s;
    } else if (!bon.lastEmailSentAt) {
        kind = KitNotice::Kind::warning;
        titre = u"Aucun envoi par email enregistré"_s;
        corps =
            u"Ce bon a été marqué envoyé sans être transmis par Tavik : assurez-vous que le fournisseur l'a "
            u"bien reçu."_s;
    } else {
        icon = KitIcon::checkCircle;
        titre = u"Envoyé par email le "_s + formatFRDateHourMin(bon.lastEmailSentAt->toIso());
        corps = bon.emailSendCount < 1 ? u"Un nouvel envoi enverra un e-mail de plus au fournisseur."_s
                                       : phraseEnvoisBc(bon.emailSendCount) +
                                             u". Un nouvel envoi enverra un e-mail de plus au fournisseur."_s;
    }
    auto* banner = new KitNotice({.kind = kind,
                                  .icon = icon,
                                  .text = corps,
                                  .title = titre,
                                  .iconSize = 20,
                                  .objectName = u"bcBandeauEnvoi"_s},
                                 parent);
    if (bon.emailSendErrors) {
        auto* toggle = new TapRow({}, nullptr);
        toggle->setObjectName(u"bcDetailTechnique"_s);
        setAccessibleExpanded(toggle, detailTechniqueOpen_);
        auto* toggleRow = new QHBoxLayout(toggle);
        toggleRow->setContentsMargins(0, 0, 0, 0);
        toggleRow->setSpacing(space::s4);
        // Underlined by its font: the application's labels show their text as plain text.
        auto* label = new QLabel(u"Détail technique"_s, toggle);
        t.bodySmall.weight(600).withColor(c.textSecondary).applyTo(label);
        QFont underlined = label->font();
        underlined.setUnderline(true);
        label->setFont(underlined);
        toggleRow->addWidget(label);
        auto* arrow = new QLabel(toggle);
        arrow->setPixmap(kitIconPixmap(detailTechniqueOpen_ ? KitIcon::chevronUp : KitIcon::chevronDown, 16,
                                       c.textSecondary));
        toggleRow->addWidget(arrow);
        toggleRow->addStretch(1);
        toggle->setOnTap([this] {
            detailTechniqueOpen_ = !detailTechniqueOpen_;
            refreshActions();
        });
        banner->addContent(toggle);
        if (detailTechniqueOpen_) {
            auto* raw = new QLabel(*bon.emailSendErrors);
            raw->setObjectName(u"bcDetailTechniqueTexte"_s);
            raw->setWordWrap(true);
            raw->setTextInteractionFlags(Qt::TextSelectableByMouse);
            t.bodySmall.withColor(c.textSecondary).applyTo(raw);
            banner->addContent(raw);
        }
    }
    return banner;
}

void DetailsBonCommandePage::refreshActions() {
    if (shown_) {
        fill(actions_, buildCardActions(*shown_));
        relayout();
    }
}

QWidget* DetailsBonCommandePage::buildCardActions(const BonCommande& bon) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const bool manage = readPermissionOptimistic(scope_, PermissionCode::bonCommandeManage);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);
    if (QWidget* banner = buildBandeauEnvoi(bon, body)) {
        column->addWidget(banner);
    }
    enum class Look { neutral, warning, danger };
    const auto tile = [&](const QString& objectName, const QString& label, KitIcon icon, Look look, bool busy,
                          std::function<void()> onTap, bool arrow = false) {
        QColor fill = Qt::transparent, border = c.border, iconFill = c.brandLightSurface,
               iconColour = c.primary, labelColour = c.textPrimary, ring = c.textSecondary;
        if (look == Look::warning) {
            border = c.warningBorder;
            iconFill = c.warningSurface;
            iconColour = c.warning;
            ring = c.warning;
        } else if (look == Look::danger) {
            fill = c.errorSurface;
            border = c.errorBorder;
            iconFill = c.errorSurface;
            iconColour = c.danger;
            labelColour = c.danger;
            ring = c.danger;
        }
        auto* box = new FramedBox(fill, border, busy ? std::function<void()>() : std::move(onTap), body);
        box->setObjectName(objectName);
        box->setProperty("busy", busy);
        box->setAccessibleName(label);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(space::s12, space::s12, space::s12, space::s12);
        row->setSpacing(space::s12);
        row->addWidget(bcIconSquare(icon, iconFill, iconColour, 38, box));
        auto* text = new ElidedLabel(label, 1, box);
        text->setTextStyle(t.bodyMedium.weight(600).withColor(labelColour));
        text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        row->addWidget(text, 1, Qt::AlignVCenter);
        if (busy) {
            auto* spinner = new Spinner(18, 2.0, box);
            spinner->setColor(ring);
            row->addWidget(spinner);
        } else if (arrow) {
            auto* chevron = new QLabel(box);
            chevron->setPixmap(kitIconPixmap(KitIcon::chevronRight, 18, c.textSecondary));
            row->addWidget(chevron);
        }
        column->addWidget(box);
    };
    const BonCommandeStatut s = bon.statut;
    if (s == BonCommandeStatut::brouillon && manage) {
        tile(
            u"bcActionModifier"_s, u"Modifier le BC"_s, KitIcon::receipt, Look::neutral, false,
            [this] {
                const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
                launch(router.get(), router->router().push(RouteNames::staffAchatsBonCommandeCreate,
                                                           BonCommandeFormArgs::modify(id_)));
            },
            true);
    }
    if (s != BonCommandeStatut::brouillon) {
        tile(u"bcActionPdf"_s, u"Télécharger en PDF"_s, KitIcon::download, Look::neutral, downloading_,
             [this] { onDownloadPdf(); });
    }
    if (manage) {
        const QString label = s == BonCommandeStatut::brouillon ? u"Envoyer par email (puis marquer envoyé)"_s
                              : bon.lastEmailSentAt             ? u"Renvoyer par email (2e envoi)"_s
                                                                : u"Envoyer par email"_s;
        tile(u"bcActionEmail"_s, label, KitIcon::mail, Look::neutral, sending_,
             [this, bon] { onSendEmail(bon); });
    }
    if (s == BonCommandeStatut::recuePartiellement && manage) {
        tile(u"bcActionReliquat"_s, u"Clôturer le reliquat"_s, KitIcon::listCheck, Look::warning,
             closingRemainder_, [this] { onCloturerReliquat(); });
    }
    if ((s == BonCommandeStatut::envoyee || s == BonCommandeStatut::brouillon) && manage) {
        tile(u"bcActionAnnuler"_s, u"Annuler"_s, KitIcon::warningTriangle, Look::danger, cancelling_,
             [this] { onCancel(); });
    }
    if ((s == BonCommandeStatut::annulee || s == BonCommandeStatut::brouillon) && manage) {
        tile(u"bcActionSupprimer"_s, u"Supprimer"_s, KitIcon::warningTriangle, Look::danger, deleting_,
             [this] { onDelete(); });
    }
    QWidget* card = bcDetailCard(u"Actions"_s, u"Basées sur le statut actuel"_s, KitIcon::bolt, body, this);
    card->setMaximumHeight(750);
    return card;
}

QWidget* DetailsBonCommandePage::buildCardLignes(const BonCommande& bon) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const bool desktop = isDesktop(this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    auto* count = new QLabel(phraseLignesBc(bon.lignes.size()), body);
    t.bodySmall.withColor(c.textSecondary).applyTo(count);
    column->addWidget(count);
    struct Col {
        QString label;
        int weight;
        bool start;
    };
    QList<Col> cols{
        {u"ARTICLE"_s, 2, true}, {u"CMD"_s, 2, false}, {u"REÇU"_s, 1, false}, {u"RESTE"_s, 1, false}};
    if (desktop) {
        cols.append({u"PU HT"_s, 1, false});
    }
    cols.append({u"TOTAL HT"_s, 1, false});
    // The quantities and amounts are never cut: each of their columns is at least as wide as its
    // widest figure, the same in the header and every row so that they line up; the weights share
    // what is left, and the article's name wraps in its share.
    QList<QList<QLabel*>> figures(cols.size());
    // The article's column is never narrower than its longest word, in the header as in each row:
    // "Entrecôte" shows whole, the secondary container line beside it gives way.
    QList<QWidget*> articleCells;
    int longestWord = 0;
    // The columns closer together on a phone, where five of them share its card.
    const int columnGap = isMobile(this) ? space::s2 : space::s8;
    auto* heads = new QHBoxLayout;
    heads->setSpacing(columnGap);
    for (qsizetype i = 0; i < cols.size(); ++i) {
        const Col& col = cols.at(i);
        auto* label = new QLabel(col.label, body);
        label->setAlignment(col.start ? Qt::AlignLeft : Qt::AlignRight);
        // A title of two words ("TOTAL HT") takes two lines rather than widen a phone's card.
        label->setWordWrap(true);
        t.labelSmall.weight(700).withColor(c.textSecondary).applyTo(label);
        heads->addWidget(label, col.weight);
        if (!col.start) {
            figures[i].append(label);
        } else {
            articleCells.append(label);
        }
    }
    column->addLayout(heads);
    QList<LigneBonCommandeDraft> pourTotaux;
    for (const LigneBonCommande& l : bon.lignes) {
        pourTotaux.append({.quantiteCommandee = l.quantiteCommandee,
                           .prixUnitaireEstime = l.prixUnitaireEstime,
                           .tvaAchatTaux = l.tvaAchatTaux});
        auto* rule = new QFrame(body);
        rule->setFrameShape(QFrame::HLine);
        rule->setFixedHeight(1);
        column->addWidget(rule);
        auto* row = new QHBoxLayout;
        row->setSpacing(columnGap);
        auto* article = new QVBoxLayout;
        article->setSpacing(space::s2);
        // Three lines: a phone's narrow column holds one word of "Bœuf charolais haché" a line.
        auto* nom = new ElidedLabel(l.inventoryItemLibelle.value_or(QString()), 3, body);
        nom->setObjectName(u"bcLigneArticle"_s);
        nom->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
        // The name wraps between its words, never inside one ("Entrecôt" / "e"); a word too long
        // for its column ends with "…" and shows whole under the pointer.
        nom->setBreaksWithinWords(false);
        article->addWidget(nom);
        articleCells.append(nom);
        const QFontMetrics nomMetrics(nom->font());
        for (const QString& word : nom->text().split(u' ', Qt::SkipEmptyParts)) {
            longestWord = std::max(longestWord, nomMetrics.horizontalAdvance(word) + 2);
        }
        auto* tva = new ElidedLabel(u"TVA : "_s + formatNombreFr(l.tvaAchatTaux.value_or(0)), 3, body);
        tva->setTextStyle(t.bodySmall.withColor(c.textSecondary));
        article->addWidget(tva);
        row->addLayout(article, 2);
        const auto cell = [&](const QString& text, const QColor& colour, int, bool bold = false) {
            // On a phone a quantity or an amount may put its unit under its number ("12,5" / "kg").
            auto* label = new ElidedLabel(text, desktop ? 1 : 2, body);
            label->setBreaksWithinWords(false);
            label->setAlignment(Qt::AlignRight);
            label->setTextStyle(t.bodyMedium.weight(bold ? 700 : 400).withColor(colour));
            return label;
        };
        auto* cmd = new QVBoxLayout;
        cmd->setSpacing(space::s2);
        QLabel* commande = cell(bcQteTexte(l.quantiteCommandee, l.inventoryItemUnite), c.textPrimary, 2);
        figures[1].append(commande);
        cmd->addWidget(commande);
        auto* cont = cell(u"~"_s + formatNombreFr(l.nbConteneursCommandes.value_or(0)) + u' ' +
                              l.contenantLibelle.value_or(QString()) + u" de "_s +
                              formatNombreFr(l.contenantContenance.value_or(0)),
                          c.textSecondary, 2);
        cont->setTextStyle(t.bodySmall.withColor(c.textSecondary));
        cmd->addWidget(cont);
        row->addLayout(cmd, 2);
        qsizetype next = 2;
        const auto figure = [&](QLabel* label) {
            figures[next++].append(label);
            row->addWidget(label, 1);
        };
        figure(cell(bcQteTexte(l.quantiteRecue, l.inventoryItemUnite), c.textPrimary, 1));
        const double reste = std::max(0.0, l.quantiteCommandee - l.quantiteRecue);
        figure(reste > 0 ? cell(bcQteTexte(reste, l.inventoryItemUnite), c.warning, 1)
                         : cell(u"soldée"_s, c.success, 1));
        if (desktop) {
            figure(cell(formatPriceDoubleToFrench(l.prixUnitaireEstime.value_or(0.0)) + u"/"_s +
                            l.inventoryItemUnite.value_or(QString()),
                        c.textSecondary, 1));
        }
        figure(cell(formatPriceDoubleToFrench(l.prixUnitaireEstime.value_or(0.0) * l.quantiteCommandee),
                    c.textPrimary, 1, true));
        column->addLayout(row);
    }
    for (const QList<QLabel*>& labels : std::as_const(figures)) {
        int widest = 0;
        for (const QLabel* label : labels) {
            const QFontMetrics metrics(label->font());
            const auto* elided = qobject_cast<const ElidedLabel*>(label);
            if (label->wordWrap() || (elided && elided->maxLines() > 1)) {
                for (const QString& word : label->text().split(u' ', Qt::SkipEmptyParts)) {
                    widest = std::max(widest, metrics.horizontalAdvance(word) + 2);
                }
            } else {
                widest = std::max(widest, metrics.horizontalAdvance(label->text()) + 2);
            }
        }
        for (QLabel* label : labels) {
            label->setMinimumWidth(widest);
        }
    }
    // A word longer than a phone's column leaves ("Côtes-du-rhône") is still cut.
    constexpr int kArticleMinimum = 88;
    for (QWidget* cell : std::as_const(articleCells)) {
        cell->setMinimumWidth(std::min(longestWord, kArticleMinimum));
    }
    const double ht = round2(computeTotalHt(pourTotaux));
    const double tva = computeTva(pourTotaux);
    auto* totals = new QWidget(body);
    totals->setObjectName(u"bcLignesTotaux"_s);
    // 270 wide against the card's right edge, narrower when a phone's card has less room.
    totals->setMaximumWidth(270);
    totals->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* totalsColumn = new QVBoxLayout(totals);
    totalsColumn->setContentsMargins(0, space::s12, 0, 0);
    const auto totalRow = [&](const QString& label, double value, bool emphasis) {
        auto* r = new QHBoxLayout;
        auto* l = new QLabel(label, totals);
        AppTextStyle ls = t.bodyMedium.withColor(c.textSecondary);
        ls.size = emphasis ? 15 : 13;
        ls.applyTo(l);
        r->addWidget(l, 1);
        auto* v = new QLabel(formatPriceDoubleToFrench(value), totals);
        AppTextStyle vs = t.bodyMedium.weight(emphasis ? 700 : 600).withColor(c.textPrimary);
        vs.size = emphasis ? 15 : 13;
        vs.applyTo(v);
        r->addWidget(v);
        totalsColumn->addLayout(r);
    };
    totalRow(u"Total HT"_s, ht, false);
    totalRow(u"TVA"_s, tva, false);
    auto* divider = new QFrame(totals);
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    totalsColumn->addWidget(divider);
    totalRow(u"Total TTC"_s, ht + tva, true);
    column->addWidget(totals, 0, Qt::AlignRight);
    return bcDetailCard(u"Lignes de commande"_s, std::nullopt, KitIcon::receipt, body, this);
}

QWidget* DetailsBonCommandePage::buildCardReceptions(const BonCommande& bon) {
    const bool ouvert =
        bon.statut == BonCommandeStatut::envoyee || bon.statut == BonCommandeStatut::recuePartiellement;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    if (ouvert && readPermissionOptimistic(scope_, PermissionCode::stockManage)) {
        auto* cta = new QPushButton(u"Nouvelle entrée de stock"_s, body);
        cta->setObjectName(u"bcNouvelleEntree"_s);
        cta->setIcon(kitIconForButton(KitIcon::inbox, 18, colors(this).white, colors(this).textTertiary));
        cta->setMinimumHeight(44);
        TavikButtonStyles::standard().applyTo(cta, ButtonKind::filled);
        connect(cta, &QPushButton::clicked, this, [this] {
            const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
            launch(router.get(), router->router().push(RouteNames::staffStocksEntreeStockBcFor(id_)));
        });
        column->addWidget(cta);
    }
    auto* list = new QWidget(body);
    list->setObjectName(u"bcReceptionsListe"_s);
    list->setProperty("ouvert", ouvert);
    receptionsList_ = new QVBoxLayout(list);
    receptionsList_->setContentsMargins(0, 0, 0, 0);
    receptionsList_->setSpacing(space::s8);
    receptionsShown_.clear();
    column->addWidget(list);
    return bcDetailCard(u"Entrées de stock"_s, u"Historique des réceptions sur cette commande"_s,
                        KitIcon::inbox, body, this);
}

void DetailsBonCommandePage::showReceptions() {
    if (!receptionsList_) {
        return;
    }
    const AsyncValue<QList<Reception>> value = scope_.read(receptionsByBonCommandeProvider(id_));
    QString key;
    if (value.hasValue()) {
        for (const Reception& r : value.value()) {
            key += r.toJson().toText();
        }
    } else {
        key = value.hasError() ? u"error"_s : u"loading"_s;
    }
    if (value.isRefreshing() || key == receptionsShown_) {
        return;  // what shows stays: a tile keeps its unfolding
    }
    receptionsShown_ = key;
    while (QLayoutItem* item = receptionsList_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    QWidget* holder = receptionsList_->parentWidget();
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    if (value.hasError() && !value.hasValue()) {
        auto* text = new QLabel(u"Impossible de charger les entrées de stock."_s, holder);
        text->setWordWrap(true);
        t.bodyMedium.withColor(c.textSecondary).applyTo(text);
        receptionsList_->addWidget(text);
        auto* retry = new QPushButton(u"Réessayer"_s, holder);
        retry->setFlat(true);
        connect(retry, &QPushButton::clicked, this,
                [this] { scope_.invalidate(receptionsByBonCommandeProvider(id_)); });
        receptionsList_->addWidget(retry, 0, Qt::AlignLeft);
    } else if (!value.hasValue()) {
        auto* ring = new Spinner(24, 2.5, holder);
        receptionsList_->addSpacing(space::s24);
        receptionsList_->addWidget(ring, 0, Qt::AlignHCenter);
        receptionsList_->addSpacing(space::s24);
    } else if (value.value().isEmpty()) {
        const bool ouvert = holder->property("ouvert").toBool();
        auto* none = new QLabel(ouvert ? u"Aucune entrée de stock pour l'instant."_s
                                       : u"Aucune entrée de stock enregistrée sur cette commande."_s,
                                holder);
        none->setWordWrap(true);
        t.bodyMedium.withColor(c.textSecondary).applyTo(none);
        receptionsList_->addWidget(none);
    } else {
        for (const Reception& r : value.value()) {
            receptionsList_->addWidget(new ReceptionBcTile(scope_, r, holder));
        }
    }
    relayout();
}

QWidget* DetailsBonCommandePage::buildCardCoordonnees(const BonCommande& bon) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s16);
    const auto masked = [&](const QString& caption, const QString& name, const QString& value, bool* shown) {
        auto* block = new QVBoxLayout;
        block->setSpacing(space::s4);
        auto* label = new QLabel(caption, body);
        t.labelSmall.weight(700).withColor(c.textSecondary).applyTo(label);
        block->addWidget(label);
        // A whole IBAN, in clear or masked, is wider than a phone's card: the field takes a second
        // line rather than hide its end. Masked, each character shows as one dot.
        auto* fieldKit = new KitTextField(
            {.objectName = name, .maxLines = 2, .grows = true, .look = KitTextField::Look::standard}, body);
        auto* field = fieldKit->textEdit();
        field->setAccessibleName(caption);  // the caption above it, among the card's others
        field->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        field->setReadOnly(true);
        fieldKit->setText(*shown ? value : QString(value.size(), QChar(0x2022)));
        auto* eye = new IconButton(*shown ? KitIcon::eye : KitIcon::eyeOff,
                                   *shown ? u"Masquer"_s : u"Afficher"_s, body, 36);
        eye->setObjectName(name + u"Eye"_s);
        connect(eye, &QToolButton::clicked, this, [this, shown] {
            *shown = !*shown;
            if (shown_) {
                fill(coordonnees_, buildCardCoordonnees(*shown_));
                relayout();
            }
        });
        auto* row = new QHBoxLayout;
        row->setSpacing(space::s6);
        row->addWidget(fieldKit, 1);
        row->addWidget(eye);
        block->addLayout(row);
        column->addLayout(block);
    };
    masked(u"IBAN"_s, u"bcIban"_s, bon.ibanFournisseur.value_or(u"Non précisé"_s), &ibanShown_);
    masked(u"BIC"_s, u"bcBic"_s, bon.bicFournisseur.value_or(u"Non précisé"_s), &bicShown_);
    QWidget* card = bcDetailCard(u"Coordonnées de paiement"_s, u"Coordonnées enregistrées à l'envoi du BC"_s,
                                 KitIcon::accountBalance, body, this);
    card->setMaximumHeight(750);
    return card;
}

void DetailsBonCommandePage::reloadAll() {
    scope_.invalidate(bonCommandeDetailProvider(id_));
    scope_.invalidate(receptionsByBonCommandeProvider(id_));
    scope_.invalidate(bonsCommandeListProvider);
}

void DetailsBonCommandePage::onDownloadPdf() {
    downloading_ = true;
    refreshActions();
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<DetailsBonCommandePage> self(this);
        const Scope scope = scope_;
        const std::shared_ptr<BonsCommandeApi> api = scope.read(bonsCommandeApiProvider);
        try {
            auto fetching = api->getPdf(id_);
            const BonCommandePdf pdf = co_await fetching;
            if (!self) {
                co_return;
            }
            auto opening = openFromBase64(scope, pdf.pdfBase64, pdf.filename);
            const bool opened = co_await opening;
            if (self && !opened) {
                Toast::error(this, u"Impossible d'ouvrir le PDF"_s,
                             u"Aucune application disponible pour ce type de fichier."_s);
            }
        } catch (const AppException& e) {
            // Caught here rather than by the runner: a refusal is logged too, with the server's code.
            ErrorReporter::log(u"AppException in _DetailsBonCommandePageState._onDownloadPdf (code="_s +
                                   bcErrorCode(e) + u")"_s,
                               log_names::kTavik, std::current_exception());
            if (self) {
                Toast::error(this, u"Erreur"_s, u"Le PDF n'a pas pu être téléchargé, réessayez."_s);
            }
        } catch (...) {
            ErrorReporter::log(u"Unhandled exception in _DetailsBonCommandePageState._onDownloadPdf"_s,
                               log_names::kTavik, std::current_exception());
            if (self) {
                Toast::error(this, u"Erreur"_s, unexpectedFailureMessage());
            }
        }
        if (self) {
            downloading_ = false;
            refreshActions();
        }
    });
}

void DetailsBonCommandePage::onSendEmail(const BonCommande& bon) {
    launch(this, [this, bon]() -> QCoro::Task<> {
        QPointer<DetailsBonCommandePage> self(this);
        const bool brouillon = bon.statut == BonCommandeStatut::brouillon;
        if (bon.lastEmailSentAt || bon.emailSendErrors) {
            auto asking = confirmerNouvelEnvoiBc(this, bon);
            const std::optional<bool> answer = co_await asking;
            if (!self || answer != true) {
                co_return;
            }
        }
        sending_ = true;
        refreshActions();
        const Scope scope = scope_;
        const std::shared_ptr<BonsCommandeApi> api = scope.read(bonsCommandeApiProvider);
        auto sendingTask = attemptAction(
            this, api->sendByEmail(id_),
            {.title = u"Envoi non confirmé"_s,
             .codes = {{u"BC_EMAIL_NON_ENVOYE"_s,
                        u"L'envoi n'a pas pu être confirmé : le bon de commande n'a pas changé de statut. "
                        u"Vérifiez sa fiche avant de renvoyer."_s}},
             .other = u"Le bon de commande n'a pas été envoyé, réessayez."_s,
             .fault = u"Une erreur est survenue"_s,
             .faultLine = u"Unhandled exception in _DetailsBonCommandePageState._onSendEmail"_s,
             // The server may have sent it all the same: its sheet is read again.
             .afterFailure = [scope, id = id_] { scope.invalidate(bonCommandeDetailProvider(id)); }});
        const std::optional<BonCommande> sent = co_await sendingTask;
        if (!self) {
            co_return;
        }
        if (sent) {
            reloadAll();
            if (!sent->lastEmailSentAt) {
                Toast::warning(
                    this, u"Envoi non confirmé"_s,
                    u"Le serveur n'a pas confirmé le départ de l'e-mail. Vérifiez la fiche du bon avant de "
                    u"réessayer."_s);
            } else {
                Toast::success(this, u"Envoyé"_s,
                               brouillon
                                   ? u"Le bon de commande a été envoyé au fournisseur : ce n'est plus un "
                                     u"brouillon."_s
                                   : u"Le bon de commande a été renvoyé au fournisseur par email."_s);
            }
        }
        if (self) {
            sending_ = false;
            refreshActions();
        }
    });
}

void DetailsBonCommandePage::onCloturerReliquat() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<DetailsBonCommandePage> self(this);
        auto asking = showAvertissementMsgSheet(this,
                                                u"Le restant à recevoir ne sera pas reçu. Le bon de commande "
                                                u"passe en « Reçu » et ne pourra plus faire "
                                                u"l'objet d'une entrée de stock."_s,
                                                u"Clôturer le reliquat ?"_s);
        const std::optional<bool> answer = co_await asking;
        if (!self || answer != true) {
            co_return;
        }
        closingRemainder_ = true;
        refreshActions();
        const std::shared_ptr<BonsCommandeApi> api = scope_.read(bonsCommandeApiProvider);
        auto changing = attemptAction(
            this, api->changeStatut(id_, u"RECUE"_s),
            {.forbidden = u"Vous n'avez pas les droits pour clôturer ce reliquat."_s,
             .conflict = u"Le statut actuel ne permet plus de clôturer le reliquat."_s,
             .other = u"Le reliquat n'a pas été clôturé."_s,
             .titles = {{FailureKind::conflict, u"Conflit"_s}, {FailureKind::forbidden, u"Accès refusé"_s}},
             .fault = u"Le reliquat n'a pas été clôturé."_s,
             .faultLine = u"Unhandled exception in _DetailsBonCommandePageState._onCloturerReliquat"_s});
        const std::optional<BonCommande> closed = co_await changing;
        if (!self) {
            co_return;
        }
        if (closed) {
            Toast::success(this, u"Reliquat clôturé"_s, u"Le bon de commande est marqué comme reçu."_s);
            reloadAll();
        }
        if (self) {
            closingRemainder_ = false;
            refreshActions();
        }
    });
}

void DetailsBonCommandePage::onCancel() {
    cancelling_ = true;
    refreshActions();
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<DetailsBonCommandePage> self(this);
        const std::shared_ptr<BonsCommandeApi> api = scope_.read(bonsCommandeApiProvider);
        auto changing = attemptAction(this, api->changeStatut(id_, u"ANNULEE"_s),
                                      bcChangeFailure(u"Le bon de commande n'a pas été annulé"_s,
                                                      u"Le statut actuel ne permet pas cette action."_s,
                                                      u"_DetailsBonCommandePageState._onCancel"_s));
        const std::optional<BonCommande> cancelled = co_await changing;
        if (!self) {
            co_return;
        }
        if (cancelled) {
            Toast::success(this, u"Annulé"_s, u"Le bon de commande a été annulé"_s);
            reloadAll();
        }
        cancelling_ = false;
        refreshActions();
    });
}

void DetailsBonCommandePage::onDelete() {
    deleting_ = true;
    refreshActions();
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<DetailsBonCommandePage> self(this);
        const Scope scope = scope_;
        const std::shared_ptr<BonsCommandeApi> api = scope.read(bonsCommandeApiProvider);
        auto deleting = attemptAction(this, api->del(id_),
                                      bcChangeFailure(u"Le bon de commande n'a pas été supprimé"_s,
                                                      u"Le statut actuel ne permet pas la suppression."_s,
                                                      u"_DetailsBonCommandePageState._onDelete"_s));
        const bool deleted = co_await deleting;
        if (!self) {
            co_return;
        }
        if (!deleted) {
            deleting_ = false;
            refreshActions();
            co_return;
        }
        Toast::success(this, u"Supprimé"_s, u"Le bon de commande a été supprimé"_s);
        scope.invalidate(bonsCommandeListProvider);
        // The order is gone: the page is left, nothing of it is read again.
        const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
        Router& r = router->router();
        if (r.canPop()) {
            launch(router.get(), r.pop());
        } else {
            launch(router.get(), r.replace(RouteNames::staffAchatsBonsCommande));
        }
    });
}

}  // namespace tavik::achats
