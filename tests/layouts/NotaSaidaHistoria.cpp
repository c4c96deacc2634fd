#include "tests/layouts/NotaSaidaHistoria.h"

#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace zelta::test {

void NotaSaidaHistoria::SetUp() {
    LayoutTest::SetUp();
    const int atual = EmpresaAtual();
    for (const char* sql : {
             "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, RAMO_ATIVIDADE) VALUES (5, 'FRIGORIFICO FREZZO', 'SP', 'FRIG')",
             "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, RAMO_ATIVIDADE) VALUES (6, 'FREZZO QUIMICA', 'SP', 'FRIG')",
             "INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (5, 1000)",
             "INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (6, 2000)",
             "INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, SERIE, PERCENTUAL_BASE, IMPRIME_FRETE_NOTA) VALUES (5, '1', 0, 0)",
             "INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, SERIE, PERCENTUAL_BASE, IMPRIME_FRETE_NOTA) VALUES (6, '2', 0, 0)",
             "INSERT INTO ZELTA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, PORTA_IMPRESSORA) VALUES (3, 'LPT3')",
             "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE, VALIDA_SUFRAMA) VALUES (1, 'VENDA', '1', 'NF', 1)",
             "INSERT INTO ZELTA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'SAO PAULO', 3)",
             "INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES (5101, 'VENDA DE PRODUCAO DO ESTABELECIMENTO')",
             "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, CNPJ, TIPO_PESSOA, UF, CIDADE, ENDERECO, NUMERO, BAIRRO, CEP, INSCRICAO_ESTADUAL) "
             "VALUES (901, 'MERCADO BOA CARNE LTDA', 'MERCADO BOA CARNE LTDA', '11222333000181', 'J', 'SP', 'CAMPINAS', 'RUA DAS FLORES', '120', 'CENTRO', '13010-000', '244.123.456.119')",
             "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, CNPJ, TIPO_PESSOA, UF, CIDADE, ENDERECO, NUMERO, BAIRRO, CEP) "
             "VALUES (902, 'HONG KONG MEAT TRADING', 'HONG KONG MEAT TRADING CO', NULL, 'E', 'EX', 'HONG KONG', 'QUEENS ROAD', '88', 'CENTRAL', NULL)",
             "INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, SEQUENCIAL_TRANSPORTADORA, NOME, RAZAO_SOCIAL, CGC, ENDERECO, NUMERO, CIDADE, UF, INSCRICAO_ESTADUAL) "
             "VALUES (1, 1, 'RAPIDO', 'TRANSPORTES RAPIDO LTDA', '22333444000155', 'AV BRASIL', '900', 'JUNDIAI', 'SP', '407.000.111.222')",
             "INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO) VALUES (77, 5, 'ABC1D23')",
             "INSERT INTO ZELTA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, ALIQUOTA, REDUCAO, CODIGO_SITUACAO_TRIBUTARIA) VALUES (1, 1, 1, 3, 12, 0, '000')",
             "UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = 0, TABELA_PAUTA = 50",
             "INSERT INTO ZELTA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (50, 1, 25)",
             "INSERT INTO ZELTA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (50, 2, 20)",
         })
        db.exec(QString::fromUtf8(sql));
    if (atual != 5 && atual != 6)
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, SERIE, PERCENTUAL_BASE, IMPRIME_FRETE_NOTA) VALUES (:E, '9', 0, 0)"),
                params({{QStringLiteral("E"), atual}}));
    // Twenty products, each in one of nine fiscal classifications.
    for (int i = 1; i <= 20; ++i) {
        const int classe = (i - 1) % 9 + 1;
        if (i <= 9)
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CLASSIFICACAO) "
                                   "VALUES (:I, :N, :C)"),
                    params({{QStringLiteral("I"), classe}, {QStringLiteral("N"), QStringLiteral("0201100%1").arg(classe)},
                            {QStringLiteral("C"), QStringLiteral("C%1").arg(classe)}}));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_FATURAMENTO, "
                               "ID_CLASSIFICACAO_FISCAL, CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS) VALUES (:I, :C, :D, :D, :K, 'KG', 1)"),
                params({{QStringLiteral("I"), i}, {QStringLiteral("C"), QString::number(1000 + i)},
                        {QStringLiteral("D"), QStringLiteral("CORTE BOVINO %1").arg(i)}, {QStringLiteral("K"), classe}}));
    }
    janela = std::make_unique<TF_Nota_Faturada>();
    janela->romaneio = 77;
    janela->FormShow();
    servicos.ports[QStringLiteral("LPT1")] = QStringLiteral("file:/tmp/lpt1");
    servicos.ports[QStringLiteral("LPT3")] = QStringLiteral("file:/tmp/lpt3");
}

