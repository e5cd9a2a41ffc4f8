/*
 * Draws one table row in a single widget. Layout items stand for the texts and the pieces' chip, a
 * real QHBoxLayout gives them their rectangles, and paintEvent draws them where they were placed.
 * Ask peutPeindre before building a row, since the constructor does not check the texts again. New
 * amounts go through showMontants, which refreshes the layout as well as the texts, because the
 * items cannot tell their layout that they changed.
 */
#include "features/admin/editeur/widgets/editeur_ca3_ligne_peinte.h"

#include "features/admin/widgets/admin_status_chip.h"
#include "shared/components/kit_icon.h"
#include "shared/utils/painted_text.h"
#include "shared/widgets/sheet_polish.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLayoutItem>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

// The fit test and the painting share these two values, so they must stay common to both. In the
// 120 px column they leave 120 - 16 - 4 = 100 px for the chip.
constexpr int kTailleChevronPieces = 16;
constexpr int kEcartChevronPieces = 4;

}  // namespace

// A text of the row where a wrapped label stood: measured as the kit's label measures a plain
// text (its preferred width tries 80 average characters, then half and a quarter of it while the
// text stays short; its minimum is its widest word over its one-line height), placed as a layout
// places a label, painted as the label paints it.
class EditeurCa3LignePeinte::Cellule final : public QLayoutItem {
  public:
    Cellule(const QFont& font, const QColor& couleur, Qt::Alignment alignement, const QString& texte)
        : font_(font), couleur_(couleur), alignement_(alignement) {
        setTexte(texte);
    }

    const QString& texte() const { return texte_; }
    // Drops the cached measures along with the old text. The layout that holds the cell keeps its
    // own cache, which the caller must invalidate.
    void setTexte(const QString& texte) {
        texte_ = texte;
        forme_ = ShapedText::shared(font_, texte_, true);
        mesure_ = false;
    }

    QSize sizeHint() const override {
        mesurer();
        return prefere_.expandedTo(minimum_);
    }
    QSize minimumSize() const override {
        mesurer();
        return minimum_;
    }
    QSize maximumSize() const override { return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}; }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // At or above the one-line threshold the cached height answers at once; a narrower width has
    // to break the text into lines again.
    int heightForWidth(int largeur) const override {
        mesurer();
        return largeur >= largeurUneLigne_ ? hauteurUneLigne_ : pourLargeur(largeur).height();
    }
    void setGeometry(const QRect& rect) override { geometrie_ = rect; }
    QRect geometry() const override { return geometrie_; }
    bool isEmpty() const override { return false; }
    void invalidate() override {}

    void peindre(QPainter& painter) const {
        if (geometrie_.isEmpty()) {
            return;
        }
        // A label paints within its own box: a glyph's ink past it does not show.
        painter.setClipRect(geometrie_);
        painter.setPen(couleur_);
        paintText(painter, font_, geometrie_, int(alignement_) | Qt::TextWordWrap, texte_);
    }

  private:
    // A negative width asks for the preferred size. With an average character of 7 px the first
    // try is 560 px; a one-line text 300 px wide is wider than 280 and under four lines, so it is
    // tried at 280, where it takes two lines. With lines as tall as the line spacing, that is no
    // longer under two, and the search stops before 140.
    QSize pourLargeur(int largeur) const {
        if (largeur >= 0) {
            return forme_->sizeAt(largeur);
        }
        const QFontMetrics metriques(font_);
        largeur = std::min(metriques.averageCharWidth() * 80, QWIDGETSIZE_MAX);
        QSize taille = forme_->sizeAt(largeur);
        if (taille.height() < 4 * metriques.lineSpacing() && taille.width() > largeur / 2) {
            taille = forme_->sizeAt(largeur / 2);
        }
        if (taille.height() < 2 * metriques.lineSpacing() && taille.width() > largeur / 4) {
            taille = forme_->sizeAt(largeur / 4);
        }
        return taille;
    }

    // Runs at the first question after a change of text, then answers from the cache until
    // setTexte clears mesure_.
    void mesurer() const {
        if (mesure_) {
            return;
        }
        mesure_ = true;
        prefere_ = pourLargeur(-1);
        // At width 0 the text breaks wherever it can, which leaves the widest word as the minimum
        // width.
        minimum_ =
            QSize(pourLargeur(0).width(), std::min(pourLargeur(QWIDGETSIZE_MAX).height(), prefere_.height()));
        // Example: a text 200 px wide whose font has a smallest right bearing of -2 gives a
        // threshold of 200 + 2 + 1 = 203, so at 202 px the text is laid out again instead of being
        // taken for one line.
        const QSize uneLigne = forme_->sizeAt(QWIDGETSIZE_MAX);
        // A last glyph whose ink runs past its advance makes the line break earlier.
        largeurUneLigne_ = uneLigne.width() - std::min(0, QFontMetrics(font_).minRightBearing()) + 1;
        hauteurUneLigne_ = uneLigne.height();
    }

    QFont font_;
    QColor couleur_;
    Qt::Alignment alignement_;
    QString texte_;
    std::shared_ptr<ShapedText> forme_;
    QRect geometrie_;
    // Mutable because the layout's const questions fill them; they mean nothing while mesure_ is
    // false.
    mutable bool mesure_ = false;
    mutable QSize prefere_;
    mutable QSize minimum_;
    mutable int largeurUneLigne_ = 0;
    mutable int hauteurUneLigne_ = 0;
};

