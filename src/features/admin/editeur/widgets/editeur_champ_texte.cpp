/*
 * Assembles a label, an input and the texts beneath it, then keeps those texts in step with the
 * input. The constructor of EditeurChampTexte creates either ligne_ or zone_, and later methods
 * test ligne_ to know which one to address. Edits by the user and calls to setTexte both reach
 * majCompteur, but only the user's edits emit texteModifie. EditeurSelecteur puts the same label
 * and texts around a drop-down and reports the value attached to the chosen entry.
 */
#include "features/admin/editeur/widgets/editeur_champ_texte.h"

#include "shared/components/wrap_label.h"
#include "shared/widgets/kit_drop_down.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

constexpr int kMargeCompteur = 40;

QLabel* libelleChamp(const QString& texte, QWidget* parent) {
    auto* label = new WrapLabel(texte, parent);
    label->setWordWrap(true);
    AppTextStyle style = textStyles(parent).labelMedium.weight(500).withColor(colors(parent).textSecondary);
    style.size = 12;
    style.applyTo(label);
    return label;
}

// Hidden explicitly, so showing the parent does not reveal an empty line; a caller that gives it a
// text must also make it visible.
QLabel* texteSous(const QString& nom, const QColor& couleur, QWidget* parent) {
    auto* label = new WrapLabel(QString(), parent);
    label->setObjectName(nom);
    label->setWordWrap(true);
    textStyles(parent).bodySmall.withColor(couleur).applyTo(label);
    label->hide();
    return label;
}

}  // namespace

EditeurChampTexte::EditeurChampTexte(Config config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)) {
    setObjectName(u"editeurChampTexte"_s);
    const AppColors& c = colors(this);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(4);
    libelle_ = libelleChamp(config_.libelle, this);
    colonne->addWidget(libelle_);
    // A count of 0 or below also gives the one-line input. The suffix is read in this branch
    // alone, so a field of several lines ignores it.
    if (config_.lignes <= 1) {
        ligne_ = new QLineEdit(this);
        ligne_->setAccessibleName(config_.libelle);
        if (config_.limite > 0) {
            ligne_->setMaxLength(config_.limite);
        }
        // textEdited stays silent on setText, which keeps setTexte from being reported;
        // textChanged fires for both, so the counter follows either.
        connect(ligne_, &QLineEdit::textEdited, this, &EditeurChampTexte::texteModifie);
        connect(ligne_, &QLineEdit::textChanged, this, [this] { majCompteur(); });
        if (config_.suffixe) {
            auto* rangee = new QHBoxLayout;
            rangee->setSpacing(6);
            rangee->addWidget(ligne_, 1);
            auto* suffixe = new QLabel(*config_.suffixe, this);
            suffixe->setObjectName(u"editeurChampSuffixe"_s);
            textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(suffixe);
            rangee->addWidget(suffixe);
            colonne->addLayout(rangee);
        } else {
            colonne->addWidget(ligne_);
        }
    } else {
        zone_ = new QPlainTextEdit(this);
        zone_->setAccessibleName(config_.libelle);
        zone_->setTabChangesFocus(true);
        const int hauteurLigne = zone_->fontMetrics().lineSpacing();
        // Fixed once, from the font at construction: a line spacing of 16 and 4 lines give 16 * 4
        // + 20 = 84, and longer text scrolls inside.
        zone_->setFixedHeight(hauteurLigne * config_.lignes + 20);
        connect(zone_, &QPlainTextEdit::textChanged, this, [this] {
            if (config_.limite > 0 && zone_->toPlainText().size() > config_.limite) {
                // Pasted text past the limit is cut, as a one-line field does.
                const QSignalBlocker bloque(zone_);
                // left() keeps the start of the whole text, so an insertion in the middle pushes
                // the end out. The blocker stops this call from re-entering the handler, and the
                // counter and signal below see the cut text. setPlainText returns the cursor to
                // the start, hence the move.
                zone_->setPlainText(zone_->toPlainText().left(config_.limite));
                zone_->moveCursor(QTextCursor::End);
            }
            majCompteur();
            // textChanged does not tell typing from setPlainText, so setTexte raises interne_
            // around its call.
            if (!interne_) {
                Q_EMIT texteModifie(zone_->toPlainText());
            }
        });
        colonne->addWidget(zone_);
    }
    auto* sous = new QHBoxLayout;
    sous->setContentsMargins(0, 0, 0, 0);
    sous->setSpacing(8);
    auto* textes = new QVBoxLayout;
    textes->setSpacing(0);
    aide_ = texteSous(u"editeurChampAide"_s, c.textPlaceholder, this);
    aide_->setText(config_.aide.value_or(QString()));
    aide_->setVisible(config_.aide.has_value());
    textes->addWidget(aide_);
    erreurLabel_ = texteSous(u"editeurChampErreur"_s, c.error, this);
    textes->addWidget(erreurLabel_);
    sous->addLayout(textes, 1);
    if (config_.limite > 0) {
        compteur_ = new QLabel(this);
        compteur_->setObjectName(u"editeurChampCompteur"_s);
        textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(compteur_);
        sous->addWidget(compteur_, 0, Qt::AlignRight | Qt::AlignTop);
    }
    colonne->addLayout(sous);
    majCompteur();
}

