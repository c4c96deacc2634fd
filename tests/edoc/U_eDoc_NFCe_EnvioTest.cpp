#include "edoc/U_eDoc_NFCe.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "tests/edoc/NFCeFixture.h"
#include "tests/netdoubles/FakeManagerService.h"

#include <QDir>
#include <QFile>
#include <QLabel>

namespace zelta::test {
namespace {

using netdoubles::FakeManagerService;

const QString kChave = QStringLiteral("35261211222333000181650010000012351000012357");
const QString kChaveOffline = QStringLiteral("35261211222333000181650010000012359000012352");
constexpr double kCupom = 9002;

// Coupon 9002 of PDV 11 in typing: an anonymous consumer, a CST 900 item
// and a CST 060 one, paid by a VISA card through the terminal; company 1 in
// production with its address and technical responsible. The manager
// numbers nothing itself and answers the coupon query with `consulta`.
class NFCeEnvio : public NFCeTest {
protected:
    void SetUp() override {
        NFCeTest::SetUp();
        janela->lblAmbiente->setText(QStringLiteral("Produção"));
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.EMPRESA SET NOME_FANTASIA = 'Pantanal', ENDERECO = 'Rua das Palmeiras',"
                               " NUMERO = NULL, BAIRRO = 'Centro', CODIGO_MUNICIPIO = '3550308', MUNICIPIO = 'São Paulo',"
                               " UF = 'SP', CEP = '01001-000', FONE = '(11) 3333-4444', IE = '110.042.490.114', CRT = 3"
                               " WHERE CODIGO_EMPRESA = 1"));
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFCE = 1,"
                               " CNPJ_RESP_TECNICO = '16716114000172', NOME_RESP_TECNICO = 'Suporte ZELTA',"
                               " EMAIL_RESP_TECNICO = 'suporte@zelta.com.br', FONE_RESP_TECNICO = '1140040000'"
                               " WHERE CODIGO_EMPRESA = 1"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, NUMERO_CUPOM, SITUACAO, SEQUENCIAL_PDV,"
                               " CHAVE_ACESSO, SERIE, CRIACAO_DATA, CRIACAO_USER, DATA_EMISSAO, VALOR_TOTAL, CPF,"
                               " TIPO_EMISSAO_NFCE, SITUACAO_CUPOM_IGNORADO)"
                               " VALUES (9002, 1, 1235, 'D', 11, :CHAVE, '1', SYSDATE, 'CAIXA',"
                               " TO_DATE('01/12/2026 10:15:00', 'DD/MM/YYYY HH24:MI:SS'), 64.90, '00000000000', 1, 'N')"),
                params({{QStringLiteral("CHAVE"), kChave}}));
        db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, NUMERO_ITEM, DESCRICAO, QUANTIDADE,"
                               " VALOR_UNITARIO, VALOR_TOTAL, ICMS_CST, CODIGO_PRODUTO, CODIGO_BARRAS, NCM, CFOP, UNIDADE,"
                               " ORIGEM, VALOR_BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, NATUREZA_OPERACAO, PIS_CST, COFINS_CST,"
                               " VALOR_TRIBUTOS)"
                               " VALUES (21, 9002, 1, 'Linguiça toscana', 1.5, 25.00, 37.50, '900', '1020', '7891234567895',"
                               " '1601.00.00', '5102', 'KG', 9, 37.50, 18, 6.75, '5102 Venda de mercadoria', '49', '49', 5.10)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, NUMERO_ITEM, DESCRICAO, QUANTIDADE,"
                               " VALOR_UNITARIO, VALOR_TOTAL, ICMS_CST, CODIGO_PRODUTO, NCM, CFOP, UNIDADE, ORIGEM,"
                               " NATUREZA_OPERACAO, PIS_CST, COFINS_CST)"
                               " VALUES (22, 9002, 2, 'Carvão 5kg', 1, 27.40, 27.40, '060', '3310', '4402.90.00', '5405',"
                               " 'UN', 0, '5405 Venda com ST', '04', '04')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO,"
                               " VALOR, RECEBIMENTO_ENVIADO, ORIGEM, TEF_OPERACAO, OPERADORA, CNPJ_OPERADORA,"
                               " PROTOCOLO_AUTORIZACAO) VALUES (21, 9002, 1, 64.90, 0, 'T', 'CRT', 'Cielo VISA Crédito',"
                               " '01027058000191', '784512')"));
        nfce->setarParametrosEDocNFCe(1, tcDBE, oePDV, 11);
        // Each operation answers through `respostas` when a test sets it.
        const auto responde = [this](const QString& op, std::function<QString(const FakeManagerService::Call&)> padrao) {
            service.on(QStringLiteral("*"), op, [this, op, padrao](const FakeManagerService::Call& c) {
                const auto h = respostas.value(op);
                return h ? h(c) : padrao(c);
            });
        };
        responde(QStringLiteral("modo"), [](const auto&) { return QStringLiteral("NumeroAutomatico=0"); });
        responde(QStringLiteral("envia"), [this](const auto&) { return respostaEnvio; });
        responde(QStringLiteral("consulta"), [this](const auto&) { return consulta.isEmpty() ? QString() : service.rows({consulta}); });
        responde(QStringLiteral("descarta"), [](const auto&) { return QStringLiteral("Documento descartado"); });
        responde(QStringLiteral("resolve"), [this](const auto&) { return respostaResolve; });
        for (const char* op : {"inutiliza", "cancela", "imprime", "email"})
            responde(QString::fromLatin1(op), [](const auto&) { return QStringLiteral("OK"); });
        service.on(QString(), QStringLiteral("printmanager"), [](const auto&) { return QStringLiteral("OK"); });
    }

    // The manager's record of the coupon: situation word and motive.
    void manager(const QString& situacaoManager, const QString& motivo, const QString& cstat = QStringLiteral("100")) {
        consulta = {QStringLiteral("135260000012345"), kChave, cstat, motivo, situacaoManager, QStringLiteral("0"), QString(),
                    QString(), QStringLiteral("01/12/2026 10:16:00"), QStringLiteral("1235"), QStringLiteral("1"), QString()};
    }

    QStringList tx2(double idCupom = kCupom, TTipoEnvioNFCe tipo = teNFCE) {
        TNFCe cupom;
        cupom.id_NFCe = idCupom;
        cupom.TipoEnvio = tipo;
        nfce->GerarTX2NFCe(cupom, pane);
        return cupom.NFCe;
    }

    QStringList operacoes() const {
        QStringList ops;
        for (const auto& c : service.calls()) ops << c.kind + u'/' + c.operation;
        return ops;
    }

    void vigencia(double versao, const QString& data) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.NOTA_TECNICA_VIGENCIA (ID_NOTA_TECNICA_VIGENCIA, CODIGO_NOTA_TECNICA,"
                               " VERSAO, MODELO_DOCUMENTO, AMBIENTE, DATA_VIGENCIA)"
                               " VALUES (:ID, '2020.006', :V, '65', 'P', TO_DATE(:D, 'DD/MM/YYYY'))"),
                params({{QStringLiteral("ID"), int(versao * 100)}, {QStringLiteral("V"), versao}, {QStringLiteral("D"), data}}));
    }

    QString respostaEnvio = QStringLiteral("Lote recebido");
    QString respostaResolve = QStringLiteral("Resolvido");
    QStringList consulta;
    QMap<QString, std::function<QString(const FakeManagerService::Call&)>> respostas;
};

// --- The coupon's TX2 ----------------------------------------------------------------------

