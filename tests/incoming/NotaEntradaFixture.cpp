#include "tests/incoming/NotaEntradaFixture.h"

#include "platform/core/Exception.h"

#include <QFile>
#include <QRegularExpression>

namespace zelta::test {

bool grava(TF_Nota_Entrada_Novo& j, const std::function<void(db::Query&)>& muda) {
    db::Query& q = j.Q_Nota_Entrada;
    q.edit();
    muda(q);
    try {
        q.post();
        q.applyUpdates();
        q.commitUpdates();
        return true;
    } catch (const Abort&) {
        q.cancel();
        return false;
    }
}

void NotaEntradaTest::TearDown() {
    if (TF_Nota_Entrada_Novo* janela = F_Nota_Entrada_Novo) janela->free();
    vGravandoNotaImportada = false;
    LibraryTest::TearDown();
}

void NotaEntradaTest::carregaNotasDemo() {
    carregaDemo(db, {"01_empresas.sql", "04_gerenciador_edoc.sql", "11_notas_entrada.sql"});
    db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
}

TF_Nota_Entrada_Novo& NotaEntradaTest::abreLista() {
    ExecutaNotaEntradaNovo(false);
    EXPECT_TRUE(F_Nota_Entrada_Novo);
    return *F_Nota_Entrada_Novo;
}

QStringList NotaEntradaTest::notasListadas(TF_Nota_Entrada_Novo& janela) {
    QStringList notas;
    db::Query& q = janela.Q_Nota_Entrada;
    if (!q.active()) return notas;
    for (int i = 0; i < q.rowCount(); ++i)
        notas << q.atRow(i, [&] { return q.fieldByName("NOTA_ENTRADA").asString(); });
    return notas;
}

bool NotaEntradaTest::vaiPara(TF_Nota_Entrada_Novo& janela, int sequencial) {
    return janela.Q_Nota_Entrada.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencial);
}

} // namespace zelta::test
