#include "tests/layouts/NotaAvulsaHistoria.h"

namespace zelta::test {

void NotaAvulsaTest::SetUp() {
    LayoutTest::SetUp();
    for (const char* sql : {
             "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, SIF) VALUES (4, 'GLACEN ALIMENTOS S.A. "
             "UNIDADE RAVELO', 'MT', '1234')",
             "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, SIF) VALUES (5, 'GLACEN ALIMENTOS S.A. "
             "UNIDADE TAVESSO', 'MS', '2201')",
             "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, SIF) VALUES (7, 'GLACEN ALIMENTOS S.A. "
             "UNIDADE CORUMBA', 'MS', '4470')",
             "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, SIF) VALUES (15, 'FRIGORIFICO QUINZE "
             "LTDA', 'GO', '0915')",
             "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE, TIPO_ENTIDADE, CPF_CNPJ, "
             "RG_INSCRICAO, ENDERECO, NUMERO, BAIRRO, CIDADE, CEP, UF, FONE) "
             "VALUES (7301, 'CASA DE CARNES BOM CORTE LTDA', 7301, 'J', '11.222.333/0001-81', '13.456.789-0', 'RUA DAS "
             "PALMEIRAS', '455', 'CENTRO', 'CAMPO GRANDE', '79002-100', 'MS', '(67) 3321-4455')",
             "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE, TIPO_ENTIDADE, CPF_CNPJ, ENDERECO, "
             "NUMERO, CIDADE, UF) "
             "VALUES (7302, 'HONG KONG MEAT TRADING LTD', 7302, 'E', '', 'NATHAN ROAD', '88', 'HONG KONG', 'EX')",
             "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, ID_ENTIDADE, TIPO_PESSOA, CGC, UF) "
             "VALUES (7301, 'BOM CORTE', 'CASA DE CARNES BOM CORTE LTDA', 7301, 'J', '11222333000181', 'MS')",
             "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, ID_ENTIDADE, TIPO_PESSOA, CGC, UF) "
             "VALUES (7302, 'HONG KONG', 'HONG KONG MEAT TRADING LTD', 7302, 'E', '', 'EX')",
             "INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, RAZAO_SOCIAL, SEQUENCIAL_TRANSPORTADORA, "
             "CGC, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, CIDADE, UF) "
             "VALUES (7401, 'TRANSPORTADORA PANTANAL FRIO LTDA', 7401, '52.318.467/0001-88', '28.334.120-7', 'AV DUQUE "
             "DE CAXIAS', '2210', 'CAMPO GRANDE', 'MS')",
             "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (71, 'VENDA')",
             "INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, DESCRICAO) VALUES (5101, "
             "'VENDA', 'VENDA DE PRODUCAO DO ESTABELECIMENTO')",
             "INSERT INTO ZELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE) VALUES (1, 'DUP')",
         })
        db.exec(QString::fromUtf8(sql));
    for (int empresa : {4, 5, 7, 15}) sequencia(empresa, 5000);
}

void NotaAvulsaTest::nota(int seq, int empresa, double numero, const char* situacao, int cliente) {
    db.exec(
        QStringLiteral(
            "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
            "CODIGO_CLIENTE, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, DATA_EMISSAO, DATA_SAIDA, TOTAL_PRODUTOS, "
            "VALOR_TOTAL, "
            "FRETE, TIPO_FRETE, DESPESAS_ACESSORIAS, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, PESO_BRUTO, PESO_LIQUIDO, "
            "PLACA_VEICULO, SITUACAO, ORIGEM, VALOR_IPI) "
            "VALUES (:S, :E, :N, '1', :C, 71, 7401, DATE '2026-12-10', DATE '2026-12-11', 4817.63, 4905.18, 87.55, "
            "'F', "
            "0, 38, 'CAIXAS', 1012.4, 988.7, 'HTR4B17', :SIT, 'M', 0)"),
        params({{QStringLiteral("S"), seq},
                {QStringLiteral("E"), empresa},
                {QStringLiteral("N"), numero},
                {QStringLiteral("C"), cliente},
                {QStringLiteral("SIT"), QString::fromLatin1(situacao)}}));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                       "CODIGO_TIPO_IMPOSTO, "
                       "CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, "
                       "OBSERVACOES) VALUES (:S, :S, 1, 1, 5101, 4817.63, 12, 578.12, 'VENDA NO ESTADO')"),
        params({{QStringLiteral("S"), seq}}));
}

