#include "tests/payables/TitulosPagarFixture.h"

#include "tests/support/DemoRows.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "tests/uisupport/Clerk.h"

namespace zelta::test {

void TitulosPagarTest::SetUp() {
    LibraryTest::SetUp();
    carregaDemo(db, {"01_empresas.sql", "13_titulos_pagar.sql"});
    db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
}

void TitulosPagarTest::TearDown() {
    if (lista) lista->free();
    lista = nullptr;
    LibraryTest::TearDown();
}

TF_Titulo_Pagar& TitulosPagarTest::cria() {
    lista = new TF_Titulo_Pagar(nullptr);
    F_Titulo_Pagar = lista;
    return *lista;
}

TF_Titulo_Pagar& TitulosPagarTest::abre() {
    cria();
    showActive(*lista);
    return *lista;
}

void TitulosPagarTest::abreComoChamador(const QString& estados, int chave) {
    db::Query& q = lista->Q_TituloPagar;
    lista->Q_Empresa.open();
    // Closed before the parameters change, so that open() runs the query with the new ones. The
    // three status parameters all get the same text.
    q.close();
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(0);
    q.paramByName(QStringLiteral("USUARIO")).setAsString(UsuarioAtual());
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.paramByName(QString::fromLatin1(p)).setAsString(estados);
    q.open();
}

QList<int> TitulosPagarTest::chaves() {
    // The trailing underscore keeps the result apart from the member `lista`, which the next line
    // reads.
    QList<int> lista_;
    db::Query& q = lista->Q_TituloPagar;
    for (int r = 0; r < q.rowCount(); ++r)
        lista_ << q.atRow(r, [&q] { return int(q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger()); });
    return lista_;
}

void TitulosPagarTest::posiciona(int chave) {
    ASSERT_TRUE(lista->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave)) << "title " << chave << " not listed";
}

db::Field& TitulosPagarTest::campo(const char* nome) { return lista->Q_TituloPagar.fieldByName(nome); }

NotaEntradaFalsa::NotaEntradaFalsa() : nota_(DataBaseName(), QStringLiteral("Q_NotaEntradaFalsa")) {
    // TO_NUMBER(NULL) gives the empty client column a numeric type.
    nota_.sql().setText(QStringLiteral(
        "SELECT 5001 SEQUENCIAL_NOTA_ENTRADA, 10 CODIGO_EMPRESA, 13101 CODIGO_FORNECEDOR, TO_NUMBER(NULL) CODIGO_CLIENTE, "
        "1500.50 VALOR_TOTAL, 88123 NOTA_ENTRADA, 1301 SEQUENCIAL_CATEGORIA_ENTRADA, 'TIT' ESPECIE FROM DUAL"));
    nota_.open();
    RegistraNotaEntradaDetalhe(FamiliaNotaEntrada::Atual, this, this);
}

// Registers nulls, so no pointer to the destroyed object stays behind.
NotaEntradaFalsa::~NotaEntradaFalsa() { RegistraNotaEntradaDetalhe(FamiliaNotaEntrada::Atual, nullptr, nullptr); }

} // namespace zelta::test