TEST_F(NFCeEnvio, TX2_AnonymousConsumerCardAndCst900) {
    QStringList linhas = tx2();
    ASSERT_GE(linhas.size(), 10);
    const qsizetype data = linhas.indexOf(QRegularExpression(QStringLiteral("^DHEMI_B09=.*")));
    ASSERT_GE(data, 0);
    EXPECT_TRUE(linhas[data].startsWith(QStringLiteral("DHEMI_B09=2026-12-01T10:15:00"))) << linhas[data].toStdString();
    linhas.removeAt(data);
    const QStringList esperado = {
        QStringLiteral("INCLUIR"), QStringLiteral("ID_A03=NFCE") + kChave, QStringLiteral("VERSAO_A02=4.00"),
        QStringLiteral("CUF_B02=35"), QStringLiteral("CNF_B03=9002"), QStringLiteral("NATOP_B04=5102 Venda de mercadoria"),
        QStringLiteral("MOD_B06=65"), QStringLiteral("SERIE_B07=1"), QStringLiteral("NNF_B08=1235"),
        QStringLiteral("TPNF_B11=1"), QStringLiteral("IDDEST_B11A=1"), QStringLiteral("CMUNFG_B12=3550308"),
        QStringLiteral("TPIMP_B21=4"), QStringLiteral("TPEMIS_B22=1"), QStringLiteral("CDV_B23=7"),
        QStringLiteral("TPAMB_B24=1"), QStringLiteral("FINNFE_B25=1"), QStringLiteral("INDFINAL_B25A=1"),
        QStringLiteral("INDPRES_B25B=1"), QStringLiteral("PROCEMI_B26=0"), QStringLiteral("VERPROC_B27=0"),
        QStringLiteral("CNPJ_C02=11222333000181"), QStringLiteral("XNOME_C03=Frigorífico Pantanal Ltda"),
        QStringLiteral("XFANT_C04=Pantanal"), QStringLiteral("XLGR_C06=Rua das Palmeiras"), QStringLiteral("NRO_C07=SN"),
        QStringLiteral("XBAIRRO_C09=Centro"), QStringLiteral("CMUN_C10=3550308"), QStringLiteral("XMUN_C11=São Paulo"),
        QStringLiteral("UF_C12=SP"), QStringLiteral("CEP_C13=01001000"), QStringLiteral("CPAIS_C14=1058"),
        QStringLiteral("XPAIS_C15=BRASIL"), QStringLiteral("FONE_C16=01133334444"), QStringLiteral("IE_C17=110042490114"),
        QStringLiteral("CRT_C21=3"), QStringLiteral("INDIEDEST_E16A=9"), QStringLiteral("VICMSDESON_W04A=0.00"),
        QStringLiteral("VFCP_W04H=0.00"), QStringLiteral("CNPJ_ZD02=16716114000172"),
        QStringLiteral("XCONTATO_ZD04=Suporte ZELTA"), QStringLiteral("EMAIL_ZD05=suporte@zelta.com.br"),
        QStringLiteral("FONE_ZD06=1140040000"),
        // Totals: only the CST 900 item has an ICMS base.
        QStringLiteral("VBC_W03=37.50"), QStringLiteral("VICMS_W04=6.75"), QStringLiteral("VBCST_W05=0.00"),
        QStringLiteral("VST_W06=0.00"), QStringLiteral("VFCPST_W06A=0.00"), QStringLiteral("VFCPSTRET_W06B=0.00"),
        QStringLiteral("VPROD_W07=64.90"), QStringLiteral("VII_W11=0.00"), QStringLiteral("VIPI_W12=0.00"),
        QStringLiteral("VIPIDEVOL_W12A=0.00"), QStringLiteral("VPIS_W13=0.00"), QStringLiteral("VCOFINS_W14=0.00"),
        QStringLiteral("VOUTRO_W15=0.00"), QStringLiteral("VDESC_W10=0.00"), QStringLiteral("VNF_W16=64.90"),
        QStringLiteral("vTotTrib_W16a=5.10"), QStringLiteral("VFCP_W04H=0.00"), QStringLiteral("VFRETE_W08=0.00"),
        QStringLiteral("VSEG_W09=0.00"), QStringLiteral("MODFRETE_X02=9"),
        // The CST 900 item: base and ST groups, Simples code, origin 9 read as 0.
        QStringLiteral("INCLUIRITEM"), QStringLiteral("NITEM_H02=1"), QStringLiteral("CEAN_I03=7891234567895"),
        QStringLiteral("CPROD_I02=1020"), QStringLiteral("XPROD_I04=Linguiça toscana"), QStringLiteral("NCM_I05=16010000"),
        QStringLiteral("CFOP_I08=5102"), QStringLiteral("UCOM_I09=KG"), QStringLiteral("QCOM_I10=1.5000"),
        QStringLiteral("VUNCOM_I10A=25.00"), QStringLiteral("VPROD_I11=37.50"), QStringLiteral("cEANTrib_I12=7891234567895"),
        QStringLiteral("UTRIB_I13=KG"), QStringLiteral("QTRIB_I14=1.5000"), QStringLiteral("VUNTRIB_I14A=25.00"),
        QStringLiteral("ORIG_N11=0"), QStringLiteral("MODBC_N13=3"), QStringLiteral("VBC_N15=37.50"),
        QStringLiteral("PICMS_N16=18.00"), QStringLiteral("VICMS_N17=6.75"), QStringLiteral("MODBCST_N18=4"),
        QStringLiteral("VBCST_N21=0.00"), QStringLiteral("PICMSST_N22=0.00"), QStringLiteral("VICMSST_N23=0.00"),
        QStringLiteral("CSOSN_N12A=900"), QStringLiteral("CST_Q06=49"), QStringLiteral("VBC_Q07=0.00"),
        QStringLiteral("PPIS_Q08=0.0000"), QStringLiteral("VPIS_Q09=0.00"), QStringLiteral("CST_S06=49"),
        QStringLiteral("VBC_S07=0.00"), QStringLiteral("PCOFINS_S08=0.0000"), QStringLiteral("VCOFINS_S11=0.00"),
        QStringLiteral("INDTOT_I17B=1"), QStringLiteral("vTotTrib_M02=5.10"), QStringLiteral("SALVARITEM"),
        // The CST 060 item: origin and CST only; exempt PIS/COFINS carry no values.
        QStringLiteral("INCLUIRITEM"), QStringLiteral("NITEM_H02=2"), QStringLiteral("CEAN_I03="),
        QStringLiteral("CPROD_I02=3310"), QStringLiteral("XPROD_I04=Carvão 5kg"), QStringLiteral("NCM_I05=44029000"),
        QStringLiteral("CFOP_I08=5405"), QStringLiteral("UCOM_I09=UN"), QStringLiteral("QCOM_I10=1.0000"),
        QStringLiteral("VUNCOM_I10A=27.40"), QStringLiteral("VPROD_I11=27.40"), QStringLiteral("cEANTrib_I12="),
        QStringLiteral("UTRIB_I13=UN"), QStringLiteral("QTRIB_I14=1.0000"), QStringLiteral("VUNTRIB_I14A=27.40"),
        QStringLiteral("ORIG_N11=0"), QStringLiteral("CST_N12=60"), QStringLiteral("CST_Q06=04"),
        QStringLiteral("CST_S06=04"), QStringLiteral("INDTOT_I17B=1"), QStringLiteral("vTotTrib_M02=0.00"),
        QStringLiteral("SALVARITEM"),
        // The card paid through the terminal.
        QStringLiteral("INCLUIRPARTE=YA"), QStringLiteral("tPag_YA02=03"), QStringLiteral("vPag_YA03=64.90"),
        QStringLiteral("tpIntegra_YA04a=1"), QStringLiteral("tBand_YA06=01"), QStringLiteral("cAut_YA07=784512"),
        QStringLiteral("SALVARPARTE=YA"),
        // PDV 11 prints at the manager's printer.
        QStringLiteral("Impressora=Caixa1"), QStringLiteral("SALVAR"),
    };
    EXPECT_EQ(linhas, esperado) << linhas.join(u'\n').toStdString();
}

