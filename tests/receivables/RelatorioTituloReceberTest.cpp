// The report of one manual title, as the approver reads it: every reference
// as code and name, dates and amounts in the report's formats, the value
// updated by the day's quotation, previewed or kept as the title's
// attachment; a title the user may not see gives nothing.
#include "platform/db/Query.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/PreviewWindow.h"
#include "platform/print/Report.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "tests/receivables/ReceivablesSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::test;

namespace {

const QDate kDia(2026, 11, 30);

class RelatorioTituloReceber : public BibliotecaReceber {
protected:
    void SetUp() override {
        BibliotecaReceber::SetUp();
        carregaTodaDemo();
        // The names the page must show, as the registers hold them.
        db.exec(
            "UPDATE ZELTA_FIN.CLIENTE SET RAZAO_SOCIAL = 'Supermercados Bom Preço Ltda' WHERE CODIGO_CLIENTE = 2001");
        db.exec(
            "UPDATE ZELTA_FIN.CLIENTE SET RAZAO_SOCIAL = 'Açougue Central de Dourados' WHERE CODIGO_CLIENTE = 2002");
        // US$ 4.318,67 issued by the branch for the head office, US$ 1.000,13
        // received the day before the report, the dollar at 5,3877 that day.
        db.exec(
            "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
            "NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_CLIENTE_EMITENTE, CODIGO_REPRESENTANTE, CODIGO_EMPENHO, "
            "SEQUENCIAL_ESPECIE_TITULO, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, DATA_EMISSAO, "
            "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, DATA_DESCONTO, CODIGO_INDICE, VALOR, MULTA, MORA_DIARIA, "
            "DESCONTO, ABATIMENTO, ORIGEM, MANUAL, SITUACAO_APROVACAO, USUARIO_CRIACAO, DATA_CRIACAO, OBSERVACAO) "
            "VALUES (92990, 10, 11, 'MN-4471/2', 2001, 2002, 601, 4104, 1302, 341, 34102, DATE '2026-11-27', "
            "DATE '2026-12-15', DATE '2026-12-17', DATE '2026-12-10', 2, 4318.67, 2.35, 1.4372, 3.5, 12.09, 'D', 1, "
            "'P', 'OPERADOR', TO_DATE('27/11/2026 09:12:40', 'DD/MM/YYYY HH24:MI:SS'), "
            "'Reembolso de 14 paletes PBR devolvidos avariados; desconto combinado com o comprador.')");
        db.exec(
            "INSERT INTO ZELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
            "DATA, VALOR_LIQUIDO) VALUES (880990, 92990, DATE '2026-11-29', 1000.13)");
        db.exec("DELETE FROM ZELTA_FIN.COTACAO_INDICE WHERE CODIGO_INDICE = 2 AND DATA = DATE '2026-11-30'");
        db.exec(
            "INSERT INTO ZELTA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, DATE '2026-11-30', 5.3877)");
        browse = new TF_Titulo_Receber_Novo(nullptr);
    }
    void TearDown() override {
        browse->free();
        BibliotecaReceber::TearDown();
    }
    // The page's texts line by line, top to bottom, the pieces of a line
    // left to right; a line break inside a text is shown as "\n".
    static QString linhas(const print::Document& doc) { return LinhasDocumento(doc); }
    static QString golden(const char* nome) {
        QFile f(QStringLiteral(RECEIVABLES_GOLDEN_DIR "/") + QString::fromLatin1(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        return QString::fromUtf8(f.readAll());
    }
    QByteArray anexo() {
        return db
            .value(
                "SELECT RELATORIO_APROVACAO FROM ZELTA_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = "
                "92990")
            .toByteArray();
    }
    TF_Titulo_Receber_Novo* browse = nullptr;
};

TEST_F(RelatorioTituloReceber, ThePageShowsTheTitleAsTheApproverReadsIt) {
    browse->AbreRelatorioTituloReceber(92990, kDia);
    ASSERT_EQ(browse->Q_RelatorioTituloReceber.recordCount(), 1);
    print::DataSetPipeline dados(browse->Q_RelatorioTituloReceber);
    print::Report r;
    r.printDate = QDateTime(kDia, QTime(14, 5, 31));
    browse->MontaRelatorioTitulo(r);
    r.data = &dados;
    const print::Document doc = r.prepare();
    EXPECT_EQ(linhas(doc), golden("titulo_receber_manual.txt"));
    EXPECT_NEAR(doc.page(0).size().width(), print::kA4WidthPt, 0.5);
}

// Kept as the title's one attachment under "TR<key>_<server time>.PDF": a
// second report replaces the first instead of adding to it.
TEST_F(RelatorioTituloReceber, KeptAsTheTitlesOneAttachment) {
    db.exec(
        "INSERT INTO ZELTA_FIN.TITULO_RECEBER_ANEXO (ID_TITULO_RECEBER_ANEXO, SEQUENCIAL_TITULO_RECEBER, "
        "NOME_RELATORIO, RELATORIO_APROVACAO) VALUES (ZELTA_FIN.SQ_TITULO_RECEBER_ANEXO.NEXTVAL, 92990, "
        "'TR92990_01112026_080000.PDF', NULL)");
    browse->GeraRelatorio(1, kDia, 92990);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER_ANEXO").toInt(), 1);
    const QString nome =
        db.value("SELECT NOME_RELATORIO FROM ZELTA_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = 92990")
            .toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^TR92990_\\d{8}_\\d{6}\\.PDF$")).match(nome).hasMatch())
        << nome.toStdString();
    EXPECT_NE(nome, QStringLiteral("TR92990_01112026_080000.PDF"));
    EXPECT_TRUE(anexo().startsWith("%PDF-"));
    EXPECT_FALSE(browse->Q_RelatorioTituloReceber.active());
}

// Previewed it opens the preview; a title of a company the user may not see
// is no title: a message when previewing, nothing at all when storing.
TEST_F(RelatorioTituloReceber, PreviewAndATitleOutsideThePermittedCompanies) {
    runner.expect(QStringLiteral("F_Preview"), [&](QDialog& d) {
        EXPECT_EQ(static_cast<print::PreviewWindow&>(d).pageCount(), 1);
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Receber_Novo_RelatorioTitulo.png")));
        d.reject();
    });
    browse->GeraRelatorio(0, kDia, 92990);
    runner.verify();
    EXPECT_TRUE(anexo().isEmpty());

    db.exec("INSERT INTO ZELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES (USER, 12)");
    browse->GeraRelatorio(1, kDia, 92990);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER_ANEXO").toInt(), 0);
    dialogs.expect(QStringLiteral("Não Existe dados para ser impresso.")).type(ui::mtInformation);
    browse->GeraRelatorio(0, kDia, 92990);
    dialogs.verify();
}

} // namespace
