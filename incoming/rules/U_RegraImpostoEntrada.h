#pragma once
#include <QDate>
#include <QVariant>
#include <QVector>

// The automatic entry-tax rules: whether they are in force and from which
// day, and which ICMS, IPI and PIS/COFINS rule of the fiscal tables fits one
// incoming item. Each lookup ranks the rules valid on the entry date (whole
// days, both bounds inclusive) by a fixed ladder, most specific first, and
// returns the winner's row.
namespace zelta {

// The chosen rule's row in select order, or the single element 0 when no
// rule fits. Element 0 is the rule id: a caller tests it for a value above 0.
using TRetornaRegra = QVector<QVariant>;

// Sizes of a found rule's row.
inline constexpr int kColunasRegraICMS = 28;
inline constexpr int kColunasRegraIPI = 14;
inline constexpr int kColunasRegraPisCofins = 19;

// True when ZELTA.CONFIG_ZELTA has a row with INICIO_IMPOSTO_ENTRADA_AUTO set.
// Database errors reach the caller.
bool ImpostoEntradaAutomaticoAtivo();
// INICIO_IMPOSTO_ENTRADA_AUTO as a date-time; Null without a configuration row,
// the zero date (30/12/1899) when the column is null. Errors reach the caller.
QVariant RetornaInicioImpostoEntradaAuto();
// Whether automatic entry taxes apply to a document of that date: switched
// on and the document's day not before the start day.
bool ImpostoEntradaAutomaticoAplica(const QDateTime& dataDocumento);

// The lookups. A rule that does not exist gives {0}; a database failure is
// raised, so that a caller never mistakes it for a missing rule.
TRetornaRegra BuscarRegraImpostoEntradaICMS(int categoria, const QString& ufOrigem, const QString& ufDestino,
                                            int naturezaEstabelecimento, int enquadramentoEstabelecimento,
                                            int idClassificacaoFiscal, const QDateTime& dataEntrada);
TRetornaRegra BuscarRegraImpostoEntradaIPI(int categoria, int idClassificacaoFiscal, int idEntidade,
                                           const QDateTime& dataEntrada);
TRetornaRegra BuscarRegraImpostoEntradaPisCofins(int categoria, int idClassificacaoFiscal, int enquadramentoEstabelecimento,
                                                 int idEntidade, const QDateTime& dataEntrada);

} // namespace zelta