TEST_F(NFCeEnvio, TX2_EmailPrinterAndNFe310Variants) {
    // A blank e-mail counts as none.
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET EMAIL = '   ' WHERE ID_CUPOM = 9002"));
    EXPECT_FALSE(tx2().join(u'\n').contains(QLatin1String("EmailDestinatario")));

    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET EMAIL = 'cliente@exemplo.com.br' WHERE ID_CUPOM = 9002"));
    QStringList linhas = tx2();
    EXPECT_EQ(linhas.mid(linhas.size() - 6),
              (QStringList{QStringLiteral("Impressora=Caixa1"), QStringLiteral("EmailDestinatario=cliente@exemplo.com.br"),
                           QStringLiteral("Assunto= Você recebeu uma NFC-e!"),
                           QStringLiteral("Texto=Segue em anexo o XML e o PDF da NFC-e"), QStringLiteral("AnexaPDF=1"),
                           QStringLiteral("SALVAR")}));

    // The same coupon as an NF-e of layout 3.10: no payment parts, no printer
    // line, the NF-e mail texts, and the change after SALVAR.
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.PARAMETROS SET VERSAO_XML = '3.10' WHERE CODIGO_EMPRESA = 1"));
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET VALOR_TROCO = 5.10, SERIE_NFE = '3', NUMERO_DOCUMENTO = 77"
                           " WHERE ID_CUPOM = 9002"));
    nfce->setarParametrosEDocNFCe(1, tcDBE, oePDV, 11);
    linhas = tx2(kCupom, TeNFE);
    const QString texto = linhas.join(u'\n');
    EXPECT_FALSE(texto.contains(QLatin1String("INCLUIRPARTE=YA")));
    EXPECT_FALSE(texto.contains(QLatin1String("Impressora=")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Assunto= Você recebeu uma NF-e!")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("TPIMP_B21=1")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("SERIE_B07=3")));
    // Paid by credit card: on credit.
    EXPECT_TRUE(linhas.contains(QStringLiteral("INDPAG_B05=1")));
    EXPECT_FALSE(texto.contains(QLatin1String("VFCPST_W06A")));
    EXPECT_EQ(linhas.mid(linhas.size() - 2), (QStringList{QStringLiteral("SALVAR"), QStringLiteral("ValorTroco=5.10")}));
}

TEST_F(NFCeEnvio, TX2_PaymentCodes16To19BeforeTheNoteStopOnlyInTheFirstRow) {
    vigencia(1.00, QDate::currentDate().addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ,"
                           " ATIVO) VALUES (17, 'PIX', '17', 1)"));
    // Code 17 in a later row goes through.
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO,"
                           " VALOR, ORIGEM) VALUES (22, 9002, 17, 1.00, 'M')"));
    EXPECT_TRUE(tx2().contains(QStringLiteral("tPag_YA02=17")));

    // First in the list, it stops the emission with the date in the window's log.
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM_RECEBIMENTO SET ID_CUPOM_RECEBIMENTO = 20 WHERE ID_CUPOM_RECEBIMENTO = 22"));
    EXPECT_THROW(tx2(), Abort);
    const QStringList log = janela->RichProgresso->lines();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().startsWith(
        QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia ")));
    EXPECT_TRUE(log.last().endsWith(QStringLiteral(" para o ambiente de P.")));
}

TEST_F(NFCeEnvio, TX2_IntermediaryOnlyOnceTheNoteIsInForce) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO,"
                           " CNPJ_INTERMEDIADOR, IDENTIFICACAO_PERFIL, UTILIZA_INTERMEDIADOR)"
                           " VALUES (5, 'Aplicativo', '22333444000155', 'LOJA-PANTANAL', 1)"));
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET SEQUENCIAL_CATEGORIA_PEDIDO = 5 WHERE ID_CUPOM = 9002"));
    // Version 1.10 (the indicator) is in force, 1.00 (the parts) not yet: the
    // indicator line is taken out again.
    vigencia(1.10, QStringLiteral("01/01/2022"));
    QString texto = tx2().join(u'\n');
    EXPECT_FALSE(texto.contains(QLatin1String("indIntermed_b25c")));
    EXPECT_FALSE(texto.contains(QLatin1String("YB")));
    // The terminal payment names its card operator instead.
    EXPECT_TRUE(texto.contains(QLatin1String("CNPJ_YA05=01027058000191")));

    vigencia(1.00, QStringLiteral("01/02/2022"));
    const QStringList linhas = tx2();
    EXPECT_TRUE(linhas.contains(QStringLiteral("indIntermed_b25c=1")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("CNPJ_YA05=22333444000155")));
    const qsizetype yb = linhas.indexOf(QStringLiteral("INCLUIRPARTE=YB"));
    ASSERT_GE(yb, 0);
    EXPECT_EQ(linhas.mid(yb, 4), (QStringList{QStringLiteral("INCLUIRPARTE=YB"), QStringLiteral("CNPJ_YB02=22333444000155"),
                                              QStringLiteral("idCadIntTran_YB03=LOJA-PANTANAL"),
                                              QStringLiteral("SALVARPARTE=YB")}));
}

// Once the payment-institution note is in force, a card paid through the
// terminal names its institution (CNPJ and state) and its receiver, the
// company, unless the company sells as a person.
TEST_F(NFCeEnvio, TX2_TerminalCardNamesItsInstitutionOnceTheNoteIsInForce) {
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM_RECEBIMENTO SET UF_OPERADORA = 'SP' WHERE ID_CUPOM_RECEBIMENTO = 21"));
    const auto parte = [this] {
        const QStringList linhas = tx2();
        const qsizetype i = linhas.indexOf(QStringLiteral("INCLUIRPARTE=YA"));
        return i < 0 ? QStringList() : linhas.mid(i, linhas.indexOf(QStringLiteral("SALVARPARTE=YA"), i) - i + 1);
    };
    EXPECT_FALSE(parte().join(u'\n').contains(QLatin1String("CNPJPag_YA03c"))) << "not yet in force";

    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.NOTA_TECNICA_VIGENCIA (ID_NOTA_TECNICA_VIGENCIA, CODIGO_NOTA_TECNICA,"
                           " VERSAO, MODELO_DOCUMENTO, AMBIENTE, DATA_VIGENCIA)"
                           " VALUES (2023, '2023.004', 1.11, '65', 'P', TO_DATE('01/04/2025', 'DD/MM/YYYY'))"));
    EXPECT_EQ(parte(), (QStringList{QStringLiteral("INCLUIRPARTE=YA"), QStringLiteral("tPag_YA02=03"),
                                    QStringLiteral("vPag_YA03=64.90"), QStringLiteral("CNPJPag_YA03c=01027058000191"),
                                    QStringLiteral("UFPag_YA03d=SP"), QStringLiteral("tpIntegra_YA04a=1"),
                                    QStringLiteral("tBand_YA06=01"), QStringLiteral("cAut_YA07=784512"),
                                    QStringLiteral("CNPJReceb_YA07a=11222333000181"), QStringLiteral("SALVARPARTE=YA")}));

    // A producer selling under his CPF receives as a person: no receiver.
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.EMPRESA SET CGC = '123.456.789-09' WHERE CODIGO_EMPRESA = 1"));
    const QString texto = parte().join(u'\n');
    EXPECT_TRUE(texto.contains(QLatin1String("CNPJPag_YA03c=01027058000191")));
    EXPECT_FALSE(texto.contains(QLatin1String("CNPJReceb_YA07a")));

    // A hand-typed card is no terminal operation: no institution.
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM_RECEBIMENTO SET ORIGEM = 'M' WHERE ID_CUPOM_RECEBIMENTO = 21"));
    EXPECT_FALSE(parte().join(u'\n').contains(QLatin1String("YA03c")));
}

// The consumer is told the approximate taxes when the items carry them;
// otherwise their total taxes.
TEST_F(NFCeEnvio, TX2_TotalTaxesAreTheApproximateOnesWhenGiven) {
    const auto total = [this] {
        for (const QString& l : tx2())
            if (l.startsWith(QLatin1String("vTotTrib_W16a="))) return l.mid(14);
        return QString();
    };
    EXPECT_EQ(total(), QStringLiteral("5.10"));
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM_ITEM SET VALOR_APROXIMADO_TRIBUTOS = 7.37 WHERE ID_CUPOM = 9002"
                           " AND NUMERO_ITEM = 1"));
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM_ITEM SET VALOR_APROXIMADO_TRIBUTOS = 4.69 WHERE ID_CUPOM = 9002"
                           " AND NUMERO_ITEM = 2"));
    EXPECT_EQ(total(), QStringLiteral("12.06"));
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM_ITEM SET VALOR_APROXIMADO_TRIBUTOS = 0 WHERE ID_CUPOM = 9002"));
    EXPECT_EQ(total(), QStringLiteral("5.10"));
}

