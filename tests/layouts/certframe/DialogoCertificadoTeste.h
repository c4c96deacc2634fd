#pragma once
// The stand-alone note browser with note 4404 found, faturex's certificate
// and guide exports loaded, and the dialog driven as a clerk would: the
// fixture of the certificate and guide layout tests.
#include "invoices/U_Nota_Avulsa.h"
#include "invoices/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

#include "frame/U_Texto.h"
#include "layouts/certificates/TF_CertificadoInspecao.h"
#include "platform/db/Query.h"
#include "platform/print/PageRenderer.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/support/DemoRows.h"
#include "tests/support/LibraryTest.h"
#include "tests/uisupport/Clerk.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace zelta::test {

// Every certificate and guide layout of the dialog, by its export name.
const std::vector<ExportacaoBiblioteca>& ExportacoesCertificados();

using Dialogo = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

class DialogoCertificadoTeste : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        detalhe_ = RegistraDetalheNotaAvulsa({});
        carregaDemo(db, {"01_empresas.sql", "07_componente_local.sql", "31_certificado_nota_avulsa.sql"});
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(11); END;"));
        CarregaBiblioteca(QStringLiteral("faturex"), ExportacoesCertificados());
        escopo = std::make_unique<print::ScopedPrintServices>(servicos);
        ExecutaNotaAvulsa(false);
        ASSERT_TRUE(F_Nota_Avulsa);
        F_Nota_Avulsa->combo_empresas->setKeyValue(11);
        for (QCheckBox* c : {F_Nota_Avulsa->CkbAbertas, F_Nota_Avulsa->CkbDivergentes, F_Nota_Avulsa->CkbEmEmissao,
                             F_Nota_Avulsa->CkbEmitidas, F_Nota_Avulsa->CkbCanceladas, F_Nota_Avulsa->CkbDenegadas})
            c->setChecked(true);
        ASSERT_TRUE(click(*F_Nota_Avulsa, QStringLiteral("B_Localiza")));
        configura("ex_impressao_certificado_sanitario_glacen");
    }
    void TearDown() override {
        escopo.reset();
        if (TF_Nota_Avulsa* j = F_Nota_Avulsa) j->free();
        CarregaBiblioteca(QStringLiteral("faturex"), {});
        RegistraDetalheNotaAvulsa(detalhe_);
        LibraryTest::TearDown();
    }

    void configuraGuia(const char* guia) {
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_GUIA_TRANSITO = :G"),
                params({{QStringLiteral("G"), QString::fromLatin1(guia)}}));
    }
    void configura(const char* certificado) {
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_CERTIFICADO_INSPECAO = :C"),
                params({{QStringLiteral("C"), QString::fromLatin1(certificado)}}));
    }

    // The note's lines become n: the first of product 3101 (edible unless
    // said), the others without a product, "CORTE 02" and on. Line i weighs
    // 10.137 + i and counts i + 0.5.
    void itens(int n, int comestivel = 1) {
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 97114"));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET COMESTIVEL = %1 WHERE SEQUENCIAL_PRODUTO = 3101")
                    .arg(comestivel));
        for (int i = 1; i <= n; ++i)
            db.exec(QStringLiteral(
                        "INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
                        "CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, PESO, UNIDADE, VALOR_UNITARIO, VALOR_TOTAL) "
                        "VALUES (:S, 97114, :P, :D, :Q, :W, 'KG', 10, 10)"),
                    params({{QStringLiteral("S"), 971200 + i},
                            {QStringLiteral("P"), i == 1 ? QVariant(QStringLiteral("3101")) : QVariant()},
                            {QStringLiteral("D"), QStringLiteral("CORTE %1").arg(i, 2, 10, QChar(u'0'))},
                            {QStringLiteral("Q"), i + 0.5},
                            {QStringLiteral("W"), 10.137 + i}}));
    }

    // Note 4404's lines lose their products, and company 1 gets a note 4404
    // of its own with a product: a check by number would find that one.
    void semProdutosComOutraNotaDoNumero() {
        db.exec(QStringLiteral(
            "UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 97114"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                               "SITUACAO, CODIGO_CLIENTE) VALUES (97990, 1, 4404, 'I', 7001)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, "
                               "SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, PESO, UNIDADE, "
                               "VALOR_UNITARIO, VALOR_TOTAL) VALUES (979901, 97990, '3102', 'FIGADO', 1, 9.5, 'KG', 1, 1)"));
    }

    // The note's lines become n products of their own, "CORTE 01" to "CORTE n",
    // whose codes run the other way (3299 down): by product code the last
    // line comes first. Line i weighs 10.137 + i and counts i + 0.5.
    void itensPorProduto(int n) {
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 97114"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO BETWEEN 3201 AND 3299"));
        for (int i = 1; i <= n; ++i) {
            const QString codigo = QString::number(3300 - i);
            const QString descricao = QStringLiteral("CORTE %1").arg(i, 2, 10, QChar(u'0'));
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                                   "DESCRICAO_CERTIFICADO, ESPECIE_VOLUME, COMESTIVEL, CODIGO_UNIDADE_MEDIDA) "
                                   "VALUES (:S, :C, :D, :D, 'CX', 1, 'KG')"),
                    params({{QStringLiteral("S"), 3200 + i},
                            {QStringLiteral("C"), codigo},
                            {QStringLiteral("D"), descricao}}));
            db.exec(QStringLiteral(
                        "INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
                        "CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, PESO, UNIDADE, VALOR_UNITARIO, VALOR_TOTAL) "
                        "VALUES (:S, 97114, :P, :D, :Q, :W, 'KG', 10, 10)"),
                    params({{QStringLiteral("S"), 971200 + i},
                            {QStringLiteral("P"), codigo},
                            {QStringLiteral("D"), descricao},
                            {QStringLiteral("Q"), i + 0.5},
                            {QStringLiteral("W"), 10.137 + i}}));
        }
    }
    // The rows from R to `ate` of a framed-observation page, from column
    // `coluna`: I item, A asterisks, B "Obs:", O observation text, X filler, blank.
    static QString folhaObs(const print::Document& doc, int pagina, int R, int ate, int coluna) {
        const QString asteriscos(126, u'*'), xis(126, u'X');
        QString s;
        for (int l = R; l <= ate; ++l) {
            const QString t = celula(doc, pagina, l, coluna, 126);
            s += t.isEmpty()             ? u' '
                 : t == asteriscos       ? u'A'
                 : t == xis              ? u'X'
                 : t.startsWith(u"Obs:") ? u'B'
                 : t.at(0).isDigit()     ? u'O'
                                         : u'I';
        }
        return s;
    }
    // Rows 12 to 26 of a Calfora guide's page.
    static QString folhaGuia(const print::Document& doc, int pagina) { return folhaObs(doc, pagina, 12, 26, 5); }

    // Opens the dialog on note 4404, lets the clerk fill it, prints the
    // certificate and hands the pages over.
    void imprime(const std::function<void(Dialogo&)>& preenche,
                 const std::function<void(const print::Document&)>& confere, int tipo = 1, int nota = 4404) {
        ASSERT_TRUE(F_Nota_Avulsa->Q_Nota_Saida.locate(QStringLiteral("NOTA_SAIDA"), nota));
        runner.expect(QStringLiteral("F_Rel_Nota_Avulsa_Certificado_Inspecao"), [&](QDialog& janela) {
            auto& d = static_cast<Dialogo&>(janela);
            d.rgTipoDocumento->setItemIndex(tipo);
            d.edPlaca->setText(QStringLiteral("AYK4F17"));
            d.edNumeroLacre->setText(QStringLiteral("0045127"));
            d.ZozazoDateTimeEdit3->setTime(QTime(14, 35));
            if (preenche) preenche(d);
            ASSERT_TRUE(click(d, QStringLiteral("B_Imprime")));
            confere(d.RDprint1.documento());
            janela.close();
        });
        ASSERT_TRUE(click(*F_Nota_Avulsa, QStringLiteral("b_certificado")));
        runner.verify();
    }

    static QString linha(const print::Document& doc, int pagina, int l) { return doc.page(pagina).grid().lineText(l); }
    // The text from a column (from 1), of that width.
    static QString celula(const print::Document& doc, int pagina, int l, int coluna, int largura) {
        return linha(doc, pagina, l).mid(coluna - 1, largura);
    }
    // Each item row of a page as a letter: I item, X struck out, O observation, blank.
    static QString folha(const print::Document& doc, int pagina, int R, int N) {
        QString s;
        for (int l = R; l < R + N; ++l) {
            const QString t = celula(doc, pagina, l, 8, 120);
            s += t.isEmpty() ? u' ' : t.startsWith(u'x') ? u'X' : t.at(0).isDigit() ? u'O' : u'I';
        }
        return s;
    }
    static void guarda(const print::Document& doc, int pagina, const QString& nome) {
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/layouts");
        QDir().mkpath(pasta);
        EXPECT_TRUE(print::PageRenderer::toImage(doc.page(pagina), 60).save(pasta + u'/' + nome));
    }
    // An observation of that length, without blanks at its ends.
    static QString memo(int comprimento) {
        return QStringLiteral("1234567890").repeated(comprimento / 10 + 1).left(comprimento);
    }

    print::printtest::RecordingServices servicos;
    std::unique_ptr<print::ScopedPrintServices> escopo;

private:
    TCriadorDetalheNotaAvulsa detalhe_;
};

} // namespace zelta::test
