// The mapping form's loading of the supplier's document: header, issuer,
// transport, payable titles and a CT-e's referenced documents; and the DANFE.
#include "frame/U_ZELTA.h"
#include "incoming/xmlimport/U_DanfeGerenciador.h"
#include "incoming/xmlimport/U_LeitorXmlFornecedor.h"
#include "incoming/xmlimport/U_ParcelasFrete.h"
#include "legacy-incoming/xmlimport/U_Dados_XML.h"
#include "legacy-incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/net/Xml.h"
#include "platform/print/PrintServices.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/NumberText.h"

#include <algorithm>

namespace zelta {

namespace {

namespace xml = net::xml;

// The next sibling with the element's own name (any namespace).
QDomElement proximo(const QDomElement& e) {
    QDomElement n = e.nextSiblingElement();
    while (!n.isNull() && n.localName() != e.localName()) n = n.nextSiblingElement();
    return n;
}

QDate dataTexto(const QString& ddmmyyyy) { return QDate::fromString(ddmmyyyy, QStringLiteral("dd/MM/yyyy")); }

// A value of the XML (decimal point) as an exact number; empty gives null.
QVariant valorXml(const QString& texto) {
    if (texto.trimmed().isEmpty()) return QVariant();
    const std::optional<core::Decimal> v = core::Decimal::tryParse(texto.trimmed());
    if (!v) throw Exception(QStringLiteral("'") + texto + QStringLiteral("' não é um valor numérico válido"));
    return v->toVariant();
}

const char* const kSqlEntidade =
    "SELECT /*PRG #1780*/ E.ID_ENTIDADE, E.NOME, E.UF, E.CODIGO_ENTIDADE, F.CODIGO_FORNECEDOR FROM ZELTA_VEN.ENTIDADE "
    "E "
    "LEFT JOIN ZELTA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE LEFT JOIN ZELTA_FIN.CLIENTE C ON C.ID_ENTIDADE "
    "= E.ID_ENTIDADE "
    "WHERE ";

// One row per instalment rule of the carrier that is the supplier's entity; a
// supplier without rules (or an unknown category) still gives one row.
const char* const kSqlVerificaTransportadora = R"(SELECT /*PRG #1780*/
       CASE WHEN NVL(CAT.FRETE, 0) = 1 AND NVL(T.ID_TRANSP_PARAMETROS_REGRAS, 0) > 0
             AND NVL(CFG.UTILIZA_FECHAMENTO_FIN_FRETE, 0) = 1 THEN 1 ELSE 0 END GERA_TITULO_FRETE_AUTO,
       P.NUMERO, P.PERCENTUAL, P.DIAS_VENCIMENTO, T.NOME RAZAO_SOCIAL,
       NVL(P.CRITERIO_APROVACAO_PARCELAS, 'T') CRITERIO_APROVACAO_PARCELAS,
       (SELECT MAX(P2.NUMERO) FROM ZELTA_VEN.TRANSP_PARAMETROS_PARCELAS P2
         WHERE P2.ID_TRANSP_PARAMETROS_REGRAS = T.ID_TRANSP_PARAMETROS_REGRAS) ULTIMA_PARCELA
  FROM ZELTA_MAT.FORNECEDOR F
  CROSS JOIN ZELTA.CONFIG_ZELTA CFG
  LEFT JOIN ZELTA_MAT.CATEGORIA_NOTA_ENTRADA CAT ON CAT.CODIGO_CATEGORIA = :SEQUENCIAL_CATEGORIA_ENTRADA
  LEFT JOIN ZELTA_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = F.ID_ENTIDADE
  LEFT JOIN ZELTA_VEN.TRANSP_PARAMETROS_PARCELAS P ON P.ID_TRANSP_PARAMETROS_REGRAS = T.ID_TRANSP_PARAMETROS_REGRAS
 WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR
 ORDER BY P.NUMERO)";

} // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3::FormShow(QObject* sender) {
    TF_Nota_Entrada_DE_PARA_Base::FormShow(sender);
    const bool cte = documentoCTe();
    if (geracao_.camposV3) {
        Q_FormatoST.close();
        Q_FormatoST.open(
            QStringLiteral("SELECT NULL ID, NULL DESCRICAO, 0 ORDEM FROM DUAL UNION ALL "
                           "SELECT 1, 'ICMS Retido por ST', 1 FROM DUAL UNION ALL "
                           "SELECT 2, 'ICMS/ST Apurado no Momento da Entrada no Estabelecimento', 2 FROM DUAL "
                           "ORDER BY 3"));
        vCategoriaServico = 0;
    }
    contadorTitulo_ = 1;
    edt_CategoriaEntrada->clear();
    legado::TipoDocumentoXML = cte ? QStringLiteral("CTe") : QStringLiteral("NFe");
    cxGrid1->setFixedHeight(cte ? geracao_.alturaGradeCTe : 262);
    pTituloPagar->setVisible(cte);
    RxMemoryData.emptyTable();
    RxMDistribuicaoCusto.emptyTable();
    Q_ParametrosMateriais.close();
    Q_ParametrosMateriais.open(
        QStringLiteral("SELECT /*PRG #1780*/ CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO "
                       "FROM ZELTA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        {{QStringLiteral("CODIGO_EMPRESA"), dados() ? dados()->codEmpresa : QVariant()}});
    RxMemoryOrdemCompra.emptyTable();
    carregaCabecalho();
    // The steps below stop at the first refusal; the window opens with what
    // was read so far, as the clerk was told.
    carregaEmitente();
    carregaTransporte();
    RxMTitulos.emptyTable();
    RxMemoryDocRelacionados.emptyTable();
    carregaTitulos();
    if (cte) carregaDocumentosReferenciados();
    RxMTitulos.first();
    RxMemoryDocRelacionados.first();
    ordenaItens();
    Confere = true;
    if (edt_DataEmi->isEnabled())
        edt_DataEmi->setFocus();
    else if (edt_Data->isEnabled())
        edt_Data->setFocus();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3::carregaCabecalho() {
    const bool cte = documentoCTe();
    CopiaCabecalhoDocumentoFornecedor(LeCabecalhoDocumentoFornecedor(inf(), !cte), *this, !cte, geracao_.camposV3);
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, Memo_OrdemCompra, B_OrdemCompra, btnPreview, B_LimpaOC})
        w->setVisible(!cte);
    grpDocReferenciados->setVisible(cte);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3::carregaEmitente() {
    db::Query q(DataBaseName());
    if (codigo_fornecedor != 0)
        q.open(QString::fromLatin1(kSqlEntidade) + QStringLiteral("F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"),
               {{QStringLiteral("CODIGO_FORNECEDOR"), codigo_fornecedor}});
    else
        q.open(QString::fromLatin1(kSqlEntidade) + QStringLiteral("E.CPF_CNPJ = :CNPJ"),
               {{QStringLiteral("CNPJ"), CNPJEmitente}});
    if (q.isEmpty()) {
        ui::Dialogs::messageBox(QStringLiteral("Entidade não cadastrada"), QStringLiteral("Importação XML"),
                                ui::MB_ICONINFORMATION | ui::MB_OK);
        abort();
    }
    codFornec = q.fieldByName("CODIGO_FORNECEDOR").asFloat();
    IdEntidade = q.fieldByName("ID_ENTIDADE").asFloat();
    codigo_fornecedor = codFornec;
    UF = q.fieldByName("UF").asString();
    NomeEntidade = q.fieldByName("NOME").asString();
    L_Remetente->setText(NomeEntidade);
    const QDate emissao = dataTexto(DataEmissao);
    if (DataEmissao != QLatin1String("//") && emissao.isValid()) {
        edt_DataEmi->setDate(emissao);
        edt_DataEmi->setEnabled(false);
    } else {
        edt_DataEmi->clearDate();
        edt_DataEmi->setEnabled(true);
    }
    L_Documento->setText(NumeroNota);
    L_Valor->setText(ui::amountText(ValorTotal));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3::carregaTransporte() {
    if (documentoCTe()) {
        PesoBruto = EspVol = PesoLiquido = QStringLiteral("0");
        PlacaTransporte.clear();
        UFTransportadora.clear();
        return;
    }
    // Each volume overwrites the last: the last one's values remain.
    for (const QDomElement& vol : xml::findAll(inf(), QStringLiteral("transp/vol"))) {
        PesoBruto = xml::text(vol, QStringLiteral("pesoB"));
        EspVol = xml::text(vol, QStringLiteral("esp"));
        PesoLiquido = xml::text(vol, QStringLiteral("pesoL"));
    }
    PlacaTransporte = xml::text(inf(), QStringLiteral("transp/veicTransp/placa"));
    UFTransportadora = xml::text(inf(), QStringLiteral("transp/transporta/UF"));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3::adicionaTitulo(const QVariant& valor, const QString& numero,
                                                         const QVariant& vencimento, int aprovado) {
    RxMTitulos.append();
    if (!valor.isNull()) RxMTitulos.fieldByName("Valor").setAsDecimal(core::Decimal::fromVariant(valor));
    RxMTitulos.fieldByName("NumeroDuplicata").setAsString(numero.left(7));
    RxMTitulos.fieldByName("DataVencimento").setValue(vencimento);
    RxMTitulos.fieldByName("Fornecedor").setAsFloat(codFornec);
    RxMTitulos.fieldByName("RazaoSocial").setAsString(NomeEntidade);
    RxMTitulos.fieldByName("Sequencial").setAsInteger(contadorTitulo_++);
    RxMTitulos.fieldByName("Aprovado").setAsInteger(aprovado);
    RxMTitulos.post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3::carregaTitulos() {
    const auto vencimento = [](const QDate& d) {
        return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
    };
    try {
        if (!documentoCTe()) {
            const QDomElement cobr = xml::child(inf(), QStringLiteral("cobr"));
            for (QDomElement dup = xml::child(cobr, QStringLiteral("dup")); !dup.isNull(); dup = proximo(dup))
                adicionaTitulo(valorXml(xml::text(dup, QStringLiteral("vDup"))), xml::text(dup, QStringLiteral("nDup")),
                               vencimento(dataTexto(DataDocumentoXml(xml::text(dup, QStringLiteral("dVenc"))))), 0);
            return;
        }
        Q_VerificaTransportadora.close();
        Q_VerificaTransportadora.open(QString::fromUtf8(kSqlVerificaTransportadora),
                                      {{QStringLiteral("CODIGO_FORNECEDOR"), codFornec},
                                       {QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"),
                                        FSeqCategoriaEntrada.isNull() ? 0.0 : FSeqCategoriaEntrada.toDouble()}});
        sbInserirTitulo->setEnabled(true);
        sbExcluirTitulo->setEnabled(true);
        auto t = [this](const char* c) -> db::Field& {
            return Q_VerificaTransportadora.fieldByName(c);
        };
        if (Q_VerificaTransportadora.isEmpty() || t("GERA_TITULO_FRETE_AUTO").asInteger() != 1) {
            // The invoice (fat) is the CT-e's one title; the dup elements
            // after it carry no vOrig and make none.
            const QDomElement fat = xml::find(inf(), QStringLiteral("infCTeNorm/cobr/fat"));
            if (!fat.isNull())
                adicionaTitulo(valorXml(xml::text(fat, QStringLiteral("vOrig"))), NumeroNota,
                               vencimento(dataTexto(DataEmissao)), 0);
            return;
        }
        // The carrier's instalment rules split the freight.
        sbInserirTitulo->setEnabled(false);
        sbExcluirTitulo->setEnabled(false);
        const QDate emissao = dataTexto(DataEmissao);
        for (const ParcelaFrete& p : ParcelasFreteTransportadora(
                 Q_VerificaTransportadora, core::Decimal::fromVariant(valorXml(ValorTotal)), core::Rounding::HalfUp))
            adicionaTitulo(p.valor.toVariant(), NumeroNota, vencimento(emissao.addDays(p.dias)), p.aprovado);
    } catch (...) {
        // A title the supplier handler refused is not left half-made.
        if (RxMTitulos.state() != db::State::Browse) RxMTitulos.cancel();
        throw;
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3::adicionaDocumento(const QString& chave, const QString& data,
                                                            const QString& serie, const QVariant& nota,
                                                            const QString& mod, const QString& valor,
                                                            const QString& especie) {
    db::MemDataset& d = RxMemoryDocRelacionados;
    d.append();
    d.fieldByName("chaveacesso").setAsString(chave);
    d.fieldByName("DataEmissao").setAsString(data);
    d.fieldByName("serie").setAsString(serie);
    d.fieldByName("Nota").setValue(nota);
    d.fieldByName("Mod").setAsString(mod);
    d.fieldByName("Valor").setAsString(valor);
    if (!especie.isEmpty()) d.fieldByName("especie").setAsString(especie);
    d.post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3::carregaDocumentosReferenciados() {
    const QDomElement infDoc = xml::find(inf(), QStringLiteral("infCTeNorm/infDoc"));
    // Only siblings of the same kind: an infNFe after the paper notes is no paper note.
    for (QDomElement nf = xml::child(infDoc, QStringLiteral("infNF")); !nf.isNull(); nf = proximo(nf)) {
        const QString mod = xml::text(nf, QStringLiteral("mod"));
        const QString especie = mod == QLatin1String("01") || mod == QLatin1String("1")   ? QStringLiteral("NF")
                                : mod == QLatin1String("04") || mod == QLatin1String("4") ? QStringLiteral("NFP")
                                                                                          : QString();
        const QString numero = xml::text(nf, QStringLiteral("nDoc"));
        adicionaDocumento(QString(), DataDocumentoXml(xml::text(nf, QStringLiteral("dEmi"))),
                          xml::text(nf, QStringLiteral("serie")), numero.isEmpty() ? QVariant() : valorXml(numero), mod,
                          xml::text(nf, QStringLiteral("vNF")), especie);
    }
    for (QDomElement nfe = xml::child(infDoc, QStringLiteral("infNFe")); !nfe.isNull(); nfe = proximo(nfe)) {
        const QString chave = xml::text(nfe, QStringLiteral("chave"));
        Q_BuscaNfe.close();
        Q_BuscaNfe.open(
            QStringLiteral("SELECT /*PRG #1780*/ ID_NOTA_FISCAL, TIPO_DOCUMENTO, SEQUENCIAL_NOTA, ESPECIE, SERIE, "
                           "NUMERO_DOCUMENTO, DATA_EMISSAO FROM ZELTA_NFE.NOTA_FISCAL "
                           "WHERE CHAVE_ACESSO = :CHAVE_ACESSO AND CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            {{QStringLiteral("CHAVE_ACESSO"), chave},
             {QStringLiteral("CODIGO_EMPRESA"), dados() ? dados()->codEmpresa : QVariant()}});
        const bool achou = !Q_BuscaNfe.isEmpty();
        adicionaDocumento(
            chave,
            achou ? Q_BuscaNfe.fieldByName("DATA_EMISSAO").asDateTime().toString(QStringLiteral("dd/MM/yyyy"))
                  : QString(),
            achou ? Q_BuscaNfe.fieldByName("SERIE").asString() : QString(),
            achou ? Q_BuscaNfe.fieldByName("NUMERO_DOCUMENTO").value() : QVariant(), QStringLiteral("NFe"), QString(),
            QStringLiteral("NFe"));
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3::ordenaItens() {
    db::MemDataset& d = RxMemoryData;
    if (d.rowCount() < 2) return;
    QList<QList<QVariant>> linhas;
    const int campos = d.fieldCount();
    for (d.first(); !d.eof(); d.next()) {
        QList<QVariant> l;
        for (int i = 0; i < campos; ++i) l << d.field(i).value();
        linhas << l;
    }
    const int chave = d.fieldByName("ProdutoPara").index();
    std::stable_sort(linhas.begin(), linhas.end(), [chave](const QList<QVariant>& a, const QList<QVariant>& b) {
        return a[chave].toString() < b[chave].toString();
    });
    d.emptyTable();
    for (const QList<QVariant>& l : linhas) {
        d.append();
        for (int i = 0; i < campos; ++i) d.field(i).setValue(l[i]);
        d.post();
    }
    d.first();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3::btnPreviewClick(QObject*) {
    if (!dados()) return;
    print::printServices().openFile(
        BaixaDanfeGerenciador(dados()->IdHTTP1, QUrl(dados()->ServerURL), dados()->edt_ChaveAcesso->text().trimmed()));
}

} // namespace zelta