void NotaAvulsaTest::item(int nota, int seq, const QString& descricao, double quantidade, double peso, double unitario,
                          double total, double icms, double ipi) {
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
                       "CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, ICMS, IPI, "
                       "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_UNIDADE_MEDIDA) "
                       "VALUES (:Q, :N, :P, :D, :QT, :PE, :U, :T, :I, :IPI, '000', 'KG')"),
        params({{QStringLiteral("Q"), nota * 100 + seq},
                {QStringLiteral("N"), nota},
                {QStringLiteral("P"), 1000 + seq},
                {QStringLiteral("D"), descricao},
                {QStringLiteral("QT"), quantidade},
                {QStringLiteral("PE"), peso},
                {QStringLiteral("U"), unitario},
                {QStringLiteral("T"), total},
                {QStringLiteral("I"), icms},
                {QStringLiteral("IPI"), ipi}}));
}

void NotaAvulsaTest::itens(int nota, int n) {
    for (int i = 1; i <= n; ++i)
        item(nota, i, QStringLiteral("CORTE %1").arg(i, 2, 10, QChar(u'0')), 1, 1.25, 8.2960, 10.37);
}

void NotaAvulsaTest::produtoDoItem(int seq, const QString& observacao, bool loteValidade) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, UTILIZA_LOTE_VALIDADE) "
                           "VALUES (:M, 'INSUMO', :L)"),
            params({{QStringLiteral("M"), 8800 + seq},
                    {QStringLiteral("L"), loteValidade ? QStringLiteral("S") : QStringLiteral("N")}}));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                           "CODIGO_MATERIAL, OBSERVACAO) VALUES (:S, :C, 'INSUMO', :M, :O)"),
            params({{QStringLiteral("S"), 8800 + seq},
                    {QStringLiteral("C"), QString::number(1000 + seq)},
                    {QStringLiteral("M"), 8800 + seq},
                    {QStringLiteral("O"), observacao.isEmpty() ? QVariant() : QVariant(observacao)}}));
}

void NotaAvulsaTest::titulo(int nota, int seq, const QString& numero, const QDate& vencimento, double valor) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, "
                           "SEQUENCIAL_ESPECIE_TITULO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR) "
                           "VALUES (:S, :N, 1, :D, :D, :V)"),
            params({{QStringLiteral("S"), seq},
                    {QStringLiteral("N"), numero},
                    {QStringLiteral("D"), vencimento},
                    {QStringLiteral("V"), valor}}));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                           "SEQUENCIAL_NOTA_SAIDA) VALUES (:S, :N)"),
            params({{QStringLiteral("S"), seq}, {QStringLiteral("N"), nota}}));
}

void NotaAvulsaTest::observacaoCorpo(int nota, const QString& texto) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :O WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
            params({{QStringLiteral("O"), texto}, {QStringLiteral("S"), nota}}));
}

void NotaAvulsaTest::selecao(std::initializer_list<int> notas) {
    db.exec(QStringLiteral("DELETE FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0"));
    for (int n : notas)
        db.exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :N)"),
                params({{QStringLiteral("N"), n}}));
}

void NotaAvulsaTest::limpaNotas() {
    for (const char* t : {"ZELTA_MAT.NOTA_SAIDA", "ZELTA_MAT.ITEM_NOTA_SERVICO", "ZELTA_FIN.TITULO_RECEBER",
                          "ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER", "ZELTA_FIS.TRIBUTACAO_SAIDA"})
        db.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
}

void NotaAvulsaTest::sequencia(int empresa, double ultima) {
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :E"),
            params({{QStringLiteral("E"), empresa}}));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (:E, :U)"),
        params({{QStringLiteral("E"), empresa}, {QStringLiteral("U"), ultima}}));
}

QString NotaAvulsaTest::situacao(int nota) {
    return db
        .value(QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
               params({{QStringLiteral("S"), nota}}))
        .toString();
}

double NotaAvulsaTest::sequenciaEmpresa(int empresa) {
    return db
        .value(QStringLiteral("SELECT SEQUENCIA_NOTA FROM ZELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :E"),
               params({{QStringLiteral("E"), empresa}}))
        .toDouble();
}

QString NotaAvulsaTest::numeroTitulo(int seq) {
    return db
        .value(
            QStringLiteral("SELECT NUMERO_TITULO FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :S"),
            params({{QStringLiteral("S"), seq}}))
        .toString();
}

} // namespace zelta::test
