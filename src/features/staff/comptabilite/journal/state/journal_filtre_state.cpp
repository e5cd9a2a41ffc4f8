/*
 * Holds the journal's criteria and page position and publishes each change as one new state. The
 * criterion setters copy the current state, change their part, put the offset back to 0 and
 * publish once, so watchers never see a new criterion paired with an old offset. Equality, hash
 * and text form cover the same fields.
 */
#include "features/staff/comptabilite/journal/state/journal_filtre_state.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

QString texteOuNull(const std::optional<QString>& value) {
    return value ? *value : u"null"_s;
}

QString jourOuNull(const std::optional<QDate>& day) {
    return day ? day->toString(Qt::ISODate) : u"null"_s;
}

}  // namespace

// An unset criterion hashes like a null value, so unset and empty texts share a hash; operator==
// still tells them apart.
size_t JournalFiltreState::hashCode() const {
    return qHashMulti(0, debut.value_or(QDate()), fin.value_or(QDate()), niveau.value_or(QString()),
                      type.value_or(QString()), idUser.value_or(QString()), offset);
}

QString JournalFiltreState::toString() const {
    return u"JournalFiltreState(debut: "_s + jourOuNull(debut) + u", fin: "_s + jourOuNull(fin) +
           u", niveau: "_s + texteOuNull(niveau) + u", type: "_s + texteOuNull(type) + u", idUser: "_s +
           texteOuNull(idUser) + u", offset: "_s + QString::number(offset) + u")"_s;
}

size_t qHash(const JournalFiltreState& state, size_t seed) {
    return seed ^ state.hashCode();
}

bool JournalFiltreState::aDesCriteres() const {
    return debut.has_value() || niveau.has_value() || type.has_value() || idUser.has_value();
}

JournalFiltreState JournalFiltreNotifier::build(Ref& ref) {
    // The outer optional is empty when there is no earlier value, and the filter is then kept. The
    // inner one is the establishment itself, so going from none to "r1" resets the filter just as
    // going from "r1" to "r2" does.
    ref.listen(currentRestoIdProvider, [this](const std::optional<std::optional<QString>>& previous,
                                              const std::optional<QString>& next) {
        if (previous && *previous != next) {
            reinitialiser();
        }
    });
    return {};
}

void JournalFiltreNotifier::setType(const std::optional<QString>& type) {
    JournalFiltreState next = state();
    next.type = type;
    next.offset = 0;
    setState(next);
}

void JournalFiltreNotifier::setNiveau(const std::optional<QString>& niveau) {
    JournalFiltreState next = state();
    next.niveau = niveau;
    next.offset = 0;
    setState(next);
}

void JournalFiltreNotifier::setUtilisateur(const std::optional<QString>& idUser) {
    JournalFiltreState next = state();
    next.idUser = idUser;
    next.offset = 0;
    setState(next);
}

void JournalFiltreNotifier::setPeriode(const QDate& debut, const QDate& fin) {
    JournalFiltreState next = state();
    next.debut = debut;
    next.fin = fin;
    next.offset = 0;
    setState(next);
}

void JournalFiltreNotifier::reinitialiser() {
    setState({});
}

const NotifierProvider<JournalFiltreNotifier> journalFiltreProvider{"journalFiltreProvider"};

}  // namespace tavik::comptabilite