TEST_F(NFCeEnvio, TX2_ItemGroupsFollowTheCst) {
    // One item per case; the fields of each item between its INCLUIRITEM and SALVARITEM.
    const struct {
        const char* cst;
        const char* presentes;
        const char* ausentes;
    } casos[] = {
        {"020", "CST_N12=20,VBC_N15=80.00,PREDBC_N14=20.00,vICMSDeson_N28a=3.00", "CSOSN_N12A,MODBCST_N18,MOTDESICMS_N28"},
        {"040", "CST_N12=40,vICMSDeson_N28a=3.00,MOTDESICMS_N28=9", "VBC_N15,PREDBC_N14"},
        {"201", "CSOSN_N12A=201,ORIG_N11=1,PMVAST_N19=35.0000,VBCST_N21=80.00,PCREDSN_N29=2.50,VCREDICMSSN_N30=2.00",
         "CST_N12,VBC_N15"},
        {"102", "CSOSN_N12A=102,ORIG_N11=1", "PCREDSN_N29,MODBCST_N18,VBC_N15"},
        {"010", "CST_N12=10,VBC_N15=80.00,MODBCST_N18=4,VICMSST_N23=4.00", "PMVAST_N19,PREDBC_N14,CSOSN_N12A"},
    };
    db.exec(QStringLiteral("DELETE FROM ZELTA_PDV.CUPOM_ITEM WHERE ID_CUPOM = 9002"));
    int id = 100;
    for (const auto& c : casos)
        db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, NUMERO_ITEM, DESCRICAO, QUANTIDADE,"
                               " VALOR_UNITARIO, VALOR_TOTAL, ICMS_CST, ORIGEM, VALOR_BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS,"
                               " PERCENTUAL_REDUCAO_BC, VALOR_BASE_ICMS_ST, ALIQUOTA_ICMS_ST, VALOR_ICMS_ST, MVA_ST,"
                               " ALIQUOTA_CREDITO_SN, VALOR_CREDITO_SN, VALOR_DESONERACAO_BENEFICIO, ICMS_MODALIDADE,"
                               " PIS_CST, COFINS_CST, PIS_QUANTIDADE, PIS_VALOR_UNIDADE, VALOR_IPI)"
                               " VALUES (:ID, 9002, :N, 'Item', 1, 100, 100, :CST, 1, 80, 12, 9.60, 20, 80, 5, 4, 35,"
                               " 2.5, 2, 3, '9', '03', '07', 2, 0.15, 10)"),
                params({{QStringLiteral("ID"), ++id}, {QStringLiteral("N"), id}, {QStringLiteral("CST"), QLatin1String(c.cst)}}));
    const QStringList linhas = tx2();
    QList<QStringList> itens;
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (linhas[i] == u"INCLUIRITEM") itens << linhas.mid(i + 1, linhas.indexOf(QStringLiteral("SALVARITEM"), i) - i - 1);
    ASSERT_EQ(itens.size(), qsizetype(std::size(casos)));
    for (qsizetype k = 0; k < itens.size(); ++k) {
        const auto& c = casos[k];
        for (const QString& campo : QString::fromLatin1(c.presentes).split(u','))
            EXPECT_TRUE(itens[k].contains(campo)) << c.cst << " " << campo.toStdString();
        for (const QString& nome : QString::fromLatin1(c.ausentes).split(u','))
            EXPECT_FALSE(itens[k].join(u'\n').contains(nome + u'=')) << c.cst << " " << nome.toStdString();
        // Per-unit PIS for CST 03; no IPI group on an NFC-e.
        EXPECT_TRUE(itens[k].contains(QStringLiteral("QBCPROD_Q10=2.0000"))) << c.cst;
        EXPECT_FALSE(itens[k].join(u'\n').contains(QLatin1String("vIPI_O14"))) << c.cst;
    }
    // The IPI counts in the note's total; import tax stays zero.
    EXPECT_TRUE(linhas.contains(QStringLiteral("VIPI_W12=50.00")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("VII_W11=0.00")));
    // Goods 500, the ST of the 201 and 010 items (4 each), the IPI of all five (10 each).
    EXPECT_TRUE(linhas.contains(QStringLiteral("VNF_W16=558.00")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("VICMSDESON_W04A=15.00")));
}

TEST_F(NFCeEnvio, TX2_AmountsAreExactAndHalvesRoundAwayFromZero) {
    // Four-place unit prices printed with two places: the halves go up, as
    // the database's rounding does (read as doubles, 2.675 and 1.005 printed
    // as 2.67 and 1.00). The totals are the exact sums of the items.
    const struct {
        const char* unitario;
        const char* quantidade;
        const char* total;
        const char* desconto;
        const char* impresso;
    } casos[] = {
        {"2.675", "3", "8.03", "0.01", "2.68"},      {"1.005", "2", "2.01", "0", "1.01"},
        {"0.125", "8", "1.00", "0", "0.13"},         {"10.0049", "1", "10.00", "0.07", "10.00"},
        {"33.3333", "3", "100.00", "0.19", "33.33"}, {"0.0050", "1.5", "0.01", "0", "0.01"},
    };
    db.exec(QStringLiteral("DELETE FROM ZELTA_PDV.CUPOM_ITEM WHERE ID_CUPOM = 9002"));
    db.exec(QStringLiteral(
        "UPDATE ZELTA_PDV.CUPOM SET VALOR_DESCONTO = 0.33, VALOR_ACRESCIMO = 1.17 WHERE ID_CUPOM = 9002"));
    int id = 200;
    for (const auto& c : casos) {
        ++id;
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, NUMERO_ITEM, DESCRICAO, QUANTIDADE,"
                    " VALOR_UNITARIO, VALOR_TOTAL, VALOR_DESCONTO, VALOR_ACRESCIMO, ICMS_CST, ORIGEM,"
                    " VALOR_BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, PIS_CST, COFINS_CST, PIS_VALOR, COFINS_VALOR)"
                    " VALUES (:ID, 9002, :N, 'Item', :Q, :U, :T, :D, 0.03, '000', 0, :T, 17, :I, '01', '01',"
                    " 0.07, 0.31)"),
                params({{QStringLiteral("ID"), id},
                        {QStringLiteral("N"), id},
                        {QStringLiteral("Q"), core::Decimal::parse(QLatin1String(c.quantidade)).toVariant()},
                        {QStringLiteral("U"), core::Decimal::parse(QLatin1String(c.unitario)).toVariant()},
                        {QStringLiteral("T"), core::Decimal::parse(QLatin1String(c.total)).toVariant()},
                        {QStringLiteral("D"), core::Decimal::parse(QLatin1String(c.desconto)).toVariant()},
                        {QStringLiteral("I"),
                         (core::Decimal::parse(QLatin1String(c.total)) * core::Decimal::parse(QStringLiteral("0.17")))
                             .rounded(2, core::Rounding::HalfUp)
                             .toVariant()}}));
    }
    const QStringList linhas = tx2();
    QStringList precos;
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1String("VUNCOM_I10A="))) precos << l.mid(12);
    QStringList esperados;
    for (const auto& c : casos) esperados << QString::fromLatin1(c.impresso);
    EXPECT_EQ(precos.join(u' ').toStdString(), esperados.join(u' ').toStdString());
    // Goods 8.03 + 2.01 + 1.00 + 10.00 + 100.00 + 0.01; ICMS at 17 % per item
    // (1.37 + 0.34 + 0.17 + 1.70 + 17.00 + 0.00); discounts 0.27 of the items
    // and 0.33 of the sale; surcharges 6 x 0.03 and 1.17.
    for (const char* total : {"VBC_W03=121.05", "VICMS_W04=20.58", "VPROD_W07=121.05", "VDESC_W10=0.60",
                              "VOUTRO_W15=1.35", "VPIS_W13=0.42", "VCOFINS_W14=1.86", "VNF_W16=121.80"})
        EXPECT_TRUE(linhas.contains(QLatin1String(total))) << total << "\n" << linhas.join(u'\n').toStdString();
}

