#pragma once
// How a stand-alone outgoing note gets its species, series and number, apart
// from the windows: the rules read the company's sales parameters and the
// note's category and answer what to write into the row.
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace zelta::notaavulsa {

// A number whose decimal text has more than six digits and ends in six zeros
// is replaced by the next one (1000000 -> 1000001); others come back unchanged.
qint64 SemSeisZeros(qint64 numero);

// 1 + the greatest NOTA_SAIDA of the company's outgoing notes and NOTA_ENTRADA
// of its own-issued incoming notes (ORIGEM "D" or "F") of that species and
// series, with the six-zero rule; 1 when there is none. `especieSemCaixa`
// compares the species without regard to case.
qint64 ProximoNumero(int empresa, const QString& especie, const QString& serie, bool especieSemCaixa,
                     const QString& base = DataBaseName());

// The numbering of companies that do not control it: 1 + the greater of the
// largest "NF" outgoing note (of `serie` when given) and the largest
// own-issued incoming note of any species, with the six-zero rule.
qint64 ProximoNumeroSemControle(int empresa, const std::optional<QString>& serie, const QString& base = DataBaseName());

// Where a proposed number came from, so that the save can take it again
// under the lock of its transaction.
struct Numeracao {
    enum class Fonte { MaiorMaisUm, SemControle, GeradorNfe, Chave };
    Fonte fonte = Fonte::MaiorMaisUm;
    // Species and series to write; unset leaves the row's.
    std::optional<QString> especie;
    std::optional<QString> serie;
    qint64 numero = 0;
    // What the source was asked with.
    QString especieConsulta, serieConsulta;
    bool especieSemCaixa = false;
    std::optional<QString> serieSemControle;
    QString tipoNfe;
    bool nfeComSerie = false;
};

// The same source asked again (on the session of `base`): a new number for
// the max-plus-one and generator sources, the note's key for Chave.
qint64 RetomaNumero(const Numeracao& n, int empresa, const QString& base = DataBaseName());

// What the company is, as the numbering tests it.
struct EmpresaNumeracao {
    int codigo = 0;
    QString ramo;         // RAMO_ATIVIDADE
    int utilizaNfe = 0;   // the browser's utiliza_nfe
    int tipoAmbiente = 0; // the browser's tipo_ambiente
    QString calculo;      // CONFIG_ZELTA.CALCULO_FATURAMENTO
};

// The parameters lack the series the note must take.
class SerieNaoInformada : public Exception {
public:
    using Exception::Exception;
};

// Species, series and number of a category whose documents have no fiscal
// validity: its own species and series, the next number of those.
Numeracao NumeracaoSemValidacao(const EmpresaNumeracao& empresa, const QVariant& categoria);
// The other categories: the category's own series, the NF-e generator, the
// note's key or the max-plus-one queries, as the company numbers. A company
// whose parameters lack the series they must give throws SerieNaoInformada with
// the message the clerk is shown.
Numeracao NumeracaoComValidacao(const EmpresaNumeracao& empresa, const QVariant& categoria, qint64 chaveNota);

} // namespace zelta::notaavulsa
