#pragma once
// The certificate window as the sheet certificates and guides find it: the
// print choices typed, the report rows as the window prepares them, the
// printers opened by the test as the window opens them, and the company's
// billing-date function replaceable for a case.
#include "layouts/certificates/TF_CertificadoInspecao.h"
#include "platform/db/oracompat/RoutineRegistry.h"
#include "platform/print/PageRenderer.h"
#include "tests/layouts/LayoutFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace zelta::test {

class FolhaJanela : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        db.setClock(QDateTime(QDate(2026, 12, 11), QTime(7, 15, 0)));
        f = std::make_unique<layouts::TF_CertificadoInspecao>();
        f->edSerie->setText(QStringLiteral("B"));
        f->edGrau1->setText(QStringLiteral("-12"));
        f->edGrau2->setText(QStringLiteral("C"));
        f->edVias->setValue(3);
        f->ZozazoDateTimeEdit3->setTime(QTime(18, 40, 0));
        for (print::RDprint* r : {&f->RDprint1, &f->RDprint2}) {
            r->TamanhoQteLinhas = 44;
            r->TamanhoQteColunas = 136;
            r->FonteTamanhoPadrao = print::S17cpp;
        }
    }
    void TearDown() override {
        f.reset();
        LayoutTest::TearDown();
    }

    // n report rows: row i weighs 137.415 × i, counts 3.25 × i and ships i + 2
    // boxes; the first row's order carries the observation given.
    void relatorio(int n, const QString& observacao = {}, const QString& destinoDe = {}) {
        QStringList partes;
        for (int i = 1; i <= std::max(n, 1); ++i)
            partes << QStringLiteral(
                          "SELECT 'CARNE BOVINA RESFRIADA DESOSSADA - CORTE %1' DESCRICAO, %2 PESO, %3 QUANTIDADE, "
                          "'CX' NATUREZA_VOLUME, %4 NUMERO_VOLUMES, 'CAIXA PAPELAO' EMBALAGEM, "
                          "'MERCADO BOA CARNE LTDA' CONSIGNATARIO, '%5' DESTINO, 'FRIGORIFICO FREZZO LTDA' REMETENTE, "
                          "'FREZZO TRANSPORTES' EMBARCADOR, '31301 a 31302' NOTAS, '1873' SIF, '1873' SIF_EMPRESA, "
                          "'FREZZO' NOME_FANTASIA, 'FRIGORIFICO FREZZO' ESTABELECIMENTO_ORIGEM, 'FRZ3A41' PLACA_VEICULO, "
                          "'0028011' NUMERO_LACRE, 'PRESIDENTE PRUDENTE - SP' PONTO_EMBARQUE, 'PRESIDENTE PRUDENTE' CIDADE, "
                          "'RODOVIARIO' MEIO_TRANSPORTE, TO_DATE('2026-12-08', 'YYYY-MM-DD') DATA_EMISSAO, "
                          "'%6' OBSERVACAO_CERTIFICADO, 5 CODIGO_EMPRESA FROM DUAL%7")
                          .arg(i, 2, 10, QChar(u'0'))
                          .arg(137.415 * i, 0, 'f', 3)
                          .arg(3.25 * i, 0, 'f', 2)
                          .arg(i + 2)
                          .arg(i > 1 && !destinoDe.isEmpty() ? destinoDe : QStringLiteral("CAMPINAS - SP"))
                          .arg(i == 1 ? observacao : QString())
                          .arg(n == 0 ? QStringLiteral(" WHERE 1 = 0") : QString());
        QString sql = partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1");
        if (!parte.isEmpty())
            for (const char* nome : {"MERCADO BOA CARNE LTDA", "CAMPINAS - SP", "FRIGORIFICO FREZZO LTDA", "FREZZO TRANSPORTES"})
                sql.replace(u'\'' + QString::fromLatin1(nome) + u'\'', u'\'' + parte + u'\'');
        f->Q_Relatorio.close();
        f->Q_Relatorio.open(sql, {});
        f->iniciaImpressao(parte.isEmpty() ? QStringLiteral("MERCADO BOA CARNE LTDA") : parte,
                           parte.isEmpty() ? QStringLiteral("CAMPINAS - SP") : parte);
    }
    // The window's current order and its certificate observation.
    void pedido(const QString& observacao) {
        f->Q_Pedidos.close();
        f->Q_Pedidos.open(QStringLiteral("SELECT 2801 SEQUENCIAL_PEDIDO, :OBS OBSERVACAO_CERTIFICADO FROM DUAL"),
                          {{QStringLiteral("OBS"), observacao}});
    }
    // The company's billing date as the function answers it: a date, null, or a failure.
    void faturamento(std::function<QVariant()> resposta) {
        db::oracompat::Routine r;
        r.name = QStringLiteral("ZELTA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO");
        r.kind = db::oracompat::Routine::Function;
        r.variadic = true;
        r.body = [resposta](db::oracompat::RoutineCall&) -> QVariant { return resposta(); };
        db.routines().add(r);
    }
    // Prints with the layout on the printer given, opened and closed as the window does.
    const print::Document& imprime(void (*layout)(layouts::TF_CertificadoInspecao**), print::RDprint& r) {
        layouts::TF_CertificadoInspecao* forma = f.get();
        r.Abrir();
        try {
            layout(&forma);
        } catch (...) {
            r.Descartar();
            throw;
        }
        r.Fechar();
        return r.documento();
    }
    // What the paper shows from the column on (a condensed field before it
    // takes less room than its count of characters).
    static QString celula(const print::Document& doc, int pagina, int l, int c, int n) {
        return doc.page(pagina - 1).grid().textAt(l, c, n);
    }
    void confere(const print::Document& doc, const QString& nome) {
        const QString obtido = paginas(doc);
        const QString esperado = golden(nome);
        if (obtido != esperado) {
            QFile saida(QStringLiteral("/tmp/obtido_") + nome);
            if (saida.open(QIODevice::WriteOnly)) saida.write(obtido.toUtf8());
        }
        EXPECT_EQ(obtido, esperado) << nome.toStdString();
    }
    static QString pasta() {
        const QString p = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/layouts");
        QDir().mkpath(p);
        return p;
    }
    static void retrato(const print::Document& doc, int pagina, const char* nome) {
        EXPECT_TRUE(print::PageRenderer::toImage(doc.page(pagina - 1), 60).save(pasta() + u'/' + QString::fromLatin1(nome)));
    }
    // A text of n characters: words of nine letters and a blank, a letter last.
    static QString texto(int n, QChar letra = u'A') {
        QString t;
        while (t.size() < n) t += (t.size() % 10 == 9 && t.size() + 1 < n) ? QChar(u' ') : letra;
        return t;
    }
    std::unique_ptr<layouts::TF_CertificadoInspecao> f;
    // The name the sender, consignee, shipper and destination all carry in
    // `relatorio` (empty: the fixture's own).
    QString parte;
};

} // namespace zelta::test
