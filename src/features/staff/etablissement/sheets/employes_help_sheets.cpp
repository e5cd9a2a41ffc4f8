/*
 * Supplies the fixed French texts of three help dialogs to shared card classes. Each constructor
 * passes its title, paragraphs and parent to its base, then sets an object name of its own.
 * canauxInfoButton ties the channels dialog to an icon button through a factory. The texts
 * describe rules on accounts, terminals and channels, but nothing here enforces them, so a change
 * in those rules has to be carried into the wording by hand.
 */
#include "features/staff/etablissement/sheets/employes_help_sheets.h"

#include "shared/widgets/icon_button.h"

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

// The base takes a heading and a list for each of its two parts. Adjacent literals join into one
// string, so only a comma starts a new list entry: dropping one merges two paragraphs without a
// compile error.
InfoAppareilsSheet::InfoAppareilsSheet(QWidget* parent)
    : TwoPartHelpCard(
          u"Aide : Appareils"_s,
          {u"Un appareil correspond à un terminal utilisé dans l'établissement : par exemple une tablette "
           u"bar, une caisse, un mobile, un écran cuisine etc..."_s,
           QString(),
           u"Un appareil n’est pas attribué à une personne en particulier. Il permet à plusieurs "
           u"employés d’utiliser le même support, chacun s’identifiant avec son code PIN lors de son "
           u"utilisation afin que toutes les actions effectuées soient associées à l’employé qui les "
           u"a réalisées."_s},
          u"Statut actif / inactif :"_s,
          {u"Actif : l’appareil est encore utilisé dans le restaurant."_s, QString(),
           u"Inactif : l’appareil n’est plus utilisé et ne peut plus se connecter."_s},
          parent) {
    setObjectName(u"infoAppareilsSheet"_s);
}

// Same two-part shape as InfoAppareilsSheet, about the person instead of the device. The PIN
// explained here is the one that dialog mentions for shared devices, so the two texts need to
// agree.
InfoEmployesSheet::InfoEmployesSheet(QWidget* parent)
    : TwoPartHelpCard(
          u"Aide : Employés"_s,
          {u"Un utilisateur correspond à une personne réelle de létablissement : serveur, barman, cuisinier, "
           u"manager, patron, etc."_s,
           u"Chaque utilisateur peut avoir ses propres droits selon son rôle, et peut aussi recevoir des "
           u"exceptions individuelles si nécessaire."_s,
           QString(), u"Lors de la création, vous définissez ses informations principales et son rôle."_s,
           u"Le PIN sert à identifier rapidement l’employé lorsqu’il utilise un appareil partagé, comme une "
           u"tablette ou une caisse. Cela permet de savoir qui effectue chaque action."_s},
          u"Statut actif / inactif :"_s,
          {u"Actif : la personne travaille encore dans le restaurant et son compte peut être utilisé."_s,
           QString(),
           u"Inactif : la personne ne fait plus partie de l’établissement et son compte ne fonctionne plus."_s,
           QString(),
           u"Un compte ne peut pas être supprimé afin de conserver l’historique des actions déjà enregistrées"_s},
          parent) {
    setObjectName(u"infoEmployesSheet"_s);
}

// The wording explains an intersection of two channel sets. Its examples work out as {Service}
// with {Service, Bar} giving {Service}, and {Service, Bar} with {Bar} giving {Bar}: a terminal can
// remove channels but not add them.
InfoCanauxWSSheet::InfoCanauxWSSheet(QWidget* parent)
    : NoteHelpCard(u"Canaux d’accès : Service, Cuisine, Bar"_s,
                   {u"Les canaux définissent ce que l'employé voit dans l'application :"_s, QString(),
                    u"• Cuisine : voit les produits à préparer en cuisine"_s,
                    u"• Bar : voit les produits à préparer au bar"_s,
                    u"• Service : voit les demandes clients, les produits prêts à servir et les informations "
                    u"utiles au "
                    u"service"_s,
                    QString(), u"Un employé peut avoir un, plusieurs ou aucun canal."_s, QString(),
                    u"Canaux sur les terminaux/appareils :"_s, QString(),
                    u"Les terminaux ont leurs propres canaux autorisés. Quand un employé se connecte sur un "
                    u"terminal, il ne "
                    u"voit que les canaux autorisés à la fois sur son compte et sur le terminal — les canaux "
                    u"du terminal "
                    u"restreignent, ils n'élargissent jamais."_s,
                    QString(),
                    u"Exemple : un employé Service sur un terminal Service + Bar ne voit que Service. Pour "
                    u"qu'il voit aussi "
                    u"le Bar, il faut activer Bar sur son compte."_s,
                    QString(),
                    u"Employé qui a \"Service + Bar\" qui se connecte sur un terminal qui a \"Bar\" → il "
                    u"voit uniquement le "
                    u"canal \"Bar\". Le terminal restreint son périmètre habituel."_s},
                   parent) {
    setObjectName(u"infoCanauxWSSheet"_s);
}

QWidget* canauxInfoButton(QWidget* context, const QString& objectName) {
    // The lambda builds a new, parentless sheet on each call and gives it away as a unique_ptr. It
    // captures nothing, so it doesn't depend on the lifetime of context.
    return helpInfoButton(context, objectName, [] { return std::make_unique<InfoCanauxWSSheet>(); });
}

}  // namespace tavik::etablissement