void NotaSaidaHistoria::TearDown() {
    F_Nota_Faturada = nullptr;
    janela.reset();
    LayoutTest::TearDown();
}

int NotaSaidaHistoria::nota(const Nota& n) {
    const double total = n.itens * 200.0;
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO, "
                           "CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO) VALUES (:S, :E, :P, 1, :C, 77)"),
            params({{QStringLiteral("S"), n.seq}, {QStringLiteral("E"), n.empresa}, {QStringLiteral("P"), 5000 + n.seq},
                    {QStringLiteral("C"), n.cliente}}));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                           "CODIGO_CLIENTE, SITUACAO, ESPECIE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_PEDIDO, DATA_EMISSAO, DATA_SAIDA, "
                           "TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, TIPO_FRETE, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, MARCA, PESO_BRUTO, "
                           "PESO_LIQUIDO, SEQUENCIAL_TRANSPORTADORA) "
                           "VALUES (:S, :N, :E, 77, :C, :SIT, 'NF', 1, :S, TO_DATE('10/12/2026', 'DD/MM/YYYY'), TO_DATE('11/12/2026', 'DD/MM/YYYY'), :T, :T, 0, 'C', :Q, "
                           "'CAIXAS', 'FREZZO', :PB, :PL, 1)"),
            params({{QStringLiteral("S"), n.seq}, {QStringLiteral("N"), n.numero}, {QStringLiteral("E"), n.empresa},
                    {QStringLiteral("C"), n.cliente},
                    {QStringLiteral("SIT"), n.situacao.isEmpty() ? QVariant() : QVariant(n.situacao)},
                    {QStringLiteral("T"), total}, {QStringLiteral("Q"), n.itens},
                    {QStringLiteral("PB"), n.itens * 10.5}, {QStringLiteral("PL"), n.itens * 10.0}}));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
                           "CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES) "
                           "VALUES (:S, :S, 1, 1, 5101, :T, 12, :I, 'VENDA NO ESTADO')"),
            params({{QStringLiteral("S"), n.seq}, {QStringLiteral("T"), total}, {QStringLiteral("I"), total * 0.12}}));
    for (int k = 0; k < n.itens; ++k)
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
                               "QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO, ALIQUOTA_IPI, VALOR_IPI) VALUES (:I, :S, :P, 2, 10, 20, 0, 0, 0)"),
                params({{QStringLiteral("I"), n.seq * 100 + k}, {QStringLiteral("S"), n.seq}, {QStringLiteral("P"), k % 20 + 1}}));
    return n.seq;
}

void NotaSaidaHistoria::seleciona(std::initializer_list<int> seqs) {
    LimpaClausulaIn(0);
    for (int s : seqs)
        InsereClausulaIn(0, s);
}

void NotaSaidaHistoria::executa(LayoutNotaSaidaFn layout) {
    F_Nota_Faturada = janela.get();
    layout(&F_Nota_Faturada);
}

QString NotaSaidaHistoria::estado(int seq) {
    return render(db.rows(QStringLiteral("SELECT NVL(N.SITUACAO, '-'), NVL(N.SERIE, '-'), N.NOTA_SAIDA, "
                                         "NVL(TO_CHAR(P.DATA_IMPRESSAO_NOTA, 'DD/MM'), '-') "
                                         "  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_VEN.PEDIDO P "
                                         " WHERE N.SEQUENCIAL_NOTA_SAIDA = :S AND P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"),
                          params({{QStringLiteral("S"), seq}})));
}

void NotaSaidaHistoria::confereGolden(const QString& nome) {
    const QString feito = paginas(documento());
    const QString esperado = golden(nome);
    if (feito != esperado) {
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/layouts");
        QDir().mkpath(pasta);
        QFile f(pasta + u'/' + nome);
        if (f.open(QIODevice::WriteOnly))
            f.write(feito.toUtf8());
    }
    EXPECT_EQ(feito.toStdString(), esperado.toStdString()) << nome.toStdString();
}

} // namespace zelta::test
