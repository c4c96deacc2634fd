#include "tests/layouts/NotaEntradaHistoria.h"

#include "platform/print/PageRenderer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace zelta::test {

void NotaEntradaTest::SetUp() {
    LayoutTest::SetUp();
    for (const char* sql : {
             "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE, TIPO_ENTIDADE, CPF_CNPJ, RG_INSCRICAO, "
             "ENDERECO, NUMERO, BAIRRO, CIDADE, CEP, UF, FONE) VALUES (7701, 'COOPERATIVA AGROPECUARIA VALE DO GUAPORE', "
             "7701, 'J', '11.222.333/0001-81', '13.492.117-6', 'RODOVIA BR 364', 'KM 12', 'DISTRITO INDUSTRIAL', "
             "'CACERES', '78200-000', 'MT', '(65) 3223-9087')",
             "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, ID_ENTIDADE) VALUES (7701, 'COOPERATIVA', 7701)",
             "INSERT INTO ZELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (7701, 'COOPERATIVA', 7701)",
             "INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, RAZAO_SOCIAL, SEQUENCIAL_TRANSPORTADORA, CGC, "
             "INSCRICAO_ESTADUAL, ENDERECO, NUMERO, CIDADE, UF, PLACA_VEICULO) VALUES (7702, 'RODOVIARIO PANTANEIRO LTDA', "
             "7702, '52318467000188', '13.556.120-4', 'AV SAO LUIZ', '1500', 'CACERES', 'MT', 'QBR4F21')",
             "INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) SELECT 1101, "
             "'COMPRA PARA INDUSTRIALIZACAO OU PRODUCAO RURAL' FROM DUAL WHERE NOT EXISTS "
             "(SELECT 1 FROM ZELTA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = 1101)",
             "INSERT INTO ZELTA_MAT.CATEGORIA_NOTA_ENTRADA (CODIGO_CATEGORIA, DESCRICAO) VALUES (77, 'COMPRA')",
             "INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CLASSIFICACAO) "
             "VALUES (7703, '02013000', 'B')",
             "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, ID_CLASSIFICACAO_FISCAL) VALUES (7711, 'ITEM', 7703)",
             "INSERT INTO ZELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE) VALUES (1, 'TIT')",
         })
        db.exec(QString::fromUtf8(sql));
    for (int empresa : {2, 3, 4, 5, 10})
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) SELECT :E, 'EMPRESA', 'MT' "
                               "FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E)"),
                params({{QStringLiteral("E"), empresa}}));
}

void NotaEntradaTest::nota(int seq, int empresa, int numero, bool transportadora) {
    db.exec(QStringLiteral(
                "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, CODIGO_CLIENTE, "
                "CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, SEQUENCIAL_TRANSPORTADORA, CODIGO_NATUREZA_OPERACAO, "
                "DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, ESPECIE_VOLUMES, PESO_BRUTO, PESO_LIQUIDO) "
                "VALUES (:S, :E, :N, 7701, 7701, 77, :T, 1101, DATE '2026-12-09', DATE '2026-12-10', 0, 0, 37.15, "
                "'CAIXAS', 1873.4, 1790.6)"),
            params({{QStringLiteral("S"), seq}, {QStringLiteral("E"), empresa}, {QStringLiteral("N"), numero},
                    {QStringLiteral("T"), transportadora ? QVariant(7702) : QVariant()}}));
}

void NotaEntradaTest::item(int nota, int seq, const QString& descricao, double quantidade, const QString& unidade,
                           double unitario, double total, double aliquota) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                           "CODIGO_MATERIAL, QUANTIDADE_UND, UNIDADE_ENTRADA, VALOR_UNITARIO_ITEM, VALOR_TOTAL, "
                           "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, DETALHES, BASE_ICMS, VALOR_ICMS, VALOR_IPI) "
                           "VALUES (:S, :N, 7711, :Q, :U, :V, :T, '090', :A, :D, :T, ROUND(:T * :A / 100, 2), 0)"),
            params({{QStringLiteral("S"), seq}, {QStringLiteral("N"), nota}, {QStringLiteral("Q"), quantidade},
                    {QStringLiteral("U"), unidade}, {QStringLiteral("V"), unitario}, {QStringLiteral("T"), total},
                    {QStringLiteral("A"), aliquota}, {QStringLiteral("D"), descricao}}));
}

