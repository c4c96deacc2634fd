#include "edoc/ConferenciaNFeSaida.h"

#include "edoc/ComponentesFiscais.h"
#include "edoc/U_eDocTX2.h"
#include "edoc/U_eDocTX2NFe.h"
#include "platform/net/ConferenciaNFe.h"
#include "platform/net/EsquemaXml.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

namespace zelta {

QString ConfereLeiauteNFeSaida(const QVariant& idNfe, int empresa) {
    const QString esquema = QString::fromLatin1(kEsquemaNFeSaida);
    // A missing schema is the installation's fault: the note cannot be vouched for, so it is not handed over.
    if (!QFileInfo::exists(QDir(net::xml::pastaEsquemas()).filePath(esquema)))
        return QStringLiteral(
                   "O esquema %1 publicado pela SEFAZ não foi encontrado em %2 (configuração "
                   "ZELTA_PASTA_ESQUEMAS): a NF-e não pôde ser conferida.")
            .arg(esquema, QDir::toNativeSeparators(net::xml::pastaEsquemas()));
    QString xml;
    try {
        TDataModule_TX2NFe modulo;
        modulo.codigoEmpresa = empresa;
        modulo.gruposComponenteLocal = true;
        TNFe registro;
        registro.id_nota = idNfe.toInt();
        modulo.gerarTX2NFe(registro);
        TspdNFe conversor;
        xml = MolduraAssinaturaNFe(
            conversor.ConverterLoteParaXml(textoTX2(registro.NFe), TTipoLote::lkTXTDataSet, QStringLiteral("pl_009n")));
    } catch (const std::exception& e) {
        return QStringLiteral("a conversão da nota em NF-e falhou: ") + QString::fromUtf8(e.what());
    }
    return net::xml::errosEsquemaNotas(xml).join(QLatin1Char('\n'));
}

namespace {

using Conferencia = QString (*)(const QVariant&, int);

// Keeps the installed check no longer than the library that holds its code
// (another library loaded beside it may have installed its own since).
struct ConferenciaInstalada {
    bool instalada = false;
    ~ConferenciaInstalada() {
        const Conferencia* atual = net::conferenciaNFe().target<Conferencia>();
        if (instalada && atual && *atual == &ConfereLeiauteNFeSaida) net::defineConferenciaNFe({});
    }
};

ConferenciaInstalada& instalacao() {
    static ConferenciaInstalada estado;
    return estado;
}

} // namespace

void RegistraConferenciaNFeSaida() {
    net::defineConferenciaNFe(Conferencia(&ConfereLeiauteNFeSaida));
    instalacao().instalada = true;
}

bool ConferenciaNFeSaidaInstalada() { return instalacao().instalada; }

} // namespace zelta