TEST_F(NFCeEnvio, TX2_RecipientByConsumerAndEnvironment) {
    const struct {
        const char* nome;
        const char* cpf;
        const char* uf;
        int ambiente;
        const char* presentes;
        const char* ausentes;
    } casos[] = {
        {"person", "123.456.789-09", "SP", 1, "CPF_E03=12345678909|XNOME_E04=Maria Souza|XMUN_E11=Campo Grande|CEP_E13=79002000",
         "CNPJ_E02"},
        {"company", "27415863000186", "SP", 1, "CNPJ_E02=27415863000186|XNOME_E04=Maria Souza", "CPF_E03"},
        {"foreigner", "123.456.789-09", "EX", 1, "XNOME_E04=Maria Souza", "CPF_E03|CNPJ_E02"},
        {"homologation", "123.456.789-09", "SP", 2,
         "XNOME_E04=NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL|"
         "XPROD_I04=NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL|XPROD_I04=Carvão 5kg",
         "XNOME_E04=Maria"},
        {"anonymous", "00000000000", "SP", 1, "INDIEDEST_E16A=9", "CPF_E03|XNOME_E04|XLGR_E06|CEP_E13"},
        // A farmer's sale: the rural property's CNPJ and address.
        {"rural property", "123.456.789-09", "SP", 1,
         "CNPJ_E02=04882317000145|XNOME_E04=Maria Souza|XLGR_E06=Estrada do Taboco km 32|NRO_E07=S/N|"
         "XBAIRRO_E09=Zona Rural|CMUN_E10=5007901|XMUN_E11=Sidrolândia|UF_E12=MS|CEP_E13=79170000",
         "CPF_E03|Rua 14 de Julho|Campo Grande"},
        {"rural property without CNPJ", "123.456.789-09", "SP", 1,
         "CPF_E03=12345678909|XLGR_E06=Estrada do Taboco km 32|XMUN_E11=Sidrolândia", "CNPJ_E02|Rua 14 de Julho"},
        {"anonymous at a rural property", "00000000000", "SP", 1, "INDIEDEST_E16A=9", "CNPJ_E02|XLGR_E06|Taboco"},
    };
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, CNPJ, ENDERECO,"
                           " NUMERO, BAIRRO, CEP, CODIGO_MUNICIPIO, MUNICIPIO, UF) VALUES (71, 'Fazenda Boa Esperança',"
                           " '04.882.317/0001-45', 'Estrada do Taboco km 32', NULL, 'Zona Rural', '79170-000', '5007901',"
                           " 'SIDROLÂNDIA', 'MS')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ENDERECO, NUMERO,"
                           " BAIRRO, CEP, CODIGO_MUNICIPIO, MUNICIPIO, UF) VALUES (72, 'Sítio Capão Bonito',"
                           " 'Estrada do Taboco km 32', '2', 'Zona Rural', '79170-000', '5007901', 'SIDROLÂNDIA', 'MS')"));
    for (const auto& c : casos) {
        const QByteArray nome(c.nome);
        const QVariant propriedade = nome.startsWith("rural property without") ? QVariant(72)
                                     : nome.contains("rural property")           ? QVariant(71)
                                                                                  : QVariant();
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET ID_PROPRIEDADE_RURAL = :P WHERE ID_CUPOM = 9002"),
                params({{QStringLiteral("P"), propriedade}}));
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET CPF = :CPF, CLI_NOME = 'Maria Souza', CLI_END = 'Rua 14 de Julho',"
                               " CLI_NUMERO = '88', CLI_BAIRRO = 'Centro', CLI_MUNI = 'CAMPO GRANDE', CLI_UF = :UF,"
                               " CLI_CEP = '79002-000', CLI_CODIGO_MUNICIPIO = '5002704' WHERE ID_CUPOM = 9002"),
                params({{QStringLiteral("CPF"), QLatin1String(c.cpf)}, {QStringLiteral("UF"), QLatin1String(c.uf)}}));
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFCE = :A WHERE CODIGO_EMPRESA = 1"),
                params({{QStringLiteral("A"), c.ambiente}}));
        const QStringList linhas = tx2();
        const QString texto = linhas.join(u'\n');
        for (const QString& linha : QString::fromUtf8(c.presentes).split(u'|'))
            EXPECT_TRUE(linhas.contains(linha)) << c.nome << " " << linha.toStdString();
        for (const QString& nome : QString::fromUtf8(c.ausentes).split(u'|'))
            EXPECT_FALSE(texto.contains(nome)) << c.nome << " " << nome.toStdString();
    }
}

// A farmer's sale to his rural property: the recipient group whole, in its
// order, worked out from the layout's rules (the property's CNPJ digits, no
// CPF, its address with "S/N", the city in initial capitals, the postal code
// in digits, a consumer without state registration).
TEST_F(NFCeEnvio, TX2_RuralPropertyRecipientGroupWhole) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, CNPJ, ENDERECO,"
                           " NUMERO, BAIRRO, CEP, CODIGO_MUNICIPIO, MUNICIPIO, UF) VALUES (73, 'Fazenda Santa Clara',"
                           " '05.931.448/0001-60', 'Rodovia MS-162 km 18', NULL, 'Zona Rural', '79170-000', '5007901',"
                           " 'SIDROLÂNDIA', 'MS')"));
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET ID_PROPRIEDADE_RURAL = 73, CPF = '987.654.321-00',"
                           " CLI_NOME = 'José Antunes', CLI_END = 'Rua 14 de Julho', CLI_NUMERO = '88', CLI_UF = 'MS'"
                           " WHERE ID_CUPOM = 9002"));
    const QStringList linhas = tx2();
    const qsizetype inicio = linhas.indexOf(QStringLiteral("CNPJ_E02=05931448000160"));
    ASSERT_GE(inicio, 0) << linhas.join(u'\n').toStdString();
    EXPECT_EQ(linhas.mid(inicio, 12),
              (QStringList{QStringLiteral("CNPJ_E02=05931448000160"), QStringLiteral("XNOME_E04=José Antunes"),
                           QStringLiteral("XLGR_E06=Rodovia MS-162 km 18"), QStringLiteral("NRO_E07=S/N"),
                           QStringLiteral("XBAIRRO_E09=Zona Rural"), QStringLiteral("CMUN_E10=5007901"),
                           QStringLiteral("XMUN_E11=Sidrolândia"), QStringLiteral("UF_E12=MS"),
                           QStringLiteral("CEP_E13=79170000"), QStringLiteral("CPAIS_E14=1058"),
                           QStringLiteral("XPAIS_E15=BRASIL"), QStringLiteral("INDIEDEST_E16A=9")}))
        << linhas.join(u'\n').toStdString();
    EXPECT_FALSE(linhas.join(u'\n').contains(QLatin1String("CPF_E03")));
}

// A name holding a shorter brand's name is the longer brand: Alelo is 10, not Elo's 06.
TEST(BandeiraCartaoNFCe, LongerNameWins) {
    const struct {
        const char* nome;
        const char* codigo;
    } casos[] = {
        {"Cielo VISA Crédito", "01"},
        {"Mastercard Maestro", "02"},
        {"American Express", "03"},
        {"Diners Club International", "05"},
        {"Hipercard", "07"},
        {"Hiper", "17"},
        {"Ticket Alimentação", "27"},
        {"Alelo Refeição", "10"},
        {"ALELO ALIMENTACAO", "10"},
        {"Elo Débito", "06"},
        {"Cartão ELO", "06"},
        {"Banricompras", "99"},
        {"", "99"},
    };
    for (const auto& c : casos) EXPECT_EQ(bandeiraCartaoNFCe(QString::fromUtf8(c.nome)), QLatin1String(c.codigo)) << c.nome;
}

TEST_F(NFCeEnvio, EmpresaCupomPDV_MissingCouponGivesZero) {
    EXPECT_EQ(nfce->empresaCupomPDV(kCupom), 1);
    EXPECT_EQ(nfce->empresaCupomPDV(123456), 0);
}

// --- Sending ---------------------------------------------------------------------------------

TEST_F(NFCeEnvio, Enviar_ReplySituationMovesTheCoupon) {
    const struct {
        const char* nome;
        const char* situacaoManager;
        const char* motivo;
        int codigoEmissao;
        const char* situacaoFinal;
        bool resultado;
        bool descarta;
    } casos[] = {
        {"authorised", "AUTORIZADA", "Autorizado o uso da NF-e", 1, "A", true, false},
        {"denied", "DENEGADA", "Uso Denegado", 1, "G", true, false},
        {"rejected", "REJEITADA", "Rejeicao: CNPJ do emitente invalido", 1, "D", false, true},
        {"duplicity still pending", "REJEITADA", "Rejeição: Duplicidade de NF-e", 1, "P", false, false},
        {"registered offline", "REGISTRADA", "Registrada em contingencia", 9, "D", true, false},
    };
    for (const auto& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET SITUACAO = 'D' WHERE ID_CUPOM = 9002"));
        manager(QString::fromUtf8(c.situacaoManager), QString::fromUtf8(c.motivo));
        const qsizetype antes = service.calls().size();
        TFormaEmissao forma;
        forma.codigo = c.codigoEmissao;
        if (c.codigoEmissao == 9) {
            forma.descricao = QStringLiteral("Contingencia Offline");
            forma.MotivoContingencia = QStringLiteral("Sem internet");
        }
        pane->clear();
        EXPECT_EQ(nfce->EnviarNFCe(pane, forma, teNFCE, kCupom), c.resultado) << c.nome;
        EXPECT_EQ(situacao(kCupom), QLatin1String(c.situacaoFinal)) << c.nome;
        QStringList ops;
        for (const auto& call : service.calls().mid(antes)) ops << call.operation;
        EXPECT_EQ(ops.contains(QStringLiteral("descarta")), c.descarta) << c.nome << " " << ops.join(u',').toStdString();
        EXPECT_EQ(pane->lines().last(), QStringLiteral("   ----------------------------------------")) << c.nome;
    }
}