void NotaEntradaTest::itens(int nota, int n) {
    db.exec(QStringLiteral("DELETE ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
            params({{QStringLiteral("N"), nota}}));
    for (int i = 1; i <= n; ++i)
        item(nota, nota * 100 + i, QStringLiteral("ITEM %1").arg(i, 2, 10, QChar(u'0')), 1.25, QStringLiteral("KG"),
             23.47, 29.34, 12);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = (SELECT NVL(SUM(VALOR_TOTAL), 0) FROM "
                           "ZELTA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :N) WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
            params({{QStringLiteral("N"), nota}}));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = TOTAL_PRODUTOS + FRETE "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
            params({{QStringLiteral("N"), nota}}));
}

void NotaEntradaTest::parcela(int nota, int seq, const QString& numero, const QDate& vencimento, double valor) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_NOTA_ENTRADA, "
                           "SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, DATA_VENCIMENTO, VALOR) VALUES (:S, :N, 1, :T, :D, :V)"),
            params({{QStringLiteral("S"), seq}, {QStringLiteral("N"), nota}, {QStringLiteral("T"), numero},
                    {QStringLiteral("D"), vencimento}, {QStringLiteral("V"), valor}}));
}

void NotaEntradaTest::parcelas(int nota, int n) {
    db.exec(QStringLiteral("DELETE ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
            params({{QStringLiteral("N"), nota}}));
    for (int i = 1; i <= n; ++i)
        parcela(nota, nota * 10 + i, QStringLiteral("P%1").arg(i), QDate(2027, 1, 10).addMonths(i - 1), 1000 * i + 0.37);
}

void NotaEntradaTest::observacao(int nota, const QString& texto) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET OBSERVACOES = :O WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
            params({{QStringLiteral("O"), texto.isEmpty() ? QVariant() : QVariant(texto)}, {QStringLiteral("N"), nota}}));
}

void NotaEntradaTest::valorTotal(int nota, double valor) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = :V WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
            params({{QStringLiteral("V"), valor}, {QStringLiteral("N"), nota}}));
}

QString NotaEntradaTest::marca(int nota) {
    return db.value(QStringLiteral("SELECT USO_INTERNO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                    params({{QStringLiteral("N"), nota}}))
        .toString();
}

QString NotaEntradaTest::letras(int n) {
    QString texto;
    for (int i = 0; i < n; ++i) texto += QChar(u'A' + i % 26);
    return texto;
}

void NotaEntradaTest::guarda(int pagina, const QString& nome) {
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/layouts");
    QDir().mkpath(pasta);
    EXPECT_TRUE(print::PageRenderer::toImage(impressora.documento().page(pagina), 60).save(pasta + u'/' + nome));
}

void NotaEntradaTest::falhaLeituraEmpresa() {
    stopLibrary();
    falha = std::make_unique<ConexaoComFalha>(db.connection(), QStringLiteral("codigo_empresa from zelta_mat.nota_entrada"));
    startLibrary(*falha);
}

void NotaEntradaTest::confere(const QString& nome) {
    const QString impresso = paginas(impressora.documento());
    const QString esperado = golden(nome);
    EXPECT_EQ(impresso, esperado) << nome.toStdString();
    if (impresso == esperado) return;
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/layouts");
    QDir().mkpath(pasta);
    QFile f(pasta + u'/' + nome + QStringLiteral(".actual"));
    if (f.open(QIODevice::WriteOnly)) f.write(impresso.toUtf8());
}

QString NotaEntradaTest::em(int pagina, int l, int c, int n) {
    return linha(impressora.documento(), pagina, l).mid(c - 1, n);
}

} // namespace zelta::test
