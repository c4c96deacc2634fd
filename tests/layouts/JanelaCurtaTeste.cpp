#include "tests/layouts/JanelaCurtaTeste.h"

#include "platform/print/PageRenderer.h"
#include "platform/ui/DataControls.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace zelta::test {

void JanelaCurta::SetUp() {
    LayoutTest::SetUp();
    f = std::make_unique<layouts::TF_CertificadoInspecao>();
    f->RDprint1.TamanhoQteLinhas = 51;
    f->RDprint1.TamanhoQteColunas = 160;
    f->edSerie->setText(QStringLiteral("1"));
    f->edGrau1->setText(QStringLiteral("-12"));
    f->edGrau2->setText(QStringLiteral("C"));
    f->edVias->setValue(3);
    f->ZozazoDateTimeEdit3->setTime(QTime(18, 40));
    f->edit_data_emissao->setDate(QDate(2026, 12, 9));
    f->ZozazoRadioGroup1->setItemIndex(1);
    f->NumeroDocumento = 5120;
    metodoC(false);
    sifs(0);
}

void JanelaCurta::TearDown() {
    f.reset();
    LayoutTest::TearDown();
}

void JanelaCurta::metodoC(bool sim) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CALCULO_FATURAMENTO = :M"),
            params({{QStringLiteral("M"), sim ? QVariant(QStringLiteral("METODO_C")) : QVariant()}}));
}

void JanelaCurta::relatorio(int n, const QString& observacao, const QString& validade, int primeiraComValidade) {
    QStringList partes;
    for (int i = 1; i <= n; ++i)
        partes << QStringLiteral("SELECT 'CARNE BOVINA RESFRIADA %1' DESCRICAO, %2 PESO, %3 QUANTIDADE, 'CX' NATUREZA_VOLUME, "
                                 "'MERCADO CENTRAL LTDA' CONSIGNATARIO, 'CAMPINAS - SP' DESTINO, 'FRIGORIFICO SERRA S/A' "
                                 "REMETENTE, 'SERRA TRANSPORTES' EMBARCADOR, '4471' NOTAS, 'SERRA AZUL' MARCA, "
                                 "'CACERES - MT' PONTO_EMBARQUE, '' ESTABELECIMENTO_ORIGEM, '2601' SIF, "
                                 "'CAMINHAO BAU' MEIO_TRANSPORTE, 'LAC-778' NUMERO_LACRE, '06:45' HORA_LACRE, :O OBSERVACAO_CERTIFICADO, "
                                 "'QBS4A19' PLACA_VEICULO, 'CACERES' CIDADE, CASE WHEN %4 = 1 THEN :V ELSE '' END PRODUCAO_VALIDADE_PRODUTO FROM DUAL")
                      .arg(i, 2, 10, QChar(u'0'))
                      .arg(137.415 * i, 0, 'f', 3)
                      .arg(3.25 * i, 0, 'f', 2)
                      .arg(i >= primeiraComValidade ? 1 : 0);
    if (partes.isEmpty())
        partes << QStringLiteral("SELECT 'X' DESCRICAO, 0 PESO, 0 QUANTIDADE, '' NATUREZA_VOLUME, '' CONSIGNATARIO, '' DESTINO, "
                                 "'' REMETENTE, '' EMBARCADOR, '' NOTAS, '' MARCA, '' PONTO_EMBARQUE, '' ESTABELECIMENTO_ORIGEM, "
                                 "'' SIF, '' MEIO_TRANSPORTE, '' NUMERO_LACRE, '' HORA_LACRE, :O OBSERVACAO_CERTIFICADO, '' PLACA_VEICULO, "
                                 "'' CIDADE, :V PRODUCAO_VALIDADE_PRODUTO FROM DUAL WHERE 1 = 0");
    QString sql = partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1");
    if (!parte.isEmpty())
        for (const char* nome : {"MERCADO CENTRAL LTDA", "CAMPINAS - SP", "FRIGORIFICO SERRA S/A", "SERRA TRANSPORTES"})
            sql.replace(u'\'' + QString::fromLatin1(nome) + u'\'', u'\'' + parte + u'\'');
    f->Q_Relatorio.close();
    f->Q_Relatorio.open(sql, {{QStringLiteral("O"), observacao}, {QStringLiteral("V"), validade}});
    f->iniciaImpressao(parte.isEmpty() ? QStringLiteral("MERCADO CENTRAL LTDA") : parte,
                       parte.isEmpty() ? QStringLiteral("CAMPINAS - SP") : parte);
}