// The count of the line's pieces in a chip and a chevron at the end of a column of fixed width,
// each centred on the row's height as the column's own layout placed them; nothing, the width
// kept, when no piece feeds the line.
class EditeurCa3LignePeinte::Tracabilite final : public QLayoutItem {
  public:
    // Without a piece libelle_ stays empty, and that is the mark by which hauteur() gives 0 and
    // peindre() draws nothing.
    Tracabilite(const QWidget* contexte, qsizetype nombre) {
        if (nombre > 0) {
            const AppColors& c = colors(contexte);
            libelle_ = nombre == 1 ? u"1 pièce"_s : QString::number(nombre) + u" pièces"_s;
            font_ = admin::AdminStatusChip::pillFont(contexte);
            puce_ = admin::AdminStatusChip::pillSize(libelle_, font_);
            couleur_ = c.textSecondary;
            chevron_ = kitIconPixmap(KitIcon::chevronRight, kTailleChevronPieces, c.textSecondary);
        }
    }

    // Whether the chip and the chevron stand within the column.
    static bool tientDansLaColonne(const QWidget* contexte, qsizetype nombre) {
        // Has to form the same label as the constructor, or the width tested would not be the
        // width painted.
        const QString libelle = nombre == 1 ? u"1 pièce"_s : QString::number(nombre) + u" pièces"_s;
        return nombre <= 0 ||
               admin::AdminStatusChip::pillSize(libelle, admin::AdminStatusChip::pillFont(contexte)).width() +
                       kEcartChevronPieces + kTailleChevronPieces <=
                   kLargeurColonnePiecesCa3;
    }

    const QString& libelle() const { return libelle_; }

    // Hint, minimum and maximum share one width, so the column neither grows nor shrinks while the
    // stretches divide the rest of the row.
    QSize sizeHint() const override { return {kLargeurColonnePiecesCa3, hauteur()}; }
    QSize minimumSize() const override { return {kLargeurColonnePiecesCa3, hauteur()}; }
    QSize maximumSize() const override { return {kLargeurColonnePiecesCa3, QWIDGETSIZE_MAX}; }
    // The column's stretch before its chip made it expand.
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& rect) override { geometrie_ = rect; }
    QRect geometry() const override { return geometrie_; }
    bool isEmpty() const override { return false; }

    void peindre(QPainter& painter) const {
        if (libelle_.isEmpty() || geometrie_.isEmpty()) {
            return;
        }
        painter.setClipRect(geometrie_);
        const int h = geometrie_.height();
        // QRect::right() is the last pixel inside, hence the + 1. For a column from x = 600, 120
        // wide, right() is 719 and the chevron starts at 704; a chip 60 wide then starts at 704 -
        // 4 - 60 = 640.
        const int xChevron = geometrie_.right() + 1 - kTailleChevronPieces;
        const QRect puce(xChevron - kEcartChevronPieces - puce_.width(),
                         geometrie_.y() + (h - puce_.height()) / 2, puce_.width(), puce_.height());
        admin::AdminStatusChip::paintPill(painter, puce, libelle_, font_, withOpacity(couleur_, 0.12),
                                          withOpacity(couleur_, 0.30), couleur_);
        painter.drawPixmap(QPoint(xChevron, geometrie_.y() + (h - kTailleChevronPieces) / 2), chevron_);
    }

  private:
    int hauteur() const { return libelle_.isEmpty() ? 0 : std::max(puce_.height(), kTailleChevronPieces); }

    QString libelle_;
    QFont font_;
    QSize puce_;
    QColor couleur_;
    QPixmap chevron_;
    QRect geometrie_;
};

bool EditeurCa3LignePeinte::peutPeindre(const Textes& textes, qsizetype nombrePieces,
                                        const QWidget* contexte) {
    if (!Tracabilite::tientDansLaColonne(contexte, nombrePieces)) {
        return false;
    }
    // One refused text refuses the whole row: a label holding "R&D" is enough, since a QLabel may
    // treat the ampersand as a mnemonic mark.
    for (const QString* texte :
         {&textes.numero, &textes.code, &textes.libelle, &textes.base, &textes.montant}) {
        if (!ShapedText::measures(*texte) || Qt::mightBeRichText(*texte) || texte->contains(u'&')) {
            return false;
        }
    }
    return true;
}