TEST_F(NFCeEnvio, Enviar_PostsLotTx2AndStoresIt) {
    manager(QStringLiteral("AUTORIZADA"), QStringLiteral("Autorizado o uso da NF-e"));
    ASSERT_TRUE(nfce->EnviarNFCe(pane, TFormaEmissao{}, teNFCE, kCupom));
    FakeManagerService::Call envio;
    for (const auto& c : service.calls())
        if (c.operation == u"envia") envio = c;
    ASSERT_EQ(envio.kind, QStringLiteral("nfce"));
    const QStringList arquivo = envio.param(QStringLiteral("arquivo")).split(QRegularExpression(QStringLiteral("\r?\n")),
                                                                             Qt::SkipEmptyParts);
    ASSERT_GE(arquivo.size(), 4);
    EXPECT_EQ(arquivo[0], QStringLiteral("Formato=tx2"));
    EXPECT_TRUE(arquivo[1].startsWith(QStringLiteral("NumLote=")));
    EXPECT_EQ(arquivo[2], QStringLiteral("INCLUIR"));
    EXPECT_EQ(arquivo.last(), QStringLiteral("SALVAR"));
    const QString gravado = db.value(QStringLiteral("SELECT TXT2 FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 9002")).toString();
    EXPECT_TRUE(gravado.contains(QStringLiteral("ID_A03=NFCE") + kChave));
    // Authorised: protocol and key recorded, success in green.
    const auto linha = db.rows(QStringLiteral("SELECT NUMERO_PROTOCOLO, CHAVE_ACESSO FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 9002")).value(0);
    EXPECT_EQ(linha[0].toString(), QStringLiteral("135260000012345"));
    const qsizetype ok = pane->lines().indexOf(QStringLiteral("      Autorizado o uso da NFCe"));
    ASSERT_GE(ok, 0);
    EXPECT_EQ(pane->lineColor(int(ok)), ui::colors::clGreen);
}

TEST_F(NFCeEnvio, Enviar_CouponAsNFeTakesTheNFePathsAndClearsTheProgressPane) {
    janela->RichProgresso->addLine(QStringLiteral("linha antiga"));
    manager(QStringLiteral("AUTORIZADA"), QStringLiteral("Autorizado o uso da NF-e"));
    EXPECT_TRUE(nfce->EnviarNFCe(pane, TFormaEmissao{}, TeNFE, kCupom));
    EXPECT_EQ(situacao(kCupom), QStringLiteral("A"));
    EXPECT_FALSE(janela->RichProgresso->lines().contains(QStringLiteral("linha antiga")));
    const QStringList ops = operacoes();
    EXPECT_TRUE(ops.contains(QStringLiteral("nfe/envia")));
    EXPECT_TRUE(ops.contains(QStringLiteral("nfe/consulta")));
    EXPECT_FALSE(ops.contains(QStringLiteral("nfce/envia")));
    EXPECT_TRUE(pane->lines().contains(QStringLiteral("   Início do Envio da NFe a SEFAZ")));
    EXPECT_TRUE(pane->lines().contains(QStringLiteral("      Autorizado o uso da NFe")));
    QString arquivo;
    for (const auto& c : service.calls())
        if (c.operation == u"envia") arquivo = c.param(QStringLiteral("arquivo"));
    EXPECT_TRUE(arquivo.contains(QStringLiteral("ID_A03=NFE") + kChave));
    EXPECT_FALSE(arquivo.contains(QLatin1String("ignorarmodo")));
}

// An NF-e not authorised fails on the manager's exception, whether the
// send's answer or the record's own reason carries it; a plain rejection
// only goes to the tape.
TEST_F(NFCeEnvio, Enviar_NFeNotAuthorisedFailsOnAnExceptionInTheReasonOrTheAnswer) {
    const struct {
        const char* nome;
        const char* motivo;
        const char* resposta;
        const char* linha;
    } casos[] = {
        {"answer", "Rejeicao: CNPJ do emitente invalido", "EXCEPTION|EspdManNFeException|Lote recusado pelo Manager",
         "      EspdManNFeException Lote recusado pelo Manager"},
        {"reason", "EspdManNFeTimeoutException: Tempo esgotado", "Lote recebido",
         "      EspdManNFeTimeoutException: Tempo esgotadoLote recebido"},
        {"plain rejection", "Rejeicao: IE do destinatario nao cadastrada", "Lote recebido",
         "      Rejeicao: IE do destinatario nao cadastrada"},
    };
    for (const auto& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET SITUACAO = 'D' WHERE ID_CUPOM = 9002"));
        respostaEnvio = QString::fromUtf8(c.resposta);
        const QString motivo = QString::fromUtf8(c.motivo);
        respostas[QStringLiteral("consulta")] = [this, motivo](const FakeManagerService::Call&) {
            return service.rows({{QStringLiteral("135260000012345"), kChave, QStringLiteral("539"), motivo}});
        };
        pane->clear();
        TRetornoManager retorno;
        EXPECT_FALSE(nfce->EnviarNFCe(pane, TFormaEmissao{}, TeNFE, kCupom, &retorno)) << c.nome;
        const qsizetype i = pane->lines().indexOf(QString::fromUtf8(c.linha));
        ASSERT_GE(i, 0) << c.nome << pane->lines().join(u'\n').toStdString();
        EXPECT_EQ(pane->lineColor(int(i)), ui::colors::clRed) << c.nome;
        EXPECT_FALSE(nfce->exceptionStandBy) << c.nome;
    }
}

TEST_F(NFCeEnvio, EnviarEmail_PostsEachValueAsItsOwnField) {
    nfce->EnviarEmailNFCe(QString(), kChave, teNFCE, pane, kCupom);
    EXPECT_FALSE(operacoes().contains(QStringLiteral("nfce/email")));

    nfce->EnviarEmailNFCe(QStringLiteral("a@x.com.br;b@y.com.br&ChaveNota=1"), kChave, teNFCE, pane, kCupom);
    const auto call = service.calls().last();
    EXPECT_EQ(call.kind + u'/' + call.operation, QStringLiteral("nfce/email"));
    EXPECT_EQ(call.param(QStringLiteral("EmailDestinatario")), QStringLiteral("a@x.com.br;b@y.com.br&ChaveNota=1"));
    EXPECT_EQ(call.param(QStringLiteral("ChaveNota")), kChave);
    EXPECT_TRUE(pane->lines().contains(QStringLiteral("      E-mail enviado para: a@x.com.br;b@y.com.br&ChaveNota=1")));
}

TEST_F(NFCeEnvio, Enviar_OfflineKeySentNormallyIgnoresTheMode) {
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET CHAVE_ACESSO = :K WHERE ID_CUPOM = 9002"),
            params({{QStringLiteral("K"), kChaveOffline}}));
    manager(QStringLiteral("AUTORIZADA"), QStringLiteral("Autorizado o uso da NF-e"));
    nfce->EnviarNFCe(pane, TFormaEmissao{}, teNFCE, kCupom);
    QString arquivo;
    for (const auto& c : service.calls())
        if (c.operation == u"envia") arquivo = c.param(QStringLiteral("arquivo"));
    EXPECT_TRUE(arquivo.trimmed().endsWith(QStringLiteral("SALVAR\r\nignorarmodo=true")) ||
                arquivo.trimmed().endsWith(QStringLiteral("SALVAR\nignorarmodo=true")))
        << arquivo.right(60).toStdString();
}

