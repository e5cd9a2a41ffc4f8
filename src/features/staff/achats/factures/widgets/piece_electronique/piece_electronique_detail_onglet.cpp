#include "features/staff/achats/factures/widgets/piece_electronique/piece_electronique_detail_onglet.h"

#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "core/utils/number_format.h"
#include "features/staff/achats/e_invoices/utils/e_invoice_textes.h"
#include "features/staff/achats/factures/widgets/piece_electronique/piece_elements.h"
#include "shared/components/kit_label.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/painted_text.h"
#include "shared/utils/text_measure.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <array>
#include <functional>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

const QString kVentilationTva = u"Ventilation TVA à vérifier"_s;

std::optional<QString> dateDetailPiece(const std::optional<QString>& texte) {
    if (!texte || texte->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return dateEInvoiceFr(*texte, false);
}

QString pluriel(qint64 n, const QString& mot) {
    return n >= 2 ? mot + u"s"_s : mot;
}

constexpr int kTexteEnveloppe = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

// A text of a painted view, wrapped at words and measured at every width a layout asks: shaped
// once, its lines broken anew for each width (a layout pass asks the views at half a dozen widths,
// and shaping each text again at each was most of building the tab).
class TexteMesure {
  public:
    TexteMesure(const QFont& font, const QString& texte) : font_(font), texte_(texte) {}

    int hauteur(int largeur) const {
        if (!ShapedText::measures(texte_)) {
            return measuredTextRect(font_, texte_, largeur, kTexteEnveloppe).height();
        }
        if (!forme_) {
            forme_ = ShapedText::shared(font_, texte_, true);
        }
        return forme_->sizeAt(largeur).height();
    }

  private:
    QFont font_;
    QString texte_;
    mutable std::shared_ptr<ShapedText> forme_;
};

// One analysed line as it reads: its label and pill, then its small lines (stock article, deduced
// quantity, purchase-order gap, notes). A line is matched when it names a stock article.
struct LigneAnalyseIaTextes {
    QString titre;
    QString pastille;
    QColor pastilleCouleur;
    QList<std::pair<QString, QColor>> lignes;
};

LigneAnalyseIaTextes textesLigneAnalyseIa(const AiMatchingLine& ligne, const AppColors& c) {
    LigneAnalyseIaTextes out;
    out.titre = ligne.libelle;
    const QString article = ligne.matchedInventoryItemLibelle.value_or(QString());
    const bool rapprochee = !article.isEmpty();
    out.pastille = rapprochee ? u"Confiance "_s + QString::number(ligne.confidence) + u" %"_s
                              : u"Aucun article trouvé"_s;
    out.pastilleCouleur = rapprochee ? c.success : c.warning;
    QString rattachement;
    if (rapprochee) {
        rattachement = u"Article de stock : "_s + article;
        if (const QString contenant = ligne.matchedContainerLibelle.value_or(QString()).trimmed();
            !contenant.isEmpty()) {
            rattachement += u" · "_s + contenant;
        }
    } else {
        rattachement = u"Aucun article de stock rattaché — à relier à la main lors de l’entrée de stock."_s;
    }
    out.lignes.append({rattachement, c.textSecondary});
    if (ligne.quantiteRecue) {
        QString quantite = u"Quantité déduite : "_s + quantitePieceFr(*ligne.quantiteRecue);
        if (const QString unite = ligne.matchedInventoryItemUnite.value_or(QString()).trimmed();
            !unite.isEmpty()) {
            quantite += u" "_s + unite;
        }
        quantite += u" · facturée "_s + quantitePieceFr(ligne.quantite);
        out.lignes.append({quantite, c.textSecondary});
    }
    if (ligne.ecartQuantite && *ligne.ecartQuantite != 0.0) {
        QString ecart = u"Écart avec le bon de commande : "_s + quantitePieceFr(*ligne.ecartQuantite);
        if (ligne.ecartValeurHt) {
            ecart += u" ("_s + formatPriceDoubleToFrench(*ligne.ecartValeurHt) + u")"_s;
        }
        out.lignes.append({ecart, c.warning});
    }
    if (ligne.notes && !ligne.notes->isEmpty()) {
        out.lignes.append({*ligne.notes, c.textSecondary});
    }
    return out;
}

// The heights of a painted list's lines at the last widths asked: a layout pass asks a view's
// height several times at the same few widths, and each answer measures every text of every line.
// The lines do not change once the view is built.
class HauteursParLargeur {
  public:
    using Mesure = std::function<int(qsizetype ligne, int largeur)>;

    explicit HauteursParLargeur(Mesure mesure) : mesure_(std::move(mesure)) {}

    const QList<int>& of(int width, qsizetype count) const { return memo(width, count).hauteurs; }
    int total(int width, qsizetype count) const { return memo(width, count).total; }

  private:
    struct Memo {
        int width = -1;
        QList<int> hauteurs;
        int total = 0;
    };
    const Memo& memo(int width, qsizetype count) const {
        for (const Memo& m : memos_) {
            if (m.width == width && m.hauteurs.size() == count) {
                return m;
            }
        }
        Memo& m = memos_[next_];
        next_ = (next_ + 1) % int(memos_.size());
        m.width = width;
        m.hauteurs.resize(count);
        m.total = 0;
        for (qsizetype n = 0; n < count; ++n) {
            m.hauteurs[n] = mesure_(n, width);
            m.total += m.hauteurs[n];
        }
        return m;
    }

    Mesure mesure_;
    mutable std::array<Memo, 4> memos_{};
    mutable int next_ = 0;
};

// The analysed lines, painted one under the other: a piece may bring hundreds of them.
class LignesAnalyseIaVue : public QWidget {
  public:
    LignesAnalyseIaVue(const QList<AiMatchingLine>& lignes, QWidget* parent) : QWidget(parent) {
        setObjectName(u"lignesAnalyseIa"_s);
        const AppColors& c = colors(this);
        const AppTextStyles& t = textStyles(this);
        titreFont_ = t.bodyMedium.weight(600).font();
        petitFont_ = t.bodySmall.font();
        pastilleFont_ = t.labelSmall.weight(700).font();
        QStringList textes;
        for (const AiMatchingLine& ligne : lignes) {
            lignes_.append(textesLigneAnalyseIa(ligne, c));
            const LigneAnalyseIaTextes& l = lignes_.back();
            pastilles_.append(taillePastille(pastilleFont_, l.pastille, false));
            titres_.append(TexteMesure(titreFont_, l.titre));
            textes << l.titre << l.pastille;
            QList<TexteMesure> petites;
            for (const auto& [texte, couleur] : l.lignes) {
                textes << texte;
                petites.append(TexteMesure(petitFont_, texte));
            }
            petites_.append(petites);
        }
        setProperty("shownTexts", textes);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return hauteurs_.total(width, lignes_.size()); }
    // Its lines with no text wrapped, read from the fonts: layouts ask it as they are built, and
    // measuring every text at a width the view is not shown at was most of building the tab. The
    // height the view takes is its height for its width.
    QSize sizeHint() const override {
        const int titre = QFontMetrics(titreFont_).height();
        const int petit = QFontMetrics(petitFont_).height();
        int y = 0;
        for (qsizetype n = 0; n < lignes_.size(); ++n) {
            y += 6 + std::max(titre, pastilles_[n].height()) + 2 +
                 int(lignes_[n].lignes.size()) * (petit + 2) + 4;
        }
        return {320, y};
    }
    // As narrow as a column may make it, and no taller than its lines at the width it is given: the
    // height at the narrowest width made the page around it as tall as every line wrapped there.
    QSize minimumSizeHint() const override { return {120, 0}; }

  protected:
    void paintEvent(QPaintEvent* event) override {
        const AppColors& c = colors(this);
        QPainter painter(this);
        const QList<int>& hauteurs = hauteurs_.of(width(), lignes_.size());
        int y = 0;
        for (qsizetype n = 0; n < lignes_.size() && y <= event->rect().bottom(); ++n) {
            if (y + hauteurs[n] >= event->rect().top()) {
                const LigneAnalyseIaTextes& ligne = lignes_[n];
                const Placement place = placer(n, width(), y);
                painter.setPen(c.textPrimary);
                paintText(painter, titreFont_, place.titre, kTexteEnveloppe, ligne.titre);
                paintBadge(painter, place.pastille, pastilleFont_, ligne.pastille, ligne.pastilleCouleur);
                for (qsizetype i = 0; i < ligne.lignes.size(); ++i) {
                    painter.setPen(ligne.lignes[i].second);
                    paintText(painter, petitFont_, place.lignes[i], kTexteEnveloppe, ligne.lignes[i].first);
                }
            }
            y += hauteurs[n];
        }
    }

  private:
    struct Placement {
        QRect titre;
        QRect pastille;
        QList<QRect> lignes;
        int hauteur = 0;
    };

    Placement placer(qsizetype n, int width, int haut) const {
        Placement place;
        const QSize pastille = pastilles_[n];
        const int largeurTitre = std::max(40, width - pastille.width() - 8);
        const int hauteurTitre = titres_[n].hauteur(largeurTitre);
        place.titre = QRect(0, haut + 6, largeurTitre, hauteurTitre);
        place.pastille = QRect(QPoint(std::max(0, width - pastille.width()), haut + 6), pastille);
        int y = haut + 6 + std::max(hauteurTitre, pastille.height()) + 2;
        for (const TexteMesure& texte : petites_[n]) {
            const int h = texte.hauteur(std::max(1, width));
            place.lignes.append(QRect(0, y, width, h));
            y += h + 2;
        }
        place.hauteur = y + 4 - haut;
        return place;
    }

    QFont titreFont_;
    QFont petitFont_;
    QFont pastilleFont_;
    QList<LigneAnalyseIaTextes> lignes_;
    QList<TexteMesure> titres_;
    QList<QList<TexteMesure>> petites_;
    QList<QSize> pastilles_;
    HauteursParLargeur hauteurs_{[this](qsizetype n, int width) { return placer(n, width, 0).hauteur; }};
};

// The raw lines as the supplier wrote them, painted: label, quantity, unit price and amount before
// VAT on columns sharing the width 3:1:1:1, every cell wrapped in its column.
class TableauLignesBrutesVue : public QWidget {
  public:
    TableauLignesBrutesVue(const QList<EInvoiceLine>& lignes, QWidget* parent) : QWidget(parent) {
        setObjectName(u"tableauLignesBrutes"_s);
        const AppTextStyles& t = textStyles(this);
        corps_ = t.bodySmall.font();
        gras_ = t.bodySmall.weight(600).font();
        QStringList textes;
        for (const EInvoiceLine& ligne : lignes) {
            cellules_.append({ligne.libelle, quantitePieceFr(ligne.quantite),
                              formatPriceDoubleToFrench(ligne.prixUnitaireHt),
                              formatPriceDoubleToFrench(ligne.montantHt)});
            const QStringList& row = cellules_.back();
            mesures_.append({TexteMesure(corps_, row[0]), TexteMesure(corps_, row[1]),
                             TexteMesure(corps_, row[2]), TexteMesure(gras_, row[3])});
            textes << row;
        }
        setProperty("shownTexts", textes);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        return std::max(0, hauteurs_.total(width, cellules_.size()) - kEcart);
    }
    // Its rows with no cell wrapped, read from the fonts (as the analysed lines' view does).
    QSize sizeHint() const override {
        const int rangee = std::max(QFontMetrics(corps_).height(), QFontMetrics(gras_).height());
        return {320, std::max(0, int(cellules_.size()) * (rangee + kEcart) - kEcart)};
    }
    // As narrow as a column may make it, and no taller than its rows at the width it is given.
    QSize minimumSizeHint() const override { return {120, 0}; }

  protected:
    void paintEvent(QPaintEvent* event) override {
        const QList<QRect> cols = colonnes(width());
        const QList<int>& pas = hauteurs_.of(width(), cellules_.size());
        QPainter painter(this);
        painter.setPen(colors(this).textPrimary);
        int y = 0;
        for (qsizetype n = 0; n < cellules_.size() && y <= event->rect().bottom(); ++n) {
            const int h = pas[n] - kEcart;
            if (y + h >= event->rect().top()) {
                const QStringList& row = cellules_[n];
                for (int i = 0; i < 4; ++i) {
                    const int align = i == 0 ? Qt::AlignLeft : Qt::AlignRight;
                    paintText(painter, i == 3 ? gras_ : corps_, cols[i].translated(0, y).adjusted(0, 0, 0, h),
                              Qt::TextWordWrap | Qt::AlignTop | align, row[i]);
                }
            }
            y += pas[n];
        }
    }

  private:
    static constexpr int kEcart = 6;

    static QList<QRect> colonnes(int width) {
        const int utile = std::max(6, width - 3 * 8);
        const int unite = utile / 6;
        const int premiere = utile - 3 * unite;
        QList<QRect> cols;
        int x = 0;
        for (const int w : {premiere, unite, unite, unite}) {
            cols.append(QRect(x, 0, w, 0));
            x += w + 8;
        }
        return cols;
    }
    // A cell's height does not depend on its alignment.
    int hauteurRangee(qsizetype n, const QList<QRect>& cols) const {
        int h = 0;
        for (int i = 0; i < 4; ++i) {
            h = std::max(h, mesures_[n][i].hauteur(std::max(1, cols[i].width())));
        }
        return h;
    }

    QFont corps_;
    QFont gras_;
    QList<QStringList> cellules_;
    QList<std::array<TexteMesure, 4>> mesures_;
    // A row's height and the gap under it.
    HauteursParLargeur hauteurs_{
        [this](qsizetype n, int width) { return hauteurRangee(n, colonnes(width)) + kEcart; }};
};

QWidget* carteAnalyseIa(const PieceElectronique& piece, const EinvoiceAiMatchingRunSummary& run,
                        const QDateTime& maintenant, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    // The analysis card.
    auto* carte = new PieceCadre(parent);
    carte->setObjectName(u"carteAnalyseIa"_s);
    auto* column = new QVBoxLayout(carte);
    column->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
    column->setSpacing(space::s8);
    std::optional<QString> note;
    if (run.matchedAt) {
        note = formatSmartDateFr(*run.matchedAt, maintenant);
    }
    column->addWidget(new PieceSousTitre(u"Analyse IA"_s, note, carte));
    auto* pastilles = new QWidget(carte);
    auto* flow = new FlowLayout(pastilles, 6, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    const qint64 n = run.linesCount;
    flow->addWidget(new PiecePastille(
        QString::number(n) + pluriel(n, u" ligne"_s) + pluriel(n, u" analysée"_s), c.accent, pastilles));
    if (run.confidenceThreshold) {
        flow->addWidget(new PiecePastille(u"Seuil "_s + QString::number(*run.confidenceThreshold) + u" %"_s,
                                          c.textSecondary, pastilles));
    }
    if (run.bonCommandeId) {
        flow->addWidget(new PiecePastille(u"Rapproché d’un bon de commande"_s, c.accent, pastilles));
    }
    column->addWidget(pastilles);
    if (piece.einvoice.lignes.isEmpty()) {
        column->addWidget(
            kitLabel(u"Aucune ligne enrichie : le détail du run reste consultable dans son historique."_s,
                     t.bodySmall.withColor(c.textSecondary), carte));
    } else {
        column->addWidget(new LignesAnalyseIaVue(piece.einvoice.lignes, carte));
    }
    return carte;
}

}  // namespace

QString quantitePieceFr(double quantite) {
    return formatNombreFr(quantite, 3);
}

PieceElectroniqueDetailOnglet::PieceElectroniqueDetailOnglet(const PieceElectronique& piece,
                                                             const QDateTime& maintenant, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"pieceElectroniqueDetailOnglet"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const PieceEinvoice& e = piece.einvoice;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);

    auto* entete = new QHBoxLayout;
    entete->setSpacing(space::s8);
    entete->addWidget(new PieceSousTitre(u"Pièce reçue"_s, std::nullopt, this), 1);
    const std::optional<QString> profil = libelleProfilFacturX(e.profile);
    if (profil) {
        entete->addWidget(new PiecePastille(u"Factur-X "_s + *profil, c.accent, this, KitIcon::verifiedSeal));
    }
    column->addLayout(entete);

    const QString nonRenseigne = u"Non renseigné"_s;
    auto* champs = new QVBoxLayout;
    champs->setSpacing(0);
    const auto champ = [&](const QString& libelle, const std::optional<QString>& valeur,
                           const QString& repli) {
        champs->addWidget(new PieceChamp(libelle, valeur, repli, this));
    };
    champ(u"Numéro"_s, e.numeroFacture, nonRenseigne);
    champ(u"Date de facture"_s, dateDetailPiece(e.dateFacture), nonRenseigne);
    champ(u"Échéance"_s, dateDetailPiece(e.dateEcheance), u"Non portée par la facture"_s);
    champ(u"Fournisseur"_s, e.fournisseurNom, nonRenseigne);
    champ(u"SIRET"_s, e.fournisseurSiret, nonRenseigne);
    champ(u"SIREN"_s, e.fournisseurSiren, u"Absent — refus impossible"_s);
    champ(u"Devise"_s, e.devise, nonRenseigne);
    champ(u"IBAN du bénéficiaire"_s, e.payeeIban, u"Non porté par la facture"_s);
    if (e.payeeBic && !e.payeeBic->isEmpty()) {
        champ(u"BIC"_s, e.payeeBic, nonRenseigne);
    }
    champ(u"Statut de la pièce"_s, libelleStatutInboxFr(e.statut), nonRenseigne);
    column->addLayout(champs);

    if (e.payeeIbanDiffers.value_or(false)) {
        column->addWidget(newPieceBandeau(
            KitIcon::warningTriangle,
            u"L'IBAN porté par cette facture ne correspond PAS à celui enregistré sur la fiche du "
            u"fournisseur. "
            u"Appelez-le avant de payer : c’est le mode opératoire classique de la fraude au virement."_s,
            KitNotice::Kind::error, this));
    }
    const bool sansLignes = profilSansLignes(e.profile);
    if (sansLignes) {
        column->addWidget(newPieceBandeau(
            KitIcon::infoCircle,
            u"Profil Factur-X "_s + profil.value_or(e.profile.value_or(QString()).trimmed()) +
                u" : le fournisseur n’a transmis que les totaux, sans le détail des lignes ni la ventilation "
                u"de "
                u"TVA. Ce n’est pas une perte de données côté Tavik — c’est la limite du profil qu’il a choisi."_s,
            KitNotice::Kind::information, this));
    }
    if (ventilationTvaAVerifier(e.profile, e.warnings)) {
        column->addWidget(newPieceBandeau(
            KitIcon::warningTriangle,
            u"Ventilation TVA à vérifier : faute de détail de TVA sur la facture, une ligne unique a été "
            u"reconstituée depuis les totaux et son taux est ESTIMÉ, à titre indicatif. Contrôlez la "
            u"ventilation "
            u"avant de valider — c’est elle qui sera déclarée."_s,
            KitNotice::Kind::warning, this));
    }
    for (const QString& avertissement : e.warnings) {
        if (!avertissement.contains(kVentilationTva)) {
            column->addWidget(
                newPieceBandeau(KitIcon::warningTriangle, avertissement, KitNotice::Kind::warning, this));
        }
    }

    column->addSpacing(space::s6);
    column->addWidget(
        new PieceSousTitre(u"Lignes de la facture"_s, u"telles que le fournisseur les a écrites"_s, this));
    if (!piece.lignesBrutes.isEmpty()) {
        column->addWidget(new TableauLignesBrutesVue(piece.lignesBrutes, this));
    } else {
        column->addWidget(kitLabel(sansLignes
                                       ? u"Aucune ligne : ce profil Factur-X ne transporte que les totaux."_s
                                       : u"Le fournisseur n’a transmis aucune ligne détaillée."_s,
                                   t.bodySmall.withColor(c.textSecondary), this));
    }
    if (piece.aiMatching) {
        column->addSpacing(space::s6);
        column->addWidget(carteAnalyseIa(piece, *piece.aiMatching, maintenant, this));
    }
}

}  // namespace tavik::achats
