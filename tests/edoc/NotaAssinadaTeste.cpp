#include "tests/edoc/NotaAssinadaTeste.h"

#include "edoc/ComponentesFiscais.h"
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDoc_Nativo_EnvioNFe.h"
#include "edoc/U_eDocTX2.h"
#include "edoc/U_eDocTX2NFe.h"
#include "platform/core/Exception.h"

#include <QRegularExpression>

namespace zelta::test {

QString nfeAssinadaDaNota(TF_eDoc_Nativo& janela, int idNota, const QString& pfx, const QString& senha) {
    TEnvioNFeNativo envio(janela, janela.spdNFe());
    TspdNFe& componente = janela.spdNFe();
    componente.CaminhoCertificado = pfx;
    componente.SenhaCertificado = senha;
    TNFe registro;
    registro.id_nota = idNota;
    envio.gerarTX2(registro);
    const QString lote = componente.AssinarNota(
        componente.ConverterLoteParaXml(textoTX2(registro.NFe), TTipoLote::lkTXTDataSet, QStringLiteral("pl_009n")));
    const qsizetype ini = lote.indexOf(QStringLiteral("<NFe"));
    const qsizetype fim = lote.lastIndexOf(QStringLiteral("</NFe>"));
    if (ini < 0 || fim < ini) throw Exception(QStringLiteral("O lote da nota %1 não tem NFe.").arg(idNota));
    return lote.mid(ini, fim + 6 - ini);
}

QString nfeProcAutorizada(const QString& nfe, const QString& nProt, const QString& dhRecbto) {
    const QString chave = QRegularExpression(QStringLiteral("Id=\"NFe([0-9]{44})\"")).match(nfe).captured(1);
    const QString tpAmb = QRegularExpression(QStringLiteral("<tpAmb>([12])</tpAmb>")).match(nfe).captured(1);
    const QString digest =
        QRegularExpression(QStringLiteral("<DigestValue>([^<]+)</DigestValue>")).match(nfe).captured(1);
    QString corpo = nfe;
    // The NFe sits inside nfeProc with the namespace nfeProc declares.
    corpo.replace(QRegularExpression(QStringLiteral("^<NFe[^>]*>")),
                  QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"));
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
               "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
           corpo +
           QStringLiteral(
               "<protNFe versao=\"4.00\"><infProt><tpAmb>%1</tpAmb><verAplic>PR-v4_9_2</verAplic>"
               "<chNFe>%2</chNFe><dhRecbto>%3</dhRecbto><nProt>%4</nProt><digVal>%5</digVal>"
               "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>"
               "</nfeProc>")
               .arg(tpAmb, chave, dhRecbto, nProt, digest);
}

} // namespace zelta::test