QWidget* EditeurChampTexte::saisie() const {
    return ligne_ ? static_cast<QWidget*>(ligne_) : zone_;
}

QString EditeurChampTexte::texte() const {
    return ligne_ ? ligne_->text() : zone_->toPlainText();
}

// With a limit, a longer text is cut here too, by the line's maximum length or the zone's handler,
// and texteModifie is not emitted: texte() may differ from what was passed.
void EditeurChampTexte::setTexte(const QString& texte) {
    interne_ = true;
    if (ligne_) {
        ligne_->setText(texte);
    } else {
        zone_->setPlainText(texte);
    }
    interne_ = false;
}

// Presence is tested, not content: an empty error text still hides the help. erreur_ must be
// stored before majAide reads it.
void EditeurChampTexte::setErreur(const std::optional<QString>& erreur) {
    erreur_ = erreur;
    erreurLabel_->setText(erreur.value_or(QString()));
    erreurLabel_->setVisible(erreur.has_value());
    majAide();
}

void EditeurChampTexte::setLibelle(const QString& libelle) {
    config_.libelle = libelle;
    libelle_->setText(libelle);
    if (ligne_) {
        ligne_->setAccessibleName(libelle);
    } else {
        zone_->setAccessibleName(libelle);
    }
}

void EditeurChampTexte::setAide(const std::optional<QString>& aide) {
    config_.aide = aide;
    aide_->setText(aide.value_or(QString()));
    majAide();
}

void EditeurChampTexte::majAide() {
    aide_->setVisible(config_.aide.has_value() && !erreur_);
}

void EditeurChampTexte::majCompteur() {
    if (!compteur_) {
        return;
    }
    const qsizetype longueur = texte().size();
    compteur_->setText(u"%1/%2"_s.arg(longueur).arg(config_.limite));
    // With limite 200 and compteurDes 0, the counter shows from 160 characters. With limite 30 the
    // threshold is -10, so it shows even on an empty field.
    const int seuil = config_.compteurDes > 0 ? config_.compteurDes : config_.limite - kMargeCompteur;
    compteur_->setVisible(config_.compteurToujours || longueur >= seuil);
}

EditeurSelecteur::EditeurSelecteur(const QString& libelle, const std::optional<QString>& aide,
                                   QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"editeurSelecteur"_s);
    const AppColors& c = colors(this);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(4);
    colonne->addWidget(libelleChamp(libelle, this));
    liste_ = new KitDropDown(this);
    liste_->setAccessibleName(libelle);
    liste_->setSizeAdjustPolicy(KitDropDown::AdjustToMinimumContentsLengthWithIcon);
    liste_->setMinimumContentsLength(8);
    connect(liste_, &KitDropDown::activated, this,
            [this](int index) { Q_EMIT choisie(liste_->itemData(index)); });
    colonne->addWidget(liste_);
    if (aide) {
        aide_ = texteSous(u"editeurChampAide"_s, c.textPlaceholder, this);
        aide_->setText(*aide);
        aide_->show();
        colonne->addWidget(aide_);
    }
    erreurLabel_ = texteSous(u"editeurChampErreur"_s, c.error, this);
    colonne->addWidget(erreurLabel_);
}

void EditeurSelecteur::setEntrees(const QList<std::pair<QString, QVariant>>& entrees,
                                  const QVariant& courante) {
    // choisie hangs on activated, which changes made by code do not emit; the blocker also
    // silences anything connected directly to liste() during the refill.
    const QSignalBlocker bloque(liste_);
    liste_->clear();
    for (const auto& [texte, valeur] : entrees) {
        liste_->addItem(texte, valeur);
    }
    // findData gives -1 for a value that is not in the list, and max turns that into 0: the first
    // entry is selected and choisie is not emitted.
    liste_->setCurrentIndex(std::max(0, liste_->findData(courante)));
}

void EditeurSelecteur::setErreur(const std::optional<QString>& erreur) {
    erreurLabel_->setText(erreur.value_or(QString()));
    erreurLabel_->setVisible(erreur.has_value());
    if (aide_) {
        aide_->setVisible(!erreur);
    }
}

}  // namespace tavik::editeur
