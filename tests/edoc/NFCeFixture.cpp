#include "tests/edoc/NFCeFixture.h"

#include "edoc/U_ControleTipoDocumento.h"

namespace zelta::test {

void NFCeTest::SetUp() {
    EdocTest::SetUp();
    RegistraTF_eDoc();
    insereParametrosManager(1, service.port());
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 1);
    janela = dynamic_cast<TF_eDoc*>(ref.janela());
    ASSERT_TRUE(janela);
    nfce = std::make_unique<TEDocNFCe>(*janela);
    base = std::make_unique<QWidget>();
    pane = new ui::LogPane(QStringLiteral("mmFita"), base.get());

    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.EMPRESA (CODIGO_EMPRESA, CGC, RAZAO_SOCIAL)"
                           " VALUES (1, '11.222.333/0001-81', 'Frigorífico Pantanal Ltda')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO,"
                           " EDOC_USUARIO, EDOC_SENHA, EDOC_DELIMITADOR, EDOC_MOTIVOS_CONTINGENCIA, VERSAO_XML_NFCE,"
                           " VERSAO_XML, SAT_DELIMITADOR, CNPJ_SOFTWARE_HOUSE, SAT_VERSAO, SAT_ID_MODELO_DOCUMENTO)"
                           " VALUES (1, '127.0.0.1', :PORTA, 'Frigo', 'edoc', 'S3nh@', '|',"
                           " 'Sem internet;Queda de energia; ;', '4.00', '4.00', '|', '16716114000172', '0.07', 3)"),
            params({{QStringLiteral("PORTA"), QString::number(service.port())}}));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.PARAMETROS_VENDA (CODIGO_EMPRESA, SERIE) VALUES (1, '2')"));
    const char* pdvs[] = {
        "(11, 1, 1, 1, 'ONLINE', '1', 'Caixa1', 'E', '1')",
        "(12, 1, 2, 1, 'ONLINE', '1', 'Caixa2', 'P', '1')",
        "(13, 1, 3, 0, 'ONLINE', '1', 'Caixa3', 'E', '1')",
        "(21, 2, 1, 1, 'ONLINE', '1', 'Loja', 'E', '1')",
    };
    for (const char* pdv : pdvs)
        db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, NUMERO_PDV, ATIVO,"
                               " MODO_INTEGRACAO, TIPO_EMISSAO, NFCE_IMPRESSORA, FORMA_IMPRESSAO, SERIE_NOTA) VALUES ") +
                QLatin1String(pdv));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, NUMERO_CUPOM, SITUACAO,"
                           " SEQUENCIAL_PDV, CHAVE_ACESSO, CRIACAO_DATA, CRIACAO_USER, DATA_EMISSAO, SERIE, VALOR_TOTAL)"
                           " VALUES (9001, 1, 1234, 'A', 11, '35261211222333000181650010000012341000012341',"
                           " TRUNC(SYSDATE) - 1, 'CAIXA', SYSDATE - 1, '1', 87.40)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO,"
                           " CODIGO_FORMA_PGTO_SEFAZ, ATIVO) VALUES (1, 'Cartão de crédito', '03', 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO,"
                           " CODIGO_FORMA_PGTO_SEFAZ, ATIVO) VALUES (2, 'Crédito loja', '05', 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM,"
                           " ID_FORMA_PAGAMENTO, VALOR, RECEBIMENTO_ENVIADO) VALUES (1, 9001, 1, 50, 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM,"
                           " ID_FORMA_PAGAMENTO, VALOR, RECEBIMENTO_ENVIADO) VALUES (2, 9001, 2, 37.40, 1)"));
}

void NFCeTest::TearDown() {
    nfce.reset();
    base.reset();
    if (janela) delete janela.data();
    EdocTest::TearDown();
}

QString NFCeTest::situacao(double idCupom) {
    return db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = :ID"),
                    params({{QStringLiteral("ID"), idCupom}}))
        .toString();
}

} // namespace zelta::test
