#pragma once
#include <QString>
#include <QStringList>

// The rules of the correction letters that need no window: the text the
// service is sent, the readers of the manager's replies, and the printers
// the manager serves.
namespace zelta {

// The letter's text as the service is sent it: "ç"/"Ç" become "c"/"C";
// letters, digits, blanks and the signs "<>!@#$%¨&*()_-+={}[]?;:,.|/*\"~^´`"
// stay; a CR becomes two blanks; everything else (LF, tab, apostrophe,
// ordinal signs...) is dropped; the ends are trimmed.
QString removeCaracteresEnter(const QString& texto);

// Throws the manager's error when the reply holds "EXCEPTION": the text
// after the second field separator (the whole reply without a separator).
void validaException(const QString& retorno, const QString& delimitador);

// What a manager reply says of a note or of a sent letter.
struct TRetornoCCeManager {
    QString situacao;
    QString motivo;
    QString protocolo;
    QString terceiro; // the third field of an authorised send
};

// Situation query ("C"): the third field is the reason, the fourth the
// situation; "Nenhum registro encontrado" gives that reason and no situation.
TRetornoCCeManager LeRetornoConsultaCCe(const QString& retorno, const QString& delimitador);
// Send ("T"): "AUTORIZADA", the protocol, a third field and the rest; or a
// refusal whose third field is the situation and whose rest is the reason.
TRetornoCCeManager LeRetornoEnvioCCe(const QString& retorno, const QString& delimitador);

// The manager's printers of impressoras_edoc ("A;B; ;C"): trimmed, empty
// ones dropped, in order.
QStringList ImpressorasEdoc(const QString& lista);

} // namespace zelta
