#include "features/admin/editeur/data/editeur_erreurs.h"

#include "core/api/app_exception.h"
#include "core/utils/json_reader.h"

#include <QHash>

namespace tavik::editeur {

namespace {

// The server's own tables of texts, one lookup each.
const QHash<QString, QString>& libellesChamps() {
    static const QHash<QString, QString> kTable = {
        {QStringLiteral("tva_intra"), QStringLiteral("N° de TVA intracommunautaire")},
        {QStringLiteral("siret"), QStringLiteral("SIRET")},
        {QStringLiteral("departement_service_gestion"), QStringLiteral("Département du service de gestion")},
        {QStringLiteral("forme_juridique_dgfip"), QStringLiteral("Forme juridique")},
        {QStringLiteral("regime"), QStringLiteral("Régime de TVA")},
        {QStringLiteral("option_debits_ventes"), QStringLiteral("Option pour les débits")},
        {QStringLiteral("frequence"), QStringLiteral("Fréquence")},
        {QStringLiteral("date_effet"), QStringLiteral("Date d’effet")},
        {QStringLiteral("motif"), QStringLiteral("Motif")},
        {QStringLiteral("nom"), QStringLiteral("Nom")},
        {QStringLiteral("pays"), QStringLiteral("Pays")},
        {QStringLiteral("adresse"), QStringLiteral("Adresse")},
        {QStringLiteral("devise_defaut"), QStringLiteral("Devise par défaut")},
        {QStringLiteral("nature_defaut"), QStringLiteral("Nature par défaut")},
        {QStringLiteral("numero"), QStringLiteral("Numéro")},
        {QStringLiteral("fournisseur_id"), QStringLiteral("Fournisseur")},
        {QStringLiteral("achat_origine_id"), QStringLiteral("Facture d’origine")},
        {QStringLiteral("date_facture"), QStringLiteral("Date de facture")},
        {QStringLiteral("date_reception"), QStringLiteral("Date de réception")},
        {QStringLiteral("date_fait_generateur"), QStringLiteral("Date du fait générateur")},
        {QStringLiteral("date_livraison"), QStringLiteral("Date de livraison")},
        {QStringLiteral("date_import"), QStringLiteral("Date d’import (douane)")},
        {QStringLiteral("devise"), QStringLiteral("Devise")},
        {QStringLiteral("montant_ht_devise"), QStringLiteral("Montant HT en devise")},
        {QStringLiteral("taux_change"), QStringLiteral("Taux de change")},
        {QStringLiteral("montant_ht_eur"), QStringLiteral("Montant HT")},
        {QStringLiteral("montant_tva_eur"), QStringLiteral("Montant de TVA")},
        {QStringLiteral("montant_ttc_eur"), QStringLiteral("Montant TTC")},
        {QStringLiteral("mecanisme"), QStringLiteral("Mécanisme de TVA")},
        {QStringLiteral("nature"), QStringLiteral("Nature")},
        {QStringLiteral("coefficient_admission"), QStringLiteral("Coefficient d’admission")},
        {QStringLiteral("coefficient_assujettissement"), QStringLiteral("Coefficient d’assujettissement")},
        {QStringLiteral("motif_exclusion"), QStringLiteral("Motif d’exclusion")},
        {QStringLiteral("motif_assujettissement"), QStringLiteral("Motif d’assujettissement")},
        {QStringLiteral("motif_exoneration"), QStringLiteral("Motif d’exonération")},
        {QStringLiteral("lignes_tva"), QStringLiteral("Lignes de TVA")},
        {QStringLiteral("notes"), QStringLiteral("Notes")},
        {QStringLiteral("reference"), QStringLiteral("Référence")},
        {QStringLiteral("date_encaissement"), QStringLiteral("Date d’encaissement")},
        {QStringLiteral("libelle"), QStringLiteral("Libellé")},
        {QStringLiteral("numero_facture"), QStringLiteral("N° de facture")},
        {QStringLiteral("est_avoir"), QStringLiteral("Avoir")},
        {QStringLiteral("client_nom"), QStringLiteral("Client")},
        {QStringLiteral("client_pays"), QStringLiteral("Pays du client")},
        {QStringLiteral("client_tva_intra"), QStringLiteral("N° de TVA du client")},
        {QStringLiteral("montant_ht"), QStringLiteral("Montant HT")},
        {QStringLiteral("montant_tva"), QStringLiteral("Montant de TVA")},
        {QStringLiteral("taux"), QStringLiteral("Taux")},
        {QStringLiteral("date_debut"), QStringLiteral("Date de début")},
        {QStringLiteral("date_fin"), QStringLiteral("Date de fin")},
        {QStringLiteral("date_limite_depot"), QStringLiteral("Date limite de dépôt")},
        {QStringLiteral("reference_depot"), QStringLiteral("Référence du dépôt")},
        {QStringLiteral("remboursement_demande"), QStringLiteral("Remboursement demandé")},
        {QStringLiteral("nature_erreur"), QStringLiteral("Nature de l’erreur")},
        {QStringLiteral("montant"), QStringLiteral("Montant")},
        {QStringLiteral("periode_rattrapage_id"), QStringLiteral("Période de rattrapage")},
        {QStringLiteral("periode_origine_id"), QStringLiteral("Période d’origine")},
        {QStringLiteral("base_ht_origine"), QStringLiteral("Base HT de l’opération oubliée")},
        {QStringLiteral("taux_origine"), QStringLiteral("Taux de l’opération oubliée")},
        {QStringLiteral("mecanisme_origine"), QStringLiteral("Mécanisme de l’opération oubliée")},
        {QStringLiteral("nature_origine"), QStringLiteral("Nature de l’opération oubliée")},
        {QStringLiteral("coefficient_deduction_origine"), QStringLiteral("Coefficient de déduction")},
        {QStringLiteral("titre"), QStringLiteral("Titre")},
        {QStringLiteral("type_document"), QStringLiteral("Type de document")},
        {QStringLiteral("periode_id"), QStringLiteral("Période rattachée")},
        {QStringLiteral("base_juridique"), QStringLiteral("Base juridique")},
        {QStringLiteral("ligne_id"), QStringLiteral("Ligne corrigée")},
        {QStringLiteral("famille"), QStringLiteral("Famille de correction")},
        {QStringLiteral("lignes"), QStringLiteral("Lignes")},
        {QStringLiteral("paiements"), QStringLiteral("Règlements")},
        {QStringLiteral("mecanisme_tva"), QStringLiteral("Mécanisme de TVA de la ligne")},
        {QStringLiteral("categorie_service"), QStringLiteral("Catégorie de service")},
        {QStringLiteral("exonere"), QStringLiteral("Exonération déclarée")},
        {QStringLiteral("motif_exoneration_texte"), QStringLiteral("Justification d’exonération")},
        {QStringLiteral("confirmee_par_utilisateur"), QStringLiteral("Confirmation")},
        {QStringLiteral("service_taxable_en_france"), QStringLiteral("Prestation taxable en France")},
        {QStringLiteral("date_paiement"), QStringLiteral("Date de règlement")},
        {QStringLiteral("moyen_paiement"), QStringLiteral("Moyen de paiement")},
        {QStringLiteral("correction_id"), QStringLiteral("Correction")},
    };
    return kTable;
}

const QHash<QString, QString>& messagesParCode() {
    static const QHash<QString, QString> kTable = {
        {QStringLiteral("EDITEUR_SIRET_INVALIDE"),
         QStringLiteral("Le SIRET doit comporter 14 chiffres et sa clé doit être valide.")},
        {QStringLiteral("EDITEUR_TVA_INTRA_INVALIDE"),
         QStringLiteral("Le numéro de TVA intracommunautaire n’est pas au bon format.")},
        {QStringLiteral("EDITEUR_DEPARTEMENT_INVALIDE"),
         QStringLiteral("Le département du service de gestion n’est pas reconnu.")},
        {QStringLiteral("EDITEUR_FORME_JURIDIQUE_INVALIDE"),
         QStringLiteral("La forme juridique retenue ne figure pas au tableau de la DGFiP.")},
        {QStringLiteral("EDITEUR_PARAMETRES_FISCAUX_ABSENTS"),
         QStringLiteral("Enregistrez d’abord les paramètres fiscaux de la société.")},
        {QStringLiteral("EDITEUR_PERIODICITE_DUPLIQUEE"),
         QStringLiteral("Une périodicité est déjà déclarée à cette date d’effet.")},
        {QStringLiteral("EDITEUR_PERIODICITE_IDENTIQUE"),
         QStringLiteral("Cette fréquence est déjà celle en vigueur : rien à déclarer.")},
        {QStringLiteral("EDITEUR_FOURNISSEUR_SIRET_INVALIDE"),
         QStringLiteral("Le SIRET doit comporter 14 chiffres et sa clé doit être valide.")},
        {QStringLiteral("EDITEUR_FOURNISSEUR_TVA_INTRA_INVALIDE"),
         QStringLiteral("Le numéro de TVA intracommunautaire n’est pas au bon format.")},
        {QStringLiteral("EDITEUR_FOURNISSEUR_PAYS_INVALIDE"),
         QStringLiteral("Le code pays doit être un code ISO à deux lettres (FR, IE, US…).")},
        {QStringLiteral("EDITEUR_FOURNISSEUR_DEVISE_INVALIDE"),
         QStringLiteral("La devise doit être un code ISO à trois lettres (EUR, USD…).")},
        {QStringLiteral("EDITEUR_FOURNISSEUR_NATURE_DEFAUT_INVALIDE"),
         QStringLiteral("La nature par défaut d’un fournisseur ne peut être que « Biens » ou « Services » : "
                        "« Immobilisation » qualifie une pièce, pas un fournisseur.")},
        {QStringLiteral("EDITEUR_FOURNISSEUR_CHAMP_NON_EFFACABLE"),
         QStringLiteral("Ce champ est obligatoire : il ne peut pas être vidé.")},
        {QStringLiteral("EDITEUR_FOURNISSEUR_INTROUVABLE"),
         QStringLiteral("Ce fournisseur est introuvable.")},
        {QStringLiteral("EDITEUR_FOURNISSEUR_RATTACHE"),
         QStringLiteral("Des pièces d’achat sont rattachées à ce fournisseur : il ne peut pas être supprimé "
                        "sans laisser des factures sans émetteur. Désactivez-le à la place.")},
        {QStringLiteral("EDITEUR_ACHAT_INTROUVABLE"), QStringLiteral("Cette pièce est introuvable.")},
        {QStringLiteral("EDITEUR_ACHAT_FOURNISSEUR_INTROUVABLE"),
         QStringLiteral("Sélectionnez un fournisseur pour cette pièce.")},
        {QStringLiteral("EDITEUR_ACHAT_FOURNISSEUR_REQUIS"),
         QStringLiteral("Sélectionnez un fournisseur pour cette pièce.")},
        {QStringLiteral("EDITEUR_ACHAT_NUMERO_REQUIS"),
         QStringLiteral("Le numéro de la pièce est obligatoire pour la valider.")},
        {QStringLiteral("EDITEUR_ACHAT_LIGNES_TVA_REQUISES"),
         QStringLiteral("Ajoutez au moins une ligne de TVA avant de valider.")},
        {QStringLiteral("EDITEUR_ACHAT_CHAMP_NON_EFFACABLE"),
         QStringLiteral("Ce champ est obligatoire : il ne peut pas être vidé.")},
        {QStringLiteral("EDITEUR_ACHAT_DOUBLON"),
         QStringLiteral("Une pièce portant ce numéro existe déjà chez ce fournisseur. Saisir deux fois la "
                        "même facture déduirait deux fois la même TVA.")},
        {QStringLiteral("EDITEUR_ACHAT_VALIDEE_NON_MODIFIABLE"),
         QStringLiteral("Cette pièce est validée : elle n’est plus modifiable. Son document est immuable ; "
                        "sa qualification TVA et ses faits transcrits (numéro, fournisseur, dates, montants, "
                        "règlements) se corrigent par ⋯ → « Corriger la qualification TVA » ou « Corriger la "
                        "transcription » — la correction est enregistrée dans l’historique.")},
        {QStringLiteral("EDITEUR_ACHAT_VALIDEE_NON_SUPPRIMABLE"),
         QStringLiteral("Cette pièce est validée : elle ne peut plus être supprimée. Si sa qualification ou "
                        "sa transcription est fausse, corrigez-la (⋯ → « Corriger… ») ; si le fournisseur a "
                        "émis un avoir, enregistrez cet avoir.")},
        {QStringLiteral("EDITEUR_ACHAT_DEJA_VALIDEE"), QStringLiteral("Cette pièce est déjà validée.")},
        {QStringLiteral("EDITEUR_ACHAT_DATE_RECEPTION_REQUISE"),
         QStringLiteral("Renseignez la date de réception avant de valider : c’est elle qui distingue une "
                        "facture reçue à temps d’une omission à rattraper, et c’est la date de rattachement "
                        "d’un avoir. Une facture SaaS est en général reçue le jour de son émission — "
                        "reprenez la date de la pièce si elle est arrivée le jour même.")},
        {QStringLiteral("EDITEUR_ACHAT_FAIT_GENERATEUR_REQUIS"),
         QStringLiteral("Renseignez le fait générateur avant de valider cette prestation autoliquidée : "
                        "c’est lui, et non la date de facture, qui fixe la période. Pour un abonnement ou "
                        "une facture d’usage, c’est la FIN de la période facturée — une facture du 1ᵉʳ "
                        "octobre portant l’usage de septembre relève du trimestre précédent.")},
        {QStringLiteral("EDITEUR_ACHAT_FRACTION_DECLAREE_FIGEE"),
         QStringLiteral("Ce règlement porte une fraction de TVA déjà déclarée sur une période déposée : "
                        "l’effacer retirerait de la déclaration un montant que le Trésor a encaissé, sans "
                        "justificatif. Corrigez une date ou un montant de règlement mal transcrit par ⋯ → « "
                        "Corriger la transcription » (correction auditée) ; un écart déjà déclaré se "
                        "rattrape par une régularisation sur une période ouverte.")},
        {QStringLiteral("EDITEUR_ACHAT_QUALIFICATION_A_CONFIRMER"),
         QStringLiteral("Des lignes de cette pièce n’ont pas de traitement TVA tranché : elles ne peuvent "
                        "entrer dans aucune déclaration, et la pièce ne peut pas être validée. Ouvrez chaque "
                        "ligne signalée, puis soit précisez sa catégorie de service — c’est la nature de la "
                        "prestation, jamais le nom du vendeur, qui décide si elle est imposable —, soit "
                        "confirmez le traitement retenu. Votre confirmation est horodatée : devant un "
                        "contrôle, une décision du dirigeant et un calcul automatique ne se valent pas.")},
        {QStringLiteral("EDITEUR_ACHAT_LIGNE_INTROUVABLE"),
         QStringLiteral("Cette ligne de TVA n’appartient pas à cette pièce : rechargez l’écran, elle a pu "
                        "être supprimée entre-temps.")},
        {QStringLiteral("EDITEUR_AVOIR_ORIGINE_INTROUVABLE"),
         QStringLiteral("La facture d’origine de cet avoir est introuvable.")},
        {QStringLiteral("EDITEUR_AVOIR_ORIGINE_NON_FACTURE"),
         QStringLiteral("Un avoir ne peut corriger qu’une facture, pas un autre avoir.")},
        {QStringLiteral("EDITEUR_AVOIR_ORIGINE_AUTRE_FOURNISSEUR"),
         QStringLiteral("La facture d’origine doit appartenir au même fournisseur.")},
        {QStringLiteral("EDITEUR_AVOIR_ORIGINE_RESERVEE"),
         QStringLiteral("Seul un avoir peut désigner la facture d’origine qu’il corrige.")},
        {QStringLiteral("EDITEUR_PIECE_JOINTE_REQUISE"),
         QStringLiteral("Un justificatif est obligatoire pour valider une pièce.")},
        {QStringLiteral("EDITEUR_PIECE_ABSENTE"),
         QStringLiteral("Aucun justificatif n’est attaché à cette pièce.")},
        {QStringLiteral("EDITEUR_PIECE_MIME_REFUSE"),
         QStringLiteral("Format refusé : joignez un PDF, un PNG ou un JPEG.")},
        {QStringLiteral("EDITEUR_PIECE_INVALIDE"),
         QStringLiteral("Le contenu du fichier ne correspond pas à son extension.")},
        {QStringLiteral("EDITEUR_PIECE_TROP_VOLUMINEUSE"),
         QStringLiteral("Le fichier dépasse la taille maximale autorisée (10 Mo).")},
        {QStringLiteral("EDITEUR_MOTIF_EXCLUSION_REQUIS"),
         QStringLiteral("Un coefficient d’admission inférieur à 1 exige un motif d’exclusion en clair.")},
        {QStringLiteral("EDITEUR_MOTIF_ASSUJETTISSEMENT_REQUIS"),
         QStringLiteral("Un coefficient d’assujettissement inférieur à 1 exige un motif : quelle part de la "
                        "dépense sert des opérations hors du champ de la TVA ?")},
        {QStringLiteral("EDITEUR_MOTIF_EXONERATION_REQUIS"),
         QStringLiteral("Une prestation déclarée exonérée exige un motif : c’est lui qui justifie l’absence "
                        "d’autoliquidation et de déduction.")},
        {QStringLiteral("EDITEUR_CONVERSION_DEVISE_INCOMPLETE"),
         QStringLiteral("Une pièce en devise doit porter son taux de change, sa date et sa source.")},
        {QStringLiteral("EDITEUR_TAUX_CHANGE_INUTILE"),
         QStringLiteral("Une pièce libellée en euros ne porte pas de taux de change.")},
        {QStringLiteral("EDITEUR_TAUX_CHANGE_INDISPONIBLE"),
         QStringLiteral("La cotation de la Banque centrale européenne est indisponible pour cette date. "
                        "Saisissez le taux manuellement.")},
        {QStringLiteral("EDITEUR_EXIGIBILITE_INCALCULABLE"),
         QStringLiteral("La date d’exigibilité ne peut pas être déterminée avec ces éléments.")},
        {QStringLiteral("EDITEUR_PAIEMENT_INTROUVABLE"), QStringLiteral("Ce règlement est introuvable.")},
        {QStringLiteral("EDITEUR_PERIODE_INTROUVABLE"), QStringLiteral("Cette période est introuvable.")},
        {QStringLiteral("EDITEUR_PERIODE_BORNES_INVALIDES"),
         QStringLiteral("La date de fin doit être postérieure ou égale à la date de début.")},
        {QStringLiteral("EDITEUR_PERIODE_ECHEANCE_INVALIDE"),
         QStringLiteral("La date limite de dépôt doit être postérieure à la fin de période.")},
        {QStringLiteral("EDITEUR_PERIODE_CHEVAUCHANTE"),
         QStringLiteral(
             "Cette période en chevauche une autre : les périodes de TVA ne peuvent pas se recouvrir.")},
        {QStringLiteral("EDITEUR_PERIODE_ECHEANCE_NON_CALCULABLE"),
         QStringLiteral("L’échéance ne peut pas être proposée : renseignez le département du service de "
                        "gestion et la forme juridique dans les paramètres fiscaux, ou saisissez la date lue "
                        "dans votre espace professionnel.")},
        {QStringLiteral("EDITEUR_PERIODE_ECHEANCE_NON_CONFIRMEE"),
         QStringLiteral("Confirmez d’abord la date limite de dépôt de cette période : c’est la date de votre "
                        "espace professionnel qui fait foi.")},
        {QStringLiteral("EDITEUR_PERIODE_TRANSITION_INVALIDE"),
         QStringLiteral("Cette action n’est pas possible dans l’état actuel de la période.")},
        {QStringLiteral("EDITEUR_PERIODE_FIGEE"),
         QStringLiteral("Cette période est déposée : elle n’est plus recalculée. Le document reste rattaché "
                        "à sa période d’origine et alimente une régularisation sur la période suivante.")},
        {QStringLiteral("EDITEUR_PERIODE_NON_ECHUE"),
         QStringLiteral("La période n’est pas encore close : elle ne peut pas être déposée, des opérations "
                        "peuvent encore y naître.")},
        {QStringLiteral("EDITEUR_CA3_AVERTISSEMENTS_CRITIQUES"),
         QStringLiteral(
             "La déclaration porte des avertissements critiques. Consultez-les avant de poursuivre.")},
        {QStringLiteral("EDITEUR_PERIODE_DEPOT_HORS_ORDRE"),
         QStringLiteral("Une déclaration antérieure n’a pas encore été déposée. Une CA3 se dépose dans "
                        "l’ordre : le crédit de TVA de la ligne 27 d’une période devient la ligne 22 de la "
                        "suivante. Déposez d’abord la ou les périodes manquantes — ou, si elles ne seront "
                        "jamais déposées dans Tavik (déclaration papier, reprise d’historique incomplète), "
                        "confirmez le dépôt hors ordre : la confirmation est figée dans la déclaration.")},
        {QStringLiteral("EDITEUR_REGULARISATION_DROIT_PERIME_AU_DEPOT"),
         QStringLiteral(
             "Une régularisation portée sur cette période a dépassé son délai de récupération, mesuré à la "
             "date RÉELLE du dépôt. Ce droit est éteint : il n’existe aucune confirmation pour passer outre. "
             "Retirez la ou les régularisations périmées de la période, puis déposez.")},
        {QStringLiteral("EDITEUR_REGULARISATION_INTROUVABLE"),
         QStringLiteral("Cette régularisation est introuvable.")},
        {QStringLiteral("EDITEUR_REGULARISATION_DROIT_PERIME"),
         QStringLiteral(
             "Le délai de récupération est dépassé : la TVA ne peut plus être déduite sur cette période.")},
        {QStringLiteral("EDITEUR_REGULARISATION_NATURE_REQUISE"),
         QStringLiteral("La nature de l’erreur est obligatoire pour cette ligne : elle est reprise dans le "
                        "cadre réservé à la correspondance.")},
        {QStringLiteral("EDITEUR_REGULARISATION_PERIODES_INVALIDES"),
         QStringLiteral("La période de rattrapage doit être différente de la période d’origine et lui être "
                        "postérieure : un rattrapage ne remonte pas le temps.")},
        {QStringLiteral("EDITEUR_REGULARISATION_PERIODE_FIGEE"),
         QStringLiteral("La période de rattrapage est déjà déposée : choisissez une période encore ouverte, "
                        "ou créez la période suivante.")},
        {QStringLiteral("EDITEUR_REGULARISATION_OPERATION_REQUISE"),
         QStringLiteral(
             "Renseignez le mécanisme et la base HT de l’opération oubliée : ce rattrapage la REJOUE sur la "
             "déclaration (base au cadre A, TVA brute au taux, déduction en 19/20). La ligne du cadre A "
             "dépend du mécanisme — A3, B4, B2 et A4 ne sont pas interchangeables — et sans base, la "
             "déclaration ne peut pas indiquer distinctement l’opération auto-liquidée.")},
        {QStringLiteral("EDITEUR_REGULARISATION_OPERATION_INATTENDUE"),
         QStringLiteral(
             "Les éléments de l’opération rattrapée ne concernent que le rattrapage d’une autoliquidation "
             "oubliée, le seul type qui rejoue une opération complète. Corrigez le type de rattrapage, ou "
             "videz ces champs : les autres régularisations ne servent qu’une ligne, leur montant suffit.")},
        {QStringLiteral("EDITEUR_CORRECTION_PIECE_NON_VALIDEE"),
         QStringLiteral("Cette pièce est encore en brouillon : modifiez-la directement dans le formulaire, "
                        "la correction auditée est réservée aux pièces validées.")},
        {QStringLiteral("EDITEUR_CORRECTION_LIGNE_REQUISE"),
         QStringLiteral("Cette pièce a plusieurs lignes : indiquez laquelle corriger.")},
        {QStringLiteral("EDITEUR_CORRECTION_NON_TRANCHEE"),
         QStringLiteral("Après cette correction, la ligne resterait « vérification nécessaire » : on corrige "
                        "VERS une qualification tranchée. Précisez la catégorie de service ou le mécanisme, "
                        "ou confirmez explicitement le traitement retenu dans la même correction.")},
        {QStringLiteral("EDITEUR_CORRECTION_INTROUVABLE"),
         QStringLiteral("Cette correction est introuvable sur cette pièce : rechargez l’historique.")},
        {QStringLiteral("EDITEUR_CORRECTION_DEJA_TRAITEE"),
         QStringLiteral(
             "Cette correction est déjà traitée : une régularisation lui est liée, ou elle a déjà été "
             "acquittée. Une correction ne se traite qu’une fois — pour acquitter une correction "
             "régularisée, supprimez d’abord la régularisation si sa période est encore ouverte.")},
        {QStringLiteral("EDITEUR_CORRECTION_TRAITEMENT_SANS_OBJET"),
         QStringLiteral("Cette correction n’a signalé aucune régularisation : il n’y a rien à acquitter ni à "
                        "régulariser.")},
        {QStringLiteral("EDITEUR_CORRECTION_DEMANDE_INVALIDE"),
         QStringLiteral(
             "La demande de correction est mal formée : vérifiez les champs saisis (le motif est "
             "obligatoire, les montants sont des nombres, les dates sont au format jour/mois/année).")},
        {QStringLiteral("EDITEUR_CORRECTION_PIECE_DIFFERENTE"),
         QStringLiteral("La pièce de la régularisation n’est pas celle de la correction : ouvrez la "
                        "régularisation depuis l’historique de la bonne pièce.")},
        {QStringLiteral("EDITEUR_CORRECTION_PERIODE_ORIGINE_REQUISE"),
         QStringLiteral("Cette pièce a contribué à PLUSIEURS déclarations déjà déposées : dites laquelle "
                        "cette régularisation traite. Le logiciel ne combine pas deux rattrapages en un — "
                        "ouvrez-en une par période concernée.")},
        {QStringLiteral("EDITEUR_REGULARISATION_TYPE_HORS_VOIES"),
         QStringLiteral("Ce type de rattrapage ne figure pas parmi les voies présentées pour cette "
                        "correction. Choisissez l’un des types que le logiciel peut porter pour elle ; les "
                        "autres voies (déclaration rectificative) se déposent hors de Tavik, puis la "
                        "correction s’acquitte avec un motif. Le logiciel présente, il ne choisit pas.")},
        {QStringLiteral("EDITEUR_CORRECTION_AUCUN_CHAMP"),
         QStringLiteral("Rien à corriger : la correction doit porter au moins un champ.")},
        {QStringLiteral("EDITEUR_CORRECTION_CHAMP_INCONNU"),
         QStringLiteral("Un champ de la demande n’est pas corrigeable par ce mécanisme : cette version de "
                        "l’application ne connaît pas ce champ, ou il n’existe pas sur la pièce.")},
        {QStringLiteral("EDITEUR_CORRECTION_CHAMP_DERIVE"),
         QStringLiteral(
             "Ce champ est CALCULÉ par le moteur (mécanisme d’en-tête, date d’exigibilité, période, statut "
             "de paiement…) : il ne se corrige pas, il se recalcule à partir des faits et de la "
             "qualification. Corrigez le fait ou la qualification qui le détermine.")},
        {QStringLiteral("EDITEUR_CORRECTION_DOCUMENT_IMMUABLE"),
         QStringLiteral("Le document joint et son empreinte sont la seule chose immuable d’une pièce validée "
                        ": ils ne se corrigent pas. Si le fournisseur a émis une nouvelle facture ou un "
                        "avoir, enregistrez cette nouvelle pièce.")},
        {QStringLiteral("EDITEUR_CORRECTION_MOTIF_REQUIS"),
         QStringLiteral("Le motif est obligatoire : une correction sans motif n’est pas auditable. Dites "
                        "pourquoi vous corrigez — c’est ce qu’un contrôle lira six ans plus tard.")},
        {QStringLiteral("EDITEUR_CORRECTION_BASE_JURIDIQUE_INCONNUE"),
         QStringLiteral("La base juridique doit être choisie parmi les références servies par le référentiel "
                        "(une clé, jamais un article écrit en clair : la recodification du CGI rendrait "
                        "l’article faux sans le signaler).")},
        {QStringLiteral("EDITEUR_CORRECTION_FAMILLES_MELANGEES"),
         QStringLiteral(
             "Une correction porte sur UNE famille à la fois : la qualification TVA (traitement) ou la "
             "transcription (faits du document). Cette demande mélange les deux — ouvrez « Corriger la "
             "qualification TVA » pour le traitement, « Corriger la transcription » pour les faits.")},
        {QStringLiteral("EDITEUR_CORRECTION_MONTANT_DOCUMENT"),
         QStringLiteral(
             "Le taux et la TVA ne se corrigent que sur un mécanisme autoliquidé, où c’est Tavik qui "
             "s’auto-liquide. Sur une facture française, la TVA imprimée est une donnée du document : si "
             "elle est fausse, c’est au fournisseur d’émettre un avoir ou une nouvelle facture.")},
        {QStringLiteral("EDITEUR_CORRECTION_SANS_EFFET"),
         QStringLiteral("Cette correction ne change rien au traitement de la pièce : rien n’est enregistré, "
                        "une trace sans modification n’aurait pas de sens. Vérifiez que la valeur saisie "
                        "diffère de celle en place.")},
        {QStringLiteral("EDITEUR_VENTE_MANUELLE_INTROUVABLE"),
         QStringLiteral("Cette vente est introuvable.")},
        {QStringLiteral("EDITEUR_VENTE_MANUELLE_CHAMP_NON_EFFACABLE"),
         QStringLiteral("Ce champ est obligatoire : il ne peut pas être vidé.")},
        {QStringLiteral("EDITEUR_VENTE_MANUELLE_NON_TAXABLE_AVEC_TVA"),
         QStringLiteral("Une opération non imposable en France (autoliquidée par le preneur, hors champ "
                        "territorial, exonérée) ne collecte AUCUNE TVA : mettez le montant de TVA à zéro. Si "
                        "de la TVA a bien été facturée, c’est le mécanisme qui est faux.")},
        {QStringLiteral("EDITEUR_VENTE_MANUELLE_PERIODE_FIGEE"),
         QStringLiteral("Cette vente relève d’une période déjà déposée : sa TVA a été déclarée et payée, "
                        "elle ne peut plus être modifiée ni supprimée. Annulez-la par un AVOIR daté du jour "
                        "du remboursement, ou passez par une régularisation.")},
        {QStringLiteral("EDITEUR_DOCUMENT_INTROUVABLE"), QStringLiteral("Ce document est introuvable.")},
        {QStringLiteral("EDITEUR_DOCUMENT_VIDE"), QStringLiteral("Le fichier est vide.")},
        {QStringLiteral("EDITEUR_DOCUMENT_TROP_VOLUMINEUX"),
         QStringLiteral("Le fichier dépasse la taille maximale autorisée.")},
        {QStringLiteral("EDITEUR_DOCUMENT_MIME_REFUSE"),
         QStringLiteral("Format refusé : PDF, PNG, JPEG, XML, CSV ou TXT.")},
        {QStringLiteral("EDITEUR_DOCUMENT_CONTENU_INCOHERENT"),
         QStringLiteral("Le contenu du fichier ne correspond pas à son extension.")},
        {QStringLiteral("EDITEUR_DOCUMENT_PERIODE_FIGEE"),
         QStringLiteral("Cette période est déposée : ses documents font partie du dossier justificatif "
                        "conservé six ans et ne peuvent plus être supprimés.")},
    };
    return kTable;
}

const QHash<QString, QString>& titresBandeau() {
    static const QHash<QString, QString> kTable = {
        {QStringLiteral("PIECE_SANS_EFFET_CA3"),
         QStringLiteral("Cette pièce ne sert aucune ligne de la déclaration")},
        {QStringLiteral("QUALIFICATION_A_VERIFIER"), QStringLiteral("Traitement TVA à trancher")},
        {QStringLiteral("LIGNE_EXONEREE_NON_AUTOLIQUIDEE"), QStringLiteral("Ligne déclarée exonérée")},
        {QStringLiteral("SERVICE_EXONERE_NON_AUTOLIQUIDE"), QStringLiteral("Prestation déclarée exonérée")},
        {QStringLiteral("SERVICE_EXONERE_AVEC_TVA"), QStringLiteral("Exonération déclarée ET TVA portée")},
        {QStringLiteral("EDITEUR_MECANISME_RECALCULE"), QStringLiteral("Mécanisme réaligné par le serveur")},
        {QStringLiteral("EDITEUR_MECANISME_MIXTE"), QStringLiteral("Plusieurs mécanismes sur la même pièce")},
        {QStringLiteral("EDITEUR_CONFIRMATION_SANS_MECANISME"), QStringLiteral("Confirmation non appliquée")},
        {QStringLiteral("EDITEUR_QUALIFICATION_FIGEE_VALIDEE"),
         QStringLiteral("Pièce validée — qualification non rejouée")},
        {QStringLiteral("EDITEUR_LIGNE_AUTOLIQUIDEE_SUR_ACHAT_FRANCE"),
         QStringLiteral("Ligne autoliquidée sur un achat français")},
        {QStringLiteral("EDITEUR_CORRECTION_ENTETE_CONSERVE"),
         QStringLiteral("Pièce non re-datée — l’en-tête reste tel qu’au dépôt")},
        {QStringLiteral("EDITEUR_CORRECTION_EXIGIBILITE_DIVERGENTE"),
         QStringLiteral("Exigibilité divergente — signalée, jamais appliquée")},
        {QStringLiteral("EDITEUR_CORRECTION_REQUALIFIEE"),
         QStringLiteral("Qualification rejouée par le serveur")},
        {QStringLiteral("EDITEUR_CORRECTION_APRES_PREPARATION"),
         QStringLiteral("Correction enregistrée après la préparation de la CA3")},
        {QStringLiteral("EDITEUR_CORRECTION_RELIQUAT_NON_EXIGIBLE"),
         QStringLiteral("Pièce non soldée — le reliquat suivra le traitement d’origine")},
        {QStringLiteral("EDITEUR_CORRECTION_LIGNES_A_TRANCHER"),
         QStringLiteral("Des lignes restent à trancher — elles n’entrent dans aucune déclaration")},
        {QStringLiteral("EDITEUR_CORRECTION_TRAITEMENT_CORRIGE"),
         QStringLiteral("Traitement corrigé — l’écart affiché peut être partiel")},
        {QStringLiteral("EDITEUR_CORRECTIONS_EN_ATTENTE"),
         QStringLiteral("Corrections en attente de régularisation")},
        {QStringLiteral("EDITEUR_REGULARISATION_BUTOIR_DEDUCTION"),
         QStringLiteral("Butoir de récupération dépassé — la déduction est à vérifier")},
    };
    return kTable;
}

const QHash<QString, QString>& titresCritiques() {
    static const QHash<QString, QString> kTable = {
        {QStringLiteral("EDITEUR_FRACTION_DECLAREE_REEVALUEE"),
         QStringLiteral("Une déclaration déjà déposée est concernée")},
        {QStringLiteral("EDITEUR_DOCUMENT_TARDIF"),
         QStringLiteral("Document tardif — la période d’origine ne bouge pas")},
        {QStringLiteral("EDITEUR_VENTE_DOCUMENT_TARDIF"),
         QStringLiteral("Document tardif — la période d’origine ne bouge pas")},
        {QStringLiteral("EDITEUR_AUCUNE_PERIODE"), QStringLiteral("Aucune période ne couvre cette date")},
        {QStringLiteral("EDITEUR_VENTE_AUCUNE_PERIODE"),
         QStringLiteral("Aucune période ne couvre cette date")},
        {QStringLiteral("EDITEUR_CORRECTION_PERIODE_DEPOSEE"),
         QStringLiteral("Une déclaration déjà déposée est concernée — elle n’est pas modifiée")},
        {QStringLiteral("EDITEUR_CORRECTION_PERIODE_CIBLE_FIGEE"),
         QStringLiteral("Une déclaration déjà déposée est concernée — elle n’est pas modifiée")},
        {QStringLiteral("EDITEUR_PIECE_REDATEE_APRES_FIGEAGE"),
         QStringLiteral("Pièce re-datée après son dépôt — exclue du calcul vivant")},
    };
    return kTable;
}

const AppException* commeAppException(const std::exception& erreur) {
    return dynamic_cast<const AppException*>(&erreur);
}

bool aLeCode(const std::exception& erreur, std::initializer_list<const char16_t*> codes) {
    const AppException* e = commeAppException(erreur);
    if (!e || !e->code()) {
        return false;
    }
    for (const char16_t* code : codes) {
        if (*e->code() == QStringView(code)) {
            return true;
        }
    }
    return false;
}

std::optional<JsonView> detailDuRefus(const AppException& e, std::string_view cle) {
    if (!e.extra() || !e.extra()->isObject()) {
        return std::nullopt;
    }
    const JsonView v = (*e.extra())[cle];
    return v.isMissing() ? std::nullopt : std::optional(v);
}

}  // namespace

std::optional<QString> messageParCodeEditeur(const QString& code) {
    const auto it = messagesParCode().constFind(code);
    return it == messagesParCode().cend() ? std::nullopt : std::optional(*it);
}

QString nomChampBackend(const QString& chemin) {
    for (const QString& partie : chemin.split(u'.')) {
        if (!partie.isEmpty() && partie != u"body" && partie != u"query") {
            return partie;
        }
    }
    return chemin;
}

QString libelleChampEditeur(const QString& champ) {
    return libellesChamps().value(champ, champ);
}

QString messageValidationEditeur(const QList<QPair<QString, QStringList>>& champs) {
    const QString generique = QStringLiteral("Certains champs sont invalides, vérifiez la saisie.");
    if (champs.isEmpty()) {
        return generique;
    }
    QStringList libelles;
    for (const auto& [chemin, messages] : champs) {
        const QString libelle = libelleChampEditeur(nomChampBackend(chemin));
        if (!libelles.contains(libelle)) {
            libelles.append(libelle);
        }
    }
    if (libelles.isEmpty()) {
        return generique;
    }
    if (libelles.size() >= 2) {
        return QStringLiteral("Champs refusés : ") + libelles.join(QStringLiteral(", ")) + u'.';
    }
    QString phrase = QStringLiteral("Le champ « ") + libelles.front() + QStringLiteral(" » est refusé.");
    if (!champs.front().second.isEmpty()) {
        phrase += u' ' + champs.front().second.front();
    }
    return phrase;
}

QString messageErreurEditeur(const std::exception& erreur, const QString& contexte) {
    const AppException* e = commeAppException(erreur);
    if (!e) {
        return contexte;
    }
    if (e->code()) {
        if (const auto message = messageParCodeEditeur(*e->code())) {
            return *message;
        }
    }
    switch (e->kind()) {
        case AppErrorKind::network:
            return QStringLiteral("Connexion impossible. Vérifiez votre réseau et réessayez.");
        case AppErrorKind::unauthorized:
            return QStringLiteral("Session expirée, reconnectez-vous.");
        case AppErrorKind::forbidden:
            return QStringLiteral("La gestion fiscale de Tavik est réservée au compte dirigeant.");
        case AppErrorKind::notFound:
            return QStringLiteral("Cet élément est introuvable.");
        case AppErrorKind::validation:
            return messageValidationEditeur(static_cast<const ValidationException&>(*e).fieldErrors());
        case AppErrorKind::server:
            return QStringLiteral("Le serveur a rencontré une erreur. Réessayez dans un moment.");
        case AppErrorKind::conflict:
        case AppErrorKind::unknown:
            break;
    }
    return contexte;
}

FailureText echecEditeur(QString titre, QString contexte) {
    return {.title = std::move(titre),
            .describe = [contexte](const AppException& e) { return messageErreurEditeur(e, contexte); },
            .fault = contexte};
}

QString messageErreurEditeur(const std::exception_ptr& erreur, const QString& contexte) {
    if (!erreur) {
        return contexte;
    }
    try {
        std::rethrow_exception(erreur);
    } catch (const std::exception& e) {
        return messageErreurEditeur(e, contexte);
    } catch (...) {
        // Not an exception of ours: nothing more precise than the caller's sentence.
        return contexte;
    }
}

QMap<QString, QString> champsInvalidesEditeur(const std::exception& erreur) {
    QMap<QString, QString> r;
    const auto* v = dynamic_cast<const ValidationException*>(&erreur);
    if (!v) {
        return r;
    }
    for (const auto& [chemin, messages] : v->fieldErrors()) {
        const QString nom = nomChampBackend(chemin);
        if (nom.isEmpty() || messages.isEmpty()) {
            continue;
        }
        r.insert(nom, messages.front());
    }
    return r;
}

QList<int> lignesAConfirmerEditeur(const std::exception& erreur) {
    QList<int> r;
    const AppException* e = commeAppException(erreur);
    if (!e) {
        return r;
    }
    const std::optional<JsonView> liste = detailDuRefus(*e, "numeros_ligne");
    if (!liste || !liste->isArray()) {
        return r;
    }
    for (qsizetype i = 0; i < liste->size(); ++i) {
        const JsonView n = liste->at(i);
        if (n.isNumber()) {
            try {
                r.append(static_cast<int>(n.toInt64()));
            } catch (const JsonReadError&) {
                // Beyond any line number: skipped like any unreadable value.
            }
        } else if (n.isString()) {
            if (const auto entier = json::parseInteger(n.toUtf8())) {
                r.append(static_cast<int>(*entier));
            }
        }
    }
    return r;
}

QStringList champsOperationRattrapee(const std::exception& erreur) {
    QStringList r;
    const AppException* e = commeAppException(erreur);
    if (!e) {
        return r;
    }
    std::optional<JsonView> liste = detailDuRefus(*e, "champs_manquants");
    if (!liste || liste->isNull()) {
        liste = detailDuRefus(*e, "champs_refuses");
    }
    if (!liste || !liste->isArray()) {
        return r;
    }
    for (qsizetype i = 0; i < liste->size(); ++i) {
        const JsonView v = liste->at(i);
        if (v.isNull()) {
            continue;
        }
        r.append(v.isString() ? v.toString() : QString::fromUtf8(v.toBytes()));
    }
    return r;
}

bool estPeriodeFigee(const std::exception& erreur) {
    return aLeCode(erreur, {u"EDITEUR_PERIODE_FIGEE", u"EDITEUR_DOCUMENT_PERIODE_FIGEE",
                            u"EDITEUR_REGULARISATION_PERIODE_FIGEE", u"EDITEUR_VENTE_MANUELLE_PERIODE_FIGEE",
                            u"EDITEUR_ACHAT_FRACTION_DECLAREE_FIGEE"});
}

bool estDoublonAchat(const std::exception& erreur) {
    return aLeCode(erreur, {u"EDITEUR_ACHAT_DOUBLON"});
}

bool estDepotHorsOrdre(const std::exception& erreur) {
    return aLeCode(erreur, {u"EDITEUR_PERIODE_DEPOT_HORS_ORDRE"});
}

bool estDroitPerimeAuDepot(const std::exception& erreur) {
    return aLeCode(erreur, {u"EDITEUR_REGULARISATION_DROIT_PERIME_AU_DEPOT"});
}

bool estCa3Bloquante(const std::exception& erreur) {
    return aLeCode(erreur, {u"EDITEUR_CA3_AVERTISSEMENTS_CRITIQUES"});
}

bool estTypeHorsVoies(const std::exception& erreur) {
    return aLeCode(erreur, {u"EDITEUR_REGULARISATION_TYPE_HORS_VOIES"});
}

std::optional<QString> titreAvertissementCritiqueEditeur(const QString& code) {
    const auto it = titresCritiques().constFind(code);
    return it == titresCritiques().cend() ? std::nullopt : std::optional(*it);
}

std::optional<QString> titreBandeauAvertissementEditeur(const QString& code) {
    const auto it = titresBandeau().constFind(code);
    return it == titresBandeau().cend() ? titreAvertissementCritiqueEditeur(code) : std::optional(*it);
}

}  // namespace tavik::editeur