void JanelaCurta::sifs(int n) {
    QStringList partes;
    for (int i = 1; i <= n; ++i) partes << QStringLiteral("SELECT '%1' SIF FROM DUAL").arg(2600 + i);
    if (partes.isEmpty()) partes << QStringLiteral("SELECT '0' SIF FROM DUAL WHERE 1 = 0");
    f->Q_SIF.close();
    f->Q_SIF.sql().setText(partes.join(QStringLiteral(" UNION ALL ")));
}

void JanelaCurta::selecao(const QVariant& comestivel) {
    for (const char* sql : {
             "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, RAMO_ATIVIDADE, SIF, MUNICIPIO) "
             "VALUES (41, 'FRIGORIFICO SERRA S/A', 'MT', 'FRIG', 2601, 'CACERES')",
             "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (1, 41)",
             "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (101, 1, 10)",
             "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1011, 101)",
             "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1012, 101)",
             "INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) VALUES (1, 1011, '2601')",
             "INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) VALUES (2, 1012, '4410')",
             "DELETE FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0",
             "INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 1)",
         })
        db.exec(QString::fromUtf8(sql));
    if (comestivel.isValid()) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, COMESTIVEL) "
                               "VALUES (10, '10', 'CORTE', :C)"),
                params({{QStringLiteral("C"), comestivel}}));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) "
                               "VALUES (1, 41, 1)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                               "SEQUENCIAL_PRODUTO) VALUES (1, 1, 10)"));
    }
}

void JanelaCurta::parametros(const QVariant& dados, const QVariant& frete) {
    f->Q_Verifica_Imprime_Dados.close();
    f->Q_Verifica_Imprime_Dados.open(QStringLiteral("SELECT :D IMPRIME_DADOS_CERTIFICADO, :F SOMA_FRETE_NOTA FROM DUAL"),
                                     {{QStringLiteral("D"), dados}, {QStringLiteral("F"), frete}});
}

const print::Document& JanelaCurta::imprime(Layout layout) {
    layouts::TF_CertificadoInspecao* forma = f.get();
    f->RDprint1.Abrir();
    try {
        layout(&forma);
    } catch (...) {
        f->RDprint1.Descartar();
        throw;
    }
    f->RDprint1.Fechar();
    return f->RDprint1.documento();
}

QString JanelaCurta::marcas() {
    return render(db.rows(QStringLiteral("SELECT ID_LOTE_ENTRADA, NVL(TIPO_DOCUMENTO, '-'), NVL(NUMERO_DOCUMENTO, 0) "
                                         "  FROM ZELTA_PCP.LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA")));
}

QString JanelaCurta::celula(const print::Document& doc, int pagina, int l, int c, int n) {
    return linha(doc, pagina, l).mid(c - 1, n);
}

void JanelaCurta::guarda(const print::Document& doc, int pagina, const QString& nome) {
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/layouts");
    QDir().mkpath(pasta);
    EXPECT_TRUE(print::PageRenderer::toImage(doc.page(pagina), 60).save(pasta + u'/' + nome));
}

int JanelaCurta::coluna(const print::Document& doc, int pagina, int l, const QString& texto) {
    const qsizetype i = linha(doc, pagina, l).indexOf(texto);
    return i < 0 ? 0 : int(i) + 1;
}

} // namespace zelta::test

namespace zelta::test {

void JanelaCurta::confere(const print::Document& doc, const QString& nome) {
    if (qEnvironmentVariableIntValue("ZELTA_GRAVA_GOLDEN") == 1) {
        QFile arquivo(QStringLiteral(LAYOUTS_GOLDEN_DIR "/") + nome);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(paginas(doc).toUtf8());
    }
    EXPECT_EQ(paginas(doc), golden(nome)) << nome.toStdString();
}

} // namespace zelta::test
