#pragma once
// The stand-alone invoices the Glacen, Dunvale and Breltons forms are tested
// on: invoices of origin "M" of the Ravelo (4), Tavesso (5) and Corumbá (7)
// plants, a domestic and a foreign customer, a carrier, items, titles and
// ICMS rows with values that are not round.
#include "tests/layouts/LayoutFixture.h"

#include <QDate>

namespace zelta::test {

class NotaAvulsaTest : public LayoutTest {
protected:
    using LayoutTest::LayoutTest;
    void SetUp() override;

    // An invoice of origin "M": customer 7301 (CNPJ) or 7302 (foreign), carrier 7401.
    void nota(int seq, int empresa, double numero, const char* situacao = "D", int cliente = 7301);
    void item(int nota, int seq, const QString& descricao, double quantidade, double peso, double unitario,
              double total, double icms = 12, double ipi = 0);
    // `n` one-line items of 10,37 each.
    void itens(int nota, int n);
    // The product of item `seq` of `itens` (code 1000 + seq) with its
    // observation (none when empty), its material under lot and validity
    // control or not.
    void produtoDoItem(int seq, const QString& observacao, bool loteValidade);
    void titulo(int nota, int seq, const QString& numero, const QDate& vencimento, double valor);
    void observacaoCorpo(int nota, const QString& texto);
    void selecao(std::initializer_list<int> notas);
    // Every invoice, item, title and tax row gone (a table's next case).
    void limpaNotas();
    void sequencia(int empresa, double ultima);
    QString situacao(int nota);
    double sequenciaEmpresa(int empresa);
    QString numeroTitulo(int seq);

    print::RDprint impressora;
};

} // namespace zelta::test