EditeurCa3LignePeinte::EditeurCa3LignePeinte(const Textes& textes, qsizetype nombrePieces,
                                             std::function<void()> ouvrir, bool traitAuDessus,
                                             QWidget* parent)
    : QWidget(parent), ouvrir_(std::move(ouvrir)), traitAuDessus_(traitAuDessus) {
    setObjectName(u"editeurCa3Ligne"_s);
    if (ouvrir_) {
        setCursor(Qt::PointingHandCursor);
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // Each text in the font its label took: its style's, the rest from the row's.
    const QFont corps = t.bodyMedium.font().resolve(font());
    const QFont gras = t.bodyMedium.weight(600).font().resolve(font());
    const QFont petit = t.bodySmall.font().resolve(font());
    const Qt::Alignment gauche = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment droite = Qt::AlignRight | Qt::AlignVCenter;
    // Layout items are not QObjects and have no parent: the layouts they are added to below own
    // and delete them, so these pointers hold as long as rangee_ keeps its items.
    numero_ = new Cellule(gras, c.textPrimary, gauche, textes.numero);
    code_ = new Cellule(petit, c.textSecondary, gauche, textes.code);
    libelle_ = new Cellule(corps, c.textPrimary, gauche, textes.libelle);
    base_ = new Cellule(corps, c.textSecondary, droite, textes.base);
    montant_ = new Cellule(gras, c.textPrimary, droite, textes.montant);
    trace_ = new Tracabilite(this, nombrePieces);

    rangee_ = new QHBoxLayout(this);
    // The divider is painted inside the widget at y = 0, so the top margin grows to make room for
    // it.
    rangee_->setContentsMargins(space::s12, traitAuDessus_ ? space::s10 + space::hairline : space::s10,
                                space::s12, space::s10);
    rangee_->setSpacing(space::s12);
    auto* n = new QVBoxLayout;
    n->setContentsMargins(0, 0, 0, 0);
    n->setSpacing(0);
    n->addItem(numero_);
    n->addItem(code_);
    // Shares of 2, 8, 3 and 3 match the table's header, or the columns would not line up. With 960
    // px to divide and no minimum in the way, they give 120, 480, 180 and 180. addItem takes no
    // stretch, so the others are set by index after each is added.
    rangee_->addLayout(n, 2);
    rangee_->addItem(libelle_);
    rangee_->setStretch(1, 8);
    rangee_->addItem(base_);
    rangee_->setStretch(2, 3);
    rangee_->addItem(montant_);
    rangee_->setStretch(3, 3);
    rangee_->addItem(trace_);
    publierTextes();
}

EditeurCa3LignePeinte::~EditeurCa3LignePeinte() = default;

void EditeurCa3LignePeinte::showMontants(const QString& base, const QString& montant) {
    if (base == base_->texte() && montant == montant_->texte()) {
        return;
    }
    base_->setTexte(base);
    montant_->setTexte(montant);
    // The items cannot announce a new size. invalidate() drops the row's cached measures and
    // updateGeometry() tells the layout around it, as a longer amount may wrap and make the row
    // taller.
    rangee_->invalidate();
    updateGeometry();
    publierTextes();
    update();
}

// Reads back from the cells, so it must run after their texts are set; otherwise the property and
// the accessible name would lag behind what is painted.
void EditeurCa3LignePeinte::publierTextes() {
    QStringList textes{numero_->texte(), code_->texte(), libelle_->texte(), base_->texte(),
                       montant_->texte()};
    if (!trace_->libelle().isEmpty()) {
        textes.append(trace_->libelle());
    }
    setProperty("shownTexts", textes);
    // Its labels were read one by one; the painted line reads as one element.
    setAccessibleName(textes.join(u" · "_s));
}

bool EditeurCa3LignePeinte::event(QEvent* event) {
    return skipSheetPolish(this, event) || QWidget::event(event);
}

void EditeurCa3LignePeinte::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Painted before the cells because each of them sets a clip that stays on the painter; after
    // them, the divider would be cut to the last cell's box.
    if (traitAuDessus_) {
        painter.fillRect(QRect(0, 0, width(), 1), colors(this).divider);
    }
    for (const Cellule* cellule : {numero_, code_, libelle_, base_, montant_}) {
        cellule->peindre(painter);
    }
    trace_->peindre(painter);
}

// A tap counts on the release of the left button inside the row, so dragging out before letting go
// cancels it. Other releases go on to QWidget.
void EditeurCa3LignePeinte::mouseReleaseEvent(QMouseEvent* event) {
    if (ouvrir_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        // Copied first: the action may rebuild the table this line stands in.
        const std::function<void()> ouvrir = ouvrir_;
        ouvrir();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace tavik::editeur
