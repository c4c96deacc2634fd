#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The fiscal events of an NF-e as the events query reads them: from the tax
// authority's situation reply (through the NF-e component) and from the
// fiscal-document manager's event view.
namespace zelta {

// One event of a situation reply.
struct TRecEvento {
    QString evento;       // the event's name
    QString codigoEvento; // tpEvento
    QString protocolo;    // nProt
    QString situacao;     // cStat
    QString retorno;      // xMotivo
    QString data;         // dhRegEvento as "dd/mm/yyyy hh:mm:ss"
};
using TAEventos = QList<TRecEvento>;
struct TRetEventos {
    TAEventos Eventos;
    QStringList Xml; // the whole reply
};

// The name of an event type: 110110 "Carta de Correção", 110111
// "Cancelamento", 110112 "Encerramento"; another number leaves `nome` as it
// is. Text that is no integer throws.
void RetornaDescricaoTipoEvento(const QString& tpEvento, QString& nome);

// The situation letter of a correction letter's event status: 135 (registered
// and linked to the note) "A"; anything else, 128 and 136 included, "P".
QString RetornaSituacaoEventoPorCStat(int cStat);

// Reads a situation reply: every procEventoNFe, retEvento and procEventoCTe
// under the root, in document order. A root cStat 656 throws
// "656 - Consumo Indevido"; a reply that is no XML, of a foreign namespace or of
// more than kMaximoEventosDocumento events throws.
inline constexpr int kMaximoEventosDocumento = 500;
void LerRetornoEventosNFe(const QString& retorno, TRetEventos& eventos);

// The manager's event records: the reply's 1st, 3rd, 5th... line, each split
// at `separador` with quoted text kept whole. Empty fields are kept, so every
// field stays in its column.
QList<QStringList> RegistrosEventosManager(const QString& retorno, QChar separador);

// A part of a file name from outside text: only letters, digits, '-' and '_'
// remain, so a reply can never name a path.
QString ParteNomeArquivo(const QString& texto);

} // namespace zelta
