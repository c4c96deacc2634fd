#pragma once
#include "edoc/U_ControleTipoDocumento_Entrada.h"

#include <QHash>
#include <QString>
#include <QStringList>

// A double of the fiscal components the incoming side talks to: it answers
// with the tax authority's reply documents, as the components hand them back,
// scripted per access key (or per NSU for CT-e distribution), and records
// every call. While alive it is what CriarComponenteNFeEntrada and
// CriarComponenteCTeEntrada create.
namespace zelta::netdoubles {

// Reply documents of the tax authority.
// Situation of an NF-e: 100 authorised (with its protocol), 101 cancelled, ...
QString retornoSituacaoNFe(const QString& cStat, const QString& chave);
// A cancelled NF-e as the authority answers it: the reply says 101, the
// authorisation protocol still says 100, and the cancellation event follows.
QString retornoSituacaoNFeCancelada(const QString& chave);
QString retornoSituacaoCTe(const QString& cStat, const QString& chave, const QString& digest = QString());
// One NF-e recipient event (135 registered, 573 duplicate, ...), inside the service's result element.
QString retornoManifestacaoNFe(const QString& cStat, const QString& chave);
// The CT-e disagreement event (135 registered, 631 duplicate, ...).
QString retornoDesacordoCTe(const QString& cStat, const QString& chave);
// A distribution reply: 138 with the document as a docZip, or 656/137 without one;
// in the CT-e namespace and with the CT-e's schema when `cte`.
QString retornoDistribuicao(const QString& cStat, const QString& documentoXml = QString(), bool cte = false);
// The XML as a docZip: gzip, then Base64.
QString compactaDocZip(const QString& xml);

class ComponentesEntradaDouble {
public:
    ComponentesEntradaDouble();
    ~ComponentesEntradaDouble();
    ComponentesEntradaDouble(const ComponentesEntradaDouble&) = delete;
    ComponentesEntradaDouble& operator=(const ComponentesEntradaDouble&) = delete;

    // Replies by access key; a key without one gets the default reply
    // (100 authorised, 135 registered, 656 nothing found).
    QHash<QString, QString> situacoes;
    QHash<QString, QString> manifestacoes;
    QHash<QString, QString> distribuicoes;   // NF-e by key, CT-e by the NSU asked
    // A call whose text starts with this raises, as a network failure would.
    QString falhaEm;

    // "ConsultarNF <key> CNPJ=<cnpj> UF=<uf>", "Manifestacao <type> <key> <cnpj> [<just>] <time> <seq> <zone> <organ>",
    // "DistribuicaoChave <organ> <cnpj> <key>", "ConsultarCT ...", "Desacordo <key> <time+zone> <seq> [<obs>]",
    // "Distribuicao <organ> <cnpj> <kind> <nsu>", "Descompactar".
    QStringList chamadas;
    int quantas(const QString& prefixo) const;
    // The companies components were created for, in order.
    QList<int> empresas;
    // What the components start with as their company's CNPJ and state.
    QString cnpjEmpresa = QStringLiteral("27415863000186");
    QString ufEmpresa = QStringLiteral("MS");

    void registra(const QString& chamada);

private:
    TCriadoresComponentesEntrada anteriores_;
};

} // namespace zelta::netdoubles