TEST_F(NFCeEnvio, Enviar_RefusalsSendNothing) {
    const struct {
        const char* nome;
        const char* situacaoCupom;
        int codigo;
        const char* aviso;
    } casos[] = {
        {"in processing", "P", 1,
         "Atenção! Somente é permitido enviar NFCe em Digitação!\r\nUtilize o botão resolver caso tenha NFCe em Processamento."},
        {"contingency without motive", "D", 9, "Atenção! Informe o motivo da Contingência para prosseguir! "},
    };
    for (const auto& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET SITUACAO = :S WHERE ID_CUPOM = 9002"),
                params({{QStringLiteral("S"), QLatin1String(c.situacaoCupom)}}));
        TFormaEmissao forma;
        forma.codigo = c.codigo;
        dialogs.expect(QString::fromUtf8(c.aviso));
        EXPECT_FALSE(nfce->EnviarNFCe(pane, forma, teNFCE, kCupom)) << c.nome;
        dialogs.verify();
        EXPECT_FALSE(operacoes().contains(QStringLiteral("nfce/envia"))) << c.nome;
        EXPECT_EQ(situacao(kCupom), QLatin1String(c.situacaoCupom)) << c.nome;
    }
}

TEST_F(NFCeEnvio, Enviar_AutomaticNumberingAndStandByFailuresAreLoggedNotRaised) {
    respostas[QStringLiteral("modo")] = ([](const FakeManagerService::Call&) {
        return QStringLiteral("NumeroAutomatico=1");
    });
    TRetornoManager r;
    EXPECT_FALSE(nfce->EnviarNFCe(pane, TFormaEmissao{}, teNFCE, kCupom, &r));
    EXPECT_TRUE(r.descricaoRetorno.startsWith(QStringLiteral("Atenção! Operação não permitida!")))
        << r.descricaoRetorno.toStdString();
    EXPECT_TRUE(r.descricaoRetorno.contains(QStringLiteral("O ducumento NFC-e está com numeração")));
    EXPECT_EQ(situacao(kCupom), QStringLiteral("D"));

    respostas[QStringLiteral("modo")] = ([](const FakeManagerService::Call&) {
        return QStringLiteral("NumeroAutomatico=0");
    });
    respostaEnvio = service.exception(QStringLiteral("EspdManNFCeStandByException"), QStringLiteral("Manager em stand-by"));
    manager(QStringLiteral("ENVIADA"), QStringLiteral("Lote em processamento"));
    EXPECT_FALSE(nfce->EnviarNFCe(pane, TFormaEmissao{}, teNFCE, kCupom, &r));
    EXPECT_TRUE(nfce->exceptionStandBy);
    EXPECT_EQ(situacao(kCupom), QStringLiteral("P"));
}

// --- Resend, resolve, discard, disable -------------------------------------------------------

TEST_F(NFCeEnvio, Reenviar_CopiesTheManagersStateOrSendsAgain) {
    const struct {
        const char* nome;
        const char* situacaoCupom;
        const char* ignorado;
        const char* situacaoManager;   // empty: the manager does not know the key
        bool resultado;
        const char* situacaoFinal;
    } casos[] = {
        {"authorised at the manager", "P", "N", "AUTORIZADA", true, "A"},
        {"cancelled at the manager", "A", "N", "CANCELADA", false, "C"},
        {"already cancelled", "C", "N", "CANCELADA", false, "C"},
        {"unknown, ignored coupon", "I", "N", "", false, "B"},
        {"unknown, in processing", "P", "N", "", true, "A"},
    };
    for (const auto& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET SITUACAO = :S, SITUACAO_CUPOM_IGNORADO = :I WHERE ID_CUPOM = 9002"),
                params({{QStringLiteral("S"), QLatin1String(c.situacaoCupom)}, {QStringLiteral("I"), QLatin1String(c.ignorado)}}));
        if (*c.situacaoManager) {
            manager(QString::fromUtf8(c.situacaoManager), QStringLiteral("Situação na SEFAZ"));
            consulta[7] = QStringLiteral("01/12/2026 11:00:00");
        } else {
            consulta.clear();
            // The resend finds nothing, then the send is authorised.
            respostas[QStringLiteral("envia")] = ([this](const FakeManagerService::Call&) {
                manager(QStringLiteral("AUTORIZADA"), QStringLiteral("Autorizado o uso da NF-e"));
                return QStringLiteral("Lote recebido");
            });
        }
        pane->clear();
        EXPECT_EQ(nfce->ReenviarNFCe(pane, TFormaEmissao{}, 0, teNFCE, QStringLiteral("CAIXA"), kCupom), c.resultado) << c.nome;
        EXPECT_EQ(situacao(kCupom), QLatin1String(c.situacaoFinal)) << c.nome;
        if (QLatin1String(c.situacaoManager) == u"CANCELADA") {
            EXPECT_TRUE(
                pane->lines().contains(QStringLiteral("   O Cupom está CANCELADO na SEFAZ e no sistema não. Será feita "
                                                      "a atualização da situação no sistema.")))
                << c.nome;
        }
    }
}

TEST_F(NFCeEnvio, Resolver_FailuresDiscardUnlessStandByAndAlwaysReturnToTyping) {
    const struct {
        const char* nome;
        const char* classe;
        bool descarta;
        bool standBy;
    } casos[] = {
        {"stand-by", "EspdManNFCeStandByException", false, true},
        {"handle not found", "EspdManNFCeHandleNotFoundException", false, false},
        {"other failure", "EspdManNFCeException", true, false},
    };
    for (const auto& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 9002"));
        manager(QStringLiteral("ENVIADA"), QStringLiteral("Lote em processamento"));
        respostaResolve = service.exception(QString::fromLatin1(c.classe), QStringLiteral("Falha ao resolver"));
        const qsizetype antes = service.calls().size();
        QString resposta;
        nfce->exceptionStandBy = false;
        nfce->ResolverNFCe(kChave, pane, resposta, teNFCE, kCupom);
        QStringList ops;
        for (const auto& call : service.calls().mid(antes)) ops << call.operation;
        EXPECT_EQ(ops.contains(QStringLiteral("descarta")), c.descarta) << c.nome;
        EXPECT_EQ(nfce->exceptionStandBy, c.standBy) << c.nome;
        EXPECT_EQ(situacao(kCupom), QStringLiteral("D")) << c.nome;
        EXPECT_FALSE(resposta.isEmpty()) << c.nome;
    }
}

TEST_F(NFCeEnvio, Resolver_AuthorisedAfterTheResolve) {
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 9002"));
    manager(QStringLiteral("ENVIADA"), QStringLiteral("Lote em processamento"));
    respostas[QStringLiteral("resolve")] = ([this](const FakeManagerService::Call&) {
        manager(QStringLiteral("AUTORIZADA"), QStringLiteral("Autorizado o uso da NF-e"));
        return QStringLiteral("Situação: Autorizada");
    });
    QString resposta;
    nfce->ResolverNFCe(kChave, pane, resposta, teNFCE, kCupom);
    EXPECT_EQ(resposta, QStringLiteral("Situacao: Autorizada"));
    EXPECT_EQ(situacao(kCupom), QStringLiteral("A"));
    EXPECT_TRUE(pane->lines().contains(QStringLiteral("   Autorizado o uso da NFCe")));
}

TEST_F(NFCeEnvio, Inutilizar_GrantedIsNotARefusal) {
    const struct {
        const char* resposta;
        bool levanta;
    } casos[] = {
        {"135260000099999|102|Inutilizacao de numero homologado", false},
        {"0|241|Rejeicao: Um numero da faixa ja foi utilizado", true},
        {"0|999|Rejeição: Ano invalido", true},
    };
    for (const auto& c : casos) {
        respostas[QStringLiteral("inutiliza")] = ([&c](const FakeManagerService::Call&) { return QString::fromUtf8(c.resposta); });
        bool levantou = false;
        TRetornoManager r;
        try {
            r = nfce->InutilizarNFCe(QStringLiteral("1"), QStringLiteral("1240"), teNFCE, true, QStringLiteral("Salto"),
                                     QStringLiteral("1242"));
        } catch (const Exception&) {
            levantou = true;
        }
        EXPECT_EQ(levantou, c.levanta) << c.resposta;
        const auto call = service.calls().last();
        EXPECT_EQ(call.param(QStringLiteral("NFIni")), QStringLiteral("1240"));
        EXPECT_EQ(call.param(QStringLiteral("NFFin")), QStringLiteral("1242"));
        EXPECT_EQ(call.param(QStringLiteral("CNPJ")), QStringLiteral("11222333000181"));
        EXPECT_EQ(call.param(QStringLiteral("Ano")).size(), 2);
    }
}

