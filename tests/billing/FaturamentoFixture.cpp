/*
 * Prepares and drives the billing window for the tests. SetUp loads the demo rows and puts the
 * session on company 10; abre then creates the window that classes, marca and filtros work on
 * through janela, so a test calls it before any of them. TearDown frees that window before the
 * library's own teardown.
 */
#include "tests/billing/FaturamentoFixture.h"
#include "shipping/U_Faturamento_Detalhe_Romaneio.h"

#include "frame/U_ZELTA.h"
#include "platform/ui/DataGrid.h"
#include "tests/uisupport/Clerk.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>

namespace zelta::test {

void FaturamentoTest::SetUp() {
    LibraryTest::SetUp();
    RegistraDetalheRomaneioShipping();
    if (demoCompleta) {
        // QDir::Name sorts the scripts, so their numeric prefixes set the load order.
        const QStringList arquivos =
            QDir(QStringLiteral(ZELTA_DEMO_DIR)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (const QString& arquivo : arquivos) carregaDemo(db, arquivo);
    } else {
        carregaDemo(db, {"01_empresas.sql", "04_gerenciador_edoc.sql", "10_faturamento.sql"});
    }
    db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
}

void FaturamentoTest::TearDown() {
    if (janela) janela->free();
    janela = nullptr;
    LibraryTest::TearDown();
}

void FaturamentoTest::parametros(std::initializer_list<std::pair<QString, QVariant>> colunas, int empresa) {
    // A column name can't be a bind variable, so it is pasted into the SQL text; the value and the
    // company are bound. Each column gets its own UPDATE.
    for (const auto& [coluna, valor] : colunas)
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET %1 = :V WHERE CODIGO_EMPRESA = :E").arg(coluna),
                params({{QStringLiteral("V"), valor}, {QStringLiteral("E"), empresa}}));
}

TF_Faturamento& FaturamentoTest::abre() {
    janela = new TF_Faturamento(nullptr);
    F_Faturamento = janela;
    showActive(*janela);
    return *janela;
}

QStringList FaturamentoTest::classes() {
    QStringList lista;
    db::Query& q = janela->Q_Romaneio;
    // A list not opened yet gives an empty result, not a failure.
    if (!q.active()) return lista;
    for (int linha = 0; linha < q.rowCount(); ++linha)
        lista << q.atRow(linha, [&q] {
            return q.fieldByName("SEQUENCIAL_ROMANEIO").asString() + u':' +
                   q.fieldByName("TIPO_ROMANEIO").asString();
        });
    return lista;
}

void FaturamentoTest::marca(int romaneio, bool marcado) { marcaRomaneio(*janela, romaneio, marcado); }

void marcaRomaneio(TF_Faturamento& janela, int romaneio, bool marcado) {
    QAbstractItemModel* m = janela.cxGrid1->view()->model();
    const int coluna = janela.cxGrid1->column(QStringLiteral("cxGrid1DBTVRomaneio"))->index();
    const int selecao = janela.cxGrid1->column(QStringLiteral("cxRomaneio"))->index();
    for (int r = 0; r < m->rowCount(); ++r) {
        // The cell shows the number with thousands dots, so "5.150" becomes "5150" before the
        // comparison.
        if (m->data(m->index(r, coluna)).toString().remove(u'.') == QString::number(romaneio)) {
            m->setData(m->index(r, selecao), marcado ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
            return;
        }
    }
    // Reached only when no row matched. The failure is non-fatal, so the test continues.
    ADD_FAILURE() << "load " << romaneio << " is not in the grid";
}

void FaturamentoTest::filtros(bool pendentes, bool aptos, bool faturados, bool autorizados) {
    janela->cbPendentes->setChecked(pendentes);
    janela->cbAptosFaturar->setChecked(aptos);
    janela->cbFaturados->setChecked(faturados);
    janela->cbAutorizados->setChecked(autorizados);
}

} // namespace zelta::test
