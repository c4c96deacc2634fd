#include "edoc/U_eDocTX2NFe.h"
#include "platform/core/Exception.h"
#include "tests/edoc/EdocFixture.h"

#include <QFile>

namespace zelta::test {
namespace {

QString arquivoGolden(const QString& nome) { return QStringLiteral(EDOC_GOLDEN_DIR "/") + nome; }

QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The notes of golden/notas_tx2.sql in a fresh database, on 17/12/2026.
class TX2NFeTest : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        const QString semente = leArquivo(arquivoGolden(QStringLiteral("notas_tx2.sql")));
        ASSERT_FALSE(semente.isEmpty()) << "golden/notas_tx2.sql not found";
        db.engine().runScript(semente, QString(), QStringLiteral("notas_tx2.sql"));
        db.setClock(QDateTime(QDate(2026, 12, 17), QTime(18, 0)));
        dm.codigoEmpresa = 1;
        dm.rotuloAmbiente = QStringLiteral("Produção");
        dm.exibirLog = [this](const QString& texto, const QColor& cor) {
            log << (cor == QColor(Qt::red) ? QStringLiteral("[vermelho] ") : QString()) + texto;
        };
    }

    TNFe gera(int idNota) {
        TNFe registro;
        registro.id_nota = idNota;
        dm.gerarTX2NFe(registro);
        return registro;
    }

    // The record's lines from `inicio` up to the closing line `fim` (both kept).
    static QStringList trecho(const QStringList& linhas, const QString& inicio, const QString& fim) {
        const qsizetype de = linhas.indexOf(inicio);
        if (de < 0) return {};
        const qsizetype ate = linhas.indexOf(fim, de);
        return ate < 0 ? QStringList() : linhas.mid(de, ate - de + 1);
    }
    static QString campo(const QStringList& linhas, const QString& nome) {
        for (const QString& linha : linhas)
            if (linha.startsWith(nome + u'=')) return linha.mid(nome.size() + 1);
        return QStringLiteral("<ausente>");
    }

    // Compares the record line by line with a golden file (one TX2 line per line).
    void comparaGolden(const TNFe& registro, const QString& nome) {
        const QString golden = leArquivo(arquivoGolden(nome));
        ASSERT_FALSE(golden.isEmpty()) << nome.toStdString() << " missing; the record was:\n"
                                       << registro.NFe.join(u'\n').toStdString();
        QStringList esperado = golden.split(u'\n');
        if (!esperado.isEmpty() && esperado.last().isEmpty()) esperado.removeLast();
        const qsizetype n = std::max(esperado.size(), registro.NFe.size());
        for (qsizetype i = 0; i < n; ++i)
            EXPECT_EQ(registro.NFe.value(i, QStringLiteral("<fim>")), esperado.value(i, QStringLiteral("<fim>")))
                << nome.toStdString() << " line " << (i + 1);
    }

    TDataModule_TX2NFe dm;
    QStringList log;
};

TEST_F(TX2NFeTest, GoldenRecord_SaleInsideTheState) {
    const TNFe registro = gera(1001);
    EXPECT_EQ(registro.chave_acesso, QStringLiteral("51261211222333000181550010000123451482135774"));
    comparaGolden(registro, QStringLiteral("nfe_1001_venda.tx2"));
}

TEST_F(TX2NFeTest, GoldenRecord_ExportWithImportDeclarationAndDrawback) {
    comparaGolden(gera(1002), QStringLiteral("nfe_1002_exportacao.tx2"));
}

TEST_F(TX2NFeTest, GoldenRecord_SeveralPaymentsAndAuthorisedReaders) {
    comparaGolden(gera(1003), QStringLiteral("nfe_1003_pagamentos.tx2"));
}

} // namespace
} // namespace zelta::test