TEST_F(NFCeEnvio, TratarRejeicao_LateOrStandByLeavesTheOfflineResolver) {
    const struct {
        const char* resposta;
        int depois;
    } casos[] = {{"Rejeicao: Data-Hora de Emissao atrasada", 0},
                 {"EXCEPTION|EspdManNFCeStandByException|x", 0},
                 {"Autorizado", 1}};
    for (const auto& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET RESOLVER_CONTINGENCIA_OFFLINE = 1 WHERE ID_CUPOM = 9002"));
        nfce->TratarRejeicaoManagerNFCe(QString::fromUtf8(c.resposta), kCupom);
        EXPECT_EQ(db.value(QStringLiteral("SELECT RESOLVER_CONTINGENCIA_OFFLINE FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 9002")).toInt(),
                  c.depois)
            << c.resposta;
    }
}

// --- Cancellation and printing ---------------------------------------------------------------

TEST_F(NFCeEnvio, Cancelar_OutcomesKeepTheCouponAndTheManagerInStep) {
    const struct {
        const char* nome;
        const char* situacaoAntes;
        bool caixaFechado;
        const char* situacaoManager;
        const char* situacaoDepois;
        bool aborta;
    } casos[] = {
        {"cancelled", "A", false, "CANCELADA", "C", false},
        {"manager still authorised", "A", false, "AUTORIZADA", "A", false},
        {"typing", "D", false, "CANCELADA", "D", false},
        {"cash closed", "A", true, "CANCELADA", "A", true},
    };
    // The manager answers in its own time: nobody's writes wait on the call.
    respostas[QStringLiteral("cancela")] = ([](const FakeManagerService::Call&) {
        EXPECT_FALSE(db::Database::anyInTransaction()) << "the manager is called with every workstation's writes held";
        return QStringLiteral("135260000077777|135|Evento registrado & vinculado");
    });
    for (const auto& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET SITUACAO = :S, CANCELAMENTO_PROTOCOLO = NULL WHERE ID_CUPOM = 9002"),
                params({{QStringLiteral("S"), QLatin1String(c.situacaoAntes)}}));
        db.exec(QStringLiteral("DELETE FROM ZELTA_PDV.FECHAMENTO"));
        if (c.caixaFechado)
            db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, DATA_FECHAMENTO)"
                                   " VALUES (1, 11, SYSDATE + 1)"));
        manager(QString::fromUtf8(c.situacaoManager), QStringLiteral("Situação na SEFAZ"));
        if (QLatin1String(c.situacaoAntes) != u"A")
            dialogs.expect(QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal de consumidor eletrônica "
                                          "na situação \"Autorizada\"!"));
        if (c.caixaFechado)
            dialogs.expect(QStringLiteral("Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado."));
        pane->clear();
        bool abortou = false;
        try {
            nfce->CancelarNFCe(kChave, QStringLiteral("Cliente desistiu & saiu"), teNFCE, QStringLiteral("GERENTE"), pane, kCupom);
        } catch (const Abort&) {
            abortou = true;
        }
        dialogs.verify();
        EXPECT_EQ(abortou, c.aborta) << c.nome;
        EXPECT_EQ(situacao(kCupom), QLatin1String(c.situacaoDepois)) << c.nome;
        if (QLatin1String(c.nome) == u"manager still authorised") {
            const qsizetype i = pane->lines().indexOf(QStringLiteral("      Evento registrado & vinculado"));
            ASSERT_GE(i, 0);
            EXPECT_EQ(pane->lineColor(int(i)), ui::colors::clRed);
        }
        if (QLatin1String(c.nome) == u"cancelled") {
            EXPECT_EQ(db.value(QStringLiteral("SELECT CANCELAMENTO_PROTOCOLO FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 9002")).toString(),
                      QStringLiteral("135260000077777"));
            // Each value is a field of its own: the "&" stays in the justification.
            const auto call = service.calls()[service.calls().size() - 2];
            EXPECT_EQ(call.operation, QStringLiteral("cancela"));
            EXPECT_EQ(call.param(QStringLiteral("Justificativa")), QStringLiteral("Cliente desistiu & saiu"));
            EXPECT_EQ(call.param(QStringLiteral("ChaveNota")), kChave);
        }
    }
}

TEST_F(NFCeEnvio, Imprimir_ByPrintFormAndKind) {
    respostas[QStringLiteral("imprime")] = ([](const FakeManagerService::Call&) { return QStringLiteral("OK"); });
    service.on(QString(), QStringLiteral("printmanager"), [](const FakeManagerService::Call&) { return QStringLiteral("OK"); });
    const struct {
        const char* forma;
        const char* tipo;
        const char* operacao;   // empty: nothing printed here
    } casos[] = {
        {"E", "R", "imprime"}, {"E", "I", ""}, {"P", "R", "printmanager"}, {"P", "I", ""}, {"X", "R", ""},
    };
    for (const auto& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.PDV SET FORMA_IMPRESSAO = :F WHERE SEQUENCIAL_PDV = 11"),
                params({{QStringLiteral("F"), QLatin1String(c.forma)}}));
        nfce->setarParametrosEDocNFCe(1, tcDBE, oePDV, 11);
        const qsizetype antes = service.calls().size();
        QString resposta;
        nfce->ImprimirNFe_NFCeManagerEdoc(QStringLiteral("9002"), kChave, resposta, QString::fromLatin1(c.tipo), teNFCE);
        QStringList ops;
        for (const auto& call : service.calls().mid(antes))
            if (call.operation != u"modo") ops << call.operation;
        EXPECT_EQ(ops, *c.operacao ? QStringList{QString::fromLatin1(c.operacao)} : QStringList{})
            << c.forma << c.tipo;
        if (QLatin1String(c.operacao) == u"imprime") {
            const auto call = service.calls().last();
            EXPECT_EQ(call.param(QStringLiteral("Impressora")), QStringLiteral("Caixa1"));
            EXPECT_EQ(call.param(QStringLiteral("TextoLivre")), QStringLiteral("SEGUNDA VIA"));
            EXPECT_EQ(call.param(QStringLiteral("ModoImpressao")), QStringLiteral("impressora"));
        }
        if (QLatin1String(c.operacao) == u"printmanager") {
            const auto call = service.calls().last();
            EXPECT_EQ(call.param(QStringLiteral("chave")), kChave);
            EXPECT_EQ(call.param(QStringLiteral("Visao")), QStringLiteral("TspdNFCe"));
            EXPECT_EQ(call.param(QStringLiteral("grupo")), QStringLiteral("Frigo"));
        }
    }
}

TEST_F(NFCeEnvio, RecuperarXML_WithoutAuthorisedXmlCreatesNoFile) {
    respostas[QStringLiteral("consulta")] = ([](const FakeManagerService::Call&) { return QString(); });
    nfce->RecuperarXMLNFCe(kChave, pane, teNFCE, kCupom);
    EXPECT_TRUE(pane->lines().contains(QStringLiteral("     Não foi possível recuperar o xml.")));
    EXPECT_FALSE(QFile::exists(nfce->arquivoTemporario(kChave, QStringLiteral(".xml"))));

    respostas[QStringLiteral("consulta")] = ([](const FakeManagerService::Call&) {
        return QStringLiteral("<![CDATA[<nfeProc versao=\"4.00\"><NFe/></nfeProc>]]>");
    });
    dialogs.expect(QStringLiteral("Deseja visualizar o arquivo XML referente ao cupom nº 9002?"), ui::mrNo);
    nfce->RecuperarXMLNFCe(kChave, pane, teNFCE, kCupom);
    dialogs.verify();
    QFile xml(nfce->arquivoTemporario(kChave, QStringLiteral(".xml")));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    EXPECT_EQ(xml.readAll(), QByteArray("<nfeProc versao=\"4.00\"><NFe/></nfeProc>"));
}

TEST_F(NFCeEnvio, RecuperarXML_ACouponWithoutKeyIsToldAndNothingIsAsked) {
    const qsizetype antes = service.calls().size();
    nfce->RecuperarXMLNFCe(QStringLiteral("  "), pane, teNFCE, kCupom);
    EXPECT_EQ(pane->lines(), QStringList{QStringLiteral("   Não existe chave gerada para recuperar o xml.")});
    EXPECT_EQ(service.calls().size(), antes);
}

} // namespace
} // namespace zelta::test
